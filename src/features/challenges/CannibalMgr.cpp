/*
 * Mirrors the contest from the server's messages into maps, flags and deadlines, and turns the
 * changes into speech, map spots, events and a result pop-up. Init joins the handlers once the
 * manager is wanted; requests are checked against the mirrored state and sent, and the state
 * itself changes only when a server message arrives. The preparation deadline must be stored
 * before the role's entry is confirmed, because the count-down started there reads it. Spot
 * changes go through the same set that is placed again when the contest map has loaded.
 */
#include "features/challenges/CannibalMgr.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ItemTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "hub/CannibalEvent.h"
#include "hub/IBattle.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

using namespace cannibal::msg;

namespace challenges {

namespace {

// Registers Reset with the engine's reset list from a static object, so the singleton is covered
// without a call from Init.
const engine::Resets::Entry kMgrEntry{"CannibalMgr", engine::Resets::kFeatures,
                                      &CannibalMgr::Reset};

// The cast drops the fraction, so 12.9 becomes 12. Deadlines and remaining times are built from
// this same clock and stay whole seconds.
std::int64_t Now() {
  return static_cast<std::int64_t>(engine::Clock::RealTime());
}

// Without a speech controller the text goes to the error log, so a notice is never lost silently.
void Speak(const std::string& text) {
  if (TTSController* tts = TTSController::Instance())
    tts->Synthesis(text, TTSController::Normal);
  else
    engine::Log::Error("[CannibalMgr] there is no speech, not spoken: " + text);
}

bool InBattle() {
  return hub::Battle().InBattle();
}

int TeamState() {
  return hub::Team().GetTeamState();
}

// The role's team id, or none when the role has no team.
std::int64_t MyTeam() {
  // The team state is asked first, and 0 stands for no team. Callers must test for 0 before
  // comparing, or a role without a team would match a message whose team id is 0.
  return TeamState() == hub::ITeam::NoTeam ? 0 : hub::Team().TeamId();
}

// A name other players chose, as speech may read it.
std::string Spoken(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

// Gives an empty string for a team that is not in the map, so the sentence around it is still
// built, only without a name. The written form returns the name unchanged; the spoken one is
// neutralised first.
std::string LeaderName(const std::map<std::int64_t, CannibalTeamInfo>& teams, std::int64_t id,
                       bool tts) {
  auto it = teams.find(id);
  if (it == teams.end()) return {};
  return tts ? Spoken(it->second.leaderName, it->second.leaderNamePinyin) : it->second.leaderName;
}

// One item's name and unit, each in a written form for the screen and a spoken form for speech.
struct ItemText {
  std::string name, spokenName, unit, spokenUnit;
};

// An unknown item is logged and yields four empty strings, so the caller's text still carries the
// count.
ItemText ItemOf(int itemId) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) {
    engine::Log::Error("[CannibalMgr] no item " + std::to_string(itemId));
    return {};
  }
  return {item->name, Utils::GetTTSText(item->name, item->namePinyin), item->unit,
          Utils::GetTTSText(item->unit, item->unitPinyin)};
}

// Logs the failure and hands the condition back. Chained with || in the requests, it stops at the
// first failed condition, so one refusal logs one reason.
bool Check(bool ok, const char* failure) {
  if (!ok) engine::Log::Error(failure);
  return ok;
}

}  // namespace

CannibalMgr& CannibalMgr::Instance() {
  static CannibalMgr ins;
  return ins;
}

