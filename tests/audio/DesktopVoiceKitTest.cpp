// The desktop voice kit against the local voice store on 127.0.0.1: a recording from a file
// source is written as a wave file, uploaded, downloaded, transcribed and played to its end on
// a fake sound device with its own clock; refused and failed operations answer as they should.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "audio/DesktopVoiceKit.h"
#include "common/VoiceService.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/Microphone.h"

namespace desktop_voice_kit_test {

namespace fs = std::filesystem;
using audio::DesktopVoiceKit;
using audio::VoiceKit;
using Result = VoiceKit::Result;

namespace {

// Reads in binary so that the comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A tone of `seconds` at 16000 Hz in stereo: the kit must bring it to 8000 Hz mono.
engine::AudioClipPtr Tone(double seconds) {
  // Samples are interleaved, hence the two equal values per frame: one second is 16000 frames and
  // 32000 values.
  const int rate = 16000;
  std::vector<float> samples;
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
    const float s = 0.5f * std::sin(2.f * 3.14159265f * 440.f * static_cast<float>(i) / rate);
    samples.push_back(s);
    samples.push_back(s);
  }
  return engine::AudioClip::FromSamples("tone", 2, rate, std::move(samples));
}

// An empty optional means that the operation has not completed yet, which is what Await waits on.
// A field must be reset before the same operation is awaited a second time in one test.
struct Completions {
  std::optional<Result> key, upload, download, play, text;
  std::string fileId, downloadedId, recognised, playedPath;
};

// Three times are at work and do not move together. Recording follows the engine's fake clock,
// playback follows soundTime, and HTTP runs in real time against a real local server.
class DesktopVoiceKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("voice_kit_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    clock = &engine::Clock::UseFakeClock();
    engine::AudioBackend::Install(
        std::make_unique<engine::AudioBackendFake>([this] { return soundTime; }));
    engine::Microphone::Install(std::make_unique<engine::MicrophoneFile>(Tone(1.0), true));
    tools::VoiceServiceOptions options;
    options.text = "recognised words";
    options.maxClipBytes = 4 * DesktopVoiceKit::kMaxClipBytes;  // the kit's cap is the one tried
    options.log = [](const std::string&) {};
    // Port 0 lets the system pick a free port, which is read back for the kit's address, so test
    // programs running side by side do not collide.
    service.emplace(dir / "store", 0, options);
    // A fatal failure here keeps the test body from running with a kit that was never made.
    ASSERT_TRUE(service->Start()) << service->Error();
    kit.emplace("http://127.0.0.1:" + std::to_string(service->Port()));
    // The handlers store results in done and check nothing. They run from the kit's Poll, not from
    // the call that starts an operation, and they capture the fixture, so the kit must be gone
    // before the fixture is.
    VoiceKit::Handlers h;
    h.onApplyMessageKey = [this](Result r) { done.key = r; };
    h.onUpload = [this](Result r, const std::string&, const std::string& id) {
      done.upload = r;
      done.fileId = id;
    };
    h.onDownload = [this](Result r, const std::string&, const std::string& id) {
      done.download = r;
      done.downloadedId = id;
    };
    h.onPlay = [this](Result r, const std::string& path) {
      done.play = r;
      done.playedPath = path;
    };
    h.onSpeechToText = [this](Result r, const std::string&, const std::string& text) {
      done.text = r;
      done.recognised = text;
    };
    kit->SetHandlers(std::move(h));
  }

  // The order matters: the kit goes first so that no handler can run any more, then the HTTP
  // client, and then the service it was talking to. The directory is removed last, when the store
  // in it has stopped.
  void TearDown() override {
    kit.reset();
    engine::Http::Reset();
    service->Stop();
    engine::AudioBackend::Reset();
    engine::Microphone::Reset();
    fs::remove_all(dir);
  }

