// The faction panel's prompt and entry texts: each level's title on the first prompt only, the
// page position only for a list of more than one page, the appointment list's title by the
// action chosen, the missing prompt outside a faction at an unknown position; a member's,
// the own faction's, a listed faction's and an applicant's shown and spoken texts with their
// bar labels, and rows missing from the tables.

#include "features/faction/FactionPanelTestEnv.h"
#include "hub/IPvp.h"

namespace factionpaneltest {
namespace faction_panel_tips_test {

namespace {

// The arena tiers by name, marked when spoken.
struct Arena : hub::IPvp {
  // The mark shows which form a caller asked for. The member case below expects the bare "tier2"
  // in the spoken text as well, so a request for the marked name there would fail it.
  std::string BloodyDuanWeiName(int rank, bool tts) override {
    return "tier" + std::to_string(rank) + (tts ? "-tts" : "");
  }
};

// Expected spoken texts pass their numbers through the same helper, so the cases check where a
// number stands and which number it is, not how it is worded.
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// A line as speech gets it: without the spaces at its end.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // The listed faction's template ends in " {4}", so an empty last argument leaves a space that
  // the recorded speech lacks. A string of spaces alone becomes empty.
  return s;
}

}  // namespace

class FactionPanelTipsTest : public FactionPanelTest {
 protected:
  void SetUp() override {
    FactionPanelTest::SetUp();
    arena.emplace();
  }
  void TearDown() override {
    // Taken down in reverse order: the arena goes while the base fixture still stands.
    arena.reset();
    FactionPanelTest::TearDown();
  }
  // Optional, so that the provider lives from SetUp to TearDown and not from the fixture's
  // construction.
  std::optional<testsupport::FakeProvider<hub::IPvp, Arena>> arena;
};

// --- The prompt -----------------------------------------------------------------------------

TEST_F(FactionPanelTipsTest, TheFirstPromptOnALevelCarriesItsTitleAndAMoveSpeaksTheEntryAlone) {
  // The standing and the record come before the panel opens, since the first level's entries
  // differ inside and outside a faction.
  InFaction(0);
  Show();
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MENU_FACTION) + "," + Tx(P::TTS_INFO))});
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_NOTICE))});

  // The member page: its title with the double-tap hint; one page, so no page position.
  Swipe(D::Left);
  // OpenMembers counts its steps from the first entry, so the selection must be back on Info
  // before the call. The outer macro is needed because an ASSERT inside a helper only leaves the
  // helper, not the test.
  ASSERT_NO_FATAL_FAILURE(OpenMembers(0, 2));
  // Said hands over the lines and forgets them, so they are kept here. Walking to Member speaks
  // entries too, which is why only the last line is compared.
  const Lines members = Said();
  ASSERT_FALSE(members.empty());
  EXPECT_EQ(members.back(), S(Tx(P::TTS_MENU_MEMBER) + "," + Tx(P::TTS_TIP_DOUBLE) +
                              Tx(P::TTS_OPERATION) + "," + Panel()->MenuTTS()[0]));
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S(Panel()->MenuTTS()[1])});

  // A member's actions.
  DoubleTap();
  // The tap falls on the second entry, member 2001. The player, as leader, holds the first one.
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MENU_OPERATION) + "," + Tx(P::TTS_MEMBER_INFO))});
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MEMBER_FRIEND))});

  // Back up: the level's title again, as the level is entered anew.
  Swipe(D::Up);
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  // The selection is not restored: the actions were opened from entry 1, yet the prompt speaks
  // entry 0.
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MENU_MEMBER) + "," + Tx(P::TTS_TIP_DOUBLE) +
                            Tx(P::TTS_OPERATION) + "," + Panel()->MenuTTS()[0])});
}

TEST_F(FactionPanelTipsTest, LevelsWithoutATitleSpeakTheirEntryAlone) {
  InFaction(0);
  Show();
  // The steps to the entry are spoken as well; the Said after it drops them, so that the next
  // check sees only the prompt of the new level.
  SelectFirst(First::Manage);
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_APPLY_LIST))});
  Swipe(D::Up);
  // This counts from the first entry again, so it relies on the swipe up having put the selection
  // back there.
  SelectFirst(First::Welfare);
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  ASSERT_FALSE(Panel()->MenuTTS().empty());
  // Compared with the panel's own spoken text, so the check is about the absence of a title and
  // not about the wording of the welfare entry.
  EXPECT_EQ(Said(), Lines{S(Panel()->MenuTTS()[0])});
}

