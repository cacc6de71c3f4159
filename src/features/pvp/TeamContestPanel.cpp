/*
 * Runs a spoken panel as a state machine: mTeamContestMenu names the present state, and taps,
 * swipes and server replies move it on. OnSelect stores the chosen index for the state,
 * OnDoubleTap goes deeper, mostly through Go, and OnStepBack goes back. After a change the grid or
 * list is filled, WriteDetail writes the visible text and SpeakState says what StateText builds
 * from the state, the indices, the page and two one-shot flags, so these must be set before
 * speaking. Matching differs: its requests go through ContestMgr, and the state becomes Matching
 * only when the successful reply arrives.
 */
#include "features/pvp/TeamContestPanel.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/pvp/ChosenName.h"
#include "features/pvp/ContestMgr.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace pvp {

namespace {

using S = TeamContestPanel::TeamContestMenu;
using contest::msg::ContestRecordInfo;
constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
// Seconds taken off a record's time before it is formatted, eight hours in all. Season times go
// through CalendarOf without this shift.
constexpr int kRecordTimeShift = 28800;

ContestMgr& Mgr() {
  return ContestMgr::Instance();
}

std::string Shown(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}
std::string Spoken(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}
std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// Month, day and hour of seconds counted from 1970-01-01 00:00:00, with no time zone.
struct MonthDayHour {
  int month = 1, day = 1, hour = 0;
};
// Uses gmtime_r, so the device's time zone has no influence. tm_mon counts from 0, hence the + 1:
// 104400 seconds is one day and five hours, which gives month 1, day 2, hour 5.
MonthDayHour CalendarOf(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return {tm.tm_mon + 1, tm.tm_mday, tm.tm_hour};
}
// One text id serves both forms. The spoken one gets its numbers already turned into words by Num,
// the shown one gets plain integers.
std::string SeasonTime(std::int64_t seconds, bool tts) {
  const MonthDayHour c = CalendarOf(seconds);
  return tts ? Spoken(TeamContestPanel::TTS_MENU_SEASON_TIME,
                      {Num(c.month), Num(c.day), Num(c.hour)})
             : Shown(TeamContestPanel::TTS_MENU_SEASON_TIME, {c.month, c.day, c.hour});
}

// With tts set, the numbers are passed as speech text and the sentence comes from the spoken
// table, otherwise both are the visible form. The lambdas keep the two choices in step.
std::string RankText(const cfg::RankReward& r, bool tts) {
  auto n = [tts](int v) -> Utils::TextArg {
    return tts ? Utils::TextArg(Num(v)) : Utils::TextArg(v);
  };
  auto text = [tts](int id, const Utils::TextArgs& a) {
    return tts ? Spoken(id, a) : Shown(id, a);
  };
  // A band of a single rank needs one number: minRank 3 and maxRank 3 say just 3. Otherwise
  // maxRank is given first and minRank second.
  if (r.minRank == r.maxRank)
    return text(TeamContestPanel::TTS_MENU_SEASON_RANK_ONE, {n(r.maxRank)});
  return text(TeamContestPanel::TTS_MENU_SEASON_RANK_TWO, {n(r.maxRank), n(r.minRank)});
}

// The record must have at least one member, because front() on an empty vector is undefined.
// OnMainMenu keeps this rule by leaving out records without members when it fills
// mContestRecordInfos.
std::string RecordText(const ContestRecordInfo& r, bool tts) {
  const auto& first = r.listMember.front();
  const std::string name = tts ? ChosenName(first.roleName, first.roleNamePinYin) : first.roleName;
  // The conditional yields a function pointer, and default arguments do not work through a
  // pointer. That is why the calls below pass {} even for a text without arguments.
  std::string out = (tts ? Spoken : Shown)(
      r.win ? TeamContestPanel::TTS_WIN : TeamContestPanel::TTS_LOSE,
      {Utils::GetOneTime(static_cast<std::int64_t>(r.time) - kRecordTimeShift, tts, true), name});
  // The sentence already tells a gain from a loss, so a loss is given without its sign: a lost
  // contest with deltaPoint -15 says 15. A zero has its own text, whether won or lost.
  const int delta = r.deltaPoint;
  auto n = [tts](int v) -> Utils::TextArg {
    return tts ? Utils::TextArg(Num(v)) : Utils::TextArg(v);
  };
  if (delta == 0)
    out += (tts ? Spoken : Shown)(TeamContestPanel::TTS_DELTA_NORMAL, {});
  else if (r.win)
    out += (tts ? Spoken : Shown)(TeamContestPanel::TTS_DELTA_WIN, {n(delta)});
  else
    out += (tts ? Spoken : Shown)(TeamContestPanel::TTS_DELTA_LOSE, {n(std::abs(delta))});
  return out;
}

}  // namespace

void TeamContestPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  engine::SceneObject& root = Owner();
  // These pointers stay null when the layout lacks the object. That is only logged, so the code
  // that switches an object on or off checks its pointer first.
  m_matching = root.Find("m_matching");
  m_contest_season_time = root.Find("m_contest_season_time");
  txt_season_time = root.Find("m_contest_season_time/txt_season_time");
  m_news_info = root.Find("m_news_info");
  txt_news_info = root.Find("m_news_info/txt_news_info");
  if (!m_matching || !txt_season_time || !txt_news_info)
    engine::Log::Error("[TeamContestPanel.OnCreated] the layout lacks an object");
  ViewManager::GetInstance().addView(this);
}

void TeamContestPanel::onInit() {
  InitMenuAndList();
}

// Runs on opening and again when a child view closes, with childView telling the two apart. The
// gesture and reply handlers are joined and the loop sound is created in both cases, since onHide
// releases the sound.
void TeamContestPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { StandardSwipe(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnSelect(i); });
  JoinList([this](int i) { OnSelect(i); });
  JoinListPages([this] { return TurnPage(1, true); },
                [this](bool two) { return TurnPage(-1, two); });
  Join(ContestEvent::OnContestAutoMatch,
       [this](const contest::msg::SContestAutoMatch& m) { OnContestAutoMatch(m); });
  Join(ContestEvent::OnCancelContestAutoMatch, [this](int r) { OnCancelContestAutoMatch(r); });
  Join(FriendEvent::OnInviteResult, [this](int r) { OnInviteResult(r); });
  if (AudioController* ac = AudioController::Instance())
    mAudio = ac->Create(cfg::Consts::AUDIO_CONTEST_XUNHUAN, nullptr, {}, "");
  mFirstTimeInTeamContest = true;
  // Coming back from the combat panel keeps the state and indices, so the player is still on the
  // same entry and only hears it again. Any other way in starts from the main menu.
  if (childView == nullptr || childView != ViewManager::Name2Type(kCombatPanel)) {
    mMenuIndex = 0;
    mRecordIndex = 0;
    mFirstInPage = false;
    if (m_news_info) m_news_info->SetActive(false);
    EnterMenu();
    return;
  }
  SpeakState();
}

// The sound is stopped before it is released. Clearing mAudio afterwards makes a later StopLoop or
// match reply skip the sound until onShow creates a new one.
void TeamContestPanel::onHide(ui::ViewType) {
  StopLoop();
  if (AudioController* ac = AudioController::Instance(); ac != nullptr && mAudio)
    ac->Release(mAudio);
  mAudio = nullptr;
}

void TeamContestPanel::StopLoop() {
  if (mAudio) mAudio->Stop();
}

// --- Menus -------------------------------------------------------------------------------------

void TeamContestPanel::ShowGridOf(const std::vector<std::string>& labels, int index, int level) {
  ShowGrid();
  // There may be no grid to fill even after ShowGrid. Init comes before the labels because it sets
  // how many cells there are and which one is chosen.
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(labels.size()), index, level);
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) mTouchMenu->SetLabel(i, labels[i]);
}

// Callers must set mFirstTimeInTeamContest first, since the last step speaks and the flag decides
// whether the season introduction is included. The chosen entry is also theirs: onShow and
// OnStepBack put it to 0, a successful cancel leaves it as it was.
void TeamContestPanel::EnterMenu() {
  mTeamContestMenu = S::Menu;
  if (m_matching) m_matching->SetActive(false);
  if (m_news_info) m_news_info->SetActive(false);
  if (m_contest_season_time) m_contest_season_time->SetActive(true);
  SetLabelText(txt_season_time, SeasonTime(Mgr().SeasonStartTime, false) + "—" +
                                    SeasonTime(Mgr().SeasonEndTime, false));
  ShowMainMenu();
  SpeakState();
}

