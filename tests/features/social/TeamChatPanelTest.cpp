// The team voice chat overlay: what it joins while shown and leaves when hidden, the clips of
// its own button going to the team (and no other control's), the team's clips played through
// the voice-message controller on the fake voice kit (not the player's own), the one listener
// of the team's clips shared with another panel, the faction fight panel keeping it hidden, and
// the two tournament cues on the fake sound device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "audio/VoiceRecord.h"
#include "common/TableWriter.h"
#include "config/RankTables.h"
#include "engine/Engine.h"
#include "features/social/TeamPopTestEnv.h"
#include "hub/AllServerFightEvent.h"
#include "hub/SpouseFightEvent.h"
#include "support/FakeVoiceKit.h"
#include "support/RecordedSounds.h"

namespace team_chat_panel_test {

namespace {

using namespace teampoptest;

// The faction fight's panel as far as the overlay asks: whether it shows.
class FactionFightPanel : public ui::View {
 public:
  static constexpr const char* kName = "FactionFightPanel";

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
};

class TeamChatPanelTest : public TeamPopTest {
 protected:
  void SetUp() override {
    TeamPopTest::SetUp();
    kit = testsupport::StartVoiceController(voice);
    ASSERT_NE(kit, nullptr);
    Pump(2);
    kit->calls.clear();
  }

  // The player's team is up and with it the overlay.
  void ShowInTeam() {
    InTeam();
    ASSERT_TRUE(ChatShown());
  }
  // The button's control hands over an uploaded clip; and another control's upload.
  void UploadOwn(const std::string& id) {
    Chat()->Record()->OnUploadedFile.Raise(id);
    Pump(1);
  }
  // A member's clip arrives from the server.
  void Posted(std::int64_t roleId, const std::string& url, int result = 0) {
    team::msg::STeamChat m;
    m.roleId = roleId;
    m.chatUrl = url;
    m.result = result;
    Deliver(m);
  }
  // The clips fetched since the last call; their downloads then fail, so the next one may go.
  std::vector<std::string> Fetched() {
    auto out = kit->Args("DownloadRecordedFile");
    while (kit->Pending("DownloadRecordedFile") > 0) {
      kit->FinishDownload(audio::VoiceKit::Result::Failed);
      Pump(1);
    }
    kit->calls.clear();
    return out;
  }
  std::shared_ptr<team::msg::CTeamChat> SentClip() {
    return testsupport::TakeSent<team::msg::CTeamChat>();
  }

  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
};

TEST_F(TeamChatPanelTest, ItsButtonsClipsGoToTheTeamAndOtherControlsUploadsDoNot) {
  ShowInTeam();
  ASSERT_NE(Chat()->Record(), nullptr);
  UploadOwn("voice-1");
  auto sent = SentClip();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->chatUrl, "voice-1");
  // A clip another control recorded (a private message) never reaches the team.
  VoiceEvent::OnUpload.Raise("voice-2");
  Pump(1);
  EXPECT_EQ(SentClip(), nullptr);
  // Hidden: its button's clips go nowhere.
  Views().HideView<social::TeamChatPanel>();
  Pump(2);
  UploadOwn("voice-3");
  EXPECT_EQ(SentClip(), nullptr);
}

TEST_F(TeamChatPanelTest, TheTeamsClipsArePlayedButNotThePlayersOwnNorAfterAHide) {
  ShowInTeam();
  Posted(2002, "voice-7");
  Pump(2);
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"voice-7"}));
  Posted(kMe, "voice-8");      // the player's own clip comes back
  Posted(2002, "voice-9", 1);  // NotInTeam
  Pump(2);
  EXPECT_TRUE(Fetched().empty());
  Views().HideView<social::TeamChatPanel>();
  Pump(2);
  EXPECT_TRUE(social::TeamEvent::OnTeamChat.Empty());
  Posted(2002, "voice-10");
  Pump(2);
  EXPECT_TRUE(Fetched().empty());
}

