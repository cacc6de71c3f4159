/*
 * Exercises the voice message controller against a scripted kit that records each call by name and
 * holds transfers and playbacks open until the test finishes them. A test typically presets a
 * return code in `kit->codes` or a clip in `kit->store`, calls the controller, and then lets
 * `Tick` run the work. A `Finish...` call only supplies the kit's answer; the controller's
 * reaction is checked after the next `Tick`, so the order finish, tick, expect matters. Results
 * are read from the kit's call list, the log, the `VoiceEvent` events and the minor volume, which
 * is 0 at rest and -30 while lowered.
 */
#include <fstream>
#include <sstream>

#include "audio/VoiceTestEnv.h"
#include "engine/Conf.h"

namespace voice_message_controller_test {

namespace {

using Result = audio::VoiceKit::Result;

// Reads the file as raw bytes in one go. A missing file gives an empty string just as an empty one
// does, so comparing with a non-empty text also proves that the file exists.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class VoiceMessageControllerTest : public VoiceFixture {};

// The leftover file and the lowered volume are both set up before `Init`, so their absence
// afterwards can only come from `Init` itself.
TEST_F(VoiceMessageControllerTest, InitStartsTheServiceOnceWithTheSettingsAndEmptiesTheFolder) {
  const auto folder = engine::FileSystem::DataDir() / VoiceMessageController::kFolderName;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "old.dat") << "from the last run";
  ac->VolumeDown();

