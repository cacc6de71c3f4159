// The spot component: its zone, its ambient sounds near and far, its hint, the ear entering and
// leaving, and the double tap's actions by spot type and team state.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioListener.h"
#include "audio/EarTrigger.h"
#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Gestures.h"
#include "engine/NotAvailable.h"
#include "engine/Physics.h"
#include "features/world/MapMgr.h"
#include "features/world/Spot.h"
#include "features/world/SpotMgr.h"
#include "features/world/SpotMsg.h"
#include "features/world/WireRenderer.h"
#include "hub/IChallenges.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/RoleEvent.h"
#include "hub/SpotEvent.h"
#include "login/OnlineMgr.h"
#include "shell/ShellTestEnv.h"
#include "support/FakeProvider.h"

namespace spot_test {

namespace {

using engine::Vector3;

// The role: free to move, on map 1, with every teleport and controller hold written down.
struct Role : hub::IRole {
  explicit Role(shelltest::Calls& c) : calls(c) {}
  bool controllable = true;
  bool teleportAnswer = true;
  int MapCfgId() override { return 1; }
  bool IsRoleControllable() override { return controllable; }
  void EnableRoleController(bool enabled) override {
    calls.push_back(enabled ? "control on" : "control off");
  }
  void EnteredMap(int) override {}
  bool Teleport(int spotCfgId) override {
    calls.push_back("teleport(" + std::to_string(spotCfgId) + ")");
    // Whether a place this client lacks would still answer the player's key here.
    actionAnswerable = engine::PlayerAction::Take();
    return teleportAnswer;
  }
  bool actionAnswerable = false;
  shelltest::Calls& calls;
};
struct Team : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};
struct Challenges : hub::IChallenges {
  int pickUps = 0;
  bool CannibalPickUpSpot(int) override {
    ++pickUps;
    return true;
  }
};
struct Navigation : hub::INavigation {
  bool navigating = false;
  bool IsNavigating() override { return navigating; }
};

constexpr int kLoop = 51;        // a looping ambient sound, 2000 ms between plays
constexpr int kOnce = 52;        // played once
constexpr int kNear = 53;        // fully positional, heard within 10 m
constexpr int kRandomLoop = 54;  // looping, 3000 / 1000 ms bounds

enum : int {
  kTeleport = 101,
  kWell = 102,
  kRect = 103,
  kOddShape = 104,
  kSoloBattle = 105,
  kTeamBattle = 106,
  kChest = 107,
  kFoundChest = 108,
  kContest = 109,
  kTwoLoops = 110,
  kDesk = 111,
};

cfg::SpotCfg Row(int id, int type, float x, float z) {
  cfg::SpotCfg r;
  r.id = id;
  r.type = type;
  r.mapCfgId = 1;
  r.priority = id;
  r.x = x;
  r.z = z;
  r.radius = 250;
  r.useMyListAudio = true;
  return r;
}

cfg::SpotAudio Entry(int audioCfgId, bool loop, int minMs = 0, int maxMs = 0) {
  cfg::SpotAudio a;
  a.audioCfgId = audioCfgId;
  a.loop = loop;
  a.minLoopInterval = minMs;
  a.maxLoopInterval = maxMs;
  return a;
}

class SpotTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();     // the speech controller is reached through it
    Clock().SetFrameStep(0);  // time moves only when a test moves it
    Clock().SetReal(100);
    MapMgr::Reset();
    SpotMgr::Reset();
    OnlineMgr::Reset();
    role.emplace(calls);
    team.emplace();
    navigation.emplace();

