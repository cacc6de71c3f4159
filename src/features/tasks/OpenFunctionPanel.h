#pragma once
// OpenFunctionPanel: the pop-up that announces a newly opened game function. The guide model
// queues an OpenFunctionViewContext for a function whose cfg::FunctionCfg row asks for the
// announcement; when its turn comes the queue shows this panel with the function id as its
// parameter.
//
// Shown, it holds the role still, puts the function's content on "txt_content", plays the
// opening sound (cfg::Consts AUDIO_CFG_ID_OPEN_FUNCTION) and the open cue, and
// kSpeakDelaySeconds later says text 4601 followed by the function's spoken content as one line.
// It hides when that line ends; at once when the speech controller refuses it or there is
// nothing to say, so the queue never waits for a speech that does not come. Without a
// parameter, or for a function without a row, it hides at once (logged). Hiding (also early, by
// a close of all panels) ends the wait, gives the role back, ends the queue's pop-up and plays
// the close cue. It has no menu and reacts to no gesture.
//
// Main thread only.

#include <any>

#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class OpenFunctionPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "OpenFunctionPanel";
  // The lead-in of the announcement.
  static constexpr int TTS_OPEN_FUNCTION = 4601;
  // Between the sound and the speech, in seconds of the frame clock.
  static constexpr double kSpeakDelaySeconds = 1;

  engine::SceneObject* txt_content = nullptr;
  // The function announced now (0: none).
  int Function() const { return mFunction; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  engine::Routine announce();

  int mFunction = 0;
};