  vmc->Init("device-1");
  std::vector<std::string> ops;
  for (const auto& c : kit->calls) ops.push_back(c.op);
  // Compares the whole list, so an extra, missing or reordered start call fails the test, not only
  // a wrong count.
  EXPECT_EQ(ops, (std::vector<std::string>{"SetAppInfo", "Init", "Invoke", "SetMessageMode",
                                           "SetServerInfo", "ApplyMessageKey"}));
  EXPECT_EQ(kit->appId, "123456789");
  EXPECT_EQ(kit->appKey, kAppKey);
  EXPECT_EQ(kit->userId, "device-1");
  EXPECT_EQ(kit->server, "udp://voice.test:8700");
  EXPECT_EQ(kit->Args("Invoke"), std::vector<std::string>{"9004"});
  EXPECT_EQ(kit->Args("ApplyMessageKey"), std::vector<std::string>{"60000"});
  EXPECT_TRUE(kit->hasHandlers);
  EXPECT_FALSE(std::filesystem::exists(folder / "old.dat"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ac->MinorVolume(), 0.f);

  // A second `Init`, even with another device id, must not start a running service again: the
  // count stays at 1.
  vmc->Init("device-2");
  EXPECT_EQ(kit->Count("SetAppInfo"), 1);

  Tick();
  EXPECT_EQ(kit->Count("Poll"), 1);
  // The controller's destruction takes the kit with it: what the kit was told is kept outside.
  bool unsubscribed = false;
  // The lambda writes to a local because `kit` must not be read once its owner is destroyed. A
  // call with `has` false is the controller taking its handlers back.
  kit->onSetHandlers = [&unsubscribed](bool has) { unsubscribed = !has; };
  vmc->Owner().Destroy();
  Tick();
  EXPECT_TRUE(unsubscribed);
}

// Refuses one start step per round with -7. Failing `SetAppInfo` or `Init` leaves the controller
// unavailable, while failing one of the four later steps is logged and the service still counts as
// started.
TEST_F(VoiceMessageControllerTest, RefusedStepsAreLoggedByLabelAndOnlyAFailedStartStopsIt) {
  struct Case {
    const char* op;
    const char* label;
    bool starts;
  };
  for (const Case& c :
       {Case{"SetAppInfo", "setAppInfo -7", false}, Case{"Init", "init -7", false},
        Case{"Invoke", "invoke -7", true}, Case{"SetMessageMode", "SetMode -7", true},
        Case{"SetServerInfo", "setServerInfo -7", true},
        Case{"ApplyMessageKey", "Apply -7", true}}) {
    SCOPED_TRACE(c.op);
    // Rebuilds the fixture by hand for each row. Otherwise the `Init` of the previous row would
    // have started the service already, and this one would do nothing.
    TearDown();
    SetUp();
    kit->codes[c.op] = -7;
    vmc->Init("device-1");
    EXPECT_TRUE(Logged(c.label));
    EXPECT_EQ(vmc->IsAvailable(), c.starts);
    // The app key is handed to the kit but must not turn up in any log message, whichever step was
    // refused.
    for (const auto& e : log->Entries()) EXPECT_EQ(e.message.find(kAppKey), std::string::npos);
    if (!c.starts) {
      // Nothing runs on a kit that did not start; a later Init tries again.
      Tick();
      EXPECT_EQ(kit->Count("Poll"), 0);
      vmc->StartRecord();
      EXPECT_EQ(kit->Count("StartRecording"), 0);
      // With the refusal lifted, the same controller must start on the next `Init`, which shows
      // that a failed start is not remembered as done.
      kit->codes.clear();
      vmc->Init("device-1");
      EXPECT_TRUE(vmc->IsAvailable());
    }
  }
}

TEST_F(VoiceMessageControllerTest, WithoutAKitEveryOperationIsNotAvailableAndNothingBreaks) {
  // A controller of its own, never given a kit.
  vmc = &engine::SceneObject::Create("bare")->AddComponent<VoiceMessageController>();
  vmc->Init("device-1");
  vmc->StartRecord();
  vmc->StopRecord();
  vmc->Play("voice-1");
  vmc->StopPlay();
  // The tick matters as much as the calls: the controller's regular update also has to cope with
  // having no kit.
  Tick();
  EXPECT_FALSE(vmc->IsAvailable());
  EXPECT_TRUE(Logged("[VoiceMessageController.Init] not available"));
  EXPECT_TRUE(Logged("[VoiceMessageController.Play] not available"));
  // `StopPlay` is the quiet one here: with nothing to stop it logs no complaint, unlike `Init` and
  // `Play`.
  EXPECT_FALSE(Logged("[VoiceMessageController.StopPlay]"));
}

// Each failure doubles the wait: 1, 2, 4, 8, 16, 32 seconds. The next step would be 64, which is
// cut to 60, and the second 60 in the list shows that it stays there.
TEST_F(VoiceMessageControllerTest, TheKeyIsAskedForAgainWithADoublingWaitUpToAMinute) {
  vmc->Init("device-1");
  ASSERT_EQ(kit->Count("ApplyMessageKey"), 1);
  // Starts at 1 because `Init` has already sent the first request.
  int asked = 1;
  for (double wait : {1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 60.0, 60.0}) {
    SCOPED_TRACE(wait);
    kit->FinishKey(Result::Failed);
    Tick();
    // Brackets the due time by 0.02 s on each side. For a wait of 4 there must be no request at
    // 3.98 s and exactly one more at 4.02 s.
    AfterReal(wait - 0.02);
    EXPECT_EQ(kit->Count("ApplyMessageKey"), asked) << "too early";
    AfterReal(0.04);
    // The increment inside the expectation moves the expected total on for the next round.
    EXPECT_EQ(kit->Count("ApplyMessageKey"), ++asked);
  }
  EXPECT_TRUE(Logged("OnApplyMessageKeyComplete error, code=1"));

  // Success ends the repeats and starts the wait from one second again; a refused request
  // waits as a failed one does.
  kit->FinishKey(Result::Success);
  Tick();
  // Twice the longest wait, so a repeat still scheduled after the success would have come due by
  // now.
  AfterReal(120);
  EXPECT_EQ(kit->Count("ApplyMessageKey"), asked);
}

TEST_F(VoiceMessageControllerTest, ARefusedKeyRequestIsRepeatedToo) {
  // Here the kit refuses the request itself, so no completion ever arrives and the repeat has to
  // be scheduled from the return code.
  kit->codes["ApplyMessageKey"] = 3;
  vmc->Init("device-1");
  AfterReal(1);
  EXPECT_EQ(kit->Count("ApplyMessageKey"), 2);
  // The second refusal doubled the wait to 2 seconds. Requests therefore fall at 0, 1 and 3
  // seconds: the count is still 2 at second 2 and becomes 3 at second 3.
  AfterReal(1);
  EXPECT_EQ(kit->Count("ApplyMessageKey"), 2);
  kit->codes.clear();
  AfterReal(1);
  EXPECT_EQ(kit->Count("ApplyMessageKey"), 3);
  kit->FinishKey(Result::Success);
  Tick();
  AfterReal(100);
  EXPECT_EQ(kit->Count("ApplyMessageKey"), 3);
}

// Follows one message from recording through upload to transcription, first with an owner callback
// and then without.
TEST_F(VoiceMessageControllerTest, AnOwnedUploadHandsItsIdToItsOwnerAloneAndIsTranscribed) {
  Start();
  std::vector<std::pair<std::string, std::string>> texts;
  VoiceEvent::OnSpeechToText.Add(
      [&](const std::string& id, const std::string& text) { texts.emplace_back(id, text); });
  kit->recording = "hello";
  const std::string path = RecordOne();
  // The path handed out after the stop is the very one the kit was told to record into, so the
  // caller can pass it straight to `Upload`.
  ASSERT_EQ(kit->Args("StartRecording"), std::vector<std::string>{path});
  EXPECT_EQ(Read(path), "hello");
  std::vector<std::string> owned;
  vmc->Upload(path, [&](const std::string& id) { owned.push_back(id); });
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 0) << "the upload starts at a tick";
  Tick();
  EXPECT_EQ(kit->Args("UploadRecordedFile"), std::vector<std::string>{path});
  kit->FinishUpload(Result::Success);
  Tick();
  EXPECT_EQ(owned, std::vector<std::string>{"voice-1"});
  // `eventIds` gathers ids raised to everyone. An upload with a callback must bypass that, or
  // other listeners would take the message for their own.
  EXPECT_TRUE(eventIds.empty()) << "an owned id reaches no other listener";
  EXPECT_EQ(kit->store["voice-1"], "hello");
  // Transcription is requested by the controller without being asked, in the same tick that
  // delivers the upload result.
  EXPECT_EQ(kit->Args("SpeechToText"), std::vector<std::string>{"voice-1"});
  kit->FinishSpeechToText(Result::Success, "ni hao");
  Tick();
  EXPECT_EQ(texts, (std::vector<std::pair<std::string, std::string>>{{"voice-1", "ni hao"}}));

