// The role creation panel on the sample layout: its steps driven by swipes and double taps,
// what each step shows and speaks, the name list, the server's refusals, the repeated prompt,
// and the tables that cannot make a role.
#include <filesystem>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/RoleTables.h"
#include "features/role/CreateRolePanel.h"
#include "features/role/CreateViews.h"
#include "features/role/RoleMgr.h"
#include "hub/RoleEvent.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/OnlineMsg.h"

namespace create_role_panel_test {

using engine::SwipeDirection;
using Stage = CreateRolePanel::Stage;

namespace {

// Built from this source's own path: three levels up from tests/features/role is the root that
// holds data/sample/layouts. Moving the test to another depth breaks it.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// One shape for first and second name parts. SetUp gives first parts gender 0, and second parts 1
// or 2, the same values that SelectedGender returns.
struct Part {
  int id;
  std::string content;
  std::string pinyin;
  int gender;
};

// Row can be any table type with these four fields and a static Load. The rows go through
// TableWriter, so the table is read from its written form, and a load replaces the earlier rows.
// Call RoleMgr's processName afterwards, before a name is drawn, as both users of this helper do.
template <class Row>
void LoadParts(const std::vector<Part>& parts) {
  std::vector<Row> rows;
  for (const Part& p : parts) {
    Row r;
    r.id = p.id;
    r.content = p.content;
    r.pinyin = p.pinyin;
    r.gender = p.gender;
    rows.push_back(r);
  }
  Row::Load(tools::TableWriter::Write(rows));
}

// Each pair is (id, gender). A load replaces the whole table, and the order counts: the panel
// takes the first row of the chosen sex, so the rows of SetUp give 101 for a man and 102 for a
// woman.
void LoadRoles(const std::vector<std::pair<int, int>>& idGender) {
  std::vector<cfg::RoleCfg> rows;
  for (auto [id, gender] : idGender) {
    cfg::RoleCfg r;
    r.id = id;
    r.gender = gender;
    rows.push_back(r);
  }
  cfg::RoleCfg::Load(tools::TableWriter::Write(rows));
}

class CreateRolePanelTest : public PanelTest {
 protected:
  // Everything the panel reads must be in place before Open: the view class, the built layout, the
  // strings and the tables. A failed layout build stops here; googletest then skips the test's
  // body but still runs TearDown.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    role::RegisterCreateViews(views);
    // Another fixture of this program may have put a stand-in under the panel's name.
    ui::detail::UseViewClass(ui::ViewTypeOf<CreateRolePanel>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "CreateRolePanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG = 3000;
    // Short distinct texts, so that a spoken line shows which strings it was joined from: 40, 28,
    // 29 and 30 give "创建选性别当前男" on opening. The {0} of 41 is filled with the offered name.
    SetStrings({{28, "选性别"},    {29, "当前"},     {30, "男"},      {31, "女"},
                {32, "空名"},      {33, "太长"},     {34, "敏感"},    {35, "选名"},
                {36, "名字"},      {37, "重名"},     {39, "失败"},    {40, "创建"},
                {41, "确认{0}"},   {42, "无此性别"}, {879, "选身份"}, {880, "身份"},
                {881, "觉醒"},     {882, "明辨"},    {10930, "不许"}, {10931, "无账号"},
                {10933, "未成年"}, {10934, "已有"}});
    LoadRoles({{101, 1}, {102, 2}, {103, 1}, {104, 2}});
    // Plenty of parts: names drawn in a row are mostly different.
    std::vector<Part> firsts, seconds;
    // Twenty first parts and twenty second parts per sex make 400 possible names for each. Second
    // ids run 1 to 20 for men and 101 to 120 for women, so none collide. The contents begin with
    // 姓, 男 or 女, which lets a test tell a name's sex from its text.
    for (int i = 0; i < 20; ++i) {
      firsts.push_back({i + 1, "姓" + std::to_string(i), "xing" + std::to_string(i), 0});
      seconds.push_back({i + 1, "男" + std::to_string(i), "nan" + std::to_string(i), 1});
      seconds.push_back({i + 101, "女" + std::to_string(i), "nv" + std::to_string(i), 2});
    }
    LoadParts<cfg::Name1Cfg>(firsts);
    LoadParts<cfg::Name3Cfg>(seconds);
    // Must follow both loads, because the manager prepares its name parts from the tables as they
    // are at this call.
    RoleMgr::Instance().processName();
    // A fixed seed, so that what is drawn through Utils repeats from run to run.
    Utils::SeedRandom(17);
    // The listener captures the fixture, so it has to be removed before the fixture dies; the
    // token kept here is what TearDown removes it by.
    failed = RoleEvent::OnCreateRoleFailed.Add([this](int code) { failures.push_back(code); });
  }
  // The listener goes first. The managers and tables are reset only after the base's TearDown, so
  // they are still there while the base takes its own things down.
  void TearDown() override {
    RoleEvent::OnCreateRoleFailed.Remove(failed);
    cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
    RoleMgr::Reset();
    AuthMgr::Reset();
    // The braced list needs one common type, so a function added here must have the same signature
    // as the other Reset functions.
    for (auto reset : {&cfg::RoleCfg::Reset, &cfg::Name1Cfg::Reset, &cfg::Name3Cfg::Reset}) reset();
  }

