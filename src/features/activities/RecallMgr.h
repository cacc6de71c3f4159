#pragma once
// RecallMgr: the client's copy of recall. It keeps the recalls left, the opened and the crushed
// stages (ascending, no duplicates, a new list on every change, so a kept copy keeps its old
// contents) and the stage started whose battle has not been asked for yet; it checks and sends
// the start and the ready-for-battle requests (a refused one is logged, sent nowhere and its
// reason returned, for the panel to speak) and raises RecallEvent.
//
// A start the server refuses for a team is spoken here. The started stage is forgotten when the
// battle is asked for, when the ready request's wait for its reply gives up (so a lost reply
// never blocks every later start), at a logout and on a change of role. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "features/activities/RecallMsg.h"

namespace activities {

// Recall's answers, for its panel.
class RecallEvent {
 public:
  static engine::Event<int> OnRecallStarted;
  static engine::Event<int> OnRecallOpened;
  static engine::Event<int> OnRecallCrushed;
  static engine::Event<int> OnRecallLeftTimesChanged;
  static void Reset();
};

class RecallMgr {
 public:
  static constexpr int TTS_CANNOT_START_WHEN_IN_TEAM = 3638;
  // The guide function that opens recall and recall's activity type.
  static constexpr int kRecallFunction = 3;
  static constexpr int kRecallActivity = 7;

  // Why a request was refused locally.
  enum class Refusal {
    None,
    NotOpenFunction,
    InTeam,
    NotOpened,
    NoTimesLeft,
    AlreadyStarted,
    NotStarted
  };

  static RecallMgr& Instance();
  // Adds the handlers of the six server messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the role's recall state (logout, change of role); the handlers stay.
  void ClearRoleState();

  Refusal StartRecall(int recallCfgId);
  Refusal ReadyForRecallBattle();

  int LeftTimes() const { return mLeftTimes; }
  // The lists as installed; each change installs a new one.
  std::shared_ptr<const std::vector<int>> OpenedRecallCfgIdList() const { return mOpened; }
  std::shared_ptr<const std::vector<int>> CrushedRecallCfgIdList() const { return mCrushed; }
  int StartedRecallCfgId() const { return mStarted; }
  bool IsOpened(int recallCfgId) const;
  bool IsCrushed(int recallCfgId) const;

  void OnSRecall(recall::msg::SRecall& msg);
  void OnSStartRecall(recall::msg::SStartRecall& msg);
  void OnSReadyForRecallBattle(recall::msg::SReadyForRecallBattle& msg);
  void OnSRecallTimesChanged(recall::msg::SRecallTimesChanged& msg);
  void OnSRecallOpened(recall::msg::SRecallOpened& msg);
  void OnSRecallCrushed(recall::msg::SRecallCrushed& msg);

 private:
  RecallMgr() = default;
  void removeHandlers();

  int mLeftTimes = 0;
  std::shared_ptr<const std::vector<int>> mOpened = std::make_shared<std::vector<int>>();
  std::shared_ptr<const std::vector<int>> mCrushed = std::make_shared<std::vector<int>>();
  int mStarted = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace activities
