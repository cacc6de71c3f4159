// The battle at play: the main-thread cost of playing back a 20-round battle of 8 fighters (4 a
// side, the player in white seat 1) and of building one round's part of the playback tree.
//
// The battle runs without a server: a scripted stream of the battle messages as the server
// sends them (SBattleInfo, SStartBattle, SStartOpening; per round SRound, SStartSelectTrick, a
// cast per fighter (SCastTrickStart, its SHpChanged blows, SCastTrickEnd), the round's balance
// (SRoundBalanceStart, a few changes, SRoundBalanceEnd); at last SBattleResult) is handed to the
// battle manager's handlers as the connection's drain does, each message by its handle(). The
// stream is paced as the server paces it: the next round comes once the client has played the
// last one (the action tree's event serials are empty, which is when it acknowledges the
// round). The frames run on the fake clock (1/30 s each) with the fake speech engine (every
// utterance is reported finished a second after it began) and the recording audio backend
// (every clip lasts 0.3 s). The battle is entered as the client enters it: the battle info
// starts the entering routine, which loads the battle's map from the sample package
// (scripts/sample.sh; the sample's 山路, whose scene holds the battle field, its seats, ear and
// music zones) through the map manager, and the package's fighter model; the battle's start and
// opening follow once it is entered, as the server sends them once the client acknowledges its
// entry. The package's constants and maps are read from its table files; the battle's own
// tables (the battle, its tricks, texts and sounds) are written by the bench. The battle panels
// are not loaded (their layouts are not part of this run), and the acknowledgements go nowhere
// (no connection).
//
// Printed after the run, each the best of the runs in CPU time of the thread:
//   - playback: the CPU time of the frames per round (all frames from the round's messages to
//     its end: the action tree, speech and audio controllers, routines, timers), the frames
//     and simulated seconds per round, the mean and worst frame, the lines spoken and the
//     sounds played; the time spent waiting for speech and sounds is simulated time, so it does
//     not count; every error logged is counted and the first one printed;
//   - the handling of one round's messages (the workflows and actions they create), per round.
// The run fails (exit 1, a line saying what is missing) when the battle was not entered on its
// map's field, a round played in a single frame, no line was spoken or no sound played, the
// tree did not finish or an error was logged.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Measured.h"
#include "app/LoadMgr.h"
#include "app/LoadTask.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "audio/AudioEvent.h"
#include "audio/AudioTestEnv.h"
#include "audio/TTSController.h"
#include "common/TableWriter.h"
#include "config/BattleEnums.h"
#include "config/BattleTables.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "config/TextTables.h"
#include "engine/AndroidHost.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleProvider.h"
#include "features/world/MapMgr.h"
#include "features/world/SceneFile.h"
#include "hub/Hub.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewRegistry.h"