    std::vector<cfg::SpotCfg> spots;
    cfg::SpotCfg teleport = Row(kTeleport, cfg::SpotType::Teleport, 45, 45);
    teleport.teleporterType = cfg::TeleporterType::Spot;
    teleport.interact = "the gate opens";
    spots.push_back(teleport);
    cfg::SpotCfg well = Row(kWell, cfg::SpotType::Normal, 0, 0);
    well.hint = "a well";
    well.listAudio = {Entry(kLoop, true, 2000, 2000), Entry(kOnce, false), Entry(kNear, false)};
    spots.push_back(well);
    cfg::SpotCfg rect = Row(kRect, cfg::SpotType::Normal, 5, 5);
    rect.shape = 1;
    rect.length = 400;
    rect.width = 200;
    spots.push_back(rect);
    cfg::SpotCfg odd = rect;
    odd.id = kOddShape;
    odd.shape = 2;
    odd.length = 600;
    odd.width = 300;
    spots.push_back(odd);
    cfg::SpotCfg solo = Row(kSoloBattle, cfg::SpotType::Battle, 60, 0);
    solo.battleCfgId = 50;
    spots.push_back(solo);
    cfg::SpotCfg teamBattle = Row(kTeamBattle, cfg::SpotType::Battle, 70, 0);
    teamBattle.battleCfgId = 51;
    teamBattle.interact = "ready";
    spots.push_back(teamBattle);
    cfg::SpotCfg chest = Row(kChest, cfg::SpotType::Treasure, 80, 0);
    chest.hint = "a chest";
    spots.push_back(chest);
    cfg::SpotCfg found = Row(kFoundChest, cfg::SpotType::Treasure, 90, 0);
    found.hint = "an empty chest";
    found.interact = "digging";
    spots.push_back(found);
    spots.push_back(Row(kContest, cfg::SpotType::CannibalTreasure, 100, 0));
    cfg::SpotCfg twoLoops = Row(kTwoLoops, cfg::SpotType::Normal, 0, 0);
    twoLoops.listAudio = {Entry(kLoop, true, 2000, 2000), Entry(kRandomLoop, true, 500, 500)};
    spots.push_back(twoLoops);
    cfg::SpotCfg desk = Row(kDesk, cfg::SpotType::Produce, 120, 0);
    desk.hint = "a desk";
    desk.interact = "open it";
    spots.push_back(desk);
    cfg::SpotCfg::Load(tools::TableWriter::Write(spots));

    cfg::BattleCfg noTeams, teams;
    noTeams.id = 50;
    teams.id = 51;
    teams.allowTeam = true;
    cfg::BattleCfg::Load(tools::TableWriter::Write(std::vector<cfg::BattleCfg>{noTeams, teams}));
    cfg::MapCfg map;
    map.id = 1;
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map}));
    std::vector<cfg::AudioCfg> sounds;
    for (int id : {kLoop, kOnce, kNear, kRandomLoop}) sounds.push_back(shelltest::CueRow(id));
    sounds[2].spatialBlend = 1;
    sounds[2].maxDistance = 10;
    cfg::AudioCfg::Load(tools::TableWriter::Write(sounds));
    std::vector<cfg::Strings> texts;
    for (auto [id, text] : std::vector<std::pair<int, std::string>>{
             {Spot::TTS_NO_TEAM, "no team"},
             {Spot::TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER, "members cannot"},
             {Spot::TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM, "no teams"}}) {
      cfg::Strings s;
      s.id = id;
      s.content = text;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));
    cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG = 0;
    cfg::Consts::AUDIO_UNLOAD_RADIUS = 5;

    // The map is ready, the ear (the listener's body) stands far from every spot.
    MapMgr& mgr = MapMgr::Instance();
    ASSERT_TRUE(mgr.Load(1));
    mgr.Init(nullptr, 1);
    ear = engine::SceneObject::Create("ear");
    ear->AddComponent<EarTrigger>();
    ear->AddComponent<AudioListener>();
    earBody = &ear->AddComponent<engine::CapsuleCollider>();
    ear->SetPosition({1000, 0, 1000});
    spotsRoot = engine::SceneObject::Create("spots");
    Frame();
    calls.clear();
  }

  void TearDown() override {
    for (Spot* s : made) s->Release();
    made.clear();
    navigation.reset();
    team.reset();
    role.reset();
    MapMgr::Reset();
    SpotMgr::Reset();
    OnlineMgr::Reset();
    cfg::Consts::AUDIO_UNLOAD_RADIUS = 0;
    ShellTest::TearDown();
  }

  // As the map manager makes a spot.
  Spot& Make(int id) {
    engine::SceneObject* go = engine::SceneObject::Create("spot_" + std::to_string(id), spotsRoot);
    Spot& spot = go->AddComponent<Spot>();
    spot.Init(id);
    MapMgr::Instance().SetSpot(id, &spot);
    made.push_back(&spot);
    return spot;
  }
  // The ear walks in (out); the spot acts at the end of the frame.
  void Enter(Spot& spot) {
    spot.OnZoneEnter(*earBody);
    Frame();
  }
  void Exit(Spot& spot) {
    spot.OnZoneExit(*earBody);
    Frame();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(0, 0);
    Frame();
  }
  void ListenAt(float x, float z) {
    ear->SetPosition({x, 0, z});
    Frame(3);
  }
  shelltest::Calls Take() {
    shelltest::Calls out;
    out.swap(calls);
    return out;
  }
  // What was said or asked, without the sounds.
  shelltest::Calls Said() {
    shelltest::Calls out;
    for (std::string& c : Take())
      if (c.rfind("cue(", 0) != 0) out.push_back(std::move(c));
    return out;
  }
  static std::shared_ptr<Net::Message> Sent() { return OnlineMgr::Ins().LastSendMsg(); }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::INavigation, Navigation>> navigation;
  std::optional<testsupport::FakeProvider<hub::IChallenges, Challenges>> challenges;
  engine::SceneObject* ear = nullptr;
  engine::Collider* earBody = nullptr;
  engine::SceneObject* spotsRoot = nullptr;
  std::vector<Spot*> made;
};

