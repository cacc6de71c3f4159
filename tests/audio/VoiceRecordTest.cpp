/*
 * Tests the press-and-hold talk button on top of the real message controller and the scripted kit.
 * Presses, releases and drags are sent through the button's event listener, and real time is moved
 * on between them to cross the mistouch, minimum and maximum limits. The outcome is read from the
 * kit's call counts, the spoken lines, the cue sounds still live and the ids delivered to the
 * control. Counts and spoken lines pile up during a test, so repeated cases compare against a
 * value taken beforehand.
 */
#include <algorithm>

#include "app/Utils.h"
#include "audio/VoiceRecord.h"
#include "audio/VoiceTestEnv.h"
#include "engine/ui/UIEventListener.h"
#include "hub/ISocial.h"
#include "support/FakeProvider.h"

namespace voice_record_test {

namespace {

using Result = audio::VoiceKit::Result;

// Stands in for the social service. `asked` counts the calls to `CanRecord`, which lets a test
// prove that the question was never put, not merely that its answer was ignored.
struct Social : hub::ISocial {
  int banned = 0;
  bool canRecord = true;
  int asked = 0;
  int LeftBannedTime() override { return banned; }
  bool CanRecord() override {
    ++asked;
    return canRecord;
  }
};

// The cue ids only have to differ from one another, so that `CuePlays` can tell which sound is
// live.
constexpr int kCueStart = 1, kCueSend = 2, kCueCancel = 3;

class VoiceRecordTest : public VoiceFixture {
 protected:
  void SetUp() override {
    VoiceFixture::SetUp();
    using C = cfg::Consts;
    // Limits in milliseconds, while `AfterReal` takes seconds. A hold of 100 falls under the
    // first, 600 between the first two and 1500 between the last two.
    C::RECORD_MISTAKE_TOUCH_TIME = 200;
    C::RECORD_MIN_TIME = 800;
    C::RECORD_MAX_TIME = 5000;
    C::AUDIO_CHAT_ID_START = kCueStart;
    C::AUDIO_CHAT_ID_SEED = kCueSend;
    C::AUDIO_CHAT_ID_CANCEL = kCueCancel;
    cfg::Strings tooShort, banned;
    // The control finds its spoken lines by these row ids. The `{0}` in the ban text is replaced
    // by the number of minutes.
    tooShort.id = 52;
    tooShort.content = "too short";
    banned.id = 2053;
    banned.content = "banned for {0} minutes";
    audiotest::SetRows(std::vector<cfg::Strings>{tooShort, banned});
    socialProvider = std::make_unique<testsupport::FakeProvider<hub::ISocial, Social>>(
        testsupport::kUse, social);
    Start();
    button = engine::SceneObject::Create("btn_talk");
    rec = &button->AddComponent<VoiceRecord>();
    // `owned` gets the ids meant for this control, in contrast to `eventIds`, which holds those
    // raised to everyone.
    rec->OnUploadedFile.Add([this](const std::string& id) { owned.push_back(id); });
    cancels = 0;
    VoiceEvent::OnCanelRecord.Add([this] { ++cancels; });
  }

  static void Down(engine::SceneObject* b) { engine::ui::UIEventListener::Get(*b).Press(true); }
  static void Up(engine::SceneObject* b) { engine::ui::UIEventListener::Get(*b).Press(false); }
  static void Out(engine::SceneObject* b) { engine::ui::UIEventListener::Get(*b).DragOut(); }

  // Holds the button for ms of real time, then lets go.
  void Hold(engine::SceneObject* b, double ms) {
    Down(b);
    AfterReal(ms / 1000.0);
    Up(b);
  }
  // Finishes the running upload and delivers it.
  void Uploaded() {
    Tick();
    kit->FinishUpload(Result::Success);
    Tick();
  }

