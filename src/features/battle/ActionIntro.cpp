// Stand-in: each action finishes as soon as it plays.
#include "features/battle/ActionIntro.h"

namespace battle {

void ActionStartBattle::Play() { Finish(); }
void ActionStartOpening::Play() { Finish(); }
void ActionRound::Play() { Finish(); }

}  // namespace battle
