/*
 * Holds the role's training state, the current place and the time left, and talks to the server
 * about it. Requests are checked locally and then sent; they change no state themselves. The
 * server's answers arrive in the OnS handlers, which store the new values and, for some messages,
 * raise a TrainEvent. Init must have joined the handlers before an answer can be heard, and Reset
 * leaves them and clears the state. Other subsystems read the state through the hub once Install
 * has registered the provider.
 */
#include "features/world_menus/MineMgr.h"

#include <memory>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ActivityEnums.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ITraining.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace world_menus {

using namespace mine::msg;
using Net::JoinHandler;

namespace {

void ResetTraining() {
  MineMgr::Instance().Reset();
}

// Registers the reset when the program's statics are built, so a general reset reaches this
// manager without naming it.
const engine::Resets::Entry kResetEntry("MineMgr", engine::Resets::kFeatures + 1, &ResetTraining);

// Holds no state of its own: each call goes to the one manager, so the provider shows the current
// values at any time.
class TrainingProvider : public hub::ITraining {
 public:
  int TrainCfgId() override { return MineMgr::Instance().TrainCfgId(); }
  int LeftTime() override { return MineMgr::Instance().LeftTime(); }
  bool TrainGoOut() override { return MineMgr::Instance().TrainGoOut(); }
};

}  // namespace

MineMgr& MineMgr::Instance() {
  // Built on first use, so it does not depend on the order in which other files' statics are
  // built.
  static MineMgr mgr;
  return mgr;
}

void MineMgr::Install() {
  hub::Hub::Install<hub::ITraining>(std::make_shared<TrainingProvider>(),
                                    hub::ITraining::kAnsweredBy);
}

// Falls back to the first row, with an error logged, when the configured one is missing. An empty
// table gives null without a log, so callers must check the result.
const cfg::TrainConstantCfg* MineMgr::TrainConstant() {
  if (const cfg::TrainConstantCfg* row =
          cfg::TrainConstantCfg::Get(cfg::Consts::TRAIN_CONSTANT_CFG_ID))
    return row;
  const cfg::TrainConstantCfg* first = cfg::TrainConstantCfg::First();
  if (first != nullptr)
    engine::Log::Error("[MineMgr.TrainConstant] no train constant row " +
                       std::to_string(cfg::Consts::TRAIN_CONSTANT_CFG_ID) +
                       ", the first row is used");
  return first;
}

void MineMgr::Init() {
  // Leaves the earlier handlers first. Otherwise a second Init would overwrite their leave
  // functions, and each message would be handled twice.
  Shutdown();
  mLeave = {JoinHandler(&MineMgr::OnSTrain),        JoinHandler(&MineMgr::OnSTrainGoOut),
            JoinHandler(&MineMgr::OnSTrainKickOut), JoinHandler(&MineMgr::OnSTrainTimeOut),
            JoinHandler(&MineMgr::OnSBuyTrainTime), JoinHandler(&MineMgr::OnSStartTrain)};
}

void MineMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  // Emptied so that a further Shutdown does not call the same leave functions again.
  mLeave.clear();
}

void MineMgr::ClearRoleState() {
  mTrainCfgId = 0;
  mLeftTime = 0;
}

void MineMgr::Reset() {
  // The handlers go first, so no late answer can fill the state again after it is cleared. Init
  // has to run again before answers are heard.
  Shutdown();
  ClearRoleState();
}

// --- Requests ----------------------------------------------------------------------------

MineMgr::StartRefusal MineMgr::StartTrain(int trainCfgId) {
  // The checks run in order and the first that fails decides the refusal; nothing is sent then. A
  // role in a team with no time left is refused as InTeam.
  auto refuse = [](StartRefusal refusal, const std::string& line) {
    engine::Log::Error("[MineMgr.StartTrain]" + line);
    return refusal;
  };
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Train))
    return refuse(StartRefusal::FunctionClosed, " Train function is not open yet");
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    return refuse(StartRefusal::InTeam, "can not train when in a team");
  if (!HasTrainTime()) return refuse(StartRefusal::NoTimeLeft, "no train time left");
  const cfg::TrainCfg* place = cfg::TrainCfg::Get(trainCfgId);
  // Must come before the level check, which reads the row.
  if (place == nullptr)
    return refuse(StartRefusal::NoSuchPlace,
                  " train place is not exist, trainCfgId=" + std::to_string(trainCfgId));
  if (hub::Role().Level() < place->levelLimit)
    return refuse(StartRefusal::LevelLow, "level is lower than train level limit");
  // A place id of 0 means the role is not training.
  if (mTrainCfgId >= 1)
    return refuse(StartRefusal::AlreadyInTrain,
                  "already in train, trainCfgId=" + std::to_string(mTrainCfgId));
  CStartTrain m;
  m.trainCfgId = trainCfgId;
  OnlineMgr::Ins().Send<SStartTrain>(m);
  // None means only that the request was sent. The server may still refuse, and the state changes
  // in OnSStartTrain.
  return StartRefusal::None;
}

