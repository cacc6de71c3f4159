// The main menu itself: its life cycle, the text map, the levels and the way between them, the
// category level, the spoken tips and the speech helpers. Each category's sub-menu (its list,
// what a double tap does there and its spoken status) has its own source, MainPanel<Category>.cpp.
#include "features/world_menus/MainPanel.h"

#include "config/Consts.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "features/world_menus/MainPanelParts.h"
#include "hub/IAccountSafety.h"
#include "hub/IActivities.h"
#include "hub/IConnection.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/IWelfare.h"
#include "hub/RechargeEvents.h"
#include "hub/RoleEvent.h"
#include "login/LoginEvent.h"
#include "net/OnlineMsg.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using engine::SwipeDirection;

using namespace main_panel;

// --- Life cycle ------------------------------------------------------------------------------

void MainPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("MainPanel", MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void MainPanel::onInit() {
  InitMenuAndList();
  initTTS();
  // mLeaveReset doubles as the mark that the handler is already added, so a second onInit doesn't
  // subscribe twice. The handler captures this, so it has to be removed before the panel goes.
  if (!mLeaveReset) {
    auto token = ProjectUtils::OnPanelsReset.Add([this] { onReset(); });
    // The token is captured by value, because the local is gone by the time onDestroy runs this.
    mLeaveReset = [token] { ProjectUtils::OnPanelsReset.Remove(token); };
  }
}

void MainPanel::onDestroy() {
  // OnDestroyed calls onDestroy as well, so this may run twice, or without an onInit before it.
  // The test and the null below make a repeated call do nothing and let a later onInit subscribe
  // again.
  if (mLeaveReset) mLeaveReset();
  mLeaveReset = nullptr;
}

void MainPanel::OnDestroyed() {
  onDestroy();
  SpokenPanel::OnDestroyed();
}

void MainPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  // Tested before anything is joined or drawn, so a closed main function leaves no handlers behind
  // from this call.
  if (!hub::Guide().IsFunctionOpen(FN_MAIN)) {
    Hide();
    return;
  }
  // The map has to be rebuilt before initStage below, which labels the grid and speaks from it.
  if (hub::Role().TakeTextMapUpdate()) initTTS();

  JoinSwipe([this](const engine::Gesture& e) { OnSwipeEnd(e); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  // The answers to the account actions: the role's and the login road's own events.
  Join(RoleEvent::OnUploadLogFinished, [this] { HandleUploadLogFinished(); });
  Join(RoleEvent::OnCancelInputGiftCode, [this] { HandleCancelInputGiftCode(); });
  Join(RoleEvent::OnInputGiftCode, [this](int r) { HandleInputGiftCode(r); });
  Join(RoleEvent::OnBindOtherLogin,
       [this](const online::msg::SBindOtherLoginType& m) { HandleBindOtherLogin(m); });
  Join(RechargeEvents::OnGetDoubleGold, [this] { HandleGetDoubleGold(); });
  Join(LoginEvent::OnWXLoginErrCode, [this](int c) { HandleWXLoginErrCode(c); });
  Join(LoginEvent::OnWXLoginSuccess, [this] { HandleWXLoginSuccess(); });
  Join(LoginEvent::OnSMSLoginSuccess, [this] { HandleSMSLoginSuccess(); });
  // The player left the SMS kit's pages without a verified number (its failure is spoken by
  // the SMS login): the system menu comes back rather than a menu without entries.
  Join(LoginEvent::OnSMSBack, [this] {
    // Outside Binding the event is ignored, so a late one can't pull the player out of another
    // level.
    if (mStage == Stage::Binding) BackToSystemMenu();
  });

  HideBoth();
  // On the way back from a child view the category is kept, because tipsText takes a sub-menu's
  // title from the selected category. The sub-menu selections below start again at their first
  // entry in either case.
  if (!childView) mCategoryIdx = 0;
  mMenuActivityIdx = mMenuSocialityIdx = mMenuImprovementIdx = mMenuTradeIdx = 0;
  mMenuRunActivityIdx = mMenuSystemIdx = mMenuRechargeActivityIdx = mMenuHelpIndex = 0;
  initStage();
  ProjectUtils::PlayAudioUIOpen();
}

void MainPanel::onHide(ui::ViewType) {
  // Drops waits such as the "WaitSpeech" one of HandleGetDoubleGold, whose continuation would
  // otherwise show the grid and change the level of a hidden panel.
  StopAllRoutines();
}

void MainPanel::onReset() {
  // Only state is reset; nothing is drawn or spoken until the next onShow builds the level.
  // mLastStage goes back too, so no level from before the reset is left to return to.
  mStage = mLastStage = Stage::Category;
  mMenuActivityIdx = mMenuSocialityIdx = mMenuImprovementIdx = mMenuTradeIdx = 0;
  mMenuRunActivityIdx = mMenuSystemIdx = mMenuRechargeActivityIdx = mMenuHelpIndex = 0;
}

void MainPanel::RepeatTip() {
  // tipsText clears this flag when it speaks a title, so it has to be raised again for each
  // repeat.
  mFirstTime = true;
  // A state that says nothing waits for the next spoken tip instead of asking every frame.
  StopTips();
  tips();
}

void MainPanel::OnAppFocus(bool focus) {
  // Back from another application: the system menu (where the account actions that leave the
  // client live), but never over a child panel, which keeps the player where they were.
  if (!focus || !IsShow() || mStage == Stage::ChildView) return;
  // A continuation still waiting for its speech would later switch the stage and refill the grid
  // over the system menu, so it is stopped before the stage changes.
  StopRoutine("WaitSpeech");
  // The selected category is kept, and with it the title the tip opens with.
  ShowGrid();
  mStage = Stage::MenuSystem;
  mFirstTime = true;
  initMenuSystem();
  fillMenuSystem();
  tips();
}

// --- The text map ----------------------------------------------------------------------------

int MainPanel::getTTS(int category, int entry) const {
  // Zero stands for "no text", which EntryText tests for. For example, Improvement (2) with ZhenFa
  // (6) has key 2 * 1024 + 6 = 2054. A category's own name uses entry -1, so Trade (5) has 5119;
  // that equals entry 1023 of category 4, so entry codes must stay below 1023.
  auto it = mDicTTS.find(getMenuKey(category, entry));
  return it == mDicTTS.end() ? 0 : it->second;
}

void MainPanel::initTTS() {
  // Emptied first, so a text that a sub-menu's source no longer puts doesn't survive a rebuild.
  mDicTTS.clear();
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  // The categories without a sub-menu of their own; each sub-menu's source puts its texts.
  put(Category::Tips, -1, 146);
  put(Category::Role, -1, 112);
  put(Category::Scripture, -1, 8601);
  // The same condition lists the category in initCategory. The two must agree, or the entry would
  // be listed without a text.
  if (cfg::Consts::IS_OPEN_WISHINGWELL) put(Category::WishingWell, -1, 9101);
  put(Category::Help, -1, 163);
  put(Category::Rank, -1, 119);
  initImprovementTTS();
  initActivityTTS();
  initSocialityTTS();
  initTradeTTS();
  initRunActivityTTS();
  initSystemTTS();
}

// --- Levels ----------------------------------------------------------------------------------

void MainPanel::initStage() {
  // Undoes OpenChild: a panel opened from MenuTrade left mLastStage at MenuTrade, so the trade
  // menu is built again here.
  if (mStage == Stage::ChildView) mStage = mLastStage;
  switch (mStage) {
    case Stage::Category:
    case Stage::MenuActivity:
    case Stage::MenuSociality:
    case Stage::MenuImprovement:
    case Stage::MenuTrade:
    case Stage::MenuSystem:
    case Stage::RechargeActivity:
    case Stage::RunActivity:
      mFirstTime = true;
      ShowGrid();
      HoldRoleControl();
      // The lists are built again at each show, since what the guide reports as open can differ
      // from last time. tips must come after it, because it reads the list and the corrected
      // index.
      BuildAndFill(mStage);
      tips();
      return;
    default:
      return;
  }
}

void MainPanel::EnterLevel(Stage stage) {
  // mCategoryIdx stays as it is, since the new level's title is looked up through it. The level's
  // own index isn't touched here either; BackToCategory has already set it to zero when the player
  // comes from the top level.
  mStage = stage;
  mFirstTime = true;
  BuildAndFill(stage);
  tips();
}

void MainPanel::BuildAndFill(Stage stage) {
  // In each case the init call has to come before the fill call, which sizes the grid and checks
  // the index against the new list. Stages without a grid level fall to the default and change
  // nothing.
  switch (stage) {
    case Stage::Category:
      initCategory();
      fillCategory();
      return;
    case Stage::MenuActivity:
      initMenuActivity();
      fillMenuActivity();
      return;
    case Stage::MenuSociality:
      initMenuSociality();
      fillMenuSociality();
      return;
    case Stage::MenuImprovement:
      initMenuImprovement();
      fillMenuImprovement();
      return;
    case Stage::MenuTrade:
      initMenuTrade();
      fillMenuTrade();
      return;
    case Stage::MenuSystem:
      initMenuSystem();
      fillMenuSystem();
      return;
    case Stage::RechargeActivity:
      initMenuRechargeActivity();
      fillMenuRechargeActivity();
      return;
    case Stage::RunActivity:
      initMenuRunActivity();
      fillMenuRunActivity();
      return;
    default:
      return;
  }
}

// --- The category level ----------------------------------------------------------------------

void MainPanel::initCategory() {
  hub::IGuide& guide = hub::Guide();
  // mCategoryIdx is a position in this list, not a Category code, and positions shift with what is
  // open. With all twelve entries listed, System (code 7) stands at position 10; without Tips it
  // stands at 9. Code that needs the category must read it from the list.
  mListCategory.clear();
  auto add = [this](Category c) { mListCategory.push_back(c); };
  const HintController* hints = HintController::Instance();
  if (hints && hints->HasHintRaw()) add(Category::Tips);
  add(Category::Role);
  add(Category::Improvement);
  if (guide.IsAreaOpen(Area::Activity)) add(Category::Activity);
  if (guide.IsFunctionOpen(FN_SCRIPTURE)) add(Category::Scripture);
  if (cfg::Consts::IS_OPEN_WISHINGWELL) add(Category::WishingWell);
  if (guide.IsAreaOpen(Area::Sociality)) add(Category::Sociality);
  if (guide.IsAreaOpen(Area::Trade)) add(Category::Trade);
  add(Category::RunActivity);
  if (guide.IsFunctionOpen(FN_RANK)) add(Category::Rank);
  add(Category::System);
  add(Category::Help);
}

void MainPanel::FillEntries(int category, const std::vector<int>& list, int& idx, int level) {
  // idx is the caller's own member, so the correction also holds for the tips and the double tap.
  // Index 5 in a list of 4 becomes 0. An empty list leaves 0 as well, which is still out of range,
  // so tipsText checks again. This runs before the grid test so that it works without a grid.
  if (idx < 0 || idx >= static_cast<int>(list.size())) idx = 0;  // an entry vanished
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(list.size()), idx, level);
  for (size_t i = 0; i < list.size(); ++i) {
    const int entry = list[i];
    std::string label;
    // This entry's text is made by ZhenFaText instead of the map. EntryText has the same exception
    // and asks for the spoken form, so the two tests must stay in step.
    if (category == Code(Category::Improvement) && entry == Code(MenuImprovement::ZhenFa))
      label = ZhenFaText(false);
    else
      label = Label(getTTS(category, entry));
    mTouchMenu->SetLabel(static_cast<int>(i), label);
  }
}

void MainPanel::fillCategory() {
  // The same correction as in FillEntries, again before the grid test, because tipsText and
  // CategoryDoubleTap use the index too.
  if (mCategoryIdx < 0 || mCategoryIdx >= static_cast<int>(mListCategory.size())) mCategoryIdx = 0;
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(mListCategory.size()), mCategoryIdx, 0);
  for (size_t i = 0; i < mListCategory.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Label(getTTS(Code(mListCategory[i]), -1)));
}

