#pragma once
// InvitePanel: the spoken invite-friends campaign, opened from the main menu's running
// activities. Its first grid tells the campaign's time, leads to the reward grid and copies the
// share link to the clipboard; the reward grid tells how many players were invited, tells the
// next reward (or that all are claimed) and claims. A claim's reply names what it paid (every
// reward of its key) or that there was nothing to claim. The server's notice that the campaign
// is not open closes the panel.
//
// The campaign is the one InvitePanelManager holds at each show, so a panel kept between shows
// never speaks of an earlier campaign. The share link goes only to the clipboard, never to the
// log.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class InvitePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "InvitePanel";
  static constexpr int TTS_MENU_LEVEL = 2;

  static constexpr int TTS_VIEW_TIME = 5572;
  static constexpr int TTS_VIEW_INVITE_REWARD = 5575;
  static constexpr int TTS_COPY_URL_BUTTON = 5576;
  static constexpr int TTS_COPY_URL = 5577;
  static constexpr int TTS_COPY_URL_OK = 5578;
  static constexpr int TTS_VIEW_NUMBER = 5579;
  static constexpr int TTS_INVITE_NUMBER = 5580;
  static constexpr int TTS_VIEW_CURRENT_REWARD = 5581;
  static constexpr int TTS_RECEIVE = 5582;
  static constexpr int TTS_RECEIVE_ALL = 5583;
  static constexpr int TTS_RECEIVE_REWARD = 5584;
  static constexpr int TTS_NOT_FOUND_RECEIVE_REWARD = 5585;
  static constexpr int TTS_RECEIVE_SUCCEED = 5586;

  enum class Menu { Invite = 0, Invitereward = 1 };
  enum class MenuType {
    ViewTime = 0,
    ViewInviteReward = 1,
    CopyURL = 2,
    ViewNumber = 3,
    ViewCurrentReward = 4,
    ReceiveReward = 5
  };

  Menu State() const { return mMenu; }
  int ActivityId() const { return activityId; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The panel repeats no tip.
  int TipDelayMs() const override { return 0; }

 private:
  void OnStepBack() override;
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnReceiveReward();
  void buildMenu();
  void tips();
  MenuType selected() const;
  // The spoken reward text of every pair of the campaign's rewards keyed `key`; only the first
  // such pair when `firstOnly`.
  std::string rewardsOf(int key, bool firstOnly) const;

  Menu mMenu = Menu::Invite;
  int mMenuIndex = 0;
  int activityId = 0;
  engine::SceneObject* m_info = nullptr;
};
