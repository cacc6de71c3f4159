// The real backend, rendered into memory through OpenAL Soft's loopback device: what comes out
// must be right for panning, distance roll-off, low-pass and reverb.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace audio_backend_test {

namespace {

constexpr int kRate = 44100;

engine::AudioClipPtr Tone(float hz, float seconds, float amp = 0.5f) {
  std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = amp * std::sin(2.f * 3.14159265f * hz * static_cast<float>(i) / kRate);
  return engine::AudioClip::FromSamples("tone", 1, kRate, std::move(s));
}

struct Energy {
  double left = 0, right = 0;
  double Total() const { return left + right; }
};

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    backend = engine::MakeOpenALBackend(true, kRate);
    if (!backend) GTEST_SKIP() << "no OpenAL loopback device";
    ASSERT_TRUE(backend->IsLoopback());
    backend->SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
  }

  // Renders a while and sums the squared samples per channel (skipping the first block, where
  // the mixer's smoothing settles).
  Energy Render(float seconds = 0.25f) {
    std::vector<float> buf(1024 * 2);
    int blocks = static_cast<int>(seconds * kRate / 1024);
    Energy e;
    for (int b = 0; b < blocks; ++b) {
      backend->Render(buf.data(), 1024);
      if (b < 2) continue;
      for (std::size_t i = 0; i < buf.size(); i += 2) {
        e.left += buf[i] * buf[i];
        e.right += buf[i + 1] * buf[i + 1];
      }
    }
    return e;
  }

  engine::AudioBackend::SourceId Start(engine::AudioClipPtr clip) {
    auto id = backend->CreateSource();
    backend->SetClip(id, std::move(clip));
    backend->SetLoop(id, true);
    backend->Play(id);
    return id;
  }

  std::unique_ptr<engine::AudioBackend> backend;
};

TEST_F(LoopbackTest, ASoundPannedLeftIsLouderOnTheLeft) {
  auto id = Start(Tone(440, 1));
  backend->SetSpatial(id, false);
  backend->SetStereoPan(id, -1);
  Energy left = Render();
  EXPECT_GT(left.left, 4 * left.right);
  backend->SetStereoPan(id, 1);
  Render(0.05f);
  Energy right = Render();
  EXPECT_GT(right.right, 4 * right.left);
}

TEST_F(LoopbackTest, AttenuationFollowsDistanceLinearlyBetweenMinAndMax) {
  auto id = Start(Tone(440, 1));
  backend->SetSpatial(id, true);
  backend->SetRolloff(id, 1, 11);
  struct Case {
    float distance;
    double expectedGain;
  };
  const Case cases[] = {{0.5f, 1.0}, {6, 0.5}, {8.5f, 0.25}, {12, 0.0}};
  backend->SetPosition(id, {0, 0, -0.5f});
  Render(0.05f);
  double reference = Render().Total();
  ASSERT_GT(reference, 0);
  for (const auto& c : cases) {
    backend->SetPosition(id, {0, 0, -c.distance});
    Render(0.05f);
    double ratio = std::sqrt(Render().Total() / reference);
    EXPECT_NEAR(ratio, c.expectedGain, 0.05) << c.distance;
  }
}

// The listener reaches the device only when it changed (it is given every frame): every
// change is heard, also a change back to where it stood before, and a repeat changes nothing.
TEST_F(LoopbackTest, EveryMoveOrTurnOfTheListenerIsHeard) {
  auto id = Start(Tone(440, 1));
  backend->SetSpatial(id, true);
  backend->SetRolloff(id, 1, 100);
  backend->SetPosition(id, {3, 0, 0});
  struct Case {
    const char* name;
    engine::AudioVec3 pos, forward;
    bool rightLouder;
  };
  const Case cases[] = {
      {"as set up", {0, 0, 0}, {0, 0, -1}, true},  {"turned round", {0, 0, 0}, {0, 0, 1}, false},
      {"turned back", {0, 0, 0}, {0, 0, -1}, true}, {"moved past", {6, 0, 0}, {0, 0, -1}, false},
      {"the same again", {6, 0, 0}, {0, 0, -1}, false}, {"moved back", {0, 0, 0}, {0, 0, -1}, true},
  };
  for (const Case& c : cases) {
    backend->SetListener(c.pos, c.forward, {0, 1, 0});
    Render(0.05f);
    const Energy e = Render();
    ASSERT_GT(e.Total(), 0) << c.name;
    if (c.rightLouder)
      EXPECT_GT(e.right, 2 * e.left) << c.name;
    else
      EXPECT_GT(e.left, 2 * e.right) << c.name;
  }
}

