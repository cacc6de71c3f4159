// espeak-ng speech engine; see SpeechEngine.h.
//
// Synthesis runs on one synthesiser thread for the whole process, so no frame waits for a text
// to be synthesised. espeak-ng keeps global state and is not thread-safe: it is touched on that
// thread only (start, voice, rate, synthesis). Speak hands the text over and returns; the
// thread posts each piece of samples as espeak-ng makes it, with the word positions it reached,
// and then the end of the synthesis, to the main thread (the engine's MainThreadPost). There
// the first piece begins the voice, the pieces stream to the engine's audio source, and Pump
// reports progress and the end. Every utterance has a serial number; Stop or a new Speak
// changes the engine's live serial, which the synthesiser checks at every piece (an outdated
// synthesis is aborted, an outdated job never begins), and the main thread drops whatever
// arrives for an outdated serial. Log lines of the thread are posted too.
#include <espeak-ng/speak_lib.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThreadChanger.h"
#include "engine/SpeechEngine.h"

namespace engine {

namespace {

// A word espeak-ng reached: its first character (0-based, in characters of the text) and
// where its sound starts, in seconds from the start of the utterance.
struct WordMark {
  int character = 0;
  double seconds = 0;
};

class SpeechEngineEspeak;

// What the posted reports reach on the main thread; lives as long as its engine.
struct Inbox {
  SpeechEngineEspeak* engine = nullptr;
};

// What an engine shares with the synthesiser thread: the serial of the utterance it wants
// synthesised now (0: none), the route to the main thread and the engine's inbox there. The
// post and the inbox are set once, before the thread sees the channel.
struct Channel {
  std::atomic<std::uint64_t> live{0};
  MainThreadPost post;
  std::weak_ptr<Inbox> inbox;
};

// The one synthesiser thread: runs jobs in order; started on first use, stopped at exit (before
// the objects made before it are destroyed: a synthesis still running stops at its next piece).
// A job posted after that is dropped.
class Synthesiser {
 public:
  static Synthesiser& Get() {
    static Synthesiser* s = [] {
      auto* made = new Synthesiser;
      std::atexit([] { Get().Stop(); });
      return made;
    }();
    return *s;
  }

  void Stop() {
    mQuitting = true;
    {
      std::lock_guard lock(mMutex);
      mQuit = true;
    }
    mWake.notify_one();
    if (mThread.joinable()) mThread.join();
  }

  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mMutex);
      if (mQuit) return;
      mJobs.push_back(std::move(job));
      if (!mThread.joinable())
        mThread = std::thread([this] {
          pthread_setname_np(pthread_self(), "synthesiser");
          Run();
        });
    }
    mWake.notify_one();
  }

  // Whether the process is shutting down (a running synthesis stops). Any thread.
  bool Quitting() const { return mQuitting.load(); }

 private:
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mMutex);
        mWake.wait(lock, [this] { return mQuit || !mJobs.empty(); });
        if (mQuit) return;
        job = std::move(mJobs.front());
        mJobs.pop_front();
      }
      job();
    }
  }

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mJobs;
  bool mQuit = false;
  std::atomic<bool> mQuitting{false};
  std::thread mThread;
};

// --- The synthesiser thread's own state (touched there only) ---------------------------------

// espeak-ng is started once per process: starting it again after a stop leaves its
// synchroniser waiting for ever, so engines share the one start.
int gSampleRate = 0;
// Its sample rate once started, for the main thread (an engine made after the start need not
// wait for the synthesiser thread, which may be loading a voice).
std::atomic<int> gStartedRate{0};

// The synthesis in progress: espeak-ng calls back into a plain function.
struct Synthesis {
  std::shared_ptr<Channel> channel;
  std::uint64_t serial = 0;
  std::chrono::steady_clock::time_point asked;  // when Speak was called
  bool first = true;
  std::vector<WordMark> marks;  // reached since the last piece
  // Samples gathered for the next piece, and the piece length that sends them: the first
  // piece goes as soon as espeak-ng gives one (the voice starts), then each piece is twice as
  // long as the one before, up to half a second: a long notice makes hundreds of pieces, not
  // thousands, and none so big that freeing it (when the line is stopped) returns memory to
  // the system, which would cost the main thread a system call per piece.
  std::vector<float> gathered;
  std::size_t pieceSamples = 0;
  double firstSample = -1;
  bool aborted = false;
};
Synthesis* gSynthesis = nullptr;

bool Outdated(const Synthesis& s) {
  return s.channel->live.load() != s.serial || Synthesiser::Get().Quitting();
}

