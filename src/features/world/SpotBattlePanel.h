#pragma once
// SpotBattlePanel: the panel of a tree-battle spot (cfg::SpotType TreeBattle), opened by the
// spot's double tap with the spot's id. It plays the spot's dialogue tree (a shown tree rooted
// at cfg::SpotCfg logicTreeCfgId, through hub::Dialogues(), which speaks the nodes and offers
// the options); when that tree reaches its end the panel speaks the battle prompt, and the
// first double tap after the prompt has been spoken lets the tree end and asks the server for
// the battle with the node the tree ended on (SpotMgr::EnterSpotTreeBattle). The server's
// acceptance (SpotEvent::OnEnterSpotTreeBattle) hides the panel; a refusal leaves it open.
//
// Only the end of the spot's own tree is taken: another tree ending meanwhile is not this
// spot's battle. A refused prompt leaves the panel waiting for the double tap without it. A
// short swipe down closes the panel in every stage (the tree stays with the controller).
//
// While shown the role is held still. Main thread only.

#include <any>
#include <string>

#include "shell/SpokenPanel.h"

class SpotBattlePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SpotBattlePanel";

  static constexpr int TTS_ENTER_BATTLE = 212;

  enum class Stage { None = 0, ReadingFinishContent = 1 };

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Stage CurrentStage() const { return mStage; }
  bool ReadingContent() const { return mReadingContent; }
  int SpotCfgId() const { return mSpotCfgId; }
  int RootLogicTreeId() const { return mRootLogicTreeId; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }

 private:
  void OnDoubleTap();
  void OnReadFinishContent(int rootLogicTreeCfgId, int curLogicTreeCfgId);
  void OnEnterSpotTreeBattle();
  void finishLogicTree();

  int mSpotCfgId = 0;
  int mRootLogicTreeId = 0;
  // The node the tree ended on.
  int mCurrentLogicTreeId = 0;
  Stage mStage = Stage::None;
  bool mReadingContent = false;
  std::string mFinishContentTTSId;
};
