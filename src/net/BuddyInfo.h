#pragma once
// buddy.msg.BuddyInfo: one owned buddy, the record of the buddy family that the marriage's state
// also carries (the spouse's buddies), so it sits below the features.

#include <cstdint>

#include "engine/Fields.h"

namespace buddy::msg {

// One owned buddy (24 bytes).
struct BuddyInfo {
  std::int32_t buddyCfgId = 0;
  std::int32_t star = 0;
  std::int32_t level = 0;
  std::int32_t exp = 0;
  std::int32_t steplevel = 0;
  std::int32_t wishexp = 0;
  static constexpr auto fields =
      engine::FieldList<&BuddyInfo::buddyCfgId, &BuddyInfo::star, &BuddyInfo::level,
                        &BuddyInfo::exp, &BuddyInfo::steplevel, &BuddyInfo::wishexp>{};
  bool operator==(const BuddyInfo&) const = default;
};

}  // namespace buddy::msg
