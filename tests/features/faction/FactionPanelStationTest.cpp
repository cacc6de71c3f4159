// The faction panel's walk to the station, renaming, the friend invitation's answer, the voice
// notice's playback and the idle repeat, with the navigation, the map, the bag and the team as
// stand-ins and the navigation and banquet panels as recording panels.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/Pinyin.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionActivityMsg.h"
#include "features/faction/FactionPanelTestEnv.h"
#include "hub/FactionEvents.h"
#include "hub/FriendEvent.h"
#include "hub/IBag.h"
#include "hub/INavigation.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "support/FakeVoiceKit.h"

namespace factionpaneltest {
namespace faction_panel_station_test {

namespace {

constexpr int kStationNpc = 501;
constexpr int kStationMap = 30;
constexpr int kOtherMap = 31;
constexpr int kToken = 9001;

// The navigation, the map, the bag and the team as the station and the rename ask them.
struct Way : hub::INavigation, hub::IWorld, hub::IBag, hub::ITeam {
  bool npcRoute = true;
  bool activityRoute = true;
  std::vector<std::string> asked;  // "npc <id>", "activity <type>", "stop"
  int map = kOtherMap;
  std::int64_t tokens = 1;
  int teamState = NoTeam;
  std::vector<std::int64_t> team;  // the team's role ids, leader first

  hub::NavData NavigateActivityNpc(int npcCfgId) override {
    asked.push_back("npc " + std::to_string(npcCfgId));
    hub::NavData d;
    d.canNav = npcRoute;
    d.targetName = "station npc";
    return d;
  }
  hub::NavData NavigateActivity(int type) override {
    asked.push_back("activity " + std::to_string(type));
    hub::NavData d;
    d.canNav = activityRoute;
    d.targetName = "banquet npc";
    return d;
  }
  void Stop() override { asked.push_back("stop"); }
  int MapCfgId() override { return map; }
  std::int64_t GetItemNum(int itemCfgId) override { return itemCfgId == kToken ? tokens : 0; }
  int GetTeamState() override { return teamState; }
  std::vector<Member> Members() override {
    std::vector<Member> out;
    for (std::int64_t id : team) {
      Member m;
      m.roleId = id;
      out.push_back(m);
    }
    return out;
  }
};

// The navigation panel as the faction panel opens it: what it was shown with is kept.
class FakeNavigationPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "NavigationPanel";
  static inline std::optional<hub::NavData> shownWith;

 protected:
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    const auto* data = std::any_cast<hub::NavData>(&param);
    shownWith = data != nullptr ? std::optional<hub::NavData>(*data) : std::nullopt;
  }
};

class FakeDrinkPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "DrinkAnswerPanel";
};

// The panel's steps that other parts of it reach (the double tap on the rename entry, the end
// of the prompt on Notice), taken as they are declared.
struct Reach : P {
  static constexpr auto changeName = &Reach::ChangeName;
  static constexpr auto noticeFinished = &Reach::OnNoticeTTSFinish;
  static constexpr auto lock = &Reach::Lock;
};

// The last line said is the speech of a prompt that ends with `text`.
bool EndsWith(const Lines& said, const std::string& text) {
  if (said.empty()) return false;
  const std::string& last = said.back();
  return last.rfind("[speech] ", 0) == 0 && last.size() >= text.size() &&
         last.compare(last.size() - text.size(), text.size(), text) == 0;
}