  // Returns the first argument of each speech call since the start of the test, oldest first, so
  // `back()` is the latest line.
  std::vector<std::string> Spoken() const {
    std::vector<std::string> out;
    for (const auto& c : SpeechCalls("SpeakTextQuib"))
      out.push_back(std::get<std::string>(c.args[0]));
    return out;
  }
  bool CuePlays(int id) const {
    auto ids = LiveIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  // Made after the fixture's resets, which empty the hub.
  std::shared_ptr<Social> social = std::make_shared<Social>();
  std::unique_ptr<testsupport::FakeProvider<hub::ISocial, Social>> socialProvider;
  engine::SceneObject* button = nullptr;
  VoiceRecord* rec = nullptr;
  std::vector<std::string> owned;
  int cancels = 0;
};

// Three holds, one per time band: 100 ms is ignored as a mistouch, 600 ms is answered with the
// too-short text, and 1500 ms is recorded and sent. At 600 ms the kit has not even been started.
TEST_F(VoiceRecordTest, AReleaseSendsOnlyAfterTheMinimumAndTheIdGoesToThisControl) {
  struct Case {
    double ms;
    bool recorded;  // the service recorded
    bool tooShort;  // text 52 was spoken
    bool sent;
  };
  for (const Case& c : {Case{100, false, false, false}, Case{600, false, true, false},
                        Case{1500, true, false, true}}) {
    SCOPED_TRACE(c.ms);
    const int starts = kit->Count("StartRecording");
    const int uploads = kit->Count("UploadRecordedFile");
    const std::size_t spoken = Spoken().size();
    Hold(button, c.ms);
    EXPECT_EQ(kit->Count("StartRecording") - starts, c.recorded ? 1 : 0);
    EXPECT_FALSE(rec->isRecording());
    Tick();
    EXPECT_EQ(kit->Count("UploadRecordedFile") - uploads, c.sent ? 1 : 0);
    const auto lines = Spoken();
    EXPECT_EQ(lines.size() - spoken, c.tooShort ? 1u : 0u);
    if (c.tooShort) {
      EXPECT_EQ(lines.back(), "too short");
    }
    EXPECT_EQ(ac->MinorVolume(), 0.f);
    // Ten seconds is beyond the 5-second maximum, so a timer left over from the press would have
    // fired by now.
    AfterReal(10);  // the released press never records or sends later
    EXPECT_EQ(kit->Count("StartRecording") - starts, c.recorded ? 1 : 0);
  }
  // Only the 1500 ms row left an upload open, and this finishes it.
  kit->FinishUpload(Result::Success);
  Tick();
  EXPECT_EQ(owned, std::vector<std::string>{"voice-1"});
  EXPECT_TRUE(eventIds.empty()) << "no other panel hears this control's message";
}

TEST_F(VoiceRecordTest, HoldingPastTheMaximumSendsAtThatMomentAndTheReleaseDoesNothing) {
  Down(button);
  AfterReal(1.0);
  EXPECT_EQ(kit->Count("StartRecording"), 1);
  EXPECT_EQ(ac->MinorVolume(), -30.f) << "the game is quiet while the player talks";
  // Adds up to 5.0 seconds since the press, exactly the maximum, which still counts as allowed.
  // The next 0.1 s passes it, so the limit runs from the press and not from the start of the
  // recording.
  AfterReal(4.0);
  EXPECT_TRUE(rec->isRecording()) << "not past the maximum yet";
  AfterReal(0.1);
  EXPECT_FALSE(rec->isRecording());
  EXPECT_EQ(kit->Count("StopRecording"), 1);
  EXPECT_TRUE(CuePlays(kCueSend));
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  AfterReal(1);
  // The finger is lifted after the message has gone. This must neither stop nor send a second
  // time, hence the counts of 1 below.
  Up(button);
  Uploaded();
  EXPECT_EQ(kit->Count("StopRecording"), 1);
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 1);
  EXPECT_EQ(owned, std::vector<std::string>{"voice-1"});
}

TEST_F(VoiceRecordTest, DraggingOutCancelsOnceAndDoesNothingWhenIdle) {
  // A drag without a press before it: no event and no cue.
  Out(button);
  Tick();
  EXPECT_EQ(cancels, 0);
  EXPECT_FALSE(CuePlays(kCueCancel));

  Down(button);
  AfterReal(1.5);
  Out(button);
  // The first drag has already ended the press, so the second one finds nothing to cancel and
  // `cancels` stays at 1.
  Out(button);
  Tick();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(CuePlays(kCueCancel));
  EXPECT_EQ(kit->Count("StopRecording"), 1);
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  // The release after a cancel must not send what was recorded, nor may the maximum time do so
  // later.
  Up(button);
  AfterReal(10);
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 0);
  EXPECT_FALSE(CuePlays(kCueSend));
}

TEST_F(VoiceRecordTest, ABanIsSpokenInStartedMinutesAndRecordsNothing) {
  // Seconds are rounded up to whole minutes: 61 becomes 2, while 60 and 1 both become 1.
  for (auto [seconds, minutes] : {std::pair{61, 2}, std::pair{60, 1}, std::pair{1, 1}}) {
    SCOPED_TRACE(seconds);
    social->banned = seconds;
    Hold(button, 1500);
    ASSERT_FALSE(Spoken().empty());
    EXPECT_EQ(Spoken().back(), "banned for " + Utils::GetNumberTTSText(minutes) + " minutes");
  }
  EXPECT_EQ(kit->Count("StartRecording"), 0);
  // A ban is decided first, so `CanRecord` is not called at all while one is running.
  EXPECT_EQ(social->asked, 0);

  // The send cool-down has spoken its own notice: no cue, no recording.
  social->banned = 0;
  social->canRecord = false;
  const std::size_t spoken = Spoken().size();
  Hold(button, 1500);
  Tick();
  EXPECT_EQ(social->asked, 1);
  // The fake says nothing itself, so an unchanged count shows that the control adds no line of its
  // own when `CanRecord` refuses.
  EXPECT_EQ(Spoken().size(), spoken);
  EXPECT_FALSE(CuePlays(kCueStart));
  EXPECT_EQ(kit->Count("StartRecording"), 0);
}

TEST_F(VoiceRecordTest, DeactivationCancelsTheRecordingAndSendsNothing) {
  Down(button);
  AfterReal(1.5);
  ASSERT_EQ(kit->Count("StartRecording"), 1);
  // Hiding the button in mid-press means that no release may ever come, so the recording has to be
  // stopped here and the volume restored.
  button->SetActive(false);
  EXPECT_EQ(kit->Count("StopRecording"), 1);
  EXPECT_FALSE(rec->isRecording());
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  AfterReal(10);
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 0);

