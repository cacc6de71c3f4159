/*
 * Keeps the sworn brotherhood's state from server messages and turns it into property bonuses,
 * spoken lines and events. A request method sends its message and leaves local state alone; the
 * handler of the reply stores what changed and then raises the event, so a listener reads the
 * manager already updated. Init joins the handlers and keeps the functions that leave them, which
 * have to be called or carried over before the instance is overwritten. The property queries
 * combine the courages' addition, the soul's entries and configuration rows, and count only while
 * IsSworn is set.
 */
#include "features/relations/SwornMgr.h"

#include <algorithm>
#include <limits>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "engine/Resets.h"
#include "hub/IRole.h"
#include "hub/SwornEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"

using namespace sworn::msg;

namespace relations {

engine::Event<int> SwornEvents::OnApplySworn{"SwornEvent.OnApplySworn"};
engine::Event<int> SwornEvents::OnIfAcceptSworn{"SwornEvent.OnIfAcceptSworn"};
engine::Event<int> SwornEvents::OnRelieveSworn{"SwornEvent.OnRelieveSworn"};
engine::Event<const SUpgradeSwornLevel&> SwornEvents::OnUpgradeSwornLevel{
    "SwornEvent.OnUpgradeSwornLevel"};
engine::Event<> SwornEvents::OnSaveSwornSoul{"SwornEvent.OnSaveSwornSoul"};
engine::Event<int> SwornEvents::OnUpgradeSwornSoulCourage{"SwornEvent.OnUpgradeSwornSoulCourage"};

void SwornEvents::Reset() {
  OnApplySworn.Clear();
  OnIfAcceptSworn.Clear();
  OnRelieveSworn.Clear();
  OnUpgradeSwornLevel.Clear();
  OnSaveSwornSoul.Clear();
  OnUpgradeSwornSoulCourage.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"relations::SwornEvents", engine::Resets::kFeatures,
                                         &SwornEvents::Reset};
const engine::Resets::Entry kMgrEntry{"SwornMgr", engine::Resets::kFeatures, &SwornMgr::Reset};

// The text is dropped when there is no TTS controller.
void Speak(const std::string& text) {
  if (TTSController* tts = TTSController::Instance())
    tts->Synthesis(text, engine::SpeechPriority::Normal);
}

// A sum of 64-bit parts in the int32 a property total holds.
int Clamp32(std::int64_t v) {
  // 3000000000 comes out as 2147483647, where a plain cast would turn it into a negative total.
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

// A row can list several property types, so one soul entry may count towards more than one
// property.
bool Lists(const cfg::SwornSoulRandomPropertyCfg& row, int propType) {
  return std::find(row.propertyTypes.begin(), row.propertyTypes.end(), propType) !=
         row.propertyTypes.end();
}

}  // namespace

SwornMgr& SwornMgr::Instance() {
  static SwornMgr ins;
  return ins;
}

// The handlers are left first, because the assignment destroys the functions that leave them. The
// base value function goes too, so it has to be set again after this, unlike after ClearRoleState.
void SwornMgr::Reset() {
  SwornMgr& ins = Instance();
  ins.removeHandlers();
  ins = SwornMgr();
}

void SwornMgr::Init() {
  // Leaving the earlier joins first keeps a second Init from handling each message twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&SwornMgr::OnSSworns),
      Net::JoinHandler(&SwornMgr::OnSApplySworn),
      Net::JoinHandler(&SwornMgr::OnAcceptSworn),
      Net::JoinHandler(&SwornMgr::OnSIfAcceptSworn),
      Net::JoinHandler(&SwornMgr::OnSwornResult),
      Net::JoinHandler(&SwornMgr::OnSRelieveSworn),
      Net::JoinHandler(&SwornMgr::OnSUpgradeSwornLevel),
      Net::JoinHandler(&SwornMgr::OnUpdateSwornLevel),
      Net::JoinHandler(&SwornMgr::OnSRefreshSwornSoul),
      Net::JoinHandler(&SwornMgr::OnSSaveSwornSoul),
      Net::JoinHandler(&SwornMgr::OnSChangeSwornSoul),
      Net::JoinHandler(&SwornMgr::OnSUpgradeSwornSoulCourage),
  };
}

void SwornMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Clears what belongs to the role but keeps the wiring: the handler joins and the base value
// function are moved out, the object is overwritten with a fresh one, and both are moved back.
// Without that, a role change would need Init and SetBaseValue again.
void SwornMgr::ClearRoleState() {
  auto handlers = std::move(leaveHandlers_);
  auto base = std::move(baseValue_);
  *this = SwornMgr();
  leaveHandlers_ = std::move(handlers);
  baseValue_ = std::move(base);
}

// --- Requests ----------------------------------------------------------------------------------

void SwornMgr::ApplySworn() {
  OnlineMgr::Ins().Send<SApplySworn>(CApplySworn{});
}

// A refusal is sent as well, in the same message with accept false.
void SwornMgr::IfAcceptSworn(bool accept) {
  CIfAcceptSworn m;
  m.accept = accept;
  OnlineMgr::Ins().Send<SIfAcceptSworn>(m);
}

void SwornMgr::RelieveSworn() {
  OnlineMgr::Ins().Send<SRelieveSworn>(CRelieveSworn{});
}

void SwornMgr::UpgradeSwornLevel() {
  OnlineMgr::Ins().Send<SUpgradeSwornLevel>(CUpgradeSwornLevel{});
}

void SwornMgr::RefreshSwornSoul(int medalCfgId) {
  CRefreshSwornSoul m;
  m.medalCfgId = medalCfgId;
  OnlineMgr::Ins().Send<SRefreshSwornSoul>(m);
}

// The reply only raises OnSaveSwornSoul; the soul in force changes when OnSChangeSwornSoul
// arrives.
void SwornMgr::SaveSwornSoul(std::int64_t swornSoulInsId) {
  CSaveSwornSoul m;
  m.swornSoulInsId = swornSoulInsId;
  OnlineMgr::Ins().Send<SSaveSwornSoul>(m);
}

void SwornMgr::UpgradeSwornSoulCourage(int soulCourageId) {
  CUpgradeSwornSoulCourage m;
  m.soulCourageId = soulCourageId;
  OnlineMgr::Ins().Send<SUpgradeSwornSoulCourage>(m);
}

// --- Handlers ----------------------------------------------------------------------------------

void SwornMgr::OnSSworns(const SSworns& msg) {
  if (msg.brotherMaps.empty()) {
    // Not sworn: the rest is kept as it was, but no bonus counts.
    IsSworn = false;
    return;
  }
  // From here the message is a full snapshot that replaces the members, the level and both souls,
  // with no merging.
  mDIcBrother2BrotherInfo = msg.brotherMaps;
  SwornLevel = msg.swornLevel;
  SwornSoulId = msg.swornId;
  IsSworn = true;
  SwornSoulInsId = msg.swornSoulInsId;
  SwornSoulCfgId = msg.swornSoulCfgId;
  mSwornSoulPropList = msg.swornSoulProp;
  mSwornSoulFixedPropList = msg.swornSoulFixedProp;
  FreshSwornSoulInsId = msg.freshSwornSoulInsId;
  FreshSwornSoulCfgId = msg.freshSwornSoulCfgId;
  mFreshSwornSoulPropList = msg.freshSwornSoulProp;
  mFreshSwornSoulFixedPropList = msg.freshSwornSoulFixedProp;
  // An empty courage map leaves the levels already held in place.
  if (!msg.soulCourageId2levelMaps.empty())
    mDicCourageId2level.assign(msg.soulCourageId2levelMaps.begin(),
                               msg.soulCourageId2levelMaps.end());
}

void SwornMgr::OnSApplySworn(const SApplySworn& msg) {
  SwornEvents::OnApplySworn.Raise(msg.result);
}

void SwornMgr::OnAcceptSworn(const SAcceptSworn& msg) {
  // The project's queue is preferred and the ViewQueue instance is the fallback; with neither, the
  // application is dropped silently.
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  if (queue == nullptr) queue = ViewQueue::Instance();
  if (queue == nullptr) return;
  // The queue is asked about this applicant before anything is spoken, so an application it turns
  // down adds neither a line nor a pop-up.
  if (!queue->IsAcceptSworn(msg.brother)) return;
  ViewManager& vm = ViewManager::GetInstance();
  // The line is spoken only while the team panel shows; the pop-up is queued either way.
  if (vm.IsShow(ViewManager::Name2Type("TeamPanel")))
    Speak(Utils::GetTTSText(TTS_ACCEPT_TIPS,
                            {Utils::GetTTSText(msg.brotherName, msg.brotherPinyin)}));
  // The context gets its own copy of the message, since the queue may hold it longer than this
  // call's reference lasts.
  queue->Add(std::make_shared<AcceptSwornViewContext>(std::make_shared<SAcceptSworn>(msg)));
}

