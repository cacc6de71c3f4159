#pragma once
// MessageBox: the modal box with a message and either OK and cancel or one confirm button; it
// pops open (one frame + 0.312 s) and closed (0.26 s) with a scale animation and then calls the
// caller's callback. AlertBox: a short text above everything for 1.5 s from its last Show (or
// until it is touched); a new alert replaces the text and restarts the time. An alert waits its
// turn (shell/Turn) while a line holds the voice or a queued pop-up shows, is said when it
// comes, and stays up until then.
//
// On this client both speak their text when they open (priority Normal), and the message box
// takes the gestures of every spoken panel: a double tap is OK (or confirm), a swipe up is
// cancel (the confirm form has nothing to cancel and ignores it). Clicks and gestures during an
// animation are ignored. OK and confirm start the close first and then call back; cancel calls
// back first. Hiding clears the message and both callbacks (Context stays).
//
// Both live at layer 400 (LAYER_ALERT) and keep the scene visible. Main thread only.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "engine/Resets.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class MessageBox : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MessageBox";
  using VoidDelegate = std::function<void()>;

  static inline MessageBox* ins = nullptr;
  static inline std::string recentTip;
  static inline VoidDelegate okFunc;
  static inline VoidDelegate cancelFunc;
  static inline bool confirm = false;
  static inline std::any Context;

  static void ShowConfirm(const std::string& tip, VoidDelegate onOk);
  static void Show(const std::string& tip, VoidDelegate onOk, VoidDelegate onCancel,
                   std::any context = {});
  static void Reset();
  // Every class-wide field back to its start, Context too (tests).
  static void ResetAll();

  void OnClickCancel(engine::SceneObject& clicked);
  void OnClickOk(engine::SceneObject& clicked);
  bool IsAniming() const { return mAniming; }

  bool mAniming = false;
  engine::SceneObject* m_main_window = nullptr;
  engine::SceneObject* btn_cancel = nullptr;
  engine::SceneObject* btn_confirm = nullptr;
  engine::SceneObject* btn_ok = nullptr;
  engine::SceneObject* txt_msg = nullptr;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The question is said once (again only when the box opens again), never repeated.
  int TipDelayMs() const override { return 0; }

 private:
  static void ShowOrRefresh();
  engine::Routine showAnim();
  engine::Routine hideAnim();
};

class AlertBox : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AlertBox";
  static constexpr float kShowSeconds = 1.5f;

  static inline AlertBox* ins = nullptr;
  static inline std::string recentTip;
  // Whether the next showing speaks recentTip.
  static inline bool speakTip = true;

  static void Show(const std::string& tip);
  // The strings-table text with its arguments (a missing row gives an empty alert); arguments
  // that do not fit the text show nothing (logged).
  static void Show(int strId, const Utils::TextArgs& args = {});
  // Shows the text without speaking it, for a caller that speaks it itself and waits for
  // that speech to end.
  static void ShowUnspoken(const std::string& tip);
  static void ResetAll();

  void OnClick(engine::SceneObject& clicked);
  void OnTimeOut(const std::vector<std::any>& args);
  void PlayAnimation();
  int TimerId() const { return timerId; }

  engine::Vector3 mScale{1, 1, 1};
  int timerId = 0;
  engine::SceneObject* m_alert = nullptr;
  engine::SceneObject* m_bg = nullptr;
  engine::SceneObject* txt_alert = nullptr;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // An alert is said once, never repeated.
  int TipDelayMs() const override { return 0; }

 private:
  static void Open(const std::string& tip, bool speak);
};
// The class-wide fields live in this header: the entries are here too, so they exist wherever
// the fields are used.
inline const engine::Resets::Entry kMessageBoxResetEntry{"MessageBox", engine::Resets::kShell,
                                                         &MessageBox::ResetAll};
inline const engine::Resets::Entry kAlertBoxResetEntry{"AlertBox", engine::Resets::kShell,
                                                       &AlertBox::ResetAll};
