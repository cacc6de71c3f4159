// The main menu's levels: the text map, the lists of each level, navigation, life cycle and
// speech helpers. What a double tap does and the spoken tips are in MainPanelActions.cpp.
#include "login/MainPanel.h"

#include <limits>

#include "audio/TTSController.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "hub/IGuide.h"

using engine::GestureKind;
using engine::SwipeDirection;

namespace {

// Sentinel for mLastTipsTime meaning that no repeat is due. It is stored and compared unchanged,
// so the exact float comparison in Tick holds.
constexpr float kNever = std::numeric_limits<float>::max();

// Gives the enum's number, which the text map uses in its keys.
template <class E>
int Code(E e) {
  return static_cast<int>(e);
}

// The label of a text id; a text that wants arguments it is not given is logged and left empty
// instead of breaking the level.
std::string Label(int id) {
  // One bad text costs one label: the exception ends here, and the loop that fills the grid goes
  // on with the next entry.
  try {
    return Utils::GetString(id);
  } catch (const std::exception& e) {
    engine::Log::Warning("[MainPanel.fill] text " + std::to_string(id) + ": " + e.what());
    return {};
  }
}

}  // namespace

// The single set of callbacks through which the menu asks the rest of the game. It is built on
// first use, so it can be reached at any point of start-up, and a callback left empty has a
// fallback where it is asked.
MainPanel::Hooks& MainPanel::GetHooks() {
  static Hooks hooks;
  return hooks;
}

// Returns the class-wide state to its beginning: the callbacks are emptied and the handlers of the
// shared events dropped. Tokens that a shown panel still holds then refer to handlers already
// gone.
void MainPanel::Reset() {
  GetHooks() = Hooks{};
  OnUploadLogFinished.Clear();
  OnCancelInputGiftCode.Clear();
  OnInputGiftCode.Clear();
  OnGetDoubleGold.Clear();
  OnWXLoginErrCode.Clear();
  OnWXLoginSuccess.Clear();
  OnSMSLoginSuccess.Clear();
  OnBindOtherLogin.Clear();
}
// Constructed during static initialization, which enters Reset in the engine's list without any
// call from elsewhere.
const engine::Resets::Entry kResetEntry("MainPanel", engine::Resets::kLogin, &MainPanel::Reset);

// --- Life cycle ------------------------------------------------------------------------------

void MainPanel::OnCreated() {
  View::OnCreated();
  m_menus = Owner().Find("m_menus");
  // The component must be there before onInit, which looks it up on this node.
  AddComponentIfNotExist<ui::GTouchMenu>(m_menus);
  ViewManager::GetInstance().addView(this);
}

void MainPanel::onInit() {
  mTTSController = ProjectUtils::GetTTSController();
  if (!mTTSController) mTTSController = TTSController::Instance();
  mTouchMenu = m_menus ? m_menus->GetComponent<ui::TouchMenu>() : nullptr;
  if (mTouchMenu)
    mTouchMenu->OnInit();
  else
    engine::Log::Error("[MainPanel.onInit] the layout has no grid menu at m_menus");
  initTTS();
  // onInit may run again; the test keeps a second handler from being added. This subscription is
  // separate from mLeave because it has to last while the panel is hidden, up to onDestroy.
  if (!mLeaveReset) {
    auto token = ProjectUtils::OnPanelsReset.Add([this] { onReset(); });
    mLeaveReset = [token] { ProjectUtils::OnPanelsReset.Remove(token); };
  }
}

void MainPanel::onDestroy() {
  // Set to null after the call, so a second onDestroy does nothing and a later onInit can
  // subscribe again.
  if (mLeaveReset) mLeaveReset();
  mLeaveReset = nullptr;
}

void MainPanel::OnDestroyed() {
  // The handlers hold this panel's pointer, so they are removed before the object goes.
  LeaveAll();
  onDestroy();
  View::OnDestroyed();
}

void MainPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  LeaveAll();  // shown again while shown: joined once only
  const auto& hooks = GetHooks();
  // With the main function closed the panel hides itself before joining anything. An empty
  // callback counts as open.
  if (hooks.isFunctionOpen && !hooks.isFunctionOpen(FN_MAIN)) {
    Hide();
    return;
  }
  // The text map is built in onInit and kept between showings; it is rebuilt here when the
  // callback reports a change.
  if (hooks.takeTextMapUpdate && hooks.takeTextMapUpdate()) initTTS();

  auto& g = engine::Gestures::Instance();
  mGestureTokens.push_back(
      g.Add(GestureKind::SwipeEnd, [this](const engine::Gesture& e) { OnSwipeEnd(e); }));
  mGestureTokens.push_back(
      g.Add(GestureKind::DoubleTap, [this](const engine::Gesture& e) { OnDoubleTap(e); }));
  // The three grid events carry the newly selected index and are handled alike. They belong to the
  // TouchMenu class rather than to one grid, which is why they are joined just while this panel is
  // shown.
  auto select = [this](int idx) { OnTouchSelect(idx); };
  for (auto* ev :
       {&ui::TouchMenu::OnSwipeLeft, &ui::TouchMenu::OnSwipeRight, &ui::TouchMenu::OnTouchSelect}) {
    auto token = ev->Add(select);
    mLeave.push_back([ev, token] { ev->Remove(token); });
  }
  // Adds a handler and stores the step that removes it, so that LeaveAll needs no knowledge of the
  // event types. The event is captured by reference, which is sound for these static events.
  auto join = [this](auto& ev, auto handler) {
    auto token = ev.Add(handler);
    mLeave.push_back([&ev, token] { ev.Remove(token); });
  };
  join(OnUploadLogFinished, [this] { HandleUploadLogFinished(); });
  join(OnCancelInputGiftCode, [this] { HandleCancelInputGiftCode(); });
  join(OnInputGiftCode, [this](int r) { HandleInputGiftCode(r); });
  join(OnGetDoubleGold, [this] { HandleGetDoubleGold(); });
  join(OnWXLoginErrCode, [this](int c) { HandleWXLoginErrCode(c); });
  join(OnWXLoginSuccess, [this] { HandleWXLoginSuccess(); });
  join(OnSMSLoginSuccess, [this] { HandleSMSLoginSuccess(); });
  join(OnBindOtherLogin,
       [this](const online::msg::SBindOtherLoginType& m) { HandleBindOtherLogin(m); });

  ShowGrid(false);
  // On the way back from a child view the selected category is kept; a fresh opening starts at the
  // first. The indices of the lower levels restart in both cases.
  if (!childView) mCategoryIdx = 0;
  mMenuActivityIdx = mMenuSocialityIdx = mMenuImprovementIdx = mMenuTradeIdx = 0;
  mMenuRunActivityIdx = mMenuSystemIdx = mMenuRechargeActivityIdx = mMenuHelpIndex = 0;
  initStage();
  ProjectUtils::PlayAudioUIOpen();
}

void MainPanel::onHide(ui::ViewType) {
  LeaveAll();
  StopAllRoutines();
  // Counterpart of the Raise(false) in initStage, so the two have to stay paired when a path that
  // opens or hides the menu is changed.
  OnlineEvent::OnRoleControl.Raise(true);
}

