#pragma once
// MineMgr: the client's model of offline training (activity HouShanShiKu): the training place
// the role is in and the seconds of training time left, both as the server last said (the
// client never counts the time down), the requests to start training at a place and to leave
// it, and the announcement of the outcome. Gated by the function Train.
//
// Only Success answers a start: InTeam is spoken (text 3642 with the activity's spoken name),
// every other code is logged; both leave the state as it was and raise
// TrainEvent::OnStartTrainRefused so that the panel that asked gives its list back. A start
// the model refuses itself says why (StartRefusal), besides its log line.
//
// The training panel and the model read the same one row of the training settings
// (TrainConstant), so the check the panel speaks is the check the model makes.
//
// Other features ask through the hub (hub::Training(), installed by this row's Install).
// ClearRoleState forgets the place and the time (logout, change of role). Main thread only.

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/world_menus/MineMsg.h"

namespace cfg {
struct TrainConstantCfg;
}

namespace world_menus {

class TrainEvent {
 public:
  // Nothing raises it (buying training time is not offered).
  static engine::Event<> OnBuySucceed;
  // Training has started.
  static engine::Event<> OnEnterMap;
  // The role has left the training place.
  static engine::Event<> OnGoOutMap;
  // The training time has run out.
  static engine::Event<> OnTimeOutMap;
  // The server refused a start (SStartTrain.result, never Success).
  static engine::Event<int> OnStartTrainRefused;
  // Empties the lists (tests).
  static void Reset();
};

class MineMgr {
 public:
  static constexpr int TTS_CANNOT_START_TRAIN_WHEN_IN_TEAM = 3642;

  // Why a start was refused before anything was sent.
  enum class StartRefusal {
    None,            // sent
    FunctionClosed,  // the function Train is not open
    InTeam,          // the role is in a team
    NoTimeLeft,      // the time left does not exceed the settings' minEnterTime
    NoSuchPlace,     // the place has no cfg::TrainCfg row
    LevelLow,        // the role's level is below the place's levelLimit
    AlreadyInTrain,  // the role trains already
  };

  static MineMgr& Instance();
  // The row's Install: the model answers the hub's training questions (hub::Training()).
  static void Install();
  // The training settings: the row cfg::Consts TRAIN_CONSTANT_CFG_ID, else (logged) the first
  // row; null, logged, without any row.
  static const cfg::TrainConstantCfg* TrainConstant();

  // Adds the model's handler to STrain, STrainGoOut, STrainKickOut, STrainTimeOut,
  // SBuyTrainTime and SStartTrain, in that order (never replacing others).
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the place and the time.
  void ClearRoleState();
  // Both of the above (tests).
  void Reset();

  // --- Requests ----------------------------------------------------------------------------
  // Checks in order (function, team, time left, the place's level, not training yet) and
  // sends CStartTrain; the first failing check is logged and returned.
  StartRefusal StartTrain(int trainCfgId);
  // Sends CTrainGoOut; false (logged) while the function is closed.
  bool TrainGoOut();
  // Does nothing: buying training time is not offered.
  void BuyTrainTime(int amount);

  // --- Queries -----------------------------------------------------------------------------
  // The time left exceeds the settings' minEnterTime (false, logged, without settings).
  bool HasTrainTime() const;
  int TrainCfgId() const { return mTrainCfgId; }
  void TrainCfgId(int id) { mTrainCfgId = id; }
  int LeftTime() const { return mLeftTime; }
  void LeftTime(int seconds) { mLeftTime = seconds; }

  // --- Handlers ----------------------------------------------------------------------------
  void OnSTrain(const mine::msg::STrain& msg);
  void OnSTrainGoOut(const mine::msg::STrainGoOut& msg);
  void OnSTrainKickOut(const mine::msg::STrainKickOut& msg);
  void OnSTrainTimeOut(const mine::msg::STrainTimeOut& msg);
  void OnSBuyTrainTime(const mine::msg::SBuyTrainTime& msg);
  void OnSStartTrain(const mine::msg::SStartTrain& msg);

 private:
  MineMgr() = default;

  int mTrainCfgId = 0;
  int mLeftTime = 0;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace world_menus
