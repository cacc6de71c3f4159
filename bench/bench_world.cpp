// The world at play: the CPU cost of one frame of the first map (the sample package's scene of
// 青石镇, or the same scene from text when the package is not built) scaled to 100 NPCs, 50
// spots and 256 live sounds, while the role walks a circle by touch through spot zones, NPC
// zones and past the scene's solid obstacles and extra trees (target: under 1 ms of main-thread
// CPU per frame). The frame holds the triggers and contacts (Physics::Step: the role's capsule
// body against 50 spot zones, 100 NPC trigger spheres, the scene's zones and solids), the role
// controller, the 50 spot components with their ambient sounds (positional and 2D, looping)
// and the audio controller's frame work, on the OpenAL backend through a loopback device that
// nobody renders, with the fake speech engine under the speech controller.
//
// Printed after the run: the frame, the audio controller's share of the same frames, and the
// rest of the breakdown (physics, spots, NPC zones, role), each the best of the runs in CPU
// time of the thread. The shares are measured inside the frames by marker components placed
// around each part in the scene's tick order.
//
// The same walk on larger maps: 200, 500, 2,000 and 10,000 spots and as many NPCs (each spot
// with its three sounds), the ones beyond those on the role's circle scattered over a map whose
// area grows with their number, so that the role meets as many zones per second on each. The
// frame should grow linearly with the scene: from 200 to 2,000 and from 2,000 to 10,000 within
// 1.2 times the growth of the objects' count, and 10,000 under 5 ms.
//
// The run fails (exit 1, with a line per failed check, bench/Measured.h) when nothing ran or a
// row it ran measured nothing: no frames, no live sounds, or a walk that changed the current
// spot or NPC not once.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Measured.h"
#include "app/LoadMgr.h"
#include "app/LoadTask.h"
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "audio/AudioListener.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AndroidHost.h"
#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"
#include "features/world/MapMgr.h"
#include "features/world/Obstacle.h"
#include "features/world/RoleController.h"
#include "features/world/SceneFile.h"
#include "features/world/Spot.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"

namespace {

using engine::Vector3;

// CPU seconds of this thread: the figures compared after the run do not count time the
// machine gave to other work.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr int kNpcs = 100;
constexpr int kSpots = 50;
constexpr int kSounds = 256;
constexpr int kPathSpots = kSpots / 2;  // on the role's circle, whatever the scale
constexpr int kPathNpcs = 40;
constexpr float kMapSide = 90;  // the scattered objects' square at the base scale
const int kScales[] = {200, 500, 2000, 10000};
constexpr int kTrees = 12;
constexpr float kPathRadius = 14;  // the role's circle around (0, -2)
constexpr float kCentreZ = -2;
constexpr float kSpeed = 5;  // m/s

// The parts of the frame measured inside it (seconds, summed over the timed frames).
enum Part { kPhysics, kAudio, kSpotsPart, kNpcZones, kRole, kPartCount };
const char* const kPartNames[kPartCount] = {"physics (triggers, contacts)", "audio controller",
                                            "spots", "NPC zones", "role controller"};
double gParts[kPartCount] = {};
bool gTiming = false;

// Marks the start of a part in the tick order (placed before the part's components) and its
// end (placed after them): the time between the two ticks goes to the part.
class PartMark : public engine::Component {
 public:
  int part = 0;
  bool end = false;

 protected:
  void Tick() override {
    static double started[kPartCount] = {};
    const double now = ThreadSeconds();
    if (!end)
      started[part] = now;
    else if (gTiming)
      gParts[part] += now - started[part];
  }
};

PartMark& Mark(engine::SceneObject* go, Part part, bool end) {
  PartMark& m = go->AddComponent<PartMark>();
  m.part = part;
  m.end = end;
  return m;
}

// An NPC's trigger sphere as an NPC's controller gives it: the role's ear entering and
// leaving reports to the map manager, which asks the current NPC for its hint.
class BenchNpc : public engine::Component, public engine::TriggerReceiver, public NpcHintTarget {
 public:
  int npcCfgId = 0;
  void OnZoneEnter(engine::Collider& other) override {
    if (other.Owner().GetComponent<EarTrigger>() != nullptr)
      MapMgr::Instance().TriggerNpc(npcCfgId);
  }
  void OnZoneExit(engine::Collider& other) override {
    if (other.Owner().GetComponent<EarTrigger>() != nullptr)
      MapMgr::Instance().UntriggerNpc(npcCfgId);
  }
  void PlayHint() override {
    if (TTSController* tts = ProjectUtils::GetTTSController())
      tts->Synthesis("npc " + std::to_string(npcCfgId), TTSController::Normal);
  }
  void Greetings() override {}

