/*
 * Hands the banquet and quiz messages, requests and server messages alike, to a registry in one
 * AddAll call; a new message type of the family must join this list too.
 */
#include "features/faction/FactionActivityMsg.h"

#include "net/MessageRegistry.h"

namespace factionactivity::msg {

void Register(Net::MessageRegistry& registry) {
  registry
      .AddAll<SDrinkState, SOpenDrink, SCloseDrink, SOpenQuestion, SCloseQuestion, CEnterDrink,
              SEnterDrink, CQuitDrink, SQuitDrink, SFactionAnswerRemind, CDrinkReward, SDrinkReward,
              SFactionQuestion, CEndSpeech, SBeginAnswer, SBeginTalk, CAnswer, SAnswerResult,
              SQuestionReward, CSendMessage, SReceiveMessage, SFactionQuestionNum>();
}

}  // namespace factionactivity::msg
