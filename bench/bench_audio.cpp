// Audio engine: the CPU cost of one frame with 64, 256 and 1024 live positioned sounds and 8
// audio zones (and 8 2D zones, a room and a reverb zone), next to an empty frame in the same run
// (target: under 1 ms per frame at 256 sounds; the figures with the target are printed after the
// run, with the cost per sound). Sounds play on the OpenAL backend through a loopback device
// that nobody renders, so the figure is our own per-frame work plus the device calls.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "Measured.h"
#include "audio/Audio2DZone.h"
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "audio/AudioListener.h"
#include "audio/AudioRoom.h"
#include "audio/AudioZone.h"
#include "audio/EarTrigger.h"
#include "config/Consts.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace {
// CPU seconds of this thread: the figures compared after the run do not count time the
// machine gave to other work.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class T>
void SetRows(std::vector<T> rows) {
  auto map = std::make_shared<typename T::Map>();
  auto list = std::make_shared<typename T::List>();
  for (auto& r : rows) {
    auto p = std::make_shared<T>(r);
    (*map)[(*p).*engine::field<0>(T::fields)] = p;
    list->push_back(p);
  }
  T::all = map;
  T::allList = list;
}

struct World {
  AudioController* ac = nullptr;
  engine::SceneObject* listener = nullptr;

  explicit World(int sounds) {
    const bool populated = sounds > 0;
    engine::Engine::Reset();
    engine::Log::SetMuted(true);
    engine::AudioBackend::Install(engine::MakeOpenALBackend(true));
    engine::Engine::AddFrameService([] { engine::Physics::Step(); });
    cfg::Consts::MIXER_PARAM_NAME_MINOR_VOLUME = "MinorVolume";
    cfg::Consts::SNAPSHOT_NAME_NONE = "None";
    cfg::Consts::DELAY_STOP_TIME = 1000;
    cfg::Consts::AUDIO_UNLOAD_RADIUS = 5;
    std::vector<cfg::AudioCfg> rows;
    for (int id = 1; id <= 32; ++id) {
      cfg::AudioCfg r;
      r.id = id;
      r.resource = "res/audio/bench.ab|s";
      r.type = id <= 16 ? cfg::AudioType::MinorFX3D : cfg::AudioType::MinorAmbience;
      r.spatialBlend = id <= 16 ? 1.f : 0.f;
      r.minDistance = 1;
      r.maxDistance = 30;
      r.volume = 1;
      r.pitch = 1;
      r.loop = true;
      r.effectedByRoom = id % 2 == 0;
      r.effectedByReverbZone = id % 3 == 0;
      rows.push_back(r);
    }
    SetRows(rows);
    cfg::AudioTypeCfg t;
    t.audioType = cfg::AudioType::MinorFX3D;
    t.mixerGroup = "Master/Minor";
    SetRows(std::vector<cfg::AudioTypeCfg>{t});
    auto clip = engine::AudioClip::FromSamples("s", 1, 22050, std::vector<float>(22050, 0.1f));
    AudioController::ClipLoader = [clip](const std::string& path) {
      auto task = LoadTask::Make(path);
      task->data = clip;
      task->finished = true;
      return task;
    };
    auto* acGo = engine::SceneObject::Create("AudioController");
    ac = &acGo->AddComponent<AudioController>();
    listener = engine::SceneObject::Create("listener");
    listener->AddComponent<AudioListener>();
    listener->AddComponent<EarTrigger>();
    listener->AddComponent<engine::CapsuleCollider>();
    engine::Engine::RunFrame();
    if (!populated) return;
    for (int i = 0; i < 8; ++i) {
      auto* z = engine::SceneObject::Create("zone" + std::to_string(i));
      z->SetPosition({i * 10.f, 0, 0});
      auto& col = z->AddComponent<engine::SphereCollider>();
      col.isTrigger = true;
      col.radius = 8;
      auto& zone = z->AddComponent<AudioZone>();
      zone.priority = i;
      zone.musicId = 17 + i;
      auto* z2 = engine::SceneObject::Create("zone2d" + std::to_string(i));
      z2->SetPosition({i * 10.f, 0, 5});
      auto& d = z2->AddComponent<Audio2DZone>();
      d.shape = i % 2 ? Audio2DZone::Sphere : Audio2DZone::Box;
      d.attachAudioCfgId = 25 + i;
    }
    auto* room = engine::SceneObject::Create("room");
    room->SetLocalScale({20, 4, 20});
    room->AddComponent<engine::BoxCollider>();
    auto* portal = engine::SceneObject::Create("portal", room);
    portal->SetPosition({10, 0, 0});
    portal->AddComponent<engine::SphereCollider>();
    portal->AddComponent<AudioPortal>().radius = 2;
    room->AddComponent<AudioRoom>();
    auto* rz = engine::SceneObject::Create("reverb");
    rz->AddComponent<AudioCustomReverbZone>().radius = 15;
    engine::Engine::RunFrame();
    ac->InitScene();
    for (int i = 0; i < sounds; ++i) {
      auto* target = engine::SceneObject::Create("npc" + std::to_string(i));
      target->SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40) * 3});
      auto a = ac->Create(1 + i % 16, target, {0, 1.6f, 0}, "");
      a->Play();
    }
    engine::Engine::RunFrame();
  }
  ~World() {
    engine::Engine::Reset();
    AudioController::ClipLoader = nullptr;
    engine::AudioBackend::Reset();
    engine::Physics::Reset();
    AudioEvent::Reset();
    cfg::AudioCfg::Reset();
    cfg::AudioTypeCfg::Reset();
  }
};