void MainPanel::CategoryDoubleTap() {
  Category c;
  if (!Selected(mListCategory, mCategoryIdx, c)) return;
  switch (c) {
    case Category::Tips:
      // When the guard returns true it has already hidden the grid, changed the stage and asked
      // its question, so the tap must do nothing more. The guarded categories here all wait in
      // VerifyPassword, from which a swipe up leads to the top level.
      if (!PasswordGuard(Stage::VerifyPassword)) OpenChild("HintPanel");
      return;
    case Category::Role:
      // Hidden only when the panel really opened; otherwise the player would be left without a
      // menu.
      if (OpenChild("RolePanel")) Hide();
      return;
    case Category::Improvement:
      if (!PasswordGuard(Stage::VerifyPassword)) EnterLevel(Stage::MenuImprovement);
      return;
    case Category::Activity:
      EnterLevel(Stage::MenuActivity);
      return;
    case Category::Sociality:
      if (!PasswordGuard(Stage::VerifyPassword)) EnterLevel(Stage::MenuSociality);
      return;
    case Category::Trade:
      if (!PasswordGuard(Stage::VerifyPassword)) EnterLevel(Stage::MenuTrade);
      return;
    case Category::Rank:
      OpenChild("RankPanel");
      return;
    case Category::System:
      EnterLevel(Stage::MenuSystem);
      return;
    case Category::RunActivity:
      hub::Activities().GetActivityInvite();
      EnterLevel(Stage::RunActivity);
      return;
    case Category::Help:
      OpenChild("StrategyPanel");
      return;
    case Category::Scripture:
      if (!PasswordGuard(Stage::VerifyPassword)) OpenChild("ScripturePanel");
      return;
    case Category::WishingWell:
      if (!PasswordGuard(Stage::VerifyPassword)) OpenChild("WishingWellPanel");
      return;
    // initCategory doesn't list this category. Its code serves as a key prefix for the texts of
    // the level reached through the trade menu.
    case Category::RechargeActivity:
      return;
  }
}