  // Without an owner the id is raised; a failed transcription is only logged.
  vmc->Upload(RecordOne());
  Tick();
  kit->FinishUpload(Result::Success);
  Tick();
  EXPECT_EQ(eventIds, std::vector<std::string>{"voice-2"});
  kit->FinishSpeechToText(Result::Failed, "");
  Tick();
  // Still the one text from the first message: a failed transcription raises no event, not even
  // with an empty text.
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_TRUE(Logged("SpeechToTex Fail:1"));
}

// Shows that a recording may go on while another uploads. Were the file shared, the second
// recording would overwrite the first before it was sent, and the stored contents checked below
// would differ.
TEST_F(VoiceMessageControllerTest, EachMessageHasItsOwnFileAndIsSentOnceInOrder) {
  Start();
  kit->recording = "first";
  const std::string a = RecordOne();
  vmc->Upload(a);
  Tick();
  ASSERT_EQ(kit->Pending("UploadRecordedFile"), 1u);
  // Recorded while the first one uploads: kept in a file of its own and sent after it.
  kit->recording = "second";
  const std::string b = RecordOne();
  EXPECT_NE(a, b);
  vmc->Upload(b);
  vmc->Upload(a);  // asked for before: refused
  Tick();
  // Only one upload runs at a time, so `b` stays queued until the kit finishes `a`.
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 1);
  kit->FinishUpload(Result::Success);
  Tick();
  // The refused second request for `a` leaves no trace: the list is exactly `a` then `b`.
  EXPECT_EQ(kit->Args("UploadRecordedFile"), (std::vector<std::string>{a, b}));
  kit->FinishUpload(Result::Success);
  Tick();
  EXPECT_EQ(eventIds, (std::vector<std::string>{"voice-1", "voice-2"}));
  EXPECT_EQ(kit->store["voice-1"], "first");
  EXPECT_EQ(kit->store["voice-2"], "second");
  EXPECT_TRUE(Logged("[VoiceMessageController.Upload] not a stopped recording"));