  // The parameter decides whether the identity step is offered: true gives sex, identity, name;
  // false goes from the sex straight to the name. The result is not checked here. Call it again
  // after a hide or a destroy instead of keeping the old pointer.
  CreateRolePanel* Open(std::any param = {}) {
    ViewManager::GetInstance().ShowView("CreateRolePanel", -1, param);
    Pump(3);
    return ViewManager::GetInstance().GetView<CreateRolePanel>();
  }
  // The default of 0.05 seconds is quick enough to count as a swipe; 0.5 is ignored by the panel.
  // The pump lets the panel answer before the test looks at it.
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  // One call confirms one step. Two calls in a row therefore go from the name through the
  // confirmation to the request.
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Said hands over the lines since its last call and forgets them, so this also discards the
  // earlier ones. Use it where several steps were taken and only the final prompt matters.
  std::string LastSaid() {
    auto said = Said();
    return said.empty() ? "" : said.back();
  }
  // A path that does not exist gives false just like a hidden object, so a misspelt path can pass
  // for a hidden step.
  bool Active(CreateRolePanel* panel, const char* path) {
    engine::SceneObject* obj = panel->Owner().Find(path);
    return obj && obj->ActiveSelf();
  }
  std::string Label(CreateRolePanel* panel, const char* path) {
    return ui::View::GetLabelText(panel->Owner().Find(path));
  }
  // Which of the step objects show: sex, custom name, random name, identity.
  std::string Shown(CreateRolePanel* panel) {
    // One digit per object in that order, so a single comparison also proves the other steps
    // hidden: "1000" is the sex step, "0001" the identity, "0010" the name and its confirmation.
    std::string s;
    for (const char* path :
         {"m_select_gender", "m_custom_name", "m_random_name", "m_select_identity"})
      s += Active(panel, path) ? "1" : "0";
    return s;
  }
  // From the sex step to the name step, with the identity step when the panel offers it.
  void ToName(CreateRolePanel* panel) {
    // The panel must stand at the sex step. A failed assertion leaves only this helper; the
    // calling test goes on.
    DoubleTap();
    if (panel->Identify()) DoubleTap();
    ASSERT_EQ(panel->GetStage(), Stage::RandomName);
  }

