// QuizModule: the daily quiz, the NPCs' quizzes and the quiz leaderboard (answer.msg).
//   the role's login      SAnswerInfo: Open (NotBegin in a world without questions), the
//                         1-based number of the next question, the right answers so far; then
//                         SAnswerActivityState (open) for each NPC quiz of the rules, and
//                         SAnswerRankSize with the leaderboard's size; nothing in a world
//                         without questions and NPC quizzes
//   CNextQuestion         SNextQuestion: InTeam while the role stands in a team; Close once every
//                         question of the day was answered; else Success with the next question
//                         (its options in the rules' order)
//   CAnswer               SAnswer: InTeam while in a team; else the next question is judged (the
//                         index is the option's place in the rules' order): right or not, the
//                         right option's place, kRightSilver silver for a right answer and, when
//                         the right answers reach a band of AnswerEverydayCfg row 1
//                         (extraRewardList), kBandSilver more as the extra reward, each credited
//                         through the purses' keeper; the day's points (kPointsPerRight a right
//                         answer). An answer with no question left is logged and not answered
//   CMyAnswerRank         SMyAnswerRank: the role's place among the sample rivals by the day's
//                         points (a tie ranks the role first)
//   CAnswerRank           SAnswerRank: page `page` (rankpages::kPerPage rows) of the leaderboard; NoPage past
//                         its end
//   CGetAnswerActivity    SGetAnswerActivity: the NPC quiz's next question, the library row at the
//                         role's place in the quiz's questions (AnswerActivityLibraryCfg rows of
//                         the activity's question_library_id, in id order) and its ordinal; an
//                         activity the rules do not open is logged and not answered
//   CQuestionAnswerActivity
//                         SQuestionAnswerActivity: the verdict (the library row's first answer is
//                         the right one, answer_id 1), kRightSilver silver for a right answer, the
//                         next question's row, or 0 after the activity's question_number questions,
//                         when the quiz starts over for the next visit
// The questions and the NPC quizzes open are the server's own: "quiz.json" beside world.json
// ("questions": content, contentPinyin, answers, answersPinyin, right; "openActivities":
// AnswerActivityCfg activity ids, one the table does not have is left out). The sample world's
// day never turns: the daily quiz is answered once per role. The leaderboard is the role among
// kRivals sample rivals. Its section of the stored role: "quiz", the daily quiz's progress and
// each NPC quiz's place.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/RankPages.h"
#include "config/ItemEnums.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Fields.h"
#include "net/AnswerMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace answer::msg;

constexpr std::int32_t kRightSilver = 100;
constexpr std::int32_t kBandSilver = 500;
constexpr std::int32_t kPointsPerRight = 10;
constexpr std::int32_t kSilver = 1;  // cfg::Currency
constexpr int kRivals = 11;

struct QuizQuestion {
  std::string content;
  std::string contentPinyin;
  std::vector<std::string> answers;
  std::vector<std::string> answersPinyin;
  std::int32_t right = 0;
  static constexpr auto fields =
      engine::FieldList<&QuizQuestion::content, &QuizQuestion::contentPinyin,
                        &QuizQuestion::answers, &QuizQuestion::answersPinyin,
                        &QuizQuestion::right>{};
};

struct QuizRules {
  std::vector<QuizQuestion> questions;
  std::vector<std::int32_t> openActivities;
  static constexpr auto fields =
      engine::FieldList<&QuizRules::questions, &QuizRules::openActivities>{};
};

struct QuizState {
  std::int32_t curQuestion = 1;  // the next question, 1-based
  std::int32_t rightNum = 0;
  std::int32_t dayPoint = 0;
  std::map<std::int32_t, std::int32_t> activityPlace;  // activity -> questions answered this run
  static constexpr auto fields =
      engine::FieldList<&QuizState::curQuestion, &QuizState::rightNum, &QuizState::dayPoint,
                        &QuizState::activityPlace>{};
};

