/*
 * Keeps the client's copy of the arena in one shared object and moves messages both ways between
 * it and the server. Init joins the handlers to the network; those that bring state write it to
 * the fields, and those the panel reacts to raise a BloodyEvent. Requests go the other way: the
 * ones that answer a bool run their checks first, and IsAutoMatching changes when a reply comes,
 * not when a request leaves. Init has to run before replies can arrive, and again after Reset,
 * which gives the handlers up; ClearRoleState keeps them.
 */
#include "features/pvp/BloodyMgr.h"

#include <algorithm>

#include "audio/VoiceKit.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"

using namespace bloody::msg;

namespace pvp {

engine::Event<int> BloodyEvent::OnAutoMatch{"BloodyEvent.OnAutoMatch"};
engine::Event<> BloodyEvent::OnCancelAutoMatch{"BloodyEvent.OnCancelAutoMatch"};
engine::Event<> BloodyEvent::OnMatchSucceed{"BloodyEvent.OnMatchSucceed"};
engine::Event<int> BloodyEvent::OnEnterBloody{"BloodyEvent.OnEnterBloody"};
engine::Event<> BloodyEvent::OnMatchTimeIsUp{"BloodyEvent.OnMatchTimeIsUp"};
engine::Event<const SBloodyNotifyChallenge&> BloodyEvent::OnNotifyChallenge{
    "BloodyEvent.OnNotifyChallenge"};
engine::Event<const SCheckBloodyMyRank&> BloodyEvent::OnCheckBloodyMyRank{
    "BloodyEvent.OnCheckBloodyMyRank"};
engine::Event<const SCheckBloodyMyWinRate&> BloodyEvent::OnCheckBloodyMyWinRate{
    "BloodyEvent.OnCheckBloodyMyWinRate"};
engine::Event<const SCheckBloodyXianshiTask&> BloodyEvent::OnCheckBloodyXianShiTask{
    "BloodyEvent.OnCheckBloodyXianShiTask"};
engine::Event<const SCheckBloodyFactionPointRank&> BloodyEvent::OnCheckBloodyFactionPoint{
    "BloodyEvent.OnCheckBloodyFactionPoint"};
engine::Event<const SCheckBloodyOtherRank&> BloodyEvent::OnSCheckBloodyOtherRank{
    "BloodyEvent.OnSCheckBloodyOtherRank"};
engine::Event<int> BloodyEvent::OnSGetBloodyReward{"BloodyEvent.OnSGetBloodyReward"};

// Drops the listeners of the twelve events. An event added above needs a line here too, or its
// listeners outlive a reset.
void BloodyEvent::Reset() {
  OnAutoMatch.Clear();
  OnCancelAutoMatch.Clear();
  OnMatchSucceed.Clear();
  OnEnterBloody.Clear();
  OnMatchTimeIsUp.Clear();
  OnNotifyChallenge.Clear();
  OnCheckBloodyMyRank.Clear();
  OnCheckBloodyMyWinRate.Clear();
  OnCheckBloodyXianShiTask.Clear();
  OnCheckBloodyFactionPoint.Clear();
  OnSCheckBloodyOtherRank.Clear();
  OnSGetBloodyReward.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"pvp::BloodyEvent", engine::Resets::kFeatures,
                                         &BloodyEvent::Reset};
const engine::Resets::Entry kMgrEntry{"BloodyMgr", engine::Resets::kFeatures, &BloodyMgr::Reset};

// Each check logs its text when it fails.
bool Check(bool ok, const char* failure) {
  if (!ok) engine::Log::Error(failure);
  return ok;
}

// Asks the guide about function id 36. This is separate from IsOpen, which the server's messages
// set and which no request here tests.
bool FunctionOpen() {
  return hub::Guide().IsFunctionOpen(BloodyMgr::kFunctionBloody);
}

bool NotInTeam() {
  return hub::Team().GetTeamState() == hub::ITeam::NoTeam;
}

int CurrentMapType() {
  hub::IWorld& world = hub::World();
  return world.MapType(world.MapCfgId());
}

template <class Event, class... Args>
void RaiseIfHeard(Event& event, const Args&... args) {
  if (!event.Empty()) event.Raise(args...);
}

}  // namespace

