/*
 * Turns the server's siege messages into one player's match state, speech, sounds, panels and
 * AttackEvent calls, and sends that player's requests. Init must run first, since it joins the
 * handlers and takes the settings row. Apart from AgreeSurrender, a request changes no field here;
 * the state moves when a server message arrives. Entering a match fills the fields through enter,
 * and two repeating timers then drive the wait before the start and the wait for a revival. The
 * flags isOver and TeamSurrender link the parts: the first ends the revival count and blocks late
 * votes, the second holds a vote back until the player has revived.
 */
#include "features/pvp/AttackMgr.h"

#include <algorithm>
#include <cstdlib>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/VoiceKit.h"
#include "audio/VoiceMessageController.h"
#include "config/MapEnums.h"
#include "config/RoleEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IBattle.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"

using namespace attack::msg;

namespace pvp {

// Each static event needs its one definition here. A new event also needs a line in
// AttackEvent::Reset, or a reset leaves its listeners joined.
engine::Event<int> AttackEvent::OnSMatching{"AttackEvent.OnSMatching"};
engine::Event<int> AttackEvent::OnSRealMatching{"AttackEvent.OnSRealMatching"};
engine::Event<> AttackEvent::OnSCancelMatch{"AttackEvent.OnSCancelMatch"};
engine::Event<const SCheckCamp&> AttackEvent::OnSCheckCamp{"AttackEvent.OnSCheckCamp"};
engine::Event<int> AttackEvent::OnSAttackSurrender{"AttackEvent.OnSAttackSurrender"};
engine::Event<int> AttackEvent::OnSRealSurrender{"AttackEvent.OnSRealSurrender"};
engine::Event<const std::string&, const std::string&, const std::vector<SurrenderInfo>&>
    AttackEvent::OnSSurrenderRequest{"AttackEvent.OnSSurrenderRequest"};
engine::Event<const std::string&, const std::string&> AttackEvent::OnSMyTeamateSurrender{
    "AttackEvent.OnSMyTeamateSurrender"};
engine::Event<int> AttackEvent::OnSExchangeItem{"AttackEvent.OnSExchangeItem"};
engine::Event<const SCheckRepel&> AttackEvent::OnSCheckRepel{"AttackEvent.OnSCheckRepel"};
engine::Event<int> AttackEvent::OnSRepel{"AttackEvent.OnSRepel"};
engine::Event<int> AttackEvent::OnSDestory{"AttackEvent.OnSDestory"};
engine::Event<int> AttackEvent::OnSMaintain{"AttackEvent.OnSMaintain"};
engine::Event<const SCheckContributionPoint&> AttackEvent::OnSCheckContributionPoint{
    "AttackEvent.OnSCheckContributionPoint"};

// Clears the events themselves rather than the manager, so listeners that never left on hide do
// not carry over into the next run.
void AttackEvent::Reset() {
  OnSMatching.Clear();
  OnSRealMatching.Clear();
  OnSCancelMatch.Clear();
  OnSCheckCamp.Clear();
  OnSAttackSurrender.Clear();
  OnSRealSurrender.Clear();
  OnSSurrenderRequest.Clear();
  OnSMyTeamateSurrender.Clear();
  OnSExchangeItem.Clear();
  OnSCheckRepel.Clear();
  OnSRepel.Clear();
  OnSDestory.Clear();
  OnSMaintain.Clear();
  OnSCheckContributionPoint.Clear();
}

namespace {

// Both entries hand a static function to the reset registry during static initialization. They
// stand below the events because objects in one source file are constructed from top to bottom.
const engine::Resets::Entry kEventsEntry{"pvp::AttackEvent", engine::Resets::kFeatures,
                                         &AttackEvent::Reset};
const engine::Resets::Entry kMgrEntry{"AttackMgr", engine::Resets::kFeatures, &AttackMgr::Reset};

constexpr const char* kAttackPanel = "AttackPanel";
constexpr const char* kAttackChatPanel = "AttackChatPanel";

// A name that resolves to no view type counts as not shown, so callers can ask about a panel
// without checking the name first.
bool Shown(const char* name) {
  ui::ViewType type = ViewManager::Name2Type(name);
  return type != nullptr && ViewManager::GetInstance().IsShow(type);
}

// Does nothing for an unknown name or a panel that is not up, so the end of a match can hide both
// siege panels without knowing which is open.
void Hide(const char* name) {
  ui::ViewType type = ViewManager::Name2Type(name);
  if (type != nullptr && ViewManager::GetInstance().IsShow(type))
    ViewManager::GetInstance().HideView(type);
}

// A fight or its result screen is up: the manager's count-down and alarm stay silent.
bool BattleScreenShown() {
  return Shown("BattlePanel") || Shown("BattleResultPanel");
}

// The parameter travels as a std::any holding an int. The panel has to read it back as exactly
// int, because any_cast does not convert between number types.
void ShowAttackPanel(int param) {
  ViewManager::GetInstance().ShowView(kAttackPanel, -1, std::any(param), false, true);
}

void ShowChatPanelUnlessShown() {
  if (!Shown(kAttackChatPanel)) ViewManager::GetInstance().ShowView(kAttackChatPanel);
}

// The answer to the player's own request: it replaces what is being said.
TTSInfoPtr Say(const std::string& text) {
  // Gives null when there is no speech controller, so a caller that uses the result has to test
  // it.
  TTSController* tts = TTSController::Instance();
  return tts != nullptr ? tts->Synthesis(text, TTSController::Normal) : nullptr;
}

// What the battleground tells unasked (the camp, the start, the end, a revival): it waits for
// the voice, so the line being said (the match panel's notice) is heard whole.
void Announce(const std::string& text, std::function<void(const TTSInfoPtr&)> said = {}) {
  shell::Say(text, shell::LineKind::Unasked, TTSController::Normal, std::move(said));
}

std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

// The flag is the reverse of the one the role takes: Freeze(true) switches the role controller
// off, Freeze(false) switches it on again.
void Freeze(bool frozen) {
  hub::Role().EnableRoleController(!frozen);
}

// Sets or removes an item's count; a count below 1 removes it.
void SetCount(ItemMap& items, int id, int count) {
  if (count < 1)
    items.erase(id);
  else
    items[id] = count;
}

}  // namespace

// The object is built on the first call and stays at one address. Reset and ClearRoleState assign
// into it instead of replacing it, so references to it and the this pointer held by the timers
// stay valid.
AttackMgr& AttackMgr::Instance() {
  static AttackMgr ins;
  return ins;
}

// Can be run again: the old handlers leave before the new ones join, otherwise one message would
// be handled twice. The handlers join even when the settings row is missing. The result is then
// false, and OnSAttackIsOpen keeps IsOpen false for as long as the row is absent.
bool AttackMgr::Init() {
  removeHandlers();
  attackContestCfg = cfg::AttackContestCfg::First();
  Death = false;
  TeamSurrender = false;
  leaveHandlers_ = {
      Net::JoinHandler(&AttackMgr::OnSAttackIsOpen),
      Net::JoinHandler(&AttackMgr::OnSMatching),
      Net::JoinHandler(&AttackMgr::OnSRealMatching),
      Net::JoinHandler(&AttackMgr::OnSCancelMatching),
      Net::JoinHandler(&AttackMgr::OnSAttackinfo),
      Net::JoinHandler(&AttackMgr::OnSReAttackinfo),
      Net::JoinHandler(&AttackMgr::OnSPointChange),
      Net::JoinHandler(&AttackMgr::OnSHpPercentChange),
      Net::JoinHandler(&AttackMgr::OnSDurabilityChange),
      Net::JoinHandler(&AttackMgr::OnSAttackItemChange),
      Net::JoinHandler(&AttackMgr::OnSBuffItemChange),
      Net::JoinHandler(&AttackMgr::OnSCheckDurability),
      Net::JoinHandler(&AttackMgr::OnSCheckCamp),
      Net::JoinHandler(&AttackMgr::OnSAttackSurrender),
      Net::JoinHandler(&AttackMgr::OnSRealSurrender),
      Net::JoinHandler(&AttackMgr::OnSSurrenderRequest),
      Net::JoinHandler(&AttackMgr::OnSMyTeamateSurrender),
      Net::JoinHandler(&AttackMgr::OnSChallenge),
      Net::JoinHandler(&AttackMgr::OnSExchangeItem),
      Net::JoinHandler(&AttackMgr::OnSCheckRepel),
      Net::JoinHandler(&AttackMgr::OnSRepel),
      Net::JoinHandler(&AttackMgr::OnSDestory),
      Net::JoinHandler(&AttackMgr::OnSMaintain),
      Net::JoinHandler(&AttackMgr::OnSGameOver),
      Net::JoinHandler(&AttackMgr::OnSAttackSpots),
      Net::JoinHandler(&AttackMgr::OnSAttackRemoveSpot),
      Net::JoinHandler(&AttackMgr::OnSAttackPickUpSpot),
      Net::JoinHandler(&AttackMgr::OnSAttackDeath),
      Net::JoinHandler(&AttackMgr::OnSAttackResurgence),
      Net::JoinHandler(&AttackMgr::OnSRepelAudio),
      Net::JoinHandler(&AttackMgr::OnSOtherSurrender),
      Net::JoinHandler(&AttackMgr::OnSAttackChat),
      Net::JoinHandler(&AttackMgr::OnSAttackTimeOver),
      Net::JoinHandler(&AttackMgr::OnSBattlePointChange),
      Net::JoinHandler(&AttackMgr::OnSCheckContributionPoint),
  };
  if (attackContestCfg == nullptr) {
    engine::Log::Error("[AttackMgr.Init] no siege settings row");
    return false;
  }
  return true;
}

// Each stored function undoes one join. Clearing the list afterwards keeps a second call from
// leaving twice.
void AttackMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// An id of 0 means that no timer runs, here and wherever the ids are tested. Setting both back to
// 0 keeps a later message from cancelling a timer that is already gone.
void AttackMgr::cancelTimers() {
  if (bufferTimeId != 0) TimeUtil::CancelCall(bufferTimeId);
  if (resurgenceTimeId != 0) TimeUtil::CancelCall(resurgenceTimeId);
  bufferTimeId = 0;
  resurgenceTimeId = 0;
}

void AttackMgr::Reset() {
  AttackMgr& ins = Instance();
  // Handlers and timers have to go before the assignment below. It overwrites the leave functions
  // and the timer ids, and without them the old joins and counts could no longer be stopped.
  ins.removeHandlers();
  ins.cancelTimers();
  ins = AttackMgr();
}

// Unlike Reset, this keeps the settings row and the joined handlers, so the next role needs no new
// Init. IsOpen falls back to false with the rest, so AttackMatch sends nothing until the server
// reports the mode open again.
void AttackMgr::ClearRoleState() {
  cancelTimers();
  const cfg::AttackContestCfg* settings = attackContestCfg;
  // The leave functions are moved out before the assignment wipes the member and are put back
  // after it. The handlers stay joined throughout.
  auto handlers = std::move(leaveHandlers_);
  *this = AttackMgr();
  attackContestCfg = settings;
  leaveHandlers_ = std::move(handlers);
}

// --- Queries -----------------------------------------------------------------------------------

std::vector<int> AttackMgr::GetMyListItems() const {
  std::vector<int> ids;
  // SetCount removes entries below 1, but enter copies the server's map as it comes, so the count
  // is tested here as well.
  for (const auto& [id, count] : mDicItems)
    if (count > 0) ids.push_back(id);
  return ids;
}

int AttackMgr::GetMyItemNum(int itemId) const {
  // Looks the id up with find because operator[] would add an entry for an unknown item. An item
  // the player does not hold counts as 0.
  auto it = mDicItems.find(itemId);
  return it == mDicItems.end() ? 0 : it->second;
}

std::vector<int> AttackMgr::GetMyListItemType(int type) const {
  std::vector<int> ids;
  for (const auto& [id, count] : mDicItems) {
    const auto* row = cfg::PointExchangeCfg::Get(id);
    // An id without a row in the exchange table has no known type and is left out, even when the
    // player holds it.
    if (count > 0 && row != nullptr && row->type == type) ids.push_back(id);
  }
  return ids;
}

// The pointers still belong to the table, so callers must not delete them or keep them past a
// reload of it. A table that is not loaded gives an empty list.
std::vector<const cfg::PointExchangeCfg*> AttackMgr::GetPointExchangeItemList() {
  std::vector<const cfg::PointExchangeCfg*> rows;
  if (const auto* all = cfg::PointExchangeCfg::GetAllList())
    for (const auto& row : *all)
      if (row && cfg::PointExchangeCfg::Offered(*row)) rows.push_back(row.get());
  return rows;
}

// Health is worked out here and the other values by Summary, which is why the base starts with 0
// in the health place. The text takes the values in a fixed order, physical and magic attack
// before the two defences, which differs from the order in base.
std::string AttackMgr::GetAttackProp() const {
  hub::IRole& role = hub::Role();
  using P = cfg::PropType;
  const int baseHp = role.GetProp(P::Health);
  cfg::PointExchangeCfg::Props base{0,
                                    role.GetProp(P::PhysicalAttack),
                                    role.GetProp(P::PhysicalDefence),
                                    role.GetProp(P::MagicAttack),
                                    role.GetProp(P::MagicDefence),
                                    role.GetProp(P::XuanAttack),
                                    role.GetProp(P::XuanDefence)};
  std::vector<cfg::PointExchangeCfg::Held> held;
  std::int64_t hpFlat = 0;
  double hpRatio = 0;
  // Shares are in ten-thousandths and add up over items before they are applied once. With full
  // health 2000, Hppercent 5000 and two of an item with addhp 100 and addhpper 2500, hpFlat is 200
  // and hpRatio 0.5, so the health spoken is 200 + 1.5 * 1000 = 1700.
  for (const auto& [id, count] : mDicBuffItems) {
    const auto* row = cfg::PointExchangeCfg::Get(id);
    if (count < 1 || row == nullptr) continue;
    held.push_back({row, count});
    hpFlat += std::int64_t{count} * row->addhp;
    hpRatio += count * row->addhpper / 10000.0;
  }
  const auto sum = cfg::PointExchangeCfg::Summary(base, held);
  // Health follows the share of full health left; none left is none, whatever the buffs.
  std::int64_t hp = 0;
  // The flat bonus is added after the scaling, so it does not shrink with the health left. The
  // cast drops any fraction.
  if (Hppercent >= 1)
    hp = hpFlat + static_cast<std::int64_t>((1 + hpRatio) * (Hppercent / 10000.0 * baseHp));
  return Utils::GetTTSText(
      TTS_CUR_MYINFO, {Num(hp), Num(sum.phyatk), Num(sum.magatk), Num(sum.phdef), Num(sum.magdef),
                       Num(sum.xuanatk), Num(sum.xuandef)});
}

// Map id 0 stands for no map and is refused first, since a settings field left at 0 would
// otherwise match it. Without the settings row no map counts as a siege map.
bool AttackMgr::IsAttackMap(int mapCfgId) const {
  const cfg::AttackContestCfg* c = attackContestCfg;
  return c != nullptr && mapCfgId != 0 &&
         (mapCfgId == c->Amapid || mapCfgId == c->Bmapid || mapCfgId == c->resourcemapid);
}

void AttackMgr::ShowAttackChatPanelIfCan() {
  // Goes by the type of the current map and not by IsAttackMap, so it also works without the
  // settings row.
  const int map = hub::World().MapCfgId();
  if (map == 0) return;
  if (hub::World().MapType(map) != cfg::MapType::Attack)
    Hide(kAttackChatPanel);
  else
    ShowChatPanelUnlessShown();
}

// --- Requests ----------------------------------------------------------------------------------

void AttackMgr::AttackMatch() {
  // OnSAttackIsOpen sets this flag. While it is false the request is only logged, and no
  // OnSMatching answer follows for a panel to wait on.
  if (!IsOpen) {
    engine::Log::Info("[AttackMgr.AttackMatch] Attack function is not open yet");
    return;
  }
  OnlineMgr::Ins().Send<SMatching>(CMatching{});
}

void AttackMgr::RealAttackMatch() {
  OnlineMgr::Ins().Send<SRealMatching>(CRealMatching{});
}

void AttackMgr::AttackCancelMatch() {
  OnlineMgr::Ins().Send<SCancelMatching>(CCancelMatching{});
}

void AttackMgr::CheckDurability(int camp, int roomId) {
  CCheckDurability req;
  req.camp = camp;
  req.roomId = roomId;
  OnlineMgr::Ins().Send<SCheckDurability>(req);
}

void AttackMgr::CheckCamp(int roomId) {
  CCheckCamp req;
  req.roomId = roomId;
  OnlineMgr::Ins().Send<SCheckCamp>(req);
}

namespace {
// Takes the room first and the camp second, while CampItemAndRoom below starts with the camp and
// ends with the room. All of them are plain ints, so swapped arguments compile without a warning.
template <class Req>
Req RoomAndCamp(int roomId, int camp) {
  Req req;
  req.roomId = roomId;
  req.camp = camp;
  return req;
}
template <class Req>
Req CampItemAndRoom(int camp, int itemId, int roomId) {
  Req req;
  req.camp = camp;
  req.itemId = itemId;
  req.roomId = roomId;
  return req;
}
}  // namespace

void AttackMgr::AttackSurrender(int roomId, int camp) {
  OnlineMgr::Ins().Send<SAttackSurrender>(RoomAndCamp<CAttackSurrender>(roomId, camp));
}

void AttackMgr::RealSurrender(int roomId, int camp) {
  OnlineMgr::Ins().Send<SRealSurrender>(RoomAndCamp<CRealSurrender>(roomId, camp));
}

void AttackMgr::SurrenderRequest(int roomId, int camp) {
  OnlineMgr::Ins().Send<SSurrenderRequest>(RoomAndCamp<CSurrenderRequest>(roomId, camp));
}

void AttackMgr::AgreeSurrender(int roomId, int camp, bool isSurrender) {
  // The vote is answered, so the waiting mark goes. Left set, it would make OnSAttackResurgence
  // open the vote page again after the next revival.
  TeamSurrender = false;
  auto req = RoomAndCamp<CAgreeSurrender>(roomId, camp);
  req.issurrender = isSurrender;
  OnlineMgr::Ins().Send(req);
}

void AttackMgr::Challenge(int roomId, int camp, std::int64_t enemy) {
  auto req = RoomAndCamp<CChallenge>(roomId, camp);
  req.enemy = enemy;
  OnlineMgr::Ins().Send<SChallenge>(req);
}

void AttackMgr::ExchangeItem(int roomId, int itemId, int count) {
  CExchangeItem req;
  req.roomId = roomId;
  req.itemId = itemId;
  req.count = count;
  OnlineMgr::Ins().Send<SExchangeItem>(req);
}

void AttackMgr::CheckRepel(int roomId, int camp) {
  OnlineMgr::Ins().Send<SCheckRepel>(RoomAndCamp<CCheckRepel>(roomId, camp));
}

void AttackMgr::Repel(int roomId, int camp, std::int64_t enemy) {
  auto req = RoomAndCamp<CRepel>(roomId, camp);
  req.enemy = enemy;
  OnlineMgr::Ins().Send<SRepel>(req);
}

void AttackMgr::AttackDestory(int camp, int itemId, int roomId) {
  OnlineMgr::Ins().Send<SDestory>(CampItemAndRoom<CDestory>(camp, itemId, roomId));
}

void AttackMgr::AttackMaintain(int camp, int itemId, int roomId) {
  OnlineMgr::Ins().Send<SMaintain>(CampItemAndRoom<CMaintain>(camp, itemId, roomId));
}

// False means nothing was sent: the spot is not in the server's current set, or the player is in a
// fight. True only says that the request went out; OnSAttackPickUpSpot brings the outcome.
bool AttackMgr::AttackPickUpSpot(int spotCfgId, int camp, int roomId) {
  if (!mAttackSetSpot.contains(spotCfgId) || hub::Battle().InBattle()) return false;
  CAttackPickUpSpot req;
  req.spotCfgId = spotCfgId;
  req.camp = camp;
  req.roomId = roomId;
  OnlineMgr::Ins().Send<SAttackPickUpSpot>(req);
  return true;
}

void AttackMgr::AttackChat(int roomId, int camp, const std::string& filed) {
  auto req = RoomAndCamp<CAttackChat>(roomId, camp);
  req.filed = filed;
  OnlineMgr::Ins().Send(req);
}

void AttackMgr::AttackTeleportt(int roomId, int camp, bool isTeleporting) {
  auto req = RoomAndCamp<CAttackTeleportt>(roomId, camp);
  req.isTeleporting = isTeleporting;
  OnlineMgr::Ins().Send(req);
}

void AttackMgr::CheckContributionPoint(int roomId, int camp) {
  OnlineMgr::Ins().Send<SCheckContributionPoint>(
      RoomAndCamp<CCheckContributionPoint>(roomId, camp));
}

// --- Handlers ----------------------------------------------------------------------------------

void AttackMgr::OnSAttackIsOpen(const SAttackIsOpen& msg) {
  // Without the settings row the mode stays closed: no match can be asked for.
  IsOpen = msg.oppen && attackContestCfg != nullptr;
}

// Hands the result on without storing it. If no panel is listening when the message arrives, the
// result is lost and is not delivered later.
void AttackMgr::OnSMatching(const SMatching& msg) {
  if (!AttackEvent::OnSMatching.Empty()) AttackEvent::OnSMatching.Raise(msg.result);
}

void AttackMgr::OnSRealMatching(const SRealMatching& msg) {
  if (!AttackEvent::OnSRealMatching.Empty()) AttackEvent::OnSRealMatching.Raise(msg.result);
}

void AttackMgr::OnSCancelMatching(const SCancelMatching&) {
  if (!AttackEvent::OnSCancelMatch.Empty()) AttackEvent::OnSCancelMatch.Raise();
}

// Shared by a first entry and a re-entry. It replaces both item maps whole, so counts from an
// earlier match cannot linger, and clears isOver so that surrender votes and the revival count
// work again. Death, the timers and the pick-up spots are not touched.
void AttackMgr::enter(const AttackInfoFields& info) {
  Camp = info.camp;
  RoomId = info.roomid;
  Point = info.point;
  Durability = info.durability;
  Hppercent = info.hppercent;
  isOver = false;
  mDicItems = info.myitemmap;
  mDicBuffItems = info.mybuffitemmap;
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void AttackMgr::OnSAttackinfo(const SAttackinfo& msg) {
  enter(msg);
  // The role stays held until bufferDown reaches the start and frees it.
  Freeze(true);
  // A count-up still running from an earlier entry stops: one count, one start.
  if (bufferTimeId != 0) TimeUtil::CancelCall(bufferTimeId);
  bufferTime = 0;
  bufferTimeId = TimeUtil::RepeatCall(1, 1, [this](const std::vector<std::any>&) { bufferDown(); });
  Announce(Utils::GetTTSText(Camp == attack::msg::Camp::A ? TTS_CAMPA : TTS_CAMPB) + "," +
           Utils::GetTTSText(TTS_WAIT_START));
}

// Runs once per timer call and counts up to waitTime. With waitTime 3, the first three calls raise
// bufferTime to 3 and the fourth announces the start. Without the settings row the wait is 0, so
// the first call starts the match, without the sound.
void AttackMgr::bufferDown() {
  const int wait = attackContestCfg != nullptr ? attackContestCfg->waitTime : 0;
  if (bufferTime < wait) {
    ++bufferTime;
    return;
  }
  if (attackContestCfg != nullptr) ProjectUtils::PlayAudio(attackContestCfg->startAudio, 1, 0, "");
  Announce(Utils::GetTTSText(TTS_OFFICIAL_START));
  Freeze(false);
  // bufferTime stays at the limit, so without this cancel every further call would announce the
  // start again.
  TimeUtil::CancelCall(bufferTimeId);
  bufferTimeId = 0;
  ShowChatPanelUnlessShown();
}

// Coming back into a running match skips the hold and the count-up, and the voice panel opens at
// once instead of at the start.
void AttackMgr::OnSReAttackinfo(const SReAttackinfo& msg) {
  enter(msg);
  ShowChatPanelUnlessShown();
}

void AttackMgr::OnSPointChange(const SPointChange& msg) {
  Point = msg.curpoint;
}

// The share of full health left, in ten-thousandths, as GetAttackProp reads it: 10000 is full
// health and 0 is none.
void AttackMgr::OnSHpPercentChange(const SHpPercentChange& msg) {
  Hppercent = msg.hppercent;
}

void AttackMgr::OnSDurabilityChange(const SDurabilityChange& msg) {
  Durability = msg.curdurability;
}

// The message carries the new total and not a difference, so handling the same message twice gives
// the same count.
void AttackMgr::OnSAttackItemChange(const SAttackItemChange& msg) {
  SetCount(mDicItems, msg.itemid, msg.count);
}

void AttackMgr::OnSBuffItemChange(const SBuffItemChange& msg) {
  SetCount(mDicBuffItems, msg.itemid, msg.count);
}

// Only speaks the two values from the reply. The stored Durability follows OnSDurabilityChange and
// enter.
void AttackMgr::OnSCheckDurability(const SCheckDurability& msg) {
  Say(Utils::GetTTSText(TTS_DURABILITY_INFO, {Num(msg.mydurability), Num(msg.enemydurability)}));
}

void AttackMgr::OnSCheckCamp(const SCheckCamp& msg) {
  if (!AttackEvent::OnSCheckCamp.Empty()) AttackEvent::OnSCheckCamp.Raise(msg);
}

void AttackMgr::OnSAttackSurrender(const SAttackSurrender& msg) {
  if (!AttackEvent::OnSAttackSurrender.Empty()) AttackEvent::OnSAttackSurrender.Raise(msg.result);
}

void AttackMgr::OnSRealSurrender(const SRealSurrender& msg) {
  if (!AttackEvent::OnSRealSurrender.Empty()) AttackEvent::OnSRealSurrender.Raise(msg.result);
}

void AttackMgr::OnSSurrenderRequest(const SSurrenderRequest& msg) {
  if (!AttackEvent::OnSSurrenderRequest.Empty())
    AttackEvent::OnSSurrenderRequest.Raise(msg.initname, msg.initnamepinyin, msg.Myteammatemap);
}

// A vote reaches the player in one of three ways. An open AttackPanel gets the event. During a
// fight or its result screen the vote is only marked and waits for OnSAttackResurgence. Otherwise
// the panel opens on its vote page. After the end of the match the vote is dropped.
void AttackMgr::OnSMyTeamateSurrender(const SMyTeamateSurrender& msg) {
  if (isOver) return;
  if (Shown(kAttackPanel)) {
    if (!AttackEvent::OnSMyTeamateSurrender.Empty())
      AttackEvent::OnSMyTeamateSurrender.Raise(msg.teammatename, msg.teammatenamepinyin);
    return;
  }
  // The names are kept before the branch because both ways below open the panel without passing
  // them; only the page number goes along as its parameter.
  initName = msg.teammatename;
  initPinyin = msg.teammatenamepinyin;
  if (BattleScreenShown())
    TeamSurrender = true;
  else
    ShowAttackPanel(ATTACK_PANEL_SURRENDER_VOTE);
}

void AttackMgr::OnSChallenge(const SChallenge& msg) {
  int id = 0;
  switch (msg.result) {
    case SChallenge::Offline:
      id = TTS_CHALLENGE_ENEMYOFFLINE;
      break;
    case SChallenge::Death:
      id = TTS_CHALLENGE_ENEMYDEATH;
      break;
    case SChallenge::Battling:
      id = TTS_CHALLENGE_ENEMYBATTLING;
      break;
    case SChallenge::IsTeleporting:
      id = TTS_ISTELEPORTING;
      break;
    default:
      // Returning here also keeps the starting id of 0 from reaching the speech below.
      return;  // on success the server starts the fight itself
  }
  Say(Utils::GetTTSText(id));
}

void AttackMgr::OnSExchangeItem(const SExchangeItem& msg) {
  if (!AttackEvent::OnSExchangeItem.Empty()) AttackEvent::OnSExchangeItem.Raise(msg.result);
}

void AttackMgr::OnSCheckRepel(const SCheckRepel& msg) {
  if (!AttackEvent::OnSCheckRepel.Empty()) AttackEvent::OnSCheckRepel.Raise(msg);
}

void AttackMgr::OnSRepel(const SRepel& msg) {
  if (!AttackEvent::OnSRepel.Empty()) AttackEvent::OnSRepel.Raise(msg.result);
}

void AttackMgr::OnSDestory(const SDestory& msg) {
  if (!AttackEvent::OnSDestory.Empty()) AttackEvent::OnSDestory.Raise(msg.reducedurability);
}

void AttackMgr::OnSMaintain(const SMaintain& msg) {
  if (!AttackEvent::OnSMaintain.Empty()) AttackEvent::OnSMaintain.Raise(msg.adddurability);
}

void AttackMgr::OnSGameOver(const SGameOver& msg) {
  // From here on teammates' votes are ignored, and a revival count that still runs cancels itself
  // and frees the role on its next call. The flag holds until enter clears it.
  isOver = true;
  Death = false;
  TeamSurrender = false;
  if (hub::Navigation().IsNavigating()) hub::Navigation().Stop();
  Hide(kAttackPanel);
  Hide(kAttackChatPanel);
  int id = TTS_GAMEOVER;
  // Durability is reported per camp, so the line depends on the player's side. For a player in
  // camp B, durabilityA 0 gives TTS_ENEMY_ZERO and durabilityB 0 gives TTS_MY_ZERO. When neither
  // is below 1 the general line stays.
  if (msg.durabilityA < 1)
    id = Camp == attack::msg::Camp::A ? TTS_MY_ZERO : TTS_ENEMY_ZERO;
  else if (msg.durabilityB < 1)
    id = Camp == attack::msg::Camp::B ? TTS_MY_ZERO : TTS_ENEMY_ZERO;
  // The message is copied because the pop-up is queued only after the speech, when the reference
  // passed to this handler may no longer be valid. The callback and the pop-up share the copy.
  auto over = std::make_shared<const SGameOver>(msg);
  auto queue = [over](const TTSInfoPtr&) {
    if (ViewQueue* q = ViewQueue::Instance())
      q->Add(std::make_shared<AttackGameoverViewContext>(over));
    else
      engine::Log::Error("[AttackMgr.OnSGameOver] no pop-up queue");
  };
  // A refused or empty speech finishes at once, so the pop-up is queued whatever was said.
  Announce(Utils::GetTTSText(id), [queue](const TTSInfoPtr& info) {
    if (info)
      info->OnFinish = queue;
    else
      queue(nullptr);
  });
}

// The message carries the whole set. The old spots leave the world before the set is replaced,
// because afterwards the ids missing from the new set would be unknown and their spots would stay
// on the map.
void AttackMgr::OnSAttackSpots(const SAttackSpots& msg) {
  hub::IWorld& world = hub::World();
  for (int id : mAttackSetSpot) world.RemoveSpot(id);
  mAttackSetSpot = msg.setSpots;
  for (int id : mAttackSetSpot) world.AddSpot(id, -1);
}

void AttackMgr::OnSAttackRemoveSpot(const SAttackRemoveSpot& msg) {
  mAttackSetSpot.erase(msg.spotCfgId);
  hub::World().RemoveSpot(msg.spotCfgId);
}

// Adds a found item to the count but leaves Point and the spot set alone; those follow
// OnSPointChange and the two spot messages.
void AttackMgr::OnSAttackPickUpSpot(const SAttackPickUpSpot& msg) {
  if (msg.result != SAttackPickUpSpot::Success) {
    Say(Utils::GetTTSText(TTS_PICKUP_NOEXIT));
    return;
  }
  // Points and item are joined into one text, because a second Say would replace the first before
  // it was heard.
  std::string text = Utils::GetTTSText(TTS_PICKUP_SUCCESS, {Num(msg.addpoint)});
  if (msg.itemId > 0) {
    const auto* row = cfg::PointExchangeCfg::Get(msg.itemId);
    text += Utils::GetTTSText(TTS_PICKUP_ITEM, {row != nullptr ? row->name : std::string()});
    // An item not held before is created with 0 by operator[] and so becomes 1.
    ++mDicItems[msg.itemId];
  }
  Say(text);
}

// The role is not held here but on the first call of resurgenceDown, which also speaks the first
// remaining time.
void AttackMgr::OnSAttackDeath(const SAttackDeath& msg) {
  Death = true;
  resurgenceTime = msg.time;
  // A count-down still running from an earlier death stops: one count at a time.
  if (resurgenceTimeId != 0) TimeUtil::CancelCall(resurgenceTimeId);
  resurgenceTimeId =
      TimeUtil::RepeatCall(1, 5, [this](const std::vector<std::any>&) { resurgenceDown(); });
}

// Takes 5 off before speaking. A time of 12 is spoken as 7, 2 and 0 over three calls, the last one
// held at 0 by std::max.
void AttackMgr::resurgenceDown() {
  if (isOver) {
    TimeUtil::CancelCall(resurgenceTimeId);
    resurgenceTimeId = 0;
    Freeze(false);
    return;
  }
  // At 0 the timer keeps running silently until the revival message or the end of the match. The
  // isOver branch above needs those calls to free a role whose revival never comes.
  if (resurgenceTime < 1) return;
  resurgenceTime = std::max(0, resurgenceTime - 5);
  // Tested on each counting call, so a role that was released elsewhere in the meantime is held
  // again.
  if (hub::Role().IsRoleControllable()) Freeze(true);
  // Only the line is left out during a fight or its result screen; the time still goes down.
  if (!BattleScreenShown()) Announce(Utils::GetTTSText(TTS_RESURGENCE, {Num(resurgenceTime)}));
}

// The count stops before anything is said, so no remaining time is announced after the revival
// line.
void AttackMgr::OnSAttackResurgence(const SAttackResurgence&) {
  if (resurgenceTimeId != 0) TimeUtil::CancelCall(resurgenceTimeId);
  resurgenceTimeId = 0;
  if (attackContestCfg != nullptr)
    ProjectUtils::PlayAudio(attackContestCfg->resurgenceAudio, 1, 0, "");
  Death = false;
  Freeze(false);
  if (!TeamSurrender) {
    Announce(Utils::GetTTSText(TTS_HAS_RESURGENCE));
    return;
  }
  // The teammate's surrender vote waited for the revival: its question comes once the revival
  // has been said, so it neither cuts the line being said nor comes before what leads to it.
  Announce(Utils::GetTTSText(TTS_HAS_RESURGENCE), [](const TTSInfoPtr& said) {
    Utils::StartConroutine(AfterSpoken(
        said,
        [] {
          AttackMgr& mgr = AttackMgr::Instance();
          // Tested again after the speech, because meanwhile the vote may have been answered
          // through AgreeSurrender or the match may have ended. Either one makes the question
          // pointless.
          if (mgr.TeamSurrender && !mgr.isOver) ShowAttackPanel(ATTACK_PANEL_SURRENDER_VOTE);
        },
        "AttackMgr.OnSAttackResurgence"));
  });
}

void AttackMgr::OnSRepelAudio(const SRepelAudio&) {
  if (!BattleScreenShown() && attackContestCfg != nullptr)
    ProjectUtils::PlayAudio(attackContestCfg->invadeAudio, 1, 0, "");
}

void AttackMgr::OnSOtherSurrender(const SOtherSurrender& msg) {
  Say(Utils::GetTTSText(msg.issurrender ? TTS_OTHER_AGREESURRENDER : TTS_OTHER_REFUSESURRENDER,
                        {msg.name}));
}

void AttackMgr::OnSAttackChat(const SAttackChat& msg) {
  // Only an id of the voice service is played; anything else is dropped without being logged.
  if (!audio::VoiceKit::IsServiceFileId(msg.filed)) {
    engine::Log::Warning("[AttackMgr.OnSAttackChat] a voice message without a valid id");
    return;
  }
  if (VoiceMessageController* voice = ProjectUtils::GetVoiceMessageController())
    voice->Play(msg.filed);
}

void AttackMgr::OnSAttackTimeOver(const SAttackTimeOver& msg) {
  Say(Utils::GetTTSText(TTS_TIMEOVER, {Num(msg.time)}));
}

// Keeps only the size of the change: -15 and 15 both store 15.
void AttackMgr::OnSBattlePointChange(const SBattlePointChange& msg) {
  BattleDiffPoint = std::abs(msg.battlepoint);
}

void AttackMgr::OnSCheckContributionPoint(const SCheckContributionPoint& msg) {
  if (!AttackEvent::OnSCheckContributionPoint.Empty())
    AttackEvent::OnSCheckContributionPoint.Raise(msg);
}

}  // namespace pvp
