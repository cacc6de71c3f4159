// The main menu through the real view manager and speech controller: each level's speech in
// order, the entries and their conditions, the password guard, the waiting states of the
// account actions and the ways out of them when a speech is refused or never ends.

#include <filesystem>

#include "MenusTestEnv.h"
#include "common/LayoutSource.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/NotAvailable.h"
#include "features/role/RoleMgr.h"
#include "features/world_menus/MainPanel.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/RechargeEvents.h"
#include "hub/RoleEvent.h"
#include "login/LoginEvent.h"
#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"
#include "shell/HintController.h"
#include "shell/MessageBox.h"
#include "shell/Settings.h"
#include "support/FakeProvider.h"

namespace main_panel_test {

using engine::SwipeDirection;
using Stage = MainPanel::Stage;
using Cat = MainPanel::Category;
using namespace uitest;

namespace {

// A feature panel of a later subsystem, as the help entry opens it.
class StrategyPanel : public ui::View {
 public:
  static constexpr const char* kName = "StrategyPanel";

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
};

// The payment panel as the one-yuan entry opens it: the product it was shown with.
class PaymentPanel : public ui::View {
 public:
  static constexpr const char* kName = "PaymentPanel";
  static inline int shownWith = 0;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    const int* id = std::any_cast<int>(&param);
    shownWith = id != nullptr ? *id : -1;
  }
  void onDestroy() override {}
};

class MainPanelTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    RechargeEvents::Reset();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    SetStrings({{145, "主菜单"},
                {146, "提示"},
                {112, "角色"},
                {134, "提升"},
                {120, "活动"},
                {8601, "经书"},
                {133, "社交"},
                {135, "交易"},
                {182, "运营活动"},
                {119, "排行"},
                {122, "系统"},
                {163, "帮助"},
                {136, "设置"},
                {130, "邮件"},
                {187, "推荐"},
                {6811, "切换账号"},
                {155, "退出"},
                {8367, "信息"},
                {10501, "语音举报"},
                {156, "确定退出吗"},
                {6812, "确定切换吗"},
                {160, "礼包码"},
                {197, "绑定微信"},
                {196, "绑定手机"},
                {198, "已绑定"},
                {199, "绑定成功"},
                {876, "请先验证密码"},
                {137, "综合"},
                {115, "背包"},
                {127, "充值"},
                {181, "充值活动"},
                {121, "商城"},
                {1548, "钻石商城"},
                {132, "市场"},
                {6801, "交易行"},
                {176, "永久"},
                {175, "每日"},
                {177, "首充"},
                {178, "月卡"},
                {179, "特权卡"},
                {MainPanel::TTS_ONE_RMB, "一元购"},
                {MainPanel::TTS_HAD_GET, "已领取"},
                {168, "当前未开启"},
                {169, "{0}到{1}"},
                {170, "{0}点刷新"},
                {9140, "活动公告"},
                {171, "在线"},
                {172, "签到"},
                {173, "基金"},
                {174, "单项排行"},
                {161, "累计消费"},
                {5110, "活动已结束"},
                {183, "今日主题"},
                {5163, "升级"},
                {184, "{0}点发奖"},
                {194, "已发送"},
                {5540, "已取消"},
                {5541, "兑换成功"},
                {5542, "已过期"},
                {1844, "微信错误二"},
                {158, "上传完毕"},
                {5565, "未开启"},
                {1607, "未开启"},
                {7600, "组队中不能回家"},
                {ProjectUtils::TTS_CLOSE_PANEL, "关闭"}});
    WriteLayout("MainPanel", PanelLayout("MainPanel", {MenuNode(12)}));
    WriteLayout("SettingPanel", PanelLayout("SettingPanel", {MenuNode(12)}));
    engine::PlayerAction::OnReachedByPlayer.Add([this] { ++notAvailable; });
  }
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::IS_SHOW_GIFT_CODE = false;
    cfg::Consts::PERMANENT_RECHARGE_CFG_ID = 0;
    engine::PlayerAction::Reset();
    engine::PlayerAction::OnReachedByPlayer.Clear();
    cfg::TaskBossActivityCfg::Reset();
    RechargeEvents::Reset();
    AlertBox::ResetAll();
    MenusTest::TearDown();
  }

  // The hints category is listed while the hint controller has something pending (here: the
  // spouse's news, which counts towards it) and `hint` is set.
  void HintsWhile(bool& hint) {
    if (!HintController::Instance())
      engine::SceneObject::CreateHiddenPersistent("hints")->AddComponent<HintController>();
    answers.spouseHasNew = [&hint] { return hint; };
  }
  MainPanel* Open() {
    ViewManager::GetInstance().ShowView("MainPanel");
    Pump();
    return ViewManager::GetInstance().GetView<MainPanel>();
  }
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  // A double tap as the host delivers a player's key.
  void DoubleTap() {
    engine::PlayerAction::Begin();
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Select(int index) {
    for (int i = 0; i < index; ++i) Swipe(SwipeDirection::Right);
  }
  // Opens the category at `index` of the top level.
  void Enter(int index) {
    Select(index);
    Said();
    DoubleTap();
  }
  static std::vector<std::string> Lines(std::initializer_list<const char*> texts) {
    std::vector<std::string> out;
    for (const char* t : texts) out.push_back(std::string("[speech] ") + t);
    return out;
  }
  int IndexOf(MainPanel* p, Cat c) {
    const auto& l = p->Categories();
    return static_cast<int>(std::find(l.begin(), l.end(), c) - l.begin());
  }

  int notAvailable = 0;
};

