// The faction panel where its parts meet: founding from the first double tap to the panel
// unlocked by the answer; a member and an applicant chosen on the second page, whose actions go
// to that role; the appointment level's title; the voice notice that the Notice prompt's end
// fetches and plays through the voice service; and the back gesture after the refusal on the
// player's own member entry.

#include "features/faction/FactionPanelTestEnv.h"
#include "support/FakeVoiceKit.h"

namespace factionpaneltest {
namespace faction_panel_seams_test {

namespace {

using R = FactionResult;

constexpr int kCreateLevel = 10;
constexpr int kCreateGold = 100;

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

class FactionPanelSeamsTest : public FactionPanelTest {
 protected:
  void SetUp() override {
    FactionPanelTest::SetUp();
    auto texts = Texts();
    for (int id : {P::TTS_CREATE_FACTION_SUCCEED, P::TTS_SAME_NAME, P::TTS_AGREE_JOIN,
                   P::TTS_REFUSE_JOIN, P::TTS_TIP_KICK_SUCCEED})
      texts.push_back({id, Tx(id)});
    for (int id : {P::TTS_SHORT_LEVEL, P::TTS_INSUFFICIENT}) texts.push_back({id, Tx(id) + " {0}"});
    texts.push_back({P::TTS_TIP_CREAT, Tx(P::TTS_TIP_CREAT) + " {0} {1}"});
    SetStrings(texts);
    using C = cfg::Consts;
    C::FACTION_CREATE_LEVEL = kCreateLevel;
    C::FACTION_CREATE_GOLD = kCreateGold;
    C::FACTION_NAME_MIN_LENGTH = 2;
    C::FACTION_NAME_MAX_LENGTH = 7;
    // One name of each part: the founding level always offers "青云" + "会".
    cfg::FactionName1Cfg first;
    first.id = 1;
    first.content = "青云";
    first.pinyin = "qing1 yun2 ";
    cfg::FactionName1Cfg::Load(tools::TableWriter::Write(std::vector<cfg::FactionName1Cfg>{first}));
    cfg::FactionName2Cfg second;
    second.id = 1;
    second.content = "会";
    second.pinyin = "hui4";
    cfg::FactionName2Cfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FactionName2Cfg>{second}));
  }

  void TearDown() override {
    using C = cfg::Consts;
    C::FACTION_CREATE_LEVEL = 0;
    C::FACTION_CREATE_GOLD = 0;
    C::FACTION_NAME_MIN_LENGTH = 0;
    C::FACTION_NAME_MAX_LENGTH = 0;
    FactionPanelTest::TearDown();
  }

  // Outside a faction, the founding level entered by its double tap and the name confirmed
  // once (the confirmation asked).
  void AskFounding() {
    Standing(0, 0);
    Show();
    ASSERT_FALSE(Panel()->BuiltForMember());
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
    ASSERT_EQ(Panel()->MenuTexts(), Lines{"青云会"});
    DoubleTap();
    ASSERT_TRUE(StartsWith(Panel()->TipText(), Tx(P::TTS_TIP_CREAT)));
    ASSERT_NE(Panel()->TipText().find("青云会"), std::string::npos);
    ASSERT_TRUE(testsupport::NothingSent());
    Said();
  }

  // The confirmed name sent: its request, and the panel waiting for the answer.
  void SendFounding() {
    DoubleTap();
    auto sent = testsupport::TakeSent<CCreateFaction>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->name, "青云会");
    EXPECT_EQ(sent->namePinyin, "qing1 yun2 hui4");
    EXPECT_FALSE(Panel()->CanDouble());
    Said();
  }

  // The member actions of the role at `index` of page `page` of the member list (the player,
  // a deputy, first; then m2001 ... m2020).
  void OpenMemberAt(int page, int index) {
    InFaction(1);
    Show();
    ASSERT_NO_FATAL_FAILURE(OpenMembers(1, 20));
    for (int i = 0; i < page; ++i) TwoFingers(D::Left);
    ASSERT_EQ(Panel()->CurrentPage(), page);
    Steps(index);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
  }
  void SelectAction(Action action) {
    const auto& actions = Panel()->MemberActions();
    const auto at = std::find(actions.begin(), actions.end(), action);
    ASSERT_NE(at, actions.end());
    Steps(static_cast<int>(at - actions.begin()));
  }
};