// Seconds per frame by number of sounds (0: the empty frame), filled as the runs go.
std::map<int, double>& FrameSeconds() {
  static std::map<int, double> m;
  return m;
}

// The fewest live sounds a run's frames held, by the number of sounds it started: a frame of
// sounds that did not play measures the empty frame.
std::map<int, std::size_t>& LiveSounds() {
  static std::map<int, std::size_t> m;
  return m;
}

void Frames(benchmark::State& state, int sounds) {
  World w(sounds);
  float x = 0;
  const double t0 = ThreadSeconds();
  for (auto _ : state) {
    x += 0.05f;  // the listener walks, so zones, 2D zones and containers are evaluated
    w.listener->SetPosition({x - 40.f * static_cast<float>(static_cast<int>(x / 40.f)), 0, 1});
    engine::Engine::RunFrame();
  }
  double seconds = ThreadSeconds() - t0;
  // The best of the runs: the least disturbed by other work on the machine.
  if (state.iterations() > 0) {
    double perFrame = seconds / static_cast<double>(state.iterations());
    auto [it, fresh] = FrameSeconds().emplace(sounds, perFrame);
    if (!fresh) it->second = std::min(it->second, perFrame);
  }
  const std::size_t live = w.ac->Sounds3D().size() + w.ac->Sounds2D().size();
  state.counters["live_sounds"] = static_cast<double>(live);
  auto [it, fresh] = LiveSounds().emplace(sounds, live);
  if (!fresh) it->second = std::min(it->second, live);
}

void BM_EmptyFrame(benchmark::State& state) {
  Frames(state, 0);
}
void BM_FrameSounds8Zones(benchmark::State& state) {
  Frames(state, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_EmptyFrame)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSounds8Zones)
    ->Repetitions(3)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_audio", [](bench::Measured& checks) {
    auto& m = FrameSeconds();
    std::printf("\nAudio frame (8 zones, 8 2D zones, a room, a reverb zone)\n");
    double empty = m.count(0) ? m[0] : 0;
    if (m.count(0)) std::printf("  empty frame            %8.1f us\n", empty * 1e6);
    for (int n : {64, 256, 1024}) {
      if (!m.count(n)) continue;
      double us = m[n] * 1e6;
      double perSound = (m[n] - empty) / n * 1e9;
      if (n == 256)
        std::printf(
            "  %4d sounds            %8.1f us  (target < 1000 us)  %s   %.0f ns per sound\n", n, us,
            us < 1000 ? "met" : "MISSED", perSound);
      else
        std::printf("  %4d sounds            %8.1f us                         %.0f ns per sound\n",
                    n, us, perSound);
    }
    for (const auto& [sounds, live] : LiveSounds())
      if (sounds > 0)
        checks.AtLeast("live sounds in the frames of " + std::to_string(sounds) + " sounds",
                       static_cast<double>(live), sounds);
  });
}