  // A sent file is not sent again, and a stop with nothing recorded hands out no path.
  vmc->Upload(b);
  // No recording is running, so this stop yields no new path. Neither the already sent `b` nor the
  // empty path may raise the upload count above 2.
  vmc->StopRecord();
  vmc->Upload("");
  Tick();
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 2);
  EXPECT_FALSE(std::filesystem::exists(a));
}

TEST_F(VoiceMessageControllerTest, FailedTransfersRestoreTheVolumesAndTheQueueGoesOn) {
  Start();
  // A refused upload drops that message only.
  kit->codes["UploadRecordedFile"] = 5;
  const std::string a = RecordOne();
  vmc->Upload(a);
  Tick();
  EXPECT_TRUE(Logged("Upload " + a + " 5"));
  kit->codes.clear();
  vmc->Upload(RecordOne());
  Tick();
  // Lowered between the start and the end of the transfer, so the 0 checked below has to come from
  // the handling of the failure. The download part does the same.
  ac->VolumeDown();
  kit->FinishUpload(Result::TimedOut);
  Tick();
  EXPECT_TRUE(Logged("Upload Fail:2"));
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  EXPECT_TRUE(eventIds.empty());
  EXPECT_EQ(kit->Count("SpeechToText"), 0);

  kit->store["voice-9"] = "x";
  vmc->Play("voice-9");
  Tick();
  ac->VolumeDown();
  kit->FinishDownload(Result::Failed);
  Tick();
  EXPECT_TRUE(Logged("Download Fail:1"));
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  EXPECT_EQ(kit->Count("PlayRecordedFile"), 0);

  // A refused download is logged and the next id is served.
  kit->codes["DownloadRecordedFile"] = 4;
  vmc->Play("voice-9");
  Tick();
  EXPECT_TRUE(Logged("Play Download 4"));
  kit->codes.clear();
  vmc->Play("voice-9");
  Tick();
  // A pending download proves that the refused one before it did not keep the transfer slot
  // occupied.
  EXPECT_EQ(kit->Pending("DownloadRecordedFile"), 1u);
}

// The rows share one controller, so each failure must also leave it idle enough for the next
// `Play` of the same id to begin afresh.
TEST_F(VoiceMessageControllerTest, AMessageThatCannotBeFetchedOrPlayedFailsAtOnce) {
  // A clip too long or missing fails its download, an empty one is refused by the player:
  // each is a failed playback of its path, told as soon as the controller knows it.
  enum class Spoil { DownloadRefused, DownloadFails, PlayRefused };
  struct Case {
    const char* name;
    Spoil spoil;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"the download is refused", Spoil::DownloadRefused, "Play Download 4"},
      {"the download fails", Spoil::DownloadFails, "Download Fail:1"},
      {"the player refuses the clip", Spoil::PlayRefused, "Play Fail: 6"},
  };
  Start();
  kit->store["voice-a"] = "aaa";
  std::vector<std::string> failed;
  VoiceEvent::OnPlayFail.Add([&](const std::string& p) { failed.push_back(p); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failed.clear();
    kit->codes.clear();
    if (c.spoil == Spoil::DownloadRefused) kit->codes["DownloadRecordedFile"] = 4;
    if (c.spoil == Spoil::PlayRefused) kit->codes["PlayRecordedFile"] = 6;
    vmc->Play("voice-a");
    Tick();
    // A refused download fails within the first tick and has nothing to finish. In the other two
    // rows no failure may be reported until the download has ended.
    if (c.spoil != Spoil::DownloadRefused) {
      EXPECT_TRUE(failed.empty());
      kit->FinishDownload(c.spoil == Spoil::DownloadFails ? Result::Failed : Result::Success);
      Tick();
      Tick();
    }
    // Compares with exactly one path, so a failure reported twice over the two ticks would be
    // caught too. The path is the root folder, the id and `.dat`.
    EXPECT_EQ(failed, std::vector<std::string>{vmc->RootDir() + "voice-a.dat"});
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_FALSE(vmc->isPlaying());
    EXPECT_EQ(ac->MinorVolume(), 0.f);
  }
}

