/*
 * Keeps the client's copy of the hot-spring state and stands between the server and the panels.
 * Requests are sent after the local checks some of them have, and change no spring state
 * themselves; the handlers joined by Init update the shared fields and then raise events, speak or
 * queue notices. An interaction runs through several handlers: the invitation or the acceptance
 * stores the partner's name, the acceptance sets isIntering, an audio push starts a repeating
 * sound, and the stop message names the partner and ends the sound. ClearRoleState empties all of
 * this and leaves the handlers joined.
 */
#include "features/activities/SpringMgr.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "audio/VoiceMessageController.h"
#include "config/ActivityTables.h"
#include "config/MapEnums.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "features/activities/SpringInterViewContext.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/SpringEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

using namespace spring::msg;

namespace activities {

engine::Event<> SpringEvents::OnSpringRoleInfo{"SpringEvents.OnSpringRoleInfo"};
engine::Event<> SpringEvents::OnSpringPitState{"SpringEvents.OnSpringPitState"};
engine::Event<> SpringEvents::OnOpenPanel{"SpringEvents.OnOpenPanel"};
engine::Event<const SSpringChallenge&> SpringEvents::OnSpringChallenge{
    "SpringEvents.OnSpringChallenge"};
engine::Event<const SEnterSpring&> SpringEvents::OnEnterSpring{"SpringEvents.OnEnterSpring"};
engine::Event<> SpringEvents::OnOtherRoleChange{"SpringEvents.OnOtherRoleChange"};
engine::Event<int> SpringEvents::OnSInviteInteraction{"SpringEvents.OnSInviteInteraction"};
engine::Event<int> SpringEvents::OnSAcceptInteraction{"SpringEvents.OnSAcceptInteraction"};
engine::Event<const SSpringPit&> SpringEvents::OnSSpringPit{"SpringEvents.OnSSpringPit"};

// Every event defined above is cleared here. A new one has to be added as well, or its listeners
// outlive a reset.
void SpringEvents::Reset() {
  OnSpringRoleInfo.Clear();
  OnOpenPanel.Clear();
  OnSpringChallenge.Clear();
  OnEnterSpring.Clear();
  OnOtherRoleChange.Clear();
  OnSInviteInteraction.Clear();
  OnSAcceptInteraction.Clear();
  OnSpringPitState.Clear();
  OnSSpringPit.Clear();
}

namespace {

// Nothing else in the code refers to these two objects; they exist to hand the reset functions to
// engine::Resets.
const engine::Resets::Entry kEventsEntry{"SpringEvents", engine::Resets::kFeatures,
                                         &SpringEvents::Reset};
const engine::Resets::Entry kMgrEntry{"SpringMgr", engine::Resets::kFeatures, &SpringMgr::Reset};

// The method name serves only the log line. Without a speech controller the text is logged and
// lost, not kept for later.
void Speak(const std::string& text, const char* method) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) {
    engine::Log::Error(std::string("[SpringMgr.") + method +
                       "] there is no speech, not spoken: " + text);
    return;
  }
  tts->Synthesis(text, TTSController::Normal);
}

// Notices wait their turn in the pop-up queue, unlike Speak, which goes straight to the speech
// controller.
void Notice(const std::string& text) {
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->Add(std::make_shared<NoticeViewContext>(text));
  else
    engine::Log::Error("[SpringMgr] there is no pop-up queue, not queued: " + text);
}

void PlayVoice(const std::string& url) {
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->Play(url);
}

// Both ends of the range count: with minLevel 10 and maxLevel 20, levels 10 and 20 pass and 21
// does not. A spring without a table row admits nobody.
bool InLevel(int springCfgId) {
  const cfg::SpringCfg* row = cfg::SpringCfg::Get(springCfgId);
  const int level = hub::Role().Level();
  return row != nullptr && level >= row->minLevel && level <= row->maxLevel;
}

// Without a constants row the limit is 0, so a record added to an empty list is removed again at
// once.
int RecordNum() {
  const cfg::SpringConstantCfg* c = cfg::SpringConstantCfg::First();
  return c ? c->recordNum : 0;
}

}  // namespace

// A function-local static is built on first use, so code that runs during static initialisation
// can call this too.
SpringMgr& SpringMgr::Instance() {
  static SpringMgr instance;
  return instance;
}

