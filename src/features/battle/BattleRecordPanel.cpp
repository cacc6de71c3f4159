/*
 * Lets the player browse stored battle records by touch and speech in three stages: the kind of
 * battle, the records of that kind, and the rounds of one record. Showing the panel loads both
 * kinds once, and later stages read those lists in memory. Each stage rebuilds a pair of parallel
 * lists, shown and spoken, which fill puts into the widgets and tips speaks from, so the lists
 * must be ready before either runs. menuStage decides which index and page the gestures change.
 */
#include "features/battle/BattleRecordPanel.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace battle {

namespace {

// Text from a record file: it is spoken as text, never as sound markers.
std::string AsText(const std::string& text) {
  return engine::text::NeutraliseSoundMarkers(text);
}

}  // namespace

int BattleRecordPanel::PageCount(int count) {
  // Counts with the same pager and page size that getRoundInfo cuts its pages with, so the page
  // limit and the slices agree.
  return shell::Pager(count, kPageSize).Pages();
}

// --- Life cycle ------------------------------------------------------------------------------

void BattleRecordPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("BattleRecordPanel");
  ViewManager::GetInstance().addView(this);
}

void BattleRecordPanel::onInit() {
  InitMenuAndList();
}

void BattleRecordPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int index) { OnSelect(index); });
  JoinList([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  // Drops the paging handlers of an earlier show first; otherwise a second show without a hide
  // would overwrite their tokens and leave them subscribed, turning two pages per swipe.
  leavePaging();
  // The handlers check this handle before they touch the panel, and answer false once it is gone.
  // True means that a page was turned.
  engine::Handle<SpokenPanel> self(this);
  mNextPageToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [self, this] { return self ? OnSwipeLeft2Fingers() : false; });
  mPrevPageToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [self, this](bool twoFingers) { return self ? OnSwipeRight2Fingers(twoFingers) : false; });
  HoldRoleControl();
  HideBoth();
  initialize();
}

void BattleRecordPanel::onHide(ui::ViewType) {
  leavePaging();
  LeaveAll();
  ReleaseRoleControl();
}

void BattleRecordPanel::OnDestroyed() {
  // Covers a panel destroyed without being hidden. After a normal hide the tokens are already 0
  // and this does nothing.
  leavePaging();
  SpokenPanel::OnDestroyed();
}

void BattleRecordPanel::leavePaging() {
  // Token 0 stands for no subscription, which lets this run any number of times.
  if (mNextPageToken != 0) ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextPageToken);
  if (mPrevPageToken != 0) ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevPageToken);
  mNextPageToken = 0;
  mPrevPageToken = 0;
}

void BattleRecordPanel::initialize() {
  // Cleared before the folder is looked up, so a failure shows empty lists and not the records of
  // the previous show.
  mPVPBattleRecordJson.clear();
  mPVEBattleRecordJson.clear();
  if (auto folder = LoadBattleRecordJson::CreatBattleRecordJsonFolder(hub::Role().RoleId())) {
    mPVPBattleRecordJson = LoadBattleRecordJson::LoadJsonFromFile(*folder, true);
    // The loader returns files in directory order; records 3, 12 and 7 become 12, 7, 3. The stable
    // sort keeps equal numbers in the order they were read.
    std::stable_sort(mPVPBattleRecordJson.begin(), mPVPBattleRecordJson.end(),
                     BattleRecordJsonComparer{});
    mPVEBattleRecordJson = LoadBattleRecordJson::LoadJsonFromFile(*folder, false);
    std::stable_sort(mPVEBattleRecordJson.begin(), mPVEBattleRecordJson.end(),
                     BattleRecordJsonComparer{});
  } else {
    engine::Log::Error("[BattleRecordPanel.initialize] no record folder for the role");
  }
  mCurrentSecondPage = mCurrentThirdPage = 0;
  mSecondMenuIndex = mThirdMenuIndex = 0;
  mFirstMenuIndex = PVP;
  enterFirstMenu();
}

// --- Stages ----------------------------------------------------------------------------------

void BattleRecordPanel::setFirstMenuEntries() {
  mListMenuTxt = {Utils::GetString(TTS_PVP), Utils::GetString(TTS_PVE)};
  mListMenuTTS = {Utils::GetTTSText(TTS_PVP), Utils::GetTTSText(TTS_PVE)};
}

void BattleRecordPanel::enterFirstMenu() {
  mFirstTime = mFirstTime2 = true;
  menuStage = BattleRecordMenu::FirstMenu;
  // Stepping back from the PVE records also lands on PVP, since the choice is reset on each entry.
  mFirstMenuIndex = PVP;
  setFirstMenuEntries();
  ShowGrid();
  fill();
  tips();
}

void BattleRecordPanel::enterSecondMenu(bool isBack) {
  menuStage = BattleRecordMenu::SecondMenu;
  // Coming back from a record's rounds keeps the page it was opened from, though the selection
  // returns to the first bar. Entering from the first menu starts at page 0.
  if (!isBack) mCurrentSecondPage = 0;
  mFirstTime = mFirstTime2 = true;
  mSecondMenuIndex = 0;
  getRecordPandect(mCurrentSecondPage);
  ShowBar();
  fill();
  tips();
}

