// The spouse panel and the sworn NPC's panels on the sample layouts, table fixtures, the fake
// speech, gestures and clock: the flower limit and the offline spouse before the confirmation,
// only the role's own spouse sent to, the record's pages (25 records: 10, 10, 5) and the
// record text by the role's sex, result -> text of every answer, the relief's two double taps,
// the top sworn level, and the acceptance pop-up: an applicant outside the team dropped, an
// answer whose reply never comes closing it, a refused answer's speech closing it at once; the
// soul entries' highest possible rate, and a later show without a parameter stepping back.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/SocialTables.h"
#include "engine/Gestures.h"
#include "features/relations/AcceptSwornPanel.h"
#include "features/relations/ApplySwornPanel.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/RelationsModule.h"
#include "features/relations/SpouseManager.h"
#include "features/relations/SpousePanel.h"
#include "features/relations/SwornMgr.h"
#include "features/relations/SwornPanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace spouse_and_sworn_panels_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using namespace relations;

// The path is built from this source file's own location, so the tests find the layouts whatever
// directory they run from: three steps up from tests/features/relations, then into
// data/sample/layouts.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// SetUp gives this id both to MarryMgr as the role's spouse and to the one friend in the fake
// social list. Tests break the pairing by changing the friend's id alone.
constexpr std::int64_t kSpouse = 9002;

// The sex is a plain flag that a test may flip while the panel is shown; the record test does so
// between two deliveries.
struct FakeRole : hub::IRole {
  bool male = true;
  void EnableRoleController(bool) override {}
  bool IsMale() override { return male; }
};
struct FakeSocial : hub::ISocial {
  // The list holds at most one friend, and GetFriend matches on the id. Changing the stored roleId
  // to 1 therefore makes a lookup of 9002 come back empty, as if the spouse were not on the list
  // at all.
  std::optional<Friend> spouse;
  std::optional<Friend> GetFriend(std::int64_t id) override {
    return spouse && spouse->roleId == id ? spouse : std::nullopt;
  }
};
struct FakeBag : hub::IBag {
  // Three of everything, whatever the item id. Expectations rest on this number: the flower entry
  // says 3 left, and the first soul courage, which costs five stones, is refused for want of
  // items.
  std::int64_t GetItemNum(int) override { return 3; }
};
struct FakeTeam : hub::ITeam {
  // Empty unless a test fills it, so a sworn applicant counts as outside the team by default.
  std::vector<Member> members;
  std::vector<Member> Members() override { return members; }
};
struct FakeSafety : hub::IAccountSafety {
  bool pending = false;
  bool PasswordPending() override { return pending; }
};

