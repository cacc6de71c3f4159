#pragma once
// The rows of the module table for the challenges. Built so far: the world bosses (BossMgr:
// boss.msg, the challenges provider in the hub).

namespace Net {
class MessageRegistry;
}

namespace challenges {

// The world bosses: boss.msg, the model's handlers, the challenges provider.
void RegisterBossMessages(Net::MessageRegistry& registry);
void InstallChallenges();
void BossMgrInit();
void ClearBossState();

}  // namespace challenges
