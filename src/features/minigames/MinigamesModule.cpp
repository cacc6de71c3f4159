#include "features/minigames/MinigamesModule.h"

#include "features/minigames/MinigamesProvider.h"
#include "features/minigames/answer/ActivityAnswerManager.h"
#include "features/minigames/answer/AnswerManager.h"
#include "features/minigames/answer/AnswerMsg.h"
#include "net/MessageRegistry.h"

namespace minigames {

void RegisterAnswerMessages(Net::MessageRegistry& registry) {
  answer::msg::Register(registry);
}

void InstallAnswer() {
  MinigamesProvider::Install();
}

void AnswerManagerInit() {
  AnswerManager::Instance().Init();
}

void ClearAnswerState() {
  AnswerManager::Instance().ClearRoleState();
}

void ActivityAnswerManagerInit() {
  ActivityAnswerManager::Instance().Init();
}

void ClearActivityAnswerState() {
  ActivityAnswerManager::Instance().ClearRoleState();
}

}  // namespace minigames
