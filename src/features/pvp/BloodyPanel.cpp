/*
 * Runs the arena panel as a state machine: mStage decides what a tap, swipe, shake or selection
 * does and what tips() speaks. onShow joins the events, then sends requests through BloodyMgr; the
 * replies come back as BloodyEvent calls that move the stage. A fresh show starts in None and
 * waits for the arena map, where toMenu opens the menu. A search runs through NotMatching,
 * StartMatching and Matching; a refusal, cancel or time-out from the server returns through
 * backToNotMatching after its text is spoken. The lists share mPage and mPageNum, which fillPage
 * brings into range.
 */
#include "features/pvp/BloodyPanel.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/pvp/BloodyMgr.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/ISocial.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using namespace bloody::msg;

namespace pvp {

namespace {

constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
constexpr int kMainMenuLevel = 3;
constexpr int kRecordMenuLevel = 4;
// The position in this list is both the menu row and the value cast to Menu in OnDoubleTap, so its
// order has to match that enum. tips() clamps the index to 0..7 for these eight entries; that
// bound changes with the list.
const std::vector<int> kMainMenu = {
    BloodyPanel::TTS_MENU_DESC,    BloodyPanel::TTS_MENU_MATCH,        BloodyPanel::TTS_MENU_RECORD,
    BloodyPanel::TTS_MENU_INTRO,   BloodyPanel::TTS_MY_RANK,           BloodyPanel::TTS_MY_WINRATE,
    BloodyPanel::TTS_XIANSHI_TASK, BloodyPanel::TTS_FACTION_POINT_RANK};
const std::vector<int> kRecordMenu = {BloodyPanel::TTS_RECORD_MENU_DETAIL,
                                      BloodyPanel::TTS_RECORD_MENU_APPLY_FRIEND,
                                      BloodyPanel::TTS_RECORD_MENU_CHECKDUANWEI};

BloodyMgr& Mgr() {
  return BloodyMgr::Instance();
}

double Now() {
  return engine::Clock::RealTime();
}

bool OnArenaMap() {
  hub::IWorld& world = hub::World();
  return world.MapType(world.MapCfgId()) == cfg::MapType::Bloody;
}

std::string SpokenName(const std::string& name, const std::string& pinyin) {
  return Utils::GetTTSText(name, pinyin);
}

}  // namespace

// Turns a whole number counted in units of 1/scale into a decimal text. With scale 100, 5625 gives
// 56.25, 5650 gives 56.5 and 5600 gives 56. The scale has to be a power of ten, since its zeros
// set the number of decimals.
std::string BloodyPanel::SpokenRate(int value, int scale) {
  std::string text = std::to_string(value / scale);
  const int rest = std::abs(value % scale);
  if (rest != 0) {
    // Adding scale keeps leading zeros: 5 becomes 105, and dropping the first digit leaves 05.
    // Trailing zeros then go; as rest is not 0, a digit remains.
    std::string digits = std::to_string(rest + scale).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return Utils::GetNumberTTSText(text);
}

void BloodyPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  engine::SceneObject& root = Owner();
  m_challenge = root.Find("m_challenge");
  txt_info = root.Find("m_challenge/info/txt_info");
  m_main = root.Find("m_main");
  if (m_challenge == nullptr || txt_info == nullptr)
    engine::Log::Error("[BloodyPanel.OnCreated] the layout lacks m_challenge/info/txt_info");
  ViewManager::GetInstance().addView(this);
}

void BloodyPanel::onInit() {
  // Can be left null; OnEnterMapFinished then tries Settings(), and OnShake treats null as no
  // waiting time.
  mBloodyCfg = cfg::BloodyCfg::First();
  InitMenuAndList();
}

void BloodyPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinGesture(engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) {
    // Two fingers shake, one confirms.
    if (g.touchCount >= 2) {
      // The panel joins OnShake itself further down, so this comes back to its own OnShake, as a
      // real shake does.
      if (!ProjectUtils::OnShake.Empty()) ProjectUtils::OnShake.Raise();
      return;
    }
    OnDoubleTap();
  });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnListSwipeLeft2Fingers(); },
                [this](bool two) { return OnListSwipeRight2Fingers(two); });
  Join(ProjectUtils::OnShake, [this] { OnShake(); });
  Join(MapEvent::OnEnterMapFinished, [this](int map) { OnEnterMapFinished(map); });
  Join(BloodyEvent::OnEnterBloody, [this](int r) { OnEnterBloody(r); });
  Join(BloodyEvent::OnAutoMatch, [this](int r) { OnAutoMatch(r); });
  Join(BloodyEvent::OnCancelAutoMatch, [this] { OnCancelAutoMatch(); });
  Join(BloodyEvent::OnMatchTimeIsUp, [this] { OnMatchTimeIsUp(); });
  Join(BloodyEvent::OnMatchSucceed, [this] { OnMatchSucceed(); });
  Join(BloodyEvent::OnNotifyChallenge,
       [this](const SBloodyNotifyChallenge& m) { OnNotifyChallenge(m); });
  Join(BloodyEvent::OnSCheckBloodyOtherRank,
       [this](const SCheckBloodyOtherRank& m) { OnSCheckBloodyOtherRank(m); });
  Join(FriendEvent::OnInviteResult, [this](int r) { OnInviteResult(r); });
  Join(BloodyEvent::OnCheckBloodyMyRank,
       [this](const SCheckBloodyMyRank& m) { OnCheckBloodyMyRank(m); });
  Join(BloodyEvent::OnCheckBloodyMyWinRate,
       [this](const SCheckBloodyMyWinRate& m) { OnCheckBloodyMyWinRate(m); });
  Join(BloodyEvent::OnCheckBloodyXianShiTask,
       [this](const SCheckBloodyXianshiTask& m) { OnCheckBloodyXianShiTask(m); });
  Join(BloodyEvent::OnCheckBloodyFactionPoint,
       [this](const SCheckBloodyFactionPointRank& m) { OnCheckBloodyFactionPoint(m); });
  Join(BloodyEvent::OnSGetBloodyReward, [this](int r) { OnSGetBloodyReward(r); });
  OnGetFactionPointRewardList();
  if (childView != nullptr) {
    // Back from a child panel: where it was, in the long form.
    mFirstTime = true;
    tips();
    return;
  }
  // OnEnterMapFinished opens the menu from None and from no other stage, so this has to be set
  // before the map event or the direct call below.
  mStage = Stage::None;
  HideBoth();
  if (m_challenge) m_challenge->SetActive(false);
  if (m_main) m_main->SetActive(true);
  mMenuIndex = 0;
  mFirstInPage = false;
  if (!OnArenaMap()) Mgr().EnterBloody();
  Mgr().GetMyBloodyRank();
  Mgr().InBloody();
  // Already in the arena (shown again after an arena battle): the menu at once.
  if (OnArenaMap()) OnEnterMapFinished(hub::World().MapCfgId());
}

