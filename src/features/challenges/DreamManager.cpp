/*
 * Keeps a client copy of the dream runs, cards, masters and achievements, and turns the server's
 * messages into that state, panels, speech and notices. Requests only send; the model changes when
 * a message reaches its handler, which then often raises an event for the views. Handlers of the
 * running play go through playing(), which looks IsPlayingDreamPlayId up in mPlays, so without
 * such an entry they leave the play data alone. A choice opens by one path: a join on a
 * DreamEvent, held by a token, whose callback drops the token and shows the level panel. Init has
 * to run before messages arrive, and Reset undoes it.
 */
#include "features/challenges/DreamManager.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/DreamTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/challenges/DreamPlayEvent.h"
#include "hub/DreamEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/MessageBox.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

using namespace dream::msg;

namespace {

// Building this object hands the engine the address of Reset; nothing else in this code calls it.
const engine::Resets::Entry kMgrEntry{"DreamManager", engine::Resets::kFeatures,
                                      &DreamManager::Reset};

// One panel serves the skill, item and resurrection choices, told apart by the parameter given to
// ShowView. A check that it is shown therefore blocks all three.
constexpr const char* kLevelPanel = "DreamLevelPanel";
constexpr const char* kBattlePanel = "BattlePanel";

// Gives null when there is no speech controller. A caller that waits for the end of the speech
// must handle that null, as DreamEnd does; the others ignore the result. The method name only
// labels the log line.
TTSInfoPtr Speak(const std::string& text, const char* method) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) {
    engine::Log::Error(std::string("[DreamManager.") + method +
                       "] there is no speech, not spoken: " + text);
    return nullptr;
  }
  return tts->Synthesis(text, TTSController::Normal);
}

// Without a queue the text goes to the log and is not kept for later.
void Notice(const std::string& text, const char* method) {
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->Add(std::make_shared<NoticeViewContext>(text));
  else
    engine::Log::Error(std::string("[DreamManager.") + method +
                       "] there is no pop-up queue, not queued: " + text);
}

// A name that has no view type counts as not shown, so callers need no check of their own.
bool IsShown(const char* panel) {
  const ui::ViewType type = ViewManager::Name2Type(panel);
  return type != nullptr && ViewManager::GetInstance().IsShow(type);
}

// Plays one sound through once; nothing without the audio controller or for id 0.
engine::Routine PlaySoundOnce(int audioCfgId) {
  // An id of 0 or below ends the routine at once, so a caller waiting on it goes straight on. That
  // is how a missing constants row becomes "no sound".
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr || audioCfgId <= 0) co_return;
  AudioPtr sound = ac->Create(audioCfgId, nullptr, {}, "");
  if (!sound) co_return;
  co_await sound->WaitLoad();
  // LoadFailed is read only after the wait for the load. A failed sound skips the playing but
  // still passes through the stop and the release below.
  if (!sound->LoadFailed) {
    sound->Play();
    co_await sound->WaitPlayOnce();
  }
  sound->Stop();
  // The controller is fetched anew because the routine was suspended in between and the pointer
  // taken at the start may no longer hold.
  if (AudioController* again = AudioController::Instance()) again->Release(sound);
}

// The column of a card row for one role property; 0 for the types the cards do not give.
template <class Row>
int CardColumn(const Row& row, int propType) {
  using P = cfg::PropType;
  // Serves the branch level rows and the set rows alike, since both have the same column names. A
  // new property needs a case here and an entry in kCardPropTypes: without the case it adds 0,
  // without the entry sumCardProps never asks for it.
  switch (propType) {
    case P::Health:
      return row.addHp;
    case P::PhysicalAttack:
      return row.addPhyAtk;
    case P::MagicAttack:
      return row.addMagAtk;
    case P::PhysicalDefence:
      return row.addPhyDef;
    case P::MagicDefence:
      return row.addMagDef;
    case P::XuanAttack:
      return row.addXuanAtk;
    case P::XuanDefence:
      return row.addXuanDef;
    default:
      return 0;
  }
}

// The types sumCardProps walks for each row; each one has its case in CardColumn.
constexpr int kCardPropTypes[] = {cfg::PropType::Health,       cfg::PropType::PhysicalAttack,
                                  cfg::PropType::MagicAttack,  cfg::PropType::PhysicalDefence,
                                  cfg::PropType::MagicDefence, cfg::PropType::XuanAttack,
                                  cfg::PropType::XuanDefence};

// Needs an ascending list and keeps it so: 8 put into 3, 7, 9 lands before the 9. An id already
// there would be doubled, so the caller erases it first.
void InsertSorted(std::vector<int>& list, int id) {
  list.insert(std::upper_bound(list.begin(), list.end(), id), id);
}