class QuizModule final : public FeatureModule {
 public:
  QuizModule() : FeatureModule("QuizModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(answer::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<QuizState>("quiz", [] { return QuizState{}; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    Serve<CNextQuestion>("Next", &QuizModule::Next);
    Serve<CAnswer>("Judge", [this](GameConnection& c, GameRole& role, const CAnswer& m) {
      Judge(c, role, m.index);
    });
    Serve<CMyAnswerRank>("MyRank", &QuizModule::MyRank);
    Serve<CAnswerRank>("RankPage", [this](GameConnection& c, GameRole& role, const CAnswerRank& m) {
      RankPage(c, role, m.page);
    });
    Serve<CGetAnswerActivity>(
        "ActivityQuestion", [this](GameConnection& c, GameRole& role, const CGetAnswerActivity& m) {
          ActivityQuestion(c, role, m.activity_id);
        });
    Serve<CQuestionAnswerActivity>("ActivityAnswer", [this](GameConnection& c, GameRole& role,
                                                            const CQuestionAnswerActivity& m) {
      ActivityAnswer(c, role, m.activity_id, m.answer_id);
    });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "QuizModule.Load";
    daily_ = content::ReadTable<cfg::AnswerEverydayCfg>(dir / "tables" / "AnswerEverydayCfg.json",
                                                        where, log);
    activities_ = content::ReadTable<cfg::AnswerActivityCfg>(
        dir / "tables" / "AnswerActivityCfg.json", where, log);
    library_ = content::ReadTable<cfg::AnswerActivityLibraryCfg>(
        dir / "tables" / "AnswerActivityLibraryCfg.json", where, log);
    rules_ = content::ReadRules<QuizRules>(dir / "quiz.json", where, log, "no quiz is asked");
    std::erase_if(rules_.questions, [&](const QuizQuestion& q) {
      if (q.right >= 0 && q.right < static_cast<std::int32_t>(q.answers.size())) return false;
      log("[QuizModule.Load] question \"" + q.content + "\" has no option " +
          std::to_string(q.right) + "; left out");
      return true;
    });
    std::erase_if(rules_.openActivities, [&](std::int32_t id) {
      if (activities_.count(id) != 0) return false;
      log("[QuizModule.Load] activity " + std::to_string(id) +
          " is not in AnswerActivityCfg.json; left out");
      return true;
    });
  }

  std::int32_t Count() const { return static_cast<std::int32_t>(rules_.questions.size()); }

  void Login(GameConnection& c, const GameRole& role) {
    if (Count() == 0 && rules_.openActivities.empty()) return;
    const QuizState& s = state_.Of(role);
    SAnswerInfo info;
    info.state = Count() > 0 ? cfg::AnswerState::Open : cfg::AnswerState::NotBegin;
    info.curQuestion = s.curQuestion;
    info.rightNum = s.rightNum;
    core_->Send(c, info);
    for (std::int32_t id : rules_.openActivities) {
      SAnswerActivityState open;
      open.activity_id = id;
      open.state = true;
      core_->Send(c, open);
    }
    SAnswerRankSize size;
    size.ranksize = kRivals + 1;
    core_->Send(c, size);
  }

  void Next(GameConnection& c, GameRole& role, const CNextQuestion&) {
    const QuizState& s = state_.Of(role);
    SNextQuestion reply;
    if (core_->InTeam(role)) {
      reply.result = SNextQuestion::InTeam;
    } else if (s.curQuestion < 1 || s.curQuestion > Count()) {
      reply.result = SNextQuestion::Close;
    } else {
      const QuizQuestion& q = rules_.questions[static_cast<std::size_t>(s.curQuestion - 1)];
      reply.result = SNextQuestion::Success;
      reply.question = {q.content, q.contentPinyin, q.answers, q.answersPinyin};
    }
    core_->Send(c, reply);
  }

  // The silver of a reward, credited; the drop that tells it (empty when nothing was paid).
  drop::msg::TotalDropInfo Pay(GameConnection& c, GameRole& role, std::int32_t silver,
                               const char* method) {
    drop::msg::TotalDropInfo total;
    std::string why;
    if (!core_->GiveMoney(c, role, kSilver, silver, &why)) {
      core_->Log(Head(c, method) + "no silver paid: " + why);
      return total;
    }
    total.mapDropInfo[cfg::UniteDropType::General].silver = silver;
    return total;
  }