// Built on the first call and kept until the program ends. Reset assigns over this same object, so
// a reference taken earlier stays valid.
BloodyMgr& BloodyMgr::Instance() {
  static BloodyMgr ins;
  return ins;
}

// Leaves the earlier registrations before the list is replaced, so a second Init does not join the
// handlers twice. Assigning first would lose the functions that undo the old ones. A new handler
// receives nothing until it is listed here.
void BloodyMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&BloodyMgr::OnSBloody),
      Net::JoinHandler(&BloodyMgr::OnSBloodyOpen),
      Net::JoinHandler(&BloodyMgr::OnSBloodyClose),
      Net::JoinHandler(&BloodyMgr::OnSBloodyPointChanged),
      Net::JoinHandler(&BloodyMgr::OnSBloodyWinStreakChanged),
      Net::JoinHandler(&BloodyMgr::OnSBloodyAutoMatch),
      Net::JoinHandler(&BloodyMgr::OnSBloodyMatchSucceed),
      Net::JoinHandler(&BloodyMgr::OnSCancelBloodyAutoMatch),
      Net::JoinHandler(&BloodyMgr::OnSAddBloodyRecord),
      Net::JoinHandler(&BloodyMgr::OnSBloodyChat),
      Net::JoinHandler(&BloodyMgr::OnSEnterBloody),
      Net::JoinHandler(&BloodyMgr::OnSLeaveBloody),
      Net::JoinHandler(&BloodyMgr::OnSBloodyRank),
      Net::JoinHandler(&BloodyMgr::OnSMyBloodyRank),
      Net::JoinHandler(&BloodyMgr::OnSBloodyMatchTimeIsUp),
      Net::JoinHandler(&BloodyMgr::OnSBloodyNotifyChallenge),
      Net::JoinHandler(&BloodyMgr::OnSBloodyLeftRewardTimes),
      Net::JoinHandler(&BloodyMgr::OnSCheckBloodyMyRank),
      Net::JoinHandler(&BloodyMgr::OnSCheckBloodyMyWinRate),
      Net::JoinHandler(&BloodyMgr::OnSBloodyInfo),
      Net::JoinHandler(&BloodyMgr::OnSCheckBloodyXianshiTask),
      Net::JoinHandler(&BloodyMgr::OnSCheckBloodyFactionPointRank),
      Net::JoinHandler(&BloodyMgr::OnSBloodyRankExpChanged),
      Net::JoinHandler(&BloodyMgr::OnSCheckBloodyOtherRank),
      Net::JoinHandler(&BloodyMgr::OnSGetBloodyReward),
  };
}

void BloodyMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void BloodyMgr::Reset() {
  BloodyMgr& ins = Instance();
  // Must come before the assignment: that replaces leaveHandlers_ with an empty list, and the
  // registrations could then no longer be undone.
  ins.removeHandlers();
  ins = BloodyMgr();
}

// Carries the registrations over the wipe, so the next role's messages still arrive without
// another Init. Assigning a fresh object also covers fields added later, with the defaults from
// the class.
void BloodyMgr::ClearRoleState() {
  auto handlers = std::move(leaveHandlers_);
  *this = BloodyMgr();
  leaveHandlers_ = std::move(handlers);
}

const cfg::BloodyCfg* BloodyMgr::Settings() {
  return cfg::BloodyCfg::Get(cfg::Consts::BLOODY_CFG_ID);
}

std::string BloodyMgr::GetDuanWeiName(int currank, bool isTTS) {
  const cfg::BloodyDuanweiCfg* tier = cfg::BloodyDuanweiCfg::Get(currank);
  if (tier == nullptr) {
    engine::Log::Warning("[BloodyMgr.GetDuanWeiName] no tier " + std::to_string(currank));
    return {};
  }
  return cfg::BloodyDuanweiCfg::TierName(*tier, isTTS);
}

std::string BloodyMgr::GetXianShiTaskName(const cfg::BloodyXianShiTaskCfg& row, bool isTTS) {
  return isTTS ? row.bloodytasknamepinyin : row.bloodytaskname;
}