// --- Navigation ------------------------------------------------------------------------------

void MainPanel::OnTouchSelect(int index) {
  // Each level keeps its own index, so the position reported by the grid has to go to the one that
  // belongs to the current stage. A stage without an index stores nothing.
  switch (mStage) {
    case Stage::Category:
      mCategoryIdx = index;
      break;
    case Stage::MenuActivity:
      mMenuActivityIdx = index;
      break;
    case Stage::MenuSociality:
      mMenuSocialityIdx = index;
      break;
    case Stage::MenuImprovement:
      mMenuImprovementIdx = index;
      break;
    case Stage::MenuTrade:
      mMenuTradeIdx = index;
      break;
    case Stage::MenuSystem:
      mMenuSystemIdx = index;
      break;
    case Stage::RechargeActivity:
      mMenuRechargeActivityIdx = index;
      break;
    case Stage::RunActivity:
      mMenuRunActivityIdx = index;
      break;
    case Stage::Help:
      mMenuHelpIndex = index;
      break;
    default:
      break;
  }
  tips();
}

void MainPanel::BackToCategory() {
  mStage = Stage::Category;
  // The selection goes to the first category, not to the one just left. It is set before
  // fillCategory, which hands it to the grid.
  mCategoryIdx = 0;
  mMenuActivityIdx = mMenuSocialityIdx = mMenuImprovementIdx = mMenuTradeIdx = 0;
  mMenuRunActivityIdx = mMenuSystemIdx = mMenuRechargeActivityIdx = mMenuHelpIndex = 0;
  initCategory();
  fillCategory();
  tips();
}

