/*
 * Sorts the activity table into today's list and the rest, tells the state of an activity, and
 * builds the texts spoken about it. The weekday digit is the shared input: it starts as the local
 * day, the server's message overwrites it, and load() reads it, so the lists follow a new day only
 * at the next load(). Function gates and states are asked through the hub at the moment of the
 * question. SortedActivityList works on the list that load() left, so load() must come first;
 * after a Reset, Init must run again to hear the server's day.
 */
#include "features/activities/ActivityManager.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <tuple>

#include "app/Utils.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "hub/IActivities.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITraining.h"
#include "net/HandlerJoin.h"
#include "net/RoleMsg.h"

namespace {

using State = ActivityManager::ActivityState;
using T = cfg::ActivityType;

// The device's local weekday as its digit, Sunday "0".
std::string LocalWeekIndex() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // The fallback must be a digit, not an empty text: load() searches weekTime for this string, and
  // a search for an empty string succeeds in every row, which would count all activities as held
  // today.
  if (localtime_r(&now, &tm) == nullptr) return "0";
  return std::to_string(tm.tm_wday);
}

// For numbers that count down, such as tries or time left: 1 left is still not completed, while 0
// or 0.5 left is completed.
State DoneBelowOne(double value) {
  return value < 1 ? State::YiWanCheng : State::WeiWanCheng;
}

// A game's progress today: not completed while below 1.
State PlayedBelowOne(float progress) {
  // The mirror of DoneBelowOne, for a number that grows: 0.9 is not completed, 1 is completed.
  // Using the wrong one of the two inverts the state.
  return progress < 1 ? State::WeiWanCheng : State::YiWanCheng;
}

State OpenOrNotStarted(bool open) {
  return open ? State::YiKaiShi : State::WeiKaiShi;
}

// The calendar's groups: not completed, running, not started, completed, ended, no state.
int GroupOf(State state) {
  // The enum's values are not the display order: YiKaiShi has the value 5 but sorts second, as
  // group 1. An Error or a value outside the enum ends in the last group, 5.
  switch (state) {
    case State::WeiWanCheng:
      return 0;
    case State::YiKaiShi:
      return 1;
    case State::WeiKaiShi:
      return 2;
    case State::YiWanCheng:
      return 3;
    case State::YiJieShu:
      return 4;
    case State::Error:
      break;
  }
  return 5;
}

// The entry holds only the address of Reset, so building it at start-up does not create the
// manager.
const engine::Resets::Entry kResetEntry{"ActivityManager", engine::Resets::kFeatures,
                                        &ActivityManager::Reset};

}  // namespace

// The local day fills in until the server's message comes, so a load() before that already has a
// digit to search for.
ActivityManager::ActivityManager() : weekIndex(LocalWeekIndex()) {}

ActivityManager& ActivityManager::Instance() {
  static ActivityManager instance;
  return instance;
}

// Leaves the message handler before the assignment, which overwrites leaveDayOfWeek_ with an empty
// function; in the other order nothing would be left to undo the join. The object stays at the
// same address, so references to the manager remain valid, but the lists behind them are emptied.
void ActivityManager::Reset() {
  ActivityManager& ins = Instance();
  if (ins.leaveDayOfWeek_) ins.leaveDayOfWeek_();
  ins = ActivityManager();
}

// Leaves an earlier join first, so calling Init twice still leaves one handler joined.
void ActivityManager::Init() {
  if (leaveDayOfWeek_) leaveDayOfWeek_();
  leaveDayOfWeek_ = Net::JoinHandler(&ActivityManager::OnSDayOfWeek);
}

// Changes the digit only. The lists keep the split of the former day until load() runs again.
void ActivityManager::OnSDayOfWeek(const role::msg::SDayOfWeek& msg) {
  weekIndex = std::to_string(msg.dayOfWeek);
}

// Both lists are cleared before the table is checked, so a missing table gives two empty lists and
// no leftovers. Otherwise each row goes into exactly one of them.
void ActivityManager::load() {
  mActivityList.clear();
  mNotOpenActivityList.clear();
  const auto* rows = cfg::ActivityCfg::GetAllList();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    // All three conditions must hold. With weekIndex "3" and a weekTime of "1,3,5" the digit is
    // found at position 2, and the row is listed if its function is open and the level suffices;
    // with weekIndex "2" the row goes to the other list. A role at level 19 also misses a row
    // whose levelLimit is 20.
    const bool listed = isFunctionOpened(row->activityType) &&
                        hub::Role().Level() >= row->levelLimit &&
                        row->weekTime.find(weekIndex) != std::string::npos;
    (listed ? mActivityList : mNotOpenActivityList).push_back(row->activityType);
  }
}