int LineCount(const WireRenderer& wires, int batchId) {
  int n = 0;
  for (const auto& [key, block] : wires.Batches().at(batchId).dic)
    n += static_cast<int>(block.listStartVertex.size());
  return n;
}

TEST_F(SpotTest, TheZoneIsASphereForShapeZeroAndA5MetreHighBoxForAnyOtherShape) {
  WireRenderer& wires = engine::SceneObject::Create("wires")->AddComponent<WireRenderer>();
  Spot& well = Make(kWell);
  const auto* sphere = well.GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger);
  EXPECT_FLOAT_EQ(sphere->radius, 2.5f);
  EXPECT_EQ(well.GetComponent<engine::BoxCollider>(), nullptr);
  Spot& gate = Make(kTeleport);  // within one cell of the renderer: each line filed once
  EXPECT_EQ(LineCount(wires, gate.WireBatchId()), 16) << "a circle of 16 segments";

  struct Case {
    int id;
    Vector3 size;
  };
  for (const Case& c : {Case{kRect, {4, 5, 2}}, Case{kOddShape, {6, 5, 3}}}) {
    Spot& spot = Make(c.id);
    const auto* box = spot.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << c.id;
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(box->size.x, c.size.x) << c.id;
    EXPECT_FLOAT_EQ(box->size.y, c.size.y) << c.id;
    EXPECT_FLOAT_EQ(box->size.z, c.size.z) << c.id;
    EXPECT_EQ(spot.GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_EQ(LineCount(wires, spot.WireBatchId()), 4) << "a rectangle outline";
    EXPECT_FLOAT_EQ(spot.Owner().Position().x, 5);
  }

  // A zone already on the object is reused, not doubled.
  engine::SceneObject* go = engine::SceneObject::Create("spot_again", spotsRoot);
  engine::SphereCollider& own = go->AddComponent<engine::SphereCollider>();
  Spot& again = go->AddComponent<Spot>();
  again.Init(kWell);
  made.push_back(&again);
  EXPECT_EQ(again.GetComponent<engine::SphereCollider>(), &own);
  EXPECT_FLOAT_EQ(own.radius, 2.5f);
}

// Under the mist the map camera, and its renderer, are off: the outline waits for them.
TEST_F(SpotTest, TheOutlineIsDrawnOnceTheRendererBecomesActive) {
  engine::SceneObject* camera = engine::SceneObject::Create("Camera");
  camera->SetActive(false);
  WireRenderer& wires = camera->AddComponent<WireRenderer>();
  Spot& gate = Make(kTeleport);  // within one cell: each line filed once
  Frame(3);
  EXPECT_EQ(gate.WireBatchId(), 0) << "nothing to draw into";
  camera->SetActive(true);
  Frame();
  ASSERT_NE(gate.WireBatchId(), 0);
  EXPECT_EQ(LineCount(wires, gate.WireBatchId()), 16);
  const int batch = gate.WireBatchId();
  Frame(3);
  EXPECT_EQ(gate.WireBatchId(), batch) << "drawn once, not again each frame";
  camera->SetActive(false);
  camera->SetActive(true);
  Frame();
  EXPECT_EQ(gate.WireBatchId(), batch);
}