void MainPanel::OnSwipeEnd(const engine::Gesture& g) {
  // Despite its name the constant is an upper limit here: a slower gesture is ignored. The factor
  // scales the time before the comparison, so 0.2 counts as 200.
  if (g.deltaTime * 1000 > cfg::Consts::TOUCH_MIN_TIME) return;
  if (g.swipe == SwipeDirection::Down) {
    // These stages wait for an answer, so closing by a swipe down is refused while they last.
    if (mStage == Stage::UploadLog || mStage == Stage::GetDoubleGold) return;
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != SwipeDirection::Up) return;
  // There is no level above this one, so a swipe up closes the panels. It is handled before the
  // sound below, which belongs to going back a level.
  if (mStage == Stage::Category) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  ProjectUtils::PlayAudioSwipeUp();
  switch (mStage) {
    case Stage::VerifyPassword:
      // PasswordGuard hid the grid, so it must be shown again before the top level is filled. The
      // sub-menus below still have theirs and join at the shared step.
      ShowGrid();
      [[fallthrough]];
    case Stage::MenuActivity:
    case Stage::MenuSociality:
    case Stage::MenuImprovement:
    case Stage::MenuTrade:
    case Stage::MenuSystem:
    case Stage::RunActivity:
    case Stage::Help:
      BackToCategory();
      return;
    case Stage::Quiting:
    case Stage::ChangeIding:
      mMenuSystemIdx = 0;
      BackToSystemMenu();
      return;
    case Stage::RechargeActivity:
      // This level hangs under the trade menu, so a swipe up goes there and not to the top.
      // mCategoryIdx still points at Trade, which keeps later titles right.
      mStage = Stage::MenuTrade;
      mMenuTradeIdx = 0;
      initMenuTrade();
      fillMenuTrade();
      tips();
      return;
    case Stage::NextVerifyPassword:
      // The only difference from VerifyPassword is where a swipe up leads: here back to the
      // running activities, with their title spoken again. OnDoubleTap treats both stages alike.
      ShowGrid();
      mStage = Stage::RunActivity;
      mFirstTime = true;
      initMenuRunActivity();
      fillMenuRunActivity();
      tips();
      return;
    default:
      return;
  }
}

