#pragma once
// RecommendMgr: the referral. It holds the player's recommender and the two counts the server
// reports, and names a recommender once: a recommender counts as set when the account service
// said so at login (AuthMgr) or when this player's request succeeded since. The host's input
// dialog is opened through AndroidSDKInterface; its answer arrives as RecommendEvent (hub).
// RecommendResultEvent passes every result on to the referral panel.
//
// The state belongs to the role: cleared at logout and on a change of role (the account's
// referral stays with AuthMgr). Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/welfare/RecommendMsg.h"

namespace recharge {

class RecommendResultEvent {
 public:
  static engine::Event<const recommend::msg::SSetRecommend&> OnSetRecommendResult;
  static void Reset();
};

class RecommendMgr {
 public:
  static RecommendMgr& Instance();

  // Joins the handler lists of the family's four server messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  void ClearRoleState();

  recommend::msg::RecommendRoleInfo RecommendRole;
  std::int32_t RecommendedNum = 0;
  std::int32_t QualifiedRecommendedNum = 0;

  // A recommender has been set for the account or by this player.
  bool Recommended() const;
  // The role id the account service gave for the account's referral.
  static std::int64_t BeRecommendedRoleId();
  // Opens the host's input dialog.
  static void SetRecommend();
  // Names a recommender; refused (logged, nothing sent, false) once one is set.
  bool SetRecommend(std::int64_t recommendRoleId);

 private:
  void removeHandlers();
  void OnSRecommend(const recommend::msg::SRecommend& m);
  void OnSSetRecommend(const recommend::msg::SSetRecommend& m);
  void OnSRecommendedNumChanged(const recommend::msg::SRecommendedNumChanged& m);
  void OnSQualifiedRecommendedNumChanged(const recommend::msg::SQualifiedRecommendedNumChanged& m);

  bool mSetHere = false;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace recharge