void TeamContestPanel::ShowMainMenu() {
  ShowGridOf(
      {Shown(TTS_MENU_MATCH), Shown(TTS_MENU_REWARD), Shown(TTS_MENU_SEASON), Shown(TTS_RECORD)},
      mMenuIndex, TTS_MENU_LEVEL);
}

// Join rewards come first and win rewards after them, and the grid uses the same order, so
// mRewardIdx indexes both. With two join rows and three win rows, index 3 is the second win
// reward. Without a settings row the grid is empty.
void TeamContestPanel::ShowRewardMenu() {
  mContestRewardDic.clear();
  if (const cfg::ContestCfg* row = ContestMgr::Settings()) {
    for (const cfg::TimesReward& r : row->listJoinTimesReward)
      mContestRewardDic.push_back({true, r});
    for (const cfg::TimesReward& r : row->listWinTimesReward)
      mContestRewardDic.push_back({false, r});
  }
  std::vector<std::string> labels;
  for (const RewardEntry& e : mContestRewardDic)
    labels.push_back(Shown(e.join ? TTS_JOIN_REWARD : TTS_WIN_REWARD));
  ShowGridOf(labels, mRewardIdx, 3);
}

void TeamContestPanel::ShowPlayerMenu() {
  std::vector<std::string> labels;
  if (const ContestRecordInfo* r = ChosenRecord())
    for (const auto& m : r->listMember) labels.push_back(m.roleName);
  ShowGridOf(labels, mTeamInfoIndex, 3);
}

void TeamContestPanel::ShowCaoZuoMenu() {
  ShowGridOf({Shown(TTS_MEMBER_INFO), Shown(TTS_ADD_FRIEND)}, mCaoZuoIndex, 4);
}

// Returns a reference, so the case without a settings row needs a list that outlives the call: the
// static empty one.
const std::vector<cfg::RankReward>& TeamContestPanel::RankRewards() const {
  static const std::vector<cfg::RankReward> kNone;
  const cfg::ContestCfg* row = ContestMgr::Settings();
  return row != nullptr ? row->listRankReward : kNone;
}

// mRecordIndex counts within the page, so the page's offset is added: with ListCol() at 5, page 2
// and index 1 give entry 11. A negative sum becomes a huge size_t and fails the bound check too.
// The pointer is into mContestRecordInfos and is valid only until that list is rebuilt.
const ContestRecordInfo* TeamContestPanel::ChosenRecord() const {
  const std::size_t i = static_cast<std::size_t>(mRecordIndex + mPage * ListCol());
  return i < mContestRecordInfos.size() ? &mContestRecordInfos[i] : nullptr;
}

// Null when there is no chosen record or the index is outside its members, so callers must check
// before use. The pointer lives no longer than the one from ChosenRecord.
const contest::msg::ContestRankRoleInfo* TeamContestPanel::ChosenPlayer() const {
  const ContestRecordInfo* r = ChosenRecord();
  if (r == nullptr || mTeamInfoIndex < 0 ||
      mTeamInfoIndex >= static_cast<int>(r->listMember.size()))
    return nullptr;
  return &r->listMember[static_cast<std::size_t>(mTeamInfoIndex)];
}

// Meant for the Season and Record states, as anything other than Season is filled from the
// records. Texts are built for the whole list, not just the page, and FillListPage gets the page
// and the index within it. Its result is kept as mPageNum, the limit that TurnPage works with.
void TeamContestPanel::FillPage() {
  std::vector<std::string> shown;
  int index = 0;
  if (mTeamContestMenu == S::Season) {
    for (const cfg::RankReward& r : RankRewards())
      shown.push_back(r.minRank == r.maxRank
                          ? RankText(r, false)
                          : Shown(TTS_MENU_SEASON_RANK_ONE, {RankText(r, false)}));
    index = mSeasonIndex;
  } else {
    for (const ContestRecordInfo& r : mContestRecordInfos) shown.push_back(RecordText(r, false));
    index = mRecordIndex;
  }
  mPageNum = FillListPage(shown, mPage, index);
}

