/*
 * Drives a spoken, gesture-operated panel as a state machine: mMenu names the current stage, and
 * taps, swipes and server replies are interpreted by it. A double tap either opens another stage
 * directly or sends a request through ScriptureMgr, whose reply arrives as a ScriptureEvent,
 * refills the lists and speaks the result. Lists keep display texts beside speech texts, and where
 * entries can be acted on, an id list in the same order, so one position has to mean the same
 * entry in each. The stage must be set before tips() is called, because the spoken text is chosen
 * from mMenu and that stage's index. Most paged lists share mPage, while the volume list has its
 * own page so that the learned scripture it was opened from stays identifiable.
 */
#include "features/skills/ScripturePanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/SkillTables.h"
#include "engine/Log.h"
#include "features/skills/ScriptureMgr.h"
#include "features/skills/ScripturePanelTexts.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace skills {

using namespace scripture::msg;
using scripturepanel::At;
using scripturepanel::Log;
using scripturepanel::N;

void ScripturePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void ScripturePanel::onInit() {
  InitMenuAndList();
}

// Each showing starts from the top grid with its handlers joined afresh; the argument passed to
// the view is ignored. The menu and the list share OnTouchSelect, since mMenu already tells which
// index a touch belongs to.
void ScripturePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  JoinReplies();
  // Both flags could be left over from an earlier showing. A stale mAwaitingDraw would make
  // OnDoubleTap and OnStepBack return at once, and a stale mFirstInPage would put a page
  // announcement before the first list entry.
  mFirstInPage = false;
  mAwaitingDraw = false;
  ToTopGrid();
  tips();
}

// Counterpart of the joins made in onShow. The joined handlers capture this, and onShow joins the
// whole set again the next time.
void ScripturePanel::onHide(ui::ViewType) {
  LeaveAll();
}

// Connects the manager's events to the reply handlers. Trials and suit equipping deliver a bare
// result code, the others the whole message. A handler may run after the player has moved to
// another stage, so one that depends on the stage has to set or test mMenu itself.
void ScripturePanel::JoinReplies() {
  Join(ScriptureEvent::OnSLearningWuxue, [this](const SLearningWuxue& m) { OnSLearningWuxue(m); });
  Join(ScriptureEvent::OnSUnopenWuxue, [this](const SUnopenWuxue& m) { OnSUnopenWuxue(m); });
  Join(ScriptureEvent::OnSKnowledgeLevel,
       [this](const SKnowledgeLevel& m) { OnSKnowledgeLevel(m); });
  Join(ScriptureEvent::OnSPromoteKnowledgeExp,
       [this](const SPromoteKnowledgeExp& m) { OnSPromoteKnowledgeExp(m); });
  Join(ScriptureEvent::OnSCheckWuxue, [this](const SCheckWuxue& m) { OnSCheckWuxue(m); });
  Join(ScriptureEvent::OnSUpgradeCorresponding,
       [this](const SUpgradeCorresponding& m) { OnSUpgradeCorresponding(m); });
  Join(ScriptureEvent::OnSCheckTrial, [this](const SCheckTrial& m) { OnSCheckTrial(m); });
  Join(ScriptureEvent::OnSTrial, [this](int result) { OnSTrial(result); });
  Join(ScriptureEvent::OnSCheckSuit, [this](const SCheckSuit& m) { OnSCheckSuit(m); });
  Join(ScriptureEvent::OnSEquipSuit, [this](int result) { OnSEquipSuit(result); });
  Join(ScriptureEvent::OnSCanJuanChouQu, [this](const SCanJuanChouQu& m) { OnSCanJuanChouQu(m); });
  Join(ScriptureEvent::OnSCheckPassivitySkill,
       [this](const SCheckPassivitySkill& m) { OnSCheckPassivitySkill(m); });
  Join(ScriptureEvent::OnSUpPassivityLevel,
       [this](const SUpPassivityLevel& m) { OnSUpPassivityLevel(m); });
}

// --- Speech ------------------------------------------------------------------------------

TTSInfoPtr ScripturePanel::Speak(const std::string& text) {
  return SpeakTip(text);
}

// Setting mFirstTime again brings back the introduction that the reward stage speaks only until an
// entry has been selected, so a repeat sounds like the first reading.
void ScripturePanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// The gold confirmation has no text in StageText, so repeating its tip would speak nothing.
bool ScripturePanel::TipRepeats() const {
  return mMenu != Menu::Gold;
}

void ScripturePanel::tips(const std::string& before) {
  Speak(before + StageText());
}

// One-shot prefix: TurnPage raises mFirstInPage, and the first text built afterwards consumes it.
// Moving between bars of the same page therefore doesn't announce the page again. Because of this
// side effect, building a stage text merely to look at it would lose the announcement.
std::string ScripturePanel::PagePrefix(int page) {
  if (!mFirstInPage) return {};
  mFirstInPage = false;
  return ProjectUtils::GetPageTips(page) + ",";
}