// Translates the activity code into the guide's function code and asks the guide. The panel of
// activities not open uses the same answer to explain what is missing, so a gate changed here
// changes both the lists and that explanation.
bool ActivityManager::isFunctionOpened(int activityType) const {
  using F = cfg::Function;
  int function = F::None;
  switch (activityType) {
    case T::HouShanShiKu:
      function = F::Train;
      break;
    case T::ShiMenGongXian:
      function = F::MenpaiLoopTask;
      break;
    case T::XunMiZhiYin:
      function = F::Melody;
      break;
    case T::YinShiZuoDui:
      function = F::Poem;
      break;
    case T::MingXiangXiuLian:
      function = F::Recall;
      break;
    case T::MenPaiTiaoZhan:
      function = F::Ladder;
      break;
    case T::YeLangKu:
      function = F::WolfCave;
      break;
    case T::KaiZongDaDian:
      function = F::SetUpMenpai;
      break;
    case T::YuZhuLin:
      function = F::Grab;
      break;
    case T::JinFuDaZhan:
      function = F::KingHouse;
      break;
    case T::LuanDouTang:
      function = F::Contest;
      break;
    // The three faction activities share one gate and so open together.
    case T::BangPaiHeJiu:
    case T::BangPaiGongXian:
    case T::BangPaiLianSai:
      function = F::Faction;
      break;
    case T::XueZhanDaoDi:
      function = F::Bloody;
      break;
    case T::JingYingBoss:
      function = F::Boss;
      break;
    case T::ChuangWangBaoZang:
      function = F::TreasureLoop;
      break;
    case T::ShiRenGu:
      function = F::Cannibal;
      break;
    case T::LiLianZhiTa:
      function = F::Tower;
      break;
    case T::ShaMoLvZhou:
      function = F::ShanMoLvZhou;
      break;
    case T::JingZhongHuanJing:
      function = F::JingZhongHuanJing;
      break;
    case T::FuQiFuBen:
      function = F::FuQiFuBen;
      break;
    case T::BuddyTower:
      function = F::BuddyTower;
      break;
    case T::Attack:
      function = F::Attack;
      break;
    case T::NewTower:
      function = F::NewTower;
      break;
    // An activity without a case here, such as KeJu or WenQuan, has no gate and leaves before the
    // guide is asked. A new activity that needs a gate must get a case, or it counts as open from
    // the start.
    default:
      return true;
  }
  return hub::Guide().IsFunctionOpen(function);
}

// taskIndex is compared as the number of tasks already done: with taskNum 10, an index of 9 is not
// completed and 10 is completed. No progress known for the loop gives Error, which sorts last.
State ActivityManager::LoopState(int taskLoopCfgId) const {
  const auto loop = hub::Tasks().TaskLoopProgress(taskLoopCfgId);
  if (!loop) return State::Error;
  return loop->taskIndex < loop->taskNum ? State::WeiWanCheng : State::YiWanCheng;
}

State ActivityManager::ChapterState(int chapterCfgId) const {
  const auto left = hub::Chapters().ChapterLeftTimes(chapterCfgId);
  // The test is for the presence of an answer, not for its value: 0 times left is completed, while
  // no answer is Error.
  return left ? DoneBelowOne(*left) : State::Error;
}