// Writes the detail label for Season and Reward and leaves it alone in other states. An index
// outside the rows also leaves the old text standing.
void TeamContestPanel::WriteDetail() {
  if (mTeamContestMenu == S::Season) {
    const auto& rows = RankRewards();
    const std::size_t i = static_cast<std::size_t>(mSeasonIndex + mPage * ListCol());
    if (i >= rows.size()) return;
    std::string reward;
    // A row whose drop is not found shows its rank text alone.
    if (auto drop = Utils::GetFixedDropInfo(rows[i].dropMainCfgId))
      reward = Utils::GetDropInfo(*drop, false, true, false);
    // Puts each part of the comma-separated reward on its own line of the label.
    for (char& c : reward)
      if (c == ',') c = '\n';
    SetLabelText(txt_news_info, RankText(rows[i], false) + reward);
  } else if (mTeamContestMenu == S::Reward) {
    if (mRewardIdx < 0 || mRewardIdx >= static_cast<int>(mContestRewardDic.size())) return;
    const RewardEntry& e = mContestRewardDic[static_cast<std::size_t>(mRewardIdx)];
    // Progress is counted separately for joining and winning. Reaching the number is enough: with
    // times at 5, a count of 4 is unfinished and 5 is finished.
    const int have = e.join ? Mgr().JoinTimes : Mgr().WinTimes;
    SetLabelText(txt_news_info,
                 Shown(e.join ? TTS_JOIN_REWARD : TTS_WIN_REWARD) + "\n" +
                     Shown(e.join ? TTS_MENU_JOIN_TIEMS : TTS_MENU_WIN_TIEMS, {e.row.times}) +
                     "\n" + Shown(have < e.row.times ? TTS_MENU_ON_FINISH : TTS_MENU_FINISH) +
                     "\n");
  }
}

// --- Speech ----------------------------------------------------------------------------------

std::string TeamContestPanel::StateText() {
  // Not a pure read: saying the page tip uses up mFirstInPage, so a second call in the same state
  // can return a shorter text.
  std::string text;
  const bool intro = mFirstTimeInTeamContest;
  // Says the page once after a turn. With the introduction the tip is left out here, because the
  // Season and Record introductions already contain the page and the page count.
  auto page = [&] {
    if (!intro && mFirstInPage) {
      text += ProjectUtils::GetPageTips(mPage);
      mFirstInPage = false;
    }
  };
  switch (mTeamContestMenu) {
    case S::Menu: {
      if (intro) {
        const MonthDayHour a = CalendarOf(Mgr().SeasonStartTime);
        const MonthDayHour b = CalendarOf(Mgr().SeasonEndTime);
        text += Spoken(TTS_MENU_MENU,
                       {hub::Activities().ActivityTTSName(kContestActivity), Num(a.month),
                        Num(a.day), Num(a.hour), Num(b.month), Num(b.day), Num(b.hour)});
      }
      // The order must match both MenuType and the labels in ShowMainMenu, since one index selects
      // from all three.
      static constexpr int kEntries[] = {TTS_MENU_MATCH, TTS_MENU_REWARD, TTS_MENU_SEASON,
                                         TTS_RECORD};
      if (mMenuIndex >= 0 && mMenuIndex < 4) text += Spoken(kEntries[mMenuIndex]);
      break;
    }
    case S::Matching:
      text = Spoken(TTS_MATCHING);
      break;
    case S::Reward: {
      if (intro) text += Spoken(TTS_MENU_REWARD_MENU);
      if (mRewardIdx < 0 || mRewardIdx >= static_cast<int>(mContestRewardDic.size())) break;
      const RewardEntry& e = mContestRewardDic[static_cast<std::size_t>(mRewardIdx)];
      const int have = e.join ? Mgr().JoinTimes : Mgr().WinTimes;
      text += Spoken(e.join ? TTS_JOIN_REWARD : TTS_WIN_REWARD) +
              Spoken(e.join ? TTS_MENU_JOIN_TIEMS : TTS_MENU_WIN_TIEMS, {Num(e.row.times)}) +
              Spoken(have < e.row.times ? TTS_MENU_ON_FINISH : TTS_MENU_FINISH);
      break;
    }
    case S::Season: {
      if (intro) text += Spoken(TTS_MENU_SEASON_MENU) + ProjectUtils::GetPageTips(mPageNum, mPage);
      page();
      const auto& rows = RankRewards();
      const std::size_t i = static_cast<std::size_t>(mSeasonIndex + mPage * ListCol());
      if (i >= rows.size()) break;
      text += RankText(rows[i], true);
      if (auto drop = Utils::GetFixedDropInfo(rows[i].dropMainCfgId))
        text += Utils::GetDropInfo(*drop, true, true, true);
      break;
    }
    case S::CancelMatching:
      // Nothing is said while the answer to a cancel is awaited.
      break;
    case S::Record: {
      if (intro) text += Spoken(TTS_RECORD_MENU) + ProjectUtils::GetPageTips(mPageNum, mPage);
      page();
      if (const ContestRecordInfo* r = ChosenRecord()) text += RecordText(*r, true);
      break;
    }
    case S::TeamInfo:
      if (intro) text += Spoken(TTS_TEAMINFO_MENU);
      if (const auto* p = ChosenPlayer()) text += ChosenName(p->roleName, p->roleNamePinYin);
      break;
    case S::CaoZuoMenu:
      text =
          Spoken(static_cast<CaoZuoMenu>(mCaoZuoIndex) == CaoZuoMenu::MemberInfo ? TTS_MEMBER_INFO
                                                                                 : TTS_ADD_FRIEND);
      break;
  }
  return text;
}