 protected:
  void OnDestroyed() override {
    if (MapMgr::Instance().GetNpcController(npcCfgId) == this)
      MapMgr::Instance().SetNpcController(npcCfgId, nullptr);
  }
};

struct BenchRole : hub::IRole {
  int MapCfgId() override { return 1; }
  // Where the map manager puts the body: the start of the walk.
  float PosX() override { return kPathRadius; }
  float PosZ() override { return kCentreZ; }
  std::int64_t RoleId() override { return 7; }
  bool IsRoleControllable() override { return true; }
};

// The first map's scene as the sample package has it, without its grids and terrain: for a
// run where the package is not built.
const char* const kSceneText = R"({
  "version": 1, "name": "QingShiZhen",
  "children": [
    {"name": "house", "position": [12, 0, -10], "scale": [8, 3, 8], "components": [
      {"type": "BoxCollider", "isTrigger": true},
      {"type": "AudioRoom", "index": 0, "closeSoundProof": 0.3}
    ], "children": [
      {"name": "door", "position": [0, 0, 0.5], "components": [
        {"type": "SphereCollider", "isTrigger": true},
        {"type": "AudioPortal", "index": 0, "radius": 1.5}
      ]}
    ]},
    {"name": "obstacles", "children": [
      {"name": "house_walls", "position": [12, 0, -10],
       "components": [{"type": "BoxCollider", "size": [8, 3, 7]}, {"type": "Obstacle"}]},
      {"name": "well_stones", "position": [-10, 0, 5],
       "components": [{"type": "SphereCollider", "radius": 1}, {"type": "Obstacle"}]}
    ]},
    {"name": "well", "position": [-10, 0, 5], "components": [
      {"type": "Audio2DZone", "shape": "Sphere", "radius": 2, "fadeOutDistance": 6,
       "attachAudioCfgId": 2001}
    ]},
    {"name": "market", "position": [-2, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 20]},
      {"type": "District", "name": "集市", "pinyin": "ji2 shi4", "priority": 10}
    ]}
  ]
})";

// Audio rows: 1-8 the spots' 2D ambience, 11-18 the spots' positional sounds, 21-28 the other
// positioned sounds (looping by themselves), 2001 the well's 2D zone.
std::vector<cfg::AudioCfg> AudioRows() {
  std::vector<cfg::AudioCfg> rows;
  auto add = [&rows](int id, int type, float blend, bool loop) {
    cfg::AudioCfg r;
    r.id = id;
    r.resource = "res/audio/bench.ab|s" + std::to_string(id);
    r.type = type;
    r.spatialBlend = blend;
    r.minDistance = 1;
    r.maxDistance = 150;  // heard over the whole map: the count of live sounds stays put
    r.volume = 1;
    r.pitch = 1;
    r.loop = loop;
    r.effectedByRoom = id % 2 == 0;
    r.effectedByReverbZone = id % 3 == 0;
    rows.push_back(r);
  };
  for (int i = 0; i < 8; ++i) {
    add(1 + i, cfg::AudioType::MinorAmbience, 0, false);
    add(11 + i, cfg::AudioType::MinorFX3D, 1, false);
    add(21 + i, cfg::AudioType::MinorFX3D, 1, true);
  }
  add(2001, cfg::AudioType::MinorAmbience, 0, true);
  return rows;
}

cfg::SpotAudio Entry(int audioCfgId, float dx, float dz) {
  cfg::SpotAudio a;
  a.audioCfgId = audioCfgId;
  a.offsetX = dx;
  a.offsetZ = dz;
  a.loop = true;
  a.minLoopInterval = 500;
  a.maxLoopInterval = 2500;
  return a;
}

// 25 spots and 40 NPCs stand on the role's circle; the rest are spread over the map, off the
// path, in a square whose side grows with the square root of the objects' count (objects):
// the same density on every scale.
Vector3 OnPath(int k, int n, float radialOffset) {
  const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
  return {(kPathRadius + radialOffset) * std::cos(a), 0,
          kCentreZ + (kPathRadius + radialOffset) * std::sin(a)};
}
float MapSide(int objects) {
  return kMapSide * std::sqrt(static_cast<float>(objects) / static_cast<float>(kNpcs + kSpots));
}
// A low-discrepancy spread (the plane's golden ratios): no two objects share a place.
Vector3 Scattered(int k, float side) {
  const double x = std::fmod(0.5 + k * 0.7548776662466927, 1.0);
  const double z = std::fmod(0.5 + k * 0.5698402909980532, 1.0);
  return {static_cast<float>((x - 0.5) * side), 0, static_cast<float>((z - 0.5) * side)};
}