// Removes every occurrence; an id that is not in the list changes nothing.
void Erase(std::vector<int>& list, int id) {
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

std::string Amount(int n, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(n) : std::to_string(n);
}

}  // namespace

DreamManager& DreamManager::Instance() {
  static DreamManager instance;
  return instance;
}

void DreamManager::Init() {
  // Drops the registrations of an earlier Init first. Otherwise the assignment below would
  // overwrite the functions that undo them, and they could no longer be taken back.
  removeHandlers();
  // May be null with an empty table; the users of the pointer in this class then take audio id 0.
  mDreamConstCfg = cfg::DreamConstCfg::First();
  // The manager alone handles its messages; the reward notice it shares with the others who
  // hear a drop.
  leaveHandlers_ = {
      Net::SetHandler(&DreamManager::OnSDreams),
      Net::SetHandler(&DreamManager::OnSDreamTimes),
      Net::SetHandler(&DreamManager::OnSDreamCoin),
      Net::SetHandler(&DreamManager::OnSDreamHpPercent),
      Net::SetHandler(&DreamManager::OnSDreamProp),
      Net::SetHandler(&DreamManager::OnSDreamSpeProp),
      Net::SetHandler(&DreamManager::OnSDreamShopItem),
      Net::SetHandler(&DreamManager::OnSStartDream),
      Net::SetHandler(&DreamManager::OnSLevelChange),
      Net::SetHandler(&DreamManager::OnSAgainFresh),
      Net::SetHandler(&DreamManager::OnSBuyWarItem),
      Net::SetHandler(&DreamManager::OnSNewFloor),
      Net::SetHandler(&DreamManager::OnSDreamSpots),
      Net::SetHandler(&DreamManager::OnSAddDreamSpot),
      Net::SetHandler(&DreamManager::OnSRemoveDreamSpot),
      Net::SetHandler(&DreamManager::OnSPropertyChange),
      Net::SetHandler(&DreamManager::OnSDreamDie),
      Net::SetHandler(&DreamManager::OnSDreamResurgence),
      Net::SetHandler(&DreamManager::OnSLeaveDream),
      Net::SetHandler(&DreamManager::OnSDreamGameover),
      Net::SetHandler(&DreamManager::OnSZhouGongs),
      Net::SetHandler(&DreamManager::OnSZhougongUpLevel),
      Net::SetHandler(&DreamManager::OnSCards),
      Net::SetHandler(&DreamManager::OnSCardLevel),
      Net::SetHandler(&DreamManager::OnSSelectFresh),
      Net::SetHandler(&DreamManager::OnSSelectPlot),
      Net::SetHandler(&DreamManager::OnSDreamAchieves),
      Net::SetHandler(&DreamManager::OnSDreamAchieveGetReward),
      Net::SetHandler(&DreamManager::OnSAddDreamAchieveCanReward),
      Net::JoinHandler(&DreamManager::OnSTipDrop),
  };
}

void DreamManager::removeHandlers() {
  // Each stored function undoes one registration. The list is emptied afterwards, so a second
  // call, as from Reset and then Init, does nothing.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void DreamManager::Reset() {
  DreamManager& ins = Instance();
  // Handlers and event joins have to be given up before the assignment below, which overwrites the
  // list and the tokens needed to remove them.
  ins.removeHandlers();
  ins.ClearRoleState();
  // Assigns into the same object, so references from Instance() stay valid. The constants pointer
  // is null again until the next Init.
  ins = DreamManager();
}

void DreamManager::ClearRoleState() {
  // The joined callbacks capture this manager and would open a choice for a role that is gone. The
  // message handlers and the constants row stay, so the manager can serve the next role without
  // another Init.
  if (mResurgenceToken != 0) DreamEvent::OnShowResurgence.Remove(mResurgenceToken);
  if (mLevelToken != 0) DreamEvent::OnShowDreamLevel.Remove(mLevelToken);
  mResurgenceToken = mLevelToken = 0;
  mPlays.clear();
  mSpotSet.clear();
  mZhougongs.clear();
  mCards.clear();
  mCardProps.clear();
  mNoFinishAchieves.clear();
  mCanRewardAchieves.clear();
  mSelectSkill.clear();
  mSelectItemList.clear();
  mItemChoiceQueued = false;
  IsPlayingDreamPlayId = 0;
  IsSkillLevel = false;
}

// --- Requests --------------------------------------------------------------------------------

