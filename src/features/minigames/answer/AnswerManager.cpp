#include "features/minigames/answer/AnswerManager.h"

#include <memory>
#include <string>

#include "app/Utils.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IActivities.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/NoticeViewContext.h"
#include "shell/ViewQueue.h"

using namespace answer::msg;

engine::Event<> AnswerEvents::OnStateClose{"AnswerEvents.OnStateClose"};
engine::Event<int> AnswerEvents::OnGetQuestion{"AnswerEvents.OnGetQuestion"};
engine::Event<int, bool, int, const drop::msg::TotalDropInfo&, const drop::msg::TotalDropInfo&>
    AnswerEvents::OnAnswer{"AnswerEvents.OnAnswer"};

void AnswerEvents::Reset() {
  OnStateClose.Clear();
  OnGetQuestion.Clear();
  OnAnswer.Clear();
}

namespace {

// The daily quiz's activity type, whose spoken name leads the start reminder.
constexpr int kDailyQuizActivityType = 6;

const engine::Resets::Entry kAnswerEventsResetEntry{"AnswerEvents", engine::Resets::kFeatures,
                                                    &AnswerEvents::Reset};
const engine::Resets::Entry kAnswerManagerResetEntry{"AnswerManager", engine::Resets::kFeatures,
                                                     &AnswerManager::Reset};

}  // namespace

AnswerManager& AnswerManager::Instance() {
  static AnswerManager ins;
  return ins;
}

void AnswerManager::Init() {
  mRightNum = 0;
  mState = cfg::AnswerState::Close;
  mCurQuestionNum = 1;
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&AnswerManager::onSAnswerInfo),
      Net::SetHandler(&AnswerManager::onSNextQuestion),
      Net::SetHandler(&AnswerManager::onSAnswer),
      Net::SetHandler(&AnswerManager::onSAnswerStateChange),
      Net::SetHandler(&AnswerManager::OnSAnswerRemind),
      Net::SetHandler(&AnswerManager::OnSAnswerRankSize),
  };
  if (cfg() == nullptr)
    engine::Log::Error(
        "[AnswerManager.Init] cfg.AnswerEverydayCfg has no row 1: no question is asked");
}

void AnswerManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void AnswerManager::Reset() {
  AnswerManager& ins = Instance();
  ins.removeHandlers();
  ins = AnswerManager();
}

void AnswerManager::ClearRoleState() {
  mState = cfg::AnswerState::Close;
  mCurQuestionNum = 1;
  mRightNum = 0;
  mDayPoint = 0;
  mRankSize = 0;
  mCurQuestion.reset();
}

const cfg::AnswerEverydayCfg* AnswerManager::cfg() const {
  return cfg::AnswerEverydayCfg::Get(CfgId);
}

bool AnswerManager::NextQuestion() {
  const cfg::AnswerEverydayCfg* row = cfg();
  if (row == nullptr || mCurQuestionNum > row->questionNumber) {
    engine::Log::Error("[AnswerManager.NextQuestion  CurQuestionNum > cfg.questionNumber]");
    return false;
  }
  if (mState == cfg::AnswerState::Close) {
    engine::Log::Error("[AnswerManager.NextQuestion  ]     Close");
    return false;
  }
  CNextQuestion msg;
  msg.contentType = QuestionContentType::Hanzi;
  OnlineMgr::Ins().Send<SNextQuestion>(msg);
  return true;
}

bool AnswerManager::Answer(int index) {
  if (mState == cfg::AnswerState::Close) {
    engine::Log::Error("[AnswerManager.answer  close]");
    return false;
  }
  CAnswer msg;
  msg.index = index;
  OnlineMgr::Ins().Send<SAnswer>(msg);
  return true;
}

void AnswerManager::onSAnswerInfo(const SAnswerInfo& msg) {
  mState = msg.state;
  mRightNum = msg.rightNum;
  mCurQuestionNum = msg.curQuestion;
}

void AnswerManager::onSNextQuestion(const SNextQuestion& msg) {
  if (msg.result == SNextQuestion::Close) {
    mState = cfg::AnswerState::Close;
    AnswerEvents::OnStateClose.Raise();
  }
  mCurQuestion = msg.question;
  AnswerEvents::OnGetQuestion.Raise(msg.result);
  if (msg.result == SNextQuestion::InTeam)
    engine::Log::Info("[AnswerManager.onSNextQuestion]  in team");
}

void AnswerManager::onSAnswer(const SAnswer& msg) {
  // The day's points are the server's count, refused answer or not; a refused answer was not
  // judged, so the question is still the one being asked.
  mDayPoint = msg.dayPoint;
  if (msg.result == SAnswer::Success) {
    ++mCurQuestionNum;
    if (msg.isRight) ++mRightNum;
  }
  AnswerEvents::OnAnswer.Raise(msg.result, msg.isRight, msg.rightIndex, msg.totalDropInfo,
                               msg.toltalDropInfoEx);
  if (msg.result == SAnswer::InTeam) engine::Log::Info("[AnswerManager.onSAnswer]  in team");
}

void AnswerManager::onSAnswerStateChange(const SAnswerStateChange& msg) {
  mState = msg.state;
  if (msg.state == cfg::AnswerState::Close) {
    AnswerEvents::OnStateClose.Raise();
  } else if (msg.state == cfg::AnswerState::Open) {
    mCurQuestion.reset();
    mCurQuestionNum = 1;
    mRightNum = 0;
  }
}

void AnswerManager::OnSAnswerRemind(const SAnswerRemind&) {
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[AnswerManager.OnSAnswerRemind] no pop-up queue");
    return;
  }
  queue->Add(std::make_shared<NoticeViewContext>(
      hub::Activities().ActivityTTSName(kDailyQuizActivityType) +
      Utils::GetTTSText(TTS_ABOUT_TO_START)));
}

void AnswerManager::OnSAnswerRankSize(const SAnswerRankSize& msg) {
  mRankSize = msg.ranksize;
}