void SpringMgr::Init() {
  // The old handlers leave first, so a second Init does not make each message arrive twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&SpringMgr::OnSSpringsTime),
      Net::JoinHandler(&SpringMgr::OnSSprings),
      Net::JoinHandler(&SpringMgr::OnSSpringDetail),
      Net::JoinHandler(&SpringMgr::OnSSpringOpen),
      Net::JoinHandler(&SpringMgr::OnSSpringClose),
      Net::JoinHandler(&SpringMgr::OnSEnterSpring),
      Net::JoinHandler(&SpringMgr::OnSLeaveSpring),
      Net::JoinHandler(&SpringMgr::OnSSpringChallenge),
      Net::JoinHandler(&SpringMgr::OnSSpringChallengeResult),
      Net::JoinHandler(&SpringMgr::OnSSpringBeChallengedResult),
      Net::JoinHandler(&SpringMgr::OnSSpringTalk),
      Net::JoinHandler(&SpringMgr::OnSSpringBattleTalk),
      Net::JoinHandler(&SpringMgr::OnSEnterSpringOther),
      Net::JoinHandler(&SpringMgr::OnSLeaveSpringOther),
      Net::JoinHandler(&SpringMgr::OnSSpringOpenPanel),
      Net::JoinHandler(&SpringMgr::OnSSpringLeftPitNumChanged),
      Net::JoinHandler(&SpringMgr::OnSSpringCurReward),
      Net::JoinHandler(&SpringMgr::OnSInviteInteraction),
      Net::JoinHandler(&SpringMgr::OnSBeInvitedInteraction),
      Net::JoinHandler(&SpringMgr::OnSAcceptInteraction),
      Net::JoinHandler(&SpringMgr::OnSInteractionStop),
      Net::JoinHandler(&SpringMgr::OnSSpringPit),
      Net::JoinHandler(&SpringMgr::OnSSpringAll),
      Net::JoinHandler(&SpringMgr::OnSSpringChangeState),
      Net::JoinHandler(&SpringMgr::OnSAllSpringChangeState),
      Net::JoinHandler(&SpringMgr::OnSSpringSkyReward),
      Net::JoinHandler(&SpringMgr::OnSSpringAudio),
      Net::JoinHandler(&SpringMgr::OnSSpringInterRecord),
  };
  isIntering = false;
}

void SpringMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  // The stored functions undo one join each. Emptying the list keeps a later call from running
  // them again.
  leaveHandlers_.clear();
}

void SpringMgr::Reset() {
  SpringMgr& ins = Instance();
  ins.removeHandlers();
  ins.ClearRoleState();
}

// The order matters for the sound: it is stopped with its timer while the pointer is still set,
// then released, then forgotten. If the pointer stayed, the next interaction would play a released
// sound instead of creating a new one.
void SpringMgr::ClearRoleState() {
  stopInterAudio();
  if (mAudioInter)
    if (AudioController* ac = AudioController::Instance()) ac->Release(mAudioInter);
  mAudioInter.reset();
  isIntering = false;
  mDicSpringInfos.clear();
  mDicSpringLeftPitNums.clear();
  mDicSpringPit2RoleInfo.clear();
  mSpringRecordRoleInfos.clear();
  mRoleSpring = RoleSpring();
  mLeftTime = mReduceTime = NewLeftTime = 0;
  mInteractionName.clear();
  mInteractionNamePinyin.clear();
}

// Whole seconds with the fraction cut off. The start of this clock does not matter, because its
// values are only used to set a deadline and to subtract from it.
int SpringMgr::SecondsSinceStart() {
  return static_cast<int>(engine::Clock::RealTime());
}

