// The faction panel's frame: the first level for every post and outside a faction, the
// management entries by post, a member's actions by the appoint and kick rules (kept by action,
// not position), the single-entry levels (information, quit, impeachment, voice mail), the
// welfare, the reminder's shortcut to the applicants, an unknown show parameter, the up and down
// swipes with their team chat and time limit, the return from the combat details, the lock
// ending after a local refusal, an action not built yet and a refused speech, the host's rename
// answers taken only with the panel's dialog open, and what hiding leaves.

#include "audio/VoiceEvent.h"
#include "features/faction/FactionPanelTestEnv.h"
#include "hub/FriendEvent.h"
#include "hub/MapEvent.h"

namespace factionpaneltest {
namespace faction_panel_test {

namespace {

std::vector<std::string> TextsOf(const std::vector<int>& ids) {
  std::vector<std::string> out;
  for (int id : ids) out.push_back(Tx(id));
  return out;
}

}  // namespace

// --- The first level ------------------------------------------------------------------------

TEST_F(FactionPanelTest, FirstLevelOffersManagementToThePostsThatManage) {
  const std::vector<First> managing{
      First::Info,        First::Notice,  First::Member,  First::Manage,  First::Event, First::Log,
      First::FactionList, First::Station, First::Welfare, First::Explain, First::Exit};
  std::vector<First> plain = managing;
  plain.erase(plain.begin() + 3);
  const struct {
    int job;
    std::vector<First> entries;
  } cases[] = {{0, managing}, {1, managing}, {2, managing}, {3, plain}, {4, plain}};
  for (const auto& c : cases) {
    SCOPED_TRACE("post " + std::to_string(c.job));
    Close();
    InFaction(c.job);
    Show();
    EXPECT_TRUE(Panel()->BuiltForMember());
    EXPECT_EQ(Panel()->FirstEntries(), c.entries);
    ASSERT_EQ(Panel()->MenuTexts().size(), c.entries.size());
    EXPECT_EQ(Panel()->MenuTexts()[0], Tx(P::TTS_INFO));
    EXPECT_EQ(Panel()->MenuTexts().back(), Tx(P::TTS_EXIT));
    // The explanation is followed by the guide's intro when spoken, not when shown.
    const std::size_t explain = c.entries.size() - 2;
    EXPECT_EQ(Panel()->MenuTexts()[explain], Tx(P::TTS_FACTION_FUNCTION_EXPLAIN));
    EXPECT_EQ(Panel()->MenuTTS()[explain], Tx(P::TTS_FACTION_FUNCTION_EXPLAIN) + kIntro);
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_FALSE(Panel()->ListShown());
    EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MENU_FACTION) + "," + Tx(P::TTS_INFO))});
  }
}

TEST_F(FactionPanelTest, OutsideAFactionTheFirstLevelFoundsAppliesAndExplains) {
  Show();
  EXPECT_FALSE(Panel()->BuiltForMember());
  EXPECT_EQ(Panel()->MenuTexts(), TextsOf({P::TTS_CRAETE_FACTION, P::TTS_APPLY_FACTION,
                                           P::TTS_FACTION_FUNCTION_EXPLAIN}));
  EXPECT_EQ(Panel()->MenuTTS()[2], Tx(P::TTS_FACTION_FUNCTION_EXPLAIN) + kIntro);
  EXPECT_TRUE(Panel()->GridShown());
  // Applying asks for the factions and waits for them with the grid hidden.
  Swipe(D::Right);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CFactionList>(), nullptr);
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_FALSE(Panel()->GridShown());
}

TEST_F(FactionPanelTest, AShowParameterOtherThanMenuOrApplyBuildsNothing) {
  InFaction(0);
  Show(5);
  EXPECT_EQ(Errors(), Lines{"[FactionPanel.onShow] the show parameter is neither Menu nor Apply"});
  EXPECT_TRUE(Panel()->MenuTexts().empty());
  EXPECT_TRUE(Said().empty());
  // The main menu's int parameter opens the menu tree.
  Show(0);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MENU_FACTION) + "," + Tx(P::TTS_INFO))});
}

// --- The second and third levels ------------------------------------------------------------

