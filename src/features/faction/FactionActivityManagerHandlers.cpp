// FactionActivityManager's handlers of the factionactivity.msg server messages, and the pop-ups
// they queue.

#include <memory>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "audio/VoiceKit.h"
#include "engine/Log.h"
#include "features/faction/FactionActivityEvents.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionManager.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "shell/NoticeViewContext.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"

using namespace factionactivity::msg;

namespace faction {

namespace {

// A number as speech spells it.
std::string Spoken(std::int64_t number) {
  return Utils::GetNumberTTSText(number);
}

// Adds a pop-up at the end of the queue; without a queue (no scene yet) it is logged and lost.
void Queue(ViewContextPtr context, const char* method) {
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error(std::string("[FactionActivityManager.") + method +
                       "] there is no pop-up queue, " + ViewContext::TypeName(context->GetType()) +
                       " dropped");
    return;
  }
  queue->Add(std::move(context));
}

// A reward pop-up with these texts and reward.
void QueueReward(std::string title, std::string info, std::string tts,
                 const drop::msg::DropInfo& reward, const char* method) {
  auto context = std::make_shared<SimpleRewardViewContext>();
  context->rewardContext->title = std::move(title);
  context->rewardContext->info = std::move(info);
  context->rewardContext->tts = std::move(tts);
  context->rewardContext->dropInfo = reward;
  Queue(std::move(context), method);
}

}  // namespace

// --- The banquet -------------------------------------------------------------------------------

void FactionActivityManager::OnSOpenDrink(SOpenDrink& /*m*/) {
  mDrinkOpen = true;
  mDrinkState = DrinkState::Playing;
  FactionActivityEvents::OnOpenDrink.Raise();
}

void FactionActivityManager::OnSCloseDrink(SCloseDrink& m) {
  mDrinkOpen = false;
  mQuestionOpen = false;
  mDrinkState = DrinkState::Finished;
  FactionActivityEvents::OnCloseDrink.Raise();
  if (FactionManager::Instance().FactionId() < 1) return;
  QueueReward(
      Utils::GetString(TTS_TITLE_DRINK), Utils::GetString(TTS_TOTAL_DRINK, {m.exp, m.merit}),
      Utils::GetTTSText(TTS_TOTAL_DRINK, {Spoken(m.exp), Spoken(m.merit)}), {}, "onSCloseDrink");
}

void FactionActivityManager::OnSDrinkState(SDrinkState& m) {
  mDrinkState = m.state;
  mLeftTime = m.leftTime;
  mEndTime = m.endTime;
}

void FactionActivityManager::OnSEnterDrink(SEnterDrink& /*m*/) {
  mIsShowPanel = true;
  FactionActivityEvents::OnEnterDrink.Raise();
}

void FactionActivityManager::OnSQuitDrink(SQuitDrink& m) {
  FactionActivityEvents::OnQuitDrink.Raise(m.result);
  if (!mDrinkOpen) return;
  const int minutes = mEndTime / 60;
  const int seconds = mEndTime % 60;
  QueueReward(Utils::GetString(TTS_TITLE_DRINK),
              Utils::GetString(TTS_ONCE_DRINK, {Utils::SecondToTime(m.timeLength, false, false),
                                                m.exp, m.merit, minutes, seconds}),
              Utils::GetTTSText(TTS_ONCE_DRINK,
                                {Utils::SecondToTime(m.timeLength, true, false), Spoken(m.exp),
                                 Spoken(m.merit), Spoken(minutes), Spoken(seconds)}),
              {}, "onSQuitDrink");
}

// --- The quiz ----------------------------------------------------------------------------------

void FactionActivityManager::OnSOpenQuestion(SOpenQuestion& /*m*/) {
  mRightNumber = 0;
  mQuestionOpen = true;
  FactionActivityEvents::OnOpenQuestion.Raise();
}

void FactionActivityManager::OnSCloseQuestion(SCloseQuestion& m) {
  FactionActivityEvents::OnCloseQuestion.Raise();
  if (PanelShown()) CloseAllPanels();
  const std::string info = Utils::GetString(TTS_ANSWER_NUMBER, {mRightNumber});
  const std::string count = Utils::GetTTSText(TTS_ANSWER_NUMBER, {Spoken(mRightNumber)});
  auto reward = [&](int title, const drop::msg::DropInfo& drop) {
    QueueReward(Utils::GetString(title), info, Utils::GetTTSText(title) + "," + count + ",", drop,
                "onSCloseQuestion");
  };
  const auto& parts = m.dropInfo.mapDropInfo;
  // The count of right answers is told even when the normal part is missing (an empty reward).
  const auto normal = parts.find(kRewardNormal);
  reward(TTS_TITLE_QUESTION, normal != parts.end() ? normal->second : drop::msg::DropInfo{});
  if (const auto extra = parts.find(kRewardExtra); extra != parts.end())
    reward(TTS_TITLE_EXTRAJIANGLI, extra->second);
}

void FactionActivityManager::OnSFactionAnswerRemind(SFactionAnswerRemind& /*m*/) {
  if (FunctionClosed()) return;
  Queue(std::make_shared<NoticeViewContext>(
            hub::Activities().ActivityTTSName(hub::IActivities::BangPaiHeJiu) +
            Utils::GetTTSText(TTS_ABOUT_TO_START)),
        "onSFactionAnswerRemind");
}

void FactionActivityManager::OnSFactionQuestion(SFactionQuestion& m) {
  mQuestionNum = m.questionNum;
  FactionActivityEvents::OnReceiveQuestion.Raise(m.question);
  // The question comes to a player whom another panel holds, unless he is in a team (he takes
  // no part) or the panel already answers (it heard the question above).
  if (hub::Role().IsRoleControllable() || InTeam() || PanelShown()) return;
  CloseAllPanels();
  ShowPanel(m.question);
}

void FactionActivityManager::OnSFactionQuestionNum(SFactionQuestionNum& m) {
  mQuestionNum = m.questionNum;
}

void FactionActivityManager::OnSBeginTalk(SBeginTalk& /*m*/) {
  FactionActivityEvents::OnBeginTalk.Raise();
}

void FactionActivityManager::OnSBeginAnswer(SBeginAnswer& /*m*/) {
  FactionActivityEvents::OnBeginAnswer.Raise();
}

void FactionActivityManager::OnSAnswerResult(SAnswerResult& m) {
  if (m.result) ++mRightNumber;
  FactionActivityEvents::OnAnswerResult.Raise(m.result);
}

// --- The station's clips -----------------------------------------------------------------------

void FactionActivityManager::OnSReceiveMessage(SReceiveMessage& m) {
  if (!audio::VoiceKit::IsServiceFileId(m.url)) {
    // The clip's address is not logged.
    engine::Log::Error("[FactionActivityManager.onSReceiveMessage] not a voice clip id, dropped");
    return;
  }
  FactionActivityEvents::OnReceiveUrl.Raise(m);
}

}  // namespace faction