// Speech for the current selection. Paged lists hold the texts of all their pages, so the bar
// index is offset by page times column count: with 10 bars to a page, bar 2 of page 1 is entry 12.
// The pool, payment, reward and passive skill lists are read by index alone.
std::string ScripturePanel::StageText() {
  const int col = ListCol();
  switch (mMenu) {
    case Menu::Menu:
      return Utils::GetTTSText(mMenuTypeList.empty() ? 0 : At(mMenuTypeList, mMenuTypeIndex)) + ",";
    case Menu::Learning:
      return PagePrefix(mPage) + At(mLearningWuxue.tts, mLearningWuxueIndex + mPage * col) + ",";
    case Menu::Unopen:
      return PagePrefix(mPage) + At(mUnopenWuxue.tts, mUnopenWuxueIndex + mPage * col) + ",";
    case Menu::Knowledge:
      return Utils::GetTTSText(At(mKnowledgeTypeList, mKnowledgeTypeIndex)) + ",";
    // No page offset here: fillInitKnowledgeBook stores speech for the current page only, so the
    // bar index addresses it directly.
    case Menu::KnowledgeBook:
      return At(mKnowlegeBookTts, mKnowledgeBookIndex) + ",";
    // The question whether to use the book is asked on entry only; ChangeUseNum clears
    // mFirstTimeUse, after which just the new amount is spoken.
    case Menu::Use:
      return (mFirstTimeUse ? Utils::GetTTSText(TTS_SHIFOU_USE) : std::string()) +
             Utils::GetTTSText(TTS_USE_NUM, {N(mUseNum)});
    case Menu::Corresponding:
      return PagePrefix(mWuxueJuanPage) +
             At(mWuxuejuan.tts, mWuxuejuanIndex + mWuxueJuanPage * col);
    case Menu::CanjuanChouqu:
      return At(mSimpool.tts, mSimpoolIndex);
    case Menu::SameJiacheng:
      return PagePrefix(mPage) + At(mSuit.tts, mSuitIndex + mPage * col);
    case Menu::Trial:
      return PagePrefix(mPage) + At(mTrial.tts, mTrialIndex + mPage * col);
    case Menu::PrepareChouQu:
      return At(mSimpoolProp.tts, mSimpoolPropIndex);
    case Menu::Gold:
      return {};
    case Menu::Reward:
      return (mFirstTime ? Utils::GetTTSText(TTS_GOXI_REWARD) : std::string()) +
             At(mReward.tts, mRewardIndex);
    case Menu::Suit:
      return SuitCellText();
    case Menu::UpPassivitySkill:
      return At(mPassivitySkillProp.tts, mPassivitySkillPropIndex);
  }
  return {};
}

// Turns a failed send into a spoken notice and tells the caller to stop. restore runs before
// tips(), because the notice is followed by the text of whatever stage is current by then. A
// caller that changed the stage or hid its list before sending has to undo that in restore; one
// that changes state only after success passes an empty function.
bool ScripturePanel::Sent(bool sent, const char* method, const std::function<void()>& restore) {
  if (sent) return true;
  Log(method, "the request was not sent");
  restore();
  tips(Utils::GetTTSText(TTS_NOT_SENT) + ",");
  return false;
}

// --- Read-outs -----------------------------------------------------------------------------

std::vector<std::string> ScripturePanel::Entries() const {
  auto labels = [](const std::vector<int>& ids) {
    std::vector<std::string> out;
    for (int id : ids) out.push_back(Utils::GetString(id));
    return out;
  };
  switch (mMenu) {
    case Menu::Menu:
      return labels(mMenuTypeList);
    case Menu::Knowledge:
      return labels(mKnowledgeTypeList);
    case Menu::Suit:
      return labels(mSuitTypeList);
    case Menu::Learning:
      return mLearningWuxue.txt;
    case Menu::Unopen:
      return mUnopenWuxue.txt;
    case Menu::Corresponding:
      return mWuxuejuan.txt;
    // The books' display texts exist only while the list is being filled, so the speech texts kept
    // for the current page stand in for them, also while an amount is being chosen.
    case Menu::KnowledgeBook:
    case Menu::Use:
      return mKnowlegeBookTts;
    case Menu::CanjuanChouqu:
      return mSimpool.txt;
    case Menu::PrepareChouQu:
    case Menu::Gold:
      return mSimpoolProp.txt;
    case Menu::Reward:
      return mReward.txt;
    case Menu::SameJiacheng:
      return mSuit.txt;
    case Menu::UpPassivitySkill:
      return mPassivitySkillProp.txt;
    case Menu::Trial:
      return mTrial.txt;
  }
  return {};
}

// SelectionField hands out a writable pointer and is therefore not const; the cast only reads
// through it. Stages without a selection, Use and Gold, give -1.
int ScripturePanel::Selection() const {
  return const_cast<ScripturePanel*>(this)->SelectionField() != nullptr
             ? *const_cast<ScripturePanel*>(this)->SelectionField()
             : -1;
}

// --- Pages ---------------------------------------------------------------------------------

