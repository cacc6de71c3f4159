// Stand-in: each action finishes as soon as it plays.
#include "features/battle/ActionChanges.h"

namespace battle {

void ActionHpChanged::Play() { Finish(); }
void ActionDie::Play() { Finish(); }
void ActionPhysicalAtkChanged::Play() { Finish(); }
void ActionMagicAtkChanged::Play() { Finish(); }
void ActionPhysicalDefChanged::Play() { Finish(); }
void ActionMagicDefChanged::Play() { Finish(); }
void ActionAddBuff::Play() { Finish(); }
void ActionRemoveBuff::Play() { Finish(); }
void ActionFlee::Play() { Finish(); }
void ActionSummon::Play() { Finish(); }
void ActionGoWild::Play() { Finish(); }

}  // namespace battle