void DreamManager::StartDream(int dreamPlayId) {
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    Speak(Utils::GetTTSText(TTS_NOTENTER_DREAM_INTEAM), "StartDream");
    return;
  }
  // Nothing is marked as running yet; OnSStartDream sets the play id once the answer reports
  // success.
  CStartDream msg;
  msg.dreamPlayId = dreamPlayId;
  OnlineMgr::Ins().Send<SStartDream>(msg);
}

void DreamManager::EnterNewFloor(int dreamPlayId) {
  CNewFloor msg;
  msg.dreamPlayId = dreamPlayId;
  OnlineMgr::Ins().Send<SNewFloor>(msg);
}

void DreamManager::DreamBattelOrRandom(int spotCfgId, int spotType) {
  CDreamBattelOrRandom msg;
  msg.spotCfgId = spotCfgId;
  msg.spotType = spotType;
  // Sent without naming an answer type, so nothing is tied to this call; what follows reaches the
  // manager as ordinary messages.
  OnlineMgr::Ins().Send(msg);
}

void DreamManager::SelectPlot(int dreamPlotCfgId, int selIndex) {
  CSelectPlot msg;
  msg.dreamPlotCfgId = dreamPlotCfgId;
  msg.selIndex = selIndex;
  OnlineMgr::Ins().Send(msg);
}

void DreamManager::BuyWarItem(int itemId) {
  CBuyWarItem msg;
  msg.itemId = itemId;
  OnlineMgr::Ins().Send<SBuyWarItem>(msg);
}

void DreamManager::SelectFresh(int freshType, int id) {
  CSelectFresh msg;
  msg.freshType = freshType;
  msg.id = id;
  OnlineMgr::Ins().Send<SSelectFresh>(msg);
}

void DreamManager::AgainFresh(int freshType) {
  CAgainFresh msg;
  msg.freshType = freshType;
  OnlineMgr::Ins().Send<SAgainFresh>(msg);
}

void DreamManager::DreamResurgence(bool isResurgence) {
  CDreamResurgence msg;
  msg.isResurgence = isResurgence;
  OnlineMgr::Ins().Send<SDreamResurgence>(msg);
}

// The play stays the running one until OnSLeaveDream sets the id to 0.
void DreamManager::LeaveDream(int dreamPlayId) {
  CLeaveDream msg;
  msg.dreamPlayId = dreamPlayId;
  OnlineMgr::Ins().Send<SLeaveDream>(msg);
}

// Names the branch but no level: the new level comes from the answer, in OnSCardLevel.
void DreamManager::CardLevel(int cardId, int branchId) {
  CCardLevel msg;
  msg.cardId = cardId;
  msg.cardBranchId = branchId;
  OnlineMgr::Ins().Send<SCardLevel>(msg);
}

void DreamManager::ZhougongUpLevel(int zhougongId) {
  CZhougongUpLevel msg;
  msg.zhougongId = zhougongId;
  OnlineMgr::Ins().Send<SZhougongUpLevel>(msg);
}

void DreamManager::DreamAchieveGetReward(int achieveId) {
  CDreamAchieveGetReward msg;
  msg.achieveCfgId = achieveId;
  OnlineMgr::Ins().Send<SDreamAchieveGetReward>(msg);
}

engine::Routine DreamManager::DreamEnd(int spotCfgId) {
  // Control is taken away here, and both ways out of the routine give it back. A new early return
  // must do so too, or the role stays frozen.
  hub::Role().EnableRoleController(false);
  // Captures the id by value because the speech may call this after the routine has finished and
  // its locals are gone.
  auto send = [spotCfgId] {
    CDreamEnd msg;
    msg.spotCfgId = spotCfgId;
    OnlineMgr::Ins().Send(msg);
  };
  const cfg::DreamEndCfg* row = cfg::DreamEndCfg::Get(spotCfgId);
  if (row == nullptr) {
    send();
    hub::Role().EnableRoleController(true);
    co_return;
  }
  const std::string text = Utils::GetTTSText(row->desc, row->descPinyin);
  co_await PlaySoundOnce(mDreamConstCfg ? mDreamConstCfg->endAudio : 0);
  TTSInfoPtr speech = Speak(text, "DreamEnd");
  // The request waits for the speech's end, whichever way it ends; without speech it goes now.
  if (speech)
    speech->OnFinish = [send](const TTSInfoPtr&) { send(); };
  else
    send();
  // Control returns once the speech has been started, not when it ends, so the player may move
  // while CDreamEnd is still waiting.
  hub::Role().EnableRoleController(true);
}

