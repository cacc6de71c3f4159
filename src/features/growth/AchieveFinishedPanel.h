#pragma once
// AchieveFinishedPanel: the queued pop-up that announces one finished achievement: the
// achievement sound, then, 1.6 seconds later, text 5008 with the achievement's name; it hides
// when that speech ends (at once when it is refused) and its hiding always ends the pop-up
// queue's current context. Shown only by the pop-up queue with the achievement's id (an int);
// without one, or for an id without its table row, it hides at once. While it shows the role's
// controller is held still.
//
// Main thread only.

#include <any>

#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct AchieveCfg;
}
namespace engine {
class SceneObject;
}

namespace growth {

class AchieveFinishedPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AchieveFinishedPanel";
  static constexpr int TTS_ACHIEVE_FINISHED = 5008;
  static constexpr double kSpeechDelaySeconds = 1.6;

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  engine::Routine Announce(int achieveCfgId);

  int mAchieveCfgId = 0;
  engine::SceneObject* m_menu = nullptr;
  engine::SceneObject* txt_Label = nullptr;
};

}  // namespace growth