// Fixture shared by the tests of the three sworn and spouse panels and the acceptance pop-up. It
// loads small tables, starts the managers and installs fakes with a married role whose spouse is
// listed and online, so a test states only what differs from that.
class SpouseAndSwornPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    relations::RegisterViews(views);
    std::string className, error;
    // A layout that fails to build ends SetUp at once, and GoogleTest then skips the test body but
    // still runs TearDown. TearDown must therefore cope with fakes that were never created, which
    // resetting an empty optional does.
    for (const char* layout :
         {"SpousePanel.json", "ApplySwornPanel.json", "AcceptSwornPanel.json", "SwornPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // A static value shared by the whole process, so TearDown puts it back to 0 for the tests that
    // follow.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // Short texts stand in for the real ones, keyed by string id. A few are the same under two
    // ids, such as "offline" for 8509 and 9845, so hearing one does not tell which id was used.
    // Some formats skip placeholders on purpose: 8528 shows only {1}, the intimacy gained.
    SetStrings({{8502, "flowers"},
                {8503, "hug"},
                {8504, "kiss"},
                {8505, "record"},
                {8541, "today"},
                {8506, "no flowers"},
                {8507, "no hug item"},
                {8508, "limit"},
                {8509, "offline"},
                {8510, "flowers +{0}"},
                {8511, "hug +{0}"},
                {8512, "kiss +{0}"},
                {8513, "no record"},
                {8514, "most"},
                {8520, "no kiss item"},
                {8521, "cost flowers"},
                {8522, "cost hug"},
                {8523, "cost kiss"},
                {8527, "{0} {1} left"},
                {8528, "he flowers {1}"},
                {8529, "she flowers {1}"},
                {8540, "{0}{1}{2}{3}{4}{5}"},
                {9838, "apply"},
                {9920, "uplevel"},
                {9839, "relieve"},
                {9840, "applied"},
                {9841, "no team"},
                {9834, "few"},
                {9842, "you sworn"},
                {9843, "other sworn"},
                {9844, "not open"},
                {9845, "offline"},
                {9846, "relieved"},
                {9847, "not sworn"},
                {9854, "sure"},
                {9855, "no gold"},
                {9856, "few members"},
                {9921, "need {0} {1}"},
                {9922, ",have"},
                {9923, ",{0} {1}"},
                {9924, ",confirm"},
                {9925, "total low"},
                {9926, "{0} low"},
                {9927, "{0} lacks {1}"},
                {9928, "up no team"},
                {9929, "up few"},
                {9930, "no brother"},
                {9931, "top"},
                {9932, "hooray"},
                {9933, "level up"},
                {876, "password"},
                {9832, "{0} asks"},
                {9833, "a no team"},
                {9835, "accepted"},
                {9836, "refused"},
                {9823, "seek"},
                {9824, "brothers"},
                {9825, "soul"},
                {9826, "level"},
                {9804, "explain"},
                {9829, "no brother"},
                {9830, "no soul"},
                {9831, "no level"},
                {9852, "level {0}"},
                {9901, "base"},
                {9902, "special"},
                {9903, "soul explain"},
                {9934, "level low"},
                {9905, "in force"},
                {9906, "reroll"},
                {9907, "fresh"},
                {9908, "save"},
                {9936, "courages"},
                {9937, "additions"},
                {9941, "{0} {1} {2}"},
                {9942, "{0} lv{2} needs {3} {4}"},
                {9943, "{0} lv{2} top"},
                {9944, ",{0} {1}"},
                {9945, "courage list"},
                {9946, "items low"},
                {9947, "max"},
                {9909, "{0} up to {5}"},
                {9949, " kind "}});
    cfg::SpouseCfg row;
    // The limit of three is what the flower test runs into: with two sent the confirmation opens,
    // with three the panel says "limit". The item id leads to the rose below, whose name is spoken
    // in the menu entry.
    row.id = 1, row.sendFlowersItemid = 30821, row.sendFlowersTimes = 3;
    cfg::SpouseCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpouseCfg>{row}));
    cfg::ItemCfg rose;
    rose.id = 30821, rose.name = "玫瑰";
    cfg::ItemCfg stone;
    stone.id = 30822, stone.name = "石";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{rose, stone}));
    // Level 1 has a price and level 2 is the last row, which makes 2 the top level. Only the
    // second item of level 1 is filled in, so its spoken needs are the two totals and two stones.
    std::vector<cfg::SwornLevelCfg> levels(2);
    levels[0].id = 1, levels[0].oneTotal = 100, levels[0].maxTotalPast = 300;
    levels[0].itemId2 = 30822, levels[0].itemNum2 = 2;
    levels[1].id = 2;
    cfg::SwornLevelCfg::Load(tools::TableWriter::Write(levels));
    cfg::SwornCfg base;
    // Heard as a percentage when no courage has been raised: 0.5 is spoken as 50, once for each of
    // the three additions.
    base.id = 1, base.oneArg = 0.5f;
    cfg::SwornCfg::Load(tools::TableWriter::Write(std::vector<cfg::SwornCfg>{base}));
    std::vector<cfg::SwornSoulCourageCfg> courages(2);
    courages[0].id = 1, courages[0].name = "勇";
    courages[1].id = 2, courages[1].name = "义";
    cfg::SwornSoulCourageCfg::Load(tools::TableWriter::Write(courages));
    // Courage 1 rises to level 1 for five stones; courage 2 has no row above its level 1.
    std::vector<cfg::SwornSoulCourageUpgradeCfg> ups(2);
    ups[0].id = 11, ups[0].courageId = 1, ups[0].level = 1, ups[0].itemCfgId = 30822,
    ups[0].itemNum = 5;
    // The three stones in the bag would pay this price of one, so when courage 2 is refused the
    // cause can only be its level and not a lack of items.
    ups[1].id = 21, ups[1].courageId = 2, ups[1].level = 1, ups[1].itemCfgId = 30822,
    ups[1].itemNum = 1;
    cfg::SwornSoulCourageUpgradeCfg::Load(tools::TableWriter::Write(ups));
    MarryMgr::Reset();
    SpouseManager::Reset();
    SwornMgr::Reset();
    relations::Init();
    // Set after the resets above, so that it lands on the fresh manager the panels will ask.
    MarryMgr::Instance().spouseId = kSpouse;
    role.emplace();
    social.emplace();
    bag.emplace();
    team.emplace();
    safety.emplace();
    // The friend starts as a match for MarryMgr's spouse and online. A test that wants an absent
    // or offline spouse changes this entry instead of building a new one.
    hub::ISocial::Friend f;
    f.roleId = kSpouse;
    f.online = true;
    (*social)->spouse = f;
  }
  // The tables, managers and events are static and outlive the fixture, so each one used here is
  // reset, or its data and listeners would reach the next test. The fakes go first, and the base
  // class comes last, after everything built on top of it.
  void TearDown() override {
    role.reset();
    social.reset();
    bag.reset();
    team.reset();
    safety.reset();
    MarryMgr::Reset();
    SpouseManager::Reset();
    SwornMgr::Reset();
    SpouseEvents::Reset();
    SwornEvents::Reset();
    cfg::SpouseCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::SwornLevelCfg::Reset();
    cfg::SwornCfg::Reset();
    cfg::SwornSoulCourageCfg::Reset();
    cfg::SwornSoulCourageUpgradeCfg::Reset();
    // SetUp does not load this table; one test does. Resetting it here clears it even when that
    // test stops early at a failed assertion.
    cfg::SwornSoulRandomPropertyCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  // The view is opened by name but fetched by type, so the name must belong to P. With no argument
  // the parameter is an empty std::any, which is how a panel is shown without one. The pointer is
  // still used after the panel hides, for instance to check IsShow.
  template <class P>
  P* Show(const char* name, const std::any& param = {}) {
    ViewManager::GetInstance().ShowView(ViewManager::Name2Type(name), -1, param);
    Pump();
    return ViewManager::GetInstance().GetView<P>();
  }
  // Stands for a finger landing on a menu entry, counted from 0: on the spouse panel entry 1 is
  // the hug. The entry is spoken as a result, so callers often drop that line with Said before the
  // step they check.
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  // Delivers n records as if the server had sent them, one second apart, each with an intimacy
  // gain of its index plus one. Records(1) thus yields a single record worth 1, of type 0
  // (flowers) unless told otherwise.
  void Records(int n, int type = 0) {
    testsupport::Deliver<spouse::msg::SInteractionRecord>([&](spouse::msg::SInteractionRecord& m) {
      for (int i = 0; i < n; ++i) m.record.push_back({1700000000 + i, type, i + 1});
    });
    Pump(1);
  }
  // The fake speech puts this mark before each spoken line, and the expectations must carry it
  // too.
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Expected numbers go through the application's own number text, so the tests do not depend on
  // how a number is worded.
  static std::string N(std::int64_t n) { return Utils::GetNumberTTSText(n); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
  std::optional<testsupport::FakeProvider<hub::IAccountSafety, FakeSafety>> safety;
};

TEST_F(SpouseAndSwornPanelsTest, TheFlowerLimitAndAnAbsentSpouseStopBeforeTheConfirmation) {
  struct Case {
    int flowersSent;
    bool online;
    bool onList;
    std::string heard;
    SpousePanel::Menu level;
  };
  // The row with two sent passes every check and reaches the confirmation. Each other row fails
  // exactly one check, an exhausted limit, a spouse offline, or a spouse missing from the list,
  // and must stay on the menu.
  const std::vector<Case> cases = {
      {2, true, true, "cost flowers", SpousePanel::Menu::SendFlowers},
      {3, true, true, "limit", SpousePanel::Menu::Menu},
      {0, false, true, "offline", SpousePanel::Menu::Menu},
      {0, true, false, "offline", SpousePanel::Menu::Menu},
  };
  for (const Case& c : cases) {
    testsupport::Deliver<spouse::msg::STimes>(
        [&](spouse::msg::STimes& m) { m.sendFlowersTimes = c.flowersSent; });
    (*social)->spouse->online = c.online;
    (*social)->spouse->roleId = c.onList ? kSpouse : 1;
    SpousePanel* panel = Show<SpousePanel>(SpousePanel::kName, kSpouse);
    // Said returns what was spoken since its last call, so each comparison covers one step only.
    // Here the entry joins its title with the item's name and the count in the bag.
    EXPECT_EQ(Said(), (Lines{S("flowers,玫瑰 " + N(3) + " left")}));
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(c.heard)})) << c.flowersSent << c.online << c.onList;
    EXPECT_EQ(panel->Level(), c.level) << c.flowersSent << c.online << c.onList;
    // The first case is one level deeper, on the confirmation, and needs the second swipe to get
    // out. The last Said throws away whatever the swipes spoke, so the next round starts with
    // nothing waiting.
    Swipe(D::Up);
    Swipe(D::Up);
    Said();
  }
}