class FactionStationTest : public FactionPanelTest {
 protected:
  void SetUp() override {
    FactionPanelTest::SetUp();
    way = std::make_shared<Way>();
    nav.emplace(testsupport::kUse, way);
    map.emplace(testsupport::kUse, way);
    bag.emplace(testsupport::kUse, way);
    myTeam.emplace(testsupport::kUse, way);
    auto texts = Texts();
    for (int id :
         {P::TTS_TIP_TEAM_MEMBER_FALSE, P::TTS_CANCEL_CHANGE_NAME, P::TTS_CHANGE_NAME_SUCCEED,
          P::TTS_NAME_NOT_HANZI, P::TTS_NAME_OUT_OF_LENGHT, P::TTS_CHANGE_NAME_FAIL,
          P::TTS_NAME_NOT_LEGAL, P::TTS_TIP_APPLY_SUCCEED, P::TTS_MY_FULL, P::TTS_OTHER_FULL,
          P::TTS_ALREADY_FRIEND, P::TTS_OTHER_APPLY_FULL})  // the shared fixture has 2829
      texts.push_back({id, Tx(id)});
    texts.push_back({P::TTS_CHANGE_NAME_TWO_CONFIRM, "t2606 {0}"});
    texts.push_back({P::TTS_NAME_OUT_ITEM, "t2826 {0}"});
    SetStrings(texts);
    using C = cfg::Consts;
    C::FACTION_NPC_IN_STATION = kStationNpc;
    C::FACTION_RENAME_ITEM_CFG_ID = kToken;
    cfg::DrinkCfg drink;
    drink.id = 1;
    drink.mapCfgId = kStationMap;
    cfg::DrinkCfg::Load(tools::TableWriter::Write(std::vector<cfg::DrinkCfg>{drink}));
    cfg::ItemCfg token;
    token.id = kToken;
    token.name = "token";
    token.namePinyin = "token-py";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{token}));
    Pinyin::Reset();
    faction::FactionActivityManager::Instance().Reset();
    faction::FactionActivityManagerInit();
    ui::ViewRegistry views;
    views.AddView<FakeNavigationPanel>();
    views.AddView<FakeDrinkPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<FakeNavigationPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<FakeDrinkPanel>());
    WriteLayout(FakeNavigationPanel::kName, uitest::PanelLayout(FakeNavigationPanel::kName));
    WriteLayout(FakeDrinkPanel::kName, uitest::PanelLayout(FakeDrinkPanel::kName));
    FakeNavigationPanel::shownWith.reset();
  }

  void TearDown() override {
    using C = cfg::Consts;
    C::FACTION_NPC_IN_STATION = 0;
    C::FACTION_RENAME_ITEM_CFG_ID = 0;
    faction::FactionActivityManager::Instance().Reset();
    Pinyin::Reset();
    myTeam.reset();
    bag.reset();
    map.reset();
    nav.reset();
    FactionPanelTest::TearDown();
  }

  bool NavShown() { return Views().IsShow<FakeNavigationPanel>(); }
  bool DrinkShown() { return Views().IsShow<FakeDrinkPanel>(); }

  // Inside the faction with that post, the panel shown on the first level at `entry`, with
  // the player and two plain members known.
  void OpenAt(int job, First entry) {
    InFaction(job);
    HaveMembers(job, 2);
    Show();
    SelectFirst(entry);
    Said();
  }
  // The walk to the station started and its panel shown.
  void Walk() {
    OpenAt(4, First::Station);
    DoubleTap(3);
    ASSERT_TRUE(NavShown());
    way->asked.clear();
    Said();
  }

  // The leader on the management entry ChangeName.
  void AtRename() {
    InFaction(0);
    Show();
    SelectFirst(First::Manage);
    DoubleTap();
    const auto& entries = Panel()->ManageEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == Manage::ChangeName) Steps(static_cast<int>(i));
    Said();
  }
  void ChangeName() {
    (Panel()->*Reach::changeName)();
    Pump(1);
  }
  // The rename dialog opened and answered with a name it accepted.
  void NameAsked(const std::string& name) {
    AtRename();
    ChangeName();
    ASSERT_EQ(HostCalls("ChangeFactionName"), 1);
    ::FactionEvents::OnChangeFactionName2.Raise(name);
    Pump(1);
  }

  std::shared_ptr<Way> way;
  std::optional<testsupport::FakeProvider<hub::INavigation, Way>> nav;
  std::optional<testsupport::FakeProvider<hub::IWorld, Way>> map;
  std::optional<testsupport::FakeProvider<hub::IBag, Way>> bag;
  std::optional<testsupport::FakeProvider<hub::ITeam, Way>> myTeam;
};

// --- The walk to the station ------------------------------------------------------------------

TEST_F(FactionStationTest, TheWalkLeadsToTheStationNpcThenTheBanquetWithItsPanel) {
  OpenAt(4, First::Station);
  DoubleTap(3);
  EXPECT_EQ(way->asked, (Lines{"npc 501", "activity 14"}));
  ASSERT_TRUE(NavShown());
  ASSERT_TRUE(FakeNavigationPanel::shownWith.has_value());
  EXPECT_EQ(FakeNavigationPanel::shownWith->targetName, "banquet npc");
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_FALSE(Panel()->GridShown());
}