// Both lists are emptied after use, so calling this again, as onShow, onHide and OnDestroyed may
// do in turn, has no further effect.
void MainPanel::LeaveAll() {
  auto& g = engine::Gestures::Instance();
  for (int t : mGestureTokens) g.Remove(t);
  mGestureTokens.clear();
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

void MainPanel::onReset() {
  // mLastStage goes back too, because initStage would otherwise return from a child view to the
  // level left before the reset.
  mStage = mLastStage = Stage::Category;
  mMenuActivityIdx = mMenuSocialityIdx = mMenuImprovementIdx = mMenuTradeIdx = 0;
  mMenuRunActivityIdx = mMenuSystemIdx = mMenuRechargeActivityIdx = mMenuHelpIndex = 0;
}

void MainPanel::Tick() {
  const int delay = cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG;
  // Without the constant the tip is not repeated at all rather than in every frame.
  if (delay <= 0 || !IsShow() || mLastTipsTime == kNever) return;
  const double now = engine::Clock::RealTime();
  // mLastTipsTime is the moment the last tip ends, so the delay counts silence and not speech:
  // with a delay of 20000 and a tip ending at 50 s, the repeat comes just after 70 s. While a
  // guide runs it is put off until the guide has ended.
  if (now - mLastTipsTime > delay / 1000.0 && !hub::Guide().IsGuiding()) {
    mFirstTime = true;
    // A state that says nothing waits for the next spoken tip instead of asking every frame.
    mLastTipsTime = kNever;
    tips();
  }
}

void MainPanel::OnAppFocus(bool focus) {
  // Back from another application: the system menu (where the account actions that leave the
  // client live), but never over a child panel, which keeps the player where they were.
  if (!focus || !IsShow() || mStage == Stage::ChildView) return;
  // A pending wait for a speech would otherwise run its continuation later and move the menu away
  // from the level opened here.
  StopRoutine("AfterSpeech");
  // The selected category is kept, and with it the title the tip opens with.
  ShowGrid(true);
  mStage = Stage::MenuSystem;
  mFirstTime = true;
  initMenuSystem();
  fillMenuSystem();
  tips();
}

// --- The text map ----------------------------------------------------------------------------

int MainPanel::getTTS(int category, int entry) const {
  // Entry -1 stands for the category itself. A missing key gives 0, which initMenuRunActivity uses
  // to notice an outdated map.
  auto it = mDicTTS.find(getMenuKey(category, entry));
  return it == mDicTTS.end() ? 0 : it->second;
}

// Builds the map from category and entry to text id. It may hold names of entries that are not on
// display; the init functions of the levels decide that, so a condition changed here usually has
// its twin there.
void MainPanel::initTTS() {
  mDicTTS.clear();
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  const auto& h = GetHooks();
  put(Category::Tips, -1, 146);
  put(Category::Role, -1, 112);
  put(Category::Scripture, -1, 8601);
  if (cfg::Consts::IS_OPEN_WISHINGWELL) put(Category::WishingWell, -1, 9101);
  put(Category::Improvement, -1, 134);
  put(Category::Help, -1, 163);
  using MI = MenuImprovement;
  const std::pair<MI, int> improvement[] = {
      {MI::General, 137},       {MI::Bag, 115},    {MI::Wisdom, 9201},    {MI::Equipment, 116},
      {MI::JewelryEquip, 9301}, {MI::Vein, 9401},  {MI::Buddy, 118},      {MI::ZhenFa, TTS_ZHENFA},
      {MI::Skill, 117},         {MI::Living, 144}, {MI::KongfuSoul, 162}, {MI::Home, 6813}};
  for (auto [e, t] : improvement) put(Category::Improvement, Code(e), t);
  put(Category::Activity, -1, 120);
  using MA = MenuActivity;
  const std::pair<MA, int> activity[] = {
      {MA::Daily, 139}, {MA::Task, 114}, {MA::Team, 131}, {MA::NoOpen, 148}, {MA::Seek, 10288}};
  for (auto [e, t] : activity) put(Category::Activity, Code(e), t);
  put(Category::Sociality, -1, 133);
  put(Category::Sociality, Code(MenuSociality::Chat), 138);
  put(Category::Sociality, Code(MenuSociality::Friend), 129);
  put(Category::Sociality, Code(MenuSociality::Faction), 141);
  put(Category::Trade, -1, 135);
  using MT = MenuTrade;
  const std::pair<MT, int> trade[] = {{MT::Recharge, 127}, {MT::Activity, 181}, {MT::Shop, 121},
                                      {MT::Diamond, 1548}, {MT::Market, 132},   {MT::Deal, 6801}};
  for (auto [e, t] : trade) put(Category::Trade, Code(e), t);
  put(Category::RunActivity, -1, 182);
  using MR = MenuRunActivity;
  const std::pair<MR, int> run[] = {{MR::RunActivityNotice, 9140},
                                    {MR::OnlineTime, 171},
                                    {MR::SignTime, 172},
                                    {MR::Fund, 173},
                                    {MR::SingleRank, 174},
                                    {MR::DoubleGold, 190},
                                    {MR::Seven, 167},
                                    {MR::AccCost, 161}};
  for (auto [e, t] : run) put(Category::RunActivity, Code(e), t);
  if (h.inviteActivityId && h.inviteActivityId() > 0)
    put(Category::RunActivity, Code(MR::GetMoney), 201);
  if (h.taskBossActivityIds) {
    const std::vector<int> ids = h.taskBossActivityIds();
    const MR bosses[] = {MR::TaskBoss1, MR::TaskBoss2, MR::TaskBoss3};
    // The ids are taken from the end of the list: with 11, 12 and 13, TaskBoss1 gets 13, TaskBoss2
    // gets 12 and TaskBoss3 gets 11. The test against ids.size() also keeps the unsigned
    // subtraction below from wrapping when there are fewer than three.
    for (size_t i = 0; i < 3 && i < ids.size(); ++i) {
      const auto* row = cfg::TaskBossActivityCfg::Get(ids[ids.size() - 1 - i]);
      if (row)
        put(Category::RunActivity, Code(bosses[i]), row->name);
      else
        engine::Log::Warning("[MainPanel.initTTS] no task-boss activity row " +
                             std::to_string(ids[ids.size() - 1 - i]));
    }
  }
  if (h.festivalActivityId) {
    const int festival = h.festivalActivityId();
    // An id of zero or less means there is no festival, so no row is looked up and no warning is
    // logged.
    if (festival > 0) {
      if (const auto* row = cfg::FestivalActivityCfg::Get(festival))
        put(Category::RunActivity, Code(MR::Festival), row->name);
      else
        engine::Log::Warning("[MainPanel.initTTS] no festival activity row " +
                             std::to_string(festival));
    }
  }
  if (h.hasExpiryFormula && h.hasExpiryFormula())
    put(Category::RunActivity, Code(MR::Expiry), 6810);
  if (!h.isFunctionOpen || h.isFunctionOpen(FN_HUNT))
    put(Category::RunActivity, Code(MR::Hunt), 10301);
  put(Category::Rank, -1, 119);
  put(Category::System, -1, 122);
  using MS = MenuSystem;
  const std::pair<MS, int> sys[] = {
      {MS::Mail, 130},    {MS::Setting, 136},   {MS::ChangeId, 6811},    {MS::Quit, 155},
      {MS::Vrenk2, 8367}, {MS::Recommend, 187}, {MS::VoiceReport, 10501}};
  for (auto [e, t] : sys) put(Category::System, Code(e), t);
  if (cfg::Consts::IS_SHOW_GIFT_CODE) put(Category::System, Code(MS::Gift), 160);
  // The label depends on the login type, 197 for type 2 and 196 for type 1. Other types get no
  // text, matching the condition in initMenuSystem.
  if (!OnlineMgr::Ins().HaveBind()) {
    const int type = OnlineMgr::Ins().LoginType();
    if (type == 2) put(Category::System, Code(MS::Binding), 197);
    if (type == 1) put(Category::System, Code(MS::Binding), 196);
  }
  // Decides between two entries that exclude each other: Password needs it false, PermitChangeBind
  // needs it true. A missing callback counts as false.
  const bool permitBind = h.permitBind && h.permitBind();
  if (cfg::Consts::IS_OPEN_PASSWORD && !permitBind) put(Category::System, Code(MS::Password), 860);
  if (permitBind && cfg::Consts::IS_SHOW_PERMITCHANGE)
    put(Category::System, Code(MS::PermitChangeBind), 10946);
  using MC = MenuRechargeActivity;
  const std::pair<MC, int> recharge[] = {{MC::Permanent, 176}, {MC::Everyday, 175},
                                         {MC::Stage, 188},     {MC::First, 177},
                                         {MC::MonthCard, 178}, {MC::PrivilegeCard, 179}};
  for (auto [e, t] : recharge) put(Category::RechargeActivity, Code(e), t);
}

// --- Levels ----------------------------------------------------------------------------------

void MainPanel::initStage() {
  // ChildView is not a level of its own, so the menu resumes at the level the player left.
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
      // These stages are the ones with a grid to rebuild. For the others the grid stays hidden, as
      // onShow left it.
      mFirstTime = true;
      ShowGrid(true);
      OnlineEvent::OnRoleControl.Raise(false);
      BuildAndFill(mStage);
      tips();
      return;
    default:
      return;
  }
}

