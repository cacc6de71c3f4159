// factionactivity.msg (module 0x22): the two activities held at the faction station, the banquet
// ("drink" in the names) and the spoken quiz held during it. The server opens and closes the
// banquet, tells its state and the time left, pays the totals when the banquet closes or the
// player leaves the station, opens the quiz, asks its numbered questions with four options,
// opens the talk and answer phases, judges each answer and pays the quiz's rewards; it also
// relays voice clips posted to the station. The client enters and leaves the station, reports
// that a question has been read out to its end, answers with an option's position and may post a
// clip (the uploaded clip's file id).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. The station activities manager sends every request but
// CDrinkReward (never sent) and handles the server messages but SDrinkReward and
// SQuestionReward (decoded and dropped).
//
// Texts from the server come with their pinyin twin, which speech reads with them.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace factionactivity::msg {

// One quiz question (16 bytes with empty texts and lists). A question carries four options,
// answersPinyin[i] being the twin of answers[i]; the reader checks the counts before it indexes.
// A record read into one that holds a question replaces it: the options are not appended.
struct FactionQuestion {
  std::string content;
  std::string contentPinyin;
  std::vector<std::string> answers;
  std::vector<std::string> answersPinyin;
  static constexpr auto fields =
      engine::FieldList<&FactionQuestion::content, &FactionQuestion::contentPinyin,
                        &FactionQuestion::answers, &FactionQuestion::answersPinyin>{};
};

// The banquet's states (SDrinkState.state). A record without fields.
struct DrinkState {
  static constexpr std::int32_t NotBegin = 0;
  static constexpr std::int32_t Playing = 1;
  static constexpr std::int32_t Finished = 2;
};

// The quiz's phases as the server runs them; no message carries them. A record without fields.
struct QuestionState {
  static constexpr std::int32_t Finished = 0;
  static constexpr std::int32_t Speech = 1;
  static constexpr std::int32_t Talk = 4;
  static constexpr std::int32_t Answer = 2;
  static constexpr std::int32_t Waite = 3;
};

// The banquet's state (a DrinkState), the seconds of it left, and the server's end-time figure
// in seconds (read as minutes and seconds).
struct SDrinkState : Net::MessageOf<SDrinkState, 0x2200000> {
  std::int32_t state = 0;
  std::int32_t leftTime = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SDrinkState::state, &SDrinkState::leftTime, &SDrinkState::endTime>{};
};

// The banquet has opened.
struct SOpenDrink : Net::MessageOf<SOpenDrink, 0x2200001> {};

// The banquet has closed: the player's totals of it.
struct SCloseDrink : Net::MessageOf<SCloseDrink, 0x2200002> {
  std::int32_t merit = 0;
  std::int32_t exp = 0;
  static constexpr auto fields = engine::FieldList<&SCloseDrink::merit, &SCloseDrink::exp>{};
};

// The quiz has opened.
struct SOpenQuestion : Net::MessageOf<SOpenQuestion, 0x2200003> {};

// The quiz has closed: its rewards by part (1 the normal reward, 2 the extra one).
struct SCloseQuestion : Net::MessageOf<SCloseQuestion, 0x2200004> {
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SCloseQuestion::dropInfo>{};
};

// Takes the player into the station (answered by SEnterDrink).
struct CEnterDrink : Net::MessageOf<CEnterDrink, 0x2200005> {};

struct SEnterDrink : Net::MessageOf<SEnterDrink, 0x2200006> {};

// Takes the player out of the station (the server answers with SQuitDrink).
struct CQuitDrink : Net::MessageOf<CQuitDrink, 0x2200007> {};

// The player left the station: the server's code, the merit and experience earned and the
// seconds spent there.
struct SQuitDrink : Net::MessageOf<SQuitDrink, 0x2200008> {
  std::int32_t result = 0;
  std::int32_t merit = 0;
  std::int32_t exp = 0;
  std::int32_t timeLength = 0;
  static constexpr auto fields = engine::FieldList<&SQuitDrink::result, &SQuitDrink::merit,
                                                   &SQuitDrink::exp, &SQuitDrink::timeLength>{};
};

// The quiz is about to start.
struct SFactionAnswerRemind : Net::MessageOf<SFactionAnswerRemind, 0x2200009> {};

// Asks for the banquet's reward. Never sent.
struct CDrinkReward : Net::MessageOf<CDrinkReward, 0x220000a> {};

// Not handled.
struct SDrinkReward : Net::MessageOf<SDrinkReward, 0x220000b> {
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SDrinkReward::dropInfo>{};
};

// A question of the quiz, numbered from 1.
struct SFactionQuestion : Net::MessageOf<SFactionQuestion, 0x220000c> {
  std::int32_t questionNum = 0;
  FactionQuestion question;
  static constexpr auto fields =
      engine::FieldList<&SFactionQuestion::questionNum, &SFactionQuestion::question>{};
};

// The current question has been read out to its end.
struct CEndSpeech : Net::MessageOf<CEndSpeech, 0x220000d> {};

// The answer phase begins.
struct SBeginAnswer : Net::MessageOf<SBeginAnswer, 0x220000e> {};

// The talk phase begins.
struct SBeginTalk : Net::MessageOf<SBeginTalk, 0x220000f> {};

// The chosen option's position in answers, from 0 (answered by SAnswerResult).
struct CAnswer : Net::MessageOf<CAnswer, 0x2200010> {
  std::int32_t index = 0;
  static constexpr auto fields = engine::FieldList<&CAnswer::index>{};
};

// Whether the answer was right.
struct SAnswerResult : Net::MessageOf<SAnswerResult, 0x2200011> {
  bool result = false;
  static constexpr auto fields = engine::FieldList<&SAnswerResult::result>{};
};

// Not handled.
struct SQuestionReward : Net::MessageOf<SQuestionReward, 0x2200012> {
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SQuestionReward::dropInfo>{};
};

// Posts a clip to the station (the uploaded clip's file id).
struct CSendMessage : Net::MessageOf<CSendMessage, 0x2200013> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CSendMessage::url>{};
};

// A clip posted to the station: its sender's name with the pinyin, and the clip's file id.
struct SReceiveMessage : Net::MessageOf<SReceiveMessage, 0x2200014> {
  std::string name;
  std::string pinyin;
  std::string url;
  static constexpr auto fields =
      engine::FieldList<&SReceiveMessage::name, &SReceiveMessage::pinyin, &SReceiveMessage::url>{};
};

// The current question's number, unasked.
struct SFactionQuestionNum : Net::MessageOf<SFactionQuestionNum, 0x2200015> {
  std::int32_t questionNum = 0;
  static constexpr auto fields = engine::FieldList<&SFactionQuestionNum::questionNum>{};
};

// Registers every message of the family.
void Register(Net::MessageRegistry& registry);

}  // namespace factionactivity::msg
