/*
 * Hands the registry the scripture message types, requests (C) and server messages (S), in a
 * single AddAll call.
 */
#include "features/skills/ScriptureMsg.h"

#include "net/MessageRegistry.h"

namespace scripture::msg {

// SCorrespondingLevelChanged, SWuxues and SActiveSkill have no request type beside them; the other
// server messages each follow the request they answer.
void Register(Net::MessageRegistry& registry) {
  registry
      .AddAll<CLearningWuxue, SLearningWuxue, CUponenWuxue, SUnopenWuxue, CUpgradeCorresponding,
              SUpgradeCorresponding, CCheckTrial, SCheckTrial, CKnowledgeLevel, SKnowledgeLevel,
              CPromoteKnowledgeExp, SPromoteKnowledgeExp, CTrial, STrial, CCheckSuit, SCheckSuit,
              CEquipSuit, SEquipSuit, CCheckWuxue, SCheckWuxue, CCanJuanChouQu, SCanJuanChouQu,
              SCorrespondingLevelChanged, SWuxues, CCheckPassivitySkill, SCheckPassivitySkill,
              CUpPassivityLevel, SUpPassivityLevel, SActiveSkill, CSellWuxue, SSellWuxue>();
}

}  // namespace scripture::msg