namespace {

namespace bm = battle::msg;
using battle::BattleMgr;
using MsgPtr = std::shared_ptr<Net::Message>;

// CPU seconds of this thread: the figures do not count time the machine gave to other work.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr int kRounds = 20;
constexpr std::int64_t kRoleId = 5001;
constexpr int kBattleCfg = 700;
// The sample package's map of its field battles (山路): its scene holds the battle field.
constexpr int kBattleMap = 3;
constexpr int kMonster = 300;
constexpr double kSpeechSeconds = 1.0;
constexpr float kClipSeconds = 0.3f;
constexpr int kFrameLimit = 30 * 60 * 30;  // half an hour of frames: a stalled playback ends
constexpr int kEnterFrameLimit = 30 * 60;  // a minute of frames to enter the battle
// Sounds: the blows' cries, the death cry, the monsters' opening cry, the encounter, the tricks'
// phases.
constexpr int kHit1 = 41, kHit2 = 42, kHit3 = 43, kDie = 44, kOpening = 45, kEncounter = 46;
constexpr int kVoice = 50, kSwish = 51, kImpact = 52, kBlast = 53;
// Tricks: a strike at one chosen enemy (a run there and back), and a blast at the whole side.
constexpr int kStrike = 601, kBlastTrick = 602;

// White seats 1 to 4 hold the player and three team mates, black seats 1 to 4 four monsters.
std::int64_t FighterId(int side, int seat) {
  return side == bm::FighterInfo::White ? kRoleId + seat - 1 : 6000 + seat;
}

bm::FighterInfo Fighter(int side, int seat) {
  bm::FighterInfo f;
  f.fighterId = FighterId(side, seat);
  f.side = side;
  f.seat = seat;
  f.type = side == bm::FighterInfo::White ? bm::FighterInfo::Player : bm::FighterInfo::Monster;
  f.cfgId = side == bm::FighterInfo::White ? 1 : kMonster;
  f.name = "f" + std::to_string(f.fighterId);
  f.hp = f.initHp = 100000;
  f.atkP = f.initAtkP = 30;
  f.defP = f.initDefP = 20;
  f.online = true;
  return f;
}

template <class M>
std::shared_ptr<M> Make() {
  return std::make_shared<M>();
}

std::vector<MsgPtr> Opening() {
  auto info = Make<bm::SBattleInfo>();
  info->battleId = 9;
  info->battleCfgId = kBattleCfg;
  info->battleType = bm::BattleType::Task;
  info->round = 0;
  for (int side : {bm::FighterInfo::White, bm::FighterInfo::Black})
    for (int seat = 1; seat <= 4; ++seat) info->setFighterInfo.push_back(Fighter(side, seat));
  info->mapLeftTrickTimes = {{kStrike, 1000}, {kBlastTrick, 1000}};
  return {info, Make<bm::SStartBattle>(), Make<bm::SStartOpening>()};
}

std::shared_ptr<bm::SHpChanged> Hp(std::int64_t caster, std::int64_t target, int hp, int delta,
                                   int hit) {
  auto m = Make<bm::SHpChanged>();
  m->casterId = caster;
  m->fighterId = target;
  m->hp = hp;
  m->delta = delta;
  m->hit = hit;
  return m;
}

// One round's messages: the fighters cast in turn, white and black seat by seat; odd seats
// strike the enemy in the seat opposite (two blows), even seats blast the whole enemy side
// (one blow each); the balance drains one fighter of each side, weakens one and lifts a
// lasting effect from another.
std::vector<MsgPtr> RoundMessages(int round) {
  std::vector<MsgPtr> out;
  auto r = Make<bm::SRound>();
  r->round = round;
  out.push_back(r);
  out.push_back(Make<bm::SStartSelectTrick>());
  const int hp = 100000 - round * 500;
  for (int seat = 1; seat <= 4; ++seat) {
    for (int side : {bm::FighterInfo::White, bm::FighterInfo::Black}) {
      const int other =
          side == bm::FighterInfo::White ? bm::FighterInfo::Black : bm::FighterInfo::White;
      const std::int64_t caster = FighterId(side, seat);
      const bool strike = seat % 2 == 1;
      auto start = Make<bm::SCastTrickStart>();
      start->fighterId = caster;
      start->trickCfgId = strike ? kStrike : kBlastTrick;
      start->targetSeat = seat;
      start->targetSide = other;
      out.push_back(start);
      if (strike) {
        out.push_back(Hp(caster, FighterId(other, seat), hp - 100, -100, 1));
        out.push_back(Hp(caster, FighterId(other, seat), hp - 230, -130, 2));
      } else {
        for (int t = 1; t <= 4; ++t)
          out.push_back(Hp(caster, FighterId(other, t), hp - 60, -60, 3));
        auto weaker = Make<bm::SPhysicalDefChanged>();
        weaker->casterId = caster;
        weaker->fighterId = FighterId(other, seat);
        weaker->physicalDef = 15;
        weaker->delta = -5;
        out.push_back(weaker);
      }
      auto end = Make<bm::SCastTrickEnd>();
      end->fighterId = caster;
      end->trickCfgId = start->trickCfgId;
      end->targetSeat = seat;
      end->targetSide = other;
      out.push_back(end);
    }
  }
  out.push_back(Make<bm::SRoundBalanceStart>());
  out.push_back(Hp(0, FighterId(bm::FighterInfo::White, 2), hp - 300, -20, 0));
  out.push_back(Hp(0, FighterId(bm::FighterInfo::Black, 3), hp - 300, -20, 0));
  auto atk = Make<bm::SPhysicalAtkChanged>();
  atk->fighterId = FighterId(bm::FighterInfo::Black, 1);
  atk->physicalAtk = 25;
  atk->delta = -5;
  out.push_back(atk);
  auto buff = Make<bm::SAddBuff>();
  buff->fighterId = FighterId(bm::FighterInfo::White, 1);
  buff->trickCfgId = kBlastTrick;
  buff->leftRound = 2;
  out.push_back(buff);
  auto gone = Make<bm::SRemoveBuff>();
  gone->fighterId = FighterId(bm::FighterInfo::Black, 2);
  gone->trickCfgId = kBlastTrick;
  out.push_back(gone);
  out.push_back(Make<bm::SRoundBalanceEnd>());
  return out;
}

MsgPtr Result() {
  auto m = Make<bm::SBattleResult>();
  m->battleCfgId = kBattleCfg;
  m->winnerSide = bm::FighterInfo::White;
  m->reachedMaxRound = true;
  return m;
}

// Hands the messages to their handlers, as the connection's per-frame drain does.
void Deliver(const std::vector<MsgPtr>& messages) {
  for (const MsgPtr& m : messages) m->handle();
}

class Role : public hub::IRole {
 public:
  std::int64_t RoleId() override { return kRoleId; }
};

void WriteTables() {
  // Over the package's constants (its mixer's names, its empty scene and fighter model): the
  // battle's timings and rows.
  using C = cfg::Consts;
  C::SNAPSHOT_TRANSITION_TIME = 1000;
  C::DELAY_STOP_TIME = 2000;
  C::AUDIO_UNLOAD_RADIUS = 5;
  C::TTS_SPEAKER_MALE = 1;
  C::TTS_SPEAKER_FEMALE = 2;
  C::SYNTHESIS_SYLLABLE_TIME = 300;
  C::SYNTHESIS_PAUSE_TIME = 100;
  C::SYNTHESIS_COMMA_TIME = 200;
  C::SYNTHESIS_PERIOD_TIME = 400;
  C::HIT_DURATION = 500;
  C::GAIN_EXTRA_TIME = 500;
  C::BATTLE_CONSTANT_CFG_ID = 1;
  C::BATTLE_CFG_ID_GUIDE = 701;
  C::BATTLE_CFG_ID_GAIN = 702;

  // The texts: "<id>" with its arguments, as the battle's tests write them.
  std::vector<cfg::Strings> texts;
  for (int id :
       {1401, 1402, 1403, 1405, 1413, 1414, 1415, 1416, 1421, 1425, 1429, 1430, 1445, 1446, 1448,
        1449, 1450, 1454, 1456, 1457, 1497, 4835, 4839, 4840, 4841, 9012, 9013, 9014, 9022, 9023}) {
    cfg::Strings s;
    s.id = id;
    s.content = "<" + std::to_string(id) + ">";
    if (id == 1405 || id == 1497 || id == 9022 || (id >= 4835 && id <= 4841)) s.content += "{0}";
    if (id == 9023) s.content += "{0}{1}";
    texts.push_back(s);
  }
  audiotest::SetRows(texts);

  std::vector<cfg::AudioCfg> sounds;
  for (int id : {kHit1, kHit2, kHit3, kDie, kOpening, kVoice, kSwish, kImpact, kBlast})
    sounds.push_back(audiotest::Row(id, cfg::AudioType::MinorFX3D, 1));
  sounds.push_back(audiotest::Row(kEncounter, cfg::AudioType::MinorFX2D, 0));
  audiotest::SetRows(sounds);
  std::vector<cfg::AudioTypeCfg> types;
  auto type = [&](int t, const char* group) {
    cfg::AudioTypeCfg r;
    r.audioType = t;
    r.mixerGroup = group;
    types.push_back(r);
  };
  type(cfg::AudioType::MajorTTS, "Master/Major/TTS");
  type(cfg::AudioType::MinorFX2D, "Master/Minor");
  type(cfg::AudioType::MinorFX3D, "Master/Minor");
  audiotest::SetRows(types);

  cfg::BattleConstantCfg constants;
  constants.id = 1;
  constants.listHitAudioCfgId = {kHit1, kHit2, kHit3};
  constants.dieAudioCfgId = kDie;
  audiotest::SetRows(std::vector<cfg::BattleConstantCfg>{constants});
  cfg::BattleCfg battle;
  battle.id = kBattleCfg;
  battle.name = "battle";
  battle.mapCfgId = kBattleMap;
  battle.enterTips = "<enter>";
  battle.encounterAudioCfgId = kEncounter;
  battle.selectTime = 15000;
  audiotest::SetRows(std::vector<cfg::BattleCfg>{battle});
  cfg::MonsterCfg monster;
  monster.id = kMonster;
  monster.name = "wolf";
  monster.height = 180;
  monster.openingAudioCfgId = kOpening;
  audiotest::SetRows(std::vector<cfg::MonsterCfg>{monster});
  cfg::RoleCfg body;
  body.id = 1;
  body.height = 170;
  audiotest::SetRows(std::vector<cfg::RoleCfg>{body});

  // The strike: the caster's cry, a run to the target with its swish, the blow, the run back.
  // The blast: the cry, then the blast over the other side together with its result.
  using PT = cfg::TrickPhaseType;
  using AP = cfg::TrickAudioPos;
  auto phase = [](int id, int type, int order, int duration, int audio, int pos, int move = 0,
                  int moveTime = 0) {
    cfg::TrickPhaseCfg r;
    r.id = id;
    r.type = type;
    r.order = order;
    r.duration = duration;
    r.audioCfgId1 = audio;
    r.audioPos = pos;
    r.moveType = move;
    r.moveTime = moveTime;
    return r;
  };
  audiotest::SetRows(std::vector<cfg::TrickPhaseCfg>{
      phase(1, PT::Speak, 1, 400, kVoice, AP::Self),
      phase(2, PT::Move, 2, 300, kSwish, AP::Trail, cfg::TrickMoveType::Run, 300),
      phase(3, PT::Result, 3, 200, kImpact, AP::Target),
      phase(4, PT::Move, 4, 300, 0, AP::Self, cfg::TrickMoveType::Back, 300),
      phase(11, PT::Speak, 1, 400, kVoice, AP::Self),
      phase(12, PT::Sound, 2, 500, kBlast, AP::OtherSide),
      phase(13, PT::Result, 2, 200, kImpact, AP::Target),
  });
  cfg::TrickCfg strike;
  strike.id = kStrike;
  strike.name = "strike";
  strike.ifSelectTarget = true;
  strike.listPhaseCfgId = {1, 2, 3, 4};
  strike.listSimplePhaseCfgId = {3};
  cfg::TrickCfg blast = strike;
  blast.id = kBlastTrick;
  blast.name = "blast";
  blast.ifSelectTarget = false;
  blast.listPhaseCfgId = {11, 12, 13};
  blast.listSimplePhaseCfgId = {13};
  audiotest::SetRows(std::vector<cfg::TrickCfg>{strike, blast});
}

struct Figures {
  double perRound = 1e9;  // CPU seconds of the frames per round
  double worstFrame = 0;
  double framesPerRound = 0;
  double simPerRound = 0;
  double wholeBattle = 0;  // CPU seconds of every frame, the entry, opening and result included
  double handlingPerRound = 0;
  int enterFrames = 0;  // from the battle info to the battle entered on its field
  bool entered = false;
  long long sounds = 0, lines = 0, roundLines = 0, heard = 0;
  std::size_t errors = 0;
  std::string firstError;
  bool finished = false;
  // What the figures rest on (checked again after the runs, with what is missing).
  bool Sound() const {
    return entered && finished && framesPerRound >= 2 && roundLines > 0 && sounds > 0 &&
           errors == 0;
  }
};
Figures gPlayback;
bool gPlaybackFaulty = false;  // a run failed a check: gPlayback is that run
double gBuild = 1e9;           // CPU seconds per round's handling
std::size_t gBuildActions = 0;
bool gBuildEntered = true;

// The errors logged so far: the count and the first one.
std::size_t CountErrors(const engine::LogRecorder& log, std::string* first) {
  std::size_t n = 0;
  for (const engine::LogEntry& e : log.Entries()) {
    if (e.kind != engine::LogKind::Error && e.kind != engine::LogKind::Exception) continue;
    if (n++ == 0 && first != nullptr) *first = e.message;
  }
  return n;
}

// The engine, the audio and speech controllers on the fakes, the sample package's constants
// and maps with the battle's tables, the map manager and the action controller: what entering
// a battle needs.
struct World {
  std::filesystem::path root;
  engine::AudioBackendFake* backend = nullptr;
  engine::SpeechEngineFake* speech = nullptr;
  std::unique_ptr<engine::LogRecorder> log;
  std::string speakingId;
  double speakingSince = 0;
  long long heard = 0;  // utterances seen speaking at the end of a frame
  // Why the battle cannot be played here (the package is missing); empty when it can.
  std::string unusable;
  engine::Event<>::Token enteredToken = 0;
  bool entered = false;