TEST_F(SpouseAndSwornPanelsTest, OnlyTheRolesOwnSpouseIsSentTo) {
  // For id 4 the friend is listed and online just like the real spouse, and differs only in not
  // being the one MarryMgr holds. A request for 9002 alone shows that this comparison decides.
  for (std::int64_t named : {kSpouse, std::int64_t{4}}) {
    (*social)->spouse->roleId = named;
    Show<SpousePanel>(SpousePanel::kName, named);
    Select(1);
    DoubleTap();
    // The first double tap opened the confirmation. Clearing the sent requests here ties whatever
    // is found below to the second one.
    OnlineMgr::Reset();
    DoubleTap();
    auto sent = testsupport::TakeSent<spouse::msg::CHug>();
    EXPECT_EQ(sent != nullptr, named == kSpouse) << named;
    if (sent) {
      EXPECT_EQ(sent->spouseroleId, kSpouse);
    }
    Swipe(D::Up);
  }
}

TEST_F(SpouseAndSwornPanelsTest, EveryInteractionAnswerIsSpokenByItsCode) {
  Show<SpousePanel>(SpousePanel::kName, kSpouse);
  Said();
  using namespace spouse::msg;
  // Each helper fills in a gain of 5 for every result, failures included. Only result 0 may speak
  // it, so a number heard with a failure would show up as a mismatch.
  auto flowers = [](int r) {
    testsupport::Deliver<SSendFlowers>([r](SSendFlowers& m) {
      m.result = r;
      m.addintimacy = 5;
    });
  };
  auto hug = [](int r) {
    testsupport::Deliver<SHug>([r](SHug& m) {
      m.result = r;
      m.addintimacy = 5;
    });
  };
  auto kiss = [](int r) {
    testsupport::Deliver<SKiss>([r](SKiss& m) {
      m.result = r;
      m.addintimacy = 5;
    });
  };
  struct Case {
    std::function<void(int)> reply;
    int result;
    Lines heard;
  };
  // The codes are numbered per message: 2 means the limit for flowers but offline for hug and
  // kiss, because only flowers have a limit code. Flowers also get an unknown code, 5, which must
  // stay silent.
  const std::vector<Case> cases = {
      {flowers, 0, {S("flowers +" + N(5))}},
      {flowers, 1, {S("no flowers")}},
      {flowers, 2, {S("limit")}},
      {flowers, 3, {S("offline")}},
      {flowers, 4, {S("most")}},
      {flowers, 5, {}},
      {hug, 0, {S("hug +" + N(5))}},
      {hug, 1, {S("no hug item")}},
      {hug, 2, {S("offline")}},
      {hug, 3, {S("most")}},
      {kiss, 0, {S("kiss +" + N(5))}},
      {kiss, 1, {S("no kiss item")}},
      {kiss, 2, {S("offline")}},
      {kiss, 3, {S("most")}},
  };
  for (const Case& c : cases) {
    c.reply(c.result);
    Pump(3);
    EXPECT_EQ(Said(), c.heard) << c.result;
  }
}

