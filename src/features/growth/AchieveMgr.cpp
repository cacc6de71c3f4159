/*
 * Keeps the role's achievements in a sorted list and in a map by id, both pointing at the same
 * shared records. Init joins the server messages and the school change; their handlers edit the
 * records, keep list and map in step and sort again where the order may have changed. Claims go
 * out through GetReward and take effect only when the server's answer arrives. The panel reads
 * filtered copies of the list, for which IsAvailable decides by the table row's type whether the
 * matching function is open.
 */
#include "features/growth/AchieveMgr.h"

#include <algorithm>
#include <string>

#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/RoleEvent.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "shell/ViewQueue.h"

namespace growth {

using namespace achieve::msg;

namespace {

// Clears the event's listeners as well as the manager, since the event is a static that outlives
// any panel.
void ResetAchieve() {
  AchieveMgr::Instance().Reset();
  AchieveEvent::Reset();
}

const engine::Resets::Entry kResetEntry("AchieveMgr", engine::Resets::kFeatures + 1, &ResetAchieve);

// Subscribes one member function to its message type and returns the closure that undoes it. The
// closure carries the token, so Shutdown can leave every message without knowing its type.
template <class M>
std::function<void()> Join(void (AchieveMgr::*handler)(const M&)) {
  const auto token = M::handler.Add([handler](M& m) { (AchieveMgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

// Display group: ready to claim 0, not finished 1, claimed 2.
int Group(const AchieveInfo& a) {
  // The finished flag is tested first: a record with finished false and rewarded true still counts
  // as unfinished, group 1.
  if (!a.finished) return 1;
  return a.rewarded ? 2 : 0;
}

bool Open(int function) {
  return hub::Guide().IsFunctionOpen(function);
}

// The function of the chapter a ChapterTimes achievement names, 0 for none of the six.
int ChapterFunction(std::int64_t param) {
  // Only the low 32 bits of the parameter name the chapter: 0x100000005 gives chapter 5.
  const int chapter = static_cast<int>(static_cast<std::uint32_t>(param & 0xffffffff));
  using C = cfg::Consts;
  using F = cfg::Function;
  const std::pair<int, int> chapters[] = {
      {C::CHAPTER_CFG_ID_WOLF_CAVE, F::WolfCave},
      {C::CHAPTER_CFG_ID_KING_HOUSE, F::KingHouse},
      {C::CHAPTER_CFG_ID_SET_UP_MENPAI, F::SetUpMenpai},
      {C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou, F::ShanMoLvZhou},
      {C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing, F::JingZhongHuanJing},
      {C::CHAPTER_CFG_ID_FuQi_UP_FuBen, F::FuQiFuBen}};
  for (const auto& [id, function] : chapters)
    if (id == chapter) return function;
  return 0;
}

// A parameter the row does not have reads as 0, so short rows need no check at the call.
std::int64_t Param(const cfg::AchieveCfg& row, std::size_t i) {
  return i < row.listParam.size() ? row.listParam[i] : 0;
}

}  // namespace

void AchieveEvent::Reset() {
  OnGetReward.Clear();
}

AchieveMgr& AchieveMgr::Instance() {
  static AchieveMgr mgr;
  return mgr;
}

int AchieveMgr::AchieveInfoComparer::Compare(const AchieveInfo& x, const AchieveInfo& y) {
  // The group decides before the id: a claimable record 7 against an unfinished record 3 gives 0 -
  // 1 = -1, so 7 comes first although its id is higher.
  const int gx = Group(x), gy = Group(y);
  if (gx != gy) return gx - gy;
  // Ids are 32-bit: compared, not subtracted, so no difference overflows.
  return x.achieveCfgId < y.achieveCfgId ? -1 : x.achieveCfgId > y.achieveCfgId ? 1 : 0;
}

void AchieveMgr::Init() {
  // Leaving first makes a repeated Init harmless: without it each message would reach its handler
  // twice.
  Shutdown();
  mLeave = {Join<SAchieves>(&AchieveMgr::OnSAchieves),
            Join<SAchieveFinished>(&AchieveMgr::OnSAchieveFinished),
            Join<SAchieveProgressChanged>(&AchieveMgr::OnSAchieveProgressChanged),
            Join<SAddAchieve>(&AchieveMgr::OnSAddAchieve),
            Join<SRemoveAchieve>(&AchieveMgr::OnSRemoveAchieve),
            Join<SAchieveGetReward>(&AchieveMgr::OnSAchieveGetReward)};
  const auto token = RoleEvent::OnTranMenpai.Add([](int tranType, int src, int dest) {
    if (tranType == cfg::TranType::Achieve) AchieveMgr::Instance().TranMenpai(src, dest);
  });
  // The school change is an event of another type, so its leaving closure is written by hand and
  // joins the others in mLeave.
  mLeave.push_back([token] { RoleEvent::OnTranMenpai.Remove(token); });
}

void AchieveMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  // Emptied after the closures ran, so a second Shutdown finds nothing to remove.
  mLeave.clear();
}

void AchieveMgr::ClearRoleState() {
  // List and map are cleared together; a record left in only one of them would be found by Get but
  // not shown, or the reverse.
  mListAchieveInfo.clear();
  mDicAchieve.clear();
}

void AchieveMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

AchieveInfoPtr AchieveMgr::Get(int achieveCfgId) const {
  auto it = mDicAchieve.find(achieveCfgId);
  return it == mDicAchieve.end() ? nullptr : it->second;
}

void AchieveMgr::Sort() {
  std::stable_sort(mListAchieveInfo.begin(), mListAchieveInfo.end(), AchieveInfoComparer{});
}

void AchieveMgr::Announce(int achieveCfgId) {
  // Queue and hint are tested separately: when one does not exist, the other still gets its part.
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->Add(KindViewContext::WithInt(ViewContext::Type::AchieveFinished, achieveCfgId));
  if (HintController* hint = HintController::Instance())
    hint->ActivateHint(HintController::HintType::Achievement);
}

// --- Handlers --------------------------------------------------------------------------------

void AchieveMgr::OnSAchieves(const SAchieves& msg) {
  // Both containers are built aside and swapped in at the end, so the new list replaces the old
  // one whole and no earlier record remains.
  std::vector<AchieveInfoPtr> list;
  std::map<int, AchieveInfoPtr> dic;
  for (const AchieveInfo& info : msg.setAchieveInfo) {
    auto record = std::make_shared<AchieveInfo>(info);
    auto [it, added] = dic.emplace(info.achieveCfgId, record);
    // A repeated id overwrites the shared record already in the list. Two entries for id 5 with
    // progress 1 and then 3 leave one record with progress 3.
    if (!added) {
      engine::Log::Warning("[AchieveMgr.OnSAchieves] achieveCfgId repeated, the later kept: " +
                           std::to_string(info.achieveCfgId));
      *it->second = info;
      continue;
    }
    list.push_back(std::move(record));
  }
  mListAchieveInfo = std::move(list);
  mDicAchieve = std::move(dic);
  Sort();
  // Sent at login too, so rewards left unclaimed earlier raise the hint without queuing a pop-up
  // for each.
  if (HaveCanGetRewardAchieves())
    if (HintController* hint = HintController::Instance())
      hint->ActivateHint(HintController::HintType::Achievement);
}

void AchieveMgr::OnSAchieveFinished(const SAchieveFinished& msg) {
  AchieveInfoPtr record = Get(msg.achieveCfgId);
  // A finish for an id not held is dropped, so no pop-up appears for an achievement the list
  // lacks.
  if (!record) return;
  // Also when a progress message already set the flag: that one announced nothing.
  record->finished = true;
  Sort();
  Announce(msg.achieveCfgId);
}

void AchieveMgr::OnSAchieveProgressChanged(const SAchieveProgressChanged& msg) {
  AchieveInfoPtr record = Get(msg.achieveInfo.achieveCfgId);
  if (!record) return;
  // Stored only: the record keeps its place, and the finishing message announces.
  record->progress = msg.achieveInfo.progress;
  record->finished = msg.achieveInfo.finished;
}

void AchieveMgr::OnSAddAchieve(const SAddAchieve& msg) {
  const AchieveInfo& info = msg.achieveInfo;
  if (AchieveInfoPtr held = Get(info.achieveCfgId)) {
    // Replaced in place: the list keeps one record per id, and whoever holds it sees the new one.
    *held = info;
  } else {
    auto record = std::make_shared<AchieveInfo>(info);
    // The map takes its copy of the pointer before the list takes the pointer itself; after the
    // move, record is empty.
    mDicAchieve[info.achieveCfgId] = record;
    mListAchieveInfo.push_back(std::move(record));
  }
  Sort();
}

void AchieveMgr::OnSRemoveAchieve(const SRemoveAchieve& msg) {
  // Erasing an id that is not held does nothing. No sort follows, because taking out one record
  // leaves the others in order.
  mDicAchieve.erase(msg.achieveCfgId);
  auto it =
      std::find_if(mListAchieveInfo.begin(), mListAchieveInfo.end(),
                   [&](const AchieveInfoPtr& a) { return a->achieveCfgId == msg.achieveCfgId; });
  if (it != mListAchieveInfo.end()) mListAchieveInfo.erase(it);
}

void AchieveMgr::OnSAchieveGetReward(const SAchieveGetReward& msg) {
  // This local pointer keeps the record alive while it is erased from both containers below.
  AchieveInfoPtr record = Get(msg.achieveCfgId);
  if (!record) {
    engine::Log::Error("[AchieveMgr.OnSAchieveGetReward] achieveCfgId is not held: " +
                       std::to_string(msg.achieveCfgId));
    return;
  }
  // Set although the record is leaving: a panel that still holds it sees it as claimed.
  record->rewarded = true;
  mDicAchieve.erase(msg.achieveCfgId);
  mListAchieveInfo.erase(std::remove(mListAchieveInfo.begin(), mListAchieveInfo.end(), record),
                         mListAchieveInfo.end());
  Sort();
  // Raised after the removal, so a listener that asks for claimable records no longer gets this
  // one.
  AchieveEvent::OnGetReward.Raise(msg);
  if (!HaveCanGetRewardAchieves())
    if (HintController* hint = HintController::Instance())
      hint->FreezeHint(HintController::HintType::Achievement);
  // A pop-up still waiting for this achievement would announce a reward already taken, so it is
  // withdrawn.
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->RemoveAchieveFinishedViewContext(msg.achieveCfgId);
}

// --- Queries and requests ------------------------------------------------------------------------

bool AchieveMgr::HaveCanGetRewardAchieves() const {
  for (const AchieveInfoPtr& a : mListAchieveInfo) {
    if (a->finished && !a->rewarded) {
      engine::Log::Info("had not reward achieve:" + std::to_string(a->achieveCfgId));
      return true;
    }
  }
  return false;
}

void AchieveMgr::GetReward(int achieveCfgId) {
  CAchieveGetReward req;
  req.achieveCfgId = achieveCfgId;
  // Nothing changes locally here: the record stays claimable until OnSAchieveGetReward runs.
  OnlineMgr::Ins().Send<SAchieveGetReward>(req);
}

std::vector<AchieveInfoPtr> AchieveMgr::GetAvailableAchieveInfos(bool finish) const {
  std::vector<AchieveInfoPtr> out;
  for (const AchieveInfoPtr& a : mListAchieveInfo) {
    // A finished and rewarded record matches neither choice. Filtering walks the sorted list, so
    // the result keeps its order.
    const bool wanted = finish ? a->finished && !a->rewarded : !a->finished;
    if (wanted && IsAvailable(*a)) out.push_back(a);
  }
  return out;
}

bool AchieveMgr::IsAvailable(const AchieveInfo& info) {
  const cfg::AchieveCfg* row = cfg::AchieveCfg::Get(info.achieveCfgId);
  if (row == nullptr) return false;
  using T = cfg::AchieveType;
  using F = cfg::Function;
  // Each type maps to the function the role must have open. The first group needs none, and a type
  // not named here is never shown.
  switch (row->type) {
    case T::Level:
    case T::FinishMainTask:
    case T::AddUpCopper:
    case T::Combat:
    case T::BattleGain:
      return true;
    case T::ShopBuy:
      return Open(F::Shop);
    case T::BuddyNum:
    case T::BuddyStarSum:
      return Open(F::GetBuddy);
    case T::UpgradeLevel:
    case T::UpgradeTimes:
    case T::EveryUpgradeLevel:
      return Open(F::EquipUpgrade);
    case T::FriendNum:
      return Open(F::Friend);
    case T::EquipComplete:
    case T::GetTopEquipNum:
      return Open(F::FirstEquip);
    case T::ForgeTimes:
    case T::ProduceTimes:
    case T::LivingLevel:
      return Open(F::Forge);
    case T::JoinFaction:
    case T::FactionLeader:
      return Open(F::Faction);
    case T::NormalGemEmbedNum:
    case T::AdvancedGemEmbedNum:
    case T::GemLevel:
    case T::SingleEquipNormalGemLevelSum:
    case T::SingleEquipAdvancedGemLevelSum:
      return Open(F::Gem);
    case T::BloodyTimes:
    case T::BloodyWinStreakTimes:
    case T::BloodyPoint:
      return Open(F::Bloody);
    case T::GrabTimes:
      return Open(F::Grab);
    case T::ChapterTimes: {
      const int function = ChapterFunction(Param(*row, 0));
      // A chapter outside the table gives 0 and is refused here, before 0 could be asked as a
      // function.
      return function != 0 && Open(function);
    }
    case T::MelodyTimes:
    case T::MelodyScore:
      return Open(F::Melody);
    case T::PoemTimes:
    case T::PoemScore:
      return Open(F::Poem);
    case T::PartyTimes:
      return Open(F::Buddy);
    case T::GetTreasureNum:
      return Open(F::Bag);
    case T::CreateTeamTimes:
    case T::JoinTeamTimes:
      return hub::Guide().IsAreaOpen(hub::IGuide::Area::ActivityTeam);
    case T::SkillLevel:
      // The row's second parameter is the school and the first the skill. The school is compared
      // before the skill is asked about, so another school's skill is never looked up.
      return Open(F::Skill) && Param(*row, 1) == hub::Role().MenPai() &&
             hub::Skills().IsSkillUnlocked(static_cast<int>(Param(*row, 0)));
    case T::Suit: {
      if (!Open(F::FirstEquip)) return false;
      const cfg::EquipmentCfg* equip = cfg::EquipmentCfg::Get(static_cast<int>(Param(*row, 0)));
      if (equip == nullptr) return false;
      // A piece of the role's own school, or one that fits every school, makes the suit available.
      return equip->belong2MenPai == hub::Role().MenPai() ||
             equip->belong2MenPai == cfg::MenPai::Whichever;
    }
    case T::RecallStage:
    case T::RecallTimes:
      return Open(F::Recall);
    case T::UseNormalSkillCanjuanTimes:
    case T::UseAdvancedSkillCanjuanTimes:
      return Open(F::Skill);
    default:
      return false;
  }
}

void AchieveMgr::TranMenpai(int srcAchieveCfgId, int destAchieveCfgId) {
  AchieveInfoPtr record = Get(srcAchieveCfgId);
  // The same id on both sides must stop here: the step below would otherwise find the record
  // itself under the new id and take it out of the list.
  if (!record || srcAchieveCfgId == destAchieveCfgId) return;
  // A record already under the new id gives way: the list keeps one record per id.
  if (AchieveInfoPtr old = Get(destAchieveCfgId))
    mListAchieveInfo.erase(std::remove(mListAchieveInfo.begin(), mListAchieveInfo.end(), old),
                           mListAchieveInfo.end());
  // The record is changed in place and then re-keyed, so holders of the pointer follow it. From 10
  // to 20, the list keeps the one record, now with id 20, and the map drops key 10 and points 20
  // at it.
  record->achieveCfgId = destAchieveCfgId;
  mDicAchieve.erase(srcAchieveCfgId);
  mDicAchieve[destAchieveCfgId] = record;
  Sort();
}

engine::Event<const achieve::msg::SAchieveGetReward&> AchieveEvent::OnGetReward{
    "AchieveEvent.OnGetReward"};

}  // namespace growth
