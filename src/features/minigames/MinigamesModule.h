#pragma once
// The rows of the module table for the minigames. Built so far: the daily quiz (AnswerManager:
// answer.msg and the minigames' answers in the hub) and the NPC quizzes (ActivityAnswerManager).

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace minigames {

// The daily quiz: answer.msg, the minigames provider, the quiz manager.
void RegisterAnswerMessages(Net::MessageRegistry& registry);
void InstallAnswer();
void AnswerManagerInit();
void ClearAnswerState();

// The NPC quizzes: their manager (their messages are answer.msg's).
void ActivityAnswerManagerInit();
void ClearActivityAnswerState();

}  // namespace minigames