// A name is text chosen by a player and ends up inside spoken sentences. The markers are
// neutralised on the finished text, so both the name and its pinyin are covered.
std::string SpringMgr::SpokenName(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

std::string SpringMgr::SpokenReward(const drop::msg::TotalDropInfo& drop) {
  return Utils::GetDropInfo(drop, true, true, false);
}

// --- Requests ----------------------------------------------------------------------------------

void SpringMgr::SpringOpenPanel() {
  // The template argument names the message that answers the request. Requests with no answer to
  // wait for, such as SpringDetailOut, are sent without one.
  OnlineMgr::Ins().Send<SSpringOpenPanel>(CSpringOpenPanel());
}

// The answer replaces the whole pit map, which SpringChallenge and the pit state handlers then
// work on.
void SpringMgr::SpringDetail(int springCfgId) {
  CSpringDetail req;
  req.springCfgId = springCfgId;
  OnlineMgr::Ins().Send<SSpringDetail>(req);
}

void SpringMgr::SpringDetailOut() {
  OnlineMgr::Ins().Send(CSpringDetailOut());
}

// The first check that fails is logged and returned, and nothing is sent. Even when the request
// goes out, the role counts as outside until OnSEnterSpring reports success.
SpringMgr::Refusal SpringMgr::EnterSpring(int springCfgId, int pit) {
  // Only a different spring is refused here: a role in spring 2 is turned away from spring 3,
  // while a request for spring 2 goes on to the other checks.
  if (mRoleSpring.springCfgId > 0 && mRoleSpring.springCfgId != springCfgId) {
    engine::Log::Error("[SpringMgr.EnterSpring] already in a spring, can not enter");
    return Refusal::InAnotherSpring;
  }
  if (hub::World().MapType(hub::Role().MapCfgId()) != cfg::MapType::Normal) {
    engine::Log::Error("[SpringMgr.EnterSpring] only can enter from normal map.");
    return Refusal::NotFromNormalMap;
  }
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[SpringMgr.EnterSpring] can not enter when in a team.");
    return Refusal::InTeam;
  }
  if (!InLevel(springCfgId)) {
    engine::Log::Error("[SpringMgr.EnterSpring] illegal level.");
    return Refusal::IllegalLevel;
  }
  CEnterSpring req;
  req.springCfgId = springCfgId;
  req.pit = pit;
  OnlineMgr::Ins().Send<SEnterSpring>(req);
  return Refusal::None;
}

SpringMgr::Refusal SpringMgr::LeaveSpring() {
  // An id below 1 means the role is in no spring, in line with the 0 that OnSSprings and
  // OnSLeaveSpring store.
  if (mRoleSpring.springCfgId < 1) {
    engine::Log::Error("[SpringMgr.LeaveSpring] not in spring, can not leave");
    return Refusal::NotInSpring;
  }
  OnlineMgr::Ins().Send<SLeaveSpring>(CLeaveSpring());
  return Refusal::None;
}

// The pit must be held in the local pit map, so a detail answer or an entry message has to come
// first.
SpringMgr::Refusal SpringMgr::SpringChallenge(int springCfgId, int pit, bool useItem) {
  if (!mDicSpringPit2RoleInfo.contains(pit)) {
    engine::Log::Error("[SpringMgr.SpringChallenge] no one in pit " + std::to_string(pit));
    return Refusal::NoOneInPit;
  }
  if (useItem) {
    // An item is accepted only when the free challenges are used up: with 2 left, useItem is
    // refused, and with 0 left the bag must hold at least one item. Without useItem the number
    // left is not looked at here.
    if (mRoleSpring.leftChallengeTimes > 0) {
      engine::Log::Error(
          "[SpringMgr.SpringChallenge] still have challenge times, no need to use item.");
      return Refusal::StillHaveChallengeTimes;
    }
    const cfg::SpringConstantCfg* c = GetSpringConstantCfg();
    // A missing constants row is treated like an empty bag, since the item's id is then unknown.
    if (c == nullptr || hub::Bag().GetItemNum(c->challengeItemCfgId) < 1) {
      engine::Log::Error("[SpringMgr.SpringChallenge] do not have challenge item.");
      return Refusal::NoChallengeItem;
    }
  }
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[SpringMgr.SpringChallenge] can not challenge when in a team.");
    return Refusal::InTeam;
  }
  if (!InLevel(springCfgId)) {
    engine::Log::Error("[SpringMgr.SpringChallenge] illegal level.");
    return Refusal::IllegalLevel;
  }
  CSpringChallenge req;
  req.springCfgId = springCfgId;
  req.pit = pit;
  req.useItem = useItem;
  OnlineMgr::Ins().Send<SSpringChallenge>(req);
  return Refusal::None;
}

void SpringMgr::SpringChat(const std::string& url) {
  CSpringTalk req;
  req.url = url;
  OnlineMgr::Ins().Send(req);
}

void SpringMgr::SpringBattleTalk(const std::string& url) {
  CSpringBattleTalk req;
  req.url = url;
  OnlineMgr::Ins().Send(req);
}