// The listeners go in either case, since onShow joins them again. For a child view the rest stays:
// a search goes on and the role remains in the arena.
void BloodyPanel::onHide(ui::ViewType childView) {
  LeaveAll();
  if (childView != nullptr) return;
  // The routine may still be waiting on the shake sound, so it is stopped before that sound is
  // released.
  StopRoutine("match");
  releaseShakeSound();
  if (OnArenaMap()) Mgr().LeaveBloody();
  releaseMatchingSound();
  Mgr().OutBloody();
}

bool BloodyPanel::TipRepeats() const {
  // The five stages that answer false are passing ones for which tips() has no text. A new stage
  // repeats its tip unless it is added here.
  switch (mStage) {
    case Stage::None:
    case Stage::StartMatching:
    case Stage::MatchTimeUp:
    case Stage::Tips:
    case Stage::Canceling:
      return false;
    default:
      return true;
  }
}

void BloodyPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void BloodyPanel::fillMenu(const std::vector<int>& texts, int index, int level) {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(texts.size()), index, level);
  for (std::size_t i = 0; i < texts.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]));
}

void BloodyPanel::fillPage(const Lines& shown, int& row) {
  const int count = static_cast<int>(shown.size());
  const shell::Pager pager(count, kPerPage);
  mPageNum = pager.Pages();
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int bars = pager.Size(mPage);
  // An empty page needs its own case: clamp is undefined when the upper bound, here -1, lies below
  // the lower bound 0.
  row = bars == 0 ? 0 : std::clamp(row, 0, bars - 1);
  mShownLines.assign(shown.begin() + first, shown.begin() + pager.End(mPage));
  if (mTouchList == nullptr) return;
  mTouchList->Init(bars, row, true, true);
  for (int k = 0; k < bars; ++k) mTouchList->SetLabel(k, mShownLines[k]);
}