engine::Routine DreamManager::DreamResurgenceAudio() {
  // Uses the same sound as DreamEnd. With no constants row or no audio controller the wait ends at
  // once and the refusal goes straight away.
  co_await PlaySoundOnce(mDreamConstCfg ? mDreamConstCfg->endAudio : 0);
  DreamResurgence(false);
}

// --- Queries ---------------------------------------------------------------------------------

DreamInfo* DreamManager::playing() {
  // The form for handlers that change the play; PlayingInfo is the read-only one. The pointer
  // leads into mPlays, so it must not be kept past OnSDreams or ClearRoleState, which replace or
  // empty the table.
  auto it = mPlays.find(IsPlayingDreamPlayId);
  return it == mPlays.end() ? nullptr : &it->second;
}

const DreamInfo* DreamManager::PlayingInfo() const {
  auto it = mPlays.find(IsPlayingDreamPlayId);
  return it == mPlays.end() ? nullptr : &it->second;
}

int DreamManager::GetDreamLevel() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->level : 0;
}

int DreamManager::GetHpPercent() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->hpPercent : 0;
}

int DreamManager::GetCurHp() const {
  const DreamInfo* p = PlayingInfo();
  if (p == nullptr) return 0;
  auto health = p->mapProperty.find(cfg::PropType::Health);
  if (health == p->mapProperty.end()) return 0;
  // hpPercent counts ten-thousandths: 5000 with a full health of 301 gives 150.5, so 151. Rounding
  // up keeps a living role from showing 0: a share of 1 with 300 health is 0.03 and gives 1.
  return static_cast<int>(std::ceil(p->hpPercent / 10000.0 * health->second));
}

// This getter and the similar ones below return copies, so a caller may keep the result while
// messages change the play. Without a running play they give an empty container or 0.
std::map<int, int> DreamManager::GetBaseProp() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->mapProperty : std::map<int, int>{};
}

std::map<int, int> DreamManager::GetSpecialProp() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->mapSpecialProperty : std::map<int, int>{};
}

std::map<int, int> DreamManager::GetWarItems() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->mapItemId2Num : std::map<int, int>{};
}

std::map<int, int> DreamManager::GetSkillIdLevel() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->mapSkillid2Level : std::map<int, int>{};
}

int DreamManager::GetDreamCoint() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->dreamCoin : 0;
}

std::set<int> DreamManager::GetShopItems() const {
  const DreamInfo* p = PlayingInfo();
  return p ? p->shopWarItems : std::set<int>{};
}

int DreamManager::GetDreamFloorCfgId(int dreamPlayId, int floor) {
  const cfg::DreamFloorCfg* row = cfg::DreamFloorCfg::Find(dreamPlayId, floor);
  return row ? row->id : 0;
}

int DreamManager::GetDreamPlotCfgId(int spotCfgId) {
  return cfg::DreamPlotCfg::Get(spotCfgId) != nullptr ? spotCfgId : 0;
}

std::string DreamManager::warItemAddPropTxt(const cfg::DreamItemCfg* row, bool isTTS) {
  if (row == nullptr) return {};
  auto name = [isTTS](const cfg::PropTypeCfg& type) {
    return isTTS ? Utils::GetTTSText(type.name, type.pinyin) : type.name;
  };
  std::string text;
  // The main bonus: for a percent type addPercent is in ten-thousandths, so 1500 is passed on as
  // 0.15; for other types it is printed as a plain amount. A property type without a row adds no
  // text.
  if (row->propType != 0 || row->addPercent >= 1) {
    if (const cfg::PropTypeCfg* type = cfg::PropTypeCfg::Get(row->propType)) {
      text = name(*type) + ":" +
             (type->isPercent ? Utils::GetPercent(row->addPercent / 10000.0, isTTS)
                              : Amount(row->addPercent, isTTS));
    }
  }
  for (const cfg::DreamProp& prop : row->propList) {
    // List entries are plain amounts whatever the type; those with no type or an amount below 1
    // are left out.
    if (prop.propType == 0 || prop.initNum < 1) continue;
    if (const cfg::PropTypeCfg* type = cfg::PropTypeCfg::Get(prop.propType))
      text += name(*type) + ":" + Amount(prop.initNum, isTTS);
  }
  return text;
}

const CardInfo* DreamManager::GetCardInfo(int cardId) const {
  auto it = mCards.find(cardId);
  return it == mCards.end() ? nullptr : &it->second;
}

int DreamManager::GetCardLevelCfg(int cardId, int branchId, int level) {
  const cfg::DreamCardLevelCfg* row = cfg::DreamCardLevelCfg::Find(cardId, branchId, level);
  return row ? row->id : 0;
}