TEST_F(LoopbackTest, ALowPassedSoundLosesItsHighs) {
  auto high = Start(Tone(9000, 1));
  auto low = Start(Tone(200, 1));
  (void)low;
  backend->SetGain(low, 0);
  Render(0.05f);
  double open = Render().Total();
  backend->SetLowPass(high, true, 1000, 1);
  Render(0.05f);
  double filtered = Render().Total();
  EXPECT_LT(filtered, open * 0.2);
  // A low tone keeps most of its level through the same filter.
  backend->SetGain(high, 0);
  backend->SetGain(low, 1);
  Render(0.05f);
  double lowOpen = Render().Total();
  backend->SetLowPass(low, true, 1000, 1);
  Render(0.05f);
  double lowFiltered = Render().Total();
  EXPECT_GT(lowFiltered, lowOpen * 0.5);
}

TEST_F(LoopbackTest, AReverbLeavesATailAfterTheSoundStops) {
  auto dry = Start(Tone(440, 0.05f));
  backend->SetLoop(dry, false);
  Render(0.2f);
  double dryTail = Render(0.2f).Total();
  engine::ReverbParams hall;
  hall.values = {0, -200, 0, 3.0f, 0.8f, -500, 0.02f, 0, 0.03f, 5000, 250, 100, 100};
  auto wet = Start(Tone(440, 0.05f));
  backend->SetLoop(wet, false);
  backend->SetReverb(wet, &hall);
  Render(0.2f);
  double wetTail = Render(0.2f).Total();
  EXPECT_LT(dryTail, 1e-6);
  EXPECT_GT(wetTail, 1e-4);
}

TEST_F(LoopbackTest, AOneShotEndsAndReportsItsPlaybackTime) {
  auto id = Start(Tone(440, 0.2f));
  backend->SetLoop(id, false);
  Render(0.1f);
  EXPECT_TRUE(backend->IsPlaying(id));
  EXPECT_GT(backend->PlaybackTime(id), 0.05f);
  Render(0.2f);
  EXPECT_FALSE(backend->IsPlaying(id));
}

// A stream plays its pieces one after the other, counts its time from its start, starts again
// with a piece that comes after it ran dry, and a clip set on the source ends it.
TEST_F(LoopbackTest, AStreamPlaysItsPiecesInOrderAndRestartsAfterRunningDry) {
  auto id = backend->CreateSource();
  backend->Queue(id, Tone(440, 0.1f));
  backend->Queue(id, Tone(440, 0.1f));
  EXPECT_TRUE(backend->IsPlaying(id));
  double heard = Render(0.15f).Total();
  EXPECT_GT(heard, 0);
  EXPECT_TRUE(backend->IsPlaying(id));
  EXPECT_GT(backend->PlaybackTime(id), 0.1f);  // into the second piece
  Render(0.1f);
  EXPECT_FALSE(backend->IsPlaying(id));  // ran dry
  EXPECT_EQ(Render(0.1f).Total(), 0);
  backend->Queue(id, Tone(440, 0.2f));
  EXPECT_TRUE(backend->IsPlaying(id));
  EXPECT_GT(Render(0.1f).Total(), 0);
  EXPECT_GT(backend->PlaybackTime(id), 0.2f);  // the stream's time goes on
  backend->SetClip(id, Tone(440, 0.05f));
  EXPECT_FALSE(backend->IsPlaying(id));
  EXPECT_EQ(Render(0.1f).Total(), 0);
  backend->Play(id);
  EXPECT_TRUE(backend->IsPlaying(id));
  backend->DestroySource(id);
}

// A device nobody listens to is rendered in pieces of whatever size the frame's time gives. A
// reverb whose settings change cross-fades over the next pieces; pieces of any size, odd ones
// too, render it to its end (and the sound through it) as whole pieces do.
TEST_F(LoopbackTest, AChangedReverbRendersInPiecesOfAnySize) {
  engine::ReverbParams hall;
  hall.values = {0, -200, 0, 3.0f, 0.8f, -500, 0.02f, 0, 0.03f, 5000, 250, 100, 100};
  engine::ReverbParams cave = hall;
  cave.values[3] = 1.5f;
  cave.values[12] = 50;
  auto id = Start(Tone(440, 1));
  backend->SetReverb(id, &hall);
  Render(0.05f);
  std::vector<float> buf(4096 * 2);
  double heard = 0;
  for (int piece : {6, 1469, 1, 3, 1470, 2, 7, 1023}) {
    backend->SetReverb(id, piece % 2 ? &cave : &hall);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(backend->Render(buf.data(), piece));
      for (int f = 0; f < 2 * piece; ++f) heard += buf[f] * buf[f];
    }
  }
  EXPECT_GT(heard, 0);
}