TEST_F(MainPanelTest, OpeningSpeaksTheTopLevelWithItsTitleAndEverySelection) {
  MainPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CurrentStage(), Stage::Category);
  // Every function open, no hint, no wishing well: eleven categories in their order.
  EXPECT_EQ(
      p->Categories(),
      (std::vector<Cat>{Cat::Role, Cat::Improvement, Cat::Activity, Cat::Scripture, Cat::Sociality,
                        Cat::Trade, Cat::RunActivity, Cat::Rank, Cat::System, Cat::Help}));
  EXPECT_EQ(Said(), Lines({"主菜单:角色"}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), Lines({"提升", "活动"}));
  EXPECT_EQ(p->CategoryIdx(), 2);
  // The text map: category x 1024 + entry, -1 for the category's own name.
  EXPECT_EQ(MainPanel::getMenuKey(7, 3), 7 * 1024 + 3);
  EXPECT_EQ(p->getTTS(static_cast<int>(Cat::Tips), -1), 146);
  EXPECT_EQ(p->getTTS(static_cast<int>(Cat::System), static_cast<int>(MainPanel::MenuSystem::Quit)),
            155);
}

TEST_F(MainPanelTest, CategoriesFollowTheirConditions) {
  auto& h = answers;
  bool hint = true;
  HintsWhile(hint);
  h.isFunctionOpen = [](int f) { return f != MainPanel::FN_RANK && f != MainPanel::FN_SCRIPTURE; };
  h.isAreaOpen = [](MainPanel::Area a) { return a != MainPanel::Area::Trade; };
  MainPanel* p = Open();
  EXPECT_EQ(p->Categories(),
            (std::vector<Cat>{Cat::Tips, Cat::Role, Cat::Improvement, Cat::Activity, Cat::Sociality,
                              Cat::RunActivity, Cat::System, Cat::Help}));
  EXPECT_EQ(Said(), Lines({"主菜单:提示"}));

  // With function Main closed the panel hides at once and says nothing.
  Swipe(SwipeDirection::Up);
  FinishSpeech();
  Said();
  h.isFunctionOpen = [](int f) { return f != MainPanel::FN_MAIN; };
  Open();
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MainPanel>());
  EXPECT_TRUE(Said().empty());
  Swipe(SwipeDirection::Right);
  EXPECT_TRUE(Said().empty());
}

TEST_F(MainPanelTest, ASubMenuIsEnteredWithItsTitleAndLeftUpwardsToTheTopLevel) {
  MainPanel* p = Open();
  Said();
  Enter(IndexOf(p, Cat::System));
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(Said(), Lines({"系统:设置"}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), Lines({"邮件"}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentStage(), Stage::Category);
  EXPECT_EQ(p->CategoryIdx(), 0);
  EXPECT_EQ(Said(), Lines({"角色"}));

  // A slow swipe does nothing; a swipe up on the top level closes every panel with speech.
  Swipe(SwipeDirection::Up, 0.5f);
  EXPECT_TRUE(Said().empty());
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Said(), Lines({"关闭"}));
  FinishSpeech();
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MainPanel>());
}

