/*
 * Runs the part shared by the map games: entering the game's map, its menu, the paged ranking, the
 * operations on a ranked role, and leaving again. mStage decides what a touch, double tap, swipe
 * or map arrival does, so it is set before the call whose answer depends on it. Ranking data comes
 * by answer: AskRank leads to OnRankRows, which on the first page may go through AskMyRank and
 * OnMyRank before openList shows anything. Entering and leaving both end in OnEnterMapFinished,
 * which opens the menu on the game's map and closes the panel on another one if a leave was under
 * way.
 */
#include "features/minigames/map_games/MapGamePanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "features/minigames/map_games/MapGameEntry.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace minigames {

namespace {
constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
constexpr int kMenuLevel = 3;
}  // namespace

void MapGamePanel::BindShared() {
  BindMenuAndList(mGame.name);
  engine::SceneObject& root = Owner();
  m_tips = root.Find("m_tips");
  txt_tips = root.Find("m_tips/txt_tips");
  m_play = root.Find("m_play");
  m_news_info = root.Find("m_news_info");
  txt_news_info = root.Find("m_news_info/txt_news_info");
  // A missing part is only logged, and the panel carries on without it.
  if (m_tips == nullptr || txt_tips == nullptr || m_play == nullptr || txt_news_info == nullptr)
    engine::Log::Error(std::string("[") + mGame.name +
                       ".OnCreated] the layout lacks m_tips/txt_tips, m_play or "
                       "m_news_info/txt_news_info");
}

void MapGamePanel::InitShared() {
  InitMenuAndList();
}

bool MapGamePanel::OnGameMap() const {
  return CurrentMapType() == mGame.mapType;
}

// Handlers are joined again at every show because onHide calls LeaveAll.
void MapGamePanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnNextPage(); }, [this](bool two) { return OnPreviousPage(two); });
  Join(FriendEvent::OnInviteResult, [this](int r) { OnInviteResult(r); });
  JoinGame();
  mFirstInPage = false;
  if (childView != nullptr) {
    // Back from the role view: the operation menu again, in its long form.
    OnBackFromChild();
    Join(MapEvent::OnEnterMapFinished, [this](int map) { OnEnterMapFinished(map); });
    mFirstTime = true;
    tips();
    return;
  }
  // In None, touches, double taps, step back and swipe down have no effect and tips() stays
  // silent, so nothing can be chosen until the menu opens.
  mStage = Stage::None;
  HideBoth();
  ShowPart(m_tips, false);
  ShowPart(m_play, false);
  ShowPart(m_news_info, false);
  mMenuIndex = 0;
  // Joined before Enter(), so that the arrival on the game's map that follows it reaches the
  // handler.
  Join(MapEvent::OnEnterMapFinished, [this](int map) { OnEnterMapFinished(map); });
  // No map change will come when the role already stands here, so the handler is called directly.
  if (OnGameMap()) {
    // Already on the game's map: its menu at once.
    OnEnterMapFinished(hub::World().MapCfgId());
    return;
  }
  if (Enter()) return;
  // Refused here: the team and the map speak their own refusal, else the game is not open.
  if (CanEnterFromHere()) {
    HideWhenSpoken("refused", SpeakTip(Utils::GetTTSText(EnterRefusedText())));
    return;
  }
  // CanEnterFromHere spoke through the TTS controller and not as this panel's tip, so the panel
  // hides at once with no speech of its own to wait for.
  Hide();
}

void MapGamePanel::onHide(ui::ViewType) {
  LeaveAll();
  if (ViewQueue* queue = ProjectUtils::GetViewQueue()) queue->HideView();
}

// These are the stages for which tips() has a case; a new spoken stage has to be added in both
// places.
bool MapGamePanel::TipRepeats() const {
  return mStage == Stage::Menu || mStage == Stage::Rank || mStage == Stage::CaoZuo;
}

void MapGamePanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void MapGamePanel::Speak(const std::string& text, std::function<void()> then) {
  TTSInfoPtr info = SpeakTip(text);
  if (then) ThenWhileShown(info, std::move(then));
}

std::string MapGamePanel::rankLine(int rank) const {
  return Utils::GetTTSText(mGame.rankNum, {Utils::GetNumberTTSText(rank)});
}