void SpringMgr::GetSpringCurReward() {
  OnlineMgr::Ins().Send<SSpringCurReward>(CSpringCurReward());
}

// No local checks are made. The direct answer only reports how the invitation went; the other
// role's decision arrives later through OnSAcceptInteraction.
void SpringMgr::InviteInteraction(int springCfgId, int pit, bool useItem) {
  CInviteInteraction req;
  req.springCfgId = springCfgId;
  req.pit = pit;
  req.useItem = useItem;
  OnlineMgr::Ins().Send<SInviteInteraction>(req);
}

void SpringMgr::AcceptInteraction(bool useItem, int springCfgId, std::int64_t inviteRoleId) {
  CAcceptInteraction req;
  req.useItem = useItem;
  req.springCfgId = springCfgId;
  req.inviteRoleId = inviteRoleId;
  OnlineMgr::Ins().Send<SAcceptInteraction>(req);
}

void SpringMgr::SpringPit(int springCfgId, int pit, int itemId) {
  CSpringPit req;
  req.springCfgId = springCfgId;
  req.pit = pit;
  req.itemId = itemId;
  OnlineMgr::Ins().Send<SSpringPit>(req);
}

void SpringMgr::SpringAllPit(int springCfgId, int itemId) {
  CSpringAll req;
  req.springCfgId = springCfgId;
  req.itemId = itemId;
  OnlineMgr::Ins().Send<SSpringAll>(req);
}

void SpringMgr::SpirngInterRecord() {
  OnlineMgr::Ins().Send<SSpringInterRecord>(CSpringInterRecord());
}

// --- Queries -----------------------------------------------------------------------------------

const SpringInfo* SpringMgr::GetSpringInfo(int springCfgId) const {
  // The pointer leads into the map and is good only until OnSSprings or ClearRoleState empties it,
  // so callers should not keep it.
  auto it = mDicSpringInfos.find(springCfgId);
  return it == mDicSpringInfos.end() ? nullptr : &it->second;
}

int SpringMgr::GetSpringLeftPitNum(int springCfgId) const {
  auto it = mDicSpringLeftPitNums.find(springCfgId);
  // 0 stands both for a full spring and for one the server has not reported yet.
  return it == mDicSpringLeftPitNums.end() ? 0 : it->second;
}

const cfg::SpringConstantCfg* SpringMgr::GetSpringConstantCfg() {
  return cfg::SpringConstantCfg::First();
}

// mLeftTime is a point on the clock, not a duration. Entering at second 100 with 600 seconds left
// stores 700, so at second 160 this returns 540. After the deadline the result is negative.
int SpringMgr::GetAllTime() const {
  return mLeftTime - SecondsSinceStart();
}

void SpringMgr::ShowSpringChatPanelIfCan() {
  const int mapCfgId = hub::World().MapCfgId();
  // Without a current map the panel stays as it is, neither shown nor hidden.
  if (mapCfgId == 0) return;
  ViewManager& views = ViewManager::GetInstance();
  const ui::ViewType type = ViewManager::Name2Type(kChatPanel);
  if (hub::World().MapType(mapCfgId) != cfg::MapType::HotSpring) {
    if (views.IsShow(type)) views.HideView(type);
    return;
  }
  // The test avoids showing the panel a second time when this is called again on the same map.
  if (!views.IsShow(type)) views.ShowView(kChatPanel, -1, {}, false, true);
}

// --- Server messages ---------------------------------------------------------------------------

void SpringMgr::OnSSpringsTime(SSpringsTime& msg) {
  // The new time is only stored here; it becomes a deadline when the role enters a spring.
  mReduceTime = msg.reduceTime;
  NewLeftTime = msg.newLeftTime;
}

// A full snapshot: the springs, the counters and the records are replaced, not merged. The role is
// set to no spring with pit -1, because the leave handler takes 0 and above as a real pit.
void SpringMgr::OnSSprings(SSprings& msg) {
  mRoleSpring.springCfgId = 0;
  mRoleSpring.pit = -1;
  mDicSpringInfos.clear();
  for (const SpringInfo& s : msg.setSpringInfo) mDicSpringInfos[s.springCfgId] = s;
  mRoleSpring.leftTime = msg.leftTime;
  mRoleSpring.leftChallengeTimes = msg.leftChallengeTimes;
  mRoleSpring.leftInteractionTimes = msg.leftInteractionTimes;
  mSpringRecordRoleInfos = msg.listSpringRecordRoleInfo;
}