TEST_F(MainPanelTest, AnEntryWhosePanelIsNotBuiltSaysSoAndStaysOnItsLevel) {
  MainPanel* p = Open();
  Said();
  Enter(IndexOf(p, Cat::Rank));
  EXPECT_EQ(notAvailable, 1);
  EXPECT_EQ(p->CurrentStage(), Stage::Category);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<MainPanel>());
  EXPECT_TRUE(Logged("[MainPanel.OnDoubleTap] RankPanel not available"));
  // The improvement menu's bag: the same answer, and the level keeps its selection.
  Select(IndexOf(p, Cat::Improvement) + static_cast<int>(p->Categories().size()) -
         IndexOf(p, Cat::Rank));
  Said();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(notAvailable, 2);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuImprovement);
  EXPECT_EQ(Said(), Lines({"提升:综合", "背包"}));
}

TEST_F(MainPanelTest, AChildPanelReturnsToTheLevelThatOpenedIt) {
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Said();
  DoubleTap();  // the settings panel
  Pump();
  EXPECT_EQ(p->CurrentStage(), Stage::ChildView);
  EXPECT_EQ(p->LastStage(), Stage::MenuSystem);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<SettingPanel>());
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MainPanel>());
  // Regaining focus while the child is open leaves the menu alone.
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  Pump(1);
  EXPECT_EQ(p->CurrentStage(), Stage::ChildView);
  Said();

  Swipe(SwipeDirection::Up);  // the settings panel hides: the main menu shows again
  Pump();
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<MainPanel>());
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(p->CategoryIdx(), IndexOf(p, Cat::System));  // kept on a return from a child
  EXPECT_EQ(Said(), Lines({"系统:设置"}));

  // Focus regained while the menu itself is shown: the system menu, its tip opened by the
  // name of the category selected on the top level (the first one after a swipe up).
  Swipe(SwipeDirection::Up);
  Said();
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  Pump(1);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(p->CategoryIdx(), 0);
  EXPECT_EQ(Said(), Lines({"角色:设置"}));
}

TEST_F(MainPanelTest, ThePasswordGuardHoldsItsEntriesUntilAGuideRuns) {
  bool pending = true;
  auto& h = answers;
  h.passwordPending = [&] { return pending; };
  struct Case {
    Cat category;
    bool guarded;
  };
  const Case cases[] = {{Cat::Improvement, true}, {Cat::Sociality, true}, {Cat::Trade, true},
                        {Cat::Scripture, true},   {Cat::Activity, false}, {Cat::System, false},
                        {Cat::RunActivity, false}};
  MainPanel* p = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    Enter(IndexOf(p, c.category));
    if (c.guarded) {
      EXPECT_EQ(p->CurrentStage(), Stage::VerifyPassword);
      EXPECT_EQ(Said(), Lines({"请先验证密码"}));
    } else {
      EXPECT_NE(p->CurrentStage(), Stage::VerifyPassword);
      Said();
    }
    // A swipe up gives the top level back, at its first entry.
    Swipe(SwipeDirection::Up);
    EXPECT_EQ(p->CurrentStage(), Stage::Category);
    EXPECT_EQ(Said(), Lines({"角色"}));
  }
  // With a guide running the guarded entries act at once.
  answers.isGuiding = [] { return true; };
  Enter(IndexOf(p, Cat::Trade));
  EXPECT_EQ(p->CurrentStage(), Stage::MenuTrade);
  answers.isGuiding = nullptr;
  Swipe(SwipeDirection::Up);

  // A double tap while it waits opens the host's password dialog and closes every panel.
  Enter(IndexOf(p, Cat::Trade));
  ASSERT_EQ(p->CurrentStage(), Stage::VerifyPassword);
  DoubleTap();
  Pump();
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MainPanel>());
}

TEST_F(MainPanelTest, SilenceRepeatsTheSelectionWithItsTitle) {
  Open();
  Swipe(SwipeDirection::Right);
  Said();
  FinishSpeech();
  Clock().AdvanceReal(4);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  Clock().AdvanceReal(5);
  Pump(1);
  EXPECT_EQ(Said(), Lines({"主菜单:提升"}));
}