// Speaks lead followed by the current selection. mFirstTime selects the long form with headings
// and is not cleared here; touches and page turns clear it. In a stage without a case nothing is
// spoken, not even lead.
void MapGamePanel::tips(const std::string& lead) {
  std::string text = lead;
  switch (mStage) {
    case Stage::Menu: {
      if (mFirstTime) text += hub::Activities().ActivityTTSName(mGame.activity);
      // An index past the end reads the last entry: 5 in a menu of four becomes 3. The menu must
      // hold at least one entry, since clamp needs an upper bound that is not below 0.
      const int entry = std::clamp(mMenuIndex, 0, static_cast<int>(mGame.menu.size()) - 1);
      text += Utils::GetTTSText(mGame.menu[static_cast<std::size_t>(entry)]) + "。";
      if (entry == mGame.introEntry) text += hub::Activities().ActivityInfo(mGame.activity);
      if (entry == mGame.playIntroEntry) text += hub::Guide().GetIntro(mGame.explain);
      break;
    }
    case Stage::Rank: {
      // The long form gives the player's own standing: no progress yet, no rank (mSelfRank below
      // 1), or the rank itself. The page number is spoken only in the short form, once per page
      // turn, as mFirstInPage is used up there.
      if (mFirstTime) {
        if (Progress() < 1) {
          text += Utils::GetTTSText(mGame.noOver);
        } else {
          text += Utils::GetTTSText(mGame.myRankMenu);
          text += mSelfRank < 1 ? Utils::GetTTSText(mGame.noRank) : rankLine(mSelfRank);
        }
        text += Utils::GetTTSText(mGame.rankMenu);
      } else if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      if (mRankIndex >= 0 && mRankIndex < static_cast<int>(mRows.size())) {
        const RankRow& row = mRows[static_cast<std::size_t>(mRankIndex)];
        // Page and row count from 0 but the spoken rank from 1: row 3 of page 2 is rank 2 *
        // kPerPage + 4.
        text += rankLine(mPage * kPerPage + mRankIndex + 1);
        text += Utils::GetTTSText(row.name, row.pinyin);
        text += Utils::GetTTSText(mGame.score, {Utils::GetNumberTTSText(row.score)});
      }
      break;
    }
    case Stage::CaoZuo:
      if (mFirstTime) text += Utils::GetTTSText(mGame.caoZuoMenu);
      text += Utils::GetTTSText(mCaoZuoIndex == 0 ? mGame.lookAt : mGame.befriend);
      break;
    default:
      return;
  }
  SpeakTip(text);
}

void MapGamePanel::fillMenu() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mGame.menu.size()), mMenuIndex, kMenuLevel);
  for (std::size_t i = 0; i < mGame.menu.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mGame.menu[i]));
}

// The order must match tips(), which reads index 0 as lookAt and any other as befriend.
void MapGamePanel::fillCaoZuo() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(2, mCaoZuoIndex, kMenuLevel);
  mTouchMenu->SetLabel(0, Utils::GetString(mGame.lookAt));
  mTouchMenu->SetLabel(1, Utils::GetString(mGame.befriend));
}

// The selection starts at row 0, which agrees with openList having just reset mRankIndex.
void MapGamePanel::fillList() {
  mRankLabels.clear();
  for (std::size_t k = 0; k < mRows.size(); ++k)
    mRankLabels.push_back(std::to_string(mPage * kPerPage + static_cast<int>(k) + 1) + ":" +
                          mRows[k].name);
  if (mTouchList == nullptr) return;
  mTouchList->Init(static_cast<int>(mRows.size()), 0, true, true);
  for (std::size_t k = 0; k < mRankLabels.size(); ++k)
    mTouchList->SetLabel(static_cast<int>(k), mRankLabels[k]);
}