int gSpots = kSpots;
int gNpcs = kNpcs;

std::vector<cfg::SpotCfg> SpotRows() {
  std::vector<cfg::SpotCfg> rows;
  const float side = MapSide(gSpots + gNpcs);
  for (int i = 0; i < gSpots; ++i) {
    cfg::SpotCfg r;
    r.id = 1001 + i;
    r.type = cfg::SpotType::Normal;
    r.mapCfgId = 1;
    r.priority = i % 7;
    const Vector3 at = i < kPathSpots ? OnPath(i, kPathSpots, 0) : Scattered(i, side);
    r.x = at.x;
    r.z = at.z;
    r.shape = i % 3 == 0 ? 1 : 0;
    r.radius = 250;
    r.length = 400;
    r.width = 300;
    r.hint = i % 2 == 0 ? "spot " + std::to_string(i) : std::string();
    r.useMyListAudio = true;
    r.listAudio = {Entry(1 + i % 8, 0, 0), Entry(11 + i % 8, 1, 0), Entry(11 + (i + 3) % 8, -1, 1)};
    rows.push_back(r);
  }
  return rows;
}

std::vector<cfg::NpcCfg> NpcRows() {
  std::vector<cfg::NpcCfg> rows;
  for (int i = 0; i < gNpcs; ++i) {
    cfg::NpcCfg r;
    r.id = 2001 + i;
    r.name = "npc" + std::to_string(i);
    r.height = 170;
    r.priority = i % 5;
    r.triggerRadius = 200;
    r.mapCfgId = 1;
    rows.push_back(r);
  }
  return rows;
}

struct World {
  AudioController* ac = nullptr;
  RoleController* role = nullptr;
  std::vector<Spot*> spots;
  bool fromPackage = false;
  float angle = 1.5707963f;  // the walking direction: the circle's tangent
  float held = 0;            // how long the walking finger has been down
  std::unique_ptr<testsupport::FakeProvider<hub::IRole, BenchRole>> roleProvider;

