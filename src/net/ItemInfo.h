#pragma once
// item.msg.MsgItemInfo: an item and a count. The item messages themselves do not carry it; the
// mount interactions and their rewards do, so it sits below the features.

#include <cstdint>

#include "engine/Fields.h"

namespace item::msg {

struct MsgItemInfo {
  std::int32_t item_id = 0;
  std::int32_t item_num = 0;
  static constexpr auto fields = engine::FieldList<&MsgItemInfo::item_id, &MsgItemInfo::item_num>{};
};

}  // namespace item::msg