TEST_F(FactionStationTest, TheTeamCheckLetsOnlyAFactionTeamWalk) {
  struct Case {
    const char* name;
    int state;
    std::vector<std::int64_t> team;
    bool walks;
  };
  const Case cases[] = {
      {"no team", hub::ITeam::NoTeam, {}, true},
      {"a leader alone", hub::ITeam::TeamLeader, {kMe}, true},
      {"a leader with a stranger alone counts", hub::ITeam::TeamLeader, {kMe, 77}, false},
      {"a member among members", hub::ITeam::TeamMember, {2001, kMe, 2002}, true},
      {"a member beside a stranger", hub::ITeam::TeamMember, {2001, kMe, 77}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    way->teamState = c.state;
    way->team = c.team;
    way->asked.clear();
    OpenAt(4, First::Station);
    DoubleTap();
    if (c.walks) {
      EXPECT_EQ(way->asked.size(), 2u);
      EXPECT_EQ(Said(), Lines{});
    } else {
      EXPECT_EQ(way->asked, Lines{});
      EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_TEAM_MEMBER_FALSE))});
      EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_TIP_TEAM_MEMBER_FALSE));
      EXPECT_TRUE(Panel()->CanDouble());
    }
    Close();
    if (NavShown()) Views().HideView(ui::ViewTypeOf<FakeNavigationPanel>());
    Pump(1);
  }
}

TEST_F(FactionStationTest, WithoutAWayTheMenuStaysOrComesBack) {
  // No way to the station's NPC: nothing starts and the menu stays.
  way->npcRoute = false;
  OpenAt(4, First::Station);
  DoubleTap();
  EXPECT_EQ(way->asked, Lines{"npc 501"});
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_FALSE(NavShown());
  Close();
  // The banquet's way refused after the NPC's walk began: that walk is stopped, and its end
  // closes nothing.
  way->npcRoute = true;
  way->activityRoute = false;
  way->asked.clear();
  OpenAt(4, First::Station);
  DoubleTap();
  EXPECT_EQ(way->asked, (Lines{"npc 501", "activity 14", "stop"}));
  MapEvent::OnNavigationFinishedEnd.Raise();
  Pump(1);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(NavShown());
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
}

TEST_F(FactionStationTest, ArrivalClosesThePanelsAndOpensTheBanquetWhereItMay) {
  struct Case {
    const char* name;
    int map;
    bool quiz;
    int team;
    bool banquet;
  };
  const Case cases[] = {
      {"on the station's map", kStationMap, false, hub::ITeam::NoTeam, true},
      {"quiz open, no team", kStationMap, true, hub::ITeam::NoTeam, true},
      {"quiz closed, in a team", kStationMap, false, hub::ITeam::TeamLeader, true},
      {"quiz open, in a team", kStationMap, true, hub::ITeam::TeamLeader, false},
      {"elsewhere", kOtherMap, false, hub::ITeam::NoTeam, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    way->teamState = hub::ITeam::NoTeam;
    ASSERT_NO_FATAL_FAILURE(Walk());
    way->map = c.map;
    way->teamState = c.team;
    way->team = {kMe};
    if (c.quiz)
      testsupport::Deliver<factionactivity::msg::SOpenQuestion>(
          [](factionactivity::msg::SOpenQuestion&) {});
    MapEvent::OnNavigationFinishedStart.Raise();
    MapEvent::OnNavigationFinishedEnd.Raise();
    Pump(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(NavShown());
    EXPECT_EQ(DrinkShown(), c.banquet);
    if (DrinkShown()) Views().HideView(ui::ViewTypeOf<FakeDrinkPanel>());
    faction::FactionActivityManager::Instance().ClearRoleState();
    Pump(1);
  }
}

TEST_F(FactionStationTest, ACancelledWalkGivesTheMenuBackOrTheBanquetOnItsMap) {
  ASSERT_NO_FATAL_FAILURE(Walk());
  MapEvent::OnNavigationCancelStart.Raise();
  // The controller's stop after a cancel ends the walk too: it closes nothing.
  MapEvent::OnNavigationFinishedEnd.Raise();
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(1);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_TRUE(EndsWith(Said(), Tx(P::TTS_BACK_STATION)));
  Close();
  // Cancelled on the station's map: the banquet panel through the activity manager.
  ASSERT_NO_FATAL_FAILURE(Walk());
  way->map = kStationMap;
  MapEvent::OnNavigationCancelStart.Raise();
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(2);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(DrinkShown());
  EXPECT_FALSE(faction::FactionActivityManager::Instance().isShowPanel());
}

TEST_F(FactionStationTest, AWalkThePanelDidNotStartIsNotItsBusiness) {
  OpenAt(4, First::Info);
  way->map = kStationMap;
  MapEvent::OnNavigationFinishedStart.Raise();
  MapEvent::OnNavigationFinishedEnd.Raise();
  MapEvent::OnNavigationCancelStart.Raise();
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(2);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(DrinkShown());
  EXPECT_EQ(Said(), Lines{});
}

// --- Renaming ---------------------------------------------------------------------------------

TEST_F(FactionStationTest, WithoutATokenTheDialogStaysShut) {
  way->tokens = 0;
  AtRename();
  ChangeName();
  EXPECT_EQ(Said(), Lines{S("t2826 token")});
  EXPECT_EQ(HostCalls("ChangeFactionName"), 0);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(FactionStationTest, ARenameIsAskedThenSentAndItsResultSaid) {
  NameAsked("newname");
  EXPECT_EQ(Said(), Lines{S("t2606 newname")});
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_FALSE(Panel()->GridShown());
  ChangeName();
  auto sent = testsupport::TakeSent<CChangeFactionName>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->name, "newname");
  EXPECT_FALSE(Panel()->CanDouble());
  testsupport::Deliver<SChangeFactionName>([](SChangeFactionName& m) { m.result = 0; });
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_CHANGE_NAME_SUCCEED))});
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_TRUE(EndsWith(Said(), Tx(P::TTS_CHANGE_FACTION_NAME)));
  // The rename is over: a late answer is not taken.
  ::FactionEvents::OnChangeFactionName.Raise(1);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(FactionStationTest, EveryRenameResultHasItsTextAndGivesTheMenuBack) {
  const std::pair<int, std::string> cases[] = {
      {1, Tx(P::TTS_CHANGE_NAME_FAIL)},   {2, Tx(P::TTS_NAME_NOT_HANZI)},
      {3, Tx(P::TTS_NAME_OUT_OF_LENGHT)}, {4, "t2826 token"},
      {5, Tx(P::TTS_NAME_NOT_LEGAL)},     {9, Tx(P::TTS_REQUEST_FAILED)},
      {-1, Tx(P::TTS_REQUEST_FAILED)},
  };
  for (const auto& [result, text] : cases) {
    SCOPED_TRACE(result);
    NameAsked("newname");
    Heard();
    ChangeName();
    Said();
    testsupport::Deliver<SChangeFactionName>([r = result](SChangeFactionName& m) { m.result = r; });
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(text)});
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(Panel()->GridShown());
    Close();
    engine::AndroidHost::Instance().ClearCalls();
  }
}