void SpringMgr::OnSSpringDetail(SSpringDetail& msg) {
  mDicSpringPit2RoleInfo = msg.mapPit2RoleInfo;
  SpringEvents::OnSpringRoleInfo.Raise();
}

void SpringMgr::OnSSpringOpen(SSpringOpen& msg) {
  auto it = mDicSpringInfos.find(msg.springCfgId);
  // An unknown spring is ignored. Using operator[] here would add an entry with nothing but the
  // open flag filled in.
  if (it != mDicSpringInfos.end()) it->second.open = true;
}

void SpringMgr::OnSSpringClose(SSpringClose& msg) {
  auto it = mDicSpringInfos.find(msg.springCfgId);
  if (it != mDicSpringInfos.end()) it->second.open = false;
}

void SpringMgr::OnSEnterSpring(SEnterSpring& msg) {
  if (msg.result == SEnterSpring::Success) {
    mRoleSpring.springCfgId = msg.springCfgId;
    mRoleSpring.pit = msg.pit;
    // The role's own entry is put together from hub::Role(), so the pit map shows the role at once
    // without another detail request.
    SpringRoleInfo own;
    hub::IRole& role = hub::Role();
    own.roleId = role.RoleId();
    own.roleName = role.Name();
    own.roleNamePinYin = role.NamePinyin();
    own.combat = role.Combat();
    own.level = role.Level();
    own.pit = msg.pit;
    mDicSpringPit2RoleInfo[msg.pit] = own;
    // Turns the remaining seconds into the deadline that GetAllTime counts down to.
    mLeftTime = NewLeftTime + SecondsSinceStart();
  }
  // Raised for failures too, so listeners have to look at the result in the message.
  SpringEvents::OnEnterSpring.Raise(msg);
}

void SpringMgr::OnSLeaveSpring(SLeaveSpring& msg) {
  // The own entry leaves the pit map with the role, so the list no longer shows it soaking.
  if (mRoleSpring.pit >= 0) {
    // This has to run before the pit is set to -1 below. The role id is compared because the pit
    // may already hold someone else, for example the winner of a battle for it, whose entry must
    // stay.
    auto it = mDicSpringPit2RoleInfo.find(mRoleSpring.pit);
    if (it != mDicSpringPit2RoleInfo.end() && it->second.roleId == hub::Role().RoleId())
      mDicSpringPit2RoleInfo.erase(it);
  }
  mRoleSpring.springCfgId = 0;
  mRoleSpring.pit = -1;
  mRoleSpring.leftTime = msg.leftTime;
  // The rest is kept in both places, so that the next entry sets its deadline from what is left
  // now and not from the old value.
  NewLeftTime = msg.leftTime;
  const std::string leftNotice =
      Utils::GetTTSText(TTS_LEAVE_SPRING) + "," + SpokenReward(msg.dropInfo);
  // A lost battle and a successful voluntary leave get the notice with the reward. A voluntary
  // leave answered with InBattle or Closed raises an event instead, and other combinations stay
  // silent.
  if (msg.reason == SLeaveSpring::LoseBattle) {
    Notice(leftNotice);
  } else if (msg.reason == SLeaveSpring::Voluntary) {
    if (msg.result == SLeaveSpring::Success)
      Notice(leftNotice);
    else if (msg.result == SLeaveSpring::InBattle || msg.result == SLeaveSpring::Closed)
      SpringEvent::OnLeaveSpring.Raise(msg.result, msg.reason);
  }
}

void SpringMgr::OnSSpringChallenge(SSpringChallenge& msg) {
  // The lower bound matters for a challenge paid with an item: the count is already 0 then, and 0
  // - 1 is held at 0.
  if (msg.result == SSpringChallenge::Success)
    mRoleSpring.leftChallengeTimes = std::max(0, mRoleSpring.leftChallengeTimes - 1);
  SpringEvents::OnSpringChallenge.Raise(msg);
}