void SwornMgr::OnSIfAcceptSworn(const SIfAcceptSworn& msg) {
  SwornEvents::OnIfAcceptSworn.Raise(msg.result);
}

void SwornMgr::OnSwornResult(const SSwornResult& msg) {
  if (msg.result == SSwornResult::Success) {
    // A missing configuration row costs only the sound; the success line is still spoken.
    if (const cfg::SwornConstCfg* c = cfg::SwornConstCfg::First())
      ProjectUtils::PlayAudio(c->swornAudioCfgId, 1, 0);
    // The outcome comes right behind the application's answer, which the panel is still saying:
    // it waits for its turn instead of cutting it.
    shell::Say(Utils::GetTTSText(TTS_SWORN_SUCCESS), shell::LineKind::Unasked);
  } else if (msg.result == SSwornResult::Refuse) {
    shell::Say(Utils::GetTTSText(TTS_SWORN_REFUSE), shell::LineKind::Unasked);
  }
}

void SwornMgr::OnSRelieveSworn(const SRelieveSworn& msg) {
  if (msg.result == SRelieveSworn::Success) {
    // The soul and courage data stay, but with IsSworn false the level and soul totals return 0.
    // Level and id become -1, which the "below 1" tests treat as none.
    mDIcBrother2BrotherInfo.clear();
    SwornLevel = -1;
    SwornSoulId = -1;
    IsSworn = false;
  }
  SwornEvents::OnRelieveSworn.Raise(msg.result);
}

// The event carries the whole message and is raised on failure too, so listeners must check the
// result themselves.
void SwornMgr::OnSUpgradeSwornLevel(const SUpgradeSwornLevel& msg) {
  if (msg.result == SUpgradeSwornLevel::Success) SwornLevel = msg.level;
  SwornEvents::OnUpgradeSwornLevel.Raise(msg);
}

// A level pushed without a result: it is taken as it stands and spoken here, and no event is
// raised.
void SwornMgr::OnUpdateSwornLevel(const SUpdateSwornLevel& msg) {
  SwornLevel = msg.level;
  Speak(Utils::GetTTSText(TTS_UPSWORNLEVEL_SUCCESS));
}

void SwornMgr::OnSRefreshSwornSoul(const SRefreshSwornSoul& msg) {
  if (msg.result == SRefreshSwornSoul::Success) {
    // The re-rolled soul is stored beside the one in force, so the bonuses do not move until a
    // change message arrives.
    FreshSwornSoulInsId = msg.swornSoulInsId;
    FreshSwornSoulCfgId = msg.swornSoulCfgId;
    mFreshSwornSoulPropList = msg.swornSoulProp;
    mFreshSwornSoulFixedPropList = msg.swornSoulFixedProp;
  }
  SwornEvent::OnRefreshSwornSoul.Raise(msg.result);
}

void SwornMgr::OnSSaveSwornSoul(const SSaveSwornSoul& /*msg*/) {
  SwornEvents::OnSaveSwornSoul.Raise();
}

void SwornMgr::OnSChangeSwornSoul(const SChangeSwornSoul& msg) {
  SwornSoulInsId = msg.swornSoulInsId;
  SwornSoulCfgId = msg.swornSoulCfgId;
  mSwornSoulPropList = msg.swornSoulProp;
  mSwornSoulFixedPropList = msg.swornSoulFixedProp;
  // The re-rolled soul is spent once a soul comes into force, so its ids go to -1 and its lists
  // are emptied.
  FreshSwornSoulInsId = -1;
  FreshSwornSoulCfgId = -1;
  mFreshSwornSoulPropList.clear();
  mFreshSwornSoulFixedPropList.clear();
}

void SwornMgr::OnSUpgradeSwornSoulCourage(const SUpgradeSwornSoulCourage& msg) {
  if (msg.result == SUpgradeSwornSoulCourage::Success) {
    // A known courage is updated in place and a new one appended, which keeps GetCourageList in a
    // stable order.
    auto it = std::find_if(mDicCourageId2level.begin(), mDicCourageId2level.end(),
                           [&](const auto& p) { return p.first == msg.soulCourageId; });
    if (it != mDicCourageId2level.end())
      it->second = msg.level;
    else
      mDicCourageId2level.emplace_back(msg.soulCourageId, msg.level);
  }
  SwornEvents::OnUpgradeSwornSoulCourage.Raise(msg.result);
}

