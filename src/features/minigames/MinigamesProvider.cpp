/*
 * Answers the hub's minigame queries by asking the manager concerned at the moment of the call.
 * The provider keeps no state of its own, so an answer is as current as the manager's data and
 * nothing here needs clearing when the role changes.
 */
#include "features/minigames/MinigamesProvider.h"

#include <memory>

#include "config/MinigameTables.h"
#include "features/minigames/answer/ActivityAnswerManager.h"
#include "features/minigames/answer/AnswerManager.h"
#include "features/minigames/election/ElectionMgr.h"
#include "features/minigames/map_games/MelodyMgr.h"
#include "features/minigames/map_games/PoemMgr.h"

namespace minigames {

// The hub gets a shared_ptr to a new, stateless provider, filed under the interface's kAnsweredBy.
void MinigamesProvider::Install() {
  hub::Hub::Install<hub::IMinigames>(std::make_shared<MinigamesProvider>(),
                                     hub::IMinigames::kAnsweredBy);
}

int MinigamesProvider::AnswerState() {
  return AnswerManager::Instance().State();
}

int MinigamesProvider::CurQuestionNum() {
  return AnswerManager::Instance().CurQuestionNum();
}

int MinigamesProvider::QuestionNumber() {
  // cfg() can give null, in which case the number of questions reads as 0.
  const cfg::AnswerEverydayCfg* row = AnswerManager::Instance().cfg();
  return row != nullptr ? row->questionNumber : 0;
}

int MinigamesProvider::AnswerRankSize() {
  return AnswerManager::Instance().RankSize();
}

bool MinigamesProvider::AnswerActivityOpen(int activityId) {
  return ActivityAnswerManager::Instance().IsOpen(activityId);
}

// The progress is cast because the hub's interface speaks in floats; the value is not rescaled
// here.
float MinigamesProvider::MelodyProgress() {
  return static_cast<float>(MelodyMgr::Instance().Progress());
}

float MinigamesProvider::PoemProgress() {
  return static_cast<float>(PoemMgr::Instance().Progress());
}

bool MinigamesProvider::CanEnterMelody() {
  return MelodyMgr::Instance().CanEnterMelody();
}

bool MinigamesProvider::CanEnterPoem() {
  return PoemMgr::Instance().CanEnterPoem();
}

bool MinigamesProvider::ElectionCanShow() {
  return ElectionMgr::Instance().CanShow();
}

}  // namespace minigames