void ScripturePanel::FillPage(const std::vector<std::string>& texts, int page, int& index,
                              int& pageNum) {
  const shell::Pager pager(static_cast<int>(texts.size()), ListCol());
  pageNum = pager.Pages();
  const int first = pager.First(page);
  const int shown = pager.Size(page);
  // A selection kept from a longer list stays inside this page.
  index = std::clamp(index, 0, std::max(0, shown - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(shown, index, true, true);
  // Labels are numbered from 0 within the page, while texts are taken from the page's first entry
  // onwards.
  for (int b = 0; b < shown; ++b) mTouchList->SetLabel(b, At(texts, first + b));
}

// Moves the current list by one page and returns false, with nothing changed, when there is no
// such page. The selection restarts at the new page's first bar. Nothing is spoken here; the swipe
// handlers decide that, and mFirstInPage makes the next spoken text name the page.
bool ScripturePanel::TurnPage(int step) {
  // Volumes are paged separately because mPage must go on pointing at the learned scripture they
  // belong to; stepping back and rebuilding after an upgrade both rely on it.
  const bool volumes = mMenu == Menu::Corresponding;
  int& page = volumes ? mWuxueJuanPage : mPage;
  const int pageNum = volumes ? mWuxueJuanPageNum : mPageNum;
  const std::optional<int> turned = shell::TurnPage(page, step, pageNum);
  if (!turned) return false;
  // page refers to the member itself, so the fill functions called below already read the new
  // page.
  page = *turned;
  mFirstInPage = true;
  switch (mMenu) {
    case Menu::Corresponding:
      mWuxuejuanIndex = 0;
      fillWuxuejuanList(0);
      break;
    case Menu::Learning:
      mLearningWuxueIndex = 0;
      fillLearingWuxueList(0);
      break;
    case Menu::Unopen:
      mUnopenWuxueIndex = 0;
      fillUnopenWuxueList(0);
      break;
    case Menu::KnowledgeBook:
      // The page's speech texts are rebuilt with its bars, so a double tap uses the book spoken.
      mKnowledgeBookIndex = 0;
      fillInitKnowledgeBook(0);
      break;
    case Menu::SameJiacheng:
      mSuitIndex = 0;
      fillSuitList(0);
      break;
    case Menu::Trial:
      mTrialIndex = 0;
      fillTrialList(0);
      break;
    default:
      break;
  }
  return true;
}

bool ScripturePanel::OnSwipeLeft2Fingers() {
  if (!TurnPage(+1)) return false;
  tips();
  return true;
}

bool ScripturePanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (!TurnPage(-1)) return false;
  // A one-finger swipe before the first bar: the list selects the page's last bar and speaks it
  // through its selection.
  if (twoFingers) tips();
  return true;
}

// --- Gestures ------------------------------------------------------------------------------

int* ScripturePanel::SelectionField() {
  switch (mMenu) {
    case Menu::Menu:
      return &mMenuTypeIndex;
    case Menu::Learning:
      return &mLearningWuxueIndex;
    case Menu::Unopen:
      return &mUnopenWuxueIndex;
    case Menu::Knowledge:
      return &mKnowledgeTypeIndex;
    case Menu::KnowledgeBook:
      return &mKnowledgeBookIndex;
    case Menu::Corresponding:
      return &mWuxuejuanIndex;
    case Menu::CanjuanChouqu:
      return &mSimpoolIndex;
    case Menu::SameJiacheng:
      return &mSuitIndex;
    case Menu::Trial:
      return &mTrialIndex;
    case Menu::PrepareChouQu:
      return &mSimpoolPropIndex;
    case Menu::Reward:
      return &mRewardIndex;
    case Menu::Suit:
      return &mSuitTypeIndex;
    case Menu::UpPassivitySkill:
      return &mPassivitySkillPropIndex;
    case Menu::Use:
    case Menu::Gold:
      return nullptr;
  }
  return nullptr;
}

// In the Use and Gold stages there is no index to store, so the touch only repeats the stage's
// tip.
void ScripturePanel::OnTouchSelect(int index) {
  if (int* field = SelectionField()) {
    *field = index;
    mFirstTime = false;
  }
  tips();
}

// Acts on the current selection according to the stage. Requests are sent before the stage is
// changed where possible, so a refused send leaves the panel as it was. While a draw is unanswered
// nothing is accepted, which keeps a second tap from sending another one.
void ScripturePanel::OnDoubleTap() {
  if (mAwaitingDraw) return;
  // Absolute position in lists paged by mPage, for example bar 3 on page 2 with 10 bars gives 23.
  // Stages that don't use mPage work out their own position below.
  const int k = [this] {
    const int* field = SelectionField();
    return (field ? *field : 0) + mPage * ListCol();
  }();
  switch (mMenu) {
    case Menu::Menu: {
      const auto it = mDicIndex2MenuTypes.find(mMenuTypeIndex);
      if (it == mDicIndex2MenuTypes.end()) return;
      switch (it->second) {
        case MenuType::Learning:
          // The learned list is filled by OnSLearningWuxue, so success only switches the stage and
          // speaks nothing yet. The empty restore is enough because nothing has been altered at
          // this point.
          if (!Sent(ScriptureMgr::Instance().LearningWuxue(), "OnDoubleTap", [] {})) return;
          // The list of an earlier showing names nothing until the reply brings the new one.
          mLearingWuxueList.clear();
          mLearningWuxue.Clear();
          mMenu = Menu::Learning;
          mLearningWuxueIndex = 0;
          return;
        case MenuType::Unopen:
          if (!Sent(ScriptureMgr::Instance().UnopenWuxue(), "OnDoubleTap", [] {})) return;
          mUnopenWuxueList.clear();
          mUnopenWuxue.Clear();
          mMenu = Menu::Unopen;
          mUnopenWuxueIndex = 0;
          return;
        case MenuType::CanjuanChouqu:
          OpenDraws();
          return;
        case MenuType::SameJiacheng:
          OpenSuits();
          return;
        case MenuType::Trial:
          OpenTrials();
          return;
        case MenuType::Knowledge:
          mMenu = Menu::Knowledge;
          mKnowledgeTypeIndex = 0;
          ShowGrid();
          initKnowledgeMenu();
          fillKnowledgeMenu();
          tips();
          return;
        case MenuType::PlayExplain:
          Speak(Utils::GetTTSText(TTS_PLAYEXPLAIN_DESC));
          return;
      }
      return;
    }
    case Menu::Learning: {
      // Also covers the time between request and reply, when the list is empty and a double tap
      // has nothing to open.
      if (k < 0 || k >= static_cast<int>(mLearingWuxueList.size())) return;
      // The volume list speaks its own selection: the stage is the volume list's first.
      mWuxuejuanIndex = 0;
      // The stage is switched before fillWuxue because that method ends in tips(), which would
      // otherwise read out the scripture instead of its first volume.
      mMenu = Menu::Corresponding;
      fillWuxue(mLearingWuxueList[static_cast<std::size_t>(k)]);
      // fillWuxue signals that there are no volumes by leaving the id list empty. It returns
      // before touching the bars in that case, so the learned list is still on display and only
      // the stage has to go back.
      if (mWuxueJuanlist.empty()) mMenu = Menu::Learning;
      return;
    }
    case Menu::Knowledge: {
      const auto it = mDicIndex2KnowledgeTypes.find(mKnowledgeTypeIndex);
      if (it == mDicIndex2KnowledgeTypes.end()) return;
      // Asking for the current level keeps the stage: the reply is only spoken, in
      // OnSKnowledgeLevel.
      if (it->second == KnowledgeType::CurKnowledge)
        Sent(ScriptureMgr::Instance().KnowledgeLevel(), "OnDoubleTap", [] {});
      else
        OpenBookList();
      return;
    }
    case Menu::KnowledgeBook:
      // Checked against the bag as it is now, because the books may have changed since the list
      // was filled. The index and mPage are left alone on entering Use, since UseBooks and
      // ChangeUseNum find the book through them.
      if (k < 0 || k >= static_cast<int>(HeldBooks().size())) return;
      mFirstTimeUse = true;
      mUseNum = 1;
      mMenu = Menu::Use;
      HideBoth();
      tips();
      return;
    case Menu::Use:
      UseBooks();
      return;
    case Menu::Corresponding: {
      const int v = mWuxuejuanIndex + mWuxueJuanPage * ListCol();
      // The closing summary entry has no volume id. With 3 volumes it sits at position 3, equal to
      // the size of the id list, so a double tap on it stops here instead of asking for an
      // upgrade.
      if (v < 0 || v >= static_cast<int>(mWuxueJuanlist.size())) return;
      const int volume = mWuxueJuanlist[static_cast<std::size_t>(v)];
      Log("OnDoubleTap", "mWuxueJuanlist[index3]=" + std::to_string(volume));
      Sent(ScriptureMgr::Instance().UpgradeCorresponding(volume), "OnDoubleTap", [] {});
      return;
    }
    case Menu::CanjuanChouqu:
      DoubleTapPool();
      return;
    case Menu::PrepareChouQu:
      DoubleTapPayment();
      return;
    case Menu::Gold:
      ConfirmGold();
      return;
    case Menu::SameJiacheng:
      DoubleTapSuit();
      return;
    case Menu::Suit:
      DoubleTapSuitCell();
      return;
    case Menu::UpPassivitySkill:
      UpgradePassiveSkill();
      return;
    case Menu::Trial:
      DoubleTapTrial();
      return;
    case Menu::Unopen:
    case Menu::Reward:
      return;
  }
}

// Horizontal swipes that pass StandardSwipe have a meaning of their own only while an amount is
// being chosen.
void ScripturePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!StandardSwipe(gesture)) return;
  switch (gesture.swipe) {
    case engine::SwipeDirection::Left:
    case engine::SwipeDirection::Right:
      if (mMenu == Menu::Use) ChangeUseNum(gesture);
      return;
    default:
      return;
  }
}