void TeamContestPanel::SpeakState() {
  SpeakTip(StateText());
}

// Turning the introduction back on makes the repeat say the whole context, not just the chosen
// entry. The next selection or page turn switches it off again.
void TeamContestPanel::RepeatTip() {
  mFirstTimeInTeamContest = true;
  SpeakState();
}

void TeamContestPanel::Tell(int textId) {
  SpeakTip(Spoken(textId));
}

// --- Gestures ----------------------------------------------------------------------------------

void TeamContestPanel::OnSelect(int index) {
  // The same handler serves the grid and the list, so the state decides which index is meant. For
  // Season and Record it is the position within the page.
  switch (mTeamContestMenu) {
    case S::Menu:
      mMenuIndex = index;
      break;
    case S::Reward:
      mRewardIdx = index;
      break;
    case S::Season:
      mSeasonIndex = index;
      break;
    case S::Record:
      mRecordIndex = index;
      break;
    case S::TeamInfo:
      mTeamInfoIndex = index;
      break;
    case S::CaoZuoMenu:
      mCaoZuoIndex = index;
      break;
    case S::Matching:
    case S::CancelMatching:
      return;
  }
  // The player is now moving inside a state already introduced, so only the entry itself is
  // spoken.
  mFirstTimeInTeamContest = false;
  WriteDetail();
  SpeakState();
}

// Enters a browsing state at its first entry (and first page) with its introduction.
void TeamContestPanel::Go(TeamContestMenu state) {
  mTeamContestMenu = state;
  mFirstTimeInTeamContest = true;
  mPage = 0;
  if (m_contest_season_time) m_contest_season_time->SetActive(false);
  // The news box is visible just in the two states for which WriteDetail has text.
  if (m_news_info) m_news_info->SetActive(state == S::Reward || state == S::Season);
  switch (state) {
    case S::Reward:
      mRewardIdx = 0;
      ShowRewardMenu();
      break;
    case S::Season:
    case S::Record:
      (state == S::Season ? mSeasonIndex : mRecordIndex) = 0;
      ShowBar();
      FillPage();
      break;
    case S::TeamInfo:
      mTeamInfoIndex = 0;
      ShowPlayerMenu();
      break;
    case S::CaoZuoMenu:
      mCaoZuoIndex = 0;
      ShowCaoZuoMenu();
      break;
    default:
      break;
  }
  // Both calls must follow the switch: WriteDetail reads mContestRewardDic, which ShowRewardMenu
  // fills, and the spoken introduction reads mPageNum, which FillPage sets.
  WriteDetail();
  SpeakState();
}

