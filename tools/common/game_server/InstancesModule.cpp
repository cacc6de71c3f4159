// InstancesModule: the chapters (chapter.msg) and offline training (mine.msg) of the sample world.
//   the role's login   SChapter with every chapter of tables/ChapterCfg.json at its dailyTimes
//                      entries left and no chapter started, then STrain with no place and the
//                      role's training time left (neither in a world without chapters and
//                      training places)
//   CStartChapter      SStartChapter naming the role in setNotOpenRoleId (a chapter or level the
//                      table does not have, or a level whose levelLimit the role has not reached)
//                      or in setNoTimesRoleId (no entries left); otherwise result NeedMoreMember
//                      with both sets empty: a chapter is started by a team leader for the team,
//                      and the sample world has no teams, so no chapter starts until it has
//   CLeaveChapter      SLeaveChapter (no role is ever in a chapter here; the client waits for it)
//   CStartTrain        SStartTrain Success with the time left, then SEnterMap to the place's map
//                      (tables/TrainCfg.json mapCfgId) at its birth point (FeatureMaps.h);
//                      refused with result kRefused and the time left, logged, while the training
//                      function is not open to the role, for a place the table does not have or
//                      whose levelLimit the role has not reached, with no more time left than the
//                      settings' minEnterTime, or while the role trains already
//   CTrainGoOut        STrainGoOut with the time left after the time trained is taken (0 once it
//                      has run out: the role asked to leave and is answered so), then SEnterMap
//                      back to where the role stood (outside training, the answer only)
//   time-out           once the time trained reaches the time left: STrainTimeOut, then SEnterMap
//                      back. Modules have no clock tick, so the time is looked at when the client
//                      next asks to start or reports a loaded map.
// The training settings are the tables/TrainConstantCfg.json row named by the constant
// TRAIN_CONSTANT_CFG_ID (tables/Consts.json), else its first row: a new role has dailyDuration
// seconds; the sample world's day never turns, so the time is not given again. The time runs on
// the server's clock (GameServerOptions::clock, else a steady one) and is kept in memory while a
// role trains; a role stored as training (the server stopped meanwhile) is trained no longer and
// keeps the time it had at the start, and the role module puts it on the first map (a training
// map is a service map). Its sections of the stored role: "training" (the time left, the place)
// and "trainingReturn" (where the role stood before it went training).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Fields.h"
#include "features/world_menus/ChapterMsg.h"
#include "features/world_menus/MineMsg.h"

namespace tools {

namespace {

using namespace chapter::msg;
using namespace mine::msg;

// SStartTrain's result for a start the server refuses for a reason other than a team: the
// client takes every result but Success as a refusal.
constexpr std::int32_t kRefused = 2;

// The role's training: seconds left and the place it trains at (0: none).
struct Training {
  std::int32_t leftTime = 0;
  std::int32_t trainCfgId = 0;
  static constexpr auto fields = engine::FieldList<&Training::leftTime, &Training::trainCfgId>{};
};

class InstancesModule final : public FeatureModule {
 public:
  InstancesModule() : FeatureModule("InstancesModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(chapter::msg::Register);
    core.Speaks(mine::msg::Register);
    Load();
    training_ = core.Accounts().AddSection<Training>(
        "training",
        [this] {
          return Training{settings_.dailyDuration, 0};
        },
        [this](const GameRole& role, Training& t) {
          if (t.trainCfgId == 0) return;
          core_->Log("[InstancesModule.Settle] role " + std::to_string(role.roleId) +
                     " was training at place " + std::to_string(t.trainCfgId) +
                     "; it trains no longer");
          t.trainCfgId = 0;
        });
    maps_.Install(core, "trainingReturn");
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t) { CheckTime(c); });
    On<CStartChapter>("StartChapter", &InstancesModule::StartChapter);
    core.On<CLeaveChapter>([this](GameConnection& c, const CLeaveChapter&) {
      core_->Send(c, SLeaveChapter{});
      core_->Log(Head(c, "LeaveChapter") + "the role is in no chapter");
    });
    core.On<CStartTrain>([this](GameConnection& c, const CStartTrain& m) { StartTrain(c, m); });
    core.On<CTrainGoOut>([this](GameConnection& c, const CTrainGoOut&) { GoOut(c); });
  }