  engine::Event<int>::Token failed = 0;
  // Collects each code raised during a test, whether by the test or by the manager itself, so its
  // size shows whether the manager refused anything on its own.
  std::vector<int> failures;
};

TEST_F(CreateRolePanelTest, StepsSpeakShowAndGoBack) {
  CreateRolePanel* panel = Open(std::any(true));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 创建选性别当前男"}));
  EXPECT_EQ(Shown(panel), "1000");
  EXPECT_EQ(Label(panel, "m_select_gender/txt_gender"), "男");

  Swipe(SwipeDirection::Right);
  EXPECT_EQ(panel->SelectedGender(), 2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 女"}));
  EXPECT_EQ(Label(panel, "m_select_gender/txt_gender"), "女");

  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::SelectIdentify);
  EXPECT_EQ(panel->SelectedRoleId(), 102) << "the first female body";
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 选身份身份觉醒"}));
  EXPECT_EQ(Shown(panel), "0001");
  // A left swipe from the identity spoken on entry lands on index 1 instead of stopping at an end.
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(panel->SelectedIdentify(), 1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 明辨"}));
  EXPECT_EQ(Label(panel, "m_select_identity/txt_identity"), "明辨");

  DoubleTap();
  ASSERT_EQ(panel->GetStage(), Stage::RandomName);
  ASSERT_EQ(panel->NameList().size(), 1u);
  const std::string first = panel->OfferedName();
  // With position 0, rfind can match only at the start, so this asks whether the name begins with
  // a first part.
  EXPECT_EQ(first.rfind("姓", 0), 0u);
  EXPECT_NE(first.find("女"), std::string::npos) << "a female second part: " << first;
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 选名名字" + first}));
  EXPECT_EQ(Shown(panel), "0010");
  EXPECT_EQ(Label(panel, "m_random_name/txt_random_name"), first);

  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::TwoComfirm);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 确认" + first}));
  EXPECT_EQ(Shown(panel), "0010") << "the name stays shown";
  Swipe(SwipeDirection::Right);
  EXPECT_TRUE(Said().empty()) << "no swipe choice while confirming";

  // Back from the confirmation: the same name.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(panel->GetStage(), Stage::RandomName);
  EXPECT_EQ(panel->OfferedName(), first);
  EXPECT_EQ(LastSaid(), "[speech] 选名名字" + first);

  // Back to the identity and forward again: a new list of one name.
  Swipe(SwipeDirection::Right);
  // The list has to hold two names here; otherwise the single name found after coming back would
  // not prove that the list was made anew.
  ASSERT_EQ(panel->NameList().size(), 2u);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(panel->GetStage(), Stage::SelectIdentify);
  EXPECT_EQ(panel->SelectedIdentify(), 1) << "the choice survives going back";
  DoubleTap();
  EXPECT_EQ(panel->NameList().size(), 1u);

  // Two steps back: from the name to the identity, then to the sex. Each one speaks, and LastSaid
  // below keeps only the second prompt and empties the log.
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(panel->GetStage(), Stage::SelectGender);
  EXPECT_EQ(panel->SelectedGender(), 2);
  EXPECT_EQ(LastSaid(), "[speech] 选性别当前女") << "the header only on a first prompt";
  EXPECT_EQ(Shown(panel), "1000");

  // Swipes that are too slow, down, or diagonal do nothing.
  for (auto [d, seconds] : {std::pair{SwipeDirection::Right, 0.5f},
                            {SwipeDirection::Down, 0.05f},
                            {SwipeDirection::UpLeft, 0.05f}})
    Swipe(d, seconds);
  // An accepted swipe would change the sex, change the step or speak. The log was emptied before
  // the three swipes, so the last check covers exactly them.
  EXPECT_EQ(panel->SelectedGender(), 2);
  EXPECT_EQ(panel->GetStage(), Stage::SelectGender);
  EXPECT_TRUE(Said().empty());
}

TEST_F(CreateRolePanelTest, WithoutTheIdentityStepTheSexLeadsToTheName) {
  CreateRolePanel* panel = Open(std::any(false));
  ASSERT_NE(panel, nullptr);
  Said();
  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::RandomName);
  EXPECT_EQ(panel->SelectedRoleId(), 101);
  EXPECT_NE(panel->OfferedName().find("男"), std::string::npos);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(panel->GetStage(), Stage::SelectGender);
  EXPECT_EQ(LastSaid(), "[speech] 选性别当前男");
}

TEST_F(CreateRolePanelTest, TheNameListKeepsTenNames) {
  CreateRolePanel* panel = Open(std::any(false));
  ToName(panel);
  std::vector<std::string> drawn{panel->OfferedName()};
  Said();
  // With the name offered on entry, eleven swipes make twelve drawn names, drawn[0] to drawn[11].
  // Ten are kept, so the list runs from drawn[2] to drawn[11]. A swipe speaks the bare name,
  // without the step's prompt.
  for (int i = 0; i < 11; ++i) {
    Swipe(SwipeDirection::Right);
    drawn.push_back(panel->OfferedName());
    EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] " + drawn.back()})) << i;
  }
  EXPECT_EQ(panel->NameList(), std::vector<std::string>(drawn.end() - 10, drawn.end()));
  EXPECT_EQ(panel->NameIndex(), 9) << "the newest is offered";
  EXPECT_EQ(Label(panel, "m_random_name/txt_random_name"), drawn.back());

