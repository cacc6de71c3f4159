// drop.msg: the reward records that about two dozen families embed, and the three messages of
// the drop module (0x0d). DropInfo lists currency and experience amounts and the things given;
// TotalDropInfo groups DropInfo parts by cfg.UniteDropType (FirstPass 0, General 1, Extra 2).
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace drop::msg {

// One thing given: its cfg.DropType kind, its configuration id, the server's instance id, and
// how many.
struct DropDetailInfo {
  std::int32_t dropType = 0;
  std::int32_t id = 0;
  std::int64_t instanceId = 0;
  std::int32_t num = 0;
  static constexpr auto fields =
      engine::FieldList<&DropDetailInfo::dropType, &DropDetailInfo::id, &DropDetailInfo::instanceId,
                        &DropDetailInfo::num>{};
};

// One reward. Amounts are stored as read (no range test); entries keep their wire order and two
// equal entries stay two entries.
struct DropInfo {
  bool doubled = false;
  std::int32_t merit = 0;
  std::int32_t vigour = 0;
  std::int32_t gold = 0;
  std::int32_t silver = 0;
  std::int32_t copper = 0;
  std::int32_t glory = 0;
  std::int32_t exp = 0;
  std::int32_t buddyExp = 0;
  std::vector<DropDetailInfo> setDropDetailInfo;
  std::int32_t diamond = 0;
  std::int32_t wood = 0;
  std::int32_t valuables = 0;
  std::int32_t food = 0;
  std::int32_t air = 0;
  std::int32_t bully = 0;
  std::int32_t brotherhood = 0;
  std::int32_t kind = 0;
  std::int32_t dreamPoint = 0;
  std::int32_t dreamCoin = 0;
  std::int32_t dreamExp = 0;
  static constexpr auto fields =
      engine::FieldList<&DropInfo::doubled, &DropInfo::merit, &DropInfo::vigour, &DropInfo::gold,
                        &DropInfo::silver, &DropInfo::copper, &DropInfo::glory, &DropInfo::exp,
                        &DropInfo::buddyExp, &DropInfo::setDropDetailInfo, &DropInfo::diamond,
                        &DropInfo::wood, &DropInfo::valuables, &DropInfo::food, &DropInfo::air,
                        &DropInfo::bully, &DropInfo::brotherhood, &DropInfo::kind,
                        &DropInfo::dreamPoint, &DropInfo::dreamCoin, &DropInfo::dreamExp>{};
};

// A reward made of parts, by cfg.UniteDropType code; a repeated key ends the read.
struct TotalDropInfo {
  std::map<std::int32_t, DropInfo> mapDropInfo;
  static constexpr auto fields = engine::FieldList<&TotalDropInfo::mapDropInfo>{};
};

// A batch of rewards begins.
struct SDropStart : Net::MessageOf<SDropStart, 0xd00000> {};
// The batch of rewards has ended.
struct SDropEnd : Net::MessageOf<SDropEnd, 0xd00001> {};
// The reward that a drop-table row produced (for testing the drop table).
struct STestDrop : Net::MessageOf<STestDrop, 0xd00002> {
  std::int32_t dropMainCfgId = 0;
  DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&STestDrop::dropMainCfgId, &STestDrop::dropInfo>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace drop::msg