TEST_F(FactionPanelTest, ManagementEntriesFollowThePostsRights) {
  const struct {
    int job;
    std::vector<Manage> entries;
    std::vector<int> texts;
  } cases[] = {
      // The leader renames and never impeaches.
      {0,
       {Manage::Apply, Manage::Mail, Manage::SendNotice, Manage::ChangeName},
       {P::TTS_APPLY_LIST, P::TTS_MAIL, P::TTS_SEND_NOTICE, P::TTS_CHANGE_FACTION_NAME}},
      {1,
       {Manage::Apply, Manage::SendNotice, Manage::Impeach},
       {P::TTS_APPLY_LIST, P::TTS_SEND_NOTICE, P::TTS_IMPEACH}},
      {2, {Manage::Mail, Manage::Impeach}, {P::TTS_MAIL, P::TTS_IMPEACH}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("post " + std::to_string(c.job));
    Close();
    InFaction(c.job);
    Show();
    SelectFirst(First::Manage);
    Said();
    DoubleTap();
    EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
    EXPECT_EQ(Panel()->ManageEntries(), c.entries);
    EXPECT_EQ(Panel()->MenuTexts(), TextsOf(c.texts));
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_EQ(Said(), Lines{S(Tx(c.texts[0]))});
  }
}

TEST_F(FactionPanelTest, AMembersActionsFollowTheAppointAndKickRules) {
  const struct {
    const char* name;
    int myJob;
    int memberJob;
    int position;  // on the member page
    std::vector<Action> actions;
  } cases[] = {
      {"a plain member before the first other member",
       4,
       4,
       0,
       {Action::Info, Action::Friend, Action::Appoint}},
      {"a plain member", 4, 4, 1, {Action::Info, Action::Friend}},
      {"an elder without the kick right", 2, 4, 1, {Action::Info, Action::Friend, Action::Appoint}},
      // Without Appoint the expulsion stands third: it is kept as what it does.
      {"a hall master with the kick right", 3, 4, 1, {Action::Info, Action::Friend, Action::Out}},
      {"a deputy", 1, 4, 1, {Action::Info, Action::Friend, Action::Appoint, Action::Out}},
      {"a deputy before another deputy", 1, 1, 1, {Action::Info, Action::Friend}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    InFaction(c.myJob);
    Show();
    SelectFirst(First::Member);
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
    // With position 0 the player stands after the other two (a lower combat).
    const int myCombat = c.position == 0 ? 1 : 1000;
    Members({MemberRecord(kMe, c.myJob, myCombat), MemberRecord(2001, c.memberJob, 900),
             MemberRecord(2002, c.memberJob, 800)});
    Pump(1);
    ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
    EXPECT_TRUE(Panel()->ListShown());
    EXPECT_TRUE(Panel()->CanDouble());
    Steps(c.position);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    EXPECT_EQ(Panel()->CurrentRoleId(), 2001);
    EXPECT_EQ(Panel()->MemberActions(), c.actions);
    EXPECT_EQ(Panel()->MenuTexts().size(), c.actions.size());
    EXPECT_TRUE(Panel()->GridShown());
  }
}

TEST_F(FactionPanelTest, BackUpFromAMembersActionsSelectsTheFirstMemberOfThePage) {
  InFaction(1);
  Show();
  ASSERT_NO_FATAL_FAILURE(OpenMembers(1, 4));
  Steps(3);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  Said();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->SecondIndex(), 0);
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_TRUE(Panel()->ListShown());
  EXPECT_EQ(Panel()->MenuTexts().size(), 5u);
  // The player's own entry offers nothing.
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_TIP_NOT_OPERATION_MYSELF));
}

TEST_F(FactionPanelTest, TheFactionsInformationOpensWhenItsRecordArrives) {
  InFaction(4);
  Show();
  // A record that arrives while another entry is selected opens nothing.
  Swipe(D::Right);
  Record(FactionRecord());
  Pump(1);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  Swipe(D::Left);
  Said();
  // The members first (their count is told), then the record; the members open no list here.
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CFactionMembers>(), nullptr);
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_FALSE(Panel()->GridShown());
  HaveMembers(4, 2);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_NE(testsupport::TakeSent<CMyFactionInfo>(), nullptr);
  Record(FactionRecord());
  Pump(1);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->CanDouble());
  // One entry, labelled by the faction's name; the whole description in the info label.
  ASSERT_EQ(Panel()->MenuTexts().size(), 1u);
  const std::string info = Panel()->InfoText();
  EXPECT_FALSE(info.empty());
  EXPECT_EQ(Panel()->MenuTexts()[0], info.substr(0, info.find('|')));
  EXPECT_FALSE(Panel()->GridShown());
  EXPECT_FALSE(Panel()->ListShown());
}