TEST_F(MainPanelTest, QuittingAndChangingTheAccountAskFirst) {
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Said();
  const auto& sys = p->SystemEntries();
  const int quit = static_cast<int>(std::find(sys.begin(), sys.end(), MainPanel::MenuSystem::Quit) -
                                    sys.begin());
  Select(quit);
  Said();
  DoubleTap();
  EXPECT_EQ(p->CurrentStage(), Stage::Quiting);
  EXPECT_EQ(Said(), Lines({"确定退出吗"}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(Said(), Lines({"系统:设置"}));
  Select(quit);
  DoubleTap();
  EXPECT_FALSE(engine::Engine::QuitRequested());
  DoubleTap();
  EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST_F(MainPanelTest, GiftCodeResultsReturnToTheSystemMenuEvenWhenTheirSpeechIsRefused) {
  cfg::Consts::IS_SHOW_GIFT_CODE = true;
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Select(2);  // setting, mail, gift
  DoubleTap();
  ASSERT_EQ(p->CurrentStage(), Stage::InputCode);
  Said();
  Swipe(SwipeDirection::Up);  // nothing while the dialog is open
  EXPECT_EQ(p->CurrentStage(), Stage::InputCode);

  RoleEvent::OnInputGiftCode.Raise(0);
  EXPECT_EQ(Said(), Lines({"兑换成功"}));
  EXPECT_EQ(p->CurrentStage(), Stage::InputCode);
  FinishSpeech();
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(Said(), Lines({"系统:礼包码"}));

  // Refused (a higher priority speaks): the menu comes back all the same.
  DoubleTap();
  tts->Synthesis("紧急", TTSController::Most);
  RoleEvent::OnInputGiftCode.Raise(1);
  Pump(2);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  FinishSpeech();

  // An unknown verdict gives the menu back at once instead of waiting in the dialog's state.
  DoubleTap();
  Said();
  RoleEvent::OnInputGiftCode.Raise(42);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(Said(), Lines({"系统:礼包码"}));
  EXPECT_TRUE(Logged("[MainPanel.OnInputGiftCode] unknown result 42"));
}

TEST_F(MainPanelTest, BindingStartsTheOtherLoginAndSpeaksTheServersConfirmation) {
  AlertBox::ResetAll();
  ui::RegisterView<AlertBox>();
  WriteLayout("AlertBox", PanelLayout("AlertBox", {Node("m_alert", Json::Value::array(),
                                                        {Node("txt_alert", {Label()})})}));
  OnlineMgr::Ins().SetLoginType(2);  // a phone login binds WeChat
  int wx = 0;
  std::vector<int> bound;
  auto& h = answers;
  h.wxLogin = [&] { return ++wx > 0; };
  h.bindOtherLoginType = [&](int type, const Share::Octets&) {
    bound.push_back(type);
    return true;
  };
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Select(2);  // setting, mail, binding
  Said();
  DoubleTap();
  EXPECT_EQ(p->CurrentStage(), Stage::Binding);
  EXPECT_EQ(wx, 1);
  LoginEvent::OnWXLoginSuccess.Raise();
  EXPECT_EQ(bound, std::vector<int>{1});
  online::msg::SBindOtherLoginType msg;
  msg.otherLoginType = 1;
  RoleEvent::OnBindOtherLogin.Raise(msg);
  EXPECT_EQ(Said(), Lines({"绑定成功"}));
  FinishSpeech();
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);

  // WeChat error codes: 0 is ignored, -2 is spoken, an unknown one returns at once silently.
  DoubleTap();
  Said();
  LoginEvent::OnWXLoginErrCode.Raise(0);
  EXPECT_EQ(p->CurrentStage(), Stage::Binding);
  LoginEvent::OnWXLoginErrCode.Raise(-2);
  Pump(2);
  // The alert shows the text that is said, and it is said once.
  AlertBox* alert = ViewManager::GetInstance().GetView<AlertBox>();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->IsShow());
  EXPECT_EQ(ui::View::GetLabelText(alert->txt_alert), "微信错误二");
  EXPECT_EQ(Said(), Lines({"微信错误二"}));
  FinishSpeech();
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  DoubleTap();
  Said();
  LoginEvent::OnWXLoginErrCode.Raise(99);
  Pump(1);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(Said(), Lines({"系统:绑定微信"}));
}

// A WeChat login binds a phone by the SMS kit: its verified number is sent as the binding, and
// leaving its pages without one brings the system menu back.
TEST_F(MainPanelTest, ThePhoneBindingWaitsForTheSmsKitAndReturnsWhenItIsLeft) {
  OnlineMgr::Ins().SetLoginType(1);
  int sms = 0;
  std::vector<int> bound;
  auto& h = answers;
  h.smsLogin = [&] { return ++sms > 0; };
  h.bindOtherLoginType = [&](int type, const Share::Octets&) {
    bound.push_back(type);
    return true;
  };
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Select(2);  // setting, mail, binding
  Said();
  DoubleTap();
  EXPECT_EQ(p->CurrentStage(), Stage::Binding);
  EXPECT_EQ(sms, 1);
  LoginEvent::OnSMSBack.Raise();
  Pump(1);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_TRUE(bound.empty());
  DoubleTap();
  Settings::Instance().SaveSMSUserInfo("86_13800138000");
  LoginEvent::OnSMSLoginSuccess.Raise();
  EXPECT_EQ(bound, std::vector<int>{2});
}

TEST_F(MainPanelTest, RunningActivitiesSpeakTheirStatusWithRealTimes) {
  auto& h = answers;
  h.onlineTime = [] {
    MainPanel::Period p;
    p.open = true;
    return p;
  };
  h.singleRank = [] {
    MainPanel::Period p;
    p.open = true;
    p.type = 2;
    return p;
  };
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::RunActivity));
  ASSERT_EQ(p->CurrentStage(), Stage::RunActivity);
  EXPECT_EQ(p->RunActivities(),
            (std::vector<MainPanel::MenuRunActivity>{
                MainPanel::MenuRunActivity::RunActivityNotice,
                MainPanel::MenuRunActivity::SingleRank, MainPanel::MenuRunActivity::OnlineTime,
                MainPanel::MenuRunActivity::SignTime, MainPanel::MenuRunActivity::Fund,
                MainPanel::MenuRunActivity::AccCost, MainPanel::MenuRunActivity::Hunt}));
  Said();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  const std::vector<std::string> said = Said();
  ASSERT_EQ(said.size(), 3u);
  // Single rank: times, today's theme (5161 + type) and the reward hour, midnight; the online
  // time refreshes at midnight too.
  EXPECT_NE(said[0].find("单项排行,"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find(",今日主题,升级,零点发奖"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find(",零点刷新"), std::string::npos) << said[1];
  EXPECT_EQ(said[2], "[speech] 签到,当前未开启");
}

// The minigames answer whether the running election may be shown; its entry follows them.
struct ElectionShown : hub::IMinigames {
  bool shown = true;
  bool ElectionCanShow() override { return shown; }
};

TEST_F(MainPanelTest, TheElectionEntryIsOfferedWhileTheMinigamesShowIt) {
  testsupport::FakeProvider<hub::IMinigames, ElectionShown> minigames;
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::RunActivity));
  const auto& l = p->RunActivities();
  const auto seven = std::find(l.begin(), l.end(), MainPanel::MenuRunActivity::Seven);
  ASSERT_NE(seven, l.end());
  EXPECT_EQ(*(seven + 1), MainPanel::MenuRunActivity::AccCost);
}

