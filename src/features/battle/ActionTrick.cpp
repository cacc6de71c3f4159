// Stand-in: each action finishes as soon as it plays.
#include "features/battle/ActionTrick.h"

namespace battle {

void ActionTrick::Play() { Finish(); }
void ActionTrickPhase::Play() { Finish(); }
bool ActionTrickPhase::Init(std::shared_ptr<TrickWorkflow> trickWorkflow, int, bool isEnemy) { mTrickWorkflow = std::move(trickWorkflow); mIsEnemy = isEnemy; return false; }

}  // namespace battle