void CannibalMgr::Init() {
  // Leaving first makes a second Init harmless: otherwise each message would be handled twice and,
  // for instance, a fight's items counted twice.
  removeHandlers();
  // Each entry is the function that undoes one registration, which is why removeHandlers only has
  // to call them all.
  leaveHandlers_ = {
      Net::JoinHandler(&CannibalMgr::OnSCannibalStatus),
      Net::JoinHandler(&CannibalMgr::OnSCannibalPrepareOpen),
      Net::JoinHandler(&CannibalMgr::OnSCannibalPrepareLeftTime),
      Net::JoinHandler(&CannibalMgr::OnSCannibalContestOpen),
      Net::JoinHandler(&CannibalMgr::OnSCannibalContestClose),
      Net::JoinHandler(&CannibalMgr::OnSCannibal),
      Net::JoinHandler(&CannibalMgr::OnSCannibalEnterPrepare),
      Net::JoinHandler(&CannibalMgr::OnSCannibalLeavePrepare),
      Net::JoinHandler(&CannibalMgr::OnSCannibalLeaveContest),
      Net::JoinHandler(&CannibalMgr::OnSCannibalFight),
      Net::JoinHandler(&CannibalMgr::OnSCannibalFightResult),
      Net::JoinHandler(&CannibalMgr::OnSCannibalPickUpSpot),
      Net::JoinHandler(&CannibalMgr::OnSCannibalSpots),
      Net::JoinHandler(&CannibalMgr::OnSCannibalRemoveSpot),
      Net::JoinHandler(&CannibalMgr::OnSCannibalTeamInfoChanged),
      Net::JoinHandler(&CannibalMgr::OnSCannibalTeamLeaveContest),
      Net::JoinHandler(&CannibalMgr::OnSCannibalEnterBattleTeams),
      Net::JoinHandler(&CannibalMgr::OnSCannibalLeaveBattleTeam),
      Net::JoinHandler(&CannibalMgr::OnSCannibalResult),
  };
  // The token is copied into the leaving function, the one place that can later remove this map
  // entry.
  const auto token =
      MapEvent::OnEnterMapFinished.Add([](int map) { Instance().OnEnterMapFinished(map); });
  leaveHandlers_.push_back([token] { MapEvent::OnEnterMapFinished.Remove(token); });
}

void CannibalMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The order matters: the assignment wipes the timer id and the handler list, so the timer must be
// cancelled and the handlers left while both are still known.
void CannibalMgr::Reset() {
  CannibalMgr& ins = Instance();
  ins.StopCountdown();
  ins.removeHandlers();
  ins = CannibalMgr();
}

void CannibalMgr::ClearRoleState() {
  StopCountdown();
  // The handlers are set aside across the assignment, which would otherwise drop the leaving
  // functions while the registrations stayed in place. The next role thus keeps receiving messages
  // without another Init.
  auto handlers = std::move(leaveHandlers_);
  *this = CannibalMgr();
  leaveHandlers_ = std::move(handlers);
}

// --- Queries --------------------------------------------------------------------------------

CannibalMgr::Status CannibalMgr::StatusOf(bool opened, bool prepare, bool contest, bool finished) {
  // The order of the tests decides when several flags are set. While not opened, finished wins
  // over everything: finished with prepare gives NotToday. Once opened, a running phase wins over
  // finished: contest with finished gives Contest. Opened with no other flag is no valid phase and
  // gives Error.
  if (!opened) {
    if (finished) return Status::NotToday;
    if (prepare) return Status::Prepare;
    return contest ? Status::Contest : Status::NotOpen;
  }
  if (prepare) return Status::Prepare;
  if (contest) return Status::Contest;
  return finished ? Status::Finished : Status::Error;
}

CannibalMgr::Status CannibalMgr::GetStatus() const {
  return StatusOf(mIsOpened, mIsPrepare, mIsContest, mIsFinished);
}

// The pointer refers into the map, so it must not be kept across a server message: the team may be
// erased or the whole map replaced.
const CannibalTeamInfo* CannibalMgr::GetCannibalTeamInfo(std::int64_t teamId) const {
  auto it = mDicTeamInfo.find(teamId);
  return it == mDicTeamInfo.end() ? nullptr : &it->second;
}

// The ids come out in ascending order, since the map is sorted by team id.
std::vector<std::int64_t> CannibalMgr::GetCannibalTeamInfoList() const {
  std::vector<std::int64_t> out;
  for (const auto& [id, team] : mDicTeamInfo) out.push_back(id);
  return out;
}

// --- Requests --------------------------------------------------------------------------------

bool CannibalMgr::EnterPrepare() {
  // A leader or a role without a team may ask; only an ordinary member is refused. Nothing changes
  // here: the count-down waits for the server's answer.
  if (!Check(mIsPrepare, "[CannibalMgr.EnterPrepare] not in prepare") ||
      !Check(TeamState() != hub::ITeam::TeamMember,
             "[CannibalMgr.EnterPrepare] team member can not enter"))
    return false;
  OnlineMgr::Ins().Send<SCannibalEnterPrepare>(CCannibalEnterPrepare{});
  return true;
}