// --- Opening panels --------------------------------------------------------------------------

bool MainPanel::OpenChild(const std::string& name, const std::any& param) {
  if (!ViewManager::Name2Type(name)) {
    // Not built yet: said to the player once for this action; the menu stays where it is.
    engine::NotAvailable("MainPanel.OnDoubleTap", name);
    return false;
  }
  // Saved before mStage is overwritten, since initStage returns to this level when the child
  // closes. The stage is set before ShowChildView, so a callback made during that call already
  // finds the menu marked as covered.
  mLastStage = mStage;
  mStage = Stage::ChildView;
  ShowChildView(name, -1, param);
  return true;
}

bool MainPanel::PasswordGuard(Stage waitIn) {
  if (!hub::AccountSafety().PasswordPending()) return false;
  // While a guide runs the guard steps aside, so a guided tap goes straight to its entry.
  if (hub::Guide().IsGuiding()) return false;
  HideBoth();
  // The stage decides what the next gesture means: a double tap starts the password check, and a
  // swipe up returns to the level that fits waitIn.
  mStage = waitIn;
  Say(Fmt(TTS_IS_VERIFY_PASSWORD));
  return true;
}

// --- Double tap ------------------------------------------------------------------------------

void MainPanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::Quiting:
      // This tap and the one for ChangeIding confirm the question that tipsText gives for the
      // stage; a swipe up declines it and returns to the system menu.
      engine::Engine::Quit();
      return;
    case Stage::ChangeIding:
      Settings::Instance().ClearLogin();
      hub::Connection().DoLogoutAndClearLogin();
      return;
    case Stage::VerifyPassword:
    case Stage::NextVerifyPassword:
      hub::AccountSafety().SetPasswordAmend(false);
      ProjectUtils::VerifyPassword();
      ProjectUtils::CloseAllPanel(this, false, false);
      return;
    case Stage::Category:
    case Stage::MenuActivity:
    case Stage::MenuSociality:
    case Stage::MenuImprovement:
    case Stage::MenuTrade:
    case Stage::MenuSystem:
    case Stage::RechargeActivity:
    case Stage::RunActivity:
      // This first switch only filters: the eight grid levels go on to the sound and to their own
      // handler, and the remaining stages return silently. A new level has to be added to both
      // switches.
      break;
    default:
      return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  switch (mStage) {
    case Stage::Category:
      CategoryDoubleTap();
      return;
    case Stage::MenuActivity:
      ActivityDoubleTap();
      return;
    case Stage::MenuSociality:
      SocialityDoubleTap();
      return;
    case Stage::MenuImprovement:
      ImprovementDoubleTap();
      return;
    case Stage::MenuTrade:
      TradeDoubleTap();
      return;
    case Stage::MenuSystem:
      SystemDoubleTap();
      return;
    case Stage::RechargeActivity:
      RechargeActivityDoubleTap();
      return;
    case Stage::RunActivity:
      RunActivityDoubleTap();
      return;
    default:
      return;
  }
}

// --- Tips ------------------------------------------------------------------------------------

std::string MainPanel::EntryText(int category, int entry) const {
  if (category == Code(Category::Improvement) && entry == Code(MenuImprovement::ZhenFa))
    return ZhenFaText(true);
  const int id = getTTS(category, entry);
  // A missing text gives an empty string, so the level's title, if due, is still spoken alone.
  if (id == 0) {
    engine::Log::Warning("[MainPanel.tips] no text for menu key " +
                         std::to_string(getMenuKey(category, entry)));
    return {};
  }
  return Fmt(id);
}