// Reached only from the second stage, so the bar list is already showing. mSecondMenuIndex and
// mCurrentSecondRecordList must stay unchanged while this stage lasts, because CurrentRecord finds
// the open record through them.
void BattleRecordPanel::enterThirdMenu() {
  menuStage = BattleRecordMenu::ThirdMenu;
  mCurrentThirdPage = 0;
  mThirdMenuIndex = 0;
  mFirstTime = mFirstTime2 = true;
  getRoundInfo(mCurrentThirdPage);
  fill();
  tips();
}

const std::vector<BattleRecordJson>& BattleRecordPanel::CurrentKind() const {
  // mFirstMenuIndex keeps its value through the later stages, which is how they still know the
  // chosen kind.
  return mFirstMenuIndex == PVP ? mPVPBattleRecordJson : mPVEBattleRecordJson;
}

const BattleRecordJson* BattleRecordPanel::CurrentRecord() const {
  // The index counts within the current page, not within the whole kind. The returned pointer is
  // valid until getRecordPandect rebuilds the page.
  if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(mCurrentSecondRecordList.size()))
    return nullptr;
  return &mCurrentSecondRecordList[static_cast<std::size_t>(mSecondMenuIndex)];
}

int BattleRecordPanel::ItemCount() const {
  // The total over all pages, as PageCount needs it; the size of the current page would stop
  // paging at the first one.
  if (menuStage == BattleRecordMenu::SecondMenu) return static_cast<int>(CurrentKind().size());
  if (menuStage == BattleRecordMenu::ThirdMenu) {
    const BattleRecordJson* r = CurrentRecord();
    return r ? static_cast<int>(r->RoundListTxt.size()) : 0;
  }
  return 0;
}

int& BattleRecordPanel::CurrentPage() {
  // A reference, so that the swipe handlers store the new page straight into the stage's own
  // member. The first menu has no pages, and the swipes return before asking.
  return menuStage == BattleRecordMenu::ThirdMenu ? mCurrentThirdPage : mCurrentSecondPage;
}

int& BattleRecordPanel::CurrentIndex() {
  switch (menuStage) {
    case BattleRecordMenu::FirstMenu:
      return mFirstMenuIndex;
    case BattleRecordMenu::SecondMenu:
      return mSecondMenuIndex;
    case BattleRecordMenu::ThirdMenu:
      break;
  }
  return mThirdMenuIndex;
}

void BattleRecordPanel::getRecordPandect(int page) {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mCurrentSecondRecordList.clear();
  // A copy of one page's records, in step with the bars: bar i belongs to element i, which
  // CurrentRecord relies on.
  mCurrentSecondRecordList = shell::PageSlice(CurrentKind(), page, kPageSize);
  for (const BattleRecordJson& r : mCurrentSecondRecordList) {
    mListMenuTxt.push_back(Utils::GetString(
        TTS_RECORD_FULL_NAME, {r.RecordName, Utils::GetString(r.IsWin ? TTS_WIN : TTS_FAIL),
                               r.RoundNumber, r.OurTeamLeaderName, r.EnemyTeamLeaderName,
                               Utils::GetOneTimeWithTimeZone(r.Time, false, true)}));
    // Takes the same text id and the same six arguments in the same order as the shown line, so a
    // change to one needs the other. Only the names from the file go through AsText.
    mListMenuTTS.push_back(Utils::GetTTSText(
        TTS_RECORD_FULL_NAME,
        {AsText(Utils::GetTTSText(r.RecordName, r.RecordNameTTS)),
         Utils::GetTTSText(r.IsWin ? TTS_WIN : TTS_FAIL), Utils::GetNumberTTSText(r.RoundNumber),
         AsText(Utils::GetTTSText(r.OurTeamLeaderName, r.OurTeamLeaderPinYin)),
         AsText(Utils::GetTTSText(r.EnemyTeamLeaderName, r.EnemyTeamLeaderPinYin)),
         Utils::GetOneTimeWithTimeZone(r.Time, true, true)}));
  }
}

void BattleRecordPanel::getRoundInfo(int page) {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  const BattleRecordJson* r = CurrentRecord();
  // Without a selected record both lists stay empty, and fill then shows no bars.
  if (r == nullptr) return;
  const shell::Pager pager(static_cast<int>(r->RoundListTxt.size()), kPageSize);
  for (auto i = static_cast<std::size_t>(pager.First(page));
       i < static_cast<std::size_t>(pager.End(page)); ++i) {
    mListMenuTxt.push_back(r->RoundListTxt[i]);
    // The loader keeps only records whose two lists have the same length; a short spoken list
    // still says the shown line rather than reading past its end.
    mListMenuTTS.push_back(
        AsText(i < r->RoundListTTS.size() ? r->RoundListTTS[i] : r->RoundListTxt[i]));
  }
}