TEST_F(FactionPanelTipsTest, ThePagePositionIsSpokenOnceAndOnlyForAListOfSeveralPages) {
  // The player counts too, so the lists hold 10, 11 and 26 members. Ten speak no page position and
  // eleven do, which fixes the page size at ten.
  const struct {
    int others;
    bool paged;
  } cases[] = {{9, false}, {10, true}, {25, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.others + 1) + " members");
    // The panel is closed before the faction changes, and lines or requests left from the previous
    // case are dropped.
    Close();
    InFaction(4);
    Show();
    Said();
    ASSERT_NO_FATAL_FAILURE(OpenMembers(4, c.others));
    // The comma belongs to the page position, so a list of one page leaves no empty part between
    // the title and the entry. Index 0 is the first page.
    const std::string page = c.paged ? ProjectUtils::GetPageTips(0) + "," : "";
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), S(Tx(P::TTS_MENU_MEMBER) + "," + Tx(P::TTS_TIP_DOUBLE) +
                             Tx(P::TTS_OPERATION) + "," + page + Panel()->MenuTTS()[0]));
    Swipe(D::Right);
    EXPECT_EQ(Said(), Lines{S(Panel()->MenuTTS()[1])});
  }
}

TEST_F(FactionPanelTipsTest, ARepeatedPromptCarriesTheTitleAndThePageAgain) {
  // SetUp leaves this delay at 0. With 1000 set here, the quiet of 0.5 below falls short and 1.5
  // exceeds it; TearDown puts it back to 0.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  InFaction(4);
  Show();
  ASSERT_NO_FATAL_FAILURE(OpenMembers(4, 12));
  // Moves off the first entry, so the repeat can be seen to speak the selected entry, index 1, and
  // not the top of the list.
  Swipe(D::Right);
  Said();
  // Not yet quiet long enough.
  QuietAfterTip(*Panel(), 0.5);
  EXPECT_TRUE(Said().empty());
  QuietAfterTip(*Panel(), 1.5);
  EXPECT_EQ(Said(),
            Lines{S(Tx(P::TTS_MENU_MEMBER) + "," + Tx(P::TTS_TIP_DOUBLE) + Tx(P::TTS_OPERATION) +
                    "," + ProjectUtils::GetPageTips(0) + "," + Panel()->MenuTTS()[1])});
  // The next move speaks the entry alone again.
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S(Panel()->MenuTTS()[2])});
}

TEST_F(FactionPanelTipsTest, OutsideAFactionTheFactionListHasItsTitleAndPagePosition) {
  // No standing was sent, so the panel opens outside a faction and its first entry is the founding
  // of one.
  Show();
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MENU_FACTION) + "," + Tx(P::TTS_CRAETE_FACTION))});
  Swipe(D::Right);
  DoubleTap();
  // Takes the request as well as checking it. The list page opens only once the server's answer is
  // delivered below.
  ASSERT_NE(testsupport::TakeSent<CFactionList>(), nullptr);
  std::vector<FactionInfoTo> factions;
  // Twelve factions exceed one page of ten, so the prompt must carry a page position.
  for (int i = 0; i < 12; ++i) factions.push_back(FactionRecord(100 + i));
  testsupport::Deliver<SFactionList>([&](SFactionList& m) { m.factionList = factions; });
  Pump(1);
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  const Lines list = Said();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back(), S(Trimmed(Tx(P::TTS_MENU_FACTION_LIST) + "," +
                                   ProjectUtils::GetPageTips(0) + "," + Panel()->MenuTTS()[0])));
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S(Trimmed(Panel()->MenuTTS()[1]))});
}

// --- A member's texts -----------------------------------------------------------------------