void BloodyPanel::fillRecords() {
  const auto& records = Mgr().RecordList;
  Lines shown;
  // RecordList is oldest first and the panel shows the newest first, so it is walked backwards;
  // selectedRecord has to undo the same reversal.
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    shown.push_back(it->oppRoleInfo.roleName + "︵" +
                    Utils::GetString(it->won ? TTS_WIN : TTS_LOSE) + "︶");
  fillPage(shown, mRecordIndex);
}

// The pointer leads into RecordList and is good until that vector next changes, so take a copy to
// use it later, as OnDoubleTap does.
const BloodyRecordInfo* BloodyPanel::selectedRecord() const {
  const auto& records = Mgr().RecordList;
  const int count = static_cast<int>(records.size());
  // Counts back from the newest record. If a page held 10, then with 12 records page 1, row 0
  // gives 12 - 1 - 10 = 1, the second oldest. An empty list gives a negative number and so null.
  const int n = count - 1 - (mPage * kPerPage + mRecordIndex);
  if (n < 0 || n >= count) return nullptr;
  return &records[n];
}

// Builds the text for the stage and its current row. mFirstTime adds the heading and stays set
// until OnTouchSelect clears it. In the record list mFirstInPage adds the page once, unless
// mFirstTime already gives the total and the page.
void BloodyPanel::tips() {
  std::string text;
  switch (mStage) {
    case Stage::Menu: {
      const int id = kMainMenu[std::clamp(mMenuIndex, 0, 7)];
      if (mFirstTime) text = hub::Activities().ActivityTTSName(kArenaActivity) + "：";
      text += Utils::GetTTSText(id) + "。";
      if (static_cast<Menu>(mMenuIndex) == Menu::Intro) text += hub::Guide().GetIntro(kArenaIntro);
      if (static_cast<Menu>(mMenuIndex) == Menu::Desc)
        text += hub::Activities().ActivityInfo(kArenaActivity);
      break;
    }
    case Stage::RecordList: {
      const int count = static_cast<int>(Mgr().RecordList.size());
      if (count == 0) {
        text = Utils::GetTTSText(TTS_NO_RECORD);
        break;
      }
      if (mFirstTime) {
        text = Utils::GetTTSText(TTS_RECORD_NUM, {Utils::GetNumberTTSText(count)}) +
               ProjectUtils::GetPageTips(mPageNum, mPage);
      } else if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      if (const BloodyRecordInfo* r = selectedRecord())
        text += SpokenName(r->oppRoleInfo.roleName, r->oppRoleInfo.roleNamePinYin) + "：" +
                Utils::GetTTSText(r->won ? TTS_WIN : TTS_LOSE) + "。";
      break;
    }
    case Stage::Record:
      if (mFirstTime)
        text = SpokenName(mCurRecordInfo.oppRoleInfo.roleName,
                          mCurRecordInfo.oppRoleInfo.roleNamePinYin) +
               "：";
      text += Utils::GetTTSText(kRecordMenu[std::clamp(mRecordMenuIndex, 0, 2)]) + "。";
      break;
    case Stage::Matching:
      text = Utils::GetTTSText(TTS_MATCHING);
      break;
    case Stage::NotMatching:
      text = Utils::GetTTSText(TTS_START_SHAKE);
      break;
    case Stage::NotifyChallenge:
      text = Utils::GetTTSText(
          TTS_CHALLENGE_TIPS,
          {SpokenName(mChallengerRoleInfo.roleName, mChallengerRoleInfo.roleNamePinYin)});
      break;
    case Stage::XianShiTask:
    case Stage::FactionPoint:
    case Stage::FactionPointRank:
    case Stage::FactionPointReward:
    case Stage::XianshiTaskList:
      pagesTips();
      return;
    default:
      return;
  }
  SpeakTip(text);
}

