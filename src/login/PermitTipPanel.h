#pragma once
// PermitTipPanel: the three texts of the permit account change, one panel whose texts follow the
// stage it is shown with (the parameter, 0 when absent; a value outside 0..2 keeps the stage it
// had).
//   Change   the explanation; a double tap opens the menu (PermitChangePanel) as a child view
//   Notice   the target account, the role and the server the move is about; a double tap sends
//            the rebinding (PermitChangeMgr::PermitRebinding)
//   Success  the move is done; a double tap quits the client, no swipe does anything
// In Change and Notice a quick swipe up hides the panel and a quick swipe down closes all
// panels; a swipe longer than cfg::Consts::TOUCH_MIN_TIME ms does nothing. The text repeats
// after cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms unless a guide runs; the role stands
// still while the panel shows. Main thread only.

#include <any>
#include <string>

#include "shell/SpokenPanel.h"

namespace engine {
struct Gesture;
}

class PermitTipPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "PermitTipPanel";

  enum class Stage { Change = 0, Notice = 1, Success = 2 };

  static constexpr int TTS_PERMITCHANGE_EXPLAIN = 10947;
  static constexpr int TTS_PERMITCHANGE_EXPLAIN_DES = 10948;
  static constexpr int TTS_PERMITCHANGE_DOUBLE = 10949;
  static constexpr int TTS_PERMITCHANGE_NOTICE = 10915;
  static constexpr int TTS_PERMITCHANGE_NOTICE_DES = 10916;
  static constexpr int TTS_PERMITCHANGE_SUCCESS = 10919;
  static constexpr int TTS_PERMITCHANGE_EXIT = 10920;

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Stage GetStage() const { return mStage; }
  const std::string& Tts() const { return mTts; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { SpeakTip(mTts); }

 private:
  void FillTexts();
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);

  Stage mStage = Stage::Change;
  engine::SceneObject* mTitle = nullptr;
  engine::SceneObject* mContent = nullptr;
  std::string mTts;
  engine::SceneObject* txt_title = nullptr;
  engine::SceneObject* txt_content = nullptr;
};