TEST_F(SpouseAndSwornPanelsTest, TheRecordIsPagedAndSpokenByTheRolesSex) {
  SpousePanel* panel = Show<SpousePanel>(SpousePanel::kName, kSpouse);
  Select(4);
  Said();
  DoubleTap();
  // An empty answer is spoken and leaves the panel on the menu, so no record level opens with
  // nothing to show.
  Records(0);
  EXPECT_EQ(Said(), (Lines{S("no record")}));
  EXPECT_EQ(panel->Level(), SpousePanel::Menu::Menu);
  Records(25);
  EXPECT_EQ(panel->Level(), SpousePanel::Menu::Record);
  // Ten records fill a page, so 25 need three pages. Page counts from 0, which is why the last one
  // is 2 further down.
  EXPECT_EQ(panel->PageNum(), 3);
  EXPECT_EQ(panel->RecordBars(), 10);
  ASSERT_EQ(Said().size(), 1u);
  for (int expected : {10, 5}) {
    EXPECT_TRUE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
    Pump(1);
    EXPECT_EQ(panel->RecordBars(), expected);
  }
  Said();
  // Raise returns what the listener reports: true for each page turned, false on the last page,
  // where the page must not move.
  EXPECT_FALSE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  EXPECT_EQ(panel->Page(), 2);
  Swipe(D::Up);
  EXPECT_EQ(panel->Level(), SpousePanel::Menu::Menu);
  // The sex is changed between two deliveries to the same open panel, so the text has to ask for
  // the role's sex again each time and not keep an earlier answer.
  for (bool male : {true, false}) {
    (*role)->male = male;
    Records(1);
    const Lines heard = Said();
    ASSERT_FALSE(heard.empty());
    // Only the part that depends on the sex is searched for, since the spoken line joins several
    // parts around it.
    EXPECT_NE(heard.back().find(male ? "he flowers " + N(1) : "she flowers " + N(1)),
              std::string::npos)
        << heard.back();
  }
}

