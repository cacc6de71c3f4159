#pragma once
// LevelUpPanel: the spoken pop-up of the level-ups gathered in one LevelUpSum (the role's, then
// its buddies' in the summary's order). The pop-up queue (ViewQueue) shows it with the summary
// as its parameter; the panel shows the lines, plays the level-up sound, speaks the lines two
// seconds later (once no line it would cut holds the voice: shell::UntilTurn) together with the change
// of combat power, and closes when that speech ends (at
// once when it is refused). The levels are read when the panel shows, so a summary that waited
// in the queue announces the levels reached by then. A buddy the player no longer owns (or
// without its cfg::BuddyCfg row) is left out with a log line. A short swipe down closes the
// panel early.
//
// While shown the role is held still. Main thread only.

#include <any>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "shell/SpokenPanel.h"
#include "shell/ViewQueue.h"

namespace engine {
class SceneObject;
}

class LevelUpPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "LevelUpPanel";

  static constexpr int TTS_TIP_CONGRATULATION = 1009;
  static constexpr int TTS_BUDDY_NAME = 976;
  static constexpr int TTS_BUDDY_LEVEL = 977;
  static constexpr int TTS_TIP_NEXT = 1010;
  // The pause between the sound and the speech.
  static constexpr double kSoundSeconds = 2;

  struct Lines {
    std::string display;
    std::string speech;
  };
  // The summary's lines as they stand now (without the change of combat power).
  static Lines Build(const LevelUpSum& sum);

  const std::shared_ptr<LevelUpSum>& Shown() const { return mLevelUpSum; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  engine::Routine play();

  std::shared_ptr<LevelUpSum> mLevelUpSum;
  engine::SceneObject* m_menu = nullptr;
  engine::SceneObject* txt_Label = nullptr;
};