bool CannibalMgr::LeavePrepare() {
  if (!Check(mIsPrepare, "[CannibalMgr.LeavePrepare] not in prepare")) return false;
  OnlineMgr::Ins().Send<SCannibalLeavePrepare>(CCannibalLeavePrepare{});
  return true;
}

bool CannibalMgr::Fight(std::int64_t teamId) {
  // The target must be among the mirrored teams, so a team that has already left the contest is
  // refused without asking the server.
  if (!Check(mIsContest, "[CannibalMgr.Fight] not in contest") ||
      !Check(TeamState() == hub::ITeam::TeamLeader,
             "[CannibalMgr.Fight] only team leader can fight") ||
      !Check(!InBattle(), "[CannibalMgr.Fight] in battle") ||
      !Check(mDicTeamInfo.count(teamId) > 0, "[CannibalMgr.Fight] team is not exist"))
    return false;
  CCannibalFight fight;
  fight.targetTeamId = teamId;
  OnlineMgr::Ins().Send<SCannibalFight>(fight);
  return true;
}

bool CannibalMgr::LeaveContest() {
  if (!Check(mIsContest, "[CannibalMgr.LeaveContest] not in contest") ||
      !Check(!InBattle(), "[CannibalMgr.LeaveContest] in battle"))
    return false;
  OnlineMgr::Ins().Send<SCannibalLeaveContest>(CCannibalLeaveContest{});
  return true;
}

bool CannibalMgr::PickUpSpot(int spotCfgId) {
  // The spot must still be in the mirrored set. The set is not touched here; the box goes when the
  // server's removal or a new set arrives.
  if (mSetSpot.count(spotCfgId) == 0 || TeamState() != hub::ITeam::TeamLeader || !mIsContest ||
      InBattle())
    return false;
  CCannibalPickUpSpot pick;
  pick.spotCfgId = spotCfgId;
  OnlineMgr::Ins().Send<SCannibalPickUpSpot>(pick);
  return true;
}

// --- Phase and contest state -----------------------------------------------------------------

void CannibalMgr::OnSCannibalStatus(const SCannibalStatus& msg) {
  // All four flags are overwritten together, so this message corrects whatever the single open and
  // close notices left behind.
  mIsOpened = msg.isOpened;
  mIsPrepare = msg.isPrepare;
  mIsContest = msg.isContest;
  mIsFinished = msg.isFinished;
  mOpenTime = msg.openTime;
}

void CannibalMgr::OnSCannibalPrepareOpen(const SCannibalPrepareOpen&) {
  mIsOpened = true;
  mIsPrepare = true;
}

void CannibalMgr::OnSCannibalPrepareLeftTime(const SCannibalPrepareLeftTime& msg) {
  // The seconds left become a deadline: 300 received at second 1000 is stored as 1300. Later
  // readings subtract the current time and need no counter that a late tick could put out of step.
  mPrepareLeftTime = msg.leftTime + Now();
}

void CannibalMgr::OnSCannibalContestOpen(const SCannibalContestOpen&) {
  mIsPrepare = false;
  mIsContest = true;
  // Teams of an earlier contest are forgotten here; the new ones come with SCannibal or with
  // single team changes.
  mDicTeamInfo.clear();
}

void CannibalMgr::OnSCannibalContestClose(const SCannibalContestClose&) {
  mIsContest = false;
  mIsFinished = true;
  mDicTeamInfo.clear();
}

// Replaces the boxes in the world and in the set. The old ones must be removed before the set is
// overwritten, as it is the only record of what was placed.
void CannibalMgr::PlaceSpots(const std::set<int>& spots) {
  hub::IWorld& world = hub::World();
  for (int spot : mSetSpot) world.RemoveSpot(spot);
  mSetSpot = spots;
  for (int spot : mSetSpot) world.AddSpot(spot, -1);
}

