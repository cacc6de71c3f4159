/*
 * Adds the quiz messages of both directions to the registry it is given, in type id order from
 * 0x1c00000 to 0x1c00010.
 */
#include "net/AnswerMsg.h"

#include "net/MessageRegistry.h"

namespace answer::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CNextQuestion, SNextQuestion, CAnswer, SAnswer, SAnswerStateChange, SAnswerRemind,
                  SAnswerInfo, CMyAnswerRank, SMyAnswerRank, CAnswerRank, SAnswerRank,
                  SAnswerRankSize, SAnswerActivityState, CGetAnswerActivity, SGetAnswerActivity,
                  CQuestionAnswerActivity, SQuestionAnswerActivity>();
}

}  // namespace answer::msg
