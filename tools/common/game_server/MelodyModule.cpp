// MelodyModule: the melody game of the sample world (minigame.melody.msg), played on the melody
// map (MapCfg type 6, kMelodyMap).
//   the role's login  SMelody: the tune (the first row of tables/MelodyCfg.json), open, the
//                     role's score and today's plays; nothing in a world without a tune
//   CEnterMelody      SEnterMelody Success, then the melody map at its birth point (SEnterMap);
//                     InTeam (logged) when the map cannot be entered
//   CLeaveMelody      SLeaveMelody, then back where the role stood; at the role's next login
//                     a role left on the melody map is back there likewise
//                     (FeatureMaps::ReturnAtLogin)
//   CMelodyPractice   SMelodyPractice with the taps' score
//   CStartMelody      SStartMelody; the day's play counts; refused (logged, no answer) when the
//                     day's play is used
//   CMelodyAction     one tap of the play: the hint beats it answers are kept, so that a play
//                     holds no more than its beats however many taps it sends
//   CFinishMelody     SFinishMelody: the play's score, the role's place and the reward (a
//                     hundred silver and ten a point), credited; nothing (logged) without a started
//                     play
//   CMelodyRank       SMelodyRank: a page (from 0) of ten of the ranking; NoPage past its end;
//                     refused (logged, no answer) for a page whose ranks do not fit the reply
//   CMyMelodyRank     SMyMelodyRank: the role's place (0 before its first scored play)
// A tap scores when it is on the side of a hint beat (one per time: the later in tune order)
// inside that beat's window (tables/MelodyConstantCfg.json, the Consts MELODY_CONSTANT_CFG_ID
// row); each beat scores once. The ranking is the twelve sample roles (mapgames) with the role
// once a scored play of it has ended. Plays count per UTC day. Its section of the stored role:
// "melody".
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/MapGameRanks.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Fields.h"
#include "features/minigames/map_games/MelodyMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace minigame::melody::msg;

constexpr std::int32_t kMelodyMap = 28;
constexpr std::int32_t kPointsPerBeat = 10;
constexpr std::int64_t kSilverPerPoint = 10;
constexpr std::int64_t kSilverForAPlay = 100;
constexpr std::int32_t kGeneralPart = 1;  // the reward's part of a TotalDropInfo: the general one

struct MelodyState {
  std::int64_t day = 0;
  std::int32_t progress = 0;
  std::int32_t score = 0;
  bool scored = false;  // a scored play has ended: the role is ranked
  static constexpr auto fields = engine::FieldList<&MelodyState::day, &MelodyState::progress,
                                                   &MelodyState::score, &MelodyState::scored>{};
};