// The checks stop at the first failure, so one refusal logs one text. True means the request was
// handed to Send; whether the role got in comes later through OnSEnterBloody.
bool BloodyMgr::EnterBloody() {
  if (!Check(FunctionOpen(), "[BloodyMgr.EnterBloody] bloody function is not open yet") ||
      !Check(NotInTeam(), "[BloodyMgr.EnterBloody] can not enter when in team") ||
      !Check(CurrentMapType() == cfg::MapType::Normal,
             "[BloodyMgr.EnterBloody] can not enter when not from normal map"))
    return false;
  OnlineMgr::Ins().Send<SEnterBloody>(CEnterBloody{});
  return true;
}

bool BloodyMgr::LeaveBloody() {
  if (!Check(FunctionOpen(), "[BloodyMgr.LeaveBloody] bloody function is not open yet") ||
      !Check(CurrentMapType() == cfg::MapType::Bloody,
             "[BloodyMgr.LeaveBloody] must in bloody map"))
    return false;
  OnlineMgr::Ins().Send<SLeaveBloody>(CLeaveBloody{});
  return true;
}

// Unlike EnterBloody this tests neither team nor map, so the panel can send it while the role is
// still on its way to the arena map.
bool BloodyMgr::InBloody() {
  if (!Check(FunctionOpen(), "[BloodyMgr.InBloody] bloody function is not open yet")) return false;
  OnlineMgr::Ins().Send(CInBloody{});
  return true;
}

bool BloodyMgr::OutBloody() {
  if (!Check(FunctionOpen(), "[BloodyMgr.OutBloody] bloody function is not open yet")) return false;
  OnlineMgr::Ins().Send(COutBloody{});
  return true;
}

// IsAutoMatching is read but not set here; OnSBloodyAutoMatch sets it when the server answers with
// Success.
bool BloodyMgr::AutoMatch() {
  if (!Check(FunctionOpen(), "[BloodyMgr.AutoMatch]bloody function is not open yet.") ||
      !Check(NotInTeam(), "[BloodyMgr.AutoMatch]cannot auto match when in team.") ||
      !Check(!IsAutoMatching, "[BloodyMgr.AutoMatch]is already matching."))
    return false;
  OnlineMgr::Ins().Send<SBloodyAutoMatch>(CBloodyAutoMatch{});
  return true;
}

// Needs IsAutoMatching, so a call made after AutoMatch but before the Success reply is refused.
// The flag is cleared by the reply, not here.
bool BloodyMgr::CancelAutoMatch() {
  if (!Check(FunctionOpen(), "[BloodyMgr.CancelAutoMatch]bloody function is not open yet.") ||
      !Check(NotInTeam(), "[BloodyMgr.CancelAutoMatch]cannot cancel auto match when in team.") ||
      !Check(IsAutoMatching, "[BloodyMgr.CancelAutoMatch]is not matching."))
    return false;
  OnlineMgr::Ins().Send<SCancelBloodyAutoMatch>(CCancelBloodyAutoMatch{});
  return true;
}

bool BloodyMgr::GetMyBloodyRank() {
  if (!Check(FunctionOpen(), "[BloodyMgr.GetMyBloodyRank] bloody function is not open yet"))
    return false;
  OnlineMgr::Ins().Send<SMyBloodyRank>(CMyBloodyRank{});
  return true;
}

bool BloodyMgr::GetBloodyRankNew(int bigrank) {
  if (!Check(FunctionOpen(), "[BloodyMgr.GetBloodyRank] bloody function is not open yet") ||
      !Check(bigrank >= 0, "[BloodyMgr.GetBloodyRank] bigrank less than 0"))
    return false;
  CBloodyRank m;
  m.bigrank = bigrank;
  OnlineMgr::Ins().Send<SBloodyRank>(m);
  return true;
}

// This query and the five requests that follow send without checks and keep no state. The answer
// reaches only those who are joined to the matching event when it arrives.
void BloodyMgr::CheckBloodyMyRank() {
  OnlineMgr::Ins().Send<SCheckBloodyMyRank>(CCheckBloodyMyRank{});
}

void BloodyMgr::CheckBloodyMyWinRate() {
  OnlineMgr::Ins().Send<SCheckBloodyMyWinRate>(CCheckBloodyMyWinRate{});
}

void BloodyMgr::CheckBloodyXianShiTask() {
  OnlineMgr::Ins().Send<SCheckBloodyXianshiTask>(CCheckBloodyXianshiTask{});
}

