// The instance-map menu: its entries, what it speaks, its swipes and the state changes that
// rebuild it. The double taps, the lists and the replies are in InsMainPanelActions.cpp.

#include "features/world_menus/InsMainPanel.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "app/Utils.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/SocialEnums.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world_menus/MistPanel.h"
#include "hub/CannibalEvent.h"
#include "hub/ChatEvents.h"
#include "hub/FactionEvents.h"
#include "hub/IActivities.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/ITraining.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/SpringEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace world_menus {

using MapType = cfg::MapType;

namespace {

// The six grab maps: map id, grab row and the label of the entry that leads there.
struct GrabMap {
  int mapCfgId;
  int grabCfgId;
  int label;
};
// Answers an all-zero row for k outside 1..6, so GrabCfgIdOf passes 0 on for such a k instead of
// failing.
GrabMap Grab(int k) {
  using C = cfg::Consts;
  switch (k) {
    case 1:
      return {C::MAP_CFG_ID_GRAB_ONE, C::GRAB_CFG_ID_BAMBOO_GROVE, InsMainPanel::TTS_INTO};
    case 2:
      return {C::MAP_CFG_ID_GRAB_TWO, C::GRAB_CFG_ID_BAMBOO_GROVE_TWO,
              InsMainPanel::TTS_INTO_SHENCHU};
    case 3:
      return {C::MAP_CFG_ID_GRAB_THREE, C::GRAB_CFG_ID_BAMBOO_GROVE_THREE,
              InsMainPanel::TTS_INTO_GAOCHU};
    case 4:
      return {C::MAP_CFG_ID_GRAB_FOUR, C::GRAB_CFG_ID_BAMBOO_GROVE_FOUR,
              InsMainPanel::TTS_INTO_HELL};
    case 5:
      return {C::MAP_CFG_ID_GRAB_FIVE, C::GRAB_CFG_ID_BAMBOO_GROVE_FIVE,
              InsMainPanel::TTS_INTO_AMANO};
    case 6:
      return {C::MAP_CFG_ID_GRAB_SIX, C::GRAB_CFG_ID_BAMBOO_GROVE_SIX,
              InsMainPanel::TTS_INTO_MARSH};
    default:
      return {0, 0, 0};
  }
}

// Relies on Into to Into5 holding consecutive enum values (14 to 18); an entry inserted between
// them would be taken for a grab entry.
bool IsInto(InsMainPanel::Menu m) {
  return m >= InsMainPanel::Menu::Into && m <= InsMainPanel::Menu::Into5;
}

// The offset from Into, so Into3 (16) gives 2. It is meaningful only for entries that pass IsInto,
// and GrabMapOfSlot turns it into a grab map.
int Slot(InsMainPanel::Menu m) {
  return static_cast<int>(m) - static_cast<int>(InsMainPanel::Menu::Into);
}

// The stages in which the faction fight is being prepared, every third one from 2 to 11.
// EntriesFor offers the preparation time only in these.
bool IsPrepareStage(int stage) {
  return stage == 2 || stage == 5 || stage == 8 || stage == 11;
}

// The label of each entry, in the order of InsMainPanel::Menu (the grab entries take theirs
// from the grab map they stand for).
int LabelOf(InsMainPanel::Menu m, const InsMainPanel::MenuState& s) {
  using P = InsMainPanel;
  // Indexed by the enum's numeric value, so a new or moved Menu value needs the same change here.
  // The five zeros hold places 14 to 18, the grab entries, whose labels initMenu takes from Grab
  // instead.
  static constexpr int kLabels[] = {P::TTS_MENU_TEAM,
                                    P::TTS_MENU_TASK,
                                    P::TTS_MENU_EXIT,
                                    P::TTS_MONSTER_INFO,
                                    P::TTS_FACTION_CHAT,
                                    P::TTS_FACTION_FIGHT_INFO,
                                    P::TTS_ROLE_LIST,
                                    P::TTS_NOW_RESULT,
                                    P::TTS_SKY,
                                    P::TTS_ALLPOLLUTE,
                                    P::TTS_MILK,
                                    P::TTS_BATTLE_RECORD,
                                    P::TTS_INTER_RECORD,
                                    P::TTS_LEAVE_SPRING,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    P::TTS_TIME,
                                    P::TTS_MY_TEAM,
                                    P::TTS_ZHENFA,
                                    P::TTS_TEAM_LIST,
                                    P::TTS_LEAVE_SHIRENGU,
                                    P::TTS_RESIDUE_TIME,
                                    P::TTS_FACTION_FIGHT_TIME,
                                    P::TTS_MENU_CHATBANNED,
                                    P::TTS_SPRING_NOW_TIME};
  // Checks the number of labels (28 for a last value of 27), not their order: two swapped labels
  // would still compile. SpringNowTime has to stay the last enumerator for this to hold.
  static_assert(std::size(kLabels) ==
                static_cast<std::size_t>(InsMainPanel::Menu::SpringNowTime) + 1);
  // The one entry with two labels: it reads as the quiz while unanswered questions are open and as
  // the table's faction chat label otherwise.
  if (m == InsMainPanel::Menu::FactionAnswer && s.quizOpen) return P::TTS_FACTION_ANSWER;
  return kLabels[static_cast<std::size_t>(m)];
}

// Whole seconds of real time since start-up (the clock of the contest's deadlines).
std::int64_t NowSeconds() {
  // The cast drops the fraction, so 12.9 becomes 12 and a countdown worked out from it never comes
  // out short by a part of a second.
  return static_cast<std::int64_t>(engine::Clock::RealTime());
}

}  // namespace

