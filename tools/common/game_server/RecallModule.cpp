// RecallModule: the recall stages of the sample world (recall.msg), the rows of
// tables/RecallCfg.json. A new role has the first stage opened and three recalls a day; each
// stage is played in its own map (the row's mapCfgId), where the client plays the stage's
// dialogue tree, and is then fought as the stage's battle (kStageBattle + the stage id, a
// recall battle of type 7 in battles.json):
//   at the role's login  (in a world with recall stages) SRecall: the opened and crushed stages,
//                        the recalls left
//   CStartRecall         an opened stage with recalls left and none started: SStartRecall
//                        Success, then the stage's map at its birth point (SEnterMap); a stage
//                        not opened, no recalls left, a stage already started or a map that
//                        cannot be entered are refused (logged, nothing sent: the client checks
//                        the same before it asks)
//   CReadyForRecallBattle  SReadyForRecallBattle, then the started stage's battle; with no stage
//                        started it is logged and ignored
//   the stage's battle won  one recall less (SRecallTimesChanged), the stage crushed
//                        (SRecallCrushed), the next stage opened (SRecallOpened), and the role
//                        back where it stood before the stage's map
//   the stage's battle lost  one recall less and the role back, the stage neither crushed nor
//                        the next opened
//   the role's login     (before the place is told) a started stage is over, no recall counted,
//                        and a role on a stage's map is back where it stood
//                        (FeatureMaps::ReturnAtLogin): the client that played it is gone
// A stage's start and its end are each one write of the accounts with the role's move.
// Its section of the stored role: "recall" (opened, crushed, recalls left, the started stage),
// and "recallReturn", where the role stood.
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
#include "config/ActivityTables.h"
#include "engine/Fields.h"
#include "features/activities/RecallMsg.h"