  // npcs NPCs and spotCount spots, and positioned sounds on the NPCs up to sounds live ones.
  World(int npcs, int spotCount, int sounds) {
    gNpcs = npcs;
    gSpots = spotCount;
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    engine::Clock::Fake()->SetFrameStep(1.0 / 30.0);
#ifdef CLIENT_SAMPLE_PACKAGE
    const std::filesystem::path sample = CLIENT_SAMPLE_PACKAGE;
    fromPackage = std::filesystem::exists(sample / SceneFile::PathOf("QingShiZhen"));
    if (fromPackage) engine::FileSystem::SetPackageDir(sample);
#endif
    engine::AudioBackend::Install(engine::MakeOpenALBackend(true));
    engine::SpeechEngine::Install(std::make_unique<engine::SpeechEngineFake>());
    engine::AndroidHost::Instance().InstallDesktopHost();
    AudioEvent::JoinHostSpeechReports();
    engine::Engine::AddFrameService([] {
      engine::SpeechEngine::Get().Pump();
      engine::AndroidHost::Instance().Pump();
      const double t0 = ThreadSeconds();
      engine::Physics::Step();
      if (gTiming) gParts[kPhysics] += ThreadSeconds() - t0;
    });
    using C = cfg::Consts;
    C::MIXER_PARAM_NAME_MINOR_VOLUME = "MinorVolume";
    C::SNAPSHOT_NAME_NONE = "None";
    C::DELAY_STOP_TIME = 1000;
    C::AUDIO_UNLOAD_RADIUS = 5;
    C::ROLE_RUN_SPEED = kSpeed;
    C::COLLISION_ANGLE_THRESHHOLD = 30;
    C::SYNTHESIS_DELAY_TIME_LONG = 5000;
    C::SYNTHESIS_INTERVAL_TIME_VERY_LONG = 3000;
    C::SYNTHESIS_SYLLABLE_TIME = 300;
    C::SYNTHESIS_PAUSE_TIME = 100;
    C::SYNTHESIS_COMMA_TIME = 200;
    C::SYNTHESIS_PERIOD_TIME = 400;
    cfg::AudioCfg::Load(tools::TableWriter::Write(AudioRows()));
    cfg::AudioTypeCfg t;
    t.audioType = cfg::AudioType::MinorFX3D;
    t.mixerGroup = "Master/Minor";
    cfg::AudioTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::AudioTypeCfg>{t}));
    cfg::SpotCfg::Load(tools::TableWriter::Write(SpotRows()));
    cfg::NpcCfg::Load(tools::TableWriter::Write(NpcRows()));
    cfg::MapCfg map;
    map.id = 1;
    map.resource = SceneFile::PathOf("QingShiZhen");
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map}));
    auto clip = engine::AudioClip::FromSamples("s", 1, 22050, std::vector<float>(22050, 0.1f));
    AudioController::ClipLoader = [clip](const std::string& path) {
      auto task = LoadTask::Make(path);
      task->data = clip;
      task->finished = true;
      return task;
    };
    roleProvider = std::make_unique<testsupport::FakeProvider<hub::IRole, BenchRole>>();

    // The audio controller first, between the marks of its share; then the speech controller
    // and the listener (the project services make them when there are none).
    auto* acGo = engine::SceneObject::Create("AudioController");
    acGo->SetPersistent(true);
    Mark(acGo, kAudio, false);
    ac = &acGo->AddComponent<AudioController>();
    Mark(acGo, kAudio, true);
    ProjectUtils::Init();
    engine::Engine::RunFrame();

    // The scene, and the map made ready for the role (as entering it does).
    // The map manager loads the map as entering it does; its row names no template here (the
    // bench builds the scene itself below, so that it can add the scaled objects), so the load
    // ends in a few frames.
    cfg::Consts::EMPTY_SCENE_NAME = "";
    {
      cfg::MapCfg bare = map;
      bare.resource.clear();
      cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{bare}));
    }
    LoadMgr::Instance().Init();
    MapMgr::Instance().Load(1);
    for (int i = 0; i < 300 && !MapMgr::Instance().Loaded(); ++i) {
      engine::Engine::RunFrame();
      LoadMgr::Instance().Update();
    }
    if (!MapMgr::Instance().Loaded()) std::fprintf(stderr, "the map manager did not load map 1\n");
    const bool loaded = fromPackage ? SceneFile::Load(map.resource)
                                    : SceneFile::Build(kSceneText, "bench QingShiZhen");
    if (!loaded) std::fprintf(stderr, "the scene did not load\n");
    for (int i = 0; i < kTrees; ++i) {
      auto* tree = engine::SceneObject::Create("tree" + std::to_string(i));
      tree->SetPosition(OnPath(2 * i + 1, 2 * kTrees, i % 2 ? 0.9f : -0.9f));
      tree->AddComponent<engine::SphereCollider>().radius = 0.4f;
      tree->AddComponent<Obstacle>();
    }

    auto* npcsBegin = engine::SceneObject::Create("npcsBegin");
    Mark(npcsBegin, kNpcZones, false);
    auto* npcsRoot = engine::SceneObject::Create("benchNpcs");
    const float side = MapSide(gSpots + gNpcs);
    for (int i = 0; i < gNpcs; ++i) {
      auto* go = engine::SceneObject::Create("npc_" + std::to_string(2001 + i), npcsRoot);
      go->SetPosition(i < kPathNpcs ? OnPath(i, kPathNpcs, i % 2 ? 1.5f : -1.5f)
                                    : Scattered(gSpots + i, side));
      auto& zone = go->AddComponent<engine::SphereCollider>();
      zone.isTrigger = true;
      zone.radius = 2;
      BenchNpc& npc = go->AddComponent<BenchNpc>();
      npc.npcCfgId = 2001 + i;
      MapMgr::Instance().SetNpcController(npc.npcCfgId, &npc);
    }
    Mark(engine::SceneObject::Create("npcsEnd"), kNpcZones, true);

    auto* spotsBegin = engine::SceneObject::Create("spotsBegin");
    Mark(spotsBegin, kSpotsPart, false);
    auto* spotsRoot = engine::SceneObject::Create("spots");
    for (const auto& row : SpotRows()) {
      auto* go = engine::SceneObject::Create("spot_" + std::to_string(row.id), spotsRoot);
      Spot& spot = go->AddComponent<Spot>();
      spot.Init(row.id);
      MapMgr::Instance().SetSpot(row.id, &spot);
      spots.push_back(&spot);
    }
    Mark(engine::SceneObject::Create("spotsEnd"), kSpotsPart, true);

    auto* roleBegin = engine::SceneObject::Create("roleBegin");
    Mark(roleBegin, kRole, false);
    auto* go = engine::SceneObject::Create("Role");
    go->SetPosition({kPathRadius, 0, kCentreZ});
    auto* root = engine::SceneObject::Create("root", go);
    for (const char* name : {"mouth", "feet", "arms"}) engine::SceneObject::Create(name, root);
    engine::SceneObject::Create("listener", root)->SetLocalPosition({0, 1.7f, 0});
    // The map manager gives the body its ear, capsule, rigid body and controller, as in the
    // client.
    MapMgr::Instance().Init(go, 1);
    role = MapMgr::Instance().GetRoleController();
    Mark(engine::SceneObject::Create("roleEnd"), kRole, true);
    ac->InitScene();
    engine::Engine::RunFrame();

    // The other positioned sounds on the NPCs, up to 256 live sounds with the spots' own.
    engine::Engine::RunFrames(5);  // the spots' first sound passes
    const int have = static_cast<int>(ac->Sounds3D().size() + ac->Sounds2D().size());
    for (int i = 0; i < sounds - have; ++i) {
      engine::SceneObject* target = npcsRoot->Children()[static_cast<std::size_t>(i % npcs)];
      auto a = ac->Create(21 + i % 8, target, {0, 1.6f, 0}, "");
      a->Play();
    }
    engine::Gestures::Instance().TouchStart(500, 500);
    for (int i = 0; i < 90; ++i) Step();  // three seconds of walking before the timing
  }

  // One frame of walking: the finger turns with the circle, the role follows its tangent.
  void Step() {
    angle += kSpeed / kPathRadius / 30.f;
    held += 1 / 30.f;  // the role walks the time the finger is held
    engine::Gestures::Instance().TouchDown(500 + 100 * std::cos(angle), 500 + 100 * std::sin(angle),
                                           held);
    engine::Engine::RunFrame();
  }

  int LiveSounds() const {
    return static_cast<int>(ac->Sounds3D().size() + ac->Sounds2D().size());
  }

  ~World() {
    for (Spot* s : spots) s->Release();
    roleProvider.reset();
    MapMgr::Reset();
    engine::Resets::ResetAll();
    AudioController::ClipLoader = nullptr;
    engine::AudioBackend::Reset();
  }
};