  // Back through the kept names, then past the first: a new first name, the last one dropped.
  for (int i = 0; i < 9; ++i) Swipe(SwipeDirection::Left);
  EXPECT_EQ(panel->NameIndex(), 0);
  EXPECT_EQ(panel->OfferedName(), drawn[2]);
  // The tenth swipe to the left finds no earlier name. A fresh one goes in at index 0, drawn[2]
  // moves to index 1, and drawn[11] falls off the end to keep the list at ten.
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(panel->NameIndex(), 0);
  ASSERT_EQ(panel->NameList().size(), 10u);
  EXPECT_EQ(panel->NameList()[1], drawn[2]);
  EXPECT_EQ(panel->NameList().back(), drawn[10]) << "the newest was dropped";
  EXPECT_EQ(LastSaid(), "[speech] " + panel->OfferedName());
}

TEST_F(CreateRolePanelTest, OneRequestPerConfirmationAndEachRefusalIsAnswered) {
  struct Case {
    int code;
    std::string spoken;  // the spoken line, with the new name's prompt for a refused name
    Stage stage;         // the step after it
    bool newList;        // a new list of one name
  };
  const std::vector<Case> cases = {
      {online::msg::SCreateRole::EMPTY_NAME, "空名选名名字", Stage::RandomName, true},
      {online::msg::SCreateRole::EXCEED_MAX_NAME_LENGTH, "太长选名名字", Stage::RandomName, true},
      {online::msg::SCreateRole::DUPLICATE_NAME, "重名", Stage::RandomName, false},
      {online::msg::SCreateRole::CONTAINS_SENSITIVE_WORD, "敏感选名名字", Stage::RandomName, true},
      {online::msg::SCreateRole::NOT_ALLOW_NEW_ROLE, "不许", Stage::TwoComfirm, false},
      {online::msg::SCreateRole::NOT_HAVR_USER, "无账号", Stage::TwoComfirm, false},
      {online::msg::SCreateRole::USER_ID_ERROR, "无账号", Stage::TwoComfirm, false},
      {online::msg::SCreateRole::UNDERAGE, "未成年", Stage::TwoComfirm, false},
      {online::msg::SCreateRole::ALREADY_HAVE_ROLE, "已有", Stage::TwoComfirm, false},
      {42, "失败", Stage::TwoComfirm, false},
  };
  CreateRolePanel* panel = Open(std::any(false));
  // One panel runs through all the cases, so each starts at the step its predecessor left, and
  // their order matters. Refusals that stay at the confirmation let the next case send at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    if (panel->GetStage() != Stage::TwoComfirm) {
      if (panel->GetStage() == Stage::SelectGender) ToName(panel);
      // Two names, so that a list made anew, with one name, can be told from a list that was kept.
      Swipe(SwipeDirection::Right);  // a list of two names
      DoubleTap();
    }
    ASSERT_EQ(panel->GetStage(), Stage::TwoComfirm);
    const auto names = panel->NameList();
    DoubleTap();
    EXPECT_TRUE(panel->IsCreating());
    DoubleTap();  // nothing is sent while the request is on its way
    EXPECT_TRUE(panel->IsCreating());
    Said();
    // Plays the server's refusal. The panel answers within the call, as no frame is pumped before
    // the checks. The fixture's listener hears it too, which adds one entry to failures per case.
    RoleEvent::OnCreateRoleFailed.Raise(c.code);
    EXPECT_FALSE(panel->IsCreating());
    EXPECT_EQ(panel->GetStage(), c.stage);
    // Empty when the list is kept, as the spoken line is then the refusal alone. With a new list,
    // the refusal, the name prompt and the fresh name make one line, for example "空名选名名字" and the
    // name.
    const std::string offered = c.newList ? panel->OfferedName() : "";
    EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] " + c.spoken + offered}));
    if (c.newList) {
      EXPECT_EQ(panel->NameList().size(), 1u);
      EXPECT_EQ(Label(panel, "m_random_name/txt_random_name"), offered);
    } else {
      EXPECT_EQ(panel->NameList(), names);
    }
    if (c.code == online::msg::SCreateRole::DUPLICATE_NAME) {
      // The repeat offers the same name again.
      Clock().AdvanceReal(60);
      Pump(1);
      EXPECT_EQ(LastSaid(), "[speech] 选名名字" + panel->OfferedName());
      // Goes back to the confirmation with the two names still listed, where the next case expects
      // to start.
      DoubleTap();
    }
  }
  // Every request passed the manager's own checks: the refusals were the test's only.
  EXPECT_EQ(failures.size(), cases.size());
}

