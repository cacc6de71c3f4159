// minigame.poem.msg (module 0x25): the poem game, a daily word-picking game played alone on a
// map of its own. The server runs all of it: the open flag and the plays left, the move onto and
// off the map, the riddles and their candidate words, the judging of each pick, the score, the
// rank and the reward. The client sends the position of a picked word in the riddle's list.
//
// The type ids are the server's: 0x2500000 plus the place in the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace minigame::poem::msg {

// One row of the ranking.
struct PoemRoleInfo {
  role::msg::OtherRoleInfo otherRoleInfo;
  std::int32_t score = 0;
  static constexpr auto fields =
      engine::FieldList<&PoemRoleInfo::otherRoleInfo, &PoemRoleInfo::score>{};
};

// Whether the game is open, the player's score and the plays used today.
struct SPoem : Net::MessageOf<SPoem, 0x2500000> {
  bool open = false;
  std::int32_t score = 0;
  std::int32_t progress = 0;
  static constexpr auto fields = engine::FieldList<&SPoem::open, &SPoem::score, &SPoem::progress>{};
};

struct SPoemClosed : Net::MessageOf<SPoemClosed, 0x2500001> {};

struct CEnterPoem : Net::MessageOf<CEnterPoem, 0x2500002> {};

struct SEnterPoem : Net::MessageOf<SEnterPoem, 0x2500003> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterPoem::result>{};
};

struct CLeavePoem : Net::MessageOf<CLeavePoem, 0x2500004> {};

struct SLeavePoem : Net::MessageOf<SLeavePoem, 0x2500005> {};

struct CStartPoem : Net::MessageOf<CStartPoem, 0x2500006> {};

struct SStartPoem : Net::MessageOf<SStartPoem, 0x2500007> {};

// A riddle of the play: the words to scatter over the grid and their pinyin, paired by position
// (the two counts are independent on the wire).
struct SPoemRiddle : Net::MessageOf<SPoemRiddle, 0x2500008> {
  std::int32_t wordNum = 0;
  std::int32_t riddleIndex = 0;
  std::int32_t poemCfgId = 0;
  std::vector<std::string> listWord;
  std::vector<std::string> listPinyin;
  static constexpr auto fields =
      engine::FieldList<&SPoemRiddle::wordNum, &SPoemRiddle::riddleIndex, &SPoemRiddle::poemCfgId,
                        &SPoemRiddle::listWord, &SPoemRiddle::listPinyin>{};
};

// A picked word, by its position in the riddle's listWord.
struct CPoemPickWord : Net::MessageOf<CPoemPickWord, 0x2500009> {
  std::int32_t index = 0;
  static constexpr auto fields = engine::FieldList<&CPoemPickWord::index>{};
};

// The judged pick; Finishsed: the play was over and the pick was not judged.
struct SPoemPickWord : Net::MessageOf<SPoemPickWord, 0x250000a> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Finishsed = 1;
  std::int32_t result = 0;
  std::int32_t index = 0;
  bool correct = false;
  static constexpr auto fields =
      engine::FieldList<&SPoemPickWord::result, &SPoemPickWord::index, &SPoemPickWord::correct>{};
};

// The end of the play: riddles answered right, the new score, the rank and the reward.
struct SFinishPoem : Net::MessageOf<SFinishPoem, 0x250000b> {
  std::int32_t correctNum = 0;
  std::int64_t saveTime = 0;
  std::int32_t score = 0;
  std::int32_t rank = 0;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SFinishPoem::correctNum, &SFinishPoem::saveTime, &SFinishPoem::score,
                        &SFinishPoem::rank, &SFinishPoem::dropInfo>{};
};

struct CMyPoemRank : Net::MessageOf<CMyPoemRank, 0x250000c> {};

// The player's own rank; below 1 when unranked.
struct SMyPoemRank : Net::MessageOf<SMyPoemRank, 0x250000d> {
  std::int32_t rank = 0;
  static constexpr auto fields = engine::FieldList<&SMyPoemRank::rank>{};
};

// A page of the ranking, 0 for the first.
struct CPoemRank : Net::MessageOf<CPoemRank, 0x250000e> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CPoemRank::page>{};
};

// The rows of a page in rank order; the client numbers them itself and reads an empty list as
// no page, whatever the result.
struct SPoemRank : Net::MessageOf<SPoemRank, 0x250000f> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoPage = 1;
  std::int32_t result = 0;
  std::int32_t rankFrom = 0;
  std::vector<PoemRoleInfo> poemRoleInfos;
  static constexpr auto fields =
      engine::FieldList<&SPoemRank::result, &SPoemRank::rankFrom, &SPoemRank::poemRoleInfos>{};
};

// Adds the sixteen classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace minigame::poem::msg