TEST_F(SpouseAndSwornPanelsTest, TheSwornAnswersAreSpokenByTheirCodes) {
  Show<ApplySwornPanel>(ApplySwornPanel::kName);
  EXPECT_EQ(Said(), (Lines{S("apply")}));
  const std::vector<std::pair<int, std::string>> apply = {
      {0, "applied"},     {1, "no team"},  {2, "few"},    {3, "you sworn"},
      {4, "other sworn"}, {5, "not open"}, {6, "offline"}};
  for (const auto& [result, heard] : apply) {
    // The event is raised directly, so this checks the panel's choice of text alone, without the
    // request or the message handling before it.
    SwornEvents::OnApplySworn.Raise(result);
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(heard)})) << result;
  }
  const std::vector<std::pair<int, std::string>> relieve = {
      {0, "relieved"}, {1, "not sworn"}, {2, "no gold"}, {3, "few members"}};
  for (const auto& [result, heard] : relieve) {
    SwornEvents::OnRelieveSworn.Raise(result);
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(heard)})) << result;
  }
  const std::vector<std::pair<int, std::string>> upgrade = {
      {1, "total low"},  {2, "甲 low"}, {3, "甲 lacks 石"}, {4, "no brother"},
      {5, "up no team"}, {6, "up few"}, {7, "top"}};
  // The name and the item are set for every code, though only 2 and 3 speak them: 3 turns item
  // 30822 into its table name and gives "甲 lacks 石". When the speech ends, the panel repeats the
  // current menu entry.
  for (const auto& [result, heard] : upgrade) {
    sworn::msg::SUpgradeSwornLevel m;
    m.result = result;
    m.brotherName = "甲";
    m.itemId = 30822;
    SwornEvents::OnUpgradeSwornLevel.Raise(m);
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(heard)})) << result;
    FinishSpeech();
    EXPECT_EQ(Said(), (Lines{S("apply")})) << result;
  }
  // Left at its default result, which counts as success. The two lines are queued one behind the
  // other: the first FinishSpeech lets "level up" start and the second brings back the menu entry.
  sworn::msg::SUpgradeSwornLevel ok;
  SwornEvents::OnUpgradeSwornLevel.Raise(ok);
  Pump(1);
  FinishSpeech();
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S("hooray"), S("level up"), S("apply")}));
}