// True means the request was sent, not that the role has left: the place id stays until
// OnSTrainGoOut arrives.
bool MineMgr::TrainGoOut() {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Train)) {
    engine::Log::Error("[MineMgr.TrainGoOut] Train function is not open yet");
    return false;
  }
  OnlineMgr::Ins().Send<STrainGoOut>(CTrainGoOut{});
  return true;
}

void MineMgr::BuyTrainTime(int) {}

// --- Queries -----------------------------------------------------------------------------

bool MineMgr::HasTrainTime() const {
  const cfg::TrainConstantCfg* row = TrainConstant();
  if (row == nullptr) {
    engine::Log::Error("[MineMgr.HasTrainTime] there is no train constant row");
    return false;
  }
  // The limit itself is not enough: with a minEnterTime of 60, a time left of 60 is refused and 61
  // passes.
  return mLeftTime > row->minEnterTime;
}

// --- Handlers ----------------------------------------------------------------------------

void MineMgr::OnSStartTrain(const SStartTrain& msg) {
  if (msg.result == SStartTrain::Success) {
    // Stored before the event is raised, so listeners already read the new place and time.
    mTrainCfgId = msg.trainCfgId;
    mLeftTime = msg.leftTime;
    TrainEvent::OnEnterMap.Raise();
    return;
  }
  // A refusal leaves the stored state untouched. Only the team refusal is spoken here; the event
  // carries the result for every refusal, even when there is no speech controller.
  engine::Log::Error("[MineMgr.OnSStartTrain] start refused, result=" + std::to_string(msg.result) +
                     ", trainCfgId=" + std::to_string(msg.trainCfgId));
  if (msg.result == SStartTrain::InTeam) {
    if (TTSController* tts = TTSController::Instance())
      tts->Synthesis(
          Utils::GetTTSText(TTS_CANNOT_START_TRAIN_WHEN_IN_TEAM,
                            {hub::Activities().ActivityTTSName(cfg::ActivityType::HouShanShiKu)}),
          engine::SpeechPriority::Normal);
  }
  TrainEvent::OnStartTrainRefused.Raise(msg.result);
}

// Takes over the server's place and time as they are, without raising an event.
void MineMgr::OnSTrain(const STrain& msg) {
  mTrainCfgId = msg.trainCfgId;
  mLeftTime = msg.leftTime;
}

void MineMgr::OnSTrainGoOut(const STrainGoOut& msg) {
  mTrainCfgId = 0;
  mLeftTime = msg.leftTime;
  TrainEvent::OnGoOutMap.Raise();
}

void MineMgr::OnSTrainKickOut(const STrainKickOut& msg) {
  mTrainCfgId = 0;
  // The time that remains is kept, so the role can start again if it is still above the minimum.
  mLeftTime = msg.leftTime;
}

void MineMgr::OnSTrainTimeOut(const STrainTimeOut&) {
  mTrainCfgId = 0;
  // No time is left after a timeout, so StartTrain refuses until a message brings a new value.
  mLeftTime = 0;
  TrainEvent::OnTimeOutMap.Raise();
}

void MineMgr::OnSBuyTrainTime(const SBuyTrainTime&) {}

engine::Event<> TrainEvent::OnBuySucceed{"TrainEvent.OnBuySucceed"};
engine::Event<> TrainEvent::OnEnterMap{"TrainEvent.OnEnterMap"};
engine::Event<> TrainEvent::OnGoOutMap{"TrainEvent.OnGoOutMap"};
engine::Event<> TrainEvent::OnTimeOutMap{"TrainEvent.OnTimeOutMap"};
engine::Event<int> TrainEvent::OnStartTrainRefused{"TrainEvent.OnStartTrainRefused"};

void TrainEvent::Reset() {
  OnBuySucceed.Clear();
  OnEnterMap.Clear();
  OnGoOutMap.Clear();
  OnTimeOutMap.Clear();
  OnStartTrainRefused.Clear();
}

// Has the same rank as the manager's own reset. Neither relies on running first, as MineMgr::Reset
// raises no event.
const engine::Resets::Entry kTrainEventResetEntry{"TrainEvent", engine::Resets::kFeatures + 1,
                                                  &TrainEvent::Reset};

}  // namespace world_menus