  // Polls HTTP and the kit until `what` has completed, within a generous deadline.
  bool Await(std::optional<Result>& what) {
    // The deadline uses the real clock because the fake one stands still while the network works.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!what && std::chrono::steady_clock::now() < deadline) {
      engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(50));
      // Both polls are needed: the first delivers HTTP answers to the kit, the second lets the kit
      // hand its completions to the handlers. On a timeout the result is false and the caller's
      // ASSERT_TRUE ends the test.
      engine::Http::Poll();
      kit->Poll();
    }
    return what.has_value();
  }

  // The length of the recording comes from moving the fake clock, and the Poll after it lets the
  // kit take in that sound before the stop. The test never creates the "rec" directory, so the kit
  // has to. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  std::string Record(double seconds) {
    const std::string path = (dir / "rec" / "message.wav").string();
    EXPECT_EQ(kit->StartRecording(path), VoiceKit::kOk);
    clock->AdvanceReal(seconds);
    kit->Poll();
    EXPECT_EQ(kit->StopRecording(), VoiceKit::kOk);
    return path;
  }

  fs::path dir;
  engine::FakeClock* clock = nullptr;
  // Seconds on the fake sound device, read by the backend through a captured pointer to the
  // fixture. Playback stands still until a test raises it.
  double soundTime = 0;
  std::optional<tools::VoiceService> service;
  // Optional so that TearDown can destroy the kit while the rest of the fixture still stands.
  std::optional<DesktopVoiceKit> kit;
  Completions done;
};

TEST_F(DesktopVoiceKitTest, RecordsUploadsDownloadsTranscribesAndPlaysToTheEnd) {
  ASSERT_EQ(kit->ApplyMessageKey(60000), VoiceKit::kOk);
  EXPECT_FALSE(done.key) << "a completion waits for the poll";
  ASSERT_TRUE(Await(done.key));
  EXPECT_EQ(*done.key, Result::Success);

  // Half a second of the file source, as a microphone would deliver it.
  const std::string recorded = Record(0.5);
  const std::string bytes = ReadAll(recorded);
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  engine::AudioClipPtr clip = engine::AudioClip::Decode(data, "recorded");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sampleRate, 8000);
  // 0.5 s at 8000 Hz is 4000 frames, so this checks the length and the resampling from 16000 Hz
  // together.
  EXPECT_EQ(clip->Frames(), 4000u);
  // Both channels carry the same tone at 0.5, so averaging them to mono keeps the peak at 0.5,
  // while adding them would bring it to 1.
  float peak = 0;
  for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.5f, 0.01f) << "the tone, not silence";

  ASSERT_EQ(kit->UploadRecordedFile(recorded, 60000), VoiceKit::kOk);
  ASSERT_TRUE(Await(done.upload));
  ASSERT_EQ(*done.upload, Result::Success);
  EXPECT_TRUE(VoiceKit::IsServiceFileId(done.fileId));
  // The store keeps a clip in a file named by its id, so the upload can be compared directly on
  // disk.
  EXPECT_EQ(ReadAll(dir / "store" / done.fileId), bytes);

  // The "work" directory does not exist yet either, so the download has to create it. The file
  // ends in .dat and is played further down, so playback must not depend on a .wav extension.
  const std::string local = (dir / "work" / (done.fileId + ".dat")).string();
  ASSERT_EQ(kit->DownloadRecordedFile(done.fileId, local, 60000), VoiceKit::kOk);
  ASSERT_TRUE(Await(done.download));
  ASSERT_EQ(*done.download, Result::Success);
  EXPECT_EQ(done.downloadedId, done.fileId);
  EXPECT_EQ(ReadAll(local), bytes);

  ASSERT_EQ(kit->SpeechToText(done.fileId, 0, 6000), VoiceKit::kOk);
  ASSERT_TRUE(Await(done.text));
  EXPECT_EQ(*done.text, Result::Success);
  EXPECT_EQ(done.recognised, "recognised words");

  ASSERT_EQ(kit->PlayRecordedFile(local), VoiceKit::kOk);
  EXPECT_EQ(kit->PlayRecordedFile(local), DesktopVoiceKit::kRefused) << "one playback at a time";
  soundTime = 0.4;
  // Polled twice because an end takes two polls to reach the handler; after one, a playback that
  // ended too early could go unnoticed.
  kit->Poll();
  kit->Poll();
  EXPECT_FALSE(done.play) << "still playing at 0.4 s of 0.5 s";
  soundTime = 0.6;
  kit->Poll();  // the end is seen
  kit->Poll();  // and handed on
  ASSERT_TRUE(done.play);
  EXPECT_EQ(*done.play, Result::PlayFinished);
  EXPECT_EQ(done.playedPath, local);
}

TEST_F(DesktopVoiceKitTest, StoppingAPlaybackCompletesItAsFailed) {
  const std::string recorded = Record(0.5);
  ASSERT_EQ(kit->PlayRecordedFile(recorded), VoiceKit::kOk);
  // The stop itself succeeds, but the playback still gets its one answer at the next poll, as
  // PlayFailed, so a caller waiting on onPlay is not left hanging.
  EXPECT_EQ(kit->StopPlayFile(), VoiceKit::kOk);
  kit->Poll();
  ASSERT_TRUE(done.play);
  EXPECT_EQ(*done.play, Result::PlayFailed);
}

