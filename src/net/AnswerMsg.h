// answer.msg (module 0x1c): the daily quiz (asked one question at a time, judged by the server,
// with a reward per answer, an extra reward at some counts of right answers and the day's
// points), the quizzes of activity NPCs, and the daily quiz's leaderboard.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x1c00000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace answer::msg {

// A daily-quiz question: its text and options, each with its pinyin twin, in the server's order.
struct Question {
  std::string content;
  std::string contentPinyin;
  std::vector<std::string> answers;
  std::vector<std::string> answersPinyin;
  static constexpr auto fields = engine::FieldList<&Question::content, &Question::contentPinyin,
                                                   &Question::answers, &Question::answersPinyin>{};
};

// One row of the daily-quiz leaderboard.
struct AnswerRankInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string namepinyin;
  std::int32_t point = 0;
  static constexpr auto fields =
      engine::FieldList<&AnswerRankInfo::roleId, &AnswerRankInfo::name, &AnswerRankInfo::namepinyin,
                        &AnswerRankInfo::point>{};
};

// The question an activity NPC asks now: the activity, the library row of the question and its
// ordinal within the activity's quiz.
struct SAnswerActivityBean {
  std::int32_t activity_id = 0;
  std::int32_t current_question_id = 0;
  std::int32_t total_number = 0;
  static constexpr auto fields = engine::FieldList<&SAnswerActivityBean::activity_id,
                                                   &SAnswerActivityBean::current_question_id,
                                                   &SAnswerActivityBean::total_number>{};
};

// The values of CNextQuestion.contentType; the record carries nothing on the wire.
struct QuestionContentType {
  static constexpr std::int32_t Hanzi = 0;
  static constexpr std::int32_t Pinyin = 1;
  static constexpr engine::FieldList<> fields{};
};

struct CNextQuestion : Net::MessageOf<CNextQuestion, 0x1c00000> {
  std::int32_t contentType = QuestionContentType::Hanzi;
  static constexpr auto fields = engine::FieldList<&CNextQuestion::contentType>{};
};

struct SNextQuestion : Net::MessageOf<SNextQuestion, 0x1c00001> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  static constexpr std::int32_t Close = 2;
  std::int32_t result = 0;
  Question question;
  static constexpr auto fields =
      engine::FieldList<&SNextQuestion::result, &SNextQuestion::question>{};
};

// The chosen option's 0-based place in Question.answers.
struct CAnswer : Net::MessageOf<CAnswer, 0x1c00002> {
  std::int32_t index = 0;
  static constexpr auto fields = engine::FieldList<&CAnswer::index>{};
};

struct SAnswer : Net::MessageOf<SAnswer, 0x1c00003> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  bool isRight = false;
  std::int32_t rightIndex = 0;
  drop::msg::TotalDropInfo totalDropInfo;
  drop::msg::TotalDropInfo toltalDropInfoEx;
  std::int32_t dayPoint = 0;
  static constexpr auto fields =
      engine::FieldList<&SAnswer::result, &SAnswer::isRight, &SAnswer::rightIndex,
                        &SAnswer::totalDropInfo, &SAnswer::toltalDropInfoEx, &SAnswer::dayPoint>{};
};

// The quiz state (cfg::AnswerState).
struct SAnswerStateChange : Net::MessageOf<SAnswerStateChange, 0x1c00004> {
  std::int32_t state = 0;
  static constexpr auto fields = engine::FieldList<&SAnswerStateChange::state>{};
};

// The daily quiz is about to start.
struct SAnswerRemind : Net::MessageOf<SAnswerRemind, 0x1c00005> {};

// The day's quiz after login: its state, the 1-based number of the next question, the right
// answers so far.
struct SAnswerInfo : Net::MessageOf<SAnswerInfo, 0x1c00006> {
  std::int32_t state = 0;
  std::int32_t curQuestion = 0;
  std::int32_t rightNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SAnswerInfo::state, &SAnswerInfo::curQuestion, &SAnswerInfo::rightNum>{};
};

struct CMyAnswerRank : Net::MessageOf<CMyAnswerRank, 0x1c00007> {};

struct SMyAnswerRank : Net::MessageOf<SMyAnswerRank, 0x1c00008> {
  std::int32_t myRank = 0;
  static constexpr auto fields = engine::FieldList<&SMyAnswerRank::myRank>{};
};

// A 0-based page of the leaderboard.
struct CAnswerRank : Net::MessageOf<CAnswerRank, 0x1c00009> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CAnswerRank::page>{};
};

struct SAnswerRank : Net::MessageOf<SAnswerRank, 0x1c0000a> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoRank = 1;
  static constexpr std::int32_t NoPage = 2;
  std::int32_t result = 0;
  std::vector<AnswerRankInfo> answerRankList;
  static constexpr auto fields =
      engine::FieldList<&SAnswerRank::result, &SAnswerRank::answerRankList>{};
};

struct SAnswerRankSize : Net::MessageOf<SAnswerRankSize, 0x1c0000b> {
  std::int32_t ranksize = 0;
  static constexpr auto fields = engine::FieldList<&SAnswerRankSize::ranksize>{};
};

// A quiz activity opened (state true) or closed.
struct SAnswerActivityState : Net::MessageOf<SAnswerActivityState, 0x1c0000c> {
  std::int32_t activity_id = 0;
  bool state = false;
  static constexpr auto fields =
      engine::FieldList<&SAnswerActivityState::activity_id, &SAnswerActivityState::state>{};
};

struct CGetAnswerActivity : Net::MessageOf<CGetAnswerActivity, 0x1c0000d> {
  std::int32_t activity_id = 0;
  static constexpr auto fields = engine::FieldList<&CGetAnswerActivity::activity_id>{};
};

struct SGetAnswerActivity : Net::MessageOf<SGetAnswerActivity, 0x1c0000e> {
  SAnswerActivityBean answer_activity_info;
  static constexpr auto fields = engine::FieldList<&SGetAnswerActivity::answer_activity_info>{};
};

// The chosen answer's 1-based place in the library row's answer_list.
struct CQuestionAnswerActivity : Net::MessageOf<CQuestionAnswerActivity, 0x1c0000f> {
  std::int32_t activity_id = 0;
  std::int32_t answer_id = 0;
  static constexpr auto fields = engine::FieldList<&CQuestionAnswerActivity::activity_id,
                                                   &CQuestionAnswerActivity::answer_id>{};
};

// The verdict: right or not, the reward, the next question (0: none follows) and the right
// answer's 1-based place in the library row's answer_list.
struct SQuestionAnswerActivity : Net::MessageOf<SQuestionAnswerActivity, 0x1c00010> {
  SAnswerActivityBean answer_activity_info;
  bool result = false;
  drop::msg::TotalDropInfo drop_info;
  std::int32_t next_question_id = 0;
  std::int32_t answer_id = 0;
  static constexpr auto fields =
      engine::FieldList<&SQuestionAnswerActivity::answer_activity_info,
                        &SQuestionAnswerActivity::result, &SQuestionAnswerActivity::drop_info,
                        &SQuestionAnswerActivity::next_question_id,
                        &SQuestionAnswerActivity::answer_id>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace answer::msg
