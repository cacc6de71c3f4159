// The faction panel's paged lists, founding and applying: page counts, turning pages both ways
// with the page-limit texts and the last bar selected after a one-finger turn back, events and
// log newest first with their empty answers, the empty faction list, a removed member seen from
// the list or from a member's actions, a post change in place, the applicant list emptied by
// pushes, the founding level's history of names and a taken name, the application answers, and
// an admission while the panel is open.

#include <algorithm>

#include "features/faction/FactionPanelTestEnv.h"

namespace factionpaneltest {
namespace faction_panel_lists_test {

namespace {

constexpr int kFirstPage = ProjectUtils::TTS_ALREADY_FIRST_PAGE;
constexpr int kLastPage = ProjectUtils::TTS_ALREADY_LAST_PAGE;

bool SaidWith(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

FactionLogTo LogRecord(int n) {
  FactionLogTo r;
  r.content = "c" + std::to_string(n);
  r.pinyin = r.content + "-py";
  r.time = 1700000000 + n;
  return r;
}

std::vector<FactionLogTo> LogRecords(int count) {
  std::vector<FactionLogTo> out;
  for (int i = 0; i < count; ++i) out.push_back(LogRecord(i));
  return out;
}

}  // namespace

class FactionPanelListsTest : public FactionPanelTest {
 protected:
  void SetUp() override {
    FactionPanelTest::SetUp();
    auto texts = Texts();
    for (int id :
         {kFirstPage, kLastPage, P::TTS_NO_FACTION, P::TTS_TIP_NO_LOG, P::TTS_APPLY_FULL,
          P::TTS_MEMBER_FULL, P::TTS_APPLY_NO_FACTION, P::TTS_SAME_NAME, P::TTS_APPLY_SUCCEED,
          P::TTS_TIP_JOIN_FACTION_SUCCEED, P::TTS_CREATE_FACTION_SUCCEED})
      texts.push_back({id, Tx(id)});
    SetStrings(texts);
  }

  // Outside a faction: the list of all factions with `count` factions (ids 1 on).
  void OpenFactionList(int count) {
    Show();
    Steps(static_cast<int>(P::FactionFirstBMenu::Apply));
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionList>(), nullptr);
    std::vector<FactionInfoTo> factions;
    for (int i = 1; i <= count; ++i) factions.push_back(FactionRecord(i));
    testsupport::Deliver<SFactionList>(
        [&](SFactionList& m) { m.factionList = std::move(factions); });
    Pump(1);
  }

  // The founding level: the name parts (each name a first part and a second part), and the level
  // built by the frame's level builder, which the member list's reply runs on the selected
  // first-level entry (Create is the first).
  void EnterFounding() {
    auto part = [](int id, const std::string& s) {
      cfg::FactionName1Cfg r;
      r.id = id;
      r.content = s;
      r.pinyin = s + "-py";
      return r;
    };
    std::vector<cfg::FactionName1Cfg> first;
    std::vector<cfg::FactionName2Cfg> second;
    for (int i = 0; i < 30; ++i) {
      first.push_back(part(i, "x" + std::to_string(i)));
      cfg::FactionName2Cfg r;
      r.id = i;
      r.content = "y" + std::to_string(i);
      r.pinyin = r.content + "-py";
      second.push_back(r);
    }
    cfg::FactionName1Cfg::Load(tools::TableWriter::Write(first));
    cfg::FactionName2Cfg::Load(tools::TableWriter::Write(second));
    Utils::SeedRandom(7);
    Show();
    HaveMembers(4, 0);
    Pump(1);
    Said();
  }