TEST_F(FactionPanelTipsTest, AMembersTextsTellPostLevelMeritsFightsTierAndPresence) {
  // Tiers 0 and -1 must give the same "no rank" text, and a fight time of 0 means no fight. The
  // last case fills both and also takes the member off line.
  const struct {
    const char* name;
    int fightTime;
    int tier;
    bool online;
    int offLine;
  } cases[] = {
      {"never in a faction fight, no tier, on line", 0, 0, true, 0},
      {"a negative tier is none", 0, -1, true, 0},
      {"a fight time and a tier, off line", 1700000000, 2, false, 7200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    InFaction(4);
    Show();
    SelectFirst(First::Member);
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
    // Post 1 is the deputy. OpenMembers is not used here because it would send its own plain
    // members in place of this record.
    FactionMemberInfoTo m = MemberRecord(2001, 1, 5000);
    m.roleInfo.level = 35;
    m.roleInfo.menpai = 2;
    m.roleInfo.online = c.online;
    m.roleInfo.offLineTime = c.offLine;
    m.meritWeek = 12;
    m.meritHistory = 340;
    m.pkTimes = 6;
    m.lastFactionFightTime = c.fightTime;
    m.bloodyCurRank = c.tier;
    // The player comes after the deputy (a lower post).
    Members({m, MemberRecord(kMe, 4, 10)});
    Pump(1);
    ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
    ASSERT_EQ(Panel()->MenuTexts().size(), 2u);
    // On line first: an off-line member stands after the player.
    const std::size_t at = c.online ? 0 : 1;

    const bool fought = c.fightTime != 0;
    const bool tiered = c.tier >= 1;
    // The shown text puts its parts on lines, with plain numbers. An off-line member gets the
    // off-line label and the time away in place of the current state.
    const std::string shown =
        "m2001\npost1\n35" + Tx(P::TTS_LEVEL) + "|\nschool2\n" + Tx(P::TTS_TOTAL_COMBAT) +
        ":5000\n" + Tx(P::TTS_WEEK_MERIT) + ":12\n" + Tx(P::TTS_ALL_MERIT) + ":340\n" +
        Tx(P::TTS_PK_TIME) + ":6\n" + Tx(P::TTS_JION_LAST_FACTIONFIGHT_TIME) + ":" +
        (fought ? Utils::GetOneTime(c.fightTime, false, true) : Tx(P::TTS_TIP_NULL)) + "\n" +
        Tx(P::TTS_BLOODY_CURRANK) + ":" + (tiered ? "tier2" : Tx(P::TTS_BLOODY_NORANK)) + "\n" +
        (c.online ? Tx(P::TTS_CURRENT_STATE) + ":" + Tx(P::TTS_ONLINE)
                  : Tx(P::TTS_OFFLINE) + ":" + Utils::SecondToTime(c.offLine, false, true));
    // The spoken text joins the same parts with commas, uses the spoken forms of numbers and
    // times, and takes the school's marked name. The tier keeps its unmarked name.
    const std::string spoken =
        "m2001,post1," + N(35) + Tx(P::TTS_LEVEL) + ",school2-tts," + Tx(P::TTS_TOTAL_COMBAT) +
        ":" + N(5000) + "," + Tx(P::TTS_WEEK_MERIT) + ":" + N(12) + "," + Tx(P::TTS_ALL_MERIT) +
        ":" + N(340) + "," + Tx(P::TTS_PK_TIME) + ":" + N(6) + "," +
        Tx(P::TTS_JION_LAST_FACTIONFIGHT_TIME) + ":" +
        (fought ? Utils::GetOneTime(c.fightTime, true, true) : Tx(P::TTS_TIP_NULL)) + "," +
        Tx(P::TTS_BLOODY_CURRANK) + ":" + (tiered ? "tier2" : Tx(P::TTS_BLOODY_NORANK)) + "," +
        (c.online ? Tx(P::TTS_CURRENT_STATE) + ":" + Tx(P::TTS_ONLINE)
                  : Tx(P::TTS_OFFLINE) + ":" + Utils::SecondToTime(c.offLine, true, true));
    EXPECT_EQ(Panel()->MenuTexts()[at], shown);
    EXPECT_EQ(Panel()->MenuTTS()[at], spoken);
    // The info label shows the whole text of the member selected.
    Steps(static_cast<int>(at));
    EXPECT_EQ(Panel()->InfoText(), shown);
  }
}

TEST_F(FactionPanelTipsTest, AMemberWithoutAPostRowHasEmptyTextsAndKeepsItsPlace) {
  InFaction(4);
  Show();
  SelectFirst(First::Member);
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
  // Drops errors logged so far, so that errors[0] below is the first one the member list causes.
  Errors();
  // Post 9 has no row; the table holds posts 0 to 4. With the lowest combat the member stands
  // last, at index 2.
  Members({MemberRecord(kMe, 4, 10), MemberRecord(2001, 4, 5), MemberRecord(2002, 9, 1)});
  Pump(1);
  ASSERT_EQ(Panel()->MenuTexts().size(), 3u);
  EXPECT_EQ(Panel()->MenuTexts()[2], "");
  EXPECT_EQ(Panel()->MenuTTS()[2], "");
  EXPECT_EQ(Panel()->MenuTexts()[1].substr(0, 6), "m2001\n");
  const Lines errors = Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "[FactionPanel.getOneMemberInfo] no post row for job 9");
}