class MelodyModule final : public FeatureModule {
 public:
  MelodyModule() : FeatureModule("MelodyModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(minigame::melody::msg::Register);
    state_ = core.Accounts().AddSection<MelodyState>("melody", [] { return MelodyState{}; });
    maps_.Install(core, "melodyReturn");
    // The melody map is stood on while the panel that entered it is open, which a new login does
    // not open again.
    maps_.ReturnAtLogin([](const GameRole&, std::int32_t map) { return map == kMelodyMap; });
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) {
      if (tuneId_ == 0) return;  // a world without the game's tables tells nothing
      const MelodyState& s = state_.Of(role);
      SMelody m;
      m.melodyCfgId = tuneId_;
      m.open = true;
      m.score = s.score;
      m.progress = mapgames::PlaysToday(s, core_->UnixSeconds());
      core_->Send(c, m);
    });
    Serve<CEnterMelody>("Enter", &MelodyModule::Enter);
    Serve<CLeaveMelody>("Leave", &MelodyModule::Leave);
    core.On<CMelodyPractice>(
        [this](GameConnection& c, const CMelodyPractice& m) { Practice(c, m); });
    Serve<CStartMelody>("Start", &MelodyModule::Start);
    core.On<CMelodyAction>([this](GameConnection& c, const CMelodyAction& m) {
      auto it = playing_.find(c.id);
      if (it != playing_.end()) Answer({m.time, m.action}, it->second);
    });
    Serve<CFinishMelody>("Finish", &MelodyModule::Finish);
    Serve<CMelodyRank>("Rank", [this](GameConnection& c, GameRole& role, const CMelodyRank& m) {
      Rank(c, role, m.page);
    });
    Serve<CMyMelodyRank>("MyRank", &MelodyModule::MyRank);
  }

  void ConnectionClosed(const GameConnection& c) override { playing_.erase(c.id); }

 private:
  // Adds to `answered` the times of the hint beats the tap answers: on their side, in their
  // window.
  void Answer(const MelodyTap& tap, std::set<std::int32_t>& answered) const {
    for (const auto& [time, action] : beats_)
      if (tap.action == action && cfg::MelodyConstantCfg::InTapWindow(constants_, time, tap.time))
        answered.insert(time);
  }
  static std::int32_t ScoreOf(const std::set<std::int32_t>& answered) {
    return static_cast<std::int32_t>(answered.size()) * kPointsPerBeat;
  }
  // The score of a run's taps: kPointsPerBeat for each hint beat answered.
  std::int32_t ScoreOf(const std::vector<MelodyTap>& taps) const {
    std::set<std::int32_t> answered;
    for (const MelodyTap& tap : taps) Answer(tap, answered);
    return ScoreOf(answered);
  }

  void Load() {
    const fs::path dir = TablesDir();
    const content::Log log = ContentLog();
    const char* where = "MelodyModule.Load";
    const auto tunes = content::ReadTable<cfg::MelodyCfg>(dir / "MelodyCfg.json", where, log);
    if (tunes.empty()) return;
    const auto sections =
        content::ReadTable<cfg::MelodySectionCfg>(dir / "MelodySectionCfg.json", where, log);
    const auto keys =
        content::ReadTable<cfg::MelodyKeyActionCfg>(dir / "MelodyKeyActionCfg.json", where, log);
    const auto constants =
        content::ReadTable<cfg::MelodyConstantCfg>(dir / "MelodyConstantCfg.json", where, log);
    const std::int32_t constId =
        content::ReadIntConst(dir / "Consts.json", "MELODY_CONSTANT_CFG_ID", where, log);
    auto row = constants.find(constId);
    if (row == constants.end()) {
      log("[MelodyModule.Load] no MelodyConstantCfg row " + std::to_string(constId) +
          "; the game is closed");
      return;
    }
    constants_ = row->second;
    tuneId_ = tunes.begin()->first;
    for (std::int32_t s : tunes.begin()->second.listMelodySection) {
      auto section = sections.find(s);
      if (section == sections.end()) continue;
      for (std::int32_t k : section->second.listMelodyKeyAction) {
        auto key = keys.find(k);
        if (key == keys.end() || key->second.action == cfg::MelodyAction::Reserve) continue;
        beats_[key->second.time] = key->second.action;
      }
    }
  }

  // The role's state, its plays counted again on a new day.
  MelodyState& Today(GameRole& role) {
    return mapgames::Today(state_.Of(role), core_->UnixSeconds());
  }
  std::vector<mapgames::Ranked> Ranking(GameRole& role) {
    const auto& s = Today(role);
    return mapgames::WithRole(mapgames::SampleRanking(93001, 300, 20), role, s.scored, s.score);
  }

  void Enter(GameConnection& c, GameRole& role, const CEnterMelody&) {
    SEnterMelody answer;
    answer.result = SEnterMelody::Success;
    std::string why;
    if (!maps_.Enter(c, role, kMelodyMap, answer, &why)) {
      answer.result = SEnterMelody::InTeam;
      core_->Send(c, answer);
      core_->Log(Head(c, "Enter") + "refused: " + why);
      return;
    }
    core_->Log(Head(c, "Enter") + "to the melody map");
  }

  void Leave(GameConnection& c, GameRole& role, const CLeaveMelody&) {
    playing_.erase(c.id);
    std::string why;
    if (!maps_.Leave(c, role, kMelodyMap, SLeaveMelody{}, &why)) core_->Log(Head(c, "Leave") + why);
  }

  void Practice(GameConnection& c, const CMelodyPractice& m) {
    SMelodyPractice reply;
    reply.score = ScoreOf(m.mapTime2Action);
    core_->Send(c, reply);
    core_->Log(Head(c, "Practice") + std::to_string(m.mapTime2Action.size()) + " taps, score " +
               std::to_string(reply.score));
  }

  void Start(GameConnection& c, GameRole& role, const CStartMelody&) {
    MelodyState& s = Today(role);
    if (tuneId_ == 0 || s.progress > 0) {
      core_->Log(Head(c, "Start") + "refused: closed or played today");
      return;
    }
    s.progress += 1;
    core_->Changed(GameCore::Write::Now);
    playing_[c.id].clear();
    core_->Send(c, SStartMelody{});
  }

  void Finish(GameConnection& c, GameRole& role, const CFinishMelody&) {
    auto it = playing_.find(c.id);
    if (it == playing_.end()) {
      core_->Log(Head(c, "Finish") + "no play runs");
      return;
    }
    const std::int32_t score = ScoreOf(it->second);
    playing_.erase(it);
    MelodyState& s = Today(role);
    s.score = s.scored ? std::max(s.score, score) : score;
    s.scored = true;
    core_->Changed(GameCore::Write::Now);
    SFinishMelody reply;
    reply.score = score;
    reply.rank = mapgames::PlaceOf(Ranking(role), role.roleId);
    drop::msg::DropInfo reward;
    reward.silver = kSilverForAPlay + score * kSilverPerPoint;
    reply.dropInfo.mapDropInfo[kGeneralPart] = reward;
    core_->Send(c, reply);
    core_->CreditDrop(c, role, reward, Head(c, "Finish"));
    core_->Log(Head(c, "Finish") + "score " + std::to_string(score) + ", place " +
               std::to_string(reply.rank));
  }

  void Rank(GameConnection& c, GameRole& role, std::int32_t page) {
    mapgames::SendRankPage(*core_, c, Head(c, "Rank"), Ranking(role), page,
                           &SMelodyRank::melodyRoleInfos);
  }

  void MyRank(GameConnection& c, GameRole& role, const CMyMelodyRank&) {
    SMyMelodyRank reply;
    reply.rank = mapgames::PlaceOf(Ranking(role), role.roleId);
    core_->Send(c, reply);
  }

  RoleSection<MelodyState> state_;
  FeatureMaps maps_;
  std::int32_t tuneId_ = 0;
  cfg::MelodyConstantCfg constants_;
  std::map<std::int32_t, std::int32_t> beats_;  // hint beat time to its side
  // connection to the times of the beats its play has answered
  std::map<std::int64_t, std::set<std::int32_t>> playing_;
};

}  // namespace

std::unique_ptr<GameModule> MakeMelodyModule() {
  return std::make_unique<MelodyModule>();
}

}  // namespace tools