// Resets the shared page as well as the selection, so a list opened from the grid starts on its
// first page. It doesn't speak; callers follow with tips().
void ScripturePanel::ToTopGrid() {
  ShowGrid();
  mPage = 0;
  mMenu = Menu::Menu;
  mMenuTypeIndex = 0;
  initMenu();
  fillMenu();
}

// Goes up one stage. Cases that break have already set the new stage and refilled its control, so
// the common tips() at the end reads the stage arrived at; a case that returns has hidden the
// panel or has had its speech done by Sent.
void ScripturePanel::OnStepBack() {
  // A gold draw that was sent holds the panel until its answer.
  if (mAwaitingDraw) return;
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Learning:
    case Menu::Unopen:
    case Menu::CanjuanChouqu:
    case Menu::SameJiacheng:
    case Menu::Trial:
    case Menu::Knowledge:
      ToTopGrid();
      break;
    case Menu::KnowledgeBook:
      ShowGrid();
      mMenu = Menu::Knowledge;
      mKnowledgeTypeIndex = 0;
      initKnowledgeMenu();
      fillKnowledgeMenu();
      break;
    case Menu::Use:
      ShowBar();
      mMenu = Menu::KnowledgeBook;
      mKnowledgeBookIndex = 0;
      fillInitKnowledgeBook(0);
      break;
    // mPage and mLearningWuxueIndex were not touched while the volumes were open, so the player
    // lands on the scripture that was left.
    case Menu::Corresponding:
      ShowBar();
      mMenu = Menu::Learning;
      fillLearingWuxueList(mLearningWuxueIndex);
      break;
    case Menu::PrepareChouQu:
      ShowBar();
      mMenu = Menu::CanjuanChouqu;
      mSimpoolIndex = 0;
      fillSimpoolList();
      break;
    case Menu::Gold:
    case Menu::Reward:
      ShowBar();
      mMenu = Menu::PrepareChouQu;
      mSimpoolPropIndex = 0;
      fillSimpoolProp();
      break;
    case Menu::Suit:
      ShowBar();
      mMenu = Menu::SameJiacheng;
      // The suits are asked for again rather than shown from memory. If the request can't be sent,
      // the old list is put back on its selection; Sent then speaks the stage itself, and
      // returning avoids a second tip.
      if (!Sent(ScriptureMgr::Instance().CheckSuit(), "SwipeUp",
                [this] { fillSuitList(mSuitIndex); }))
        return;
      break;
    case Menu::UpPassivitySkill:
      ShowGrid();
      mMenu = Menu::Suit;
      mPassivitySkillPropIndex = 0;
      fillSuitMenu();
      break;
  }
  tips();
}

// --- Top grid and learned scriptures -------------------------------------------------------

void ScripturePanel::initMenu() {
  mMenuTypeList.clear();
  mDicIndex2MenuTypes.clear();
  mMenuTypeList = {TTS_LEARNING, TTS_UNOPEN,    TTS_CANJUANCHOUQU, TTS_SAMEJIACHENG,
                   TTS_TRIAL,    TTS_KNOWLEDGE, TTS_PLAYEXPLAIN};
  // The position in the label list is cast straight to MenuType, so the order of the labels above
  // has to match the order of the enumerators. Inserting a label in only one of them would open
  // the wrong stage for the cells after it.
  for (int i = 0; i < static_cast<int>(mMenuTypeList.size()); ++i)
    mDicIndex2MenuTypes[i] = static_cast<MenuType>(i);
}

void ScripturePanel::FillGrid(const std::vector<int>& ids, int& index, int level) {
  const int n = static_cast<int>(ids.size());
  // A selection kept from a longer grid stays inside this one.
  index = std::clamp(index, 0, std::max(0, n - 1));
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(n, index, level);
  for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, Utils::GetString(ids[i]));
}

void ScripturePanel::fillMenu() {
  FillGrid(mMenuTypeList, mMenuTypeIndex, kTopLevel);
}