// --- Queries -----------------------------------------------------------------------------------

std::string SwornMgr::GetBrotherInfoTts() {
  // The member list is rebuilt on each call, so nothing from an earlier brotherhood lingers in it.
  otherBrotherInfos.clear();
  const std::int64_t self = hub::Role().RoleId();
  for (const auto& [id, info] : mDIcBrother2BrotherInfo)
    if (info.roleId != self) otherBrotherInfos.push_back(info);
  // The spoken text has slots for two people, so any other number gives an empty string.
  if (otherBrotherInfos.size() != 2) return {};
  Utils::TextArgs args;
  for (const BrotherInfo& b : otherBrotherInfos) {
    // Each member adds three arguments in the order name, school, combat power, six in all; the
    // text's placeholders depend on that order.
    args.push_back(Utils::GetTTSText(b.name, b.namePinyin));
    args.push_back(hub::Role().GetMenPai(b.menpai, true));
    args.push_back(Utils::GetNumberTTSText(std::to_string(b.combat)));
  }
  return Utils::GetTTSText(TTS_BROTHERSINFO, args);
}

SwornMgr::PropList SwornMgr::GetSwornSoulPropertyInfos() const {
  PropList out = mSwornSoulFixedPropList;
  out.insert(out.end(), mSwornSoulPropList.begin(), mSwornSoulPropList.end());
  return out;
}

SwornMgr::PropList SwornMgr::GetSwornSoulPropertyInfoNews() const {
  PropList out = mFreshSwornSoulFixedPropList;
  out.insert(out.end(), mFreshSwornSoulPropList.begin(), mFreshSwornSoulPropList.end());
  return out;
}

std::vector<int> SwornMgr::GetCourageList() const {
  std::vector<int> out;
  for (const auto& [id, level] : mDicCourageId2level) out.push_back(id);
  return out;
}

int SwornMgr::GetCourageLevel(int courageId) const {
  for (const auto& [id, level] : mDicCourageId2level)
    if (id == courageId) return level;
  return 0;
}

int SwornMgr::GetSwornSoulCourageUpgradeCfgId(int courageId, int level) const {
  const cfg::SwornSoulCourageUpgradeCfg* row =
      cfg::SwornSoulCourageUpgradeCfg::Find(courageId, level);
  return row != nullptr ? row->id : 0;
}

// Adds up the held courages of one type, taking only the row of the current level: a courage at
// level 3 adds the addProp of its level 3 row, not those of levels 1 and 2 as well. Missing rows
// add nothing.
float SwornMgr::courageSum(int courageType) const {
  float sum = 0;
  for (const auto& [id, level] : mDicCourageId2level) {
    if (level < 1) continue;
    const cfg::SwornSoulCourageCfg* courage = cfg::SwornSoulCourageCfg::Get(id);
    if (courage == nullptr || courage->courageType != courageType) continue;
    if (const auto* up = cfg::SwornSoulCourageUpgradeCfg::Find(id, level)) sum += up->addProp;
  }
  return sum;
}

// The multiplier for the soul in force: its row's oneArg plus the courages of its own type. With
// oneArg 1.0 and courages adding 0.3 and 0.2 it is 1.5. It is 0 without a soul, which also covers
// the id -1.
float SwornMgr::GetAllAddition() const {
  if (SwornSoulCfgId < 1) return 0;
  const cfg::SwornCfg* soul = cfg::SwornCfg::Get(SwornSoulCfgId);
  if (soul == nullptr) return 0;
  return courageSum(soul->courageType) + soul->oneArg;
}

// Takes oneArg from row 1 whatever soul is held, so it answers for a courage type even when there
// is no soul.
float SwornMgr::GetAllCourageAddition(int courageType) const {
  const cfg::SwornCfg* first = cfg::SwornCfg::Get(1);
  return courageSum(courageType) + (first != nullptr ? first->oneArg : 0.0f);
}

