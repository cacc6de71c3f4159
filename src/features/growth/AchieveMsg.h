// achieve.msg (module 0x27): the role's achievements as the server tracks them. The server
// sends the whole list at login (SAchieves), each change of progress, each completion, each
// achievement added or removed, and answers the claim of a reward (CAchieveGetReward) with the
// reward given (SAchieveGetReward).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x2700000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace achieve::msg {

// One achievement of the role: its cfg.AchieveCfg row, the progress toward the row's
// totalProgress, and, for a suit, the pieces of the row's listParam already gathered.
struct AchieveInfo {
  std::int32_t achieveCfgId = 0;
  std::int64_t progress = 0;
  bool finished = false;
  bool rewarded = false;
  std::set<std::int64_t> collection;
  static constexpr auto fields =
      engine::FieldList<&AchieveInfo::achieveCfgId, &AchieveInfo::progress, &AchieveInfo::finished,
                        &AchieveInfo::rewarded, &AchieveInfo::collection>{};
};

// The role's whole list (records are told apart by position: two of one id are two entries).
struct SAchieves : Net::MessageOf<SAchieves, 0x2700000> {
  std::vector<AchieveInfo> setAchieveInfo;
  static constexpr auto fields = engine::FieldList<&SAchieves::setAchieveInfo>{};
};

struct SAchieveProgressChanged : Net::MessageOf<SAchieveProgressChanged, 0x2700001> {
  AchieveInfo achieveInfo;
  static constexpr auto fields = engine::FieldList<&SAchieveProgressChanged::achieveInfo>{};
};

struct SAchieveFinished : Net::MessageOf<SAchieveFinished, 0x2700002> {
  std::int32_t achieveCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SAchieveFinished::achieveCfgId>{};
};

struct SAddAchieve : Net::MessageOf<SAddAchieve, 0x2700003> {
  AchieveInfo achieveInfo;
  static constexpr auto fields = engine::FieldList<&SAddAchieve::achieveInfo>{};
};

struct SRemoveAchieve : Net::MessageOf<SRemoveAchieve, 0x2700004> {
  std::int32_t achieveCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveAchieve::achieveCfgId>{};
};

// The claim of a finished achievement's reward; answered by SAchieveGetReward.
struct CAchieveGetReward : Net::MessageOf<CAchieveGetReward, 0x2700005> {
  std::int32_t achieveCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CAchieveGetReward::achieveCfgId>{};
};

struct SAchieveGetReward : Net::MessageOf<SAchieveGetReward, 0x2700006> {
  std::int32_t achieveCfgId = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SAchieveGetReward::achieveCfgId, &SAchieveGetReward::dropInfo>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace achieve::msg