// Fills the learned list from the reply, or returns to the top grid when nothing has been learned;
// the grid is still on display then, as ShowBar is reached only with scriptures to list.
void ScripturePanel::OnSLearningWuxue(const SLearningWuxue& msg) {
  mLearingWuxueList.clear();
  mLearningWuxue.Clear();
  if (msg.learning.empty()) {
    mMenu = Menu::Menu;
    Speak(Utils::GetTTSText(TTS_NO_LEARN_WUXUE));
    return;
  }
  // The table row is found by scripture id together with the role's faction, so the id from the
  // server is not used as a row key by itself.
  const int menPai = hub::Role().MenPai();
  for (int id : msg.learning) {
    const auto* row = cfg::WuXueCfg::Get(ScriptureMgr::GetWuxueInsId(id, menPai));
    if (row == nullptr) {
      Log("OnSLearningWuxue", "no WuXueCfg row for scripture " + std::to_string(id));
      // A scripture without a row is left out of both the ids and the texts. Leaving it out of
      // just one would shift the entries after it, and a double tap would open a different
      // scripture from the one spoken.
      continue;
    }
    mLearingWuxueList.push_back(id);
    mLearningWuxue.Add(
        row->wuxuename + "," + Utils::GetString(TTS_FACTION, {row->factionname}) +
            Utils::GetString(TTS_DOUBLECHECK),
        Utils::GetTTSText(row->wuxuename, row->wuxuenamepinyin) + "," +
            Utils::GetTTSText(TTS_FACTION,
                              {Utils::GetTTSText(row->factionname, row->factionamepinyin)}) +
            Utils::GetTTSText(TTS_DOUBLECHECK));
  }
  ShowBar();
  fillLearingWuxueList(mLearningWuxueIndex);
  tips();
}

void ScripturePanel::fillLearingWuxueList(int index1) {
  mLearningWuxueIndex = index1;
  FillPage(mLearningWuxue.txt, mPage, mLearningWuxueIndex, mPageNum);
}

// Returns 0 for a position outside the list, which callers take as no scripture.
// OnSUpgradeCorresponding needs this because the list may have changed while the result was being
// spoken.
int ScripturePanel::LearnedAt(int k) const {
  if (k < 0 || k >= static_cast<int>(mLearingWuxueList.size())) return 0;
  return mLearingWuxueList[static_cast<std::size_t>(k)];
}

// --- Unopened scriptures -------------------------------------------------------------------

void ScripturePanel::OnSUnopenWuxue(const SUnopenWuxue& msg) {
  mUnopenWuxueList.clear();
  mUnopenWuxue.Clear();
  if (msg.unopen.empty()) {
    mMenu = Menu::Menu;
    mMenuTypeIndex = 0;
    Speak(Utils::GetTTSText(TTS_NO_UNOPENWUXUE));
    return;
  }
  const int menPai = hub::Role().MenPai();
  for (int id : msg.unopen) {
    const auto* row = cfg::WuXueCfg::Get(ScriptureMgr::GetWuxueInsId(id, menPai));
    if (row == nullptr) {
      Log("OnSUnopenWuxue", "no WuXueCfg row for scripture " + std::to_string(id));
      continue;
    }
    mUnopenWuxueList.push_back(id);
    mUnopenWuxue.Add(
        row->wuxuename + "," + Utils::GetString(TTS_FACTION, {row->factionname}) +
            Utils::GetString(TTS_KNOWLEDGEREACHLEVEL, {row->knowledgelevel}),
        Utils::GetTTSText(row->wuxuename, row->wuxuenamepinyin) + "," +
            Utils::GetTTSText(TTS_FACTION,
                              {Utils::GetTTSText(row->factionname, row->factionamepinyin)}) +
            Utils::GetTTSText(TTS_KNOWLEDGEREACHLEVEL, {N(row->knowledgelevel)}));
  }
  ShowBar();
  fillUnopenWuxueList(mUnopenWuxueIndex);
  tips();
}

void ScripturePanel::fillUnopenWuxueList(int index1) {
  mUnopenWuxueIndex = index1;
  FillPage(mUnopenWuxue.txt, mPage, mUnopenWuxueIndex, mPageNum);
}

// --- Volumes -------------------------------------------------------------------------------