// Opens a level from within the menu. Unlike initStage it neither shows the grid nor raises
// OnRoleControl, so it is meant for a menu that is already on display.
void MainPanel::EnterLevel(Stage stage) {
  mStage = stage;
  mFirstTime = true;
  BuildAndFill(stage);
  tips();
}

// In each level the list is built before the grid is filled, because the fill step takes its size,
// its labels and the valid index range from the list.
void MainPanel::BuildAndFill(Stage stage) {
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

namespace {

// A function counts as open when no callback was installed, so the menu shows its entries rather
// than hiding them.
bool FunctionOpen(int function) {
  const auto& h = MainPanel::GetHooks();
  return !h.isFunctionOpen || h.isFunctionOpen(function);
}

bool AreaOpen(MainPanel::Area area) {
  const auto& h = MainPanel::GetHooks();
  return !h.isAreaOpen || h.isAreaOpen(area);
}

// Asks an optional callback, with a fallback for an empty one. T is deduced from both arguments,
// so the fallback must have the callback's exact return type: 0 for int, false for bool.
template <class T>
T AskOr(const std::function<T()>& hook, T fallback) {
  return hook ? hook() : fallback;
}

}  // namespace

// The order of the add calls is the order on the grid, and mCategoryIdx is a position in this
// list, not an enum value. Index 0 is Tips when there is a hint and Role when there is none.
void MainPanel::initCategory() {
  const auto& h = GetHooks();
  mListCategory.clear();
  auto add = [this](Category c) { mListCategory.push_back(c); };
  if (AskOr(h.hasHint, false)) add(Category::Tips);
  add(Category::Role);
  add(Category::Improvement);
  if (AreaOpen(Area::Activity)) add(Category::Activity);
  if (FunctionOpen(FN_SCRIPTURE)) add(Category::Scripture);
  if (cfg::Consts::IS_OPEN_WISHINGWELL) add(Category::WishingWell);
  if (AreaOpen(Area::Sociality)) add(Category::Sociality);
  if (AreaOpen(Area::Trade)) add(Category::Trade);
  add(Category::RunActivity);
  if (FunctionOpen(FN_RANK)) add(Category::Rank);
  add(Category::System);
  add(Category::Help);
}

void MainPanel::initMenuActivity() {
  mListMenuActivity.clear();
  auto add = [this](MenuActivity e) { mListMenuActivity.push_back(e); };
  if (AreaOpen(Area::ActivityDaily)) add(MenuActivity::Daily);
  if (FunctionOpen(FN_TASK)) add(MenuActivity::Task);
  if (AreaOpen(Area::ActivityTeam)) add(MenuActivity::Team);
  if (FunctionOpen(FN_MELODY)) add(MenuActivity::NoOpen);
  if (FunctionOpen(FN_DREAM)) add(MenuActivity::Seek);
}

void MainPanel::initMenuSociality() {
  mListMenuSociality.clear();
  // One open channel is enough for the chat entry; the faction function counts as one and also
  // opens its own entry below.
  if (FunctionOpen(FN_FACTION) || FunctionOpen(FN_WORLD_CHANNEL) ||
      FunctionOpen(FN_FRIEND_CHANNEL) || FunctionOpen(FN_TEAM_CHANNEL))
    mListMenuSociality.push_back(MenuSociality::Chat);
  if (FunctionOpen(FN_FRIEND)) mListMenuSociality.push_back(MenuSociality::Friend);
  if (FunctionOpen(FN_FACTION)) mListMenuSociality.push_back(MenuSociality::Faction);
}

void MainPanel::initMenuImprovement() {
  using MI = MenuImprovement;
  mListMenuImprovement.clear();
  auto add = [this](MI e) { mListMenuImprovement.push_back(e); };
  add(MI::General);
  add(MI::Bag);
  if (FunctionOpen(FN_WISDOM)) add(MI::Wisdom);
  if (FunctionOpen(FN_FIRST_EQUIP)) add(MI::Equipment);
  if (FunctionOpen(FN_JEWELRY)) add(MI::JewelryEquip);
  if (FunctionOpen(FN_VEIN)) add(MI::Vein);
  // Either of the two functions is enough to show the entry.
  if (FunctionOpen(FN_BUDDY) || FunctionOpen(FN_GET_BUDDY)) add(MI::Buddy);
  if (FunctionOpen(FN_ZHENFA)) add(MI::ZhenFa);
  if (FunctionOpen(FN_SKILL)) add(MI::Skill);
  if (FunctionOpen(FN_FORGE)) add(MI::Living);
  if (FunctionOpen(FN_KONGFU_SOUL)) add(MI::KongfuSoul);
  if (FunctionOpen(FN_HOME)) add(MI::Home);
}

void MainPanel::initMenuTrade() {
  mListMenuTrade.clear();
  mListMenuTrade.push_back(MenuTrade::Recharge);
  mListMenuTrade.push_back(MenuTrade::Activity);
  // Shop and Diamond depend on the same function and appear or vanish together.
  if (FunctionOpen(FN_SHOP)) {
    mListMenuTrade.push_back(MenuTrade::Shop);
    mListMenuTrade.push_back(MenuTrade::Diamond);
  }
  if (FunctionOpen(FN_TRADE)) mListMenuTrade.push_back(MenuTrade::Market);
  mListMenuTrade.push_back(MenuTrade::Deal);
}

void MainPanel::initMenuSystem() {
  using MS = MenuSystem;
  const auto& h = GetHooks();
  mListMenuSystem.clear();
  auto add = [this](MS e) { mListMenuSystem.push_back(e); };
  add(MS::Setting);
  add(MS::Mail);
  if (cfg::Consts::IS_SHOW_GIFT_CODE) add(MS::Gift);
  const int loginType = OnlineMgr::Ins().LoginType();
  // Has to agree with the login types that initTTS gives a text for; a type accepted here alone
  // would show an entry without a name.
  if (!OnlineMgr::Ins().HaveBind() && (loginType == 2 || loginType == 1)) add(MS::Binding);
  add(MS::Recommend);
  add(MS::ChangeId);
  add(MS::Quit);
  add(MS::Vrenk2);
  const bool permitBind = AskOr(h.permitBind, false);
  if (cfg::Consts::IS_OPEN_PASSWORD && !permitBind) add(MS::Password);
  add(MS::VoiceReport);
  if (permitBind && cfg::Consts::IS_SHOW_PERMITCHANGE) add(MS::PermitChangeBind);
}

void MainPanel::initMenuRechargeActivity() {
  using MC = MenuRechargeActivity;
  const auto& h = GetHooks();
  mListMenuRechargeActivity = {MC::Permanent, MC::Everyday};
  // Stage is inserted before the last three entries, so First sits at index 3 when it is present
  // and at index 2 when it is not.
  if (h.rechargeActivity && h.rechargeActivity(2).id > 0)
    mListMenuRechargeActivity.push_back(MC::Stage);
  for (MC e : {MC::First, MC::MonthCard, MC::PrivilegeCard}) mListMenuRechargeActivity.push_back(e);
}

void MainPanel::initMenuRunActivity() {
  using MR = MenuRunActivity;
  const auto& h = GetHooks();
  mListMenuRunActivity.clear();
  auto add = [this](MR e) { mListMenuRunActivity.push_back(e); };
  for (MR e : {MR::RunActivityNotice, MR::SingleRank, MR::OnlineTime, MR::SignTime, MR::Fund})
    add(e);
  if (AskOr(h.rebateRMB, 0) > 0) add(MR::DoubleGold);
  if (AskOr(h.electionCanShow, false)) add(MR::Seven);
  add(MR::AccCost);
  // The number of ids decides how many boss entries appear: two ids give TaskBoss1 and TaskBoss2.
  // initTTS names them from the same callback.
  const size_t bosses = h.taskBossActivityIds ? h.taskBossActivityIds().size() : 0;
  if (bosses > 0) add(MR::TaskBoss1);
  if (bosses > 1) add(MR::TaskBoss2);
  if (bosses > 2) add(MR::TaskBoss3);
  if (AskOr(h.festivalActivityId, 0) > 0) add(MR::Festival);
  if (AskOr(h.hasExpiryFormula, false)) add(MR::Expiry);
  if (FunctionOpen(FN_HUNT)) add(MR::Hunt);
  if (AskOr(h.inviteActivityId, 0) > 0) add(MR::GetMoney);
  // The text map is built on opening; an entry that came since (an invite campaign started, a
  // task-boss activity was added) finds its name after a rebuild.
  for (MR e : mListMenuRunActivity)
    if (getTTS(Code(Category::RunActivity), Code(e)) == 0) {
      // One rebuild refreshes the whole map, so the search stops after the first gap. initTTS does
      // not touch the list being walked.
      initTTS();
      break;
    }
}

// Shared by the levels below the categories. The index is taken by reference, so a correction made
// here reaches the member that the navigation reads.
template <class E>
void MainPanel::FillLevel(int category, const std::vector<E>& list, int& idx, int level) {
  // With five entries left, an old index of 6 falls back to 0. This is done before the test for
  // the grid, so the index is corrected even without one.
  if (idx < 0 || idx >= static_cast<int>(list.size())) idx = 0;  // an entry vanished
  if (!mTouchMenu) return;
  // The grid gets its number of cells before the labels are written into them.
  mTouchMenu->Init(static_cast<int>(list.size()), idx, level);
  for (size_t i = 0; i < list.size(); ++i) {
    const int entry = Code(list[i]);
    std::string label;
    // This label is composed by ZhenFaText and not taken from the text map.
    if (category == Code(Category::Improvement) && entry == Code(MenuImprovement::ZhenFa))
      label = ZhenFaText(false);
    else
      label = Label(getTTS(category, entry));
    mTouchMenu->SetLabel(static_cast<int>(i), label);
  }
}

void MainPanel::fillCategory() {
  if (mCategoryIdx < 0 || mCategoryIdx >= static_cast<int>(mListCategory.size())) mCategoryIdx = 0;
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(mListCategory.size()), mCategoryIdx, 0);
  // Entry -1 selects the category's own name, where FillLevel would pass the entry's number.
  for (size_t i = 0; i < mListCategory.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Label(getTTS(Code(mListCategory[i]), -1)));
}