// The confirming sound is played only after the check that there is something to enter. Reward and
// Season have nothing deeper, and both matching states ignore the tap.
void TeamContestPanel::OnDoubleTap() {
  switch (mTeamContestMenu) {
    case S::Menu:
      OnMainMenu();
      return;
    case S::Record:
      if (ChosenRecord() == nullptr) return;
      ProjectUtils::PlayAudioDoubleTap();
      Go(S::TeamInfo);
      return;
    case S::TeamInfo:
      if (ChosenPlayer() == nullptr) return;
      ProjectUtils::PlayAudioDoubleTap();
      Go(S::CaoZuoMenu);
      return;
    case S::CaoZuoMenu: {
      const auto* p = ChosenPlayer();
      if (p == nullptr) return;
      if (static_cast<CaoZuoMenu>(mCaoZuoIndex) == CaoZuoMenu::MemberInfo) {
        // The state stays CaoZuoMenu while the child view is open, which is what lets onShow
        // resume here when it closes.
        OtherRoleCombatParam param;
        param.roleId = p->roleId;
        ShowChildView(kCombatPanel, -1, param, false);
        return;
      }
      // The two refusals that can be decided locally come first and send nothing. Otherwise the
      // invitation goes out and its outcome is spoken by OnInviteResult.
      hub::ISocial& social = hub::Social();
      if (social.IsFriend(p->roleId))
        Tell(TTS_ALREADY_FRIEND);
      else if (static_cast<int>(social.ListFriend().size()) >= cfg::Consts::MAX_FRIEND_NUM)
        Tell(TTS_FRIEND_FULL);
      else
        social.InviteFriend(p->roleId);
      return;
    }
    case S::Matching:
    case S::Reward:
    case S::Season:
    case S::CancelMatching:
      return;
  }
}

void TeamContestPanel::OnMainMenu() {
  switch (static_cast<MenuType>(mMenuIndex)) {
    case MenuType::Matching:
      OnMatch();
      return;
    case MenuType::Reward:
      ProjectUtils::PlayAudioDoubleTap();
      Go(S::Reward);
      return;
    case MenuType::Season:
      if (RankRewards().empty()) {
        Tell(TTS_NO_SEASON_REWARD);
        return;
      }
      ProjectUtils::PlayAudioDoubleTap();
      Go(S::Season);
      return;
    case MenuType::Record:
      // Works on a copy, so records arriving in ContestMgr while the player browses do not shift
      // the entries. Records without members are dropped here, which RecordText relies on.
      mContestRecordInfos.clear();
      for (const ContestRecordInfo& r : Mgr().RecordList)
        if (!r.listMember.empty()) mContestRecordInfos.push_back(r);
      if (mContestRecordInfos.empty()) {
        Say(Spoken(TTS_NOT_RECORD));
        return;
      }
      ProjectUtils::PlayAudioDoubleTap();
      Go(S::Record);
      return;
  }
}

// The checks run from general to particular, and the first that fails is the one spoken: not open,
// already finished, no team, not the leader.
void TeamContestPanel::OnMatch() {
  const bool open = Mgr().IsOpen;
  const bool finished = Mgr().IsFinished;
  if (!open) {
    // Also while not yet finished (before the day's contest): the entry says the contest is not
    // open rather than nothing, which would leave the player without an answer.
    Tell(TTS_MENU_NO_OPEN);
    return;
  }
  if (finished) {
    Tell(TTS_ISFINISH);
    return;
  }
  switch (hub::Team().GetTeamState()) {
    case hub::ITeam::NoTeam:
      Tell(TTS_NO_IN_TEAM);
      return;
    case hub::ITeam::TeamLeader:
      ProjectUtils::PlayAudioDoubleTap();
      // The state is not changed here. The panel goes on as before until OnContestAutoMatch brings
      // the reply.
      Mgr().ContestAutoMatch();
      return;
    default:
      Tell(TTS_MENU_NO_LEADER);
      return;
  }
}

