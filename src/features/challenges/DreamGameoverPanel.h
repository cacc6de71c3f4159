#pragma once
// DreamGameoverPanel: the queued pop-up of a dream play's end (kind DreamOver). It shows and
// speaks the title and the outcome with the play's name, and hides when that speech has ended;
// a refused speech, or a pop-up without its message, hides it at once so the queue never waits
// on it. It takes no gestures and holds the role still while shown.
//
// Main thread only.

#include <any>
#include <string>

#include "shell/SpokenPanel.h"

class DreamGameoverPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "DreamGameoverPanel";
  static constexpr int TTS_DREAM_TITLE = 10262;
  static constexpr int TTS_DREAM_VICTORY = 10263;
  static constexpr int TTS_DREAM_LOSE = 10264;

  // The spoken text of the last showing (tests).
  const std::string& Spoken() const { return tts; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  std::string tts;
  engine::SceneObject* txt_title = nullptr;
  engine::SceneObject* txt_content = nullptr;
};