TEST_F(SpotTest, WhileNavigatingTheSoundsPlayOnButTheHintWaitsForTheFirstFreeTick) {
  Spot& well = Make(kWell);
  Frame(3);
  ASSERT_EQ(well.Audios().count(kLoop), 1u);
  (*navigation)->navigating = true;
  Enter(well);
  Frame(3);
  EXPECT_EQ(MapMgr::Instance().CurrentTriggeredSpotCfgId(), kWell);
  EXPECT_EQ(well.LastHintTime(), 0.f) << "the refused hint is tried again";
  EXPECT_EQ(Said(), shelltest::Calls{});
  EXPECT_EQ(well.Audios().count(kLoop), 1u) << "navigation keeps the world's sounds";

  (*navigation)->navigating = false;
  Frame();
  EXPECT_EQ(Said(), shelltest::Calls{"[speech] a well"});
  EXPECT_GT(well.LastHintTime(), 101.f);
  Frame(3);
  EXPECT_EQ(Said(), shelltest::Calls{}) << "not again before the hint time";
  FinishSpeech();

  // Once its time has come the hint is spoken again, but not while an NPC is in reach.
  MapMgr::Instance().TriggerNpc(1001);
  Clock().SetReal(well.LastHintTime() + 1);
  Frame(2);
  EXPECT_EQ(Said(), shelltest::Calls{});
  MapMgr::Instance().UntriggerNpc(1001);  // the spot has the role's attention again
  Frame();
  EXPECT_EQ(Said(), shelltest::Calls{"[speech] a well"});
}

TEST_F(SpotTest, TheHintWaitsForAnotherLineAndForAQuestionThatTakesTheScreen) {
  Spot& well = Make(kWell);
  Frame(3);
  // The answer to a key holds the voice as the role walks in (a question's cancel): heard whole.
  tts->KeyPressed();
  tts->Synthesis("已取消退出", TTSController::Normal);
  Frame();
  Take();
  Enter(well);
  Frame(2);
  EXPECT_EQ(Said(), shelltest::Calls{}) << "the line is not cut";
  FinishSpeech();
  Frame(shell::kSettleFrames + 1);  // what follows a key's answer comes first
  EXPECT_EQ(Said(), shelltest::Calls{"[speech] a well"});
  FinishSpeech();

  // A question takes the screen (its gestures captured): the hint, due again, waits for its end.
  engine::Gestures& gestures = engine::Gestures::Instance();
  const int first = gestures.NextToken();
  const int token = gestures.Add(engine::GestureKind::SimpleTap, [](const engine::Gesture&) {});
  gestures.Capture(first, token);
  Clock().SetReal(well.LastHintTime() + 1);
  Frame(3);
  EXPECT_EQ(Said(), shelltest::Calls{});
  gestures.Release(first);
  gestures.Remove(token);
  Frame();
  EXPECT_EQ(Said(), shelltest::Calls{"[speech] a well"});
}

// A hint the player did not walk to is an unasked line: the answer to a key, a host line (the
// host's answer to a key), a district's name and a quieter line that answers no key are heard
// whole before it, though no more urgent than the hint.
TEST_F(SpotTest, TheHintWaitsForAKeysAnswerAndAName) {
  struct Case {
    const char* what;
    std::function<TTSInfoPtr()> say;
    bool cut;
  };
  const Case cases[] = {
      {"a key's answer",
       [&] {
         tts->KeyPressed();
         return tts->Synthesis("角色菜单", TTSController::Normal);
       },
       false},
      {"a quiet key's answer",
       [&] {
         tts->KeyPressed();
         return tts->Synthesis("第一项", TTSController::Less);
       },
       false},
      {"a host line", [&] { return tts->HostSynthesis("此功能尚未开放"); }, false},
      {"a district's name",
       [&] {
         TTSInfoPtr name = tts->Synthesis("集市", TTSController::Less);
         MapMgr::Instance().SaidName(name);
         return name;
       },
       false},
      {"a quiet line that answers no key (an unasked hint waits for it too)",
       [&] { return tts->Synthesis("远处传来钟声", TTSController::Less); }, false},
  };
  Spot& well = Make(kWell);
  Frame(3);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const TTSInfoPtr line = k.say();
    Frame();
    Take();
    Enter(well);
    Frame(2);
    const shelltest::Calls said = Said();
    if (k.cut) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_NE(said[0].find("a well (interrupts: "), std::string::npos) << said[0];
    } else {
      EXPECT_EQ(said, shelltest::Calls{});
      EXPECT_TRUE(tts->Speaks(line));
      FinishSpeech();
      Frame(shell::kSettleFrames + 1);  // what follows a key's answer comes first
      EXPECT_EQ(Said(), shelltest::Calls{"[speech] a well"});
    }
    FinishSpeech();
    Frame();
    Exit(well);
    Take();
  }
}