// Asks the one feature that knows the activity and turns its answer into a common state. Counters
// go through the helpers above, and features that only open and close give running or not started.
// BuddyTower, Attack and NewTower have no case, so they report Error and stand at the end of the
// sorted list.
State ActivityManager::GetActivityState(int activityType) const {
  using C = cfg::Consts;
  switch (activityType) {
    case T::HouShanShiKu:
      return DoneBelowOne(hub::Training().LeftTime());
    // The task loop depends on the role's school, so a role whose school has no row gets Error.
    case T::ShiMenGongXian: {
      const cfg::MenPaiCfg* school = cfg::MenPaiCfg::Get(hub::Role().MenPai());
      return school ? LoopState(school->taskLoopCfgId) : State::Error;
    }
    case T::XunMiZhiYin:
      return PlayedBelowOne(hub::Minigames().MelodyProgress());
    case T::YinShiZuoDui:
      return PlayedBelowOne(hub::Minigames().PoemProgress());
    case T::KeJu: {
      switch (hub::Minigames().AnswerState()) {
        case 0:
          return State::WeiKaiShi;
        case 1: {
          // Without its row the quiz has no count of questions to finish: no state.
          const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(T::KeJu);
          if (row == nullptr) return State::Error;
          // The question number counts from 1, so one is taken off to get the questions already
          // answered. With times 10, question 10 gives 9 < 10, not completed; number 11 gives 10 <
          // 10, completed.
          return hub::Minigames().CurQuestionNum() - 1 < row->times ? State::WeiWanCheng
                                                                         : State::YiWanCheng;
        }
        case 2:
          return State::YiJieShu;
        default:
          return State::Error;
      }
    }
    case T::MingXiangXiuLian:
      return DoneBelowOne(hub::Activities().RecallLeftTimes());
    case T::MenPaiTiaoZhan:
      return DoneBelowOne(hub::Pvp().LadderTimes());
    case T::YeLangKu:
      return ChapterState(C::CHAPTER_CFG_ID_WOLF_CAVE);
    case T::KaiZongDaDian:
      return ChapterState(C::CHAPTER_CFG_ID_SET_UP_MENPAI);
    case T::YuZhuLin:
      // Compares rewards taken with the day's total: 2 of 3 is not completed, 3 of 3 is completed,
      // and a total of 0 also reads as completed.
      return hub::Challenges().GrabRewardTimes() < hub::Challenges().GrabTotalRewardTimes()
                 ? State::WeiWanCheng
                 : State::YiWanCheng;
    case T::JinFuDaZhan:
      return ChapterState(C::CHAPTER_CFG_ID_KING_HOUSE);
    case T::LuanDouTang: {
      const bool open = hub::Pvp().ContestIsOpen();
      const bool finished = hub::Pvp().ContestIsFinished();
      // The two flags give four cases: open and finished is ended, open alone is running, finished
      // alone is not started, and neither gives Error.
      if (open) return finished ? State::YiJieShu : State::YiKaiShi;
      return finished ? State::WeiKaiShi : State::Error;
    }
    case T::BangPaiHeJiu:
      return OpenOrNotStarted(hub::Faction().DrinkOpen());
    case T::BangPaiGongXian:
      return LoopState(C::TASK_LOOP_CFG_ID_FACTION);
    case T::BangPaiLianSai:
      return OpenOrNotStarted(hub::Pvp().FactionFightStage() != 0);
    case T::XueZhanDaoDi:
      return OpenOrNotStarted(hub::Pvp().BloodyIsOpen());
    case T::JingYingBoss:
      // A constant: the boss reads as running whatever the hub could tell, so it sorts in the
      // second group.
      return State::YiKaiShi;
    case T::ChuangWangBaoZang:
      return LoopState(C::TASK_LOOP_CFG_ID_TREASURE_MAP);
    case T::WenQuan: {
      // One open spring is enough to call the activity running. A missing table, or no open spring
      // in it, gives not started.
      if (const auto* springs = cfg::SpringCfg::GetAllList())
        for (const auto& spring : *springs)
          if (hub::Activities().SpringOpen(spring->id)) return State::YiKaiShi;
      return State::WeiKaiShi;
    }
    case T::ShiRenGu: {
      using Ch = hub::IChallenges;
      switch (hub::Challenges().CannibalStatus()) {
        case Ch::CannibalNotOpen:
          return State::WeiKaiShi;
        case Ch::CannibalFinished:
          return State::YiJieShu;
        // The preparation phase already counts as running, so the activity moves up in the order
        // before the contest itself begins.
        case Ch::CannibalPrepare:
        case Ch::CannibalContest:
          return State::YiKaiShi;
        default:
          return State::Error;
      }
    }
    case T::LiLianZhiTa:
      // No progress is asked for the tower, so it remains in the first group all day.
      return State::WeiWanCheng;
    case T::ShaMoLvZhou:
      return ChapterState(C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou);
    case T::JingZhongHuanJing:
      return ChapterState(C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing);
    case T::FuQiFuBen:
      return ChapterState(C::CHAPTER_CFG_ID_FuQi_UP_FuBen);
    default:
      return State::Error;
  }
}