// Downloads and playbacks form two stages, each handling one message at a time, and they may
// overlap: `voice-b` is fetched while `voice-a` plays.
TEST_F(VoiceMessageControllerTest, MessagesAreFetchedAndPlayedOneAfterTheOther) {
  Start();
  kit->store["voice-a"] = "aaa";
  kit->store["voice-b"] = "bbb";
  std::vector<std::string> played, failed;
  VoiceEvent::OnPlaySucceed.Add([&](const std::string& p) { played.push_back(p); });
  VoiceEvent::OnPlayFail.Add([&](const std::string& p) { failed.push_back(p); });
  vmc->Play("voice-a");
  vmc->Play("voice-b");
  Tick();
  EXPECT_EQ(kit->Args("DownloadRecordedFile"), std::vector<std::string>{"voice-a"});
  kit->FinishDownload(Result::Success);
  // This single tick writes the clip, lowers the volume, starts playback and begins the next
  // download.
  Tick();
  const std::string pathA = vmc->RootDir() + "voice-a.dat";
  EXPECT_EQ(Read(pathA), "aaa");
  EXPECT_EQ(ac->MinorVolume(), -30.f) << "lowered while a message plays";
  EXPECT_EQ(kit->Args("PlayRecordedFile"), std::vector<std::string>{pathA});
  EXPECT_EQ(kit->Args("DownloadRecordedFile").size(), 2u) << "the second downloads meanwhile";
  kit->FinishDownload(Result::Success);
  Tick();
  EXPECT_EQ(kit->Count("PlayRecordedFile"), 1) << "never two at once";
  kit->FinishPlay(Result::PlayFinished);
  Tick();
  EXPECT_EQ(played, std::vector<std::string>{pathA});
  EXPECT_EQ(kit->Count("PlayRecordedFile"), 2);
  // A failed end must release the player just as a finished one does. Only the event differs, and
  // the volume returns once nothing is left to play.
  kit->FinishPlay(Result::PlayFailed);
  Tick();
  EXPECT_EQ(failed, std::vector<std::string>{vmc->RootDir() + "voice-b.dat"});
  EXPECT_TRUE(Logged("Play Fail"));
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  EXPECT_FALSE(vmc->isPlaying());
}

// Uploads and downloads share one transfer slot. Playback has a further condition: a clip that is
// ready is held back while the microphone records.
TEST_F(VoiceMessageControllerTest, TransfersWaitForEachOtherAndPlaybackWaitsForTheRecording) {
  Start();
  kit->store["voice-a"] = "aaa";
  vmc->Upload(RecordOne());
  Tick();
  vmc->Play("voice-a");
  Tick();
  EXPECT_EQ(kit->Count("DownloadRecordedFile"), 0) << "waits for the upload";
  kit->FinishUpload(Result::Success);
  Tick();
  EXPECT_EQ(kit->Count("DownloadRecordedFile"), 1);

  vmc->StartRecord();
  // The download ends during the recording. The clip must be kept, since it is played as soon as
  // the recording stops, without a second `Play`.
  kit->FinishDownload(Result::Success);
  Tick();
  Tick();
  EXPECT_EQ(kit->Count("PlayRecordedFile"), 0) << "waits while recording";
  vmc->StopRecord();
  Tick();
  EXPECT_EQ(kit->Count("PlayRecordedFile"), 1);

  // A refused play restores the volumes.
  kit->FinishPlay(Result::PlayFinished);
  Tick();
  kit->codes["PlayRecordedFile"] = 6;
  vmc->Play("voice-a");
  Tick();
  kit->FinishDownload(Result::Success);
  Tick();
  EXPECT_TRUE(Logged("Play Fail: 6"));
  EXPECT_EQ(ac->MinorVolume(), 0.f);
}