void MainPanel::fillMenuActivity() {
  FillLevel(Code(Category::Activity), mListMenuActivity, mMenuActivityIdx, 1);
}
void MainPanel::fillMenuSociality() {
  FillLevel(Code(Category::Sociality), mListMenuSociality, mMenuSocialityIdx, 1);
}
void MainPanel::fillMenuImprovement() {
  FillLevel(Code(Category::Improvement), mListMenuImprovement, mMenuImprovementIdx, 1);
}
void MainPanel::fillMenuTrade() {
  FillLevel(Code(Category::Trade), mListMenuTrade, mMenuTradeIdx, 1);
}
void MainPanel::fillMenuSystem() {
  FillLevel(Code(Category::System), mListMenuSystem, mMenuSystemIdx, 1);
}
void MainPanel::fillMenuRechargeActivity() {
  // Level 2, because this list is opened from the trade menu, one step deeper than the others; a
  // swipe up leads back there.
  FillLevel(Code(Category::RechargeActivity), mListMenuRechargeActivity, mMenuRechargeActivityIdx,
            2);
}
void MainPanel::fillMenuRunActivity() {
  FillLevel(Code(Category::RunActivity), mListMenuRunActivity, mMenuRunActivityIdx, 1);
}

// --- Navigation ------------------------------------------------------------------------------