void BloodyPanel::toMenu() {
  mStage = Stage::Menu;
  mMenuIndex = 0;
  mFirstTime = true;
  ShowGrid();
  fillMenu(kMainMenu, mMenuIndex, kMainMenuLevel);
  tips();
}

void BloodyPanel::toRecordList() {
  mStage = Stage::RecordList;
  ShowBar();
  // Cleared before fillRecords, which pages by them. mPage may still hold the page of another
  // list.
  mRecordIndex = 0;
  mPage = 0;
  mFirstInPage = false;
  mFirstTime = true;
  fillRecords();
  tips();
}

void BloodyPanel::OnTouchSelect(int index) {
  switch (mStage) {
    case Stage::Menu:
      mMenuIndex = index;
      break;
    case Stage::RecordList:
      mRecordIndex = index;
      break;
    case Stage::Record:
      mRecordMenuIndex = index;
      break;
    default:
      pagesSelect(index);
      break;
  }
  mFirstTime = false;
  tips();
}

void BloodyPanel::OnSwipeDown() {
  if (mStage == Stage::Matching) {
    mStage = Stage::Canceling;
    Mgr().CancelAutoMatch();
    stopMatchingSound();
  }
  SpokenPanel::OnSwipeDown();
}

void BloodyPanel::OnStepBack() {
  switch (mStage) {
    case Stage::Menu:
      Hide();
      return;
    case Stage::RecordList:
    case Stage::NotMatching:
    case Stage::MyRank:
    case Stage::MyWinRate:
    case Stage::XianShiTask:
    case Stage::FactionPoint:
      toMenu();
      return;
    case Stage::Record:
      toRecordList();
      return;
    case Stage::StartMatching:
      // If the request has already gone out, the stage NotMatching tells OnAutoMatch to cancel the
      // search when the answer comes.
      StopRoutine("match");
      releaseShakeSound();
      mStage = Stage::NotMatching;
      return;
    case Stage::Matching:
      mStage = Stage::Canceling;
      Mgr().CancelAutoMatch();
      return;
    case Stage::NotifyChallenge:
      mStage = mLastStage;
      if (m_main) m_main->SetActive(true);
      if (m_challenge) m_challenge->SetActive(false);
      mFirstTime = true;
      tips();
      return;
    default:
      pagesSwipeUp();
      return;
  }
}

void BloodyPanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::Menu:
      switch (static_cast<Menu>(mMenuIndex)) {
        case Menu::Match:
          ProjectUtils::PlayAudioDoubleTap();
          mStage = Stage::NotMatching;
          HideBoth();
          mFirstTime = true;
          tips();
          return;
        case Menu::Record:
          ProjectUtils::PlayAudioDoubleTap();
          toRecordList();
          return;
        default:
          pagesDoubleTap();
          return;
      }
    case Stage::RecordList: {
      const BloodyRecordInfo* r = selectedRecord();
      if (r == nullptr) return;
      // Copied, so the record menu keeps its opponent when a new record arrives and the list is
      // trimmed or moved in memory.
      mCurRecordInfo = *r;
      mStage = Stage::Record;
      mRecordMenuIndex = 0;
      mFirstTime = true;
      ShowGrid();
      fillMenu(kRecordMenu, mRecordMenuIndex, kRecordMenuLevel);
      tips();
      return;
    }
    case Stage::Record: {
      const std::int64_t roleId = mCurRecordInfo.oppRoleInfo.roleId;
      switch (static_cast<RecordMenu>(mRecordMenuIndex)) {
        case RecordMenu::Detail: {
          ProjectUtils::PlayAudioDoubleTap();
          OtherRoleCombatParam param;
          param.type = OtherRoleCombatParam::Role;
          param.roleId = roleId;
          ShowChildView(kCombatPanel, -1, param, false);
          return;
        }
        case RecordMenu::ApplyFriend: {
          ProjectUtils::PlayAudioDoubleTap();
          hub::ISocial& social = hub::Social();
          if (static_cast<int>(social.ListFriend().size()) >= cfg::Consts::MAX_FRIEND_NUM)
            answer(Utils::GetTTSText(TTS_FRIEND_FULL));
          else if (social.IsFriend(roleId))
            answer(Utils::GetTTSText(TTS_ALREADY_FRIEND));
          else
            social.InviteFriend(roleId);
          return;
        }
        case RecordMenu::CheckDuanWei:
          Mgr().CheckBloodyOtherRank(roleId);
          return;
      }
      return;
    }
    default:
      pagesDoubleTap();
      return;
  }
}

