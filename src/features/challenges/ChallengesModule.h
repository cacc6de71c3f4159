#pragma once
// The rows of the module table for the challenges. Built so far: the world bosses (BossMgr:
// boss.msg, the boss panel, the challenges provider in the hub).

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace challenges {

// The world bosses: boss.msg, the boss panel, the model's handlers, the challenges provider.
void RegisterBossMessages(Net::MessageRegistry& registry);
void RegisterBossViews(ui::ViewRegistry& registry);
void InstallChallenges();
void BossMgrInit();
void ClearBossState();

}  // namespace challenges