TEST_F(SpouseAndSwornPanelsTest, TheReliefTakesTwoDoubleTapsAndThePasswordFirst) {
  SwornMgr::Instance().IsSworn = true;
  ApplySwornPanel* panel = Show<ApplySwornPanel>(ApplySwornPanel::kName);
  Select(2);
  Said();
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("sure")}));
  EXPECT_TRUE(testsupport::NothingSent());
  Swipe(D::Up);  // cancels the relief only
  EXPECT_TRUE(panel->IsShow());
  EXPECT_EQ(Said(), (Lines{S("relieve")}));
  // The cancelled attempt must not count, so it takes two taps again: one to ask, one to send.
  DoubleTap();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<sworn::msg::CRelieveSworn>(), nullptr);
  EXPECT_FALSE(panel->CanDouble());
  (*safety)->pending = true;
  // The panel was still waiting after the relief was sent. This answer, once its speech is over,
  // lets double taps work again for the password part.
  SwornEvents::OnRelieveSworn.Raise(1);
  Pump(1);
  FinishSpeech();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("password")}));
  EXPECT_EQ(panel->State(), ApplySwornPanel::Menu::VerifyPassword);
  OnlineMgr::Reset();
  // With a password pending the second tap leaves the panel and sends no relief.
  DoubleTap();
  EXPECT_FALSE(panel->IsShow());
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(SpouseAndSwornPanelsTest, TheSwornLevelNeedsAreSpokenBelowTheTop) {
  ApplySwornPanel* panel = Show<ApplySwornPanel>(ApplySwornPanel::kName);
  Select(1);
  Said();
  // Two level rows exist, so level 2 has nothing above it and the tap never reaches a
  // confirmation.
  SwornMgr::Instance().SwornLevel = 2;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("top")}));
  EXPECT_EQ(panel->State(), ApplySwornPanel::Menu::Menu);
  // The first item needs none: only the second, without the lead-in.
  SwornMgr::Instance().SwornLevel = 1;
  DoubleTap();
  // For level 1 the text gives the past total of 300, the single total of 100 and then two stones.
  // As there is no first item, the ",have" part is missing.
  EXPECT_EQ(Said(), (Lines{S("need " + N(300) + " " + N(100) + ",石 " + N(2) + ",confirm")}));
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<sworn::msg::CUpgradeSwornLevel>(), nullptr);
  EXPECT_EQ(panel->State(), ApplySwornPanel::Menu::WaitMenu);
  // While the answer is awaited, neither a tap nor a swipe may send again or leave the waiting
  // state.
  DoubleTap();
  Swipe(D::Up);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(panel->State(), ApplySwornPanel::Menu::WaitMenu);
}