  World() {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    root = std::filesystem::temp_directory_path() / ("bench_battle_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    const std::filesystem::path sample = CLIENT_SAMPLE_PACKAGE;
    engine::FileSystem::SetPackageDir(sample);
    engine::FileSystem::SetDataDir(root / "data");
    // The package's constants and maps, read as the client reads its table files.
    const cfg::LoaderMap loaders = cfg::CfgManager::Loaders();
    cfg::CfgManager::Registry files;
    for (const char* name : {"cfg.Consts.oc", "cfg.MapCfg.oc"})
      if (auto it = loaders.find(name); it != loaders.end()) files.push_back({name, it->second});
    cfg::CfgManager::LoadFiles(files);
    const cfg::MapCfg* map = cfg::MapCfg::Get(kBattleMap);
    if (map == nullptr || map->resource.empty() || !std::filesystem::exists(sample / map->resource))
      unusable = "the sample package at " + sample.string() + " has no scene for map " +
                 std::to_string(kBattleMap) + " (build it: scripts/sample.sh <build folder>)";

    backend = new engine::AudioBackendFake([] { return engine::Clock::RealTime(); });
    engine::AudioBackend::Install(std::unique_ptr<engine::AudioBackend>(backend));
    speech = new engine::SpeechEngineFake();
    engine::SpeechEngine::Install(std::unique_ptr<engine::SpeechEngine>(speech));
    engine::AndroidHost::Instance().InstallDesktopHost();
    AudioEvent::JoinHostSpeechReports();
    TTSController::UseSavedVoice(5, 1);
    engine::Engine::AddFrameService([] {
      engine::SpeechEngine::Get().Pump();
      engine::AndroidHost::Instance().Pump();
      engine::Physics::Step();
      TimeUtil::Update();
    });
    engine::Engine::SetSceneLoader(&SceneFile::LoadNamedScene);
    auto clip = engine::AudioClip::FromSamples(
        "s", 1, 1000, std::vector<float>(static_cast<std::size_t>(kClipSeconds * 1000), 0.25f));
    AudioController::ClipLoader = [clip](const std::string& path) {
      auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
      task->data = clip;
      task->progress = 1;
      task->finished = true;
      return task;
    };
    WriteTables();
    audio::CreateControllers();
    AudioController::Instance()->Init();
    ProjectUtils::Init();  // the listener that entering a battle puts on the field's ear
    Utils::Init();
    LoadMgr::Instance().Init();
    // The views subsystem's row: a model's bundle is built into its object tree.
    ui::ViewRegistry views;
    ui::RegisterViews(views);
    engine::Engine::AddFrameService([] { LoadMgr::Instance().Update(); });
    hub::Hub::Install<hub::IRole>(std::make_shared<Role>(), "bench");
    MapMgr::Install();
    battle::BattleProvider::Install();
    auto* controllers = engine::SceneObject::Create("controllers");
    controllers->SetPersistent(true);
    controllers->AddComponent<ActionController>();
    BattleMgr::Instance().Init();
    enteredToken = ProjectUtils::OnBattleEntered.Add([this] { entered = true; });
    engine::Engine::RunFrame();
  }

  ~World() {
    ProjectUtils::OnBattleEntered.Remove(enteredToken);
    BattleMgr::Instance().Reset();
    engine::Resets::ResetAll();
    engine::Engine::SetSceneLoader(nullptr);
    AudioController::ClipLoader = nullptr;
    log.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The battle starts: its info starts the client's entry (the battle's map and the fighter
  // model loaded, the fighters seated on the map's field); once it is entered, the battle's
  // start and its opening. The frames of the entry and their CPU time are added to the counts;
  // false when the battle was not entered.
  bool Start(const std::vector<MsgPtr>& opening, int* frames = nullptr, double* cpu = nullptr) {
    Deliver({opening.front()});
    for (int i = 0; i < kEnterFrameLimit && !entered && BattleMgr::Instance().InBattle; ++i) {
      const double t = Frame();
      if (frames != nullptr) ++*frames;
      if (cpu != nullptr) *cpu += t;
    }
    if (!entered || BattleMgr::Instance().GetBattleField() == nullptr) return false;
    Deliver({opening.begin() + 1, opening.end()});
    return true;
  }

  // One frame, its thread CPU time returned; then the speech that has lasted its second is
  // reported finished (at the next frame's pump), as the engine reports it.
  double Frame() {
    const double t0 = ThreadSeconds();
    engine::Engine::RunFrame();
    const double cpu = ThreadSeconds() - t0;
    if (speech->IsSpeaking()) {
      if (speech->CurrentId() != speakingId) {
        speakingId = speech->CurrentId();
        speakingSince = engine::Clock::Time();
        ++heard;
      } else if (engine::Clock::Time() - speakingSince >= kSpeechSeconds - 1e-6) {
        speech->QueueFinish();
      }
    }
    return cpu;
  }

  static bool SerialEmpty(int id) {
    auto* serial = dynamic_cast<ActionSerial*>(ActionController::Instance()->GetAction(id));
    return serial == nullptr || serial->Children().empty();
  }
  // The playback has caught up with the stream: nothing waits in either event serial.
  static bool CaughtUp() {
    BattleMgr& mgr = BattleMgr::Instance();
    return SerialEmpty(mgr.SerialAId()) && SerialEmpty(mgr.SerialBId());
  }
  static bool TreeDone() {
    return ActionController::Instance()->GetAction(BattleMgr::Instance().RootSerialId()) == nullptr;
  }

  long long SoundsPlayed() const {
    return std::count_if(backend->Calls().begin(), backend->Calls().end(),
                         [](const std::string& c) { return c.rfind("Play ", 0) == 0; });
  }
  // The lines handed to the speech engine.
  long long LinesSpoken() const {
    return std::count_if(
        speech->Calls().begin(), speech->Calls().end(),
        [](const engine::SpeechEngineFake::Call& c) { return c.method == "Speak"; });
  }
};

void BM_BattlePlayback(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    World w;
    if (!w.unusable.empty()) {
      state.SkipWithError(w.unusable.c_str());
      break;
    }
    std::vector<std::vector<MsgPtr>> rounds;
    for (int r = 1; r <= kRounds; ++r) rounds.push_back(RoundMessages(r));
    const std::vector<MsgPtr> opening = Opening();
    Figures f;
    int frames = 0;
    double all = 0;
    f.entered = w.Start(opening, &frames, &all);
    f.enterFrames = frames;
    while (f.entered && !World::CaughtUp() && frames < kFrameLimit) {
      all += w.Frame();
      ++frames;
    }
    double roundsCpu = 0, handling = 0, worst = 0;
    int roundFrames = 0;
    const double simStart = engine::Clock::Time();
    const long long linesBefore = w.LinesSpoken();
    for (const auto& messages : rounds) {
      if (!f.entered) break;
      const double t0 = ThreadSeconds();
      Deliver(messages);
      handling += ThreadSeconds() - t0;
      // The round's first frame starts its playback; it ends once both serials are empty.
      do {
        const double cpu = w.Frame();
        roundsCpu += cpu;
        worst = std::max(worst, cpu);
        ++roundFrames;
      } while (!World::CaughtUp() && roundFrames < kFrameLimit);
    }
    const double simRounds = engine::Clock::Time() - simStart;
    f.roundLines = w.LinesSpoken() - linesBefore;
    all += roundsCpu;
    frames += roundFrames;
    if (f.entered) Deliver({Result()});
    while (f.entered && !World::TreeDone() && frames < kFrameLimit) {
      all += w.Frame();
      ++frames;
    }
    f.finished = f.entered && World::TreeDone();
    f.perRound = roundsCpu / kRounds;
    f.worstFrame = worst;
    f.framesPerRound = static_cast<double>(roundFrames) / kRounds;
    f.simPerRound = simRounds / kRounds;
    f.wholeBattle = all;
    f.handlingPerRound = handling / kRounds;
    f.sounds = w.SoundsPlayed();
    f.lines = w.LinesSpoken();
    f.heard = w.heard;
    f.errors = CountErrors(*w.log, &f.firstError);
    // The best run, unless a run failed: that one is kept, so that the checks show it.
    if (!f.Sound()) {
      if (!gPlaybackFaulty) gPlayback = f;
      gPlaybackFaulty = true;
    } else if (!gPlaybackFaulty && f.perRound < gPlayback.perRound) {
      gPlayback = f;
    }
    state.SetIterationTime(f.perRound);
    state.counters["frames_per_round"] = f.framesPerRound;
    state.counters["lines"] = static_cast<double>(f.lines);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BattlePlayback)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The handling of one round's messages on a laid-out battle: the playback waits (paused), the
// tree is cleared and laid out again between the iterations, outside the timing.
void BM_BuildRound(benchmark::State& state) {
  World w;
  if (!w.unusable.empty()) {
    state.SkipWithError(w.unusable.c_str());
    return;
  }
  if (!w.Start(Opening())) {
    gBuildEntered = false;
    state.SkipWithError("the battle was not entered on its map's field");
    return;
  }
  ActionController* controller = ActionController::Instance();
  const std::vector<MsgPtr> round = RoundMessages(5);
  double total = 0;
  long long n = 0;
  for (auto _ : state) {
    // A fresh tree, and a frame that lets the controller drop the old one (it keeps removed
    // actions to the next frame); the playback stays paused.
    BattleMgr::Instance().initActions();
    controller->Pause(true);
    engine::Engine::RunFrame();
    const double t0 = ThreadSeconds();
    Deliver(round);
    const double cpu = ThreadSeconds() - t0;
    state.SetIterationTime(cpu);
    total += cpu;
    ++n;
  }
  gBuildActions = controller->RegisteredCount();
  if (n > 0) gBuild = std::min(gBuild, total / static_cast<double>(n));
}
BENCHMARK(BM_BuildRound)
    ->Repetitions(3)
    ->MinTime(0.2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void Summary() {
  if (gPlayback.perRound < 1e9) {
    const Figures& f = gPlayback;
    std::printf(
        "\nBattle playback (%d rounds, 8 fighters, fake speech of %.1f s per line, clips of "
        "%.1f s; %s; %s)\n",
        kRounds, kSpeechSeconds, kClipSeconds,
        f.entered ? "entered on its map's field" : "THE BATTLE WAS NOT ENTERED",
        f.finished ? "the tree finished" : "THE TREE DID NOT FINISH");
    std::printf("  entering: %d frames (the map, the fighter model, the seats)\n", f.enterFrames);
    std::printf("  frames: %.3f ms CPU per round (%.1f frames, %.1f s simulated per round)\n",
                f.perRound * 1e3, f.framesPerRound, f.simPerRound);
    std::printf("    mean frame %.1f us, worst frame %.1f us\n",
                f.framesPerRound > 0 ? f.perRound / f.framesPerRound * 1e6 : 0.0,
                f.worstFrame * 1e6);
    std::printf("  handling the round's messages during the playback: %.1f us per round\n",
                f.handlingPerRound * 1e6);
    std::printf("  whole battle (entry, opening, rounds, result): %.2f ms CPU\n",
                f.wholeBattle * 1e3);
    std::printf("  %lld lines spoken (%.1f per round, %lld heard), %lld sounds played\n", f.lines,
                static_cast<double>(f.roundLines) / kRounds, f.heard, f.sounds);
    std::printf("  %zu errors logged%s%s\n", f.errors, f.errors > 0 ? ", the first: " : "",
                f.firstError.c_str());
  }
  if (gBuild < 1e9)
    std::printf("\nTree building: %.1f us CPU per round of 8 fighters (%zu actions registered)\n",
                gBuild * 1e6, gBuildActions);
}

// What the figures rest on: a battle entered on its map's field that played its rounds in
// frames, spoke and sounded, finished its tree and logged no error.
void Check(bench::Measured& m) {
  if (m.Ran("BM_BattlePlayback") && gPlayback.perRound < 1e9) {
    const Figures& f = gPlayback;
    m.Holds("the battle was entered on its map's field", f.entered);
    m.AtLeast("frames per round", f.framesPerRound, 2);
    m.AtLeast("lines spoken during the rounds", static_cast<double>(f.roundLines));
    m.AtLeast("sounds played", static_cast<double>(f.sounds));
    m.Holds("the action tree finished", f.finished);
    m.Holds("no error logged (" + std::to_string(f.errors) + " logged" +
                (f.errors > 0 ? ", the first: " + f.firstError : std::string()) + ")",
            f.errors == 0);
  }
  if (m.Ran("BM_BuildRound")) {
    m.Holds("the tree-building battle was entered on its map's field", gBuildEntered);
    m.AtLeast("actions registered by a round's messages", static_cast<double>(gBuildActions));
  }
}

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_battle", [](bench::Measured& m) {
    Summary();
    Check(m);
  });
}