void SpringMgr::OnSSpringChallengeResult(SSpringChallengeResult& msg) {
  mSpringRecordRoleInfos.push_back(msg.springRecordRoleInfo);
  // The newest record is at the end, so the oldest goes from the front. With a limit of 20 and a
  // full list, the new record makes 21 and one removal brings it back to 20.
  if (static_cast<int>(mSpringRecordRoleInfos.size()) > RecordNum())
    mSpringRecordRoleInfos.erase(mSpringRecordRoleInfos.begin());
  Notice(Utils::GetTTSText(msg.win ? TTS_CHALLENGE_WIN : TTS_CHALLENGE_LOSE));
}

// Challenges received share the record list and its limit with those the role made itself; only
// the notice texts differ.
void SpringMgr::OnSSpringBeChallengedResult(SSpringBeChallengedResult& msg) {
  mSpringRecordRoleInfos.push_back(msg.springRecordRoleInfo);
  if (static_cast<int>(mSpringRecordRoleInfos.size()) > RecordNum())
    mSpringRecordRoleInfos.erase(mSpringRecordRoleInfos.begin());
  Notice(Utils::GetTTSText(msg.win ? TTS_BE_CHALLENGE_WIN : TTS_BE_CHALLENGE_LOSE));
}

void SpringMgr::OnSSpringTalk(SSpringTalk& msg) {
  PlayVoice(msg.url);
}

void SpringMgr::OnSSpringBattleTalk(SSpringBattleTalk& msg) {
  PlayVoice(msg.url);
}

void SpringMgr::OnSEnterSpringOther(SEnterSpringOther& msg) {
  // Whoever the map held in this pit is overwritten, so a newcomer replaces the old entry even if
  // the leave message has not come yet.
  mDicSpringPit2RoleInfo[msg.pit] = msg.springRoleInfo;
  SpringEvents::OnOtherRoleChange.Raise();
}

void SpringMgr::OnSLeaveSpringOther(SLeaveSpringOther& msg) {
  auto it = mDicSpringPit2RoleInfo.find(msg.pit);
  // The role id guards against messages in the other order. If B has already entered the pit when
  // A's leave arrives, the entry belongs to B and stays, and neither speech nor event follows.
  if (it == mDicSpringPit2RoleInfo.end() || it->second.roleId != msg.roleId) return;
  mDicSpringPit2RoleInfo.erase(it);
  // Only a lost battle is spoken, with the loser named first and the attacker second. Other
  // reasons just remove the entry and raise the event.
  if (msg.reason == SLeaveSpringOther::LoseBattle)
    Speak(Utils::GetTTSText(
              TTS_BE_LEAVE_SPRING,
              {SpokenName(msg.springRoleInfo.roleName, msg.springRoleInfo.roleNamePinYin),
               SpokenName(msg.attackerSpringRoleInfo.roleName,
                          msg.attackerSpringRoleInfo.roleNamePinYin)}),
          "OnSLeaveSpringOther");
  SpringEvents::OnOtherRoleChange.Raise();
}

void SpringMgr::OnSSpringOpenPanel(SSpringOpenPanel& msg) {
  // The answer replaces every count, while OnSSpringLeftPitNumChanged later corrects single
  // springs.
  mDicSpringLeftPitNums = msg.mapSpringCfgId2LeftPitNum;
  SpringEvents::OnOpenPanel.Raise();
}

void SpringMgr::OnSSpringLeftPitNumChanged(SSpringLeftPitNumChanged& msg) {
  // A spring not yet in the map is added. No event is raised, so the new count is seen when the
  // map is next read.
  mDicSpringLeftPitNums[msg.springCfgId] = msg.leftPitNum;
}

void SpringMgr::OnSSpringCurReward(SSpringCurReward& msg) {
  // Only the entry under key 1 is turned into text. If it is absent an empty reward is raised, so
  // the one who asked still gets an answer.
  auto it = msg.dropInfo.mapDropInfo.find(1);
  const std::string reward = it == msg.dropInfo.mapDropInfo.end()
                                 ? std::string()
                                 : Utils::GetDropInfo(it->second, true, true, false);
  SpringEvent::OnSpringCurReward.Raise(reward);
}

void SpringMgr::OnSInviteInteraction(SInviteInteraction& msg) {
  SpringEvents::OnSInviteInteraction.Raise(msg.result);
}