TEST_F(SpouseAndSwornPanelsTest, TheAcceptancePopUpAnswersOnceAndAlwaysCloses) {
  auto application = std::make_shared<sworn::msg::SAcceptSworn>();
  application->brother = 7;
  application->brotherName = "甲";
  hub::ITeam::Member brother;
  // Must equal the applicant's id above: membership is what decides whether the pop-up stays open.
  brother.roleId = 7;
  // Outside the team: dropped without a word.
  AcceptSwornPanel* panel = Show<AcceptSwornPanel>(
      AcceptSwornPanel::kName, std::shared_ptr<const sworn::msg::SAcceptSworn>(application));
  EXPECT_FALSE(panel->IsShow());
  EXPECT_EQ(Said(), Lines{});
  (*team)->members = {brother};
  struct Case {
    bool accept;
    int reply;  // -1: none comes
    Lines heard;
  };
  // Code 9 is unknown and therefore silent, and -1 stands for no answer at all. Both must still
  // close the pop-up, so it can never stay open without a way out.
  const std::vector<Case> cases = {
      {true, 2, {S("accepted")}}, {false, 3, {S("refused")}}, {true, 9, {}}, {true, -1, {}}};
  for (const Case& c : cases) {
    // The explicit type matters: std::any gives its value back only under the exact type stored,
    // and a pointer to a non-const message would be a different one.
    Show<AcceptSwornPanel>(AcceptSwornPanel::kName,
                           std::shared_ptr<const sworn::msg::SAcceptSworn>(application));
    EXPECT_EQ(Said(), (Lines{S("甲 asks")}));
    OnlineMgr::Reset();
    if (c.accept)
      DoubleTap();
    else
      Swipe(D::Up);
    auto sent = testsupport::TakeSent<sworn::msg::CIfAcceptSworn>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->accept, c.accept);
    DoubleTap();  // answered: nothing more goes
    EXPECT_TRUE(testsupport::NothingSent());
    if (c.reply >= 0) {
      SwornEvents::OnIfAcceptSworn.Raise(c.reply);
      Pump(2);
      EXPECT_EQ(Said(), c.heard) << c.reply;
      FinishSpeech();
    } else {
      // Steps just past the wait, then updates the timers and pumps so the panel can notice that
      // the time has run out.
      Clock().Advance(AcceptSwornPanel::kReplyWaitSeconds + 0.1);
      Pump(1);
      TimeUtil::Update();
      Pump(1);
    }
    EXPECT_FALSE(panel->IsShow()) << c.reply;
  }
}

TEST_F(SpouseAndSwornPanelsTest, TheSwornPanelRefusesWhatItCanSee) {
  Show<SwornPanel>(SwornPanel::kName);
  EXPECT_EQ(Said(), (Lines{S("seek")}));
  for (const auto& [entry, heard] : std::vector<std::pair<int, std::string>>{
           {1, "no brother"}, {2, "no soul"}, {3, "no level"}}) {
    // Nothing has arrived from the server yet, so all three entries refuse by themselves.
    Select(entry);
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(heard)})) << entry;
  }
  sworn::msg::SSworns sworn;
  sworn.swornLevel = 1;
  sworn.brotherMaps[1] = {};
  // Courage 1 stands at level 0 and can still rise, while courage 2 at level 1 has reached its
  // last row. The two refusals at the end of this test depend on that difference.
  sworn.soulCourageId2levelMaps = {{1, 0}, {2, 1}};
  // Runs the message's own handler directly, as on arrival, so the panel that is already open
  // works on the new data.
  sworn.handle();
  Select(3);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("level " + N(1))}));
  Select(2);
  DoubleTap();  // into the soul menu
  Select(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("level low")}));
  // The same entry that was refused at sworn level 1 opens at level 2.
  SwornMgr::Instance().SwornLevel = 2;
  DoubleTap();  // the operations
  Said();
  // No raised courage: the base addition for every kind.
  Select(5);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(N(50) + " " + N(50) + " " + N(50))}));
  Select(0);
  Said();
  DoubleTap();  // no soul in force
  Select(4);
  Said();
  DoubleTap();
  Lines heard = Said();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0].find("courage list:"), std::string::npos) << heard[0];
  // The bag holds three stones: five are needed for courage 1, courage 2 is at its top.
  OnlineMgr::Reset();
  // The list starts on courage 1: its next level costs five stones and the bag has three.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("items low")}));
  ui::TouchList::OnTouchSelect.Raise(1);
  Pump(1);
  heard = Said();
  ASSERT_EQ(heard.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test; the
  // rest of the line is left open.
  EXPECT_EQ(heard[0].rfind(S("义 lv" + N(1) + " top,"), 0), 0u) << heard[0];
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("max")}));
  EXPECT_TRUE(testsupport::NothingSent());
}