  // The entry shown first, as its bar shows it.
  // An entry's first line (a member's or applicant's name), without its details.
  static std::string FirstLine(const std::string& t) { return t.substr(0, t.find_first_of("|\n")); }
  static Lines FirstLines(const Lines& texts) {
    Lines out;
    for (const std::string& t : texts) out.push_back(FirstLine(t));
    return out;
  }
  std::string FirstBar() { return FirstLine(Panel()->MenuTexts().front()); }
};

TEST_F(FactionPanelListsTest, PagesHoldTenEntriesAndAPartialPageCounts) {
  const struct { int count, pages; } cases[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}};
  for (const auto& c : cases) EXPECT_EQ(P::PageCount(c.count), c.pages) << c.count;
}

// 21 members in member order: the player (deputy), then m2001..m2020.
TEST_F(FactionPanelListsTest, MemberPagesTurnBothWaysAndStopAtEitherEnd) {
  InFaction(1);
  Show();
  ASSERT_NO_FATAL_FAILURE(OpenMembers(1, 20));
  ASSERT_EQ(Panel()->MenuTexts().size(), 10u);
  Said();

  TwoFingers(D::Right);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_TRUE(SaidWith(Said(), Tx(kFirstPage)));

  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->CurrentPage(), 1);
  EXPECT_EQ(Panel()->SecondIndex(), 0);
  ASSERT_EQ(Panel()->MenuTexts().size(), 10u);
  EXPECT_EQ(FirstBar(), "m2010");
  EXPECT_EQ(Panel()->InfoText(), Panel()->MenuTexts().front());
  EXPECT_TRUE(SaidWith(Said(), "m2010"));

  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->CurrentPage(), 2);
  ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
  EXPECT_EQ(FirstBar(), "m2020");
  Said();

  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->CurrentPage(), 2);
  EXPECT_TRUE(SaidWith(Said(), Tx(kLastPage)));

  // Back by two fingers to page 2 of 3, then one finger past its first bar: page 1 with its
  // tenth entry selected and spoken.
  TwoFingers(D::Right);
  ASSERT_EQ(Panel()->CurrentPage(), 1);
  Said();
  Swipe(D::Left);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_EQ(Panel()->SecondIndex(), 9);
  EXPECT_EQ(Panel()->InfoText(), Panel()->MenuTexts()[9]);
  EXPECT_TRUE(SaidWith(Said(), "m2009"));
}

TEST_F(FactionPanelListsTest, EventsAndLogAreListedNewestFirstWithTheirTimes) {
  const struct {
    First entry;
    bool events;
  } cases[] = {{First::Event, true}, {First::Log, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.events ? "events" : "log");
    Close();
    InFaction(4);
    Show();
    SelectFirst(c.entry);
    DoubleTap();
    if (c.events) {
      ASSERT_NE(testsupport::TakeSent<CFactionEvent>(), nullptr);
      testsupport::Deliver<SFactionEvent>([](SFactionEvent& m) { m.events = LogRecords(11); });
    } else {
      ASSERT_NE(testsupport::TakeSent<CFactionLog>(), nullptr);
      testsupport::Deliver<SFactionLog>([](SFactionLog& m) { m.logs = LogRecords(11); });
    }
    Pump(1);
    EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
    EXPECT_TRUE(Panel()->CanDouble());
    ASSERT_EQ(Panel()->MenuTexts().size(), 10u);
    EXPECT_EQ(Panel()->MenuTexts().front(), "c10|\n" + Utils::GetOneTime(1700000010, false, true));
    EXPECT_EQ(Panel()->MenuTTS().front().rfind(Utils::GetOneTime(1700000010, true, true) + ",", 0),
              0u);
    TwoFingers(D::Left);
    ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
    EXPECT_EQ(FirstBar(), "c0");
  }
}

TEST_F(FactionPanelListsTest, EmptyAnswersAreSaidAndTheFirstLevelComesBack) {
  // The log: its own text, the grid after it. The events: no text of their own, so the
  // failure is said and logged.
  const struct {
    First entry;
    int text;
    bool logged;
  } cases[] = {{First::Log, P::TTS_TIP_NO_LOG, false}, {First::Event, P::TTS_REQUEST_FAILED, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Close();
    Errors();
    InFaction(4);
    Show();
    SelectFirst(c.entry);
    DoubleTap();
    if (c.entry == First::Log)
      testsupport::Deliver<SFactionLog>([](SFactionLog&) {});
    else
      testsupport::Deliver<SFactionEvent>([](SFactionEvent&) {});
    Pump(1);
    EXPECT_EQ(Panel()->TipText(), Tx(c.text));
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(!Errors().empty(), c.logged);
  }
}

TEST_F(FactionPanelListsTest, AnEmptyFactionListIsSaidAndTheLastOneIsKeptForLaterPages) {
  ASSERT_NO_FATAL_FAILURE(OpenFactionList(0));
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_NO_FACTION));
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_TRUE(Panel()->CanDouble());

  Close();
  ASSERT_NO_FATAL_FAILURE(OpenFactionList(12));
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(FirstBar(), "t2604 f1 1");
  // Outside a faction a page turn leaves the info label to the next selection.
  const std::string info = Panel()->InfoText();
  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->CurrentPage(), 1);
  EXPECT_EQ(FirstBar(), "t2604 f11 1");
  EXPECT_EQ(Panel()->InfoText(), info);
}