// Fills the list after a page turn. The two faction lists go back to row 0, while the record list
// keeps its row, which fillPage clamps to a shorter page.
void BloodyPanel::refillList() {
  switch (mStage) {
    case Stage::FactionPointRank:
      mfactionpointrankIndex = 0;
      fillPage(mfactionpointrankTxt, mfactionpointrankIndex);
      return;
    case Stage::FactionPointReward:
      mFactionPointRewardIndex = 0;
      fillPage(mFactionPointRewardListTxt, mFactionPointRewardIndex);
      return;
    default:
      fillRecords();
      return;
  }
}

bool BloodyPanel::OnListSwipeLeft2Fingers() {
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  refillList();
  mFirstInPage = true;
  tips();
  return true;
}

bool BloodyPanel::OnListSwipeRight2Fingers(bool twoFingers) {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  refillList();
  mFirstInPage = true;
  if (twoFingers) tips();
  return true;
}

void BloodyPanel::OnShake() {
  if (mStage != Stage::NotMatching) return;
  const double d = Now() - mLastShakeTime;
  const double window = mBloodyCfg != nullptr ? mBloodyCfg->matchDuration : 0;
  // Ignores a shake inside the waiting time: with matchDuration 5, one that comes 2 after the last
  // is dropped and one 6 after it passes. After backToNotMatching d is negative, which lets the
  // shake through.
  if (d > 0 && d < window) return;
  if (Mgr().IsAutoMatching) return;
  mLastShakeTime = Now();
  StartRoutine("match", match());
}

// Plays the shake sound to its end and then asks for a match; without a sound it asks at once. It
// runs under the name match, by which OnStepBack and onHide stop it while it waits.
engine::Routine BloodyPanel::match() {
  mStage = Stage::StartMatching;
  AudioController* ac = AudioController::Instance();
  mAudioShake =
      ac != nullptr ? ac->Create(cfg::Consts::AUDIO_CFG_ID_SHAKE, nullptr, {}, "") : nullptr;
  if (mAudioShake) {
    mAudioShake->Play();
    co_await mAudioShake->WaitPlayOnce();
    releaseShakeSound();
  }
  if (!Mgr().AutoMatch()) {
    // Refused before sending (closed, in a team, already matching): no answer comes.
    backToNotMatching();
    co_return;
  }
  tips();
}

// Keeps the sound object, which OnAutoMatch plays again in the next search; releaseMatchingSound
// gives it up on hide.
void BloodyPanel::stopMatchingSound() {
  if (mAudioMatching) mAudioMatching->Stop();
}

namespace {
// Gives a held sound back to the audio controller and forgets it.
void Release(AudioPtr& sound) {
  if (!sound) return;
  if (AudioController* ac = AudioController::Instance()) ac->Release(sound);
  sound.reset();
}
}  // namespace

void BloodyPanel::releaseMatchingSound() {
  Release(mAudioMatching);
}

void BloodyPanel::releaseShakeSound() {
  Release(mAudioShake);
}

void BloodyPanel::answer(const std::string& text, std::function<void()> then) {
  TTSInfoPtr info = SpeakTip(text);
  if (then) WhenSpoken(info, std::move(then));
}

void BloodyPanel::backToNotMatching() {
  // The largest double makes the next time difference hugely negative, so the first shake after a
  // failed search does not have to wait out matchDuration.
  mLastShakeTime = std::numeric_limits<double>::max();
  mStage = Stage::NotMatching;
  mFirstTime = true;
  tips();
}

