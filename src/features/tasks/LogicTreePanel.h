#pragma once
// LogicTreePanel: the dialogue panel that every shown dialogue tree opens (LogicTreeController
// shows it by name and waits until it is shown before the tree starts).
//
// It serves the shown tree that started last (its root in mRootLogicTreeCfgId): it keeps the
// list of nodes whose speaker has spoken, shows and reads each node's text, offers a node's
// options on the gesture grid and hands the choice back to the tree.
// - Reading: a node's text (by the sex of the player's character) is shown in the text box and
//   spoken at Normal priority; the tree waits until the panel says it has been read. The panel
//   says so when the speech ends, at once when the text is blank or the speech is refused (the
//   tree goes on in the same frame), and after the speech's estimate plus the grace when it
//   never reports its end.
// - Options: the grid opens at option 0 and the first prompt is text 505 followed by the
//   option; swipes and touches read the option under the finger alone; a double tap (with its
//   cue) hands the option to the tree, hides the grid and shows the list and the text box again.
//   After SYNTHESIS_DELAY_TIME_VERY_LONG ms of silence the full prompt is said again, until the
//   choice is made.
// - A touch while the tree plays (stage LogicTree) plays the error cue; a swipe down skips the
//   tree (LogicTreeController::SkipTree) only with the developer switch cfg::Consts
//   IS_GM_SKIPTREE and outside a team.
// - The panel hides when its own tree finishes; the end of another tree (a stopped NPC chatter,
//   an older tree) leaves it shown. Only shown trees make the panel theirs.
// - Hidden by something else (a close of all panels) while its tree still waits for it (a text
//   to read, a choice to make), the panel stops that tree, and says of every other text it was
//   reading that it has been read, so that no tree waits for a reader that is gone. A tree that
//   has reached its end is left to its owner.
// It does not touch the role's controller. Main thread only.

#include <any>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/TaskTables.h"
#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

class LogicTreeController;

namespace ui {
class UIScrollPanel2;
}

class LogicTreePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "LogicTreePanel";
  // Spoken before the first option of a node.
  static constexpr int TTS_STAGE_OPT = 505;
  // The menu level given to the gesture grid.
  static constexpr int MENU_LEVEL = 1;
  // The most nodes the spoken list keeps (the oldest go first): a tree whose options lead back
  // to earlier nodes may run for long.
  static constexpr std::size_t kMaxDialogs = 200;

  enum class Stage { LogicTree = 0, Opt = 1, ReadingFinishContent = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Stage CurStage() const { return mStage; }
  int RootLogicTreeCfgId() const { return mRootLogicTreeCfgId; }
  int OptionIdx() const { return mOptionIdx; }
  const std::vector<int>& ListDialogs() const { return mListDialogs; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mStage == Stage::Opt && !mOptionTaken; }

 private:
  void OnLogicTreeStart(int id);
  void OnSpeak(int id);
  void OnReadContent(int rootLogicTreeCfgId, int curLogicTreeCfgId);
  void OnOpt(int id);
  void OnTouchSelect(int idx);
  void OnDoubleTap();
  void OnTouchStart();
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnReadFinishContent(int rootLogicTreeCfgId);
  void OnLogicTreeFinish(int id);

  // The option prompt (stage Opt only).
  void tips();
  // Tells the tree that its node's text has been read.
  void ReadContentFinished(int rootLogicTreeCfgId);
  void ShowParts(bool grid, bool dialogs, bool content);
  void RefillDialogs();
  void FillDialogCell(engine::SceneObject* cell, int index);
  static LogicTreeController* Controller();

  std::optional<cfg::LogicTreeCfg> mLogicTreeCfg;
  int mOptionIdx = 0;
  std::vector<int> mListDialogs;
  Stage mStage = Stage::LogicTree;
  bool mFirstTime = true;
  // The choice of the offered node has been handed to the tree.
  bool mOptionTaken = false;
  int mRootLogicTreeCfgId = 0;
  // The trees whose node text is being read (their reading ends with the panel).
  std::set<int> mReading;

  engine::SceneObject* m_content = nullptr;
  engine::SceneObject* txt_content = nullptr;
  engine::SceneObject* m_dialogs = nullptr;
  engine::SceneObject* m_cell = nullptr;
  ui::UIScrollPanel2* mDialogList = nullptr;
};