// Rebuilds the whole text for the selected row, then adds the player's own rank and score. With no
// valid row it returns early and the former text stays.
void MapGamePanel::fillRankInfo() {
  if (mRankIndex < 0 || mRankIndex >= static_cast<int>(mRows.size())) return;
  const RankRow& row = mRows[static_cast<std::size_t>(mRankIndex)];
  auto shown = [](int id, int n) { return Utils::GetString(id, {std::to_string(n)}) + "\n"; };
  mRankInfo = Utils::GetString(mGame.rankMenu) + "\n";
  mRankInfo += shown(mGame.rankNum, mPage * kPerPage + mRankIndex + 1);
  mRankInfo += row.name + "\n";
  mRankInfo += shown(mGame.score, row.score);
  mRankInfo += Utils::GetString(mGame.myRankMenu) + "\n";
  if (Progress() < 1) {
    mRankInfo += Utils::GetString(mGame.noOver) + "\n";
  } else {
    mRankInfo +=
        mSelfRank < 1 ? Utils::GetString(mGame.noRank) + "\n" : shown(mGame.rankNum, mSelfRank);
    mRankInfo += shown(mGame.score, Score());
  }
  SetLabelText(txt_news_info, mRankInfo);
  ShowPart(m_news_info, true);
}

// The stage, index and mFirstTime are set first because fillMenu and tips read them.
void MapGamePanel::ToMenu(int entry, const std::string& lead) {
  ShowGrid();
  ShowPart(m_news_info, false);
  mStage = Stage::Menu;
  mMenuIndex = entry;
  mFirstTime = true;
  fillMenu();
  tips(lead);
}

// Every page that arrives with rows ends up here, so the selection returns to its top row.
// mFirstTime is left to the caller: true after the ranking is opened gives the own-rank heading,
// false after a page turn gives the page number.
void MapGamePanel::openList() {
  ShowBar();
  mStage = Stage::Rank;
  mRankIndex = 0;
  fillList();
  fillRankInfo();
  tips();
}

// The menu and the list share this handler, so the stage tells which index the touch belongs to.
void MapGamePanel::OnTouchSelect(int index) {
  if (mStage == Stage::CaoZuo) {
    mCaoZuoIndex = index;
  } else if (mStage == Stage::Rank) {
    mRankIndex = index;
    fillRankInfo();
  } else if (mStage == Stage::Menu) {
    mMenuIndex = index;
  }
  mFirstTime = false;
  tips();
}

void MapGamePanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::Menu:
      if (mMenuIndex == mGame.rankEntry) {
        ProjectUtils::PlayAudioDoubleTap();
        mPage = 0;
        // Marks the next answer as the opening one, for which OnRankRows settles the player's own
        // rank. The stage stays Menu until the list opens.
        mIsFristOne = false;
        AskRank(0);
        return;
      }
      OnConfirm(mMenuIndex);
      return;
    case Stage::Rank:
      // mPage and mRankIndex are kept: the operations act on that row, and stepping back asks for
      // the same page again.
      mStage = Stage::CaoZuo;
      mCaoZuoIndex = 0;
      fillCaoZuo();
      ShowGrid();
      ShowPart(m_news_info, false);
      mFirstTime = true;
      tips();
      return;
    case Stage::CaoZuo: {
      if (mRankIndex < 0 || mRankIndex >= static_cast<int>(mRows.size())) return;
      const std::int64_t roleId = mRows[static_cast<std::size_t>(mRankIndex)].roleId;
      if (mCaoZuoIndex == static_cast<int>(CaoZuoMenu::OtherRoleInfo)) {
        OtherRoleCombatParam param;
        param.type = OtherRoleCombatParam::Role;
        param.roleId = roleId;
        ShowChildView(kCombatPanel, -1, param, false);
        return;
      }
      // Choosing to befriend oneself does nothing and says nothing.
      if (roleId == hub::Role().RoleId()) return;
      hub::ISocial& social = hub::Social();
      // An existing friend is told so even when the friend list is full. An invitation goes out
      // only below the limit, and its outcome is spoken by OnInviteResult.
      if (social.IsFriend(roleId))
        Speak(Utils::GetTTSText(TTS_ALREADY_FRIEND));
      else if (static_cast<int>(social.ListFriend().size()) < cfg::Consts::MAX_FRIEND_NUM)
        social.InviteFriend(roleId);
      else
        Speak(Utils::GetTTSText(mGame.friendFull));
      return;
    }
    default:
      return;
  }
}