void BloodyPanel::OnAutoMatch(int result) {
  // The user stepped back before the answer came. After Success the manager's flag is already set,
  // so the cancel is sent; after a refusal the manager turns the cancel down and nothing is sent.
  if (mStage == Stage::NotMatching) {
    Mgr().CancelAutoMatch();
    return;
  }
  if (result == SBloodyAutoMatch::Success) {
    mStage = Stage::Matching;
    AudioController* ac = AudioController::Instance();
    if (!mAudioMatching && ac != nullptr)
      mAudioMatching = ac->Create(cfg::Consts::AUDIO_CFG_ID_MATCHING, nullptr, {}, "");
    if (mAudioMatching) mAudioMatching->Play();
    return;
  }
  // Refused: said why, then the shake page again.
  mStage = Stage::Tips;
  const std::string why =
      result == SBloodyAutoMatch::InTeam
          ? Utils::GetTTSText(TTS_CANNOT_MATCH_WHEN_IN_TEAM)
          : hub::Activities().ActivityTTSName(kArenaActivity) + Utils::GetTTSText(TTS_NOT_OPEN);
  answer(why, [this] { backToNotMatching(); });
}

void BloodyPanel::OnCancelAutoMatch() {
  stopMatchingSound();
  // Tips holds off shakes until the text has been spoken, when backToNotMatching opens the shake
  // page again.
  mStage = Stage::Tips;
  answer(Utils::GetTTSText(TTS_CANCEL_MATCH), [this] { backToNotMatching(); });
}

void BloodyPanel::OnMatchTimeIsUp() {
  mStage = Stage::MatchTimeUp;
  answer(Utils::GetTTSText(TTS_NO_MATCH), [this] {
    // Stopped in the callback, so the matching sound goes on under the spoken text.
    stopMatchingSound();
    backToNotMatching();
  });
}

void BloodyPanel::OnMatchSucceed() {
  // None silences tips(), blocks shakes and lets OnEnterMapFinished open the menu when the role
  // next enters the arena map.
  mStage = Stage::None;
  stopMatchingSound();
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_BLOODY_MATCH_SUCCEED, 1, 0, "");
}

void BloodyPanel::OnNotifyChallenge(const SBloodyNotifyChallenge& msg) {
  mChallengerRoleInfo = msg.oppRoleInfo;
  // A second challenge must not save NotifyChallenge as the stage to return to, or stepping back
  // would never leave it.
  if (mStage != Stage::NotifyChallenge) mLastStage = mStage;
  mStage = Stage::NotifyChallenge;
  if (m_challenge) m_challenge->SetActive(true);
  SetLabelText(txt_info, Utils::GetString(TTS_CHALLENGE_TIPS, {msg.oppRoleInfo.roleName}));
  if (m_main) m_main->SetActive(false);
  tips();
}

void BloodyPanel::OnSCheckBloodyOtherRank(const SCheckBloodyOtherRank& msg) {
  if (msg.currank < 1) {
    SpeakTip(Utils::GetTTSText(TTS_BLOODY_OPPROLE_NO_BATTLE));
    return;
  }
  SpeakTip(
      Utils::GetTTSText(TTS_BLOODY_OPPROLE_RANK_WINRATE,
                        {SpokenName(BloodyMgr::GetDuanWeiName(msg.currank, false),
                                    BloodyMgr::GetDuanWeiName(msg.currank, true)),
                         SpokenRate(msg.allwinrate, 100), SpokenRate(msg.seasonwinrate, 100)}));
}

void BloodyPanel::OnInviteResult(int result) {
  const int id = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  // A result that arrives while another answer is being spoken finds Tips here; going back to Tips
  // would leave the panel stuck, so the callback uses Record instead.
  const Stage back = mStage;
  mStage = Stage::Tips;
  HideBoth();
  answer(id != 0 ? Utils::GetTTSText(id) : std::string(), [this, back] {
    mStage = back == Stage::Tips ? Stage::Record : back;
    if (mStage == Stage::Record) ShowGrid();
  });
}

void BloodyPanel::OnEnterBloody(int result) {
  if (result != SEnterBloody::InTeam) return;
  Say(Utils::GetTTSText(TTS_IN_TEAM));
  Hide();
}

void BloodyPanel::OnEnterMapFinished(int mapCfgId) {
  if (mBloodyCfg == nullptr) mBloodyCfg = BloodyMgr::Settings();
  const cfg::BloodyCfg* row = BloodyMgr::Settings();
  if (row == nullptr || mapCfgId != row->mapCfgId) return;
  // Entering the map again during a later stage must not throw the user back to the menu.
  if (mStage != Stage::None) return;
  toMenu();
}

}  // namespace pvp