void PostLog(const std::shared_ptr<Channel>& channel, bool error, std::string line) {
  channel->post([error, line = std::move(line)] {
    if (error)
      Log::Error(line);
    else
      Log::Warning(line);
  });
}

void DeliverPiece(const std::shared_ptr<Channel>& channel, std::uint64_t serial, AudioClipPtr piece,
                  std::vector<WordMark> marks, double firstSample);
void DeliverEnd(const std::shared_ptr<Channel>& channel, std::uint64_t serial, bool ok);

void SendPiece(Synthesis& s) {
  if (s.gathered.empty()) return;
  const std::size_t most = static_cast<std::size_t>(gSampleRate) / 2;
  s.pieceSamples = std::min(most, std::max(s.pieceSamples, s.gathered.size()) * 2);
  auto piece = AudioClip::FromSamples("tts_" + std::to_string(s.serial), 1, gSampleRate,
                                      std::exchange(s.gathered, {}));
  DeliverPiece(s.channel, s.serial, std::move(piece), std::exchange(s.marks, {}),
               std::exchange(s.firstSample, -1));
}

int OnSynth(short* wav, int count, espeak_EVENT* events) {
  Synthesis* s = gSynthesis;
  if (!s) return 0;
  if (Outdated(*s)) {
    s->aborted = true;
    return 1;  // espeak-ng stops the synthesis
  }
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e)
    if (e->type == espeakEVENT_WORD)
      s->marks.push_back({std::max(0, e->text_position - 1), e->audio_position / 1000.0});
  if (!wav || count <= 0) return 0;
  if (s->first) {
    s->first = false;
    s->firstSample =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - s->asked).count();
  }
  for (int i = 0; i < count; ++i) s->gathered.push_back(wav[i] / 32768.f);
  if (s->gathered.size() >= s->pieceSamples) SendPiece(*s);
  return 0;
}

// Jobs, run on the synthesiser thread.
int StartJob(const std::string& dataPath) {
  if (gSampleRate <= 0) {
    gSampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100,
                                    dataPath.empty() ? nullptr : dataPath.c_str(),
                                    espeakINITIALIZE_DONT_EXIT);
    if (gSampleRate > 0) {
      espeak_SetSynthCallback(OnSynth);
      gStartedRate = gSampleRate;
    }
  }
  return gSampleRate;
}

void VoiceJob(const std::shared_ptr<Channel>& channel, const std::string& voice, int rate,
              bool warn) {
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
    if (warn)
      PostLog(channel, false,
              "[SpeechEngineEspeak.SetSpeaker] no espeak-ng voice \"" + voice +
                  "\", speaking Mandarin");
    if (espeak_SetVoiceByName("cmn") != EE_OK)
      PostLog(channel, true, "[SpeechEngineEspeak.SetSpeaker] no Mandarin voice");
  }
  // A voice brings its own rate: the engine's is set again.
  espeak_SetParameter(espeakRATE, rate, 0);
}

void SpeakJob(const std::shared_ptr<Channel>& channel, std::uint64_t serial,
              const std::string& text, std::chrono::steady_clock::time_point asked) {
  Synthesis s;
  s.channel = channel;
  s.serial = serial;
  s.asked = asked;
  // Replaced or stopped before its turn came: never begins.
  if (Outdated(s)) return;
  gSynthesis = &s;
  espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                     espeakCHARS_UTF8, nullptr, nullptr);
  gSynthesis = nullptr;
  if (s.aborted || Outdated(s)) return;
  SendPiece(s);
  DeliverEnd(channel, serial, result == EE_OK);
}

// Voice variants by speaker number: 0 female, 1 male (espeak's plain voice), then others.
const char* const kVariants[] = {"+f3", "", "+f2", "+m3", "+m1"};

// The number of characters of a UTF-8 text (what espeak-ng's word positions count).
int Characters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// --- The engine, on the main thread ----------------------------------------------------------

class SpeechEngineEspeak final : public SpeechEngine {
 public:
  SpeechEngineEspeak(std::string voice, MainThreadPost post)
      : mVoice(voice.empty() ? "cmn" : std::move(voice)),
        mInbox(std::make_shared<Inbox>()),
        mChannel(std::make_shared<Channel>()) {
    mInbox->engine = this;
    mChannel->post = post ? std::move(post) : [](std::function<void()> fn) {
      MainThreadChanger::Ins().AddMainThreadFunc(std::move(fn));
    };
    mChannel->inbox = mInbox;
  }

  ~SpeechEngineEspeak() override {
    // A synthesis still running for this engine stops at its next piece.
    mChannel->live = 0;
  }