void BattleRecordPanel::fill() {
  const int count = static_cast<int>(mListMenuTxt.size());
  if (menuStage == BattleRecordMenu::FirstMenu) {
    // Without the widget nothing is drawn, but the prompt still works because tips reads only the
    // lists.
    if (mTouchMenu == nullptr) return;
    mTouchMenu->Init(count, mFirstMenuIndex, menulevel);
    for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, mListMenuTxt[i]);
    return;
  }
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, CurrentIndex(), true, false);
  for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, mListMenuTxt[i]);
}

// --- Prompt ----------------------------------------------------------------------------------

void BattleRecordPanel::tips() {
  std::string text;
  const int index = CurrentIndex();
  // An index outside the page, as on an empty one, gives an empty entry and not a read past the
  // end.
  const std::string entry = index >= 0 && index < static_cast<int>(mListMenuTTS.size())
                                ? mListMenuTTS[static_cast<std::size_t>(index)]
                                : std::string();
  if (menuStage == BattleRecordMenu::FirstMenu) {
    text = entry;
  } else {
    const int intro =
        menuStage == BattleRecordMenu::SecondMenu ? TTS_RECENT_RECORD : TTS_RECORD_DETAIL;
    // mFirstTime asks for the stage's introduction and mFirstTime2 for the page. Entering a stage
    // speaks introduction, page and entry; turning a page speaks page and entry; moving to another
    // bar speaks the entry alone.
    if (mFirstTime) text += Utils::GetTTSText(intro) + ",";
    // An empty narrative has no page to name.
    if (mFirstTime2 && ItemCount() > 0) text += ProjectUtils::GetPageTips(CurrentPage()) + ",";
    text += entry;
  }
  // Cleared after each prompt, so a caller that wants the longer form must set the flags again
  // before calling.
  mFirstTime = mFirstTime2 = false;
  SpeakTip(text);
}

void BattleRecordPanel::RepeatTip() {
  mFirstTime = mFirstTime2 = true;
  tips();
}

// --- Gestures --------------------------------------------------------------------------------

void BattleRecordPanel::OnSelect(int index) {
  // Writes into the index of the current stage. The value is not checked here; tips and
  // CurrentRecord check the range when they read it.
  CurrentIndex() = index;
  tips();
}

void BattleRecordPanel::OnDoubleTap() {
  ProjectUtils::PlayAudioDoubleTap();
  switch (menuStage) {
    case BattleRecordMenu::FirstMenu:
      // A kind without records is not entered: the panel stays on the first menu and says that
      // there are none.
      if (!CurrentKind().empty()) {
        enterSecondMenu(false);
      } else {
        SpeakTip(
            Utils::GetTTSText(mFirstMenuIndex == PVP ? TTS_NULL_PVP_RECORD : TTS_NULL_PVE_RECORD));
      }
      return;
    case BattleRecordMenu::SecondMenu:
      if (CurrentRecord() != nullptr) enterThirdMenu();
      return;
    case BattleRecordMenu::ThirdMenu:
      return;
  }
}

bool BattleRecordPanel::OnSwipeLeft2Fingers() {
  if (menuStage == BattleRecordMenu::FirstMenu) return false;
  int& page = CurrentPage();
  // Without a page to turn to, the method leaves before changing the page, the selection or the
  // lists.
  const std::optional<int> next = shell::TurnPage(page, +1, PageCount(ItemCount()), true);
  if (!next) return false;
  // Only the page flag is set, so the new page is named without repeating the introduction.
  mFirstTime2 = true;
  page = *next;
  CurrentIndex() = 0;
  if (menuStage == BattleRecordMenu::SecondMenu)
    getRecordPandect(page);
  else
    getRoundInfo(page);
  fill();
  tips();
  return true;
}

bool BattleRecordPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (menuStage == BattleRecordMenu::FirstMenu) return false;
  int& page = CurrentPage();
  const std::optional<int> prev = shell::TurnPage(page, -1, PageCount(ItemCount()), true);
  if (!prev) return false;
  mFirstTime2 = true;
  page = *prev;
  // The first bar is only a starting value after a one-finger swipe: the list's own selection
  // replaces it through OnSelect. mFirstTime2 stays set until then, which is why that prompt still
  // names the page.
  CurrentIndex() = 0;
  if (menuStage == BattleRecordMenu::SecondMenu)
    getRecordPandect(page);
  else
    getRoundInfo(page);
  fill();
  // A one-finger swipe before the first bar: the list selects the new page's last bar next and
  // that selection speaks the prompt, page tip included, so it is not spoken twice.
  if (twoFingers) tips();
  return true;
}

void BattleRecordPanel::OnStepBack() {
  // Goes back one stage per call; only the first menu closes the panel.
  switch (menuStage) {
    case BattleRecordMenu::FirstMenu:
      Hide();
      return;
    case BattleRecordMenu::SecondMenu:
      enterFirstMenu();
      return;
    case BattleRecordMenu::ThirdMenu:
      enterSecondMenu(true);
      return;
  }
}

}  // namespace battle
