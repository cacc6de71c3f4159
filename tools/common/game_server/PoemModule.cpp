// PoemModule: the poem game of the sample world (minigame.poem.msg), played on the poem map
// (MapCfg type 7, kPoemMap).
//   the role's login  SPoem: open, the role's score and today's plays; nothing in a world
//                     without riddles
//   CEnterPoem        SEnterPoem Success, then the poem map at its birth point (SEnterMap); InTeam
//                     (logged) when the map cannot be entered
//   CLeavePoem        SLeavePoem, then back where the role stood
//   the role's next login  a role the request took to the poem map is back where it stood
//                     (FeatureMaps::ReturnAtLogin)
//   CStartPoem        SStartPoem, then the first riddle; the day's play counts; refused (logged,
//                     no answer) when the day's play is used or the game has no riddles
//   CPoemPickWord     SPoemPickWord: right when the picked word is the riddle's next right word
//                     (picks are judged in order); a wrong pick starts the riddle's words again.
//                     A riddle whose right words are all picked, or that had kMaxWrong wrong
//                     picks, is over: the next riddle follows, after the last SFinishPoem. A pick
//                     without a running play is Finishsed
//   CPoemRank         SPoemRank: a page (from 0) of ten of the ranking; NoPage past its end;
//                     refused (logged, no answer) for a page whose ranks do not fit the reply
//   CMyPoemRank       SMyPoemRank: the role's place (0 before its first scored play)
// The riddles are the rows of tables/PoemCfg.json in id order (at most the constants row's
// riddleNum), each offered with its right words and the decoys of kDecoys, in a fixed order (the
// client scatters them). A play scores fifty points for each riddle whose right words were all
// picked, and rewards a hundred silver and ten a point. The ranking is the twelve sample roles
// (mapgames) with the role once a scored play of it has ended. Plays count per UTC day. Its section
// of the stored role: "poem".
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/MapGameRanks.h"
#include "config/MinigameTables.h"
#include "engine/Fields.h"
#include "features/minigames/map_games/PoemMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace minigame::poem::msg;

constexpr std::int32_t kPoemMap = 29;
constexpr std::int32_t kPointsPerRiddle = 50;
constexpr std::int64_t kSilverPerPoint = 10;
constexpr std::int64_t kSilverForAPlay = 100;
constexpr std::int32_t kGeneralPart = 1;  // the reward's part of a TotalDropInfo: the general one
constexpr int kMaxWrong = 3;
const cfg::PoemWord kDecoys[] = {{"风", "feng1"}, {"雪", "xue3"}, {"花", "hua1"}, {"山", "shan1"}};

struct PoemState {
  std::int64_t day = 0;
  std::int32_t progress = 0;
  std::int32_t score = 0;
  bool scored = false;  // a scored play has ended: the role is ranked
  static constexpr auto fields = engine::FieldList<&PoemState::day, &PoemState::progress,
                                                   &PoemState::score, &PoemState::scored>{};
};

// A running play: the riddle, the right words picked of it, its wrong picks, the riddles right.
struct Play {
  std::size_t riddle = 0;
  std::size_t picked = 0;
  int wrong = 0;
  std::int32_t correct = 0;
};