 private:
  void Load() {
    const std::filesystem::path dir = TablesDir();
    const content::Log log = ContentLog();
    const std::string where = "InstancesModule.Load";
    chapters_ = content::ReadTable<cfg::ChapterCfg>(dir / "ChapterCfg.json", where, log);
    places_ = content::ReadTable<cfg::TrainCfg>(dir / "TrainCfg.json", where, log);
    const auto settings =
        content::ReadTable<cfg::TrainConstantCfg>(dir / "TrainConstantCfg.json", where, log);
    const std::int32_t settingsId =
        content::ReadIntConst(dir / "Consts.json", "TRAIN_CONSTANT_CFG_ID", where, log);
    if (auto it = settings.find(settingsId); it != settings.end())
      settings_ = it->second;
    else if (!settings.empty())
      settings_ = settings.begin()->second;
  }

  double Now() const {
    const auto& clock = core_->ServerOptions().clock;
    if (clock) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // A world without chapters or training places tells nothing of them.
  void Login(GameConnection& c, const GameRole& role) {
    if (chapters_.empty() && places_.empty()) return;
    SChapter chapters;
    for (const auto& [id, row] : chapters_) chapters.mapLeftTimes[id] = row.dailyTimes;
    core_->Send(c, chapters);
    STrain train;
    train.leftTime = training_.Of(role).leftTime;
    core_->Send(c, train);
    core_->Log(Head(c, "Login") + std::to_string(chapters.mapLeftTimes.size()) + " chapters, " +
               std::to_string(train.leftTime) + " s of training left");
  }

  // --- Chapters ------------------------------------------------------------------------------

  void StartChapter(GameConnection& c, GameRole& role, const CStartChapter& m) {
    SStartChapter reply;
    reply.chapterCfgId = m.chapterCfgId;
    reply.chapterLevelIndex = m.chapterLevelIndex;
    std::string why;
    auto chapter = chapters_.find(m.chapterCfgId);
    const bool known =
        chapter != chapters_.end() && m.chapterLevelIndex >= 0 &&
        m.chapterLevelIndex < static_cast<int>(chapter->second.listChapterLevel.size());
    if (!known) {
      reply.setNotOpenRoleId.insert(role.roleId);
      why = "the chapter has no such level";
    } else if (core_->RoleInfos().InfoOf(role).level <
               chapter->second.listChapterLevel[static_cast<std::size_t>(m.chapterLevelIndex)]
                   .levelLimit) {
      reply.setNotOpenRoleId.insert(role.roleId);
      why = "the role's level is below the level's limit";
    } else if (chapter->second.dailyTimes < 1) {
      reply.setNoTimesRoleId.insert(role.roleId);
      why = "no entries left";
    } else {
      reply.result = SStartChapter::NeedMoreMember;
      why = "the role is in no team (the sample world has no teams)";
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "StartChapter") + "chapter " + std::to_string(m.chapterCfgId) + " level " +
               std::to_string(m.chapterLevelIndex) + " refused: " + why);
  }

  // --- Training ------------------------------------------------------------------------------

  // The time the role has left now: its stored time less what it has trained since the start.
  std::int32_t LeftNow(const GameRole& role) const {
    const Training& t = training_.Of(role);
    auto since = startedAt_.find(role.roleId);
    if (t.trainCfgId == 0 || since == startedAt_.end()) return t.leftTime;
    const double left = t.leftTime - (Now() - since->second);
    return left <= 0 ? 0 : static_cast<std::int32_t>(left);
  }