void CannibalMgr::OnSCannibal(const SCannibal& msg) {
  // The full contest state means the preparation is over for this role, so its announcements must
  // end.
  StopCountdown();
  mContestLeftTime = msg.leftTime + Now();
  // The list is gathered in a fresh map and swapped in, so teams missing from the message
  // disappear, and a duplicate is detected only within this message.
  std::map<std::int64_t, CannibalTeamInfo> teams;
  for (const CannibalTeamInfo& t : msg.setCannibalTeamInfo) {
    if (teams.count(t.teamId) > 0)
      engine::Log::Warning("[CannibalMgr.OnSCannibal] team " + std::to_string(t.teamId) +
                           " listed twice: the later entry kept");
    teams[t.teamId] = t;
  }
  mDicTeamInfo.swap(teams);
  PlaceSpots(msg.setSpotCfgId);
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void CannibalMgr::OnSCannibalEnterPrepare(const SCannibalEnterPrepare& msg) {
  // The event is raised for every result, so listeners hear refusals too; the count-down follows
  // only on success.
  CannibalEvent::OnEnterPrepare.Raise(msg.result);
  if (msg.result != SCannibalEnterPrepare::Success) return;
  prepareSurplusTime = mPrepareLeftTime - Now();
  Speak(Utils::GetTTSText(
      TTS_ENTER_PREPARE,
      {Utils::SecondToTime(std::max<std::int64_t>(0, prepareSurplusTime), true, false)}));
  // A repeated success would otherwise start a second timer and overwrite the id needed to cancel
  // the first.
  StopCountdown();
  cutDownTimeId = TimeUtil::RepeatCall(
      1, 1, [](const std::vector<std::any>&) { CannibalMgr::Instance().CutDown(); });
  countdownRunning_ = true;
}

void CannibalMgr::CutDown() {
  // The rest is taken from the deadline on each tick, not counted down by one, so delays do not
  // add up.
  prepareSurplusTime = mPrepareLeftTime - Now();
  // A tick at or past the end (a late one too) ends the count-down without a word: there is
  // no time left to announce.
  if (prepareSurplusTime <= 0) {
    prepareSurplusTime = 0;
    StopCountdown();
    return;
  }
  // Speaks on whole minutes only: entering with 150 seconds left, which is announced at once, is
  // followed by notices at 120 and 60.
  if (prepareSurplusTime % 60 == 0)
    Speak(Utils::GetTTSText(TTS_ENTER_PREPARE,
                            {Utils::SecondToTime(prepareSurplusTime, true, false)}));
}

void CannibalMgr::StopCountdown() {
  // The flag, not the id, tells whether a timer is live, so stopping twice or before any start
  // does nothing.
  if (countdownRunning_) TimeUtil::CancelCall(cutDownTimeId);
  countdownRunning_ = false;
}

void CannibalMgr::OnSCannibalLeavePrepare(const SCannibalLeavePrepare& msg) {
  // The count-down stops whatever the result says, before listeners are told.
  StopCountdown();
  CannibalEvent::OnLeavePrepare.Raise(msg.result);
}

void CannibalMgr::OnSCannibalLeaveContest(const SCannibalLeaveContest& msg) {
  CannibalEvent::OnLeaveContest.Raise(msg.result);
}

void CannibalMgr::OnSCannibalFight(const SCannibalFight& msg) {
  CannibalEvent::OnInBattle.Raise(msg.result);
}

// --- Fights and boxes ------------------------------------------------------------------------

void CannibalMgr::OnSCannibalFightResult(const SCannibalFightResult& msg) {
  const std::string win = std::to_string(msg.teamIdWin);
  const std::string lose = std::to_string(msg.teamIdLose);
  // The winner gains the full counts even when the loser's mirrored stock falls short. operator[]
  // starts an item the winner did not hold at 0.
  if (auto it = mDicTeamInfo.find(msg.teamIdWin); it != mDicTeamInfo.end()) {
    for (const auto& [item, count] : msg.mapItemScore) it->second.mapItemScore[item] += count;
  } else {
    engine::Log::Error("[CannibalMgr.OnSCannibalFightResult] win team is not exist, teamIdWin is " +
                       win);
  }
  if (auto it = mDicTeamInfo.find(msg.teamIdLose); it != mDicTeamInfo.end()) {
    auto& held = it->second.mapItemScore;
    for (const auto& [item, count] : msg.mapItemScore) {
      auto h = held.find(item);
      if (h == held.end()) {
        engine::Log::Error(
            "[CannibalMgr.OnSCannibalFightResult] lose team does not have this item, teamIdLose "
            "is " +
            lose + ", itemId=" + std::to_string(item));
        continue;
      }
      // With 1 held and 2 taken the count would be -1; it is logged and set to 0. The entry stays
      // in the map with a count of 0.
      h->second -= count;
      if (h->second < 0) {
        engine::Log::Error(
            "[CannibalMgr.OnSCannibalFightResult] lose team does not have enough item, "
            "teamIdLose is " +
            lose + ", itemId=" + std::to_string(item));
        h->second = 0;
      }
    }
  } else {
    engine::Log::Error(
        "[CannibalMgr.OnSCannibalFightResult] lose team is not exist, teamIdLose is " + lose);
  }
  // Splits into the role's own fight and the others'. A fight between other teams is spoken at
  // once; the role's own is only stored, for GetBattleResult to hand out later.
  const std::int64_t mine = MyTeam();
  const bool won = mine != 0 && msg.teamIdWin == mine;
  const bool lost = mine != 0 && !won && msg.teamIdLose == mine;
  if (!won && !lost) {
    Speak(Utils::GetTTSText(TTS_FIGHT, {LeaderName(mDicTeamInfo, msg.teamIdWin, true),
                                        LeaderName(mDicTeamInfo, msg.teamIdLose, true)}));
    return;
  }
  const std::int64_t other = won ? msg.teamIdLose : msg.teamIdWin;
  // Plain assignment discards the previous fight's text; the items are then appended to it one by
  // one. The spoken and written versions are built side by side and must keep the same content.
  mBattleResultTTS = Utils::GetTTSText(won ? TTS_FIGHT_WIN : TTS_FIGHT_LOSE,
                                       {LeaderName(mDicTeamInfo, other, true)});
  mBattleResultTXT = Utils::GetString(won ? TTS_FIGHT_WIN : TTS_FIGHT_LOSE,
                                      {LeaderName(mDicTeamInfo, other, false)});
  for (const auto& [item, count] : msg.mapItemScore) {
    const ItemText t = ItemOf(item);
    mBattleResultTTS += Utils::GetTTSText(
        won ? TTS_GET : TTS_LOSE, {Utils::GetNumberTTSText(count), t.spokenUnit, t.spokenName});
    mBattleResultTXT += Utils::GetString(won ? TTS_GET : TTS_LOSE, {count, t.unit, t.name});
  }
}

void CannibalMgr::OnSCannibalPickUpSpot(const SCannibalPickUpSpot& msg) {
  const std::int64_t mine = MyTeam();
  // Only the role's own team hears the outcome, while the counts below are updated for whichever
  // team took the box.
  if (mine != 0 && msg.teamId == mine) {
    switch (msg.result) {
      case SCannibalPickUpSpot::Success:
        Speak(Utils::GetTTSText(TTS_GET_BOX_SUCCESS,
                                {Utils::GetDropInfo(msg.dropInfo, true, true, false)}));
        break;
      case SCannibalPickUpSpot::InBattle:
        Speak(Utils::GetTTSText(TTS_GET_BOX_IN_BATTLE));
        break;
      case SCannibalPickUpSpot::NotExist:
        Speak(Utils::GetTTSText(TTS_GET_BOX_NO_BOX));
        break;
      case SCannibalPickUpSpot::TimeIsUp:
        Speak(Utils::GetTTSText(TTS_GET_BOX_TIME_UP));
        break;
      default:
        break;
    }
  }
  // Only a box actually taken moves items into the team's counts.
  if (msg.result != SCannibalPickUpSpot::Success) return;
  auto team = mDicTeamInfo.find(msg.teamId);
  // The result may name a team not mirrored here; its items are then ignored, not stored under a
  // new, nameless entry.
  if (team == mDicTeamInfo.end()) return;
  for (int part : {1, 2}) {
    auto it = msg.dropInfo.mapDropInfo.find(part);
    // A drop need not contain both parts; a missing one is skipped.
    if (it == msg.dropInfo.mapDropInfo.end()) continue;
    for (const auto& d : it->second.setDropDetailInfo) team->second.mapItemScore[d.id] += d.num;
  }
}

void CannibalMgr::OnSCannibalSpots(const SCannibalSpots& msg) {
  PlaceSpots(msg.setSpots);
  // The boxes are replaced even during a battle; only the notice is withheld then.
  if (!InBattle()) Speak(Utils::GetTTSText(TTS_REFRESH_BOX));
}

void CannibalMgr::OnSCannibalRemoveSpot(const SCannibalRemoveSpot& msg) {
  // Erasing an id that is not in the set is harmless, so a repeated removal leaves the set as it
  // was.
  mSetSpot.erase(msg.spotCfgId);
  hub::World().RemoveSpot(msg.spotCfgId);
}

void CannibalMgr::OnEnterMapFinished(int mapCfgId) {
  const cfg::CannibalCfg* settings = GetCannibalCfg();
  // Other maps are ignored. Spots received before the contest map finished loading are placed now
  // from the stored set.
  if (settings == nullptr || mapCfgId != settings->contestMapCfgId) return;
  for (int spot : mSetSpot) hub::World().AddSpot(spot, -1);
}

// --- Teams -----------------------------------------------------------------------------------

void CannibalMgr::OnSCannibalTeamInfoChanged(const SCannibalTeamInfoChanged& msg) {
  // The whole record is replaced, including the item counts and the battle flag, so the server's
  // figures override those added up here.
  mDicTeamInfo[msg.cannibalTeamInfo.teamId] = msg.cannibalTeamInfo;
}

void CannibalMgr::OnSCannibalTeamLeaveContest(const SCannibalTeamLeaveContest& msg) {
  mDicTeamInfo.erase(msg.teamId);
}

void CannibalMgr::OnSCannibalEnterBattleTeams(const SCannibalEnterBattleTeams& msg) {
  // Unknown teams are skipped and not created, yet the event below still carries both ids.
  for (std::int64_t id : {msg.teamId1, msg.teamId2})
    if (auto it = mDicTeamInfo.find(id); it != mDicTeamInfo.end()) it->second.inBattle = true;
  CannibalEvent::OnEnterBattle.Raise(msg.teamId1, msg.teamId2);
}

void CannibalMgr::OnSCannibalLeaveBattleTeam(const SCannibalLeaveBattleTeam& msg) {
  if (auto it = mDicTeamInfo.find(msg.teamId); it != mDicTeamInfo.end())
    it->second.inBattle = false;
  CannibalEvent::OnLeaveBattle.Raise(msg.teamId);
}

void CannibalMgr::OnSCannibalResult(const SCannibalResult& msg) {
  // Builds the written and spoken texts in step: rank first, then one phrase per item, then the
  // score. The written one takes raw numbers, the spoken one numbers turned into speech text.
  std::string info = Utils::GetString(TTS_OVER_2, {msg.rank});
  std::string tts = Utils::GetTTSText(TTS_OVER_2, {Utils::GetNumberTTSText(msg.rank)});
  for (const auto& [item, count] : msg.mapItemScore) {
    const ItemText t = ItemOf(item);
    info += Utils::GetString(TTS_OVER_3, {t.name, count});
    tts += Utils::GetTTSText(TTS_OVER_3, {t.spokenName, Utils::GetNumberTTSText(count)});
  }
  info += Utils::GetString(TTS_OVER_4, {msg.score});
  tts += Utils::GetTTSText(TTS_OVER_4, {Utils::GetNumberTTSText(msg.score)});
  ui::ViewType menu = ViewManager::Name2Type("InsMainPanel");
  // The panel is hidden only when its type is known and it is showing, before the result joins the
  // pop-up queue.
  if (menu != nullptr && ViewManager::GetInstance().IsShow(menu))
    ViewManager::GetInstance().HideView(menu);
  auto context = std::make_shared<SimpleRewardViewContext>();
  context->rewardContext->title = Utils::GetString(TTS_OVER_1);
  context->rewardContext->info = std::move(info);
  context->rewardContext->tts = std::move(tts);
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->Add(std::move(context));
  else
    engine::Log::Error("[CannibalMgr.OnSCannibalResult] there is no pop-up queue");
}

}  // namespace challenges