TEST_F(VoiceMessageControllerTest, WithoutFocusOrWithAForeignIdNothingIsFetched) {
  Start();
  // Focus returns before the tick, so the missing download shows that `Play` drops the id when
  // called and does not look at focus later.
  engine::Engine::SetFocus(false);
  vmc->Play("voice-a");
  engine::Engine::SetFocus(true);
  Tick();
  EXPECT_EQ(kit->Count("DownloadRecordedFile"), 0) << "not kept for later";
  // An accepted id becomes part of a file path under the root folder, so separators, dot names,
  // blanks and control characters have to be turned away before anything is fetched.
  for (const char* id : {"", ".", "..", "../../etc/passwd", "a/b", "a\\b", "a b", "id\n"}) {
    vmc->Play(id);
    Tick();
  }
  // One character over the longest accepted id, which is 128.
  vmc->Play(std::string(129, 'a'));
  Tick();
  EXPECT_EQ(kit->Count("DownloadRecordedFile"), 0);
  EXPECT_TRUE(Logged("[VoiceMessageController.Play] not a voice file id"));
  // The refusal is logged without quoting the rejected id.
  EXPECT_FALSE(Logged("passwd"));
}

TEST(VoiceKitTest, ServiceFileIdsAreLettersDigitsAndAFewMarks) {
  // Covers the edges of the rule: a leading dot is fine when something follows it, and 128
  // characters still pass. Below, `.` and `..` alone, a percent sign, bytes outside ASCII and 129
  // characters do not.
  for (const std::string& id :
       {std::string("a"), std::string("Ab-9_=.x"), std::string(".x"), std::string(128, 'z')})
    EXPECT_TRUE(audio::VoiceKit::IsServiceFileId(id)) << id;
  for (const std::string& id :
       {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"),
        std::string("a:b"), std::string("a%2f"), std::string("\xe4\xbd\xa0"),
        std::string(129, 'z')})
    EXPECT_FALSE(audio::VoiceKit::IsServiceFileId(id)) << id;
}

TEST_F(VoiceMessageControllerTest, StopPlayAbandonsTheQueuesAndDropsALateDownload) {
  Start();
  kit->store["voice-a"] = "aaa";
  kit->store["voice-b"] = "bbb";
  vmc->Play("voice-a");
  Tick();
  vmc->Play("voice-b");
  vmc->StopPlay();
  // Nothing was playing yet, only downloading, but the kit is told to stop all the same.
  EXPECT_EQ(kit->Count("StopPlayFile"), 1);
  // The kit cannot take a running download back, so its success still arrives. The controller has
  // to recognise it as abandoned, delete the file and leave the player alone.
  kit->FinishDownload(Result::Success);
  Tick();
  Tick();
  EXPECT_EQ(kit->Count("PlayRecordedFile"), 0) << "finished after StopPlay: dropped";
  EXPECT_EQ(kit->Count("DownloadRecordedFile"), 1) << "the queued id went too";
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  EXPECT_FALSE(std::filesystem::exists(vmc->RootDir() + "voice-a.dat"));

  // A playing message stops, and its late end raises nothing.
  std::vector<std::string> ended;
  VoiceEvent::OnPlaySucceed.Add([&](const std::string& p) { ended.push_back(p); });
  VoiceEvent::OnPlayFail.Add([&](const std::string& p) { ended.push_back(p); });
  vmc->Play("voice-b");
  Tick();
  kit->FinishDownload(Result::Success);
  Tick();
  ASSERT_EQ(kit->Count("PlayRecordedFile"), 1);
  vmc->StopPlay();
  // The kit reports the end after the controller has already stopped. Passing it on would tell
  // listeners about a playback they had given up.
  kit->FinishPlay(Result::PlayFailed);
  Tick();
  EXPECT_TRUE(ended.empty());
  EXPECT_FALSE(vmc->isPlaying());

  // A wanted upload is abandoned: the recording stopped just before is not sent.
  vmc->Upload(RecordOne());
  vmc->StopPlay();
  Tick();
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 0);
  vmc->Play("voice-a");
  Tick();
  // The three are the abandoned `voice-a`, then `voice-b`, and this new `voice-a`.
  EXPECT_EQ(kit->Count("DownloadRecordedFile"), 3) << "the next Play works again";
}