struct Figures {
  double frame = 1e9;
  benchmark::IterationCount frames = 0;
  double parts[kPartCount] = {};
  int liveSounds = 0;
  bool fromPackage = false;
  long long zoneChanges = 0;
  bool ran = false;  // the row was run (whatever it measured)
};
Figures gBest;
Figures gScaled[std::size(kScales)];

void RunFrames(benchmark::State& state, World& w, Figures& best) {
  best.ran = true;
  std::fill(std::begin(gParts), std::end(gParts), 0.0);
  long long changes = 0;
  int lastSpot = MapMgr::Instance().CurrentTriggeredSpotCfgId();
  int lastNpc = MapMgr::Instance().CurrentTriggeredNpcCfgId();
  gTiming = true;
  const double t0 = ThreadSeconds();
  for (auto _ : state) {
    w.Step();
    const int spot = MapMgr::Instance().CurrentTriggeredSpotCfgId();
    const int npc = MapMgr::Instance().CurrentTriggeredNpcCfgId();
    changes += (spot != lastSpot) + (npc != lastNpc);
    lastSpot = spot;
    lastNpc = npc;
  }
  const double seconds = ThreadSeconds() - t0;
  gTiming = false;
  if (state.iterations() > 0) {
    const double n = static_cast<double>(state.iterations());
    const double perFrame = seconds / n;
    // The best of the runs: the least disturbed by other work on the machine. Only the runs of
    // the most frames count, not the short ones that size the run.
    if (state.iterations() > best.frames ||
        (state.iterations() == best.frames && perFrame < best.frame)) {
      best.frames = state.iterations();
      best.frame = perFrame;
      for (int p = 0; p < kPartCount; ++p) best.parts[p] = gParts[p] / n;
      best.liveSounds = w.LiveSounds();
      best.fromPackage = w.fromPackage;
      best.zoneChanges = changes;
    }
  }
  state.counters["live_sounds"] = w.LiveSounds();
  state.counters["zone_changes"] = static_cast<double>(changes);
}