void SpringMgr::OnSBeInvitedInteraction(SBeInvitedInteraction& msg) {
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[SpringMgr.OnSBeInvitedInteraction] there is no pop-up queue");
    return;
  }
  // A false result drops the invitation. The queue compares the inviter's role id, which keeps one
  // inviter from filling it with repeated invitations.
  if (!queue->IsSpringInter(msg.inviterRoleId)) return;
  queue->Add(
      std::make_shared<SpringInterViewContext>(std::make_shared<SBeInvitedInteraction>(msg)));
  // Kept beyond the panel's life, because OnSInteractionStop names the partner from here. An
  // invitation that was not queued must not change it.
  mInteractionName = msg.inviterName;
  mInteractionNamePinyin = msg.inviterNamePinyin;
}

// The same message serves both sides of an interaction: the role that accepted and the role whose
// invitation was accepted. A failure clears the stored partner, and either way the event is raised
// last, when the fields are up to date.
void SpringMgr::OnSAcceptInteraction(SAcceptInteraction& msg) {
  if (msg.result != SAcceptInteraction::Success) {
    mInteractionName.clear();
    mInteractionNamePinyin.clear();
  } else {
    isIntering = true;
    // With the invitation panel showing, this role is the one that accepted: the panel speaks the
    // result and the name is already stored from the invitation. Otherwise this role did the
    // inviting, so the acceptance is spoken here, the partner's name is taken from the message and
    // one interaction is used up.
    if (!ViewManager::GetInstance().IsShow(ViewManager::Name2Type(kInterPanel))) {
      Speak(Utils::GetTTSText(TTS_OPP_ACCEPT_INTER, {SpokenName(msg.oppName, msg.oppNamePinyin)}),
            "OnSAcceptInteraction");
      mInteractionName = msg.oppName;
      mInteractionNamePinyin = msg.oppNamePinyin;
      mRoleSpring.leftInteractionTimes = std::max(0, mRoleSpring.leftInteractionTimes - 1);
    }
  }
  SpringEvents::OnSAcceptInteraction.Raise(msg.result);
}

void SpringMgr::OnSInteractionStop(SInteractionStop& msg) {
  // The partner comes from the stored name and the polluter from the message. Both are prepared
  // once, as several of the cases below use them.
  const std::string partner = SpokenName(mInteractionName, mInteractionNamePinyin);
  const std::string polluter = SpokenName(msg.polluteName, msg.polluteNamePinyin);
  std::string text;
  switch (msg.result) {
    case SInteractionStop::Timeout:
      // A timeout is the only ending that reads a reward from the message.
      text = Utils::GetTTSText(TTS_STOP_TIMEOUT, {partner, SpokenReward(msg.dropInfo)});
      break;
    case SInteractionStop::OppLeave:
      text = Utils::GetTTSText(TTS_STOP_OPPLEAVE, {partner});
      break;
    case SInteractionStop::OppBattle:
      text = Utils::GetTTSText(TTS_STOP_OPPBATTLE, {partner});
      break;
    case SInteractionStop::MyisPolluted:
      text = Utils::GetTTSText(TTS_STOP_MYPOLLUTE, {polluter});
      break;
    case SInteractionStop::OppisPolluted:
      // This text takes two names, so their order matters: first the polluter, then the partner.
      text = Utils::GetTTSText(TTS_STOP_OPPPOLLUTE, {polluter, partner});
      break;
    case SInteractionStop::MyBattle:
      text = Utils::GetTTSText(TTS_STOP_MYBATTLE);
      break;
    case SInteractionStop::MyLeave:
      text = Utils::GetTTSText(TTS_STOP_MYLEAVE);
      break;
    case SInteractionStop::MyBattleLose:
      text = Utils::GetTTSText(TTS_STOP_MYBATTLELOSE);
      break;
    case SInteractionStop::OppBattleLose:
      text = Utils::GetTTSText(TTS_STOP_OPPBATTLELOSET, {partner});
      break;
    case SInteractionStop::AllPollute:
      text = Utils::GetTTSText(TTS_STOP_ALLPOLLUTE, {polluter});
      break;
    default:
      break;
  }
  Speak(text, "OnSInteractionStop");
  // Cleared together with the timer, since a tick plays the sound only while this is set.
  isIntering = false;
  stopInterAudio();
}

// One answer goes out twice: in full on SpringEvents, and as the bare result on the hub's
// SpringEvent.
void SpringMgr::OnSSpringPit(SSpringPit& msg) {
  SpringEvents::OnSSpringPit.Raise(msg);
  SpringEvent::OnSSpringPit.Raise(msg.result);
}