// --- Rules ---------------------------------------------------------------------------------

int InsMainPanel::GrabMapOf(int mapCfgId) {
  // Compares the map id with each of the six rows in turn. The 0 for no match is what initMenu
  // reads as not being on a grab map.
  for (int k = 1; k <= 6; ++k)
    if (Grab(k).mapCfgId == mapCfgId) return k;
  return 0;
}

int InsMainPanel::GrabCfgIdOf(int k) {
  return Grab(k).grabCfgId;
}

int InsMainPanel::GrabMapOfSlot(int k, int slot) {
  // The other five in ascending number.
  const int map = slot + 1;
  // Leaves out the map the role stands on. On map 3, slots 0 and 1 give maps 1 and 2, while slot 2
  // would give 3 and is moved on to 4, so slots 2 to 4 give 4, 5 and 6.
  return map >= k ? map + 1 : map;
}

// Works from the given state alone and reads no hub. The order of the pushes is the order on the
// grid, and a map type that meets none of the conditions gets an empty list.
std::vector<InsMainPanel::Menu> InsMainPanel::EntriesFor(const MenuState& s) {
  const int t = s.mapType;
  const bool member = s.teamState == hub::ITeam::TeamMember;
  const bool leader = s.teamState == hub::ITeam::TeamLeader;
  const bool showTeam = t == MapType::Chapter || t == MapType::Faction || t == MapType::FactionPK ||
                        t == MapType::grab || t == MapType::CannibalPrepare;
  const bool showTask = t == MapType::Chapter || t == MapType::Faction;
  const bool faction = t == MapType::Faction;
  const bool spring = t == MapType::HotSpring;
  const bool contest = t == MapType::CannibalContest;
  // Who may leave depends on the map. In a chapter only the team leader gets Exit, so a role
  // without a team does not; on the faction, faction fight and grab maps only a plain team member
  // is denied it. A chapter thus gives Team, Task, Exit to a leader and Team, Task to a member.
  bool showExit = false;
  if (t == MapType::Train || t == MapType::CannibalPrepare)
    showExit = true;
  else if (t == MapType::Chapter)
    showExit = leader;
  else if (t == MapType::Faction || t == MapType::FactionPK || t == MapType::grab)
    showExit = !member;

  std::vector<Menu> out;
  if (showTeam) out.push_back(Menu::Team);
  if (showTask) out.push_back(Menu::Task);
  // Tested by map id, not by map type, because the labels and targets of these entries are worked
  // out from the number of the current grab map.
  if (s.onGrabMap)
    for (Menu m : {Menu::Into, Menu::Into2, Menu::Into3, Menu::Into4, Menu::Into5})
      out.push_back(m);
  if (s.onGrabMap) out.push_back(Menu::Info);
  if (t == MapType::CannibalPrepare) out.push_back(Menu::Time);
  if (faction) out.push_back(Menu::FactionAnswer);
  // Posts count downwards: a smaller number passes. OnFactionMemberJobChange repeats this test to
  // decide whether the list is out of date, so the two have to change together.
  if (faction && s.factionJob <= cfg::FactionJob::ZhangLao) out.push_back(Menu::BannedChat);
  if (faction) out.push_back(Menu::FightInfo);
  // Without an opponent there is no fight to count down to, so the stage alone is not enough.
  if (faction && IsPrepareStage(s.fightStage) && s.opponentFactionId > 0)
    out.push_back(Menu::FactionZhunbeiTime);
  if (showExit) out.push_back(Menu::Exit);
  if (spring) {
    for (Menu m : {Menu::RoleList, Menu::NowResult, Menu::SpringNowTime, Menu::Sky})
      out.push_back(m);
    if (s.eggAll) out.push_back(Menu::Allpollute);
    for (Menu m : {Menu::Milk, Menu::BattleRecord, Menu::InterRecord, Menu::LeaveSpring})
      out.push_back(m);
  }
  if (contest) {
    out.push_back(Menu::MyTeam);
    if (s.zhenFaOpen) out.push_back(Menu::ZhenFa);
    out.push_back(Menu::TeamList);
    out.push_back(Menu::ResidueTime);
    out.push_back(Menu::LeaveShiRenGu);
  }
  return out;
}