// Builds a key for each activity first and sorts the keys afterwards. Keys (group 0, priority 5,
// type 7), (0, 5, 3) and (1, 1, 9) come out as types 3, 7, 9: the group outweighs the priority.
// The member list itself keeps its table order.
std::vector<int> ActivityManager::SortedActivityList() const {
  struct Keyed {
    int group, priority, type;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(mActivityList.size());
  for (int type : mActivityList) {
    const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(type);
    // Without a row the priority is 0, which places the activity ahead of positive priorities in
    // its group.
    keyed.push_back({GroupOf(GetActivityState(type)), row ? row->priority : 0, type});
  }
  // The type as last key settles equal priorities; std::sort is not stable, so without it such
  // entries could change places between calls.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(a.group, a.priority, a.type) < std::tie(b.group, b.priority, b.type);
  });
  std::vector<int> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.type);
  return out;
}

std::string ActivityManager::getActivityName(int activityType) const {
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(activityType);
  return row ? row->name : std::string();
}

std::string ActivityManager::getActivityTTSName(int activityType) const {
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(activityType);
  return row ? Utils::GetTTSText(row->name, row->namePinYin) : std::string();
}

std::string ActivityManager::getInfo(int activityType) const {
  const cfg::ActivityCfg* row = cfg::ActivityCfg::Get(activityType);
  if (row == nullptr) return {};
  // Any teamMode other than 0 and 1 is spoken as "team or alone".
  const std::string mode = row->teamMode == 0   ? Utils::GetTTSText(ONEPLAYER)
                           : row->teamMode == 1 ? Utils::GetTTSText(TEAM)
                                                : Utils::GetTTSText(TEAM_OR_ONEPLAYER);
  std::string out = mode + "," + Utils::GetTTSText(TIME) + "," +
                    Utils::GetTTSText(row->time, row->timePinyin) + ",";
  // A blank reward leaves the text ending in the comma after the time, so the reward label is not
  // spoken with nothing behind it.
  if (!engine::text::IsBlank(row->drop))
    out += Utils::GetTTSText(DROP) + "," + Utils::GetTTSText(row->drop, row->dropPinYin) + ".";
  return out;
}

int ActivityManager::HowToPlayExplainType(int activityType) {
  using F = cfg::FunctionExplainType;
  // By activity code from 2 (cfg::ActivityType) to 30; 0 where the activity has no text (the
  // bloody arena 17 and the treasure-map loop 19).
  static constexpr int kByType[] = {F::houshanshiku,
                                    F::shimengongxian,
                                    F::xunmizhiyin,
                                    F::yinshizuodui,
                                    F::keju,
                                    F::mingxiangxiulian,
                                    F::biwudahui,
                                    F::yelangku,
                                    F::kaizongdadian,
                                    F::yuzhulin,
                                    F::jinfudazhan,
                                    F::luandoutang,
                                    F::banghuihejiu,
                                    F::bangpaigongxian,
                                    F::bangzhan,
                                    0,
                                    F::Boss,
                                    0,
                                    F::Spring,
                                    F::cannibal,
                                    F::tower,
                                    F::ShaMoLvZhou,
                                    F::JingZhongHuanJing,
                                    F::QuanFuZhengBaSai,
                                    F::FuQiFuBen,
                                    F::BuddyTower,
                                    F::SpouseFight,
                                    F::Attack,
                                    F::NewTower};
  // Requires one slot for each code from 2 to 30, 29 in all, so a longer code range without a new
  // slot fails to build. It checks the count only: the order of the slots must be kept by hand.
  static_assert(std::size(kByType) ==
                cfg::ActivityType::NewTower - cfg::ActivityType::HouShanShiKu + 1);
  // Must precede the lookup: code 1 would give index -1, and code 31 index 29, one past the last
  // slot.
  if (activityType < cfg::ActivityType::HouShanShiKu || activityType > cfg::ActivityType::NewTower)
    return 0;
  // The first slot belongs to code 2, so code 20 reads index 18, the Spring entry.
  return kByType[activityType - cfg::ActivityType::HouShanShiKu];
}

// Explain type 0 stands for "no text", so it is answered here and the guide is not asked for it.
std::string ActivityManager::getHowToPlay(int activityType) const {
  const int explain = HowToPlayExplainType(activityType);
  return explain == 0 ? std::string() : hub::Guide().GetIntro(explain);
}