int SwornMgr::GetSwornLevelProp(int propType) const {
  // Level 0 (nothing received yet) and -1 (brotherhood ended) both stop here.
  if (!IsSworn || SwornLevel < 1) return 0;
  const cfg::SwornLevelCfg* row = cfg::SwornLevelCfg::Get(SwornLevel);
  if (row == nullptr) return 0;
  using PT = cfg::PropType;
  switch (propType) {
    case PT::Health:
      return row->hp;
    case PT::PhysicalAttack:
      return row->patk;
    case PT::MagicAttack:
      return row->matk;
    case PT::PhysicalDefence:
      return row->pdef;
    case PT::MagicDefence:
      return row->mdef;
    case PT::XuanAttack:
      return row->xuanatk;
    case PT::XuanDefence:
      return row->xuandef;
    default:
      return 0;
  }
}

int SwornMgr::getLevelProp(int propType) {
  const cfg::RoleUpgradeCfg* row = cfg::RoleUpgradeCfg::Get(hub::Role().Level());
  // The school is used directly as an index into the row's list, so a value outside it yields 0.
  const int school = hub::Role().MenPai();
  if (row == nullptr || school < 0 ||
      static_cast<std::size_t>(school) >= row->listBasePropInMenPai.size())
    return 0;
  const cfg::BaseProp& base = row->listBasePropInMenPai[static_cast<std::size_t>(school)];
  using PT = cfg::PropType;
  switch (propType) {
    case PT::Health:
      return base.health;
    case PT::PhysicalAttack:
      return base.physicalAttack;
    case PT::MagicAttack:
      return base.magicAttack;
    case PT::PhysicalDefence:
      return base.physicalDefence;
    case PT::MagicDefence:
      return base.magicDefence;
    default:
      return 0;
  }
}

// Sums what the soul in force adds to one property. For a percent entry of 500 on a level base of
// 2000: 2000 * 500 / 10000 = 100, and an addition of 1.5 makes it 150.
int SwornMgr::GetSwornSoulProperty(int propType) const {
  if (!IsSworn || SwornSoulCfgId < 1) return 0;
  const float a = GetAllAddition();
  std::int64_t total = 0;
  for (const SwornSoulPropertyInfo& entry : GetSwornSoulPropertyInfos()) {
    const auto* row = cfg::SwornSoulRandomPropertyCfg::Get(entry.randomPropertyCfgId);
    if (row == nullptr || !Lists(*row, propType)) continue;
    if (row->modelType == cfg::SwornModelType::None) {
      // A flat entry: its raw value, as the role's totals hold percent types in 1/10000.
      total += entry.property;
      continue;
    }
    // Stays 0 when no base value function is set, so entries of the other models then add nothing.
    int base = 0;
    if (row->modelType == cfg::SwornModelType::Level)
      base = getLevelProp(propType);
    else if (baseValue_)
      base = baseValue_(row->modelType, propType, *row);
    // The product in 64 bits: a large base times a percent value passes the int32 range.
    const std::int64_t p = static_cast<std::int64_t>(base) * entry.property;
    // The integer division comes before the addition is applied, so small products vanish: 150 *
    // 50 / 10000 is 0 whatever the addition.
    const std::int64_t scaled = row->isPercent ? p / 10000 : p;
    // The fraction is cut for each entry, not once on the sum.
    total += static_cast<std::int64_t>(a * static_cast<float>(scaled));
  }
  return Clamp32(total);
}

std::map<int, int> SwornMgr::GetSwornSoulDetailProperty() const {
  std::map<int, int> out;
  if (!IsSworn) return out;
  const float a = GetAllAddition();
  for (const SwornSoulPropertyInfo& entry : GetSwornSoulPropertyInfos()) {
    const auto* row = cfg::SwornSoulRandomPropertyCfg::Get(entry.randomPropertyCfgId);
    if (row == nullptr || row->modelType != cfg::SwornModelType::None) continue;
    // Also cut per entry: 101 at an addition of 1.5 gives 151, and each type the row lists
    // receives that full amount.
    const int v = static_cast<int>(a * static_cast<float>(entry.property));
    // Type 0 is skipped, so it does not appear as a key in the result.
    for (int type : row->propertyTypes)
      if (type != 0) out[type] += v;
  }
  return out;
}

// The same text id serves both forms: the spoken text when istts is set, the plain string
// otherwise. An unknown type gives an empty string.
std::string SwornMgr::GetCourageTts(int courageType, bool istts) {
  int id = 0;
  switch (courageType) {
    case 0:
      id = TTS_BULLY_COURAGE;
      break;
    case 1:
      id = TTS_BROTHERHOOD_COURAGE;
      break;
    case 2:
      id = TTS_KIND_COURAGE;
      break;
    default:
      return {};
  }
  return istts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

}  // namespace relations
