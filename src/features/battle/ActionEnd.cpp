// Stand-in: each action finishes as soon as it plays.
#include "features/battle/ActionEnd.h"

namespace battle {

void ActionBalance::Play() { Finish(); }
void ActionResult::Play() { Finish(); }
void ActionBloodyReward::Play() { Finish(); }
void ActionResult::backGuard() { Finish(); }

}  // namespace battle