// Pieces of any size join into the stream one whole render gives: no frame lost or repeated.
TEST_F(LoopbackTest, PiecesOfAnySizeJoinIntoTheSameStream) {
  // One device at a time: each backend makes its own context the current one.
  backend.reset();
  auto stream = [](const std::vector<int>& pieces) {
    auto b = engine::MakeOpenALBackend(true, kRate);
    b->SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    auto id = b->CreateSource();
    b->SetClip(id, Tone(440, 1));
    b->SetStereoPan(id, -0.5f);
    b->Play(id);
    // The same first piece for both: a sound that starts fades in over the device's first one.
    std::vector<float> start(1024 * 2);
    b->Render(start.data(), 1024);
    std::vector<float> out;
    for (int piece : pieces) {
      std::vector<float> buf(static_cast<std::size_t>(piece) * 2);
      b->Render(buf.data(), piece);
      out.insert(out.end(), buf.begin(), buf.end());
    }
    return out;
  };
  const std::vector<int> pieces = {1, 3, 6, 1469, 2, 7, 1023, 5, 4, 1};
  int total = 0;
  for (int piece : pieces) total += piece;
  const std::vector<float> expected = stream({total});
  ASSERT_GT(std::fabs(expected[2 * 1000]), 0.f);  // the tone is heard
  EXPECT_EQ(stream(pieces), expected);
}

// A backend installed in place of another is made before the old one goes: it keeps playing.
TEST_F(LoopbackTest, ABackendKeepsPlayingAfterTheOneItReplacedIsGone) {
  auto next = engine::MakeOpenALBackend(true, kRate);
  ASSERT_TRUE(next);
  backend = std::move(next);
  backend->SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
  Start(Tone(440, 1));
  EXPECT_GT(Render().Total(), 0);
}

// A clip becomes the device's 16-bit samples as the mean of its channels clamped to -1..1,
// times 32767, rounded to the nearest (a sample that is not a number: silence). A clip of
// awkward values renders exactly the samples of the clip already holding those rounded
// values, set on a source or streamed, at lengths that end on and off the converter's
// groups of samples.
TEST_F(LoopbackTest, ClipsRenderAsTheirSamplesRoundedToSixteenBits) {
  backend.reset();  // one device at a time, each with the same history
  auto awkward = [](std::size_t frames) {
    const float specials[] = {0.f,
                              -0.f,
                              1.f,
                              -1.f,
                              1.5f,
                              -7.f,
                              NAN,
                              INFINITY,
                              -INFINITY,
                              0.5f / 32767,
                              1e-38f,
                              -1e-42f,
                              16383.5f / 32767,
                              -0.99999f,
                              0.3f};
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
      s[i] = i < std::size(specials) ? specials[i]
                                     : -1.25f + 2.5f * static_cast<float>(i * 7919 % frames) /
                                                    static_cast<float>(frames);
    return s;
  };
  auto rounded = [](std::vector<float> s) {
    for (float& v : s)
      v = std::isnan(v)
              ? 0.f
              : static_cast<float>(std::lrint(std::clamp(v, -1.f, 1.f) * 32767.f)) / 32767.f;
    return s;
  };
  auto render = [](const std::vector<std::vector<float>>& pieces, bool streamed) {
    auto b = engine::MakeOpenALBackend(true, kRate);
    b->SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    auto id = b->CreateSource();
    std::size_t frames = 0;
    for (const auto& piece : pieces) {
      frames += piece.size();
      auto clip = engine::AudioClip::FromSamples("c", 1, kRate, piece);
      if (streamed)
        b->Queue(id, clip);
      else
        b->SetClip(id, clip);
    }
    if (!streamed) b->Play(id);
    std::vector<float> out((frames / 4 + 8) * 4 * 2);
    b->Render(out.data(), static_cast<int>(out.size() / 2));
    return out;
  };
  const struct {
    std::vector<std::size_t> pieces;
    bool streamed;
  } cases[] = {{{4099}, false}, {{5}, false}, {{16}, false}, {{4099, 7, 2048}, true}};
  for (const auto& c : cases) {
    std::vector<std::vector<float>> given, expected;
    for (std::size_t n : c.pieces) {
      given.push_back(awkward(n));
      expected.push_back(rounded(given.back()));
    }
    const std::vector<float> heard = render(expected, c.streamed);
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.f);
    EXPECT_EQ(render(given, c.streamed), heard)
        << c.pieces.size() << " piece(s) of " << c.pieces[0] << (c.streamed ? ", streamed" : "");
  }
}

