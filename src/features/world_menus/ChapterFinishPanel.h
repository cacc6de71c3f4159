#pragma once
// ChapterFinishPanel: the queued pop-up that announces a completed chapter level. Shown only by
// the pop-up queue with the ChapterFinish its context carries: it shows the title in its label
// "txt_title", speaks the speech text and hides when that speech ends; a speech that is refused
// or empty (a chapter or level without finish texts) hides it at once. Its hiding always ends
// the queue's current context, so the next pop-up can come. Shown without a ChapterFinish it
// hides at once. While it shows the role is held still.
//
// Main thread only.

#include <any>

#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}

namespace world_menus {

class ChapterFinishPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ChapterFinishPanel";

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  engine::SceneObject* txt_title = nullptr;
};

}  // namespace world_menus
