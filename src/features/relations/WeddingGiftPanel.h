#pragma once
// WeddingGiftPanel: what the wedding's two spoken grids share (GiveCandyPanel for the couple,
// SendCashGiftPanel for a guest; a long tap on the wedding map opens one while the ceremony is
// not silent): the menu built from its text ids, the selection spoken with the entry's cost, the
// count tested before the silver, the leave's answer, and the way out: a swipe up speaks the close
// and hides, a swipe down hides; a slow swipe does nothing.
//
// Main thread only.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "config/SocialTables.h"
#include "shell/SpokenPanel.h"

namespace relations {

class WeddingGiftPanel : public shell::SpokenPanel {
 public:
  static constexpr int menuLevel = 2;
  static constexpr int TTS_TIP_CLOSE = 1502;
  static constexpr int TTS_CANNOT_LEAVE = 8325;
  static constexpr int TTS_SILVER_NOT_ENOUGH = 8330;
  static constexpr int TTS_TIMES_NOT_ENOUGH = 8335;

  int SelectIndex() const { return selectIndex; }
  // The marriage table's row 1 (all zeros without it).
  static const cfg::MarryCfg& Settings();

 protected:
  explicit WeddingGiftPanel(const char* name) : mName(name) {}
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnSwipeDown() override;
  void OnStepBack() override;

  // The entries' text ids in menu order, for this showing.
  virtual std::vector<int> MenuTexts() const = 0;
  // What follows the entry's speech (its cost); empty for none.
  virtual std::string Suffix(int index) const = 0;
  virtual void OnSelected() {}
  virtual void DoubleTap(int index) = 0;
  // After the menu is built (the guest's panel may move to its leave entry).
  virtual void AfterBuild() {}
  // Joins the panel's own answers.
  virtual void JoinAnswers() = 0;

  void speakSelection();
  TTSInfoPtr speak(const std::string& text);
  // Sends the request when the count is below the limit and the silver suffices; otherwise
  // speaks why not (the count first).
  void SendIfAllowed(int count, int limit, int silver, const std::function<void()>& send);
  void LeaveWeddingResponse(int result);
  void SetSelect(int index);

  int selectIndex = 0;
  int playTextAndAudioState = 0;
  bool canDoubleTap = false;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;

 private:
  void OnSelect(int index);
  void OnDoubleTap();
  void stopOwnSpeech();
  const char* mName;
};

}  // namespace relations