TEST_F(SpotTest, ADoubleTapsAnswerTakesTheHintsPlace) {
  Spot& desk = Make(kDesk);
  Frame(3);
  Enter(desk);
  EXPECT_EQ(Said(), shelltest::Calls{"[speech] a desk"});
  FinishSpeech();
  // The double tap a moment before the hint is due: its line is said, and by its end the hint
  // would be due; the panel it opens takes the hint's place.
  const float due = desk.LastHintTime();
  Clock().SetReal(due - 0.5);
  Frame();
  DoubleTap();
  shelltest::Calls said = Said();
  EXPECT_NE(std::find(said.begin(), said.end(), "[speech] open it"), said.end());
  Clock().SetReal(due + 0.2);
  FinishSpeech();
  Frame(3);
  said = Said();
  EXPECT_EQ(std::count_if(said.begin(), said.end(),
                          [](const std::string& c) { return c.rfind("[speech] a desk", 0) == 0; }),
            0)
      << "the hint is not said as the panel opens";
}

TEST_F(SpotTest, APanelStopsTheStartedLoopsAndItsCloseBringsTheOwnListBack) {
  Spot& well = Make(kWell);
  Frame(3);
  ASSERT_EQ(well.Audios().count(kLoop), 1u);
  ASSERT_EQ(well.Audios().count(kOnce), 1u);
  AudioPtr loop = well.Audios().at(kLoop);
  EXPECT_TRUE(well.IsLooping(loop));
  EXPECT_FALSE(well.IsLooping(well.Audios().at(kOnce)));

  (*role)->controllable = false;  // a panel holds the role
  Frame();
  EXPECT_EQ(well.Audios().count(kLoop), 0u) << "the looping sound is stopped and released";
  EXPECT_EQ(well.Audios().count(kOnce), 1u) << "a one-shot stays";
  EXPECT_FALSE(well.IsLooping(loop));

  (*role)->controllable = true;
  Frame(3);
  ASSERT_EQ(well.Audios().count(kLoop), 1u);
  EXPECT_TRUE(well.IsLooping(well.Audios().at(kLoop)));

  // Released, the spot stays silent until its object goes.
  well.Release();
  made.clear();
  Frame(3);
  EXPECT_TRUE(well.Audios().empty());
}

// The world's answer is the same for every spot of a frame; a spot's own pause is its own.
TEST_F(SpotTest, APausedSpotStopsItsLoopsAloneAndTheWorldsChangesReachEverySpot) {
  Spot& well = Make(kWell);
  Spot& pair = Make(kTwoLoops);
  Frame(3);
  ASSERT_EQ(well.Audios().count(kLoop), 1u);
  ASSERT_EQ(pair.Audios().count(kLoop), 1u);

  well.Pause(true);
  Frame();
  EXPECT_EQ(well.Audios().count(kLoop), 0u) << "the paused spot stops its loop";
  EXPECT_EQ(pair.Audios().count(kLoop), 1u) << "the other plays on";

  (*navigation)->navigating = true;  // frees the world even for a paused spot
  Frame(3);
  EXPECT_EQ(well.Audios().count(kLoop), 1u);

  (*navigation)->navigating = false;
  well.Pause(false);
  (*role)->controllable = false;
  Frame();
  EXPECT_EQ(well.Audios().count(kLoop), 0u);
  EXPECT_EQ(pair.Audios().count(kLoop), 0u);
  (*role)->controllable = true;
  Frame(3);
  EXPECT_EQ(well.Audios().count(kLoop), 1u);
  EXPECT_EQ(pair.Audios().count(kLoop), 1u);
}

TEST_F(SpotTest, AFullyPositionalSoundComesWithinItsDistanceAndGoesBeyondTheUnloadRadius) {
  Spot& well = Make(kWell);
  Frame(3);
  EXPECT_EQ(well.Audios().count(kNear), 0u) << "far away";
  struct Step {
    float x;
    bool held;
  };
  // Heard within 10 m; released only beyond 10 + 5 m.
  for (const Step& s : {Step{12, false}, Step{10, true}, Step{14, true}, Step{15, true},
                        Step{15.5f, false}, Step{12, false}, Step{9, true}}) {
    ListenAt(s.x, 0);
    EXPECT_EQ(well.Audios().count(kNear), s.held ? 1u : 0u) << "listener at " << s.x;
  }
}