int DreamManager::GetDreamCardSuitCfgId(int cardId, int suitLevel) {
  const cfg::DreamCardSuitCfg* row = cfg::DreamCardSuitCfg::Find(cardId, suitLevel);
  return row ? row->id : 0;
}

int DreamManager::GetZhougongLevelCfgId(int zhougongId, int level) {
  const cfg::ZhouGongLevelCfg* row = cfg::ZhouGongLevelCfg::Find(zhougongId, level);
  return row ? row->id : 0;
}

int DreamManager::GetDreamCardProp(int propType) const {
  // Checked at each query and not in the sum, so the bonus counts as soon as the function opens,
  // without waiting for a card message.
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Dream)) return 0;
  auto it = mCardProps.find(propType);
  return it == mCardProps.end() ? 0 : it->second;
}

void DreamManager::sumCardProps() {
  // Starts from nothing each time, so a changed level cannot be counted twice. For example, two
  // branch rows with addHp 100 and 50 and a set row with 30 make 180 for Health.
  mCardProps.clear();
  for (const auto& [cardId, card] : mCards) {
    const cfg::DreamCardSuitCfg* suit = cfg::DreamCardSuitCfg::Find(cardId, card.cardSuitLevel);
    for (const auto& [branchId, level] : card.mapCardInfo) {
      // A branch below level 1 gives no bonus, while the card's set row is still added.
      if (level < 1) continue;
      if (const cfg::DreamCardLevelCfg* row = cfg::DreamCardLevelCfg::Find(cardId, branchId, level))
        for (int type : kCardPropTypes) mCardProps[type] += CardColumn(*row, type);
    }
    if (suit != nullptr)
      for (int type : kCardPropTypes) mCardProps[type] += CardColumn(*suit, type);
  }
}

// --- The choices -----------------------------------------------------------------------------

void DreamManager::armResurgence() {
  // Token 0 means not joined. The check keeps a single join, so one raise opens one panel however
  // often this is called.
  if (mResurgenceToken != 0) return;
  mResurgenceToken = DreamEvent::OnShowResurgence.Add([this] { showResurgencePanel(); });
}

void DreamManager::armLevel(bool isSkill) {
  // Set even when the join exists already, so the flag tells the latest choice. What the callback
  // opens is decided by the value the event is raised with, not by this flag.
  IsSkillLevel = isSkill;
  if (mLevelToken != 0) return;
  mLevelToken = DreamEvent::OnShowDreamLevel.Add([this](bool skill) { showLevelPanel(skill); });
}

void DreamManager::showResurgencePanel() {
  // The join works once: it is removed before the panel opens and is spent even if the level panel
  // is already up. ShowView gets no parameter here, which the panel takes as the resurrection
  // choice.
  if (mResurgenceToken != 0) DreamEvent::OnShowResurgence.Remove(mResurgenceToken);
  mResurgenceToken = 0;
  if (!IsShown(kLevelPanel)) ViewManager::GetInstance().ShowView(std::string(kLevelPanel));
}

void DreamManager::showLevelPanel(bool isSkill) {
  // Also reached directly outside a battle, where no join may exist. Dropping a leftover one keeps
  // a later raise from opening the panel a second time.
  if (mLevelToken != 0) DreamEvent::OnShowDreamLevel.Remove(mLevelToken);
  mLevelToken = 0;
  if (!IsShown(kLevelPanel))
    ViewManager::GetInstance().ShowView(std::string(kLevelPanel), -1,
                                        std::any(isSkill ? kSkillChoice : kItemChoice));
}

void DreamManager::ShowQueuedChoice() {
  if (!mItemChoiceQueued) return;
  // Cleared before opening, so a second call does nothing. Call this only once the level panel no
  // longer counts as shown: otherwise showLevelPanel opens nothing and the queued choice is spent.
  mItemChoiceQueued = false;
  if (IsShown(kBattlePanel))
    armLevel(false);
  else
    showLevelPanel(false);
}

// --- Handlers of the runs --------------------------------------------------------------------

void DreamManager::OnSDreams(SDreams& msg) {
  // Replaces the whole table but leaves IsPlayingDreamPlayId alone. If the new table lacks that
  // play, playing() gives null and the queries fall back to 0 or empty.
  mPlays = msg.dreaminfo;
}

void DreamManager::OnSDreamTimes(SDreamTimes& msg) {
  auto it = mPlays.find(msg.dreamPlayId);
  // Times for an unknown play are dropped; no half-filled entry is made.
  if (it == mPlays.end()) return;
  it->second.isNew = msg.isNew;
  it->second.freeTimes = msg.freeTimes;
  it->second.costTimes = msg.costTimes;
}