  bool Init(const std::string& dataPath, int speed, int speaker) override {
    // The host's data folder holds espeak's data when it has an "espeak-ng-data" folder;
    // otherwise the system's data is used.
    std::error_code ec;
    bool own = !dataPath.empty() && std::filesystem::is_directory(
                                        std::filesystem::path(dataPath) / "espeak-ng-data", ec);
    // Started on the synthesiser thread, the only one that touches espeak-ng; the first start
    // of the process is awaited (it loads espeak-ng's data), later ones are known at once.
    mSampleRate = gStartedRate.load();
    if (mSampleRate <= 0) {
      auto started = std::make_shared<std::promise<int>>();
      auto answer = started->get_future();
      std::string path = own ? dataPath : std::string();
      Synthesiser::Get().Post([started, path] { started->set_value(StartJob(path)); });
      try {
        mSampleRate = answer.get();
      } catch (const std::future_error&) {
        mSampleRate = 0;  // the process is ending
      }
    }
    if (mSampleRate <= 0) {
      Log::Error("[SpeechEngineEspeak.Init] espeak-ng cannot start");
      mReady = false;
      return false;
    }
    mReady = true;
    SetSpeaker(speaker);
    SetSpeed(speed);
    return true;
  }

  void Speak(const std::string& text, const std::string& utteranceId) override {
    if (!mReady && !Init("", mSpeed, mSpeaker)) return;
    StopPlayback();
    std::uint64_t serial = ++mSerial;
    mChannel->live = serial;
    mCurrent = utteranceId;
    mCharacters = std::max(1, Characters(text));
    mAsked = Clock::RealTime();
    mFirstSample = -1;
    mLength = -1;
    Synthesiser::Get().Post(
        [channel = mChannel, serial, text, asked = std::chrono::steady_clock::now()] {
          SpeakJob(channel, serial, text, asked);
        });
  }

  void Stop() override { StopPlayback(); }

  void Shutdown() override {
    StopPlayback();
    mReady = false;
  }

  void SetSpeed(int speed) override {
    mSpeed = std::clamp(speed, 1, 10);
    if (!mReady) return;
    int rate = EspeakRateForSpeed(mSpeed);
    Synthesiser::Get().Post([rate] { espeak_SetParameter(espeakRATE, rate, 0); });
  }

  void SetSpeaker(int speaker) override {
    mSpeaker = speaker;
    if (!mReady) return;
    std::size_t n = sizeof(kVariants) / sizeof(kVariants[0]);
    std::string voice = mVoice;
    if (voice.find('+') == std::string::npos)
      voice += kVariants[static_cast<std::size_t>(std::abs(speaker)) % n];
    // A missing voice is told once per engine.
    bool warn = !mVoiceWarned;
    mVoiceWarned = true;
    Synthesiser::Get().Post([channel = mChannel, voice, rate = EspeakRateForSpeed(mSpeed), warn] {
      VoiceJob(channel, voice, rate, warn);
    });
  }

  void Pump() override {
    if (mCurrent.empty() || !mBegun) {
      Feed();
      // Synthesised to nothing: finished once the synthesis has ended.
      if (!mCurrent.empty() && mSynthesised) Finish();
      return;
    }
    // The voice's state is asked once a frame; again only when the feed gave it pieces (a
    // voice that had run dry starts again with them).
    bool playing = false;
    double played = Played(playing);
    if (Feed(played)) played = Played(playing);
    if (!playing && mSynthesised && mPending.empty()) {
      Finish();
      return;
    }
    // How far the voice is: the last word whose sound has started, and once the whole length
    // is known, the share of it played.
    int percent = 0;
    for (const WordMark& m : mMarks) {
      if (m.seconds > played) break;
      percent = m.character * 100 / mCharacters;
    }
    if (mSynthesised && mLength > 0)
      percent = std::max(percent, static_cast<int>(played / mLength * 100.0));
    percent = std::clamp(percent, 0, 100);
    if (percent > mLastPercent) {
      mLastPercent = percent;
      ReportProgress(mCurrent, percent);
    }
  }

  AudioSource* Source() override { return &mSource; }
  bool IsSpeaking() const override { return !mCurrent.empty(); }
  double LastFirstSampleLatency() const override { return mFirstSample; }
  double LastUtteranceLength() const override { return mLength; }

  // Reports of the synthesiser thread, on the main thread.
  void OnPiece(std::uint64_t serial, AudioClipPtr piece, std::vector<WordMark> marks,
               double firstSample) {
    if (serial != mSerial || mCurrent.empty()) return;
    if (!mBegun) {
      mBegun = true;
      mFirstSample = firstSample;
    }
    mMarks.insert(mMarks.end(), marks.begin(), marks.end());
    mPending.push_back(std::move(piece));
    Feed();
  }