TEST_F(VoiceMessageControllerTest, RecordingStopsPlaybackAndARefusedStartRecordsNothing) {
  Start();
  kit->store["voice-a"] = "aaa";
  vmc->Play("voice-a");
  Tick();
  kit->FinishDownload(Result::Success);
  Tick();
  ASSERT_TRUE(vmc->isPlaying());
  // Starting to record ends the playback at once, before any tick, so the two never overlap.
  vmc->StartRecord();
  EXPECT_FALSE(vmc->isPlaying());
  EXPECT_EQ(kit->Count("StopPlayFile"), 1);
  EXPECT_TRUE(vmc->isRecording());
  vmc->StopRecord();

  kit->codes["StartRecording"] = 8;
  std::vector<std::string> stops;
  VoiceEvent::OnStopRecord.Add([&](const std::string& p) { stops.push_back(p); });
  vmc->StartRecord();
  EXPECT_TRUE(Logged("StartRecord 8"));
  EXPECT_FALSE(vmc->isRecording());
  // Lowers the volume so that the stop has something to restore, although no recording is running.
  ac->VolumeDown();
  vmc->StopRecord();
  EXPECT_EQ(stops, std::vector<std::string>{""}) << "the last message is not handed out again";
  EXPECT_EQ(ac->MinorVolume(), 0.f);

  // A refused stop is logged and its file is not sent.
  kit->codes.clear();
  kit->codes["StopRecording"] = 9;
  vmc->StartRecord();
  vmc->StopRecord();
  EXPECT_TRUE(Logged("StopRecord 9"));
  // The stop was refused, so whatever path was raised last does not count as a finished recording
  // and `Upload` must turn it down.
  vmc->Upload(stops.back());
  Tick();
  EXPECT_EQ(kit->Count("UploadRecordedFile"), 0);
}

// The pause goes through the engine, not through the controller, so this checks that the
// controller listens to the engine and passes each change on once.
TEST_F(VoiceMessageControllerTest, PauseAndResumeReachTheKit) {
  Start();
  engine::Engine::SetPaused(true);
  engine::Engine::SetPaused(false);
  EXPECT_EQ(kit->Count("Pause"), 1);
  EXPECT_EQ(kit->Count("Resume"), 1);
}

TEST(VoiceSettingsTest, TheSettingsComeFromTheVoiceSectionAndAreEmptyWithoutIt) {
  auto with =
      Share::Conf::FromString("[voice]\nappId = 123456789\nappKey = abc\nserver = udp://h:8700\n");
  auto s = VoiceMessageController::ReadSettings(with);
  EXPECT_EQ(s.appId, "123456789");
  EXPECT_EQ(s.appKey, "abc");
  EXPECT_EQ(s.server, "udp://h:8700");
  // A section with other keys comes first and two voice keys are absent: values are taken from
  // `[voice]` only, and an absent key reads as empty.
  auto without = Share::Conf::FromString("[update]\naddress = x\n[voice]\nappId = 1\n");
  s = VoiceMessageController::ReadSettings(without);
  EXPECT_EQ(s.appId, "1");
  EXPECT_EQ(s.appKey, "");
  EXPECT_EQ(s.server, "");
}

}  // namespace

}  // namespace voice_message_controller_test