// An entry of the soul says the highest rate a roll can reach: the rates of no possibility are
// left out, and none left says 0.
TEST_F(SpouseAndSwornPanelsTest, ASoulEntrySaysTheHighestRateARollCanReach) {
  struct Case {
    const char* name;
    std::vector<cfg::SwornSoulPropMaxRate> rates;  // (maxRate, possibility)
    int highest;
  };
  // In the first row 3000 has no chance and is dropped, and of 2000 and 2500 the larger wins even
  // though it is the less likely.
  const std::vector<Case> cases = {
      {"甲", {{3000, 0}, {2000, 5}, {2500, 1}}, 2500},
      {"乙", {{3000, 0}}, 0},
      {"丙", {}, 0},
  };
  std::vector<cfg::SwornSoulRandomPropertyCfg> rows;
  sworn::msg::PropList props;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    cfg::SwornSoulRandomPropertyCfg row;
    row.id = static_cast<int>(i) + 1;
    row.propertyName = cases[i].name;
    row.maxRatePossibly = cases[i].rates;
    rows.push_back(row);
    // The row id ties the rolled property to its table row, and list order follows the cases, so
    // index i selects case i below.
    props.push_back({row.id, 10, 1});
  }
  cfg::SwornSoulRandomPropertyCfg::Load(tools::TableWriter::Write(rows));
  sworn::msg::SSworns sworn;
  sworn.brotherMaps[1] = {};
  sworn.swornSoulInsId = 40;
  sworn.swornSoulProp = props;
  sworn.handle();
  Show<SwornPanel>(SwornPanel::kName, std::any(2));
  Said();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ui::TouchList::OnTouchSelect.Raise(static_cast<int>(i));
    Pump(1);
    EXPECT_EQ(Said(), (Lines{S(std::string(cases[i].name) + " up to " + N(cases[i].highest))}))
        << cases[i].name;
  }
}

// Shown on the soul menu (the parameter 1) a swipe up there hides the panel; shown later from
// the role panel (no parameter), the soul menu steps back to the main menu.
TEST_F(SpouseAndSwornPanelsTest, AShowWithoutAParameterForgetsTheSoulMenuStart) {
  sworn::msg::SSworns sworn;
  sworn.swornLevel = 1;
  sworn.brotherMaps[1] = {};
  sworn.handle();
  SwornPanel* panel = Show<SwornPanel>(SwornPanel::kName, std::any(1));
  ASSERT_EQ(panel->Level(), SwornPanel::Menu::SwornSoul);
  // The panel was opened on this menu, so there is no main menu beneath it to return to.
  Swipe(D::Up);
  EXPECT_FALSE(panel->IsShow());
  Show<SwornPanel>(SwornPanel::kName);
  ASSERT_EQ(panel->Level(), SwornPanel::Menu::Menu);
  Select(2);
  DoubleTap();
  ASSERT_EQ(panel->Level(), SwornPanel::Menu::SwornSoul);
  Said();
  // The same gesture on the same menu as before, but now with a different result. Had the earlier
  // start been remembered, the panel would hide here.
  Swipe(D::Up);
  EXPECT_TRUE(panel->IsShow());
  EXPECT_EQ(panel->Level(), SwornPanel::Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S("soul")}));
}

}  // namespace

}  // namespace spouse_and_sworn_panels_test
