#pragma once
// ActionAIAction: a moment the server's battle AI makes outside the trick cycle (SAIAction):
// the fighter says a voice line, or a dialogue tree plays in the middle of the fight, and the
// battle music may change. The event serial waits until the line has played once or the tree
// has ended.
//
// The tree is played through the hub (hub::Dialogues()) and followed through LogicTreeEvent;
// the action answers the tree's closing text at once, so the tree ends without a panel. Its
// two tree handlers leave the events when the tree has ended, when the action controller is
// cleared or the action removed (the tree, if still playing, is stopped then, so that it does
// not wait for an answer that no longer comes), and when the action is destroyed.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "features/battle/Action.h"

namespace cfg {
struct AIActionCfg;
}

namespace battle {

class ActionAIAction : public Oskaro::Action {
 public:
  using Oskaro::Action::Action;
  ~ActionAIAction() override;

  // Stores the row's id and the fighter; a row with a dialogue tree joins the tree events.
  void Init(int aiActionCfgId, std::int64_t fighterId);
  void Play() override;
  // Leaves the tree events and stops the tree this action started and is still waiting for.
  void Clear() override;

  // The end of the dialogue tree with that root id.
  void OnLogicTreeFinish(int logicTreeCfgId);
  // A tree has reached its closing text and waits until it is reported read.
  void OnReadFinishContent(int rootLogicTreeCfgId, int curLogicTreeCfgId);

  int mAIActionCfgId = 0;
  std::int64_t mFighterId = 0;

 private:
  engine::Routine wait(cfg::AIActionCfg row);
  void leaveFinishEvent();
  void leaveReadFinishEvent();

  // The row's tree (0: none), kept from Init.
  int mLogicTreeCfgId = 0;
  // The tree was handed to the dialogue controller and has not ended yet.
  bool mTreePlaying = false;
  engine::Event<int>::Token mFinishToken = 0;
  engine::Event<int, int>::Token mReadFinishToken = 0;
};

}  // namespace battle