TEST_F(TeamChatPanelTest, TheClipListHoldsOneListenerAndEitherPanelsHideEmptiesIt) {
  // Another panel's listener is replaced by the overlay's.
  int other = 0;
  social::TeamEvent::OnTeamChat.Set([&](const std::string&) { ++other; });
  ShowInTeam();
  EXPECT_EQ(social::TeamEvent::OnTeamChat.Count(), 1u);
  Posted(2002, "voice-1");
  Pump(2);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"voice-1"}));

  // A panel shown later takes the list over, and its hide empties it: no more clips play
  // until the overlay shows again.
  social::TeamEvent::OnTeamChat.Set([&](const std::string&) { ++other; });
  Posted(2002, "voice-2");
  EXPECT_EQ(other, 1);
  social::TeamEvent::OnTeamChat.Clear();
  Posted(2002, "voice-3");
  Pump(2);
  EXPECT_TRUE(Fetched().empty());
  Views().HideView<social::TeamChatPanel>();
  Pump(2);
  Views().ShowView<social::TeamChatPanel>();
  Pump(2);
  Posted(2002, "voice-4");
  Pump(2);
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"voice-4"}));
}

TEST_F(TeamChatPanelTest, WithTheFactionFightPanelUpItStaysHiddenAndJoinsNothing) {
  ui::RegisterView<FactionFightPanel>();
  WriteLayout(FactionFightPanel::kName, uitest::PanelLayout(FactionFightPanel::kName));
  Views().ShowView<FactionFightPanel>();
  Pump(4);
  ASSERT_TRUE(Views().IsShow<FactionFightPanel>());
  InTeam();
  EXPECT_FALSE(ChatShown());
  EXPECT_TRUE(social::TeamEvent::OnTeamChat.Empty());
  ASSERT_NE(Chat(), nullptr);
  UploadOwn("voice-1");
  EXPECT_EQ(SentClip(), nullptr);
}

TEST_F(TeamChatPanelTest, TheTournamentCuesPlayTheFirstRowsSoundForOneOnly) {
  testsupport::RecordedSounds sounds;
  sounds.Install({81, 82, 91, 92});
  cfg::AllServerFightCfg all1, all2;
  all1.id = 1, all1.audioid = 81;
  all2.id = 2, all2.audioid = 82;
  cfg::AllServerFightCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::AllServerFightCfg>{all1, all2}));
  cfg::SpouseFightCfg spouse1, spouse2;
  spouse1.id = 1, spouse1.audioid = 91;
  spouse2.id = 2, spouse2.audioid = 92;
  cfg::SpouseFightCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::SpouseFightCfg>{spouse1, spouse2}));
  ShowInTeam();
  sounds.Played();

  struct Case {
    bool spouse;
    int play;
    std::vector<int> played;
  };
  for (const Case& c : {Case{false, 0, {}}, Case{false, 2, {}}, Case{false, 1, {81}},
                        Case{true, 0, {}}, Case{true, -1, {}}, Case{true, 1, {91}}}) {
    SCOPED_TRACE(std::string(c.spouse ? "couples " : "all-server ") + std::to_string(c.play));
    if (c.spouse)
      SpouseFightEvent::OnSpousePlayAudio.Raise(c.play);
    else
      AllServerFightEvent::OnPlayAudio.Raise(c.play);
    Pump(4);
    EXPECT_EQ(sounds.Played(), c.played);
  }
  // The cue is let go once it has played.
  Clock().AdvanceReal(2);
  Pump(4);
  EXPECT_EQ(testsupport::RecordedSounds::Live(), 0);

  // An empty table plays nothing; a hidden overlay hears no cue.
  cfg::AllServerFightCfg::Reset();
  AllServerFightEvent::OnPlayAudio.Raise(1);
  Pump(4);
  Views().HideView<social::TeamChatPanel>();
  Pump(2);
  SpouseFightEvent::OnSpousePlayAudio.Raise(1);
  Pump(4);
  EXPECT_TRUE(sounds.Played().empty());
  testsupport::RecordedSounds::Uninstall();
  cfg::SpouseFightCfg::Reset();
}

}  // namespace

}  // namespace team_chat_panel_test