// Adds count times score for each item the team holds: 3 of an item worth 5 and 2 of one worth 10
// give 35. Items without a score row add nothing, and without a config row the score is 0 for
// every team.
std::int64_t InsMainPanel::CannibalScore(const hub::IChallenges::CannibalTeam& team) {
  const cfg::CannibalCfg* row = cfg::CannibalCfg::First();
  if (row == nullptr) return 0;
  std::int64_t score = 0;
  // The count is widened before the multiplication, so a large product does not overflow an int.
  for (const auto& [item, count] : team.mapItemScore)
    for (const cfg::CannibalItemScore& s : row->listItemScore)
      if (s.itemCfgId == item) score += static_cast<std::int64_t>(count) * s.score;
  return score;
}

// Each criterion is reached only on a tie in the one before: with equal scores, a team of 3
// precedes a team of 5 even if its combat is lower. The team id comes last so that different teams
// never compare as equal and a sort gives the same order each time.
bool InsMainPanel::CannibalTeamComparer(const hub::IChallenges::CannibalTeam& a,
                                        const hub::IChallenges::CannibalTeam& b) {
  const std::int64_t sa = CannibalScore(a), sb = CannibalScore(b);
  if (sa != sb) return sa > sb;
  if (a.memberNum != b.memberNum) return a.memberNum < b.memberNum;
  if (a.combat != b.combat) return a.combat > b.combat;
  return a.teamId < b.teamId;
}

// --- Life cycle ----------------------------------------------------------------------------

void InsMainPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("InsMainPanel");
  ViewManager::GetInstance().addView(this);
}

void InsMainPanel::onInit() {
  InitMenuAndList();
}

void InsMainPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(FactionActivityEvents::OnOpenQuestion, [this] { OnQuestionChange(); });
  Join(FactionActivityEvents::OnCloseQuestion, [this] { OnQuestionChange(); });
  Join(FactionFightEvents::OnFightStageChange, [this](int) { OnFightStageChange(); });
  Join(SpringEvent::OnLeaveSpring,
       [this](int result, int reason) { OnLeaveSpring(result, reason); });
  Join(SpringEvent::OnSpringCurReward, [this](const std::string& r) { OnSpringCurReward(r); });
  Join(SpringEvent::OnSSpringAll,
       [this](int result, const std::string& r) { OnSSpringAll(result, r); });
  Join(SpringEvent::OnSSpringPit, [this](int result) { OnSSpringPit(result); });
  Join(SpringEvent::OnSSpringInterRecord,
       [this](const std::vector<hub::IActivities::SpringInterRecord>& records) {
         OnSSpringInterRecord(records);
       });
  Join(MapEvent::OnEnterMapFinished, [this](int mapCfgId) { OnEnterMapFinished(mapCfgId); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // The two-finger events take handlers that return bool and are added directly, not through Join,
  // so their tokens are kept for onHide. The handle is tested before the member is called; an
  // empty one makes the handler answer false.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });
  Join(CannibalEvent::OnLeavePrepare, [this](int result) { OnLeavePrepare(result); });
  Join(CannibalEvent::OnLeaveContest, [this](int result) { OnLeaveContest(result); });
  Join(CannibalEvent::OnInBattle, [this](int result) { OnInBattle(result); });
  Join(ChatEvents::OnChangeFactionChatBannedStage,
       [this](int result) { OnChangeFactionChatBannedStage(result); });
  Join(FactionEvents::OnFactionMemberJobChange,
       [this](std::int64_t roleId) { OnFactionMemberJobChange(roleId); });
  // A battle changes the state of both teams, so both bars are labelled anew; leaving a battle is
  // reported for one team.
  Join(CannibalEvent::OnEnterBattle, [this](std::int64_t a, std::int64_t b) {
    RelabelTeam(a);
    RelabelTeam(b);
  });
  Join(CannibalEvent::OnLeaveBattle, [this](std::int64_t id) { RelabelTeam(id); });
  HoldRoleControl();

  // Read here and kept, since initMenu, the exit text and the grab info use the stored type. It
  // has to be set before BackToMenu builds the list.
  mCurMapType = hub::World().MapType(hub::Role().MapCfgId());
  // A map without this menu closes the panel again before any entry is built or spoken.
  if (!MistPanel::HasInsMainPanelMap(mCurMapType)) {
    Hide();
    return;
  }
  BackToMenu(true);
}

void InsMainPanel::onHide(ui::ViewType) {
  // Undoes the two direct subscriptions of onShow. Left in place, they would add up with every
  // show and run for a hidden panel.
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  // Zero is the fields' starting value and stands for no subscription.
  mNextToken = mPrevToken = 0;
}

void InsMainPanel::Tick() {
  // An item use whose reply never comes allows the next use again.
  if (!mCanSpringDouble && engine::Clock::RealTime() - mSpringSentAt >= kReplyWaitSeconds) {
    // This check has its own start time because SpringStage is not one of the waiting stages. It
    // also runs while the panel is hidden, so the block on item use is lifted there too.
    engine::Log::Error("[InsMainPanel.Tick] no reply to the item use");
    mCanSpringDouble = true;
    // The menu is brought back only if the player is still in the item stage; someone who has
    // moved on elsewhere is not interrupted.
    if (IsShow() && mStage == Stage::SpringStage) {
      EndWait();
      return;
    }
  }
  // The time limit is not applied while a map change is running, since loading can take longer
  // than the limit and the change itself ends the wait.
  if (IsShow() && Waiting() && !ProjectUtils::IsChangingMap() &&
      engine::Clock::RealTime() - mWaitSince >= kReplyWaitSeconds) {
    engine::Log::Error("[InsMainPanel.Tick] no reply in the stage " +
                       std::to_string(static_cast<int>(mStage)));
    EndWait();
    return;
  }
  SpokenPanel::Tick();
}

void InsMainPanel::RepeatTip() {
  // Set first so that the repeated prompt carries the introduction again and not just the selected
  // entry.
  mFirstTime = true;
  tips();
}

bool InsMainPanel::Waiting() const {
  // A new stage that waits for a reply belongs here: this test silences tips, blocks swipes, stops
  // the tip repeating and lets Tick end the wait. LeaveShiRenGu and LeaveCannibalPrepare are not
  // in it, so they still speak their prompts.
  return mStage == Stage::LeaveMap || mStage == Stage::IntoMap || mStage == Stage::InBattleIng ||
         mStage == Stage::LeavePrepare;
}

// --- The entry list ------------------------------------------------------------------------

void InsMainPanel::initMenu() {
  // Takes a fresh snapshot of what the other features answer, so a rebuild shows their current
  // state. Only the map type comes from the panel itself.
  MenuState s;
  s.mapType = mCurMapType;
  s.teamState = hub::Team().GetTeamState();
  const int grab = GrabMapOf(hub::Role().MapCfgId());
  s.onGrabMap = grab > 0;
  s.factionJob = hub::Faction().Job();
  // Once all questions are answered the entry falls back to its chat label, even if the quiz is
  // still open for others.
  s.quizOpen = hub::Faction().QuestionOpen() && !hub::Faction().HadAnswerAllQuestion();
  s.fightStage = hub::Pvp().FactionFightStage();
  s.opponentFactionId = hub::Pvp().OpponentFactionId();
  // The row is looked up for the hot spring only; on other maps the null pointer keeps eggAll
  // false.
  const cfg::SpringConstantCfg* spring =
      mCurMapType == MapType::HotSpring ? cfg::SpringConstantCfg::First() : nullptr;
  s.eggAll = spring != nullptr && spring->eggAllItemCfgId > 0;
  s.zhenFaOpen = hub::Guide().IsFunctionOpen(FUNCTION_ZHENFA);
  mListMenu = EntriesFor(s);
  // Runs parallel to mListMenu: the same position is the same entry in both, which fillMenu and
  // MenuPrompt depend on. Refill them together.
  mListMenuTTS.clear();
  for (Menu m : mListMenu)
    mListMenuTTS.push_back(IsInto(m) ? Grab(GrabMapOfSlot(grab, Slot(m))).label : LabelOf(m, s));
}

void InsMainPanel::fillMenu() {
  const int count = static_cast<int>(mListMenu.size());
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp with an upper bound of
  // -1 below its lower bound is undefined. Index 0 then points at nothing, which MenuPrompt
  // checks.
  mMenuIndex = std::clamp(mMenuIndex, 0, std::max(0, count - 1));
  if (!mTouchMenu) return;
  mTouchMenu->Init(count, mMenuIndex, MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mListMenuTTS[static_cast<std::size_t>(i)]));
}