class PoemModule final : public FeatureModule {
 public:
  PoemModule() : FeatureModule("PoemModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(minigame::poem::msg::Register);
    state_ = core.Accounts().AddSection<PoemState>("poem", [] { return PoemState{}; });
    maps_.Install(core, "poemReturn");
    // The poem map is stood on while the panel that entered it is open, which a new login does
    // not open again.
    maps_.ReturnAtLogin([](const GameRole&, std::int32_t map) { return map == kPoemMap; });
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) {
      if (riddles_.empty()) return;  // a world without the game's tables tells nothing
      const PoemState& s = state_.Of(role);
      SPoem m;
      m.open = true;
      m.score = s.score;
      m.progress = mapgames::PlaysToday(s, core_->UnixSeconds());
      core_->Send(c, m);
    });
    Serve<CEnterPoem>("Enter", &PoemModule::Enter);
    Serve<CLeavePoem>("Leave", &PoemModule::Leave);
    Serve<CStartPoem>("Start", &PoemModule::Start);
    Serve<CPoemPickWord>("Pick", [this](GameConnection& c, GameRole& role, const CPoemPickWord& m) {
      Pick(c, role, m.index);
    });
    Serve<CPoemRank>("Rank", [this](GameConnection& c, GameRole& role, const CPoemRank& m) {
      Rank(c, role, m.page);
    });
    Serve<CMyPoemRank>("MyRank", &PoemModule::MyRank);
  }

  void ConnectionClosed(const GameConnection& c) override { plays_.erase(c.id); }

 private:
  void Load() {
    const fs::path dir = TablesDir();
    const content::Log log = ContentLog();
    const char* where = "PoemModule.Load";
    const auto poems = content::ReadTable<cfg::PoemCfg>(dir / "PoemCfg.json", where, log);
    const auto constants =
        content::ReadTable<cfg::PoemConstantCfg>(dir / "PoemConstantCfg.json", where, log);
    const std::int32_t constId =
        content::ReadIntConst(dir / "Consts.json", "POEM_CONSTANT_CFG_ID", where, log);
    auto row = constants.find(constId);
    if (row == constants.end()) {
      log("[PoemModule.Load] no PoemConstantCfg row " + std::to_string(constId) +
          "; the game is closed");
      return;
    }
    const std::size_t most = static_cast<std::size_t>(std::max(row->second.riddleNum, 0));
    const std::size_t cells =
        static_cast<std::size_t>(std::max(row->second.row, 0) * std::max(row->second.col, 0));
    for (const auto& [id, poem] : poems) {
      if (riddles_.size() >= most) break;
      if (poem.listRightWord.empty() || poem.listRightWord.size() > cells) continue;
      riddles_.push_back(poem);
    }
    cells_ = cells;
  }

  PoemState& Today(GameRole& role) {
    return mapgames::Today(state_.Of(role), core_->UnixSeconds());
  }
  std::vector<mapgames::Ranked> Ranking(GameRole& role) {
    const auto& s = Today(role);
    return mapgames::WithRole(mapgames::SampleRanking(94001, 250, 20), role, s.scored, s.score);
  }
  // The words offered for a riddle: its right words, then the decoys up to the grid's cells.
  std::vector<cfg::PoemWord> Words(const cfg::PoemCfg& poem) const {
    std::vector<cfg::PoemWord> words = poem.listRightWord;
    for (const cfg::PoemWord& d : kDecoys)
      if (words.size() < cells_) words.push_back(d);
    return words;
  }

  void Enter(GameConnection& c, GameRole& role, const CEnterPoem&) {
    SEnterPoem answer;
    answer.result = SEnterPoem::Success;
    std::string why;
    if (!maps_.Enter(c, role, kPoemMap, answer, &why)) {
      answer.result = SEnterPoem::InTeam;
      core_->Send(c, answer);
      core_->Log(Head(c, "Enter") + "refused: " + why);
      return;
    }
    core_->Log(Head(c, "Enter") + "to the poem map");
  }

  void Leave(GameConnection& c, GameRole& role, const CLeavePoem&) {
    plays_.erase(c.id);
    std::string why;
    if (!maps_.Leave(c, role, kPoemMap, SLeavePoem{}, &why)) core_->Log(Head(c, "Leave") + why);
  }

  void SendRiddle(GameConnection& c, std::size_t index) {
    const cfg::PoemCfg& poem = riddles_[index];
    SPoemRiddle m;
    m.riddleIndex = static_cast<std::int32_t>(index);
    m.poemCfgId = poem.id;
    for (const cfg::PoemWord& w : Words(poem)) {
      m.listWord.push_back(w.word);
      m.listPinyin.push_back(w.pinyin);
    }
    m.wordNum = static_cast<std::int32_t>(poem.listRightWord.size());
    core_->Send(c, m);
  }

  void Start(GameConnection& c, GameRole& role, const CStartPoem&) {
    PoemState& s = Today(role);
    if (riddles_.empty() || s.progress > 0) {
      core_->Log(Head(c, "Start") + "refused: closed or played today");
      return;
    }
    s.progress += 1;
    core_->Changed(GameCore::Write::Now);
    plays_[c.id] = Play{};
    core_->Send(c, SStartPoem{});
    SendRiddle(c, 0);
  }

  void Pick(GameConnection& c, GameRole& role, std::int32_t index) {
    SPoemPickWord reply;
    reply.index = index;
    auto it = plays_.find(c.id);
    if (it == plays_.end()) {
      reply.result = SPoemPickWord::Finishsed;
      core_->Send(c, reply);
      return;
    }
    Play& play = it->second;
    const cfg::PoemCfg& poem = riddles_[play.riddle];
    reply.result = SPoemPickWord::Success;
    reply.correct = static_cast<std::size_t>(index) == play.picked;  // right words come first
    bool over = false;
    if (reply.correct) {
      play.picked += 1;
      if (play.picked == poem.listRightWord.size()) {
        play.correct += 1;
        over = true;
      }
    } else {
      play.picked = 0;
      over = ++play.wrong >= kMaxWrong;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Pick") + "riddle " + std::to_string(play.riddle) + " word " +
               std::to_string(index) + (reply.correct ? " right" : " wrong"));
    if (!over) return;
    play.riddle += 1;
    play.picked = 0;
    play.wrong = 0;
    if (play.riddle < riddles_.size()) {
      SendRiddle(c, play.riddle);
      return;
    }
    Finish(c, role, play.correct);
  }

  void Finish(GameConnection& c, GameRole& role, std::int32_t correct) {
    plays_.erase(c.id);
    const std::int32_t score = correct * kPointsPerRiddle;
    PoemState& s = Today(role);
    s.score = s.scored ? std::max(s.score, score) : score;
    s.scored = true;
    core_->Changed(GameCore::Write::Now);
    SFinishPoem reply;
    reply.correctNum = correct;
    reply.saveTime = core_->UnixSeconds();
    reply.score = score;
    reply.rank = mapgames::PlaceOf(Ranking(role), role.roleId);
    drop::msg::DropInfo reward;
    reward.silver = kSilverForAPlay + score * kSilverPerPoint;
    reply.dropInfo.mapDropInfo[kGeneralPart] = reward;
    core_->Send(c, reply);
    core_->CreditDrop(c, role, reward, Head(c, "Finish"));
    core_->Log(Head(c, "Finish") + std::to_string(correct) + " right, score " +
               std::to_string(score) + ", place " + std::to_string(reply.rank));
  }

  void Rank(GameConnection& c, GameRole& role, std::int32_t page) {
    mapgames::SendRankPage(*core_, c, Head(c, "Rank"), Ranking(role), page,
                           &SPoemRank::poemRoleInfos);
  }

  void MyRank(GameConnection& c, GameRole& role, const CMyPoemRank&) {
    SMyPoemRank reply;
    reply.rank = mapgames::PlaceOf(Ranking(role), role.roleId);
    core_->Send(c, reply);
  }

  RoleSection<PoemState> state_;
  FeatureMaps maps_;
  std::vector<cfg::PoemCfg> riddles_;
  std::size_t cells_ = 0;
  std::map<std::int64_t, Play> plays_;  // connection to its running play
};

}  // namespace

std::unique_ptr<GameModule> MakePoemModule() {
  return std::make_unique<PoemModule>();
}

}  // namespace tools