  void StartTrain(GameConnection& c, const CStartTrain& m) {
    CheckTime(c);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(Head(c, "StartTrain") + "refused: no role logged in");
      return;
    }
    Training& t = training_.Of(*role);
    SStartTrain reply;
    reply.trainCfgId = m.trainCfgId;
    reply.leftTime = t.leftTime;
    std::string why;
    auto place = places_.find(m.trainCfgId);
    if (!maps_.FunctionOpen(*role, cfg::Function::Train))
      why = "the training function is not open to the role";
    else if (t.trainCfgId != 0)
      why = "the role trains at place " + std::to_string(t.trainCfgId) + " already";
    else if (place == places_.end())
      why = "place " + std::to_string(m.trainCfgId) + " is not known";
    else if (core_->RoleInfos().InfoOf(*role).level < place->second.levelLimit)
      why = "the role's level is below the place's limit";
    else if (t.leftTime <= settings_.minEnterTime)
      why = "no training time left above " + std::to_string(settings_.minEnterTime) + " s";
    else if (maps_.Enter(c, *role, place->second.mapCfgId, reply, &why)) {
      t.trainCfgId = m.trainCfgId;
      startedAt_[role->roleId] = Now();
      core_->Changed(GameCore::Write::Now);
      core_->Log(Head(c, "StartTrain") + "the role trains at place " +
                 std::to_string(m.trainCfgId) + " on map " +
                 std::to_string(place->second.mapCfgId) + ", " + std::to_string(t.leftTime) +
                 " s left");
      return;
    }
    reply.result = kRefused;
    core_->Send(c, reply);
    core_->Log(Head(c, "StartTrain") + "place " + std::to_string(m.trainCfgId) +
               " refused: " + why);
  }

  void GoOut(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Send(c, STrainGoOut{});
      core_->Log(Head(c, "GoOut") + "refused: no role logged in");
      return;
    }
    STrainGoOut answer;
    answer.leftTime = LeftNow(*role);
    if (training_.Of(*role).trainCfgId == 0) {
      core_->Send(c, answer);
      core_->Log(Head(c, "GoOut") + "the role is not training");
      return;
    }
    Leave(c, *role, answer, "GoOut");
  }

  // Ends the training of a role whose time has run out, with STrainTimeOut and the way back;
  // true when it did.
  bool CheckTime(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr || training_.Of(*role).trainCfgId == 0 || LeftNow(*role) > 0) return false;
    Leave(c, *role, STrainTimeOut{}, "TimeOut");
    return true;
  }

  // Stops the role's training and takes it back from the place's map, the answer first.
  void Leave(GameConnection& c, GameRole& role, const Net::Message& answer, const char* method) {
    Training& t = training_.Of(role);
    const std::int32_t placeId = t.trainCfgId;
    t.leftTime = LeftNow(role);
    t.trainCfgId = 0;
    startedAt_.erase(role.roleId);
    core_->Changed(GameCore::Write::Now);
    auto place = places_.find(placeId);
    std::string why;
    if (place != places_.end() && maps_.Leave(c, role, place->second.mapCfgId, answer, &why)) {
      core_->Log(Head(c, method) + "the role leaves place " + std::to_string(placeId) + ", " +
                 std::to_string(t.leftTime) + " s left");
      return;
    }
    if (place == places_.end()) {
      core_->Send(c, answer);
      why = "place " + std::to_string(placeId) + " is not known";
    }
    core_->Log(Head(c, method) + "the training at place " + std::to_string(placeId) +
               " ends where the role stands: " + why);
  }

  FeatureMaps maps_;
  RoleSection<Training> training_;
  std::map<std::int32_t, cfg::ChapterCfg> chapters_;
  std::map<std::int32_t, cfg::TrainCfg> places_;
  cfg::TrainConstantCfg settings_;
  std::map<std::int64_t, double> startedAt_;  // role id -> when its training started
};

}  // namespace

std::unique_ptr<GameModule> MakeInstancesModule() {
  return std::make_unique<InstancesModule>();
}

}  // namespace tools