TEST_F(FactionPanelTest, SingleEntryLevelsSayWhatTheyConfirmOrRecord) {
  const std::string exitShown =
      Tx(P::TTS_TIP_CONFIRM_EXIT) + "," + Tx(P::TTS_TIP_CONFIRM) + "," + Tx(P::TTS_TIP_UP_CANCEL);
  const std::string impeach =
      Tx(P::TTS_TIP_CONFIRM_IMPEACH) + Tx(P::TTS_TIP_CONFIRM) + "," + Tx(P::TTS_TIP_UP_CANCEL);
  const std::string mail = Tx(P::TTS_SAY_MAIL) + "," + Tx(P::TTS_RECORD) + "," + Tx(P::TTS_TIP_UP);
  const std::string notice =
      Tx(P::TTS_SAY_NOTICE) + "," + Tx(P::TTS_RECORD) + "," + Tx(P::TTS_TIP_UP);
  const struct {
    const char* name;
    int job;
    First first;
    std::optional<Manage> manage;
    std::string shown, info;
    bool record;
  } cases[] = {
      {"quit", 4, First::Exit, std::nullopt, exitShown, "", false},
      {"impeachment", 1, First::Manage, Manage::Impeach, Tx(P::TTS_TIP_CONFIRM_IMPEACH), impeach,
       false},
      {"voice mail", 0, First::Manage, Manage::Mail, Tx(P::TTS_SAY_MAIL), mail, true},
      {"voice notice", 1, First::Manage, Manage::SendNotice, Tx(P::TTS_SAY_NOTICE), notice, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    InFaction(c.job);
    Show();
    world->teamChatHidden = 0;
    SelectFirst(c.first);
    Said();
    DoubleTap();
    if (c.manage) {
      const auto& entries = Panel()->ManageEntries();
      for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == *c.manage) Steps(static_cast<int>(i));
      Said();
      DoubleTap();
    }
    ASSERT_EQ(Panel()->MenuTexts(), Lines{c.shown});
    EXPECT_EQ(Said(), Lines{S(c.info.empty() ? c.shown : c.info)});
    EXPECT_EQ(Panel()->InfoText(), c.info);
    EXPECT_FALSE(Panel()->GridShown());
    EXPECT_FALSE(Panel()->ListShown());
    EXPECT_EQ(Panel()->RecordShown(), c.record);
    EXPECT_EQ(world->teamChatHidden, c.record ? 1 : 0);
    // Back up, the record button goes.
    Swipe(D::Up);
    EXPECT_FALSE(Panel()->RecordShown());
  }
}

TEST_F(FactionPanelTest, WelfareListsTheLivingSkillsEachLevelOpensInFileOrder) {
  InFaction(4);
  Show();
  SelectFirst(First::Welfare);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->GridShown());
  auto spoken = [](const std::string& name) { return Utils::GetTTSText(name, name + "-py") + ","; };
  // Level 1 opens nothing; the table lists level 3 before level 2; a type with two skills
  // names both in the skills' file order.
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"t2834 3:mining,", "t2834 2:cooking,brewing,mining,"}));
  EXPECT_EQ(Panel()->MenuTTS(),
            (Lines{"t2834 " + Utils::GetNumberTTSText(3) + ":" + spoken("mining"),
                   "t2834 " + Utils::GetNumberTTSText(2) + ":" + spoken("cooking") +
                       spoken("brewing") + spoken("mining")}));
}

// --- The reminder's shortcut ----------------------------------------------------------------