TEST_F(DesktopVoiceKitTest, TransfersTheStoreRefusesFail) {
  // An id of the alphabet that the store does not hold, and a stored clip above the kit's cap.
  const std::string big = service->Store(std::string(DesktopVoiceKit::kMaxClipBytes + 1, 'x'));
  ASSERT_FALSE(big.empty());
  for (const std::string& id : {std::string("NoSuchClipInTheStore0000"), big}) {
    SCOPED_TRACE(id);
    // Without this the second pass would find the first pass's result and Await would return at
    // once.
    done.download.reset();
    const std::string local = (dir / "work" / "clip.dat").string();
    ASSERT_EQ(kit->DownloadRecordedFile(id, local, 60000), VoiceKit::kOk);
    ASSERT_TRUE(Await(done.download));
    EXPECT_EQ(*done.download, Result::Failed);
    // A failed download must leave no file behind, not even a part of one.
    EXPECT_FALSE(fs::exists(local));
  }
  done.text.reset();
  ASSERT_EQ(kit->SpeechToText("NoSuchClipInTheStore0000", 0, 6000), VoiceKit::kOk);
  ASSERT_TRUE(Await(done.text));
  EXPECT_EQ(*done.text, Result::Failed);
}

TEST_F(DesktopVoiceKitTest, RefusesWhatCannotBeDoneBeforeAnythingIsSent) {
  const std::string local = (dir / "x.dat").string();
  // Ids with a path separator or dots, an empty one and one of 129 characters. An id becomes a
  // file name in the store, so these must be turned away before they are used. The refusal is the
  // return value of the call, with no completion to wait for.
  for (const std::string& id : {std::string("../store/x"), std::string("a/b"), std::string(".."),
                                std::string(), std::string(129, 'a')}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(kit->DownloadRecordedFile(id, local, 60000), DesktopVoiceKit::kRefused);
    EXPECT_EQ(kit->SpeechToText(id, 0, 6000), DesktopVoiceKit::kRefused);
  }
  EXPECT_EQ(kit->UploadRecordedFile((dir / "missing.wav").string(), 60000),
            DesktopVoiceKit::kRefused);
  EXPECT_EQ(kit->PlayRecordedFile((dir / "missing.wav").string()), DesktopVoiceKit::kRefused);
  // This file exists but does not decode, so the refusal must come from its content, unlike the
  // missing file above.
  std::ofstream(dir / "noise.wav") << "not a sound file";
  EXPECT_EQ(kit->PlayRecordedFile((dir / "noise.wav").string()), DesktopVoiceKit::kRefused);
  EXPECT_EQ(kit->StopRecording(), DesktopVoiceKit::kRefused) << "nothing is recorded";
  // Shows that the refusals were made locally, with no request left waiting for an answer.
  EXPECT_EQ(engine::Http::Client().PendingCount(), 0);
}

TEST_F(DesktopVoiceKitTest, WithoutAStoreEveryOperationIsUnavailable) {
  // Having no address and having one that is not HTTP are treated alike: the kit can be
  // constructed, but does nothing.
  for (const std::string& address : {std::string(), std::string("udp://127.0.0.1:8700")}) {
    SCOPED_TRACE(address);
    DesktopVoiceKit none(address);
    const std::string path = (dir / "x.wav").string();
    // The elements of a braced list are evaluated from left to right, so these calls run in the
    // order written. Some would be kRefused on a working kit, such as StopRecording with nothing
    // recorded or playing a missing file, so kUnavailable here shows that the missing store is
    // checked first.
    const int codes[] = {none.SetAppInfo("id", "key", "user"),
                         none.Init(),
                         none.Invoke(9004, 0, 0, ""),
                         none.SetMessageMode(),
                         none.ApplyMessageKey(60000),
                         none.Poll(),
                         none.StartRecording(path),
                         none.StopRecording(),
                         none.UploadRecordedFile(path, 60000),
                         none.DownloadRecordedFile("abc", path, 60000),
                         none.PlayRecordedFile(path),
                         none.StopPlayFile(),
                         none.SpeechToText("abc", 0, 6000),
                         none.Pause(),
                         none.Resume()};
    for (int code : codes) EXPECT_EQ(code, VoiceKit::kUnavailable);
  }
}

}  // namespace

}  // namespace desktop_voice_kit_test