TEST_F(FactionPanelListsTest, ARemovedMemberResetsTheListNowOrWhenThePlayerComesBackUp) {
  InFaction(1);
  Show();
  ASSERT_NO_FATAL_FAILURE(OpenMembers(1, 15));
  TwoFingers(D::Left);
  ASSERT_EQ(Panel()->CurrentPage(), 1);
  testsupport::Deliver<SDeleteFactionMember>(
      [](SDeleteFactionMember& m) { m.memberRoleId = 2003; });
  Pump(1);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_EQ(FirstLine(Panel()->MenuTexts()[3]), "m2004");

  // From another member's actions: noticed when the player comes back up.
  TwoFingers(D::Left);
  Steps(2);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  const std::int64_t open = Panel()->CurrentRoleId();
  testsupport::Deliver<SDeleteFactionMember>(
      [](SDeleteFactionMember& m) { m.memberRoleId = 2001; });
  Pump(1);
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_EQ(FirstLine(Panel()->MenuTexts()[1]), "m2002");

  // The member whose actions are open: back to the list at once.
  TwoFingers(D::Left);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  const std::int64_t shown = Panel()->CurrentRoleId();
  ASSERT_NE(shown, open);
  testsupport::Deliver<SDeleteFactionMember>(
      [&](SDeleteFactionMember& m) { m.memberRoleId = shown; });
  Pump(1);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(FactionPanelListsTest, APostChangeRefreshesTheEntryInPlace) {
  InFaction(1);
  Show();
  ASSERT_NO_FATAL_FAILURE(OpenMembers(1, 12));
  const Lines before = Panel()->MenuTexts();
  // m2005 rises to hall master: sorting would move it up, the page keeps it in place. A member
  // on the next page changes nothing either.
  for (std::int64_t id : {2005, 2011}) {
    testsupport::Deliver<SFactionJobChange>([&](SFactionJobChange& m) {
      m.roleId = id;
      m.job = 3;
    });
    Pump(1);
    EXPECT_EQ(FirstLines(Panel()->MenuTexts()), FirstLines(before)) << id;
    EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  }
  // Its entry now names the new post; the others are as they were.
  Lines after = Panel()->MenuTexts();
  EXPECT_NE(after[5].find("post3"), std::string::npos) << after[5];
  after[5] = before[5];
  EXPECT_EQ(after, before);
}

TEST_F(FactionPanelListsTest, ApplicationsRemovedWhileListedRefreshTheListThenEndIt) {
  InFaction(0);
  Applications({Role(3001, "a1"), Role(3002, "a2")});
  Show(P::Menu::Apply);
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  ASSERT_EQ(Panel()->MenuTexts().size(), 2u);
  Swipe(D::Right);
  ASSERT_EQ(Panel()->ThirdIndex(), 1);

  testsupport::Deliver<SDeleteFactionApplication>(
      [](SDeleteFactionApplication& m) { m.applicationRoleId = 3001; });
  Pump(1);
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_EQ(Panel()->ThirdIndex(), 0);
  EXPECT_EQ(FirstLines(Panel()->MenuTexts()), Lines{"a2"});

  testsupport::Deliver<SDeleteFactionApplication>(
      [](SDeleteFactionApplication& m) { m.applicationRoleId = 3002; });
  Pump(1);
  EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_NO_APPLY));
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->ManageEntries().front(), Manage::Apply);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(FactionPanelListsTest, ApplicationAnswersAreSaidAndTheFactionListComesBack) {
  const struct {
    int result, text;
  } cases[] = {{FactionResult::Success, P::TTS_APPLY_SUCCEED},
               {FactionResult::ApplicationFull, P::TTS_APPLY_FULL},
               {FactionResult::MemberFull, P::TTS_MEMBER_FULL},
               {FactionResult::NoFaction, P::TTS_APPLY_NO_FACTION}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    Close();
    ASSERT_NO_FATAL_FAILURE(OpenFactionList(3));
    testsupport::Deliver<SJoinFaction>([&](SJoinFaction& m) { m.result = c.result; });
    Pump(1);
    EXPECT_EQ(Panel()->TipText(), Tx(c.text));
    Heard();
    EXPECT_TRUE(Panel()->ListShown());
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  }
}