TEST_F(FactionPanelTest, TheApplicationShortcutOpensTheApplicantsOrSaysWhyNot) {
  const struct {
    const char* name;
    int job;  // -1: outside a faction
    int applicants;
    int said;  // 0: nothing before the level
    Level level;
  } cases[] = {
      {"a leader with applicants", 0, 2, 0, Level::ThirdMenu},
      {"a leader without applicants", 0, 0, P::TTS_NO_APPLY, Level::SecondMenu},
      {"an elder without the right", 2, 0, P::TTS_TIP_NO_JURISDICTION, Level::SecondMenu},
      {"a plain member", 4, 0, P::TTS_TIP_NO_JURISDICTION, Level::FirstMenu},
      {"outside a faction", -1, 0, 0, Level::FirstMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Mgr().ClearRoleState();
    if (c.job >= 0) InFaction(c.job);
    std::vector<FactionBaseRoleInfo> applicants;
    for (int i = 0; i < c.applicants; ++i) applicants.push_back(Role(3001 + i, "a"));
    Applications(applicants);
    Show(1);
    if (c.said != 0) {
      // Until the reason has been said nothing acts on the old level.
      EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
      EXPECT_EQ(Panel()->TipText(), Tx(c.said));
      EXPECT_FALSE(Panel()->CanDouble());
      EXPECT_FALSE(Panel()->GridShown());
      Heard();
    }
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->BuiltForMember(), c.job >= 0);
    if (c.level == Level::ThirdMenu) {
      EXPECT_TRUE(Panel()->ListShown());
      EXPECT_EQ(Panel()->MenuTexts().size(), 2u);
      EXPECT_FALSE(HintController::Instance()->HasFactionApplyRaw());
    } else {
      EXPECT_TRUE(Panel()->GridShown());
    }
    if (c.level == Level::SecondMenu) {
      ASSERT_FALSE(Panel()->ManageEntries().empty());
      EXPECT_EQ(Panel()->SecondIndex(), 0);
    }
  }
}

// --- Swipes ---------------------------------------------------------------------------------

TEST_F(FactionPanelTest, ASwipeUpOnTheFirstLevelClosesAndBringsBackTheLeadersTeamChat) {
  const struct {
    int teamState;
    int shown;
  } cases[] = {{hub::ITeam::NoTeam, 0}, {hub::ITeam::TeamLeader, 1}, {hub::ITeam::TeamMember, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("team state " + std::to_string(c.teamState));
    world->teamState = c.teamState;
    world->teamChatShown = 0;
    Close();
    world->control.clear();
    InFaction(4);
    Show();
    Swipe(D::Up);
    Pump(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(world->teamChatShown, c.shown);
    EXPECT_EQ(world->control, (std::vector<bool>{false, true}));
  }
}

TEST_F(FactionPanelTest, BackOnTheFirstLevelTheTreeIsTheOneThePanelWasBuiltFor) {
  InFaction(0);
  Show();
  SelectFirst(First::Manage);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  // Leaving the faction under the panel changes the tree only when the panel is built anew.
  Mgr().ClearRoleState();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Panel()->FirstIndex(), 0);
  EXPECT_TRUE(Panel()->BuiltForMember());
  // A member's tree for the post the manager holds now (a plain member's: no management).
  EXPECT_EQ(Panel()->MenuTexts().size(), 10u);
  Show();
  EXPECT_FALSE(Panel()->BuiltForMember());
  EXPECT_EQ(Panel()->MenuTexts().size(), 3u);
}

TEST_F(FactionPanelTest, ASwipeDownClosesEveryPanelFromAnyLevel) {
  InFaction(0);
  Show();
  SelectFirst(First::Manage);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  Said();
  Swipe(D::Down);
  EXPECT_EQ(Said(), Lines{S(Tx(ProjectUtils::TTS_CLOSE_PANEL))});
  Heard();
  EXPECT_FALSE(Shown());
}

TEST_F(FactionPanelTest, SlowSwipesAndSwipesWhileWaitingAreIgnored) {
  InFaction(0);
  Show();
  SelectFirst(First::Manage);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
  // Longer than TOUCH_MIN_TIME (500 ms): neither back nor closed.
  Swipe(D::Up, 0.6f);
  Swipe(D::Down, 0.6f);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  ASSERT_EQ(Panel()->Level(), Level::FirstMenu);
  // Waiting for the members.
  SelectFirst(First::Member);
  DoubleTap();
  ASSERT_FALSE(Panel()->CanDouble());
  Swipe(D::Up);
  Swipe(D::Down);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
}

TEST_F(FactionPanelTest, BackFromTheCombatDetailsSpeaksTheSameEntryAgain) {
  InFaction(1);
  Show();
  ASSERT_NO_FATAL_FAILURE(OpenMembers(1, 2));
  Swipe(D::Right);
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  Swipe(D::Right);
  Said();
  Panel()->ShowChildView(FakeCombatPanel::kName);
  Pump(2);
  ASSERT_FALSE(Shown());
  Views().GetView<FakeCombatPanel>()->Hide();
  Pump(2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_EQ(Panel()->ThirdIndex(), 1);
  EXPECT_EQ(Panel()->CurrentRoleId(), 2001);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_MENU_OPERATION) + "," + Tx(P::TTS_MEMBER_FRIEND))});
}

