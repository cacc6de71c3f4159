/*
 * Keeps the role's wedding and marriage state from server messages and passes results on as
 * events. Init joins the message handlers and keeps the callables that undo the joins in
 * leaveHandlers_. Handlers that both store and raise do so in that order, so a subscriber reading
 * the manager sees the new values. Reset leaves the handlers and blanks the instance, while
 * ClearRoleState blanks the state but stays joined.
 */
#include "features/relations/MarryMgr.h"

#include "app/Utils.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IFaction.h"
#include "net/HandlerJoin.h"

using namespace marry::msg;

namespace relations {

engine::Event<int> MarryEvents::OnApply{"MarryEvents.OnApply"};
engine::Event<int> MarryEvents::JoinWedding{"MarryEvents.JoinWedding"};
engine::Event<int> MarryEvents::LeaveWedding{"MarryEvents.LeaveWedding"};
engine::Event<int> MarryEvents::SilverAmount{"MarryEvents.SilverAmount"};
engine::Event<int> MarryEvents::GiveCandy{"MarryEvents.GiveCandy"};
engine::Event<int> MarryEvents::SendGift{"MarryEvents.SendGift"};
engine::Event<int> MarryEvents::Divorce{"MarryEvents.Divorce"};

void MarryEvents::Reset() {
  OnApply.Clear();
  JoinWedding.Clear();
  LeaveWedding.Clear();
  SilverAmount.Clear();
  GiveCandy.Clear();
  SendGift.Clear();
  Divorce.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"relations::MarryEvents", engine::Resets::kFeatures,
                                         &MarryEvents::Reset};
const engine::Resets::Entry kMarryEntry{"MarryMgr", engine::Resets::kFeatures, &MarryMgr::Reset};
const engine::Resets::Entry kMarriageEntry{"MarriageMgr", engine::Resets::kFeatures,
                                           &MarriageMgr::Reset};

constexpr const char* kComma = "，";

// Clearing after the calls makes a second Leave on the same list do nothing, so no callable runs
// twice.
void Leave(std::vector<std::function<void()>>& handlers) {
  for (auto& leave : handlers) leave();
  handlers.clear();
}

}  // namespace

// --- MarryMgr ----------------------------------------------------------------------------------

MarryMgr& MarryMgr::Instance() {
  // Built on first use and never replaced: Reset and ClearRoleState assign into this object, so
  // references to it stay valid.
  static MarryMgr ins;
  return ins;
}

void MarryMgr::Reset() {
  MarryMgr& ins = Instance();
  // Must come before the assignment, which swaps in an empty leaveHandlers_; the callables would
  // otherwise be dropped without running and the handlers would stay joined.
  ins.removeHandlers();
  ins = MarryMgr();
}

void MarryMgr::Init() {
  // Leaves what an earlier Init joined, so calling Init again does not join the handlers twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&MarryMgr::ApplyHandler),
      Net::JoinHandler(&MarryMgr::JoinWeddingHandler),
      Net::JoinHandler(&MarryMgr::LeaveWeddingHandler),
      Net::JoinHandler(&MarryMgr::SilverHandler),
      Net::JoinHandler(&MarryMgr::GiveCandyHandler),
      Net::JoinHandler(&MarryMgr::SendGiftHandler),
      Net::JoinHandler(&MarryMgr::GetSeverTime),
      Net::JoinHandler(&MarryMgr::ReceiveMarryInfo),
      Net::JoinHandler(&MarryMgr::DivorceResponse),
  };
}

void MarryMgr::removeHandlers() {
  Leave(leaveHandlers_);
}

void MarryMgr::ClearRoleState() {
  // The callables are moved out before the blank object overwrites them and put back after, so
  // messages for the next role still arrive without another Init.
  auto handlers = std::move(leaveHandlers_);
  *this = MarryMgr();
  leaveHandlers_ = std::move(handlers);
}

std::string MarryMgr::GetMarryAgePinYin(int days) {
  const cfg::MarryAgeCfg* row = cfg::MarryAgeCfg::ForDays(days);
  return row != nullptr ? row->ageName : std::string();
}

void MarryMgr::ApplyHandler(const SApplyMarriage& msg) {
  giveCandyTimes = 0;
  marryEventsOver = false;
  // Stored before the event goes out, because MarryPanel::ApplyText reads the name from here;
  // other results leave the last name in place.
  if (msg.result == SApplyMarriage::Divorce) divorceCDName = msg.name;
  if (msg.result == SApplyMarriage::Success) {
    engine::Log::Warning("申请结婚返回");
    isSelf = true;
  }
  MarryEvents::OnApply.Raise(msg.result);
}

void MarryMgr::JoinWeddingHandler(const SEnterWedding& msg) {
  // A refused entry leaves the wedding the role knows as it was.
  if (msg.result == SEnterWedding::Success) {
    // Entering as a guest takes back the mark that a successful application of the role's own had
    // set.
    isSelf = false;
    currTime = msg.servertime;
    marryEventsOver = false;
    marryTime = msg.starttime;
    // Seconds the wedding has already run: start 1000 and server time 1090 give 90.
    weddingTime = msg.servertime - msg.starttime;
    sendCashGiftTimes = msg.providegifttimes;
    husbandID = msg.husbandRoleId;
    wifeID = msg.wifeRoleId;
    // The wedding's speaking check compares the couple with the faction's members.
    hub::IFaction& faction = hub::Faction();
    // A role without a faction asks for nothing, and a member list that is already filled is not
    // requested again.
    if (faction.FactionId() != 0 && faction.FactionMembers().empty()) faction.GetFactionMembers();
  }
  // Raised outside the success branch, so refusals reach the panels too.
  MarryEvents::JoinWedding.Raise(msg.result);
}