TEST_F(CreateRolePanelTest, ThePromptRepeatsAfterSilenceExceptWhileARequestIsOnItsWay) {
  CreateRolePanel* panel = Open(std::any(false));
  Said();
  Clock().AdvanceReal(60);
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 创建选性别当前男"}))
      << "a repeat of the sex step begins with the header again";
  Pump(3);
  EXPECT_TRUE(Said().empty()) << "not again before the next silence";
  ToName(panel);
  // The first tap accepts the name, the second sends the request. The same 60 seconds that brought
  // the repeat above must now bring nothing.
  DoubleTap();
  DoubleTap();
  ASSERT_TRUE(panel->IsCreating());
  Said();
  Clock().AdvanceReal(60);
  Pump(1);
  EXPECT_TRUE(Said().empty());
}

TEST_F(CreateRolePanelTest, ASexTheTablesCannotMakeIsRefusedAndSpoken) {
  // No female body: the sex step refuses; no female name part: the name step cannot start.
  LoadRoles({{101, 1}});
  CreateRolePanel* panel = Open(std::any(false));
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::SelectGender);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 无此性别"}));
  EXPECT_TRUE(Logged("cfg.RoleCfg has no row of gender 2"));

  // Destroyed, not just hidden, so the old pointer is dead until the next Open assigns it again.
  ViewManager::GetInstance().Destroy("CreateRolePanel");
  Pump(1);
  LoadRoles({{101, 1}, {102, 2}});
  LoadParts<cfg::Name3Cfg>({{1, "风", "feng", 1}});
  // Without this the manager would still hold the female parts from SetUp and the name step would
  // start.
  RoleMgr::Instance().processName();
  panel = Open(std::any(true));
  Swipe(SwipeDirection::Right);
  DoubleTap();
  ASSERT_EQ(panel->GetStage(), Stage::SelectIdentify);
  Said();
  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::SelectIdentify);
  EXPECT_TRUE(panel->NameList().empty());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 无此性别"}));
  EXPECT_TRUE(Logged("[RoleMgr.GetRandomName] no name parts for gender 2"));
}

TEST_F(CreateRolePanelTest, BackFromTheSexStepLeavesToTheLogin) {
  CreateRolePanel* panel = Open(std::any(false));
  ASSERT_NE(panel, nullptr);
  // Set beforehand, so that the false below can only come from leaving the panel.
  AuthMgr::Ins().AutoLoginOnAuthed = true;
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<CreateRolePanel>());
  EXPECT_FALSE(AuthMgr::Ins().AutoLoginOnAuthed);
  EXPECT_TRUE(OnlineMgr::Ins().DisconnectByRole);
  // Hidden, the panel hears no gesture; shown again, it starts over at the sex step.
  Said();
  DoubleTap();
  EXPECT_TRUE(Said().empty());
  panel = Open(std::any(false));
  EXPECT_EQ(panel->GetStage(), Stage::SelectGender);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 创建选性别当前男"}));
}

TEST_F(CreateRolePanelTest, AShowInTheMiddleStartsOverAtTheSexStep) {
  CreateRolePanel* panel = Open(std::any(false));
  ToName(panel);
  DoubleTap();
  DoubleTap();
  ASSERT_TRUE(panel->IsCreating());
  // The connection's wait gave up and closed every panel; the next login shows it again.
  ViewManager::GetInstance().HideView<CreateRolePanel>();
  Pump(1);
  panel = Open(std::any(false));
  EXPECT_EQ(panel->GetStage(), Stage::SelectGender);
  // A flag left over from the lost request would make the panel ignore the confirmation, as it
  // does while a request is running.
  EXPECT_FALSE(panel->IsCreating());
  EXPECT_EQ(Shown(panel), "1000");
}

}  // namespace

}  // namespace create_role_panel_test