  void Judge(GameConnection& c, GameRole& role, std::int32_t index) {
    SAnswer reply;
    if (core_->InTeam(role)) {
      reply.result = SAnswer::InTeam;
      core_->Send(c, reply);
      return;
    }
    QuizState& s = state_.Of(role);
    if (s.curQuestion < 1 || s.curQuestion > Count()) {
      core_->Log(Head(c, "Judge") + "no question is left to answer");
      return;
    }
    const QuizQuestion& q = rules_.questions[static_cast<std::size_t>(s.curQuestion - 1)];
    reply.result = SAnswer::Success;
    reply.isRight = index == q.right;
    reply.rightIndex = q.right;
    ++s.curQuestion;
    if (reply.isRight) {
      ++s.rightNum;
      s.dayPoint += kPointsPerRight;
      reply.totalDropInfo = Pay(c, role, kRightSilver, "Judge");
      if (IsBand(s.rightNum)) reply.toltalDropInfoEx = Pay(c, role, kBandSilver, "Judge");
    }
    reply.dayPoint = s.dayPoint;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "Judge") + (reply.isRight ? "right" : "wrong") + ", " +
               std::to_string(s.rightNum) + " right, " + std::to_string(s.dayPoint) + " points");
  }

  bool IsBand(std::int32_t rightNum) const {
    auto row = daily_.find(1);
    if (row == daily_.end()) return false;
    const auto& bands = row->second.extraRewardList;
    return std::any_of(bands.begin(), bands.end(),
                       [&](const cfg::ExtraReward& b) { return b.number == rightNum; });
  }

  // The leaderboard: the sample rivals and the role, by the day's points (the role first in a
  // tie).
  std::vector<AnswerRankInfo> Board(const GameRole& role) const {
    std::vector<AnswerRankInfo> board;
    for (int i = 0; i < kRivals; ++i)
      board.push_back({-(i + 1), "对手" + std::to_string(i + 1), "", (kRivals - i) * 5});
    board.push_back({role.roleId, role.name, role.pinyin, state_.Of(role).dayPoint});
    std::stable_sort(board.begin(), board.end(), [&](const auto& a, const auto& b) {
      if (a.point != b.point) return a.point > b.point;
      return a.roleId == role.roleId && b.roleId != role.roleId;
    });
    return board;
  }

  void MyRank(GameConnection& c, GameRole& role, const CMyAnswerRank&) {
    const auto board = Board(role);
    SMyAnswerRank reply;
    for (std::size_t i = 0; i < board.size(); ++i)
      if (board[i].roleId == role.roleId) reply.myRank = static_cast<std::int32_t>(i) + 1;
    core_->Send(c, reply);
  }

  void RankPage(GameConnection& c, GameRole& role, std::int32_t page) {
    const auto board = Board(role);
    SAnswerRank reply;
    reply.answerRankList = rankpages::Slice(board, page);
    reply.result = reply.answerRankList.empty() ? SAnswerRank::NoPage : SAnswerRank::Success;
    core_->Send(c, reply);
  }

  // The library rows of an NPC quiz, in id order.
  std::vector<std::int32_t> Questions(const cfg::AnswerActivityCfg& quiz) const {
    std::vector<std::int32_t> rows;
    for (const auto& [id, row] : library_)
      if (row.question_library_id == quiz.question_library_id) rows.push_back(id);
    return rows;
  }

  // The open NPC quiz of that activity with its questions, or null (logged).
  const cfg::AnswerActivityCfg* OpenQuiz(GameConnection& c, std::int32_t activityId,
                                         const char* method) {
    const bool open = std::find(rules_.openActivities.begin(), rules_.openActivities.end(),
                                activityId) != rules_.openActivities.end();
    auto quiz = activities_.find(activityId);
    if (!open || quiz == activities_.end() || Questions(quiz->second).empty() ||
        quiz->second.question_number < 1) {
      core_->Log(Head(c, method) + "quiz " + std::to_string(activityId) +
                 " is not open or has no questions");
      return nullptr;
    }
    return &quiz->second;
  }

  SAnswerActivityBean Bean(const cfg::AnswerActivityCfg& quiz, std::int32_t place) const {
    const auto rows = Questions(quiz);
    return {quiz.activity_id, rows[static_cast<std::size_t>(place) % rows.size()], place + 1};
  }

  void ActivityQuestion(GameConnection& c, GameRole& role, std::int32_t activityId) {
    const cfg::AnswerActivityCfg* quiz = OpenQuiz(c, activityId, "ActivityQuestion");
    if (quiz == nullptr) return;
    SGetAnswerActivity reply;
    reply.answer_activity_info = Bean(*quiz, state_.Of(role).activityPlace[activityId]);
    core_->Send(c, reply);
  }

  void ActivityAnswer(GameConnection& c, GameRole& role, std::int32_t activityId,
                      std::int32_t answerId) {
    const cfg::AnswerActivityCfg* quiz = OpenQuiz(c, activityId, "ActivityAnswer");
    if (quiz == nullptr) return;
    std::int32_t& place = state_.Of(role).activityPlace[activityId];
    SQuestionAnswerActivity reply;
    reply.answer_activity_info = Bean(*quiz, place);
    reply.answer_id = 1;
    reply.result = answerId == 1;
    if (reply.result) reply.drop_info = Pay(c, role, kRightSilver, "ActivityAnswer");
    ++place;
    if (place >= quiz->question_number) {
      place = 0;
      reply.next_question_id = 0;
    } else {
      reply.next_question_id = Bean(*quiz, place).current_question_id;
    }
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
  }

  RoleSection<QuizState> state_;
  QuizRules rules_;
  std::map<std::int32_t, cfg::AnswerEverydayCfg> daily_;
  std::map<std::int32_t, cfg::AnswerActivityCfg> activities_;
  std::map<std::int32_t, cfg::AnswerActivityLibraryCfg> library_;
};

}  // namespace

std::unique_ptr<GameModule> MakeQuizModule() {
  return std::make_unique<QuizModule>();
}

}  // namespace tools