// The common way back to the menu from any stage. The stage is set before tips, which stays silent
// in a waiting stage, and the list is built before the grid is filled and the prompt is spoken.
void InsMainPanel::BackToMenu(bool firstTime) {
  ShowGrid();
  // Only ever sets the flag. A rebuild passes false and so keeps an introduction that is still due
  // instead of cancelling it.
  if (firstTime) mFirstTime = true;
  mStage = Stage::Menu;
  // The selection returns to the first entry, also on a rebuild, because entries may have come or
  // gone and an old index could mean another entry.
  mMenuIndex = 0;
  initMenu();
  fillMenu();
  tips();
}

// --- Prompts -------------------------------------------------------------------------------

void InsMainPanel::tips() {
  if (Waiting()) return;
  SpeakTip(PromptText());
}

std::string InsMainPanel::MenuPrompt() {
  std::string text;
  // A map type the table does not serve has no entries: the introduction alone.
  if (mFirstTime || mListMenu.empty()) text = Utils::GetTTSText(TTS_INS);
  // Covers the empty list, where the index is 0 but there is no entry to read.
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mListMenu.size())) return text;
  const auto i = static_cast<std::size_t>(mMenuIndex);
  text += Utils::GetTTSText(mListMenuTTS[i]) + ",";
  return text + EntryAddition(mListMenu[i]);
}

std::string InsMainPanel::EntryAddition(Menu entry) {
  if (IsInto(entry)) {
    // The target map is worked out again from the role's map, the same way as the label in
    // initMenu, so the level spoken belongs to the map that was named.
    const int grab = GrabMapOf(hub::Role().MapCfgId());
    const cfg::GrabCfg* row = cfg::GrabCfg::Get(GrabCfgIdOf(GrabMapOfSlot(grab, Slot(entry))));
    if (row == nullptr) return Utils::GetTTSText(TTS_JINRU);
    return Utils::GetTTSText(TTS_INTO_LEVEL, {Utils::GetNumberTTSText(row->minLevel)}) +
           Utils::GetTTSText(TTS_JINRU);
  }
  switch (entry) {
    case Menu::Exit:
      return getExitTTSTips();
    case Menu::Info:
      return mCurMapType == MapType::grab ? GetGrabMonsterInfoTTS() : std::string();
    case Menu::Time:
      // Despite its name the hub's value is used as a deadline on the real-time clock: 500 at
      // second 440 leaves 60. A deadline already passed reads as zero, not as a negative time.
      return Utils::GetTTSText(
          TTS_SHIRENGU_BEGIN_TIME,
          {Utils::SecondToTime(
              std::max<std::int64_t>(0, hub::Challenges().CannibalPrepareLeftTime() - NowSeconds()),
              true, false)});
    case Menu::ResidueTime:
      return Utils::GetTTSText(
          TTS_SHENGYU_SHIJIAN,
          {Utils::SecondToTime(
              std::max<std::int64_t>(0, hub::Challenges().CannibalContestLeftTime() - NowSeconds()),
              true, false)});
    case Menu::FactionZhunbeiTime:
      // This value is already the time that remains, so no clock is subtracted, unlike for the two
      // contest times.
      return Utils::SecondToTime(std::max(0, hub::Pvp().FactionFightPrepareSurplusTime()), true,
                                 false);
    case Menu::LeaveShiRenGu:
      return Utils::GetTTSText(TTS_LEAVE_CANNIBAL_CONTEST);
    case Menu::BannedChat:
      return hub::Social().FactionRoom2BannedChat()
                 ? Utils::GetTTSText(TTS_OPEN) + "," + Utils::GetTTSText(TTS_BANNED_MEMBER_SAY)
                 : Utils::GetTTSText(TTS_NO_OPEN) + "," + Utils::GetTTSText(TTS_ALLOW_MEMBER_SAY);
    case Menu::SpringNowTime: {
      const cfg::SpringConstantCfg* c = cfg::SpringConstantCfg::First();
      // Both the time used and the time deducted come off the duration: 1800 less 600 and 300
      // leaves 900. A missing config row reads as no time left.
      const std::int64_t left = c ? static_cast<std::int64_t>(c->duration) -
                                        hub::Activities().SpringAllTime() -
                                        hub::Activities().SpringReduceTime()
                                  : 0;
      return Utils::SecondToTime(std::max<std::int64_t>(0, left), true, false);
    }
    default:
      return {};
  }
}

