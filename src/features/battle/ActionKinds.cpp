// The class of each action kind that ActionController::CreateAction makes.
#include <memory>

#include "features/battle/ActionAIAction.h"
#include "features/battle/ActionChanges.h"
#include "features/battle/ActionController.h"
#include "features/battle/ActionEnd.h"
#include "features/battle/ActionIntro.h"
#include "features/battle/ActionTrick.h"

// Only constructs the object with its owner: it takes no id, registers nothing and calls no Init,
// so a balance's workflow or a result's message must be set before the action is played.
std::shared_ptr<Oskaro::Action> MakeActionKind(ActionController* owner, Oskaro::Action::Type type) {
  using T = Oskaro::Action::Type;
  using namespace battle;
  switch (type) {
    case T::StartBattle: return std::make_shared<ActionStartBattle>(owner);
    case T::StartOpening: return std::make_shared<ActionStartOpening>(owner);
    case T::Round: return std::make_shared<ActionRound>(owner);
    case T::Trick: return std::make_shared<ActionTrick>(owner);
    case T::TrickPhase: return std::make_shared<ActionTrickPhase>(owner);
    case T::Balance: return std::make_shared<ActionBalance>(owner);
    case T::Result: return std::make_shared<ActionResult>(owner);
    case T::Flee: return std::make_shared<ActionFlee>(owner);
    case T::Summon: return std::make_shared<ActionSummon>(owner);
    case T::HpChanged: return std::make_shared<ActionHpChanged>(owner);
    case T::PhysicalAtkChanged: return std::make_shared<ActionPhysicalAtkChanged>(owner);
    case T::MagicAtkChanged: return std::make_shared<ActionMagicAtkChanged>(owner);
    case T::PhysicalDefChanged: return std::make_shared<ActionPhysicalDefChanged>(owner);
    case T::MagicDefChanged: return std::make_shared<ActionMagicDefChanged>(owner);
    case T::AddBuff: return std::make_shared<ActionAddBuff>(owner);
    case T::RemoveBuff: return std::make_shared<ActionRemoveBuff>(owner);
    case T::Die: return std::make_shared<ActionDie>(owner);
    case T::BloodyReward: return std::make_shared<ActionBloodyReward>(owner);
    case T::GoWild: return std::make_shared<ActionGoWild>(owner);
    case T::AIAction: return std::make_shared<ActionAIAction>(owner);
  }
  return MakeNotBuiltAction(owner, type);
}