TEST_F(FactionStationTest, ADialogCancelledOrANameRejectedByItEndsTheRename) {
  // The dialog's own check answers with a rename result.
  AtRename();
  ChangeName();
  EXPECT_FALSE(Panel()->CanDouble());
  ::FactionEvents::OnChangeFactionName.Raise(3);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_NAME_OUT_OF_LENGHT))});
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  Said();
  // Cancelled: said, the menu back, and a second tap opens the dialog afresh.
  ChangeName();
  ::FactionEvents::OnCancelChangeFactionName.Raise();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_CANCEL_CHANGE_NAME))});
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  Said();
  ChangeName();
  EXPECT_EQ(HostCalls("ChangeFactionName"), 3);
  EXPECT_EQ(testsupport::TakeSent<CChangeFactionName>(), nullptr);
}

TEST_F(FactionStationTest, ASwipeUpWithdrawsTheAskedName) {
  NameAsked("newname");
  Heard();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  ::FactionEvents::OnChangeFactionName.Raise(0);
  Pump(2);
  EXPECT_EQ(testsupport::TakeSent<CChangeFactionName>(), nullptr);
  Said();
  // Back on the entry, the next tap opens the dialog again rather than sending the old name.
  SelectFirst(First::Manage);
  DoubleTap();
  const auto& entries = Panel()->ManageEntries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == Manage::ChangeName) Steps(static_cast<int>(i));
  ChangeName();
  EXPECT_EQ(HostCalls("ChangeFactionName"), 2);
  EXPECT_EQ(testsupport::TakeSent<CChangeFactionName>(), nullptr);
}

TEST_F(FactionStationTest, ARenameByAPostThatLostTheRightIsRefused) {
  NameAsked("newname");
  Heard();
  OnlineMgr::Reset();
  Mgr().ClearRoleState();
  Said();
  // The post is gone with the role's faction: refused here, nothing sent.
  ChangeName();
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_NO_JURISDICTION))});
  EXPECT_EQ(testsupport::TakeSent<CChangeFactionName>(), nullptr);
}

// --- The friend invitation's answer -----------------------------------------------------------