// The Tick starts a pass while the listener moves or a sound of the list is missing; one that
// would change nothing is left out, and each crossing of a threshold still gets its pass in
// the frame it happens.
TEST_F(SpotTest, ASoundPassStartsOnlyWhenItWouldCreateOrReleaseASound) {
  Spot& well = Make(kWell);
  Frame(3);
  ASSERT_EQ(well.Audios().size(), 2u) << "the positional sound is far away";
  const int passes = well.SoundPasses();
  auto walk = [&](float from, float to, float step) {
    for (float x = from; step > 0 ? x < to : x > to; x += step) {
      ear->SetPosition({x, 0, 0});
      Frame();
    }
  };
  Frame(5);  // standing still, one sound short of the list
  walk(30, 10.05f, -0.5f);
  EXPECT_EQ(well.SoundPasses(), passes);
  EXPECT_EQ(well.Audios().count(kNear), 0u);
  ear->SetPosition({9.9f, 0, 0});
  Frame();
  EXPECT_EQ(well.SoundPasses(), passes + 1);
  EXPECT_EQ(well.Audios().count(kNear), 1u) << "created in the frame the listener came in reach";
  walk(9.9f, 15, 0.5f);  // within the unload radius the sound stays
  EXPECT_EQ(well.SoundPasses(), passes + 1);
  ear->SetPosition({15.2f, 0, 0});
  Frame();
  EXPECT_EQ(well.SoundPasses(), passes + 2);
  EXPECT_EQ(well.Audios().count(kNear), 0u);

  // A panel stops the loop: the next free tick brings it back through a pass.
  (*role)->controllable = false;
  Frame();
  ASSERT_EQ(well.Audios().count(kLoop), 0u);
  (*role)->controllable = true;
  Frame(3);
  EXPECT_EQ(well.SoundPasses(), passes + 3);
  EXPECT_EQ(well.Audios().count(kLoop), 1u);
}

TEST_F(SpotTest, ALoopWaitsItsClipAndARandomIntervalBetweenItsBounds) {
  for (int i = 0; i < 200; ++i) {
    const int ms = Spot::RandomLoopInterval(Entry(kRandomLoop, true, 3000, 1000));
    ASSERT_GE(ms, 1000);
    ASSERT_LE(ms, 2999);
  }
  EXPECT_EQ(Spot::RandomLoopInterval(Entry(kRandomLoop, true, 2000, 2000)), 2000);

  // The well's loop (a 1 s clip, 2000 ms between plays) is played again after 3 s.
  Spot& well = Make(kWell);
  Frame(3);
  AudioPtr loop = well.Audios().at(kLoop);
  EXPECT_FLOAT_EQ(well.NextPlayTime(loop), 103.f);
  Take();
  Clock().SetReal(103.5);
  Frame();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "cue(51)"), 1) << "played again";
  EXPECT_FLOAT_EQ(well.NextPlayTime(loop), 106.5f);
}

TEST_F(SpotTest, EachLoopIsPlayedAgainAtItsOwnTimeWhateverTheOtherWaits) {
  // Two loops of 1 s clips, 2000 and 500 ms between plays: due at 103 and 101.5.
  Spot& spot = Make(kTwoLoops);
  Frame(3);
  AudioPtr slow = spot.Audios().at(kLoop);
  AudioPtr fast = spot.Audios().at(kRandomLoop);
  ASSERT_FLOAT_EQ(spot.NextPlayTime(slow), 103.f);
  ASSERT_FLOAT_EQ(spot.NextPlayTime(fast), 101.5f);
  auto playedAt = [&](double t) {
    Take();
    Clock().SetReal(t);
    Frame();
    std::string out;
    for (const std::string& c : calls)
      if (c == "cue(51)" || c == "cue(54)") out += (out.empty() ? "" : " ") + c;
    return out;
  };
  EXPECT_EQ(playedAt(101.4), "");
  EXPECT_EQ(playedAt(101.6), "cue(54)");  // the fast one, due again at 103.1
  EXPECT_EQ(playedAt(103.05), "cue(51)");
  EXPECT_EQ(playedAt(103.2), "cue(54)");
  EXPECT_EQ(playedAt(104), "");
  EXPECT_FLOAT_EQ(spot.NextPlayTime(slow), 106.05f);
}