void DreamManager::OnSDreamCoin(SDreamCoin& msg) {
  // This message and the four after it name no play and so apply to the running one. Each carries
  // the full new value, not a difference.
  if (DreamInfo* p = playing()) p->dreamCoin = msg.myDreamCoin;
}

void DreamManager::OnSDreamHpPercent(SDreamHpPercent& msg) {
  if (DreamInfo* p = playing()) p->hpPercent = msg.hpPercent;
}

void DreamManager::OnSDreamProp(SDreamProp& msg) {
  if (DreamInfo* p = playing()) p->mapProperty = msg.mapProperty;
}

void DreamManager::OnSDreamSpeProp(SDreamSpeProp& msg) {
  if (DreamInfo* p = playing()) p->mapSpecialProperty = msg.mapSpecialProperty;
}

void DreamManager::OnSDreamShopItem(SDreamShopItem& msg) {
  if (DreamInfo* p = playing()) p->shopWarItems = msg.shopWarItems;
}

void DreamManager::OnSStartDream(SStartDream& msg) {
  if (msg.result == SStartDream::Success) {
    // Set before the event, so listeners can already query the started play.
    IsPlayingDreamPlayId = msg.dreamPlayId;
    if (DreamInfo* p = playing()) p->floor = msg.dreamFloorCfgId;
  }
  // Raised for refusals too, with the id of the play still unfinished.
  DreamEvent::OnStartDream.Raise(msg.result, msg.noFinshDreamPlayId);
  if (msg.result != SStartDream::Success) return;
  // Looked up again because listeners have run since the first lookup and may have changed the
  // state.
  DreamInfo* p = playing();
  if (p == nullptr) {
    engine::Log::Error("[DreamManager.OnSStartDream] no exist dreamPlayId=" +
                       std::to_string(msg.dreamPlayId));
    return;
  }
  // Comes before the pending choices: a play without health has to settle the resurrection first.
  // Joining and then raising opens the panel at once through the same callback a battle's end
  // uses.
  if (p->hpPercent <= 0) {
    armResurgence();
    DreamEvent::OnShowResurgence.Raise();
    return;
  }
  if (p->isSelectType == DreamSelectType::WarItem) {
    // The saved offers are copied before the event is raised, because the panel opens during the
    // raise and reads them from the manager.
    mSelectItemList = p->selectitemList;
    armLevel(false);
    DreamEvent::OnShowDreamLevel.Raise(false);
  } else if (p->isSelectType == DreamSelectType::Skill) {
    mSelectSkill = p->selectmapSkill;
    armLevel(true);
    DreamEvent::OnShowDreamLevel.Raise(true);
  }
}

void DreamManager::OnSLevelChange(SLevelChange& msg) {
  // Old offers go first, even when no play is running, so a level without a choice leaves none
  // behind.
  mSelectSkill.clear();
  mSelectItemList.clear();
  mItemChoiceQueued = false;
  DreamInfo* p = playing();
  if (p == nullptr) return;
  p->level = msg.level;
  const cfg::DreamLevelCfg* row = cfg::DreamLevelCfg::Get(msg.level);
  if (row == nullptr) {
    engine::Log::Error("[DreamManager.OnSLevelChange] no level row, level=" +
                       std::to_string(msg.level));
    return;
  }
  // In a battle the choice is only joined and opens when the event is raised. A level with both
  // kinds then runs so: the skill choice is joined, the raise opens it, and ShowQueuedChoice
  // brings the item choice after it hides.
  const bool inBattle = IsShown(kBattlePanel);
  // Offers are taken only for the kinds the level's row triggers, whatever else the message holds.
  if (row->isTriggerSkill) mSelectSkill = msg.mapSkill;
  if (row->isTriggerItem) mSelectItemList = msg.itemList;
  if (row->isTriggerSkill) {
    // The skill comes first; a level's item choice waits for the level panel to hide.
    mItemChoiceQueued = row->isTriggerItem;
    if (inBattle)
      armLevel(true);
    else
      showLevelPanel(true);
  } else if (row->isTriggerItem) {
    if (inBattle)
      armLevel(false);
    else
      showLevelPanel(false);
  }
}

void DreamManager::OnSAgainFresh(SAgainFresh& msg) {
  // A refused refresh (no times, no gold) keeps the offers the player heard.
  if (msg.result == SAgainFresh::Success) {
    if (msg.freshType == DreamFreshType::Skill) {
      mSelectSkill = msg.freshSkillMap;
    } else if (msg.freshType == DreamFreshType::Item) {
      mSelectItemList = msg.freshItemList;
    }
  }
  // Raised for refusals as well, so the view can tell the player the outcome.
  DreamPlayEvent::OnAgainFresh.Raise(msg);
}