// --- Founding -------------------------------------------------------------------------------

TEST_F(FactionPanelSeamsTest, TheFoundingConfirmationIsCheckedBeforeItIsSent) {
  const struct {
    const char* name;
    int level;
    int gold;
    std::string refusal;  // empty: the request goes
  } cases[] = {
      {"a level too low", kCreateLevel - 1, kCreateGold, Tx(P::TTS_SHORT_LEVEL)},
      {"too little gold", kCreateLevel, kCreateGold - 1, Tx(P::TTS_INSUFFICIENT)},
      {"level and gold enough", kCreateLevel, kCreateGold, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    world->level = c.level;
    world->gold = c.gold;
    ASSERT_NO_FATAL_FAILURE(AskFounding());
    if (c.refusal.empty()) {
      ASSERT_NO_FATAL_FAILURE(SendFounding());
      continue;
    }
    DoubleTap();
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_TRUE(StartsWith(Panel()->TipText(), c.refusal)) << Panel()->TipText();
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(FactionPanelSeamsTest, TheFoundingAnswerIsSpokenAndGivesThePanelBack) {
  world->gold = kCreateGold;
  const struct {
    const char* name;
    int result;
    std::string spoken;
    bool founded;  // the panel comes back as the new faction's
  } cases[] = {
      {"founded", R::Success, Tx(P::TTS_CREATE_FACTION_SUCCEED), true},
      {"the name is taken", R::HasSameName, Tx(P::TTS_SAME_NAME), false},
      {"an answer without a text", R::InFaction, Tx(P::TTS_REQUEST_FAILED), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Standing(0, 0);
    ASSERT_NO_FATAL_FAILURE(AskFounding());
    ASSERT_NO_FATAL_FAILURE(SendFounding());
    testsupport::Deliver<SCreateFaction>([&](SCreateFaction& m) { m.result = c.result; });
    if (c.founded) {
      // The server tells the new standing and record after the answer.
      InFaction(0);
    }
    Pump(1);
    EXPECT_EQ(Panel()->TipText(), c.spoken);
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    if (c.founded) {
      EXPECT_TRUE(Panel()->BuiltForMember());
      EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
      EXPECT_TRUE(Panel()->GridShown());
      continue;
    }
    // The confirmation stands: the next double tap asks again.
    EXPECT_FALSE(Panel()->BuiltForMember());
    DoubleTap();
    EXPECT_NE(testsupport::TakeSent<CCreateFaction>(), nullptr);
  }
}

// --- The second page ------------------------------------------------------------------------

TEST_F(FactionPanelSeamsTest, AMemberChosenOnAnyPageIsTheOneExpelled) {
  const struct {
    int page, index;
    std::int64_t member;
  } cases[] = {{0, 3, 2003}, {1, 0, 2010}, {1, 3, 2013}, {2, 0, 2020}};
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + ", bar " + std::to_string(c.index));
    Close();
    ASSERT_NO_FATAL_FAILURE(OpenMemberAt(c.page, c.index));
    EXPECT_EQ(Panel()->CurrentRoleId(), c.member);
    ASSERT_NO_FATAL_FAILURE(SelectAction(Action::Out));
    OnlineMgr::Reset();
    DoubleTap();
    auto sent = testsupport::TakeSent<CKickOffFaction>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->memberRoleId, c.member);
  }
}

TEST_F(FactionPanelSeamsTest, AnApplicantChosenOnThePageTurnedToIsTheOneAnswered) {
  // Twelve applicants 3001 ... 3012: the second page holds 3011 and 3012.
  std::vector<FactionBaseRoleInfo> applicants;
  for (int i = 0; i < 12; ++i) applicants.push_back(Role(3001 + i, "a" + std::to_string(i)));
  const struct {
    const char* name;
    int turns;  // two-finger swipes left, then right
    int index;
    int entry;  // 1 agree, 2 refuse
    std::int64_t applicant;
  } cases[] = {
      {"agreeing on the second page", 1, 1, 1, 3012},
      {"refusing on the second page", 1, 0, 2, 3011},
      {"agreeing back on the first page", 2, 4, 1, 3005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    InFaction(0);
    HaveMembers(0, 0);
    Applications(applicants);
    Show(1);
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    TwoFingers(D::Left);
    if (c.turns > 1) TwoFingers(D::Right);
    Steps(c.index);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
    Steps(c.entry);
    OnlineMgr::Reset();
    DoubleTap();
    // The applicant the request names (0: no such request went).
    const auto answered = [](const auto& sent) -> std::int64_t {
      return sent != nullptr ? sent->applicationRoleId : 0;
    };
    EXPECT_EQ(c.entry == 1 ? answered(testsupport::TakeSent<CAgreeFactionApplication>())
                           : answered(testsupport::TakeSent<CDisagreeFactionApplication>()),
              c.applicant);
  }
}

// --- The appointment level ------------------------------------------------------------------

TEST_F(FactionPanelSeamsTest, TheAppointmentLevelSaysItsTitleOnEntryOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenMemberAt(0, 1));
  ASSERT_EQ(Panel()->CurrentRoleId(), 2001);
  ASSERT_NO_FATAL_FAILURE(SelectAction(Action::Appoint));
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Level(), Level::FourthMenu);
  const std::string title =
      Tx(P::TTS_MENU_APPOINT) + "," + Tx(P::TTS_TIP_DOUBLE) + Tx(P::TTS_MEMBER_APPOINT) + ",";
  Lines said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(StartsWith(said.back(), S(title) + "post2")) << said.back();
  // Moving along the posts says the post alone.
  Swipe(D::Right);
  said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(StartsWith(said.back(), S("post3"))) << said.back();
  // Back on the member's actions, their own title.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(StartsWith(said.back(), S(Tx(P::TTS_MENU_OPERATION) + ","))) << said.back();
}