  void OnEnd(std::uint64_t serial, bool ok) {
    if (serial != mSerial || mCurrent.empty()) return;
    if (!ok)
      Log::Error("[SpeechEngineEspeak.Speak] espeak-ng could not synthesise utterance " + mCurrent);
    mSynthesised = true;
    mLength = mQueued;
    for (const auto& piece : mPending) mLength += piece->Length();
  }

 private:
  void Finish() {
    std::string id = std::move(mCurrent);
    int last = mLastPercent;
    StopPlayback();
    if (last < 100) ReportProgress(id, 100);
    ReportFinish(id);
  }

  // Hands the source what it needs up to kAhead seconds ahead of what it plays: a long notice
  // keeps few buffers on the device, so stopping it costs the frame nothing.
  // Feed(played) takes the seconds the voice has played, known to the caller; true when it
  // queued a piece.
  static constexpr double kAhead = 1.0;
  void Feed() {
    bool playing = false;
    if (!mPending.empty()) Feed(Played(playing));
  }
  bool Feed(double played) {
    bool fed = false;
    while (!mPending.empty() && mQueued - played < kAhead) {
      mQueued += mPending.front()->Length();
      mSource.Queue(std::move(mPending.front()));
      mPending.pop_front();
      fed = true;
    }
    return fed;
  }

  // How far the voice has played, and whether it plays. A source's time is 0 unless it plays,
  // so a time above 0 answers both in one question; only at 0 is the state asked as well.
  double Played(bool& playing) {
    const float time = mSource.Time();
    playing = time > 0 || mSource.IsPlaying();
    return playing ? static_cast<double>(time) : mQueued;
  }

  void StopPlayback() {
    // The synthesis of the line, if it still runs, stops at its next piece.
    mChannel->live = 0;
    ++mSerial;
    mSource.Stop();
    mCurrent.clear();
    mBegun = mSynthesised = false;
    mMarks.clear();
    // The samples not heard of a long notice are tens of megabytes: the synthesiser thread that
    // made them frees them, after its current job, so the frame that stops it does not.
    if (!mPending.empty())
      Synthesiser::Get().Post([dropped = std::make_shared<std::deque<AudioClipPtr>>(
                                   std::move(mPending))] { dropped->clear(); });
    mPending.clear();
    mQueued = 0;
    mLastPercent = -1;
  }

  std::string mVoice;
  std::shared_ptr<Inbox> mInbox;
  std::shared_ptr<Channel> mChannel;
  bool mVoiceWarned = false;
  bool mReady = false;
  int mSampleRate = 22050;
  int mSpeed = 5, mSpeaker = 0;
  AudioSource mSource;
  // The current utterance: its id, serial, length in characters, whether its first piece came
  // and its synthesis ended, the words reached, the pieces not handed to the source yet, the
  // seconds handed to it so far.
  std::string mCurrent;
  std::uint64_t mSerial = 0;
  int mCharacters = 1;
  bool mBegun = false, mSynthesised = false;
  std::vector<WordMark> mMarks;
  std::deque<AudioClipPtr> mPending;
  double mQueued = 0;
  int mLastPercent = -1;
  double mAsked = 0;
  double mFirstSample = -1;
  double mLength = -1;
};

void DeliverPiece(const std::shared_ptr<Channel>& channel, std::uint64_t serial, AudioClipPtr piece,
                  std::vector<WordMark> marks, double firstSample) {
  channel->post([inbox = channel->inbox, serial, piece = std::move(piece), marks = std::move(marks),
                 firstSample]() mutable {
    if (auto in = inbox.lock())
      in->engine->OnPiece(serial, std::move(piece), std::move(marks), firstSample);
  });
}

void DeliverEnd(const std::shared_ptr<Channel>& channel, std::uint64_t serial, bool ok) {
  channel->post([inbox = channel->inbox, serial, ok] {
    if (auto in = inbox.lock()) in->engine->OnEnd(serial, ok);
  });
}

}  // namespace

int EspeakRateForSpeed(int speed) {
  // espeak's Mandarin voice takes about 64000 / rate ms per syllable: 350 - 20 * speed ms.
  speed = std::clamp(speed, 1, 10);
  double msPerChar = 350.0 - 20.0 * speed;
  return std::clamp(static_cast<int>(std::lround(64000.0 / msPerChar)), 80, 450);
}

std::unique_ptr<SpeechEngine> MakeEspeakSpeechEngine(const std::string& voice,
                                                     MainThreadPost post) {
  return std::make_unique<SpeechEngineEspeak>(voice, std::move(post));
}

}  // namespace engine