TEST_F(MainPanelTest, TaskBossEntriesAreNamedHigherIdFirst) {
  std::vector<cfg::TaskBossActivityCfg> rows(2);
  rows[0].id = 3;
  rows[0].name = 5540;
  rows[1].id = 8;
  rows[1].name = 5541;
  cfg::TaskBossActivityCfg::Load(tools::TableWriter::Write(rows));
  answers.taskBossActivityIds = [] { return std::vector<int>{3, 8}; };
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::RunActivity));
  const auto& l = p->RunActivities();
  const int first = static_cast<int>(
      std::find(l.begin(), l.end(), MainPanel::MenuRunActivity::TaskBoss1) - l.begin());
  ASSERT_LT(first + 1, static_cast<int>(l.size()));
  EXPECT_EQ(l[first + 1], MainPanel::MenuRunActivity::TaskBoss2);
  Said();
  Select(first);
  Swipe(SwipeDirection::Right);
  // The higher id first, named as its row.
  const auto said = Said();
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[said.size() - 2], "[speech] 兑换成功");
  EXPECT_EQ(said.back(), "[speech] 已取消");
}

TEST_F(MainPanelTest, TheRebateWaitIgnoresASwipeDownAndEndsWithTheGrant) {
  int asked = 0;
  auto& h = answers;
  h.rebateRMB = [] { return 6; };
  h.getRebate = [&] { ++asked; };
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::RunActivity));
  const auto& l = p->RunActivities();
  Select(static_cast<int>(std::find(l.begin(), l.end(), MainPanel::MenuRunActivity::DoubleGold) -
                          l.begin()));
  DoubleTap();
  ASSERT_EQ(p->CurrentStage(), Stage::GetDoubleGold);
  EXPECT_EQ(asked, 1);
  Said();
  Swipe(SwipeDirection::Down);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<MainPanel>());
  // The grant's speech never reports its end: the menu comes back after its estimate.
  RechargeEvents::OnGetDoubleGold.Raise();
  Clock().AdvanceFrame(60);
  Pump(2);
  EXPECT_EQ(p->CurrentStage(), Stage::RunActivity);
}

