#pragma once
// The rows of the module table for the minigames. Built so far: the daily quiz (AnswerManager:
// answer.msg and the minigames' answers in the hub) the NPC quizzes (ActivityAnswerManager),
// book study (WisdomMgr), the wishing wells (WishingWellMgr) and the election (ElectionMgr).

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace minigames {

// The quizzes: answer.msg, the daily and the NPC quiz panels, the minigames provider, the daily
// quiz's manager.
void RegisterAnswerMessages(Net::MessageRegistry& registry);
void RegisterAnswerViews(ui::ViewRegistry& registry);
void InstallAnswer();
void AnswerManagerInit();
void ClearAnswerState();

// Book study: wisdom.msg, its panel, its manager and its answer in the hub.
void RegisterWisdomMessages(Net::MessageRegistry& registry);
void RegisterWisdomViews(ui::ViewRegistry& registry);
void InstallWisdom();
void WisdomMgrInit();
void ClearWisdomState();

// The wishing wells: wishingwell.msg, their panel and their manager.
void RegisterWishingWellMessages(Net::MessageRegistry& registry);
void RegisterWishingWellViews(ui::ViewRegistry& registry);
void WishingWellMgrInit();
void ClearWishingWellState();

// The election: operation.election.msg and its manager (the minigames provider answers its
// visibility).
void RegisterElectionMessages(Net::MessageRegistry& registry);
void RegisterElectionViews(ui::ViewRegistry& registry);
void ElectionMgrInit();
void ClearElectionState();

// The NPC quizzes: their manager (their messages are answer.msg's).
void ActivityAnswerManagerInit();
void ClearActivityAnswerState();

}  // namespace minigames