// --- The voice notice -----------------------------------------------------------------------

TEST_F(FactionPanelSeamsTest, TheNoticePromptsEndFetchesAndPlaysTheFactionsClip) {
  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = testsupport::StartVoiceController(voice);
  ASSERT_NE(kit, nullptr);
  Pump(2);
  const struct {
    const char* name;
    std::string url;
    bool plays;
  } cases[] = {
      {"a clip of the voice service", "voice-7", true},
      {"an address that is no clip id", "../voice-7", false},
      {"no notice", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    kit->calls.clear();
    FactionInfoTo record = FactionRecord();
    record.noticeUrl = c.url;
    InFaction(4);
    Record(record);
    Show();
    SelectFirst(First::Notice);
    Said();
    FinishSpeech();
    Pump(2);
    if (!c.plays) {
      EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_NOT_NOTICE))});
      EXPECT_EQ(kit->Count("DownloadRecordedFile"), 0);
      EXPECT_FALSE(Panel()->Playing());
      continue;
    }
    EXPECT_EQ(kit->Args("DownloadRecordedFile").size(), 1u);
    ASSERT_EQ(kit->Args("DownloadRecordedFile").front(), c.url);
    EXPECT_TRUE(Panel()->Playing());
    kit->FinishDownload(audio::VoiceKit::Result::Success);
    Pump(2);
    EXPECT_EQ(kit->Count("PlayRecordedFile"), 1);
    // Moving to another entry stops the notice.
    Swipe(D::Right);
    EXPECT_GE(kit->Count("StopPlayFile"), 1);
  }
}

// --- The back gesture -----------------------------------------------------------------------

TEST_F(FactionPanelSeamsTest, ASwipeUpAfterTheOwnEntrysRefusalGoesBackALevel) {
  const struct {
    const char* name;
    bool heard;  // the refusal has been said to its end
  } cases[] = {{"while the refusal is said", false}, {"after it", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    InFaction(4);
    Show();
    ASSERT_NO_FATAL_FAILURE(OpenMembers(4, 3));
    ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
    DoubleTap();
    ASSERT_EQ(Panel()->TipText(), Tx(P::TTS_TIP_NOT_OPERATION_MYSELF));
    if (c.heard) Heard();
    Said();
    Swipe(D::Up);
    EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(StartsWith(said.back(), S(Tx(P::TTS_MENU_FACTION) + ","))) << said.back();
  }
}

}  // namespace faction_panel_seams_test
}  // namespace factionpaneltest
