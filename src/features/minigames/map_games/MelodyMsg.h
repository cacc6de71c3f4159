// minigame.melody.msg (module 0x24): the melody game, played by ear on a map of its own. The
// player enters and leaves the melody map, practises as often as wanted (the taps of a practice
// go in one request, answered with a score) and plays once a day for a score, a rank and a
// reward (each tap of that play goes alone, awaiting nothing). The server scores every tap.
//
// A tap's time is in milliseconds since the tune's start; its action is 0 for the left half of
// the screen, 1 for the right. The type ids are the server's: 0x2400000 plus the place in the
// family.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace minigame::melody::msg {

// One ranking entry.
struct MelodyRoleInfo {
  role::msg::OtherRoleInfo otherRoleInfo;
  std::int32_t score = 0;
  static constexpr auto fields =
      engine::FieldList<&MelodyRoleInfo::otherRoleInfo, &MelodyRoleInfo::score>{};
};

// One tap of a practice: its time and its side. On the wire the practice's taps are a map from
// time to action, written in the order the times were first tapped.
struct MelodyTap {
  std::int32_t time = 0;
  std::int32_t action = 0;
  static constexpr auto fields = engine::FieldList<&MelodyTap::time, &MelodyTap::action>{};
};

// Today's tune, whether the game is open, the player's score and the scored plays used.
struct SMelody : Net::MessageOf<SMelody, 0x2400000> {
  std::int32_t melodyCfgId = 0;
  bool open = false;
  std::int32_t score = 0;
  std::int32_t progress = 0;
  static constexpr auto fields = engine::FieldList<&SMelody::melodyCfgId, &SMelody::open,
                                                   &SMelody::score, &SMelody::progress>{};
};

struct SMelodyClosed : Net::MessageOf<SMelodyClosed, 0x2400001> {};

struct CEnterMelody : Net::MessageOf<CEnterMelody, 0x2400002> {};

struct SEnterMelody : Net::MessageOf<SEnterMelody, 0x2400003> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterMelody::result>{};
};

struct CLeaveMelody : Net::MessageOf<CLeaveMelody, 0x2400004> {};

struct SLeaveMelody : Net::MessageOf<SLeaveMelody, 0x2400005> {};

struct CStartMelody : Net::MessageOf<CStartMelody, 0x2400006> {};

struct SStartMelody : Net::MessageOf<SStartMelody, 0x2400007> {};

// One tap of the scored play.
struct CMelodyAction : Net::MessageOf<CMelodyAction, 0x2400008> {
  static constexpr std::int32_t Left = 0;
  static constexpr std::int32_t Right = 1;
  std::int32_t time = 0;
  std::int32_t action = 0;
  static constexpr auto fields = engine::FieldList<&CMelodyAction::time, &CMelodyAction::action>{};
};

struct CFinishMelody : Net::MessageOf<CFinishMelody, 0x2400009> {};

struct SFinishMelody : Net::MessageOf<SFinishMelody, 0x240000a> {
  std::int32_t score = 0;
  std::int32_t rank = 0;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SFinishMelody::score, &SFinishMelody::rank, &SFinishMelody::dropInfo>{};
};

struct CMelodyPractice : Net::MessageOf<CMelodyPractice, 0x240000b> {
  std::vector<MelodyTap> mapTime2Action;
  // Records a tap: a time tapped before keeps its place and takes the new action.
  void Put(std::int32_t time, std::int32_t action);
  static constexpr auto fields = engine::FieldList<&CMelodyPractice::mapTime2Action>{};
};

struct SMelodyPractice : Net::MessageOf<SMelodyPractice, 0x240000c> {
  std::int32_t score = 0;
  static constexpr auto fields = engine::FieldList<&SMelodyPractice::score>{};
};

struct CMyMelodyRank : Net::MessageOf<CMyMelodyRank, 0x240000d> {};

// The player's rank; below 1 when unranked.
struct SMyMelodyRank : Net::MessageOf<SMyMelodyRank, 0x240000e> {
  std::int32_t rank = 0;
  static constexpr auto fields = engine::FieldList<&SMyMelodyRank::rank>{};
};

// A page of the ranking, 0 for the first.
struct CMelodyRank : Net::MessageOf<CMelodyRank, 0x240000f> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CMelodyRank::page>{};
};

// The rows of a page; the client numbers them itself and reads an empty list as no page.
struct SMelodyRank : Net::MessageOf<SMelodyRank, 0x2400010> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoPage = 1;
  std::int32_t result = 0;
  std::int32_t rankFrom = 0;
  std::vector<MelodyRoleInfo> melodyRoleInfos;
  static constexpr auto fields = engine::FieldList<&SMelodyRank::result, &SMelodyRank::rankFrom,
                                                   &SMelodyRank::melodyRoleInfos>{};
};

// Adds the seventeen classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace minigame::melody::msg