// Turns the list's page by one (forwards or back); the prompt is spoken when `speak` is set.
bool TeamContestPanel::TurnPage(int by, bool speak) {
  if (mTeamContestMenu != S::Season && mTeamContestMenu != S::Record) return false;
  // No value means the page cannot be turned that way; then nothing is changed or spoken.
  const std::optional<int> turned = shell::TurnPage(mPage, by, mPageNum);
  if (!turned) return false;
  mPage = *turned;
  // Set before SpeakState so that the new page is announced. When speak is false the flag stays
  // set, and the page is named at the next spoken selection instead.
  mFirstInPage = true;
  (mTeamContestMenu == S::Record ? mRecordIndex : mSeasonIndex) = 0;
  mFirstTimeInTeamContest = false;
  FillPage();
  WriteDetail();
  if (speak) SpeakState();
  return true;
}

void TeamContestPanel::OnStepBack() {
  switch (mTeamContestMenu) {
    case S::Menu:
      Hide();
      return;
    case S::Matching:
      if (hub::Team().GetTeamState() == hub::ITeam::TeamLeader) {
        // The state is set before the request, so a reply handled during the call would not be
        // overwritten afterwards. If the request is refused at once, the panel goes back to
        // Matching. Until the reply comes, CancelMatching ignores selecting, double taps and
        // stepping back.
        mTeamContestMenu = S::CancelMatching;
        if (!Mgr().CancelContestAutoMatch()) mTeamContestMenu = S::Matching;
      } else {
        Tell(TTS_MENU_NO_LEADER);
      }
      return;
    case S::Reward:
    case S::Season:
    case S::Record:
      // EnterMenu speaks, so the flag and the index have to be set before it.
      mFirstTimeInTeamContest = true;
      mMenuIndex = 0;
      EnterMenu();
      return;
    case S::TeamInfo:
      Go(S::Record);
      return;
    case S::CaoZuoMenu:
      Go(S::TeamInfo);
      return;
    case S::CancelMatching:
      return;
  }
}

// Leaving while matching also asks for a cancel, without waiting for its reply. In CancelMatching
// no second request is sent, as one is already under way.
void TeamContestPanel::OnSwipeDown() {
  if (mTeamContestMenu == S::Matching) Mgr().CancelContestAutoMatch();
  StopLoop();
  SpokenPanel::OnSwipeDown();
}

// --- Replies -----------------------------------------------------------------------------------

void TeamContestPanel::OnContestAutoMatch(const contest::msg::SContestAutoMatch& msg) {
  using M = contest::msg::SContestAutoMatch;
  switch (msg.result) {
    case M::Success:
      // Success is accepted from whatever state the panel is in, and the grid and list give way to
      // the matching display.
      if (mAudio) mAudio->Play();
      mTeamContestMenu = S::Matching;
      if (m_matching) m_matching->SetActive(true);
      if (m_contest_season_time) m_contest_season_time->SetActive(false);
      HideBoth();
      SpeakState();
      return;
    case M::NotOpen:
      Say(Spoken(TTS_MENU_NO_OPEN));
      return;
    case M::FunctionNotOpen: {
      std::string text;
      const auto members = hub::Team().Members();
      // Builds one sentence for each listed role that is found in the team, in the order of the
      // message. An id that matches no member adds nothing: for ids 7 and 9 with only 9 in the
      // team, one sentence is spoken.
      for (std::int64_t id : msg.listFunctionNotOpenRoleId)
        for (const hub::ITeam::Member& m : members)
          if (m.roleId == id) text += Spoken(TTS_TEAM_NO_OPEN, {ChosenName(m.name, m.namePinyin)});
      Say(text);
      return;
    }
    default:
      return;
  }
}

void TeamContestPanel::OnCancelContestAutoMatch(int result) {
  using M = contest::msg::SCancelContestAutoMatch;
  if (result != M::Success) {
    // The team still waits: say why and stay matching.
    if (mTeamContestMenu == S::CancelMatching) mTeamContestMenu = S::Matching;
    // A battle already begun has its own text; all other refusals share the one for a closed
    // contest.
    Tell(result == M::InBattle ? TTS_CANCEL_IN_BATTLE : TTS_MENU_NO_OPEN);
    return;
  }
  // The loop sound would otherwise go on playing over the main menu.
  StopLoop();
  mFirstTimeInTeamContest = true;
  EnterMenu();
}

void TeamContestPanel::OnInviteResult(int result) {
  // A text id of 0 means that this result has nothing to announce.
  if (const int text = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND); text != 0)
    Tell(text);
}

}  // namespace pvp