std::string InsMainPanel::getExitTTSTips() {
  switch (mCurMapType) {
    case MapType::Train: {
      const cfg::TrainCfg* row = cfg::TrainCfg::Get(hub::Training().TrainCfgId());
      // Without a training row the question is still spoken, with an empty name in it.
      return Utils::GetTTSText(TTS_TIP_CONFIRM_QUIT,
                               {row ? Utils::GetTTSText(row->name, row->pinyin) : std::string()});
    }
    case MapType::Chapter: {
      using C = cfg::Consts;
      using A = cfg::ActivityType;
      const int id = hub::Chapters().StartedChapterCfgId();
      const std::pair<int, int> chapters[] = {
          {C::CHAPTER_CFG_ID_KING_HOUSE, A::JinFuDaZhan},
          {C::CHAPTER_CFG_ID_SET_UP_MENPAI, A::KaiZongDaDian},
          {C::CHAPTER_CFG_ID_WOLF_CAVE, A::YeLangKu},
          {C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou, A::ShaMoLvZhou},
          {C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing, A::JingZhongHuanJing},
          {C::CHAPTER_CFG_ID_FuQi_UP_FuBen, A::FuQiFuBen}};
      // Looks for the running chapter among the pairs and names its activity. A chapter not in the
      // table adds nothing, so only the entry's label is heard.
      for (const auto& [chapter, activity] : chapters)
        if (chapter == id) return hub::Activities().ActivityTTSName(activity);
      return {};
    }
    case MapType::Faction:
    case MapType::FactionPK:
      return Utils::GetTTSText(TTS_TIP_CONFIRM_QUIT_STATION);
    case MapType::grab:
      return hub::Activities().ActivityTTSName(cfg::ActivityType::YuZhuLin);
    default:
      return {};
  }
}