TEST_F(MainPanelTest, ClosingAllPanelsStartsTheNextOpeningAtTheTopLevel) {
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Said();
  Swipe(SwipeDirection::Down);
  FinishSpeech();
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<MainPanel>());
  EXPECT_EQ(p->CurrentStage(), Stage::Category);
  Said();
  Open();
  EXPECT_EQ(Said(), Lines({"主菜单:角色"}));
}

TEST_F(MainPanelTest, RefusalsAreSpokenAndLeaveTheMenuOnItsLevel) {
  auto& h = answers;
  h.teamState = [] { return 1; };
  h.rechargeEnabled = [] { return false; };
  h.accCost = [] { return MainPanel::Period{}; };
  struct Case {
    Cat category;
    int entry;  // position in the sub-menu with every function open
    Stage level;
    const char* said;
  };
  const Case cases[] = {{Cat::Improvement, 11, Stage::MenuImprovement, "组队中不能回家"},
                        {Cat::Trade, 0, Stage::MenuTrade, "未开启"},
                        {Cat::RunActivity, 5, Stage::RunActivity, "未开启"}};
  MainPanel* p = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Enter(IndexOf(p, c.category));
    Select(c.entry);
    Said();
    DoubleTap();
    EXPECT_EQ(p->CurrentStage(), c.level);
    EXPECT_EQ(notAvailable, 0);
    const auto said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), std::string("[speech] ") + c.said);
    Swipe(SwipeDirection::Up);
    FinishSpeech();
  }
}

TEST_F(MainPanelTest, AnEntryThatVanishedWhileItsChildWasOpenFallsBackToTheFirst) {
  ui::ViewRegistry views;
  views.AddView<StrategyPanel>();
  WriteLayout("StrategyPanel", PanelLayout("StrategyPanel", {}));
  bool hint = true;
  HintsWhile(hint);
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::Help));  // the last position
  Pump();
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<StrategyPanel>());
  EXPECT_EQ(p->CurrentStage(), Stage::ChildView);
  hint = false;  // the list is one shorter when the menu comes back
  Said();
  ViewManager::GetInstance().HideView<StrategyPanel>();
  Pump();
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<MainPanel>());
  EXPECT_EQ(p->CurrentStage(), Stage::Category);
  EXPECT_EQ(p->CategoryIdx(), 0);
  EXPECT_EQ(Said(), Lines({"主菜单:角色"}));
}

TEST_F(MainPanelTest, TheUploadedLogIsSpokenThenTheSystemMenuReturns) {
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Swipe(SwipeDirection::Right);
  Said();
  RoleEvent::OnUploadLogFinished.Raise();
  EXPECT_EQ(Said(), Lines({"上传完毕"}));
  FinishSpeech();
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  EXPECT_EQ(Said(), Lines({"系统:设置"}));  // at its first entry again
}

// The role's own answers, as its manager handles the server's messages, reach the menu: it
// joins the role's lists, not copies of them that nobody raises.
TEST_F(MainPanelTest, TheRolesAnswersToTheAccountActionsReachTheMenu) {
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::System));
  Said();
  role::msg::SUploadLog uploaded;
  RoleMgr::Instance().OnSUploadLog(uploaded);
  EXPECT_EQ(Said(), Lines({"上传完毕"}));
  FinishSpeech();
  Said();
  online::msg::SBindOtherLoginType bound;
  bound.otherLoginType = 1;
  RoleMgr::Instance().OnSBindOtherLoginType(bound);
  EXPECT_EQ(Said(), Lines({"绑定成功"}));
  FinishSpeech();
  EXPECT_EQ(p->CurrentStage(), Stage::MenuSystem);
  RoleMgr::Reset();
}