bool ScripturePanel::BuildVolumes(const Learning& info, bool increments, const char* method) {
  using scripturepanel::PropTexts;
  const auto* constant = cfg::ScriptureConstant::First();
  const int maxLevel = constant ? constant->wuxuejuanmaxlevel : 0;
  bool allReached = true;
  int position = 0;
  for (const auto& [volume, state] : info.corresponding) {
    const auto* cur =
        cfg::UpgradeWuXueCfg::Get(ScriptureMgr::GetWuxueJuanInsId(volume, state.level));
    if (cur == nullptr) {
      Log(method, "no UpgradeWuXueCfg row for volume " + std::to_string(volume) + " at level " +
                      std::to_string(state.level));
      continue;
    }
    // Counted only after the row was found, so the spoken numbers run without gaps even when a
    // volume was skipped, and they match the volume's place in the list.
    ++position;
    mWuxueJuanlist.push_back(volume);
    // The next level of the same volume, never merely the next row.
    const auto* next = cfg::UpgradeWuXueCfg::Find(cur->wuxuejuanid, cur->level + 1);
    const std::string name = cur->wuxuejuanname;
    const std::string namePinyin = Utils::GetTTSText(cur->wuxuejuanname, cur->wuxuejuannamepinyin);
    if (next != nullptr) {
      if (!increments) Log(method, "wuxuejuanid==" + std::to_string(cur->id));
      const PropTexts values = increments ? PropTexts::Diff(*next, *cur) : PropTexts::Of(*next);
      // The item and amount for the next step are taken from the row of the current level, not
      // from that of the level to be reached.
      const auto* item = cfg::ItemCfg::Get(cur->propid);
      const std::string itemName = item ? item->name : std::string();
      const std::string itemSpoken = item ? Utils::GetTTSText(item->name, item->namePinyin) : "";
      mWuxuejuan.Add(
          Utils::GetString(TTS_WUXUEJUAN_DESC, {position, name, cur->level}) + "," +
              values.Display(TTS_ADD_PROPERTY) + "," +
              Utils::GetString(TTS_XIAOHAO_PROP, {cur->propcount, itemName}) + "," +
              Utils::GetString(TTS_DOUBLETAP_LINGWU),
          Utils::GetTTSText(TTS_WUXUEJUAN_DESC, {N(position), namePinyin, N(cur->level)}) + "," +
              values.Speech(TTS_ADD_PROPERTY) + "," +
              Utils::GetTTSText(TTS_XIAOHAO_PROP, {N(cur->propcount), itemSpoken}) + "," +
              Utils::GetTTSText(TTS_DOUBLETAP_LINGWU));
      // A further row in the table isn't enough to count as unfinished. With a maximum of 5, a
      // volume at level 4 clears the flag, while one at level 5 leaves it set even if the table
      // has a level 6.
      if (cur->level < maxLevel) allReached = false;
    } else {
      // Without a next row the volume is at its top and no cost is offered. The increment is then
      // the one gained by the last step; a volume with no row below it has nothing to compare with
      // and gives its full values.
      const auto* prev = cfg::UpgradeWuXueCfg::Find(cur->wuxuejuanid, cur->level - 1);
      const PropTexts values = !increments       ? PropTexts::Of(*cur)
                               : prev != nullptr ? PropTexts::Diff(*cur, *prev)
                                                 : PropTexts::Of(*cur);
      mWuxuejuan.Add(Utils::GetString(TTS_WUXUEJUAN_DESC_MAXLEVEL, {position, name}) + "," +
                         values.Display(TTS_ADD_PROPERTY) + ",",
                     Utils::GetTTSText(TTS_WUXUEJUAN_DESC_MAXLEVEL, {N(position), namePinyin}) +
                         "," + values.Speech(TTS_ADD_PROPERTY) + ",");
    }
  }
  return allReached;
}

// Rebuilds the volume list from the manager's record of the scripture and speaks the selected
// entry. mWuxuejuanIndex is taken over rather than reset, so after an upgrade the selection can
// stay put; a caller opening a different scripture sets it to 0 first. An empty mWuxueJuanlist
// afterwards means there was nothing to show.
void ScripturePanel::fillWuxue(int wuxueid) {
  using scripturepanel::PropTexts;
  mWuxueJuanlist.clear();
  mWuxuejuan.Clear();
  const Learning info = ScriptureMgr::Instance().GetWuxueInfo(wuxueid);
  const bool allReached = BuildVolumes(info, true, "fillWuxue");
  if (mWuxueJuanlist.empty()) {
    Speak(Utils::GetTTSText(TTS_NO_WUXUEJUAN));
    return;
  }
  const auto* constant = cfg::ScriptureConstant::First();
  const int maxLevel = constant ? constant->wuxuejuanmaxlevel : 0;
  if (const auto* row =
          cfg::WuXueCfg::Get(ScriptureMgr::GetWuxueInsId(wuxueid, hub::Role().MenPai()))) {
    const PropTexts values = PropTexts::Of(*row);
    std::string display = Utils::GetString(TTS_ALL_LINGWU_WUXUE) + "," +
                          Utils::GetString(allReached ? TTS_IS_JIHUO : TTS_NOT_JIHUO) + "," +
                          values.Display(TTS_ALLJIHUO_PROP);
    std::string speech = Utils::GetTTSText(TTS_ALL_LINGWU_WUXUE) + "," +
                         Utils::GetTTSText(allReached ? TTS_IS_JIHUO : TTS_NOT_JIHUO) + "," +
                         values.Speech(TTS_ALLJIHUO_PROP);
    if (!allReached) {
      display += Utils::GetString(TTS_JIHUO_CONDITION, {row->wuxuename, maxLevel});
      speech +=
          Utils::GetTTSText(TTS_JIHUO_CONDITION,
                            {Utils::GetTTSText(row->wuxuename, row->wuxuenamepinyin), N(maxLevel)});
    }
    // The summary of the bonus for completing all volumes goes in last and without an id. Placed
    // earlier, it would push the texts out of step with mWuxueJuanlist, and a double tap would
    // upgrade the wrong volume.
    mWuxuejuan.Add(display, speech);
  } else {
    Log("fillWuxue", "no WuXueCfg row for scripture " + std::to_string(wuxueid));
  }
  mWuxueJuanPage = 0;
  ShowBar();
  fillWuxuejuanList(mWuxuejuanIndex);
  tips();
}

void ScripturePanel::fillWuxuejuanList(int index1) {
  mWuxuejuanIndex = index1;
  FillPage(mWuxuejuan.txt, mWuxueJuanPage, mWuxuejuanIndex, mWuxueJuanPageNum);
}

// Takes the volumes from the message itself instead of asking the manager, describes them with
// full values rather than increments, and adds no summary entry.
void ScripturePanel::OnSCheckWuxue(const SCheckWuxue& msg) {
  mWuxueJuanlist.clear();
  mWuxuejuan.Clear();
  BuildVolumes(msg.wuxueinfo, false, "OnSCheckWuxue");
  if (mWuxueJuanlist.empty()) {
    Speak(Utils::GetTTSText(TTS_NO_WUXUEJUAN));
    return;
  }
  ShowBar();
  fillWuxuejuanList(mWuxuejuanIndex);
  tips();
}