std::string MainPanel::tipsText() {
  // The check covers a list not yet built as well as a stale index; selected is then -1, which
  // matches no category code.
  const bool hasCategory =
      mCategoryIdx >= 0 && mCategoryIdx < static_cast<int>(mListCategory.size());
  const int selected = hasCategory ? Code(mListCategory[mCategoryIdx]) : -1;
  // Building the title uses up mFirstTime, so tipsText isn't a plain query: a second call gives
  // the same entry without its title. The title comes from the selected category, not from the
  // level's own. In RechargeActivity, with Trade selected, the key is 5 * 1024 + 1 = 5121.
  auto title = [&](int entry) {
    std::string t;
    if (mFirstTime) {
      mFirstTime = false;
      t = Fmt(getTTS(selected, entry)) + ":";
    }
    return t;
  };
  // The prefix and the selected entry of one sub-menu.
  auto level = [&](int category, const auto& list, int idx, std::string prefix) {
    if (idx < 0 || idx >= static_cast<int>(list.size())) return prefix;  // an empty level
    return prefix + EntryText(category, Code(list[idx]));
  };
  switch (mStage) {
    case Stage::Category: {
      std::string t;
      if (mFirstTime) {
        mFirstTime = false;
        t = Fmt(TTS_MAIN_MENU) + ":";
      }
      if (hasCategory) t += Fmt(getTTS(selected, -1));
      return t;
    }
    case Stage::MenuActivity:
      return level(Code(Category::Activity), mListMenuActivity, mMenuActivityIdx, title(-1));
    case Stage::MenuSociality:
      return level(Code(Category::Sociality), mListMenuSociality, mMenuSocialityIdx, title(-1));
    case Stage::MenuImprovement:
      return level(Code(Category::Improvement), mListMenuImprovement, mMenuImprovementIdx,
                   title(-1));
    case Stage::MenuTrade:
      return level(Code(Category::Trade), mListMenuTrade, mMenuTradeIdx, title(-1));
    case Stage::MenuSystem:
      return level(Code(Category::System), mListMenuSystem, mMenuSystemIdx, title(-1));
    case Stage::RunActivity: {
      std::string t =
          level(Code(Category::RunActivity), mListMenuRunActivity, mMenuRunActivityIdx, title(-1));
      MenuRunActivity e;
      // The status is added only for a valid selection, so an empty level speaks at most its
      // title.
      if (Selected(mListMenuRunActivity, mMenuRunActivityIdx, e)) t += RunActivityStatus(e);
      return t;
    }
    case Stage::RechargeActivity: {
      // With the trade category selected, entry 1 is the name of the trade menu's Activity.
      std::string t = level(Code(Category::RechargeActivity), mListMenuRechargeActivity,
                            mMenuRechargeActivityIdx, title(Code(MenuTrade::Activity)));
      MenuRechargeActivity e;
      if (Selected(mListMenuRechargeActivity, mMenuRechargeActivityIdx, e))
        t += RechargeActivityStatus(e);
      return t;
    }
    case Stage::Quiting:
      return Fmt(TTS_QUIT_WARN);
    case Stage::ChangeIding:
      return Fmt(TTS_CHANGE_ID);
    default:
      // Stages such as VerifyPassword have no text here, as their question is spoken where they
      // are entered. tips then says nothing and leaves the current speech alone.
      return {};
  }
}

void MainPanel::tips() {
  const std::string text = tipsText();
  if (!text.empty()) SpeakTip(text);
}

// The recharge subsystem's answer to the double gold of the running activities.
void MainPanel::HandleGetDoubleGold() {
  // The menu comes back only after the message, so the tip doesn't talk over it. Inside, the index
  // and the stage must be set before BuildAndFill, which reads both, and tips comes last because
  // it speaks from the rebuilt list.
  AfterSpeech("WaitSpeech", Say(Fmt(TTS_GET_SUCCEED_MAIL)), [this] {
    ShowGrid();
    mMenuRunActivityIdx = 0;
    mFirstTime = true;
    mStage = mLastStage;
    BuildAndFill(mStage);
    tips();
  });
}

// --- Speech ----------------------------------------------------------------------------------