TEST_F(FactionPanelListsTest, AnAdmissionWhileOpenIsSaidWithTheFactionThenTheMembersMenu) {
  Show();
  ASSERT_FALSE(Panel()->BuiltForMember());
  Said();
  Record(FactionRecord());
  Standing(kFaction, 4);
  Pump(1);
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_TIP_JOIN_FACTION_SUCCEED) + "f7");
  Heard();
  EXPECT_TRUE(Panel()->BuiltForMember());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(FactionPanelListsTest, AStandingWithoutAFactionIsNoAdmission) {
  Show();
  Said();
  Standing(0, 0);
  Pump(1);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->TipText(), "");
  EXPECT_FALSE(Panel()->BuiltForMember());
}

TEST_F(FactionPanelListsTest, TheNameHistoryKeepsTenNamesAndGrowsAtTheEndPassed) {
  ASSERT_NO_FATAL_FAILURE(EnterFounding());
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
  const std::string firstName = Panel()->MenuTexts()[0];
  EXPECT_EQ(firstName.rfind("x", 0), 0u);
  EXPECT_NE(firstName.find('y'), std::string::npos);

  // Eleven names to the right: ten kept, the oldest gone, the newest shown and spoken.
  Lines drawn{firstName};
  for (int i = 0; i < 11; ++i) {
    Swipe(D::Right);
    drawn.push_back(Panel()->MenuTexts()[static_cast<std::size_t>(Panel()->SecondIndex())]);
  }
  ASSERT_EQ(Panel()->MenuTexts().size(), 10u);
  EXPECT_EQ(Panel()->SecondIndex(), 9);
  EXPECT_EQ(Panel()->MenuTexts(), Lines(drawn.end() - 10, drawn.end()));
  EXPECT_EQ(Panel()->InfoText(), drawn.back());
  EXPECT_TRUE(SaidWith(Said(), drawn.back()));

  // Inside the window the names come back unchanged.
  Swipe(D::Left);
  EXPECT_EQ(Panel()->InfoText(), drawn[drawn.size() - 2]);
  Swipe(D::Right);
  EXPECT_EQ(Panel()->InfoText(), drawn.back());

  // Past the oldest a new name goes in front and the newest goes; a right swipe returns to the
  // name shown before.
  for (int i = 0; i < 9; ++i) Swipe(D::Left);
  ASSERT_EQ(Panel()->SecondIndex(), 0);
  const std::string oldest = Panel()->InfoText();
  Swipe(D::Left);
  EXPECT_EQ(Panel()->SecondIndex(), 0);
  EXPECT_EQ(Panel()->MenuTexts().size(), 10u);
  EXPECT_EQ(Panel()->MenuTexts()[1], oldest);
  EXPECT_EQ(Panel()->MenuTexts().back(), drawn[drawn.size() - 2]);
  Swipe(D::Right);
  EXPECT_EQ(Panel()->InfoText(), oldest);

  // A slow swipe changes nothing; entering the level again starts a fresh history of one name.
  const Lines kept = Panel()->MenuTexts();
  Swipe(D::Right, 2.0f);
  EXPECT_EQ(Panel()->MenuTexts(), kept);
  EXPECT_EQ(Panel()->InfoText(), oldest);
  Swipe(D::Up);
  ASSERT_EQ(Panel()->Level(), Level::FirstMenu);
  HaveMembers(4, 0);
  Pump(1);
  EXPECT_EQ(Panel()->MenuTexts().size(), 1u);
}

TEST_F(FactionPanelListsTest, ATakenNameIsSaidAndItsConfirmationStandsAgain) {
  ASSERT_NO_FATAL_FAILURE(EnterFounding());
  const Lines names = Panel()->MenuTexts();
  testsupport::Deliver<SCreateFaction>(
      [](SCreateFaction& m) { m.result = FactionResult::HasSameName; });
  Pump(1);
  EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_SAME_NAME));
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->TipText(), "");
  // The confirmation pending: names are not browsed, and a swipe up withdraws it.
  Swipe(D::Right);
  EXPECT_EQ(Panel()->MenuTexts(), names);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->MenuTexts(), names);
  Swipe(D::Right);
  EXPECT_EQ(Panel()->MenuTexts().size(), 2u);
}

}  // namespace faction_panel_lists_test
}  // namespace factionpaneltest