void DreamManager::OnSSelectFresh(SSelectFresh& msg) {
  DreamInfo* p = playing();
  if (p == nullptr) {
    engine::Log::Error("[DreamManager.OnSSelectFresh] no exist dreamPlayId=" +
                       std::to_string(IsPlayingDreamPlayId));
    return;
  }
  // The choice is settled; without this, starting the same play again would make OnSStartDream
  // open it once more.
  p->isSelectType = DreamSelectType::None;
  if (msg.freshType == DreamFreshType::Item) {
    // The message gives the new total, so it is assigned, while OnSBuyWarItem counts up by one.
    p->mapItemId2Num[msg.itemId] = msg.itemCurNum;
  } else if (msg.freshType == DreamFreshType::Skill) {
    p->mapSkillid2Level[msg.skillId] = msg.skillLevel;
    // A chosen skill may replace another. When both ids are equal the entry just written must
    // stay: skill 5 raised to level 2 with removeSkillId 5 is kept.
    if (msg.removeSkillId != msg.skillId) p->mapSkillid2Level.erase(msg.removeSkillId);
  }
  DreamPlayEvent::OnSelectFresh.Raise(msg);
}

void DreamManager::OnSBuyWarItem(SBuyWarItem& msg) {
  if (msg.result == SBuyWarItem::Success) {
    if (DreamInfo* p = playing()) {
      // An item not owned before starts at 0 and becomes 1. It also leaves the shop's offer.
      ++p->mapItemId2Num[msg.itemId];
      p->shopWarItems.erase(msg.itemId);
    }
  }
  DreamPlayEvent::OnBuyWarItem.Raise(msg.result);
}

void DreamManager::OnSNewFloor(SNewFloor& msg) {
  if (DreamInfo* p = playing()) p->floor = msg.floor;
  const cfg::DreamFloorCfg* row = cfg::DreamFloorCfg::Find(IsPlayingDreamPlayId, msg.floor);
  // A floor without a row still becomes the current one; only the arrival notice is left out.
  if (row == nullptr) return;
  Notice(Utils::GetTTSText(row->bornDes, row->bornDesPinyin), "OnSNewFloor");
}

void DreamManager::OnSDreamSpots(SDreamSpots& msg) {
  hub::IWorld& world = hub::World();
  // The old spots are removed from the world before the set is overwritten, since the set is the
  // only record here of what was placed.
  for (int id : mSpotSet) {
    world.RemoveSpot(id);
    world.RemoveGuideSpot(id);
  }
  mSpotSet = msg.setSpots;
  for (int id : mSpotSet) {
    world.AddSpot(id, -1);
    world.AddGuideSpot(id);
  }
}

void DreamManager::OnSAddDreamSpot(SAddDreamSpot& msg) {
  // The set must follow every single add and remove, because OnSDreamSpots clears the world by it.
  mSpotSet.insert(msg.spotCfgId);
  hub::World().AddSpot(msg.spotCfgId, -1);
  hub::World().AddGuideSpot(msg.spotCfgId);
}

void DreamManager::OnSRemoveDreamSpot(SRemoveDreamSpot& msg) {
  mSpotSet.erase(msg.spotCfgId);
  hub::World().RemoveSpot(msg.spotCfgId);
  hub::World().RemoveGuideSpot(msg.spotCfgId);
}

void DreamManager::OnSSelectPlot(SSelectPlot&) {
  DreamPlayEvent::OnSelectPlot.Raise();
}

void DreamManager::OnSPropertyChange(SPropertyChange& msg) {
  // Only speaks the changes; the stored properties are updated by OnSDreamProp and
  // OnSDreamSpeProp.
  std::string text = Utils::GetTTSText(TTS_DREAM_PROPCHANGE);
  for (const auto& [type, change] : msg.mapPropChange) {
    if (type == 0 || change == 0) continue;
    const cfg::PropTypeCfg* row = cfg::PropTypeCfg::Get(type);
    if (row == nullptr) continue;
    const std::string name = Utils::GetTTSText(row->name, row->pinyin);
    // The sign picks the phrase and the amount is spoken positive: -30 becomes a reduction of 30.
    // The value is widened to 64 bits before it is negated, because the lowest 32-bit integer has
    // no positive counterpart in 32 bits.
    if (change >= 1)
      text += Utils::GetTTSText(TTS_DREAM_ADDPROP, {name, Utils::GetNumberTTSText(change)});
    else
      text +=
          Utils::GetTTSText(TTS_DREAM_REDUCEPROP,
                            {name, Utils::GetNumberTTSText(-static_cast<std::int64_t>(change))});
    text += ",";
  }
  Speak(text, "OnSPropertyChange");
}

