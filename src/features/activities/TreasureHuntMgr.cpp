/*
 * Turns the treasure hunt's server replies into stored state and events, and answers prize
 * questions from that state and the config table. Requests leave through OnlineMgr; replies arrive
 * at the handlers that Init sets, so Init has to run first. The opening and draw handlers store
 * the reply before they raise their event, so a listener may read the manager inside its callback.
 * The ranking is passed on without being stored.
 */
#include "features/activities/TreasureHuntMgr.h"

#include <algorithm>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ActivityTables.h"
#include "config/TableQuery.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/activities/ActivityMsg.h"
#include "login/OnlineMgr.h"
#include "login/ServerMgr.h"
#include "net/HandlerJoin.h"

using namespace activity::msg;

engine::Event<> TreasureHuntEvent::OnSGetActivityTreasureHunt{
    "TreasureHuntEvent.OnSGetActivityTreasureHunt"};
engine::Event<const STreasureHuntDraw&> TreasureHuntEvent::OnSTreasureHuntDraw{
    "TreasureHuntEvent.OnSTreasureHuntDraw"};
engine::Event<const SGetTreasureHuntRank&> TreasureHuntEvent::OnSGetTreasureHuntRank{
    "TreasureHuntEvent.OnSGetTreasureHuntRank"};

void TreasureHuntEvent::Reset() {
  OnSGetActivityTreasureHunt.Clear();
  OnSTreasureHuntDraw.Clear();
  OnSGetTreasureHuntRank.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"TreasureHuntEvent", engine::Resets::kFeatures,
                                         &TreasureHuntEvent::Reset};
const engine::Resets::Entry kMgrEntry{"TreasureHuntMgr", engine::Resets::kFeatures,
                                      &TreasureHuntMgr::Reset};

void Speak(int textId, const char* method) {
  const std::string text = Utils::GetTTSText(textId);
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) {
    engine::Log::Error(std::string("[TreasureHuntMgr.") + method +
                       "] there is no speech, not spoken: " + text);
    return;
  }
  tts->Synthesis(text, TTSController::Normal);
}

int ServerId() {
  return ServerMgr::Instance().CurrentServerId();
}

}  // namespace

TreasureHuntMgr& TreasureHuntMgr::Instance() {
  static TreasureHuntMgr ins;
  return ins;
}

// The leave functions must run before the assignment: a fresh object has an empty list, so the old
// handlers could no longer be taken off. The object keeps its address, so references to it stay
// valid, but Init is needed again afterwards.
void TreasureHuntMgr::Reset() {
  TreasureHuntMgr& ins = Instance();
  ins.removeHandlers();
  ins = TreasureHuntMgr();
}

// Taking the old handlers off first lets Init run again without losing the functions that undo
// them.
void TreasureHuntMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&TreasureHuntMgr::OnSGetActivityTreasureHunt),
      Net::SetHandler(&TreasureHuntMgr::OnSTreasureHuntDraw),
      Net::SetHandler(&TreasureHuntMgr::OnSGetTreasureHuntRank),
  };
}

void TreasureHuntMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  // Emptied so that a second call runs no leave function twice.
  leaveHandlers_.clear();
}

void TreasureHuntMgr::GetActivityTreasureHunt() {
  OnlineMgr::Ins().Send(CGetActivityTreasureHunt{});
}

void TreasureHuntMgr::TreasureHuntDraw() {
  CTreasureHuntDraw req;
  // The id comes from the last open reply or from SetTreasureActivityId; before either it is 0.
  req.activityId = TreasureActivityId;
  // The result is awaited: a paid draw is answered before the next one can be asked.
  OnlineMgr::Ins().Send<STreasureHuntDraw>(req);
}

void TreasureHuntMgr::GetTreasureHuntRank() {
  OnlineMgr::Ins().Send<SGetTreasureHuntRank>(CGetTreasureHuntRank{});
}

void TreasureHuntMgr::OnSGetActivityTreasureHunt(const SGetActivityTreasureHunt& msg) {
  // A closed hunt returns before anything is stored, so the values of an earlier reply stay as
  // they were.
  if (!msg.openState) {
    Speak(TTS_NOT_IN_TREASURETIME, "OnSGetActivityTreasureHunt");
    return;
  }
  TreasureActivityId = msg.activityId;
  RoundsCount = msg.roundsCount;
  MaxRoundsCount = msg.maxNound;
  mDicLotteryRecordId2Times = msg.lotteryRecord;
  TreasureHuntEvent::OnSGetActivityTreasureHunt.Raise();
}

// Updates only the round and the record; the activity id and the last round stay as the opening
// reply set them.
void TreasureHuntMgr::OnSTreasureHuntDraw(const STreasureHuntDraw& msg) {
  RoundsCount = msg.roundsCount;
  mDicLotteryRecordId2Times = msg.lotteryRecord;
  TreasureHuntEvent::OnSTreasureHuntDraw.Raise(msg);
}

void TreasureHuntMgr::OnSGetTreasureHuntRank(const SGetTreasureHuntRank& msg) {
  if (msg.rankList.empty()) {
    Speak(TTS_NO_RANK, "OnSGetTreasureHuntRank");
    return;
  }
  TreasureHuntEvent::OnSGetTreasureHuntRank.Raise(msg);
}

std::optional<TreasureHuntMgr::Items> TreasureHuntMgr::GetLeftRewardDic() const {
  using Row = cfg::ActivityTreasureHuntingCfg;
  // With MaxRoundsCount 5, a RoundsCount of 6 still looks up round 5.
  const int round = std::min(MaxRoundsCount, RoundsCount);
  const int server = ServerId();
  // This lookup only tells a round without rows (no value) from a round whose prizes are all drawn
  // (an empty list).
  if (cfg::query::AllWhere<Row>([&](const Row& r) {
        return r.serverId == server && r.rounds == round;
      }).empty())
    return std::nullopt;
  return Row::RemainingPrizes(server, round, [this](std::int32_t index) {
    const auto it = mDicLotteryRecordId2Times.find(index);
    // A row missing from the record has been drawn 0 times.
    return it == mDicLotteryRecordId2Times.end() ? 0 : it->second;
  });
}

std::vector<std::pair<std::int32_t, TreasureHuntMgr::Items>> TreasureHuntMgr::GetAllRewadDic()
    const {
  using Row = cfg::ActivityTreasureHuntingCfg;
  const int server = ServerId();
  std::vector<std::pair<std::int32_t, Items>> out;
  for (const Row* row :
       cfg::query::AllWhere<Row>([&](const Row& r) { return r.serverId == server; })) {
    // A linear search over a vector, not a map, keeps the rounds and their items in the order
    // first met.
    auto round = std::find_if(out.begin(), out.end(),
                              [&](const auto& entry) { return entry.first == row->rounds; });
    if (round == out.end()) {
      out.emplace_back(row->rounds, Items{});
      // The iterator is taken again because emplace_back may have moved the vector's storage.
      round = out.end() - 1;
    }
    // Counts are multiplied by the row's rewardNum and summed per item. In one round, a row giving
    // 2 of an item with rewardNum 3 and another giving 1 with rewardNum 4 make 6 + 4 = 10. Draws
    // already made are not subtracted.
    for (const auto& reward : Row::ItemRewards(row->itemReward)) {
      const auto id = reward.first;
      const auto count = reward.second;
      auto item = std::find_if(round->second.begin(), round->second.end(),
                               [&](const auto& it) { return it.first == id; });
      if (item == round->second.end())
        round->second.emplace_back(id, count * row->rewardNum);
      else
        item->second += count * row->rewardNum;
    }
  }
  return out;
}