void BM_WorldFrame(benchmark::State& state) {
  World w(kNpcs, kSpots, kSounds);
  RunFrames(state, w, gBest);
}

// state.range(0): the index of the scale in kScales.
void BM_WorldFrameScaled(benchmark::State& state) {
  const auto k = static_cast<std::size_t>(state.range(0));
  World w(kScales[k], kScales[k], kSounds);
  RunFrames(state, w, gScaled[k]);
}

BENCHMARK(BM_WorldFrame)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrameScaled)
    ->DenseRange(0, static_cast<int>(std::size(kScales)) - 1)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The figures of the rows that ran, with the growth between the scales against the targets.
void PrintFigures() {
  auto breakdown = [](const Figures& f) {
    double rest = f.frame;
    for (int p = 0; p < kPartCount; ++p) {
      std::printf("    %-30s %10.1f us\n", kPartNames[p], f.parts[p] * 1e6);
      rest -= f.parts[p];
    }
    std::printf("    %-30s %10.1f us\n", "the rest of the frame", rest * 1e6);
  };
  if (gBest.frame < 1e9) {
    const double ms = gBest.frame * 1e3;
    std::printf(
        "\nWorld frame (%s, %d NPCs, %d spots, %d live sounds, %lld changes of the current "
        "spot or NPC)\n",
        gBest.fromPackage ? "sample package scene" : "scene from text", kNpcs, kSpots,
        gBest.liveSounds, gBest.zoneChanges);
    std::printf("  world frame: %.3f ms per frame (target < 1 ms) %s; of it audio: %.3f ms\n", ms,
                ms < 1 ? "met" : "MISSED", gBest.parts[kAudio] * 1e3);
    breakdown(gBest);
  }
  bool scaled = false;
  for (const Figures& f : gScaled) scaled = scaled || f.frame < 1e9;
  if (!scaled) return;
  std::printf("\nWorld frame by scale (spots = NPCs, each spot with its 3 sounds)\n");
  for (std::size_t k = 0; k < std::size(kScales); ++k) {
    const Figures& f = gScaled[k];
    if (f.frame >= 1e9) continue;
    std::printf("  %5d spots and NPCs: %9.3f ms per frame (%d live sounds, %lld changes)\n",
                kScales[k], f.frame * 1e3, f.liveSounds, f.zoneChanges);
    breakdown(f);
  }
  // The growth between neighbouring scales of the targets, each within 1.2 times the growth of
  // the objects' count.
  auto growth = [](std::size_t from, std::size_t to) {
    const Figures& low = gScaled[from];
    const Figures& high = gScaled[to];
    if (low.frame >= 1e9 || high.frame >= 1e9) return;
    const double ratio = high.frame / low.frame;
    const double objects = static_cast<double>(kScales[to]) / static_cast<double>(kScales[from]);
    const double limit = 1.2 * objects;
    std::printf(
        "  %d against %d: %.2f times the frame for %.0f times the objects (target < %.1f) %s\n",
        kScales[to], kScales[from], ratio, objects, limit, ratio < limit ? "met" : "MISSED");
  };
  growth(0, 2);
  growth(2, 3);
  const Figures& top = gScaled[std::size(kScales) - 1];
  if (top.frame < 1e9)
    std::printf("  %d spots and NPCs: %.3f ms per frame (target < 5 ms) %s\n",
                kScales[std::size(kScales) - 1], top.frame * 1e3,
                top.frame < 5e-3 ? "met" : "MISSED");
}

// A row that ran but measured nothing fails the run (the shared checks add: no row ran, a run
// of no iterations).
void CheckMeasured(bench::Measured& m) {
  auto row = [&m](const Figures& f, const std::string& name) {
    if (!f.ran) return;  // filtered out
    m.AtLeast(name + ": frames", static_cast<double>(f.frames))
        .AtLeast(name + ": live sounds", f.liveSounds)
        .AtLeast(name + ": changes of the current spot or NPC", static_cast<double>(f.zoneChanges));
  };
  row(gBest, "the world frame");
  for (std::size_t k = 0; k < std::size(kScales); ++k)
    row(gScaled[k], "the frame at " + std::to_string(kScales[k]) + " spots and NPCs");
}

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_world", [](bench::Measured& m) {
    PrintFigures();
    CheckMeasured(m);
  });
}