// Speaks the outcome of an upgrade. Only a success changes what the list has to show, so the other
// results leave it and the selection alone.
void ScripturePanel::OnSUpgradeCorresponding(const SUpgradeCorresponding& msg) {
  const auto* constant = cfg::ScriptureConstant::First();
  std::string text;
  switch (msg.result) {
    case SUpgradeCorresponding::Success:
      if (constant) ProjectUtils::PlayAudio(constant->successAudio, 1, 0);
      text = Utils::GetTTSText(TTS_WUXUEJUAN_UPGRADE_SCCESS);
      break;
    case SUpgradeCorresponding::Defeat:
      if (constant) ProjectUtils::PlayAudio(constant->defeatAudio, 1, 0);
      text = Utils::GetTTSText(TTS_WUXUEJUAN_UPGRADE_DEFEAT);
      break;
    // The message carries the required and the held amount, so the shortage is spoken from the
    // server's numbers and not from the bag.
    case SUpgradeCorresponding::Canjuanislow: {
      const auto* item = cfg::ItemCfg::Get(msg.propid);
      text = Utils::GetTTSText(
          TTS_CANJUAN_LESSTHAN,
          {N(msg.neednum), item ? Utils::GetTTSText(item->name, item->namePinyin) : std::string(),
           N(msg.mynum)});
      break;
    }
    case SUpgradeCorresponding::MaxLevel:
      text = Utils::GetTTSText(TTS_WUXUEJUAN_MAXLEVEL);
      break;
    default:
      break;
  }
  const TTSInfoPtr info = Speak(text);
  if (msg.result != SUpgradeCorresponding::Success) return;
  // The list is rebuilt once the result has been heard, also when that speech was refused.
  WhenSpoken(info, [this] {
    // By the time the speech ends the player may have stepped back. Rebuilding then would put
    // volume bars on display under a different stage.
    if (mMenu != Menu::Corresponding) return;
    const int wuxueid = LearnedAt(mLearningWuxueIndex + mPage * ListCol());
    if (wuxueid != 0) fillWuxue(wuxueid);
  });
}

// --- Knowledge -----------------------------------------------------------------------------

void ScripturePanel::initKnowledgeMenu() {
  // Labels and map describe the same two cells and must be changed together: OnDoubleTap looks up
  // the action by the cell's position.
  mKnowledgeTypeList = {TTS_PROMOTEKNOWLEDGEEXP, TTS_CURKNOWLEDGEEXP};
  mDicIndex2KnowledgeTypes = {{0, KnowledgeType::PromoteKnowledge},
                              {1, KnowledgeType::CurKnowledge}};
}

void ScripturePanel::fillKnowledgeMenu() {
  FillGrid(mKnowledgeTypeList, mKnowledgeTypeIndex, kKnowledgeLevel);
}

// Speaks the level and the experience still missing for the next one. The top level, and a level
// without a table row, get the maximum text, as there is no requirement to calculate from.
void ScripturePanel::OnSKnowledgeLevel(const SKnowledgeLevel& msg) {
  if (msg.curlevel == cfg::KnowledgeCfg::MaxLevel()) {
    Speak(Utils::GetTTSText(TTS_KNOWLEDGEMAX, {N(msg.curlevel)}));
    return;
  }
  const auto* row = cfg::KnowledgeCfg::AtLevel(msg.curlevel);
  if (row == nullptr) {
    Log("OnSKnowledgeLevel", "no KnowledgeCfg row for level " + std::to_string(msg.curlevel));
    Speak(Utils::GetTTSText(TTS_KNOWLEDGEMAX, {N(msg.curlevel)}));
    return;
  }
  // Needing 500 with 320 collected gives 180; with 620 collected the result is held at 0 instead
  // of a negative number being spoken.
  const long long need = std::max<long long>(0, row->needexp - msg.curexp);
  Speak(Utils::GetTTSText(TTS_KNOWLEDGETTS, {N(msg.curlevel), N(need)}));
}

// Read from the bag on each call, so it reflects what is held at that moment. A book is identified
// by its position here, which is why the display list must keep an entry for every id returned.
std::vector<int> ScripturePanel::HeldBooks() const {
  return hub::Bag().GetItemCfgIdList(kKnowledgeBookType);
}

void ScripturePanel::OpenBookList() {
  // The number of kinds is remembered so that OnSPromoteKnowledgeExp can tell whether the last use
  // emptied one of them.
  mknowledgebookcount = static_cast<int>(HeldBooks().size());
  if (mknowledgebookcount == 0) {
    Speak(Utils::GetTTSText(TTS_NOKNOWLEDGEBOOK));
    return;
  }
  mKnowledgeBookIndex = 0;
  mMenu = Menu::KnowledgeBook;
  ShowBar();
  fillInitKnowledgeBook(0);
  tips();
}

// Builds display texts for all books, because FillPage cuts the page out of the full list, but
// speech only for the page shown. The two passes therefore cover different ranges.
void ScripturePanel::fillInitKnowledgeBook(int index) {
  mKnowlegeBookTts.clear();
  const std::vector<int> books = HeldBooks();
  std::vector<std::string> txt;
  for (int id : books) {
    const auto* item = cfg::ItemCfg::Get(id);
    const std::int64_t held = hub::Bag().GetItemNum(id);
    if (item == nullptr) {
      Log("fillInitKnowledgeBook", "no ItemCfg row for book " + std::to_string(id));
      // A book without a table row still gets an entry, with just its count. Skipping it would
      // shift the later bars against HeldBooks and make a double tap use another book.
      txt.push_back(Utils::GetString(TTS_KNOWLEDGEBOOK_COUNT, {held}));
      continue;
    }
    txt.push_back(item->name + "," + item->desc + "," +
                  Utils::GetString(TTS_KNOWLEDGEBOOK_COUNT, {held}) + "," +
                  Utils::GetString(TTS_DOUBLETAP_USE) + "\n");
  }
  // Using up the last book of a page can make that page disappear. With 10 bars, 11 books leave
  // one on page 1; once 10 remain, 1 * 10 >= 10 sends the list back to page 0.
  if (mPage * ListCol() >= static_cast<int>(books.size())) mPage = 0;
  mKnowledgeBookIndex = index;
  FillPage(txt, mPage, mKnowledgeBookIndex, mPageNum);
  // Must follow both the page correction and FillPage's clamp, so the speech texts belong to the
  // page actually displayed.
  const int first = mPage * ListCol();
  const int last = std::min(static_cast<int>(books.size()), first + ListCol());
  for (int i = first; i < last; ++i) {
    const int id = books[static_cast<std::size_t>(i)];
    const auto* item = cfg::ItemCfg::Get(id);
    const std::string count =
        Utils::GetTTSText(TTS_KNOWLEDGEBOOK_COUNT, {N(hub::Bag().GetItemNum(id))});
    if (item == nullptr) {
      mKnowlegeBookTts.push_back(count);
      continue;
    }
    mKnowlegeBookTts.push_back(Utils::GetTTSText(item->name, item->namePinyin) + "," +
                               Utils::GetTTSText(item->desc, item->descPinyin) + "," + count + "," +
                               Utils::GetTTSText(TTS_DOUBLETAP_USE));
  }
}