void MainPanel::OnTouchSelect(int index) {
  // The grid reports a bare position, and the stage tells which level's index it belongs to. A
  // stage without a list drops the number, but the tip is still spoken.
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

// Returns to the first category with the lower levels' indices cleared. The visibility of the grid
// is not touched, so a stage that hid it must show it first, as the VerifyPassword case of
// OnSwipeEnd does.
void MainPanel::BackToCategory() {
  mStage = Stage::Category;
  mCategoryIdx = 0;
  mMenuActivityIdx = mMenuSocialityIdx = mMenuImprovementIdx = mMenuTradeIdx = 0;
  mMenuRunActivityIdx = mMenuSystemIdx = mMenuRechargeActivityIdx = mMenuHelpIndex = 0;
  initCategory();
  fillCategory();
  tips();
}

// Also the end of a wait for a speech: it never stops that wait itself.
void MainPanel::BackToSystemMenu() {
  ShowGrid(true);
  mStage = Stage::MenuSystem;
  mFirstTime = true;
  // mMenuSystemIdx is kept, so the player returns to the entry they came from; a caller that wants
  // the top of the list sets it to 0 beforehand.
  initMenuSystem();
  fillMenuSystem();
  tips();
}

void MainPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture's time is in seconds and the constant is compared in milliseconds: with a limit of
  // 500, a stroke of 0.6 s gives 600 and is ignored.
  if (g.deltaTime * 1000 > cfg::Consts::TOUCH_MIN_TIME) return;
  if (g.swipe == SwipeDirection::Down) {
    // These two stages ignore the downward swipe, which closes the menu from the others.
    if (mStage == Stage::UploadLog || mStage == Stage::GetDoubleGold) return;
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != SwipeDirection::Up) return;
  // The category level has no parent, so a swipe up closes the menu here instead of going back.
  if (mStage == Stage::Category) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  ProjectUtils::PlayAudioSwipeUp();
  switch (mStage) {
    case Stage::VerifyPassword:
      // The password stage has hidden the grid; it is shown again, and then the way back is that
      // of the ordinary levels.
      ShowGrid(true);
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
      // Cleared before the call because BackToSystemMenu keeps the index; leaving these stages by
      // a swipe starts at the first entry.
      mMenuSystemIdx = 0;
      BackToSystemMenu();
      return;
    case Stage::RechargeActivity:
      // The parent of this level is the trade menu, not the categories, so it is rebuilt here
      // rather than through BackToCategory.
      mStage = Stage::MenuTrade;
      mMenuTradeIdx = 0;
      initMenuTrade();
      fillMenuTrade();
      tips();
      return;
    // Goes back to the run-activity list with its index unchanged, so the player stands on the
    // same entry as before.
    case Stage::NextVerifyPassword:
      ShowGrid(true);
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

// --- Speech ----------------------------------------------------------------------------------

void MainPanel::ShowGrid(bool shown) {
  if (m_menus) m_menus->SetActive(shown);
}

TTSInfoPtr MainPanel::Speak(const std::string& text, bool asTip) {
  // The controller found in onInit is preferred; if there was none then, the current instance is
  // tried at each speech.
  TTSController* tts = mTTSController ? mTTSController : TTSController::Instance();
  if (!tts) {
    engine::NotAvailable("MainPanel.Speak", "speech");
    return nullptr;
  }
  TTSInfoPtr info = tts->Synthesis(text, TTSController::Normal);
  // Moves the repeat to the end of this tip: a 3000 ms speech begun at 100 s gives 103, from which
  // Tick counts its delay. Other lines, and a null result, leave the time as it was.
  if (asTip && info)
    mLastTipsTime = static_cast<float>(engine::Clock::RealTime() + info->duration * 0.001);
  return info;
}

void MainPanel::AfterSpeech(TTSInfoPtr info, std::function<void()> then) {
  // There is one wait at a time under this name. A new one replaces the old, whose continuation is
  // then dropped, so two speeches in a row cannot both move the menu.
  StopRoutine("AfterSpeech");
  StartRoutine("AfterSpeech",
               AfterSpoken(std::move(info), std::move(then), "MainPanel.WaitSpeech"));
}