void BloodyMgr::CheckBloodyFactionPointRank() {
  OnlineMgr::Ins().Send<SCheckBloodyFactionPointRank>(CCheckBloodyFactionPointRank{});
}

void BloodyMgr::CheckBloodyOtherRank(std::int64_t opproleId) {
  CCheckBloodyOtherRank m;
  m.opproleId = opproleId;
  OnlineMgr::Ins().Send<SCheckBloodyOtherRank>(m);
}

void BloodyMgr::GetBloodyReward(int id, int tasktype) {
  CGetBloodyReward m;
  m.id = id;
  m.tasktype = tasktype;
  OnlineMgr::Ins().Send<SGetBloodyReward>(m);
}

// Tests for a battle of any type; choosing the arena is the caller's task. The receiving side,
// OnSBloodyChat, does test the type.
bool BloodyMgr::Chat(const std::string& url) {
  if (!Check(FunctionOpen(), "[BloodyMgr.Chat] function is not open yet") ||
      !Check(hub::Battle().InBattle(), "[BloodyMgr.Chat] not in battle can not chat"))
    return false;
  CBloodyChat m;
  m.url = url;
  OnlineMgr::Ins().Send(m);
  return true;
}

// A full snapshot: it overwrites the fields rather than adding to them. A search under way is
// taken as ended, and DeltaPoint keeps its old value because no change of points is reported here.
void BloodyMgr::OnSBloody(const SBloody& msg) {
  IsOpen = msg.isOpen;
  Point = msg.point;
  IsAutoMatching = false;
  WinStreak = msg.winStreak;
  LeftChallengeTimes = msg.leftChallengeTimes;
  RecordList = msg.listRecord;
}

void BloodyMgr::OnSBloodyOpen(const SBloodyOpen&) {
  IsOpen = true;
}

void BloodyMgr::OnSBloodyClose(const SBloodyClose&) {
  IsOpen = false;
}

void BloodyMgr::OnSBloodyPointChanged(const SBloodyPointChanged& msg) {
  // Taken before Point is overwritten; the other way round it would be 0. Going from 1200 points
  // to 1185 gives -15.
  DeltaPoint = msg.point - Point;
  Point = msg.point;
}

void BloodyMgr::OnSBloodyWinStreakChanged(const SBloodyWinStreakChanged& msg) {
  WinStreak = msg.winStreak;
}

// A refusal leaves the flag as it was. The flag is set before the event, so a listener that
// answers by calling CancelAutoMatch passes its check.
void BloodyMgr::OnSBloodyAutoMatch(const SBloodyAutoMatch& msg) {
  if (msg.result == SBloodyAutoMatch::Success) IsAutoMatching = true;
  RaiseIfHeard(BloodyEvent::OnAutoMatch, msg.result);
}

void BloodyMgr::OnSBloodyMatchSucceed(const SBloodyMatchSucceed&) {
  IsAutoMatching = false;
  RaiseIfHeard(BloodyEvent::OnMatchSucceed);
}

void BloodyMgr::OnSCancelBloodyAutoMatch(const SCancelBloodyAutoMatch&) {
  // Cleared before the event, so a listener may call AutoMatch at once without being refused as
  // already matching.
  IsAutoMatching = false;
  RaiseIfHeard(BloodyEvent::OnCancelAutoMatch);
}

void BloodyMgr::OnSAddBloodyRecord(const SAddBloodyRecord& msg) {
  RecordList.push_back(msg.bloodyRecordInfo);
  const cfg::BloodyCfg* settings = Settings();
  if (settings == nullptr) {
    engine::Log::Warning(
        "[BloodyMgr.OnSAddBloodyRecord] no arena settings row: records not trimmed");
    return;
  }
  // The max turns a negative recordNum into 0; cast directly it would become a huge size and
  // nothing would be trimmed.
  const std::size_t keep = static_cast<std::size_t>(std::max(settings->recordNum, 0));
  // The size test keeps the end of the erased range inside the list. With 12 records and keep at
  // 10 the first two, the oldest, go; with keep at 0 the list is emptied.
  if (RecordList.size() > keep)
    RecordList.erase(RecordList.begin(), RecordList.end() - static_cast<std::ptrdiff_t>(keep));
}