// A left swipe lowers the amount and a right swipe raises it, by 1 with the first finger and by 50
// with another. The amount stays at 1 or more.
void ScripturePanel::ChangeUseNum(const engine::Gesture& gesture) {
  mFirstTimeUse = false;
  const bool second = gesture.fingerIndex != 0;
  if (gesture.swipe == engine::SwipeDirection::Left) {
    ProjectUtils::PlayAudioSwipeLeft();
    // Stops at 1 instead of going below: 120 becomes 70, while 50 and 30 both become 1.
    if (second)
      mUseNum = mUseNum <= 50 ? 1 : mUseNum - 50;
    else if (mUseNum > 1)
      --mUseNum;
  } else {
    ProjectUtils::PlayAudioSwipeRight();
    const std::vector<int> books = HeldBooks();
    const int k = mKnowledgeBookIndex + mPage * ListCol();
    // Looked up on each swipe because the held amount is the upper limit; a position without a
    // book counts as none held.
    const std::int64_t held = k >= 0 && k < static_cast<int>(books.size())
                                  ? hub::Bag().GetItemNum(books[static_cast<std::size_t>(k)])
                                  : 0;
    // A step that would pass the held amount lands on it: from 40, holding 120 gives 90, but
    // holding 80 gives 80. With none held the result is 1, not 0.
    if (second)
      mUseNum =
          held < mUseNum + 50 ? static_cast<int>(std::max<std::int64_t>(held, 1)) : mUseNum + 50;
    else if (mUseNum < held)
      ++mUseNum;
  }
  tips();
}

// Checks position, amount and stock against the current bag before sending, as any of them may
// have changed since the amount was chosen. The two spoken refusals leave the player in the Use
// stage to correct the amount.
void ScripturePanel::UseBooks() {
  const std::vector<int> books = HeldBooks();
  const int k = mKnowledgeBookIndex + mPage * ListCol();
  if (k < 0 || k >= static_cast<int>(books.size())) {
    Log("UseBooks", "no held book at " + std::to_string(k));
    return;
  }
  const int book = books[static_cast<std::size_t>(k)];
  if (mUseNum < 1) {
    Speak(Utils::GetTTSText(TTS_USE_KNOWLEDGEBOOK_LESSTHAN_ONE));
    return;
  }
  if (hub::Bag().GetItemNum(book) < mUseNum) {
    Speak(Utils::GetTTSText(TTS_USE_KNOWLEDGEBOOK_MORE));
    return;
  }
  // The stage returns to the book list ahead of the send, but the bars stay hidden until
  // OnSPromoteKnowledgeExp refills them with the new counts. If the send fails no reply will do
  // that, so restore shows the list at once.
  mMenu = Menu::KnowledgeBook;
  HideBoth();
  if (!Sent(ScriptureMgr::Instance().PromoteKnowledgeExp(book, mUseNum), "UseBooks", [this] {
        ShowBar();
        fillInitKnowledgeBook(mKnowledgeBookIndex);
      }))
    return;
  tips();
}

// Brings the book list back with fresh counts, then speaks the outcome. The stage's own tip comes
// first and the result text last.
void ScripturePanel::OnSPromoteKnowledgeExp(const SPromoteKnowledgeExp& msg) {
  std::string text;
  auto showBooks = [this] {
    mMenu = Menu::KnowledgeBook;
    ShowBar();
    fillInitKnowledgeBook(mKnowledgeBookIndex);
    tips();
  };
  switch (msg.result) {
    case 0: {
      // addlevel decides the wording: the new level is mentioned only if this use raised it,
      // otherwise just the gained experience.
      text = Utils::GetTTSText(TTS_PROMOTEKNOWLEDGE_SCCESS) + "," +
             (msg.addlevel != 0
                  ? Utils::GetTTSText(TTS_PROMOTE_EXP_LEVEL, {N(msg.addexp), N(msg.curlevel)})
                  : Utils::GetTTSText(TTS_PROMOTE_EXP_LEVEL_2, {N(msg.addexp)}));
      const int kinds = static_cast<int>(HeldBooks().size());
      if (kinds > 0) {
        // Fewer kinds than before means a book was used up and the ones behind it moved forward,
        // so the old index would name a different book; the selection starts over at the first
        // bar. If the kind is still held, the index stays and the player can use it again.
        if (kinds < mknowledgebookcount) mKnowledgeBookIndex = 0;
        mknowledgebookcount = kinds;
        showBooks();
      } else {
        // With no books left the list would be empty, so the panel falls back to the knowledge
        // grid, where the current level can still be asked for.
        ShowGrid();
        mMenu = Menu::Knowledge;
        mKnowledgeTypeIndex = 0;
        initKnowledgeMenu();
        fillKnowledgeMenu();
        tips();
      }
      break;
    }
    case 1:
      text = Utils::GetTTSText(TTS_PROP_LESSTHAN);
      showBooks();
      break;
    case 2:
      text = Utils::GetTTSText(TTS_KNOWLEDGE_LEVEL_MAX);
      showBooks();
      break;
    default:
      break;
  }
  Speak(text);
}

}  // namespace skills