void MapGamePanel::OnStepBack() {
  switch (mStage) {
    case Stage::CaoZuo:
      // The page again; its arrival reopens the list.
      AskRank(mPage);
      return;
    case Stage::Rank:
      HideBoth();
      ShowGrid();
      ToMenu(mMenuIndex);
      return;
    case Stage::Menu:
      if (!OnGameMap()) return;
      HideBoth();
      // Set before Leave() because OnEnterMapFinished picks the way of closing by it: Hide() here,
      // CloseAllPanel after a swipe down.
      mStage = Stage::UpLeaveing;
      Leave();
      return;
    default:
      return;
  }
}

void MapGamePanel::OnSwipeDown() {
  // The leaving stages are not listed, so a second swipe during a leave does not call Leave()
  // again.
  if (mStage != Stage::Menu && mStage != Stage::Rank && mStage != Stage::CaoZuo) return;
  if (!OnGameMap()) return;
  mStage = Stage::DownLeaveing;
  Leave();
}

bool MapGamePanel::OnNextPage() {
  mFirstInPage = true;
  // The page moves on before it is known to exist; OnRankRows takes the step back if the answer is
  // empty.
  mPage += 1;
  mFirstTime = false;
  if (mStage == Stage::Rank) AskRank(mPage);
  return true;
}

bool MapGamePanel::OnPreviousPage(bool twoFingers) {
  if (mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  mPage -= 1;
  mFirstInPage = true;
  mFirstTime = false;
  if (mStage == Stage::Rank) {
    mRankIndex = 0;
    AskRank(mPage);
  }
  if (twoFingers) tips();
  return true;
}

void MapGamePanel::OnRankRows(std::vector<RankRow> rows) {
  if (rows.empty()) {
    // Past the end: if page 3 is the last, the swipe made mPage 4, the empty answer returns it to
    // 3, and the rows of page 3 stay in place.
    if (mPage > 0) {
      mPage -= 1;
      ProjectUtils::AlreadyLastPage();
      return;
    }
    ShowGrid();
    ShowPart(m_news_info, false);
    mStage = Stage::Menu;
    mFirstTime = true;
    Speak(Utils::GetTTSText(mGame.noData));
    return;
  }
  mRows = std::move(rows);
  // Only the first answer after opening passes here. With progress, the rows are kept and the list
  // waits for OnMyRank; without any, the rank is set to 0 and the list opens at once. Later pages
  // reuse mSelfRank.
  if (!mIsFristOne) {
    mIsFristOne = true;
    if (Progress() > 0) {
      // The list opens with the player's own rank.
      AskMyRank();
      return;
    }
    mSelfRank = 0;
    mFirstTime = true;
  }
  openList();
}

void MapGamePanel::OnMyRank(int rank) {
  mSelfRank = rank;
  mFirstTime = true;
  openList();
}

void MapGamePanel::OnInviteResult(int result) {
  const int text = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  // A result whose text id is 0 is passed over in silence.
  if (text != 0) Speak(Utils::GetTTSText(text));
}

void MapGamePanel::OnEnterResult(int result) {
  if (result != 1) return;  // in a team; any other answer moves the role
  HideWhenSpoken("refused", SpeakTip(Utils::GetTTSText(TTS_IN_TEAM)));
}

void MapGamePanel::OnEnterMapFinished(int mapCfgId) {
  if (mapCfgId == GameMapCfgId()) {
    OnGameMapEntered();
    // Taken again after the map change, in addition to the hold from onShow.
    HoldRoleControl();
    ToMenu(0);
    return;
  }
  // Arriving on some other map without a leave under way changes nothing, and the panel stays as
  // it is.
  if (mStage == Stage::UpLeaveing)
    Hide();
  else if (mStage == Stage::DownLeaveing)
    ProjectUtils::CloseAllPanel(this, true, false);
}

// Takes the same way out as stepping back from the menu, but tests neither stage nor map, so the
// caller must be on the game's map. The guide continues right after the request, without waiting
// for the arrival.
void MapGamePanel::LeaveAfterResult() {
  mStage = Stage::UpLeaveing;
  Leave();
  hub::Guide().Continue();
}

}  // namespace minigames
