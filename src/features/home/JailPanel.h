#pragma once
// JailPanel: the jail by ear, a three-entry gesture grid: the seconds left, clearing the time for
// gold (asked to confirm with the cost) and leaving once the time is over. Opened by the long tap
// on a jail map. The seconds left are the home's (HomeMgr::JailLeftTime), never spoken below 0;
// the cost is the home constants' clearJailTimecostgold.
//
// A confirmed payment is sent with gold and time checked again; its success is spoken when the
// server releases the player (HomeEvent::OnGoOutJail), as the release hides both jail panels.
// Swipe up steps back from the confirmation (or closes from the menu); swipe down closes all.
//
// JailChatPanel: the jail's voice chat, only a press-to-talk button; while it shows, the clips
// its own button uploads go to the jailed players (HomeMgr::JailChat). It speaks nothing and
// leaves the role's control alone. HomegameMgr shows it only on a jail map.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace home {

class JailPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "JailPanel";
  static constexpr int TTS_LEFTTIME = 8013;
  static constexpr int TTS_CLEARTIME = 8014;
  static constexpr int TTS_COSTGOLD = 8016;
  static constexpr int TTS_LEFT = 8017;
  static constexpr int TTS_NOTENOUGH_GOLD = 8018;
  static constexpr int TTS_EXIT = 8019;
  static constexpr int TTS_NOT_EXIT = 8020;
  static constexpr int TTS_LEFTTIME_ZERO = 8021;
  static constexpr int TTS_NOT_CLEAR = 8022;
  static constexpr int TTS_CLEARTIME_SUCCESS = 8023;
  static constexpr int TTS_DOUBLETAP = 8025;
  static constexpr int TTS_CANCLE_CLEAR = 8026;

  enum class Menu { Menu = 0, JailLeftTime = 1, JailClearTime = 2, DoubleTap = 3, Exit = 4 };
  enum class MenuType { LeftTime = 0, ClearTime = 1, Exit = 2 };

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  std::vector<int> mMenuTypeList;
  std::map<int, MenuType> mDicIdx2MenuType;

  // The seconds left, 0 once over; the gold that clears them.
  static int SecondsLeft();
  static std::int64_t ClearCost();

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void initMenus();
  void fillMenus();
  void tips();
  void OnTouchSelect(int idx);
  void OnStepBack() override;
  void OnDoubleTap();
  // Back to the menu on its first entry, read out.
  void backToMenu();
  void OnGoOutJail();

  // A payment was sent and its release has not come yet.
  bool mPaid = false;
};

class JailChatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "JailChatPanel";
  static constexpr const char* kRecordButton = "m_button/btn_record";
  VoiceRecord* Record() const { return mButton.Record(); }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override;
  void onDestroy() override {}
  void OnDestroyed() override;

 private:
  void OnUpload(const std::string& fileId);
  shell::RecordButton mButton;
};

}  // namespace home