// --- The own faction's texts ----------------------------------------------------------------

TEST_F(FactionPanelTipsTest, TheOwnFactionsTextsCountTheMembersHeldAndTellTheTopLevel) {
  // A levelUpBoom of -1 marks the top level, for which the panel tells that the level is full and
  // no number.
  auto row = [](int lv, int boom, int max) {
    cfg::FactionCfg r;
    r.id = lv;
    r.level = lv;
    r.levelUpBoom = boom;
    r.maxPeople = max;
    return r;
  };
  // Replaces the fixture's levels, which all hold 20 members, so that the two cases differ in
  // their maximum. SetUp loads the usual table again for the next test.
  cfg::FactionCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::FactionCfg>{row(1, 500, 20), row(2, -1, 40)}));
  const struct {
    int level;
    std::string shownBoom;
    std::string spokenBoom;
    std::string shownMax;
    std::string spokenMax;
  } cases[] = {
      {1, Tx(P::TTS_FACTION_UPGRADE_BOOM) + ":500", Tx(P::TTS_FACTION_UPGRADE_BOOM) + ":" + N(500),
       "20", N(20)},
      {2, Tx(P::TTS_FACTION_LEVEL_FULL), Tx(P::TTS_FACTION_LEVEL_FULL), "40", N(40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Close();
    Standing(kFaction, 4);
    FactionInfoTo f = FactionRecord(kFaction, c.level);
    f.activity = 321;
    f.rank = 5;
    // The record's own count is not what is told.
    f.memberNum = 99;
    f.lastFightLevel = 1;
    f.lastFightRank = 2;
    Record(f);
    Show();
    Said();
    // The count is the member list's: the entry asks for the members first, then the record.
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
    HaveMembers(4, 2);
    // The answer with the members does not open the page yet. It makes the panel ask for the
    // record, and only that second answer leads to the second level.
    ASSERT_EQ(Panel()->Level(), Level::FirstMenu);
    ASSERT_NE(testsupport::TakeSent<CMyFactionInfo>(), nullptr);
    Record(f);
    Pump(1);
    ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
    // The people line says 3, the player and two others from the member list, although the record
    // claims 99.
    const std::string shown =
        "f7|\n" + Tx(P::TTS_FACTION_LEADER) + ":boss\n" + std::to_string(c.level) +
        Tx(P::TTS_LEVEL) + "\n" + Tx(P::TTS_FACTION_PEOPLE) + ":3\n" +
        Tx(P::TTS_FACTION_MAX_PEOPLE) + ":" + c.shownMax + "\n" + Tx(P::TTS_FACTION_BOOM) +
        ":321\n" + c.shownBoom + "\n" + Tx(P::TTS_FACTION_RANK) + ":5\n" +
        Tx(P::TTS_FACTIONFIGHT_RANK) + ":" + FactionManager::GetLastFactionFightRank(1, 2, false);
    const std::string spoken =
        "f7," + Tx(P::TTS_FACTION_LEADER) + ":boss," + N(c.level) + Tx(P::TTS_LEVEL) + "," +
        Tx(P::TTS_FACTION_PEOPLE) + ":" + N(3) + "," + Tx(P::TTS_FACTION_MAX_PEOPLE) + ":" +
        c.spokenMax + "," + Tx(P::TTS_FACTION_BOOM) + ":" + N(321) + "," + c.spokenBoom + "," +
        Tx(P::TTS_FACTION_RANK) + ":" + N(5) + "," + Tx(P::TTS_FACTIONFIGHT_RANK) + ":" +
        FactionManager::GetLastFactionFightRank(1, 2, true);
    // The entry is the name; the info label holds the whole text.
    ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
    EXPECT_EQ(Panel()->MenuTexts()[0], "f7");
    EXPECT_EQ(Panel()->InfoText(), shown);
    EXPECT_EQ(Panel()->MenuTTS()[0], spoken);
    // Only the name is shown as the entry, but the whole text is spoken. This page has no title in
    // front.
    EXPECT_EQ(Said(), Lines{S(spoken)});
  }
}

// --- A listed faction's texts ---------------------------------------------------------------

TEST_F(FactionPanelTipsTest,
       AListedFactionTellsItsFreePlacesAndAFactionWithoutALevelKeepsItsPlace) {
  Show();
  Swipe(D::Right);
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CFactionList>(), nullptr);
  // Level 1 holds 20.
  auto listed = [](int id, int level, int members) {
    FactionInfoTo f = FactionRecord(id, level);
    f.memberNum = members;
    f.lastFightLevel = 2;
    f.lastFightRank = 1;
    return f;
  };
  // Clears earlier errors, so that the missing level row found below can only come from this list.
  Errors();
  testsupport::Deliver<SFactionList>([&](SFactionList& m) {
    m.factionList = {listed(1, 1, 15), listed(2, 1, 20), listed(3, 1, 23), listed(4, 8, 1),
                     listed(5, 1, 0)};
  });
  Pump(1);
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  ASSERT_EQ(Panel()->MenuTexts().size(), 5u);
  const std::string shownFight = FactionManager::GetLastFactionFightRank(2, 1, false);
  const std::string spokenFight = FactionManager::GetLastFactionFightRank(2, 1, true);
  // Free places are the level's maximum less the members: 20 - 15 = 5, 20 - 20 = 0, 20 - 23 = -3.
  // Zero is still spoken; the negative count leaves an empty argument, hence two spaces after
  // "boss". Level 8 has no row.
  const struct {
    std::size_t index;
    std::string shown;
    std::string spoken;
  } cases[] = {
      {0, "t2604 f1 1| boss 5 " + shownFight,
       "t2604 f1 " + N(1) + " boss " + N(5) + " " + spokenFight},
      {1, "t2604 f2 1| boss 0 " + shownFight,
       "t2604 f2 " + N(1) + " boss " + N(0) + " " + spokenFight},
      // Over-full: shown negative, not spoken.
      {2, "t2604 f3 1| boss -3 " + shownFight, "t2604 f3 " + N(1) + " boss  " + spokenFight},
      // A level without a row: no texts, the entry still stands for the fourth faction.
      {3, "", ""},
      {4, "t2604 f5 1| boss 20 " + shownFight,
       "t2604 f5 " + N(1) + " boss " + N(20) + " " + spokenFight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.index));
    EXPECT_EQ(Panel()->MenuTexts()[c.index], c.shown);
    EXPECT_EQ(Panel()->MenuTTS()[c.index], c.spoken);
  }
  const Lines errors = Errors();
  // Searched for and not taken by index, as its position among the logged errors does not matter
  // here.
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "[FactionPanel.getOneFactionInfo] no faction level row for level 8"),
            errors.end());
}

// --- An applicant's texts -------------------------------------------------------------------

TEST_F(FactionPanelTipsTest, AnApplicantIsToldByNameLevelAndSchool) {
  InFaction(0);
  FactionBaseRoleInfo a = Role(3001, "a1", 28);
  a.menpai = 3;
  // Delivered before the panel opens, because this opening goes straight to the third level and
  // reads the applications already held.
  Applications({a});
  Show(P::Menu::Apply);
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
  EXPECT_EQ(Panel()->MenuTexts()[0], "a1\n\n28" + Tx(P::TTS_LEVEL) + "|\n\nschool3\n\n");
  EXPECT_EQ(Panel()->MenuTTS()[0], "a1," + N(28) + Tx(P::TTS_LEVEL) + ",school3-tts,");
  // An applicant's entry and info label hold the same text, unlike the own faction, whose entry is
  // the name alone.
  EXPECT_EQ(Panel()->InfoText(), Panel()->MenuTexts()[0]);
}

}  // namespace faction_panel_tips_test
}  // namespace factionpaneltest