  button->SetActive(true);
  Hold(button, 1500);
  Uploaded();
  // The id is still `voice-1` because the cancelled recording never reached the kit's store.
  EXPECT_EQ(owned, std::vector<std::string>{"voice-1"});
}

// Both buttons work through the same controller, so each must react only to the recording it began
// itself. Two uploads in all, one id each, show that neither sent the other's file.
TEST_F(VoiceRecordTest, AStopOfAnotherControlSendsNothingOfThisOne) {
  Hold(button, 1500);
  Uploaded();
  auto* other = engine::SceneObject::Create("btn_talk_2");
  auto* second = &other->AddComponent<VoiceRecord>();
  std::vector<std::string> secondIds;
  second->OnUploadedFile.Add([&](const std::string& id) { secondIds.push_back(id); });
  Hold(other, 1500);
  Uploaded();
  AfterReal(1);
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 2);
  EXPECT_EQ(owned, std::vector<std::string>{"voice-1"});
  EXPECT_EQ(secondIds, std::vector<std::string>{"voice-2"});
}

// The recognition control shares the gestures but skips the ban and cool-down checks: it records
// under a ban of 600 seconds and never asks `CanRecord`.
TEST_F(VoiceRecordTest, RecognitionRecordsWithoutChecksOrVolumesAndSendsNothing) {
  auto* talk = engine::SceneObject::Create("btn_recognise");
  talk->AddComponent<VoiceRecognition>();
  social->banned = 600;
  ac->VolumeDown();
  Down(talk);
  AfterReal(1.5);
  EXPECT_EQ(kit->Count("StartRecording"), 1);
  ac->VolumeUp(true);
  Up(talk);
  Tick();
  EXPECT_EQ(kit->Count("StopRecording"), 1);
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 0);
  EXPECT_EQ(social->asked, 0);
  EXPECT_TRUE(Logged("vr:mRecording-False   mRecordSuccess-True"));

  // Dragging out cancels in every case, with the cue and without the cancel event.
  Out(talk);
  Tick();
  EXPECT_TRUE(CuePlays(kCueCancel));
  EXPECT_EQ(cancels, 0);
}

TEST_F(VoiceRecordTest, WithoutTheServiceAPressIsNotAvailable) {
  // Creating a second controller makes it the current instance, which is the one the button then
  // uses. It has no kit, while `kit` still belongs to the first controller and must see no
  // recording.
  auto* bare = &engine::SceneObject::Create("bare")->AddComponent<VoiceMessageController>();
  ASSERT_EQ(VoiceMessageController::Instance(), bare);
  Hold(button, 1500);
  Tick();
  EXPECT_TRUE(Logged("[VoiceMessageController.StartRecord] not available"));
  EXPECT_FALSE(CuePlays(kCueStart));
  EXPECT_EQ(kit->Count("StartRecording"), 0);
}

}  // namespace

}  // namespace voice_record_test