TEST_F(FactionStationTest, AnInvitationsAnswerIsSaidAndTheMenuComesBack) {
  const std::pair<int, int> cases[] = {{0, P::TTS_TIP_APPLY_SUCCEED}, {1, P::TTS_MY_FULL},
                                       {2, P::TTS_OTHER_FULL},        {3, P::TTS_ALREADY_FRIEND},
                                       {4, P::TTS_OTHER_APPLY_FULL},  {7, P::TTS_REQUEST_FAILED}};
  for (const auto& [result, text] : cases) {
    SCOPED_TRACE(result);
    InFaction(4);
    Show();
    ASSERT_NO_FATAL_FAILURE(OpenMembers(4, 2));
    Steps(1);
    DoubleTap();
    Said();
    (Panel()->*Reach::lock)();
    ::FriendEvent::OnInviteResult.Raise(result);
    Pump(1);
    EXPECT_EQ(Said(), Lines{S(Tx(text))});
    EXPECT_EQ(Panel()->TipText(), Tx(text));
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(Panel()->GridShown());
    Close();
  }
  // An unlisted answer while the panel waits for nothing is not the panel's.
  InFaction(4);
  Show();
  Said();
  ::FriendEvent::OnInviteResult.Raise(7);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
}

// --- The voice notice -------------------------------------------------------------------------

TEST_F(FactionStationTest, TheNoticePlaysItsClipOrSaysThereIsNone) {
  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = testsupport::StartVoiceController(voice);
  ASSERT_NE(kit, nullptr);
  Pump(2);
  OpenAt(4, First::Notice);
  // The Notice prompt's end plays the notice: there is none.
  FinishSpeech();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_NOT_NOTICE))});
  EXPECT_FALSE(Panel()->Playing());
  FactionInfoTo record = FactionRecord();
  record.noticeUrl = "voice-7";
  Record(record);
  (Panel()->*Reach::noticeFinished)();
  EXPECT_TRUE(Panel()->Playing());
  VoiceEvent::OnPlayFail.Raise("voice-7");
  Pump(1);
  EXPECT_FALSE(Panel()->Playing());
}

TEST_F(FactionStationTest, ANoticeThatCannotPlayIsNotWaitedFor) {
  FactionInfoTo record = FactionRecord();
  record.noticeUrl = "voice-7";
  InFaction(4);
  Record(record);
  Show();
  SelectFirst(First::Notice);
  // No voice service has started: the playback is refused at once and reports nothing.
  (Panel()->*Reach::noticeFinished)();
  EXPECT_FALSE(Panel()->Playing());
}

// --- The idle repeat --------------------------------------------------------------------------

class FactionIdleTest : public FactionStationTest {
 protected:
  void SetUp() override {
    FactionStationTest::SetUp();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  }
  // Quiet for longer than the delay after the last tip: what the repeat says.
  Lines Quiet() {
    Said();
    QuietAfterTip(*Panel(), 3.5);
    return Said();
  }
};

TEST_F(FactionIdleTest, ThePromptComesBackAfterTheQuietButNotSooner) {
  OpenAt(4, First::Info);
  Said();
  QuietAfterTip(*Panel(), 2.5);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_TRUE(EndsWith(Quiet(), Tx(P::TTS_INFO)));
  world->guiding = true;
  EXPECT_EQ(Quiet(), Lines{});
}

TEST_F(FactionIdleTest, TheStationAndTheNoticeWaitForTheirWalkAndPlayback) {
  ASSERT_NO_FATAL_FAILURE(Walk());
  EXPECT_EQ(Quiet(), Lines{});
  Close();
  OpenAt(4, First::Notice);
  FactionInfoTo record = FactionRecord();
  record.noticeUrl = "voice-7";
  Record(record);
  VoiceMessageController* voice = nullptr;
  ASSERT_NE(testsupport::StartVoiceController(voice), nullptr);
  Pump(2);
  FinishSpeech();  // the Notice prompt's end plays the notice
  Pump(1);
  ASSERT_TRUE(Panel()->Playing());
  EXPECT_EQ(Quiet(), Lines{});
  VoiceEvent::OnPlaySucceed.Raise("voice-7");
  Pump(1);
  EXPECT_TRUE(EndsWith(Quiet(), Tx(P::TTS_NOTICE)));
}

TEST_F(FactionIdleTest, OnManagementOnlyAnAskedNameIsRepeated) {
  AtRename();
  EXPECT_EQ(Quiet(), Lines{});
  ChangeName();
  // The dialog is open: nothing to ask yet.
  EXPECT_EQ(Quiet(), Lines{});
  ::FactionEvents::OnChangeFactionName2.Raise("newname");
  Pump(1);
  Heard();
  EXPECT_EQ(Quiet(), Lines{S("t2606 newname")});
}

}  // namespace

}  // namespace faction_panel_station_test
}  // namespace factionpaneltest