TEST_F(MainPanelTest, TheRechargeActivitiesAreReachedFromTradeAndLeftWithoutItsTitle) {
  bool shop = true;
  auto& h = answers;
  h.isFunctionOpen = [&](int f) { return f != MainPanel::FN_SHOP || shop; };
  h.rechargeActivity = [](int kind) {
    MainPanel::Period p;
    p.id = kind == 0 ? 7 : 0;  // the permanent activity is not the configured one
    return p;
  };
  h.isShowFirst = [] { return false; };
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::Trade));
  using MT = MainPanel::MenuTrade;
  EXPECT_EQ(p->TradeEntries(), (std::vector<MT>{MT::Recharge, MT::Activity, MT::Shop, MT::Diamond,
                                                MT::Market, MT::Deal}));
  Select(1);
  Said();
  DoubleTap();
  EXPECT_EQ(p->CurrentStage(), Stage::RechargeActivity);
  EXPECT_EQ(p->LastStage(), Stage::MenuTrade);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);  // permanent, everyday, first: no stage activity
  EXPECT_EQ(Said(), Lines({"充值活动:永久,当前未开启", "每日,当前未开启", "首充,已发送"}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentStage(), Stage::MenuTrade);
  EXPECT_EQ(Said(), Lines({"充值"}));

  // Shop and diamond shop come and go together.
  shop = false;
  Swipe(SwipeDirection::Up);
  Enter(IndexOf(p, Cat::Trade));
  EXPECT_EQ(p->TradeEntries(), (std::vector<MT>{MT::Recharge, MT::Activity, MT::Market, MT::Deal}));
}

// The one-yuan entry says the offer is taken once it is, and the menu stays; until then it pays
// for the configured offer through the payment panel.
TEST_F(MainPanelTest, TheOneYuanEntryPaysForTheOfferUntilItIsTaken) {
  ui::ViewRegistry views;
  views.AddView<PaymentPanel>();
  WriteLayout("PaymentPanel", PanelLayout("PaymentPanel", {}));
  cfg::Consts::ONE_RMB_RECHARGE_ID = 30847;
  PaymentPanel::shownWith = 0;
  bool taken = true;
  answers.oneRMBHadRecharge = [&] { return taken; };
  answers.isShowFirst = [] { return false; };
  MainPanel* p = Open();
  Enter(IndexOf(p, Cat::Trade));
  Select(1);
  DoubleTap();
  ASSERT_EQ(p->CurrentStage(), Stage::RechargeActivity);
  Select(3);  // permanent, everyday, first, the one-yuan offer
  EXPECT_EQ(Said().back(), "[speech] 一元购");
  DoubleTap();
  Pump();
  EXPECT_EQ(Said(), Lines({"已领取"}));
  EXPECT_EQ(p->CurrentStage(), Stage::RechargeActivity);
  EXPECT_EQ(PaymentPanel::shownWith, 0);

  taken = false;
  DoubleTap();
  Pump();
  EXPECT_EQ(PaymentPanel::shownWith, 30847);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<PaymentPanel>());
  EXPECT_EQ(p->CurrentStage(), Stage::ChildView);
  EXPECT_EQ(p->LastStage(), Stage::RechargeActivity);
  cfg::Consts::ONE_RMB_RECHARGE_ID = 0;
}

TEST_F(MainPanelTest, ATextThatWantsArgumentsItIsNotGivenIsLeftOutAndLogged) {
  SetStrings({{145, "主菜单"}, {112, "角色{0}"}, {134, "提升"}});
  MainPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Said(), Lines({"主菜单:"}));
  EXPECT_TRUE(Logged("[MainPanel.tips] text 112"));
  EXPECT_TRUE(Logged("[MainPanel.fill] text 112"));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), Lines({"提升"}));
}

TEST_F(MainPanelTest, TheSamplePackagesLayoutCarriesTheGrid) {
  const auto sources =
      std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
  std::string cls, error;
  ASSERT_TRUE(tools::LayoutSource::Build(sources / "MainPanel.json", dir / "package", &cls, &error))
      << error;
  EXPECT_EQ(cls, "MainPanel");
  MainPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->Owner().Find("m_menus")->GetComponent<ui::TouchMenu>(), nullptr);
  EXPECT_EQ(Said(), Lines({"主菜单:角色"}));
}

}  // namespace

}  // namespace main_panel_test