namespace tools {

namespace {

using namespace recall::msg;

constexpr std::int32_t kRecallFunction = 3;
constexpr std::int32_t kStageBattle = 1800;
constexpr std::int32_t kDailyRecalls = 3;

struct RecallState {
  std::vector<std::int32_t> opened{1};
  std::vector<std::int32_t> crushed;
  std::int32_t leftTimes = kDailyRecalls;
  std::int32_t started = 0;  // the stage whose map or battle runs; 0: none
  static constexpr auto fields =
      engine::FieldList<&RecallState::opened, &RecallState::crushed, &RecallState::leftTimes,
                        &RecallState::started>{};
};

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class RecallModule final : public FeatureModule {
 public:
  RecallModule() : FeatureModule("RecallModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(recall::msg::Register);
    state_ = core.Accounts().AddSection<RecallState>("recall", [] { return RecallState{}; });
    maps_.Install(core, "recallReturn");
    const content::Log log = ContentLog();
    stages_ = content::ReadTable<cfg::RecallCfg>(
        core.ServerOptions().worldDir / "tables" / "RecallCfg.json", "RecallModule.Load", log);
    // A stage is played by the client of the connection that started it, which a new login
    // does not take up again (the client is told no started stage): at a login the stage is
    // over, nothing counted, and a role on a stage's map is back where it stood.
    core.OnLoginPlace([this](GameConnection& c, GameRole& role) {
      RecallState& s = state_.Of(role);
      if (s.started == 0) return;
      core_->Log(Head(c, "Login") + "stage " + std::to_string(s.started) +
                 " ended with its connection; no recall counted");
      s.started = 0;
      core_->Changed(GameCore::Write::Soon);  // written with the move off its map, or soon
    });
    maps_.ReturnAtLogin([this](const GameRole&, std::int32_t map) { return StageMap(map); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnBattleWon(
        [this](GameConnection& c, GameRole& role, std::int32_t battle,
               const std::map<std::int32_t, std::int32_t>&) { Ended(c, role, battle, true); });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battle) {
      Ended(c, role, battle, false);
    });
    Serve<CStartRecall>("Start", &RecallModule::Start);
    Serve<CReadyForRecallBattle>("Ready", &RecallModule::Ready);
  }

 private:
  bool StageMap(std::int32_t map) const {
    for (const auto& [id, row] : stages_)
      if (row.mapCfgId == map) return true;
    return false;
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (stages_.empty()) return;  // a world without recall
    const RecallState& s = state_.Of(role);
    SRecall full;
    full.setOpenedRecallCfgId.insert(s.opened.begin(), s.opened.end());
    full.setCrushRecallCfgId.insert(s.crushed.begin(), s.crushed.end());
    full.leftTimes = s.leftTimes;
    core_->Send(c, full);
  }

  void Start(GameConnection& c, GameRole& role, const CStartRecall& m) {
    RecallState& s = state_.Of(role);
    const std::string stage = "stage " + std::to_string(m.recallCfgId);
    auto row = stages_.find(m.recallCfgId);
    std::string why;
    if (!maps_.FunctionOpen(role, kRecallFunction))
      why = "function 3 is not open to the role";
    else if (row == stages_.end() || !Holds(s.opened, m.recallCfgId))
      why = stage + " is not opened";
    else if (s.leftTimes < 1)
      why = "no recalls left";
    else if (s.started != 0)
      why = "stage " + std::to_string(s.started) + " is started already";
    if (!why.empty()) {
      core_->Log(Head(c, "Start") + stage + " refused: " + why);
      return;
    }
    SStartRecall answer;
    answer.recallCfgId = m.recallCfgId;
    // The stage is started and the role moved onto its map in one write.
    s.started = m.recallCfgId;
    if (!maps_.Enter(c, role, row->second.mapCfgId, answer, &why)) {
      s.started = 0;
      core_->Log(Head(c, "Start") + stage + " refused: " + why);
      return;
    }
    core_->Log(Head(c, "Start") + stage + " on map " + std::to_string(row->second.mapCfgId));
  }

  void Ready(GameConnection& c, GameRole& role, const CReadyForRecallBattle&) {
    const RecallState& s = state_.Of(role);
    if (s.started == 0) {
      core_->Log(Head(c, "Ready") + "no stage started; ignored");
      return;
    }
    core_->Send(c, SReadyForRecallBattle{});
    const std::int32_t battle = kStageBattle + s.started;
    std::string why;
    if (!core_->StartBattle(c, role, battle, &why)) {
      core_->Log(Head(c, "Ready") + "no battle: " + why);
      return;
    }
    core_->Log(Head(c, "Ready") + "stage " + std::to_string(s.started) + " fights battle " +
               std::to_string(battle));
  }

  void Ended(GameConnection& c, GameRole& role, std::int32_t battle, bool won) {
    RecallState& s = state_.Of(role);
    if (s.started == 0 || battle != kStageBattle + s.started) return;
    const std::int32_t stage = s.started;
    s.started = 0;
    // A stage the tables no longer have (a stored start of older content) has no next nor map.
    auto row = stages_.find(stage);
    s.leftTimes = std::max(s.leftTimes - 1, 0);
    SRecallTimesChanged times;
    times.leftTimes = s.leftTimes;
    core_->Send(c, times);
    std::string line = "stage " + std::to_string(stage) + (won ? " won" : " lost");
    if (won) {
      if (!Holds(s.crushed, stage)) s.crushed.push_back(stage);
      SRecallCrushed crushed;
      crushed.recallCfgId = stage;
      core_->Send(c, crushed);
      const std::int32_t next = row == stages_.end() ? 0 : row->second.nextRecallCfgId;
      if (next > 0 && stages_.contains(next)) {
        if (!Holds(s.opened, next)) s.opened.push_back(next);
        SRecallOpened opened;
        opened.recallCfgId = next;
        core_->Send(c, opened);
        line += ", stage " + std::to_string(next) + " opened";
      }
    }
    // What the stage's end changed and the role's move off its map are one write.
    std::string why;
    if (row == stages_.end() || !maps_.Leave(c, role, row->second.mapCfgId, &why)) {
      core_->Changed(GameCore::Write::Now);
      line += "; the role stays: " + why;
    }
    core_->Log(Head(c, "Ended") + line + ", " + std::to_string(s.leftTimes) + " recalls left");
  }

  RoleSection<RecallState> state_;
  FeatureMaps maps_;
  std::map<std::int32_t, cfg::RecallCfg> stages_;
};

}  // namespace

std::unique_ptr<GameModule> MakeRecallModule() {
  return std::make_unique<RecallModule>();
}

}  // namespace tools