// The device a machine without a sound card plays on renders itself by the clock: a sound
// plays and ends in about its time (never sooner than the quarter of a second the device may
// catch up at once), a stream runs dry, and nobody else renders it.
TEST(SilentDeviceTest, SoundsPlayAndEndByTheClockWithoutAReader) {
  engine::Log::SetMuted(true);
  auto device = engine::MakeOpenALSilentDevice(kRate);
  if (!device) GTEST_SKIP() << "no OpenAL loopback device";
  EXPECT_TRUE(device->IsLoopback());
  std::vector<float> buf(64 * 2);
  EXPECT_FALSE(device->Render(buf.data(), 64));
  // Waits (on the steady clock, as long as a loaded machine needs) until the source is quiet.
  auto quietAfter = [&](engine::AudioBackend::SourceId id) {
    const auto start = std::chrono::steady_clock::now();
    while (device->IsPlaying(id) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      device->Pump();
      std::this_thread::yield();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  auto shot = device->CreateSource();
  device->SetClip(shot, Tone(440, 0.5f));
  device->Play(shot);
  EXPECT_TRUE(device->IsPlaying(shot));
  EXPECT_GE(quietAfter(shot), 0.5 - 0.25);
  EXPECT_FALSE(device->IsPlaying(shot));
  auto stream = device->CreateSource();
  device->Queue(stream, Tone(440, 0.1f));
  device->Queue(stream, Tone(440, 0.2f));
  EXPECT_GE(quietAfter(stream), 0.3 - 0.25);
  EXPECT_FALSE(device->IsPlaying(stream));
}

TEST(AudioClipTest, DecodesAWaveFileAndRefusesGarbage) {
  engine::Log::SetMuted(true);
  // A minimal 16-bit mono WAV of 4 samples at 8000 Hz.
  std::vector<std::uint8_t> wav = {'R', 'I', 'F',  'F',  44, 0, 0, 0, 'W',  'A', 'V',  'E',  'f',
                                   'm', 't', ' ',  16,   0,  0, 0, 1, 0,    1,   0,    0x40, 0x1f,
                                   0,   0,   0x80, 0x3e, 0,  0, 2, 0, 16,   0,   'd',  'a',  't',
                                   'a', 8,   0,    0,    0,  0, 0, 0, 0x40, 0,   0xc0, 0xff, 0x7f};
  auto clip = engine::AudioClip::Decode(wav, "w");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 8000);
  EXPECT_EQ(clip->Frames(), 4u);
  EXPECT_NEAR(clip->samples[1], 0.5f, 1e-3);
  EXPECT_NEAR(clip->samples[2], -0.5f, 1e-3);
  std::vector<std::uint8_t> junk(100, 7);
  EXPECT_EQ(engine::AudioClip::Decode(junk, "junk"), nullptr);
}

TEST(AudioBackendFakeTest, ClipsPlayOnTheInjectedClock) {
  double now = 0;
  engine::AudioBackendFake fake([&] { return now; });
  auto id = fake.CreateSource();
  fake.SetClip(id, engine::AudioClip::FromSamples("c", 1, 100, std::vector<float>(100)));
  fake.Play(id);
  now = 0.5;
  EXPECT_TRUE(fake.IsPlaying(id));
  EXPECT_NEAR(fake.PlaybackTime(id), 0.5f, 1e-6);
  now = 1.01;
  EXPECT_FALSE(fake.IsPlaying(id));
  EXPECT_EQ(fake.Calls(), std::vector<std::string>{"Play c"});
}

TEST(AudioBackendFakeTest, AStreamPlaysOnTheInjectedClockAndRestartsAfterRunningDry) {
  double now = 0;
  engine::AudioBackendFake fake([&] { return now; });
  auto id = fake.CreateSource();
  auto piece = [](const char* name) {
    return engine::AudioClip::FromSamples(name, 1, 100, std::vector<float>(50));
  };
  fake.Queue(id, piece("a"));
  fake.Queue(id, piece("b"));
  now = 0.75;
  EXPECT_TRUE(fake.IsPlaying(id));
  EXPECT_NEAR(fake.PlaybackTime(id), 0.75f, 1e-6);
  now = 1.5;
  EXPECT_FALSE(fake.IsPlaying(id));
  fake.Queue(id, piece("c"));
  now = 1.75;
  EXPECT_TRUE(fake.IsPlaying(id));
  EXPECT_NEAR(fake.PlaybackTime(id), 1.25f, 1e-6);
  fake.Stop(id);
  EXPECT_FALSE(fake.IsPlaying(id));
  EXPECT_TRUE(fake.Find(id)->pieces.empty());
  EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"Queue a", "Queue b", "Queue c", "Stop a"}));
}

}  // namespace

}  // namespace audio_backend_test