void MarryMgr::LeaveWeddingHandler(const SLeaveWedding& msg) {
  MarryEvents::LeaveWedding.Raise(msg.result);
}

void MarryMgr::SilverHandler(const SSilverAmout& msg) {
  // The sum is only passed on; this class keeps no copy.
  MarryEvents::SilverAmount.Raise(msg.silveramout);
}

void MarryMgr::GiveCandyHandler(const SProvideCandy& msg) {
  // The server sends the running total, so it is assigned rather than counted up here.
  giveCandyTimes = msg.times;
  MarryEvents::GiveCandy.Raise(msg.times);
}

void MarryMgr::SendGiftHandler(const SProvideGift& msg) {
  sendCashGiftTimes = msg.times;
  MarryEvents::SendGift.Raise(msg.times);
}

// Refreshes the clock and the candy count without raising an event or touching the couple and
// isSelf.
void MarryMgr::GetSeverTime(const STime& msg) {
  giveCandyTimes = msg.providecandytimes;
  currTime = msg.servertime;
  marryTime = msg.starttime;
  weddingTime = msg.servertime - msg.starttime;
}

void MarryMgr::ReceiveMarryInfo(const SMarryInfo& msg) {
  engine::Log::Warning(std::string("msg.marrystate = ") + (msg.marrystate ? "True" : "False"));
  if (msg.marrystate) {
    // Whole days only, as integer division drops the rest: 200000 seconds give 2, and 86399 still
    // give 0.
    const int days = (msg.servertime - msg.marrytime) / kSecondsPerDay;
    std::string s;
    s += Utils::GetTTSText(TTS_FUJUN) + msg.husbandname + kComma;
    s += Utils::GetNumberTTSText(msg.husbandlevel) + Utils::GetTTSText(TTS_JI) + kComma;
    s += Utils::GetTTSText(TTS_WIFE) + msg.wifename + kComma;
    s += Utils::GetNumberTTSText(msg.wifelevel) + Utils::GetTTSText(TTS_JI) + kComma;
    s += Utils::GetTTSText(TTS_MARRY_TIME) +
         Utils::GetOneTimeWithTimeZone(msg.marrytime, true, true) + kComma;
    s += Utils::GetTTSText(TTS_MARRYED) + Utils::GetNumberTTSText(days) +
         Utils::GetTTSText(TTS_TIAN) + kComma;
    s += Utils::GetTTSText(TTS_HUN_LING) + GetMarryAgePinYin(days) + kComma;
    // Replaced as a whole with each message, so nothing of an older summary remains.
    marryInfoStr = s;
  } else {
    marryInfoStr = Utils::GetTTSText(TTS_NO_MARRY);
  }
  // Set in both cases, so a reply for an unmarried role also clears an earlier spouse.
  spouseId = msg.spouseId;
}

void MarryMgr::DivorceResponse(const SDivorce& msg) {
  MarryEvents::Divorce.Raise(msg.result);
}

// --- MarriageMgr -------------------------------------------------------------------------------

MarriageMgr& MarriageMgr::Instance() {
  static MarriageMgr ins;
  return ins;
}

void MarriageMgr::Reset() {
  MarriageMgr& ins = Instance();
  ins.removeHandlers();
  ins = MarriageMgr();
}

void MarriageMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {Net::JoinHandler(&MarriageMgr::OnSMarriage)};
}

void MarriageMgr::removeHandlers() {
  Leave(leaveHandlers_);
}

void MarriageMgr::ClearRoleState() {
  auto handlers = std::move(leaveHandlers_);
  *this = MarriageMgr();
  leaveHandlers_ = std::move(handlers);
}

void MarriageMgr::OnSMarriage(const merriage::msg::SMarriage& msg) {
  // The message carries the full set; without the clear, buddies from an earlier one would linger.
  mDicSpouseBuddies.clear();
  IsMarried = msg.isMarried;
  // Filled even when isMarried is false, so a value here does not prove a marriage; IsMarried
  // does.
  SpouseRoleInfo = msg.spouseRoleInfo;
  for (const buddy::msg::BuddyInfo& b : msg.setSpouseBuddyInfo) mDicSpouseBuddies[b.buddyCfgId] = b;
}

std::optional<buddy::msg::BuddyInfo> MarriageMgr::GetSpouseBuddyInfo(int buddyCfgId) const {
  auto it = mDicSpouseBuddies.find(buddyCfgId);
  if (it == mDicSpouseBuddies.end()) return std::nullopt;
  // Returns a copy, which stays valid when the next OnSMarriage clears the map.
  return it->second;
}

std::set<std::int64_t> MarriageMgr::GetSpouseBuddyCfgIdSet() const {
  std::set<std::int64_t> out;
  for (const auto& [id, info] : mDicSpouseBuddies) out.insert(id);
  return out;
}

}  // namespace relations