void SpringMgr::OnSSpringAll(SSpringAll& msg) {
  // The reward is already made into spoken text here, so listeners need not know the drop message.
  SpringEvent::OnSSpringAll.Raise(msg.result, SpokenReward(msg.dropInfo));
}

void SpringMgr::OnSSpringChangeState(SSpringChangeState& msg) {
  // A pit the map does not hold has no role to carry its state: it is skipped.
  auto it = mDicSpringPit2RoleInfo.find(msg.pit);
  if (it != mDicSpringPit2RoleInfo.end()) it->second.springPitInfo = msg.springPitInfo;
  // Raised even when the pit was skipped, so listeners must not take it as proof of a change.
  SpringEvents::OnSpringPitState.Raise();
}

void SpringMgr::OnSAllSpringChangeState(SAllSpringChangeState& msg) {
  // A held pit the message leaves out keeps its state.
  for (auto& [pit, role] : mDicSpringPit2RoleInfo) {
    // The loop runs over the held pits and not over the message, so a state for a pit without a
    // role adds no empty entry.
    auto it = msg.mappit2SpringPitInfo.find(pit);
    if (it != msg.mappit2SpringPitInfo.end()) role.springPitInfo = it->second;
  }
  SpringEvents::OnSpringPitState.Raise();
}

void SpringMgr::OnSSpringSkyReward(SSpringSkyReward& msg) {
  Speak(Utils::GetTTSText(TTS_ALLSKY,
                          {SpokenName(msg.skyName, msg.skyNamePinyin), SpokenReward(msg.dropInfo)}),
        "OnSSpringSkyReward");
}

void SpringMgr::OnSSpringAudio(SSpringAudio& msg) {
  const cfg::SpringConstantCfg* c = GetSpringConstantCfg();
  // Only the configured interaction sound is repeated by a timer. Any other id goes to PlayAudio
  // directly, and so does every id when the constants row is missing.
  if (c == nullptr || msg.audioId != c->interAudioCfgId) {
    ProjectUtils::PlayAudio(msg.audioId, 1, 0);
    return;
  }
  // A repeated push restarts the timer. Without this cancel the old id would be overwritten, and
  // its timer would keep running with no way to stop it.
  if (interAudioTimeId != 0) TimeUtil::CancelCall(interAudioTimeId);
  interAudioTimeId =
      TimeUtil::RepeatCall(kInterAudioDelay, kInterAudioPeriod,
                           [](const std::vector<std::any>&) { Instance().skyAudioDown(); });
}

// One tick of the timer. If the interaction is over, or never began, the tick stops the timer
// itself.
void SpringMgr::skyAudioDown() {
  if (!isIntering) {
    stopInterAudio();
    return;
  }
  if (!mAudioInter) {
    const cfg::SpringConstantCfg* c = GetSpringConstantCfg();
    AudioController* ac = AudioController::Instance();
    // The timer is left running here, so the next tick tries again to create the sound.
    if (c == nullptr || ac == nullptr) return;
    mAudioInter = ac->Create(c->interAudioCfgId, nullptr, {}, "");
  }
  // The sound is created on the first tick that can do so and reused on the later ones. Create may
  // have returned nothing, so it is tested again.
  if (mAudioInter) mAudioInter->Play();
}

// Can be called at any time, with or without a sound or a timer. The sound object is kept for the
// next interaction; only ClearRoleState releases it.
void SpringMgr::stopInterAudio() {
  if (mAudioInter) mAudioInter->Stop();
  if (interAudioTimeId != 0) TimeUtil::CancelCall(interAudioTimeId);
  // 0 marks that no timer runs, so it is set only after the cancel has used the id.
  interAudioTimeId = 0;
}

void SpringMgr::OnSSpringInterRecord(SSpringInterRecord& msg) {
  std::vector<hub::IActivities::SpringInterRecord> records;
  for (const SpringInterRecordRoleInfo& r : msg.listSpringInterRecordRoleInfo)
    records.push_back(
        {r.roleId, r.roleName, r.roleNamePinYin, r.ifUse, r.itemCfgId, r.timestamp, r.springCfgId});
  SpringEvent::OnSSpringInterRecord.Raise(records);
}

}  // namespace activities