// --- The lock always ends -------------------------------------------------------------------

TEST_F(FactionPanelTest, ARequestTheManagerRefusesIsSaidAndTheMenuComesBack) {
  InFaction(4);
  Show();
  // The faction is gone under the menu built for a member.
  Mgr().ClearRoleState();
  SelectFirst(First::Member);
  Said();
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Errors(), Lines{"[FactionManager.getFactionMembers]   not in faction "});
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_REQUEST_NOT_SENT))});
  EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_REQUEST_NOT_SENT));
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
}

TEST_F(FactionPanelTest, AWayToTheStationThatCannotStartLeavesTheMenuAsItWas) {
  // No navigation answers here, so no way starts: the menu is not locked behind it.
  InFaction(4);
  Show();
  SelectFirst(First::Station);
  Said();
  DoubleTap();
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
}

TEST_F(FactionPanelTest, AStepAfterARefusedSpeechStillRuns) {
  // The refusal's text is missing: its speech is refused, its step runs all the same.
  auto texts = Texts();
  std::erase_if(texts, [](const auto& t) { return t.first == P::TTS_REQUEST_NOT_SENT; });
  SetStrings(texts);
  InFaction(4);
  Show();
  Mgr().ClearRoleState();
  SelectFirst(First::Member);
  DoubleTap();
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
}

// --- Events ---------------------------------------------------------------------------------

TEST_F(FactionPanelTest, RenameAnswersAreTakenOnlyWhileThePanelsDialogIsOpen) {
  InFaction(0);
  Show();
  SelectFirst(First::Manage);
  DoubleTap();
  Said();
  ::FactionEvents::OnChangeFactionName2.Raise("newname");
  ::FactionEvents::OnCancelChangeFactionName.Raise();
  ::FactionEvents::OnChangeFactionName.Raise(3);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
}

TEST_F(FactionPanelTest, HidingLeavesEveryListItJoinedAndGivesTheRoleBack) {
  InFaction(0);
  world->control.clear();
  Show();
  EXPECT_GT(faction::FactionEvents::OnGetFactionMember.Count(), 0u);
  Said();
  Panel()->Hide();
  Pump(1);
  EXPECT_FALSE(Panel()->Joined());
  EXPECT_EQ(world->control, (std::vector<bool>{false, true}));
  for (std::size_t count :
       {faction::FactionEvents::OnGetFactionMember.Count(), faction::FactionEvents::OnQuit.Count(),
        faction::FactionEvents::OnMyInfoChange.Count(),
        faction::FactionEvents::OnGetFactionList.Count(),
        ::FactionEvents::OnChangeFactionName2.Count(), ::FriendEvent::OnInviteResult.Count(),
        MapEvent::OnNavigationCancelEnd.Count(), VoiceEvent::OnPlayFail.Count()})
    EXPECT_EQ(count, 0u);
  // A late answer finds no panel to rebuild.
  HaveMembers(0, 2);
  Pump(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(FactionPanelTest, BeingExpelledIsSaidAndTheMenuOutsideAFactionFollows) {
  InFaction(4);
  Show();
  Said();
  testsupport::Deliver<SFactionIsKicked>([](SFactionIsKicked&) {});
  Pump(1);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_ISKICKED))});
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_FALSE(Panel()->BuiltForMember());
  EXPECT_EQ(Panel()->MenuTexts()[0], Tx(P::TTS_CRAETE_FACTION));
  EXPECT_TRUE(Panel()->CanDouble());
}

}  // namespace faction_panel_test
}  // namespace factionpaneltest
