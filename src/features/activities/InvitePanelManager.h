#pragma once
// InvitePanelManager: the invite campaign as the server last told it: the running campaigns (the
// first is the one in use; an empty list keeps the one known), the players invited, the share
// link, the next reward to claim (-1 once all are claimed) and the rewards the last claim paid.
// It sends the three invite requests; a stored claim reply raises
// InviteEvent::onActivityInviteReceiveReward.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace activity::msg {
struct SGetActivityInvite;
struct SGetActivityInviteInfo;
struct SActivityInviteReceiveReward;
}  // namespace activity::msg

class InvitePanelManager {
 public:
  static InvitePanelManager& Instance();
  static void Reset();

  // Sets the three replies' handlers (each list holds this one only).
  void Init();

  void GetActivityInvite();
  void GetActivityInviteInfo(int id);
  void GetActivityInviteReceiveReward(int id);

  void onSGetActivityInvite(const activity::msg::SGetActivityInvite& msg);
  void onSGetActivityInviteInfo(const activity::msg::SGetActivityInviteInfo& msg);
  void onSActivityInviteReceiveReward(const activity::msg::SActivityInviteReceiveReward& msg);

  int activityId = 0;
  std::vector<std::int32_t> activityIdList;
  int inviteCount = 0;
  std::vector<std::int32_t> receiveRewardList;
  std::string shareAppUrl;
  int currentReward = 0;
  std::vector<std::int32_t> rewardIdList;

 private:
  InvitePanelManager() = default;
  void removeHandlers();

  std::vector<std::function<void()>> leaveHandlers_;
};