std::string InsMainPanel::GetGrabMonsterInfoTTS() {
  const int cur = hub::Challenges().CurGrabCfgId();
  const std::optional<std::vector<int>> spots = hub::Challenges().GrabSpotPlaces(cur);
  // No answer from the hub and an empty list are treated alike.
  if (!spots || spots->empty()) return Utils::GetTTSText(TTS_GRAB_NO_MONSTER);
  std::map<int, int> perPlace;
  // The hub lists one place id per spot, so counting the repeats gives the spots of each place: 7,
  // 4, 7 becomes one at 4 and two at 7.
  for (int place : *spots) ++perPlace[place];
  struct Place {
    int id;
    int star;
    const cfg::GrabPlaceCfg* row;
  };
  std::vector<Place> places;
  for (const auto& [id, count] : perPlace) {
    const cfg::GrabPlaceCfg* row = cfg::GrabPlaceCfg::Get(id);
    if (row == nullptr)
      engine::Log::Error("[InsMainPanel.GetGrabMonsterInfoTTS] no grab place, id=" +
                         std::to_string(id));
    // A place without a row is kept with star 0: it sorts to the front and its count is spoken
    // without a name, so no spot goes missing from the total.
    places.push_back({id, row ? row->star : 0, row});
  }
  // By star, ascending; places of equal star by id.
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    // The id settles ties because std::sort does not keep the order of equal elements.
    return a.star != b.star ? a.star < b.star : a.id < b.id;
  });
  std::string text;
  for (const Place& p : places) {
    if (p.row) text += Utils::GetTTSText(p.row->name, p.row->namePinYin);
    text += Utils::GetTTSText(TTS_GRAB_ONE_STAR_MONSTER, {Utils::GetNumberTTSText(perPlace[p.id])});
  }
  if (cur > 0) {
    // Held at zero in case more rewards have been taken than the total allows, such as 7 of 5.
    const int left =
        std::max(0, hub::Challenges().GrabTotalRewardTimes() - hub::Challenges().GrabRewardTimes());
    text += Utils::GetTTSText(TTS_GRAB_RESIDUE_TIMES) +
            Utils::GetTTSText(TTS_GRAB_TWO_STAR_MONSTER, {Utils::GetNumberTTSText(left)});
  }
  return text;
}

// --- Gestures ------------------------------------------------------------------------------

void InsMainPanel::OnTouchSelect(int index) {
  // The grid and the bar list both report here, so the stage decides which index the touch belongs
  // to. Stages without a selection keep all indexes as they are.
  switch (mStage) {
    case Stage::Menu:
      mMenuIndex = index;
      break;
    case Stage::BattleRecord:
      mSpringRecordIndex = index;
      break;
    case Stage::InterRecord:
      mSpringInterRecordIndex = index;
      break;
    case Stage::TeamList:
      mTeamListIndex = index;
      break;
    case Stage::MyTeamInfo:
      mMemberIndex = index;
      break;
    default:
      break;
  }
  // Once the player moves through the entries, the introduction is dropped and the selected entry
  // is heard at once.
  mFirstTime = false;
  tips();
}

void InsMainPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture's time is in seconds and the constant in milliseconds. Despite its name the
  // constant is an upper limit: slower gestures are ignored.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (Waiting()) return;
  const bool up = g.swipe == engine::SwipeDirection::Up;
  const bool down = g.swipe == engine::SwipeDirection::Down;
  if (mStage == Stage::Menu) {
    if (!up && !down) return;
    const ui::ViewType grabPanel = ViewManager::Name2Type("GrabPanel");
    // With the grab panel open only this menu goes, leaving that panel on screen; otherwise
    // everything is closed.
    if (grabPanel && ViewManager::GetInstance().IsShow(grabPanel))
      Hide();
    else
      ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  // Below the menu the two directions differ: down closes everything, up goes back to the menu
  // with its introduction. Sideways swipes do nothing here.
  if (down) {
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (up) {
    BackToMenu(true);
  }
}

// --- State changes -------------------------------------------------------------------------

void InsMainPanel::OnQuestionChange() {
  const cfg::DrinkCfg* drink = cfg::DrinkCfg::First();
  // Off the configured map, or without a config row, the event is ignored, so a quiz elsewhere
  // does not reset the player's selection.
  if (drink && hub::Role().MapCfgId() == drink->mapCfgId) Rebuild();
}

void InsMainPanel::OnFightStageChange() {
  const cfg::DrinkCfg* drink = cfg::DrinkCfg::First();
  if (!drink || hub::Role().MapCfgId() != drink->mapCfgId) return;
  hub::IPvp& pvp = hub::Pvp();
  // Preparation matters only if the own faction takes part, while a battle under way rebuilds the
  // menu for everyone on this map.
  if ((pvp.MyFactionInFight() && pvp.FactionFightIsPrepare()) || pvp.FactionFightIsInBattle())
    Rebuild();
}

void InsMainPanel::OnFactionMemberJobChange(std::int64_t roleId) {
  if (roleId != hub::Role().RoleId()) return;
  const bool holds =
      std::find(mListMenu.begin(), mListMenu.end(), Menu::BannedChat) != mListMenu.end();
  const bool may = hub::Faction().Job() <= cfg::FactionJob::ZhangLao;
  // When the list already agrees with the post, nothing is rebuilt, which keeps the player's stage
  // and selection.
  if (holds != may) Rebuild();
}

}  // namespace world_menus