TEST_F(SpotTest, ATeamMemberHearsNoHintAndGetsNoAction) {
  (*team)->state = hub::ITeam::TeamMember;
  Spot& well = Make(kWell);
  Enter(well);
  Frame(2);
  EXPECT_EQ(Said(), shelltest::Calls{});
  for (int id : {kTeleport, kTeamBattle, kChest}) {
    Spot& spot = Make(id);
    EXPECT_FALSE(spot.canDoubleTap()) << id;
    Enter(spot);
    Take();
    DoubleTap();
    EXPECT_EQ(Said(), shelltest::Calls{}) << id;
    EXPECT_EQ(Sent(), nullptr);
    EXPECT_FALSE(spot.Interacting());
    Exit(spot);
  }
}

TEST_F(SpotTest, AnNpcInReachTakesTheDoubleTap) {
  Spot& gate = Make(kTeleport);
  Enter(gate);
  MapMgr::Instance().TriggerNpc(1001);
  Take();
  DoubleTap();
  EXPECT_EQ(Said(), shelltest::Calls{});
  MapMgr::Instance().UntriggerNpc(1001);
  Take();
  DoubleTap();
  FinishSpeech();
  Frame();
  const shelltest::Calls said = Said();
  EXPECT_NE(std::find(said.begin(), said.end(), "teleport(101)"), said.end());
}

TEST_F(SpotTest, AFoundTreasureSpeaksNoHintAndItsDoubleTapSendsNothing) {
  spot::msg::SSpots list;
  list.mapCfgId = 1;
  list.spotCfgId2DecoId = {{kFoundChest, -1}};
  list.setGotTreasureSpotCfgId = {kFoundChest};
  SpotMgr::Instance().OnSSpots(list);
  Spot& found = Make(kFoundChest);
  Enter(found);
  Frame(2);
  EXPECT_EQ(Said(), shelltest::Calls{});
  DoubleTap();
  EXPECT_EQ(Said(), (shelltest::Calls{"control off", "[speech] digging"}));
  FinishSpeech();
  Frame();
  EXPECT_EQ(Said(), shelltest::Calls{"control on"});
  EXPECT_EQ(Sent(), nullptr);
  EXPECT_FALSE(found.Interacting());
}

TEST_F(SpotTest, ABattleWithoutTeamsIsRefusedToALeaderAndOneWithTeamsStarts) {
  (*team)->state = hub::ITeam::TeamLeader;
  Spot& solo = Make(kSoloBattle);
  Enter(solo);
  Take();
  DoubleTap();
  EXPECT_EQ(Said(), shelltest::Calls{"[speech] no teams"});
  EXPECT_EQ(Sent(), nullptr);
  FinishSpeech();
  Exit(solo);

  Spot& together = Make(kTeamBattle);
  Enter(together);
  Take();
  DoubleTap();
  EXPECT_EQ(Said(), (shelltest::Calls{"control off", "[speech] ready"}));
  FinishSpeech();
  Frame();
  std::shared_ptr<Net::Message> request = Sent();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->getType(), spot::msg::CStartSpotBattle::TYPE);
  EXPECT_TRUE(together.Interacting());
  Take();

  // While the answer is awaited: the cue again, but neither the speech nor a second request.
  DoubleTap();
  Frame(2);
  EXPECT_EQ(Said(), shelltest::Calls{});
  EXPECT_EQ(Sent(), request);
  SpotEvent::OnStartSpotBattle.Raise(0);
  EXPECT_FALSE(together.Interacting());
}

TEST_F(SpotTest, EnteringAndLeavingInOneFrameAreReportedInThatOrder) {
  // Shared with the listeners, which outlive this body (the fixture's tear-down releases the
  // spot, which reports its exit).
  auto events = std::make_shared<shelltest::Calls>();
  SpotEvent::OnEnterSpot.Add(
      [events](int id) { events->push_back("enter " + std::to_string(id)); });
  SpotEvent::OnExitSpot.Add([events](int id) { events->push_back("exit " + std::to_string(id)); });
  Spot& gate = Make(kTeleport);
  // A body without the ear is not the player.
  engine::CapsuleCollider& stranger =
      engine::SceneObject::Create("stranger")->AddComponent<engine::CapsuleCollider>();
  gate.OnZoneEnter(stranger);
  Frame();
  EXPECT_TRUE(events->empty());

  gate.OnZoneEnter(*earBody);
  gate.OnZoneExit(*earBody);
  EXPECT_TRUE(events->empty()) << "both wait for the end of the frame";
  Frame();
  EXPECT_EQ(*events, (shelltest::Calls{"enter 101", "exit 101"}));
  EXPECT_EQ(MapMgr::Instance().CurrentTriggeredSpotCfgId(), 0);
  EXPECT_EQ(engine::Gestures::Instance().ListenerCount(engine::GestureKind::DoubleTap), 0);
  EXPECT_EQ(gate.LastHintTime(), Spot::FLOAT_MAX);
}