void BloodyMgr::OnSBloodyChat(const SBloodyChat& msg) {
  hub::IBattle& battle = hub::Battle();
  // A clip that arrives after the battle, or during a friend duel or a hot-spring battle, is
  // dropped without a log.
  if (!battle.InBattle() || battle.BattleType() != kBattleTypeBloody) return;
  if (!audio::VoiceKit::IsServiceFileId(msg.url)) {
    engine::Log::Warning("[BloodyMgr.OnSBloodyChat] a voice message without a valid id");
    return;
  }
  if (VoiceMessageController* voice = ProjectUtils::GetVoiceMessageController())
    voice->Play(msg.url);
}

void BloodyMgr::OnSEnterBloody(const SEnterBloody& msg) {
  RaiseIfHeard(BloodyEvent::OnEnterBloody, msg.result);
}

void BloodyMgr::OnSLeaveBloody(const SLeaveBloody&) {}

void BloodyMgr::OnSBloodyRank(const SBloodyRank& msg) {
  // An empty page leaves the previous rows in place, so the list alone does not show that a
  // request found nothing.
  if (!msg.listBloodyRankRoleInfo.empty()) RankRoleInfoListnew = msg.listBloodyRankRoleInfo;
}

// BigRank has two sources, this message and the tier row in OnSBloodyInfo; the later message wins.
void BloodyMgr::OnSMyBloodyRank(const SMyBloodyRank& msg) {
  Rank = msg.rank;
  BigRank = msg.bigrank;
}

void BloodyMgr::OnSBloodyMatchTimeIsUp(const SBloodyMatchTimeIsUp&) {
  IsAutoMatching = false;
  RaiseIfHeard(BloodyEvent::OnMatchTimeIsUp);
}

void BloodyMgr::OnSBloodyNotifyChallenge(const SBloodyNotifyChallenge& msg) {
  RaiseIfHeard(BloodyEvent::OnNotifyChallenge, msg);
}

void BloodyMgr::OnSBloodyLeftRewardTimes(const SBloodyLeftRewardTimes& msg) {
  LeftRewardTimes = msg.leftRewardTimes;
}

void BloodyMgr::OnSCheckBloodyMyRank(const SCheckBloodyMyRank& msg) {
  RaiseIfHeard(BloodyEvent::OnCheckBloodyMyRank, msg);
}

void BloodyMgr::OnSCheckBloodyMyWinRate(const SCheckBloodyMyWinRate& msg) {
  RaiseIfHeard(BloodyEvent::OnCheckBloodyMyWinRate, msg);
}

void BloodyMgr::OnSBloodyInfo(const SBloodyInfo& msg) {
  DayBattle = msg.daybattle;
  DayWin = msg.daywin;
  WeekBattle = msg.weekbattle;
  WeekWin = msg.weekwin;
  CurRank = msg.currank;
  // The group is looked up from the tier. Without a row BigRank keeps its old value while CurRank
  // already holds the new tier.
  if (const cfg::BloodyDuanweiCfg* tier = cfg::BloodyDuanweiCfg::Get(msg.currank))
    BigRank = tier->bigrank;
  else
    engine::Log::Warning("[BloodyMgr.OnSBloodyInfo] no tier " + std::to_string(msg.currank));
}

void BloodyMgr::OnSCheckBloodyXianshiTask(const SCheckBloodyXianshiTask& msg) {
  RaiseIfHeard(BloodyEvent::OnCheckBloodyXianShiTask, msg);
}

void BloodyMgr::OnSCheckBloodyFactionPointRank(const SCheckBloodyFactionPointRank& msg) {
  RaiseIfHeard(BloodyEvent::OnCheckBloodyFactionPoint, msg);
}

// Both values are taken as sent, not worked out from CurRank, and no event follows; a reader has
// to look at the fields.
void BloodyMgr::OnSBloodyRankExpChanged(const SBloodyRankExpChanged& msg) {
  DiffRankexp = msg.diffrankexp;
  DiffCurRank = msg.diffcurrank;
}

void BloodyMgr::OnSCheckBloodyOtherRank(const SCheckBloodyOtherRank& msg) {
  RaiseIfHeard(BloodyEvent::OnSCheckBloodyOtherRank, msg);
}

void BloodyMgr::OnSGetBloodyReward(const SGetBloodyReward& msg) {
  RaiseIfHeard(BloodyEvent::OnSGetBloodyReward, msg.result);
}

}  // namespace pvp
