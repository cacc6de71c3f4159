#pragma once
// RecallPanel: the spoken list of the opened recall stages (ten bars a page, opened at the last
// opened stage) followed by the next stage still locked, with the block of the selected stage's
// name, state and the recalls left. The first tip introduces recall with the page and the
// recalls left; each stage is spoken with its recommended combat power (when it has one), its
// reward and, for the locked one, what opens it. A double tap starts the selected stage's recall;
// once the server has taken the role into the stage's map the stage's dialogue tree plays there
// (a double tap skips its line) and its end asks for the stage's battle. A closing text of the
// tree is released at once. A start the recall manager refuses is spoken and the list given
// back. Swipe up hides it, swipe down closes all, both ignored once a start is asked for. The
// role stands still while it shows. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/activities/RecallMgr.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
struct Gesture;
}  // namespace engine

namespace activities {

class RecallPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "RecallPanel";
  static constexpr int kBarsPerPage = 10;
  enum class Menu { Menu = 0, RecallInfo = 1, PlayTree = 2 };

  static constexpr int TTS_RECALL_OPEN = 3101;
  static constexpr int TTS_RECALL_NO_OPEN = 3102;
  static constexpr int TTS_RECALL_TIMES = 3106;
  static constexpr int TTS_RECALL_TIMES_ON = 3107;
  static constexpr int TTS_RECALL_FIRST_ON_OPEN = 3108;
  static constexpr int TTS_WIN = 3110;
  static constexpr int TTS_NEED_TASK = 3111;
  static constexpr int TTS_NEED_SUPERIOR = 3112;
  static constexpr int TTS_IN_TEAM = 3113;
  static constexpr int TTS_RECOMMEND_COMBAT = 540;

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int Bar() const { return mRecallMenuIndex; }
  const std::vector<int>& Stages() const { return mRecallMenuList; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override {
    mFirstTimeInRecall = true;
    tips();
  }
  bool TipRepeats() const override { return mMenu == Menu::Menu; }

 private:
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnEnterMapFinished(int mapCfgId);
  void OnLogicTreeFinish(int logicTreeCfgId);
  void fillList();
  void fillInfo();
  void tips();
  int selectedStage() const;
  bool lockedSelected() const;

  std::vector<int> mRecallMenuList;
  int mPage = 0;
  int mPageNum = 0;
  int mRecallMenuIndex = 0;
  Menu mMenu = Menu::Menu;
  bool mFirstTimeInRecall = true;
  bool mFirstInPage = false;
  engine::SceneObject* m_recall_info = nullptr;
  engine::SceneObject* txt_name = nullptr;
  engine::SceneObject* txt_state = nullptr;
  engine::SceneObject* txt_times = nullptr;
};

}  // namespace activities