TEST_F(SpotTest, ATeleportSpotAsksTheRoleToTeleportOnceUntilTheAnswer) {
  Spot& gate = Make(kTeleport);
  Enter(gate);
  // A speech of higher priority refuses the interaction speech: the action follows at once.
  tts->Synthesis("busy", TTSController::Most);
  Take();
  DoubleTap();
  EXPECT_EQ(Said(), (shelltest::Calls{"control off", "[speech refused] the gate opens",
                                      "control on", "teleport(101)"}));
  EXPECT_TRUE(gate.Interacting());
  DoubleTap();
  FinishSpeech();
  Frame();
  EXPECT_EQ(Said(), (shelltest::Calls{}))
      << "the speech is held back and no second teleport is asked while one is pending";
  RoleEvent::OnTeleport.Raise(kTeleport, 0);
  EXPECT_FALSE(gate.Interacting());

  // A teleport the role refuses frees the spot at once.
  (*role)->teleportAnswer = false;
  DoubleTap();
  FinishSpeech();
  Frame();
  EXPECT_FALSE(gate.Interacting());
}

TEST_F(SpotTest, ATreasureThatWasNotCollectedFreesTheSpot) {
  Spot& chest = Make(kChest);
  Enter(chest);
  EXPECT_EQ(Said(), shelltest::Calls{"[speech] a chest"});
  DoubleTap();
  std::shared_ptr<Net::Message> request = Sent();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->getType(), spot::msg::CSpotGetTreasure::TYPE);
  EXPECT_TRUE(chest.Interacting());
  DoubleTap();
  EXPECT_EQ(Sent(), request) << "one request at a time";

  SpotEvent::OnGetTreasureFailed.Raise(kWell);
  EXPECT_TRUE(chest.Interacting()) << "another spot's failure";
  SpotEvent::OnGetTreasureFailed.Raise(kChest);
  EXPECT_FALSE(chest.Interacting());
  DoubleTap();
  EXPECT_NE(Sent(), request) << "tried again";
  EXPECT_TRUE(chest.Interacting());
  SpotEvent::OnGetTreasure.Raise(kChest);
  EXPECT_FALSE(chest.Interacting());
}

TEST_F(SpotTest, APickUpHoldsTheSpotUntilItsAnswerOrUntilItsWaitEnds) {
  challenges.emplace();
  Spot& contest = Make(kContest);
  Enter(contest);
  DoubleTap();
  EXPECT_EQ((*challenges)->pickUps, 1);
  EXPECT_TRUE(contest.Interacting());
  DoubleTap();
  EXPECT_EQ((*challenges)->pickUps, 1) << "one pick-up at a time";
  SpotEvent::OnPickUpAnswered.Raise(kWell);
  EXPECT_TRUE(contest.Interacting()) << "another spot's answer";
  SpotEvent::OnPickUpAnswered.Raise(kContest);
  EXPECT_FALSE(contest.Interacting());

  // An answer that never comes frees the spot once the wait is over.
  DoubleTap();
  EXPECT_EQ((*challenges)->pickUps, 2);
  Clock().SetFrameStep(Spot::kPickUpSeconds / 4);
  Frame();
  Frame();
  EXPECT_TRUE(contest.Interacting());
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FALSE(contest.Interacting());
}

// The action follows the interaction line, frames after the key: a panel it opens that the client
// lacks still answers the key with "not available", and a second place does not answer it again.
TEST_F(SpotTest, TheActionAfterTheInteractionLineStillAnswersTheDoubleTap) {
  Spot& gate = Make(kTeleport);
  Enter(gate);
  engine::PlayerAction::Begin();
  DoubleTap();
  Frame(3);
  EXPECT_FALSE(engine::PlayerAction::Take()) << "the key's own frames are past";
  FinishSpeech();
  Frame();
  EXPECT_EQ(Said(), (shelltest::Calls{"control off", "[speech] the gate opens", "control on",
                                      "teleport(101)"}));
  EXPECT_TRUE((*role)->actionAnswerable);
  EXPECT_FALSE(engine::PlayerAction::Take());
  engine::PlayerAction::Reset();
}

}  // namespace

}  // namespace spot_test