void DreamManager::OnSDreamDie(SDreamDie&) {
  // Only joins; the panel opens when OnShowResurgence is raised.
  armResurgence();
}

void DreamManager::OnSDreamResurgence(SDreamResurgence& msg) {
  DreamPlayEvent::OnDreamResurgence.Raise(msg.result);
}

void DreamManager::OnSLeaveDream(SLeaveDream&) {
  // Set to 0 before the event, so listeners find no running play. The play's record stays in
  // mPlays.
  IsPlayingDreamPlayId = 0;
  DreamPlayEvent::OnLeaveDream.Raise();
}

void DreamManager::OnSDreamGameover(SDreamGameover& msg) {
  // The run ends and the panels close even when there is no queue; only the pop-up is lost then.
  IsPlayingDreamPlayId = 0;
  ProjectUtils::CloseAllPanel(nullptr, true, true);
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[DreamManager.OnSDreamGameover] there is no pop-up queue");
    return;
  }
  // std::any takes a copy of the message, so the pop-up can be shown after this handler has
  // returned.
  queue->Add(std::make_shared<KindViewContext>(ViewContext::Type::DreamOver, std::any(msg)));
}

void DreamManager::OnSTipDrop(STipDrop& msg) {
  // An empty drop gets an alert with its id instead of a blank reward notice.
  if (Utils::IsDropInfoEmpty(msg.dropInfo)) {
    AlertBox::Show("drop is empty, dropMainCfgId=" + std::to_string(msg.dropMainCfgId));
    return;
  }
  Notice(Utils::GetDropInfo(msg.dropInfo, true, true, false), "OnSTipDrop");
}

// --- Handlers of the cards, masters and achievements -----------------------------------------

void DreamManager::OnSZhouGongs(SZhouGongs& msg) {
  mZhougongs = msg.zhougonginfo;
}

void DreamManager::OnSZhougongUpLevel(SZhougongUpLevel& msg) {
  if (msg.result == SZhougongUpLevel::Success) {
    auto it = mZhougongs.find(msg.zhougongId);
    // Only a master already in the table is changed; an unknown id is not added.
    if (it != mZhougongs.end()) it->second = msg.level;
  }
  DreamEvent::OnZhougongUpLevel.Raise(msg.result);
}

void DreamManager::OnSCards(SCards& msg) {
  mCards = msg.mapCards;
  // Must follow every change of mCards, since GetDreamCardProp reads only the stored sums.
  sumCardProps();
}

void DreamManager::OnSCardLevel(SCardLevel& msg) {
  // A refusal carries no new level: the branch keeps the one the player heard.
  if (msg.result == SCardLevel::Success) {
    auto card = mCards.find(msg.cardId);
    if (card != mCards.end()) {
      auto branch = card->second.mapCardInfo.find(msg.cardBranchId);
      if (branch != card->second.mapCardInfo.end()) {
        branch->second = msg.level;
        sumCardProps();
      }
    }
  }
  DreamEvent::OnCardLevel.Raise(msg.result);
}

void DreamManager::OnSDreamAchieves(SDreamAchieves& msg) {
  // Both lists keep the order of the message. InsertSorted later relies on the claim list being
  // ascending.
  mNoFinishAchieves.assign(msg.noFinish.begin(), msg.noFinish.end());
  mCanRewardAchieves.assign(msg.canReward.begin(), msg.canReward.end());
}

void DreamManager::OnSAddDreamAchieveCanReward(SAddDreamAchieveCanReward& msg) {
  Erase(mNoFinishAchieves, msg.achieveCfgId);
  // Erased before the insert, so a repeated message leaves one entry: 7 added to 3, 7, 9 gives 3,
  // 9 and then 3, 7, 9.
  Erase(mCanRewardAchieves, msg.achieveCfgId);
  InsertSorted(mCanRewardAchieves, msg.achieveCfgId);
}

void DreamManager::OnSDreamAchieveGetReward(SDreamAchieveGetReward& msg) {
  // The id is moved to no other list, so a claimed achievement no longer appears among those to
  // claim.
  Erase(mCanRewardAchieves, msg.achieveCfgId);
  DreamPlayEvent::OnGetDreamAchieveReward.Raise(msg);
}
