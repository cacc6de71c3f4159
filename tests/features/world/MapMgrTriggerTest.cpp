// Triggering by priority: the map manager's current NPC, spot and district among the zones the
// role stands in, the hints it hands to them and the enter-NPC sound, and the districts that
// speak their names once the map's notice and more urgent lines have been heard.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/EarTrigger.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Physics.h"
#include "features/world/District.h"
#include "features/world/MapMgr.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/SpotEvent.h"
#include "shell/NoticeViewContext.h"
#include "shell/ShellTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"

namespace map_mgr_trigger_test {

namespace {

constexpr int kEnterNpcSound = 31;

struct Role : hub::IRole {
  bool controllable = true;
  bool IsRoleControllable() override { return controllable; }
};
struct Navigation : hub::INavigation {
  bool navigating = false;
  bool IsNavigating() override { return navigating; }
};

// A pop-up waiting in the queue.
struct Waiting : ViewContext {
  Type GetType() const override { return Type::Notice; }
};

// An NPC controller or spot object that writes its hints into the test's list.
struct NpcTarget : NpcHintTarget {
  NpcTarget(shelltest::Calls& c, int i) : calls(c), id(i) {}
  void PlayHint() override { calls.push_back("npc.hint(" + std::to_string(id) + ")"); }
  void Greetings() override { calls.push_back("npc.greet(" + std::to_string(id) + ")"); }
  shelltest::Calls& calls;
  int id;
};
struct SpotTarget : SpotHintTarget {
  SpotTarget(shelltest::Calls& c, int i) : calls(c), id(i) {}
  void PlayHint() override { calls.push_back("spot.hint(" + std::to_string(id) + ")"); }
  shelltest::Calls& calls;
  int id;
};

class MapMgrTriggerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MapMgr::Reset();
    auto npc = [](int id, int priority) {
      cfg::NpcCfg r;
      r.id = id;
      r.priority = priority;
      return r;
    };
    auto spot = [](int id, int priority) {
      cfg::SpotCfg r;
      r.id = id;
      r.mapCfgId = 1;
      r.priority = priority;
      return r;
    };
    // NPCs 1 (A, priority 5), 2 (B, 2), 3 (5, ties with A); spots 10 (4), 11 (9), 12 (1).
    cfg::NpcCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::NpcCfg>{npc(1, 5), npc(2, 2), npc(3, 5)}));
    cfg::SpotCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::SpotCfg>{spot(10, 4), spot(11, 9), spot(12, 1)}));
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AudioCfg>{shelltest::CueRow(kEnterNpcSound)}));
    cfg::Consts::AUDIO_CFG_ID_ENTER_NPC = kEnterNpcSound;
    role.emplace();
    navigation.emplace();
    for (int id : {1, 2, 3}) npcs.push_back(std::make_unique<NpcTarget>(calls, id));
    for (int id : {10, 11, 12}) spots.push_back(std::make_unique<SpotTarget>(calls, id));
    MapMgr& map = MapMgr::Instance();
    for (auto& n : npcs) map.SetNpcController(n->id, n.get());
    for (auto& s : spots) map.SetSpot(s->id, s.get());
    calls.clear();
  }
  void TearDown() override {
    MapMgr::Reset();
    ViewQueue::Reset();
    navigation.reset();
    role.reset();
    cfg::NpcCfg::Reset();
    cfg::SpotCfg::Reset();
    cfg::Consts::AUDIO_CFG_ID_ENTER_NPC = 0;
    ShellTest::TearDown();
  }

  // What happened since the last call, and forgets it.
  shelltest::Calls Take() {
    shelltest::Calls out;
    out.swap(calls);
    return out;
  }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::INavigation, Navigation>> navigation;
  std::vector<std::unique_ptr<NpcTarget>> npcs;
  std::vector<std::unique_ptr<SpotTarget>> spots;
};

const std::string kSound = "cue(" + std::to_string(kEnterNpcSound) + ")";

TEST_F(MapMgrTriggerTest, TheNpcOfSmallestPriorityIsCurrentAndHintedOnEveryTrigger) {
  MapMgr& map = MapMgr::Instance();
  map.TriggerNpc(2);  // B
  EXPECT_EQ(Take(), (shelltest::Calls{kSound, "npc.hint(2)", "npc.greet(2)"}));
  map.TriggerNpc(1);  // A: B stays current and is hinted again
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 2);
  EXPECT_EQ(Take(), (shelltest::Calls{kSound, "npc.hint(2)", "npc.greet(2)"}));
  map.UntriggerNpc(2);
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 1);
  EXPECT_EQ(Take(), (shelltest::Calls{kSound, "npc.hint(1)", "npc.greet(1)"}));
  // Equal priorities: the smaller id, whichever came first.
  map.TriggerNpc(3);
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 1);
  map.UntriggerNpc(1);
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 3);
  map.UntriggerNpc(3);
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 0);
  Take();
  map.UntriggerNpc(3);  // not in the set: nothing
  EXPECT_TRUE(Take().empty());
}

TEST_F(MapMgrTriggerTest, AnNpcWithoutARowRanksLastAndOneWithoutAControllerIsNotHinted) {
  MapMgr& map = MapMgr::Instance();
  map.TriggerNpc(99);
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[MapMgr.TriggerNpc] npc is not exist, npcCfgId=99"));
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 99);
  EXPECT_TRUE(Take().empty()) << "no controller: no sound, no hint";
  map.TriggerNpc(1);
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 1);
  map.SetNpcController(1, nullptr);
  Take();
  map.UntriggerNpc(99);
  EXPECT_TRUE(Take().empty());
}

TEST_F(MapMgrTriggerTest, TheEnterNpcSoundWaitsForAFreeRoleButTheHintIsGivenAnyway) {
  MapMgr& map = MapMgr::Instance();
  const shelltest::Calls hinted{"npc.hint(2)", "npc.greet(2)"};
  struct Case {
    const char* what;
    std::function<void()> set, undo;
  };
  ViewQueue& queue = engine::SceneObject::Create("queue")->AddComponent<ViewQueue>();
  std::vector<Case> cases{
      {"role held", [&] { (*role)->controllable = false; }, [&] { (*role)->controllable = true; }},
      {"navigating", [&] { (*navigation)->navigating = true; },
       [&] { (*navigation)->navigating = false; }},
      {"pop-up queued", [&] { queue.Add(std::make_shared<Waiting>()); }, [&] { queue.Clear(); }},
  };
  for (const Case& c : cases) {
    c.set();
    Take();
    map.TriggerNpc(2);
    EXPECT_EQ(Take(), hinted) << c.what;
    c.undo();
    map.TriggerNpc(2);
    EXPECT_EQ(Take(), (shelltest::Calls{kSound, "npc.hint(2)", "npc.greet(2)"})) << c.what;
  }
}

TEST_F(MapMgrTriggerTest, ASpotIsHintedWhenItBecomesCurrentWhileNoNpcIs) {
  MapMgr& map = MapMgr::Instance();
  map.TriggerSpot(10);
  EXPECT_EQ(Take(), shelltest::Calls{"spot.hint(10)"});
  map.TriggerSpot(11);  // larger value: the current spot has not changed
  EXPECT_EQ(map.CurrentTriggeredSpotCfgId(), 10);
  EXPECT_TRUE(Take().empty());
  map.TriggerSpot(12);  // smaller value: it takes over
  EXPECT_EQ(Take(), shelltest::Calls{"spot.hint(12)"});

  // An NPC outranks the spot: no spot hint while it is current, the spot's hint when it goes.
  map.TriggerNpc(1);
  map.UntriggerSpot(12);
  EXPECT_EQ(map.CurrentTriggeredSpotCfgId(), 10);
  EXPECT_EQ(Take(), (shelltest::Calls{kSound, "npc.hint(1)", "npc.greet(1)"}));
  map.UntriggerNpc(1);
  EXPECT_EQ(Take(), shelltest::Calls{"spot.hint(10)"});

  // A spot the server removes stops triggering; leaving the last one plays nothing.
  MapMgr::Install();
  SpotEvent::OnRemoveSpot.Raise(10);
  EXPECT_EQ(Take(), shelltest::Calls{"spot.hint(11)"});
  map.UntriggerSpot(11);
  EXPECT_EQ(map.CurrentTriggeredSpotCfgId(), 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(MapMgrTriggerTest, ReleasingTheMapEmptiesTheZonesButKeepsTheDistrict) {
  MapMgr& map = MapMgr::Instance();
  auto* go = engine::SceneObject::Create("market");
  District& d = go->AddComponent<District>();
  map.TriggerNpc(1);
  map.TriggerSpot(10);
  map.TriggerDistrict(&d);
  map.Release();
  EXPECT_EQ(map.CurrentTriggeredNpcCfgId(), 0);
  EXPECT_EQ(map.CurrentTriggeredSpotCfgId(), 0);
  EXPECT_TRUE(map.TriggeredNpcCfgIds().empty());
  EXPECT_TRUE(map.TriggeredSpotCfgIds().empty());
  EXPECT_EQ(map.CurrentTriggeredDistrict(), &d);
  Take();
  map.UntriggerSpot(10);
  map.UntriggerNpc(1);
  EXPECT_TRUE(Take().empty());
}

// Districts on the real physics: a role body walking through two nested trigger zones.
class DistrictTest : public MapMgrTriggerTest {
 protected:
  District& MakeDistrict(const std::string& name, int priority, float radius) {
    auto* go = engine::SceneObject::Create(name);
    auto& zone = go->AddComponent<engine::SphereCollider>();
    zone.isTrigger = true;
    zone.radius = radius;
    District& d = go->AddComponent<District>();
    d.name = name;
    d.pinyin = "";
    d.priority = priority;
    return d;
  }
  void WalkTo(float x) {
    body->SetPosition({x, 0, 0});
    engine::Physics::Step();
    Frame();
  }
  // The speech lines since the last look.
  std::vector<std::string> Spoken() {
    std::vector<std::string> out;
    for (const auto& c : Take()) {
      if (c.rfind("[speech", 0) == 0) out.push_back(c);
    }
    return out;
  }
  // The role's body, with the listener's ear, far outside every district.
  engine::SceneObject* MakeRole() {
    auto* role = engine::SceneObject::Create("role");
    role->SetPosition({50, 0, 0});
    role->AddComponent<engine::CapsuleCollider>().radius = 0.1f;
    role->AddComponent<EarTrigger>();
    return role;
  }
  engine::SceneObject* body = nullptr;
};

TEST_F(DistrictTest, OnlyTheRolesBodyEntersAndLeavesADistrict) {
  ProjectUtils::Init();
  District& market = MakeDistrict("market", 128, 10);
  // A stone of the map standing in the district, and another body walking through it.
  auto* stone = engine::SceneObject::Create("stone");
  stone->SetPosition({1, 0, 0});
  stone->AddComponent<engine::BoxCollider>();
  auto* other = engine::SceneObject::Create("walker");
  other->SetPosition({50, 0, 0});
  other->AddComponent<engine::CapsuleCollider>().radius = 0.1f;
  body = MakeRole();
  engine::Physics::Step();
  Frame();
  Take();
  MapMgr& map = MapMgr::Instance();
  EXPECT_EQ(map.CurrentTriggeredDistrict(), nullptr);
  WalkTo(0);
  EXPECT_EQ(map.CurrentTriggeredDistrict(), &market);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"[speech:less] " + Utils::GetTTSText("market", "")});
  // The walker comes and goes while the role stays: the role is still in the market, unannounced.
  for (float x : {5.f, 50.f}) {
    other->SetPosition({x, 0, 0});
    engine::Physics::Step();
    Frame();
    EXPECT_EQ(map.CurrentTriggeredDistrict(), &market) << x;
  }
  EXPECT_TRUE(Spoken().empty());
  WalkTo(50);
  EXPECT_EQ(map.CurrentTriggeredDistrict(), nullptr);
}

TEST_F(DistrictTest, TheInnermostDistrictSpeaksAndLeavingItSaysNothing) {
  ProjectUtils::Init();  // the speech controller is reached through the project services
  District& outer = MakeDistrict("outer", 128, 10);
  District& inner = MakeDistrict("inner", 10, 2);
  body = MakeRole();
  Frame();
  Take();
  MapMgr& map = MapMgr::Instance();
  WalkTo(8);
  EXPECT_EQ(map.CurrentTriggeredDistrict(), &outer);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"[speech:less] " + Utils::GetTTSText("outer", "")});
  WalkTo(0);
  EXPECT_EQ(map.CurrentTriggeredDistrict(), &inner);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"[speech:less] " + Utils::GetTTSText("inner", "") +
                                               " (interrupts: outer)"});
  WalkTo(8);
  EXPECT_EQ(map.CurrentTriggeredDistrict(), &outer);
  EXPECT_TRUE(Spoken().empty());
  WalkTo(50);
  EXPECT_EQ(map.CurrentTriggeredDistrict(), nullptr);
}

// Entering a map, the role stands in a district while the map's notice waits in the pop-up
// queue: the quieter name comes after the notice, and after a more urgent line, heard whole.
TEST_F(DistrictTest, TheNameWaitsForTheMapsNoticeAndAMoreUrgentLine) {
  ProjectUtils::Init();
  // The map is up: the pop-up queue plays what it holds.
  struct World : hub::IWorld {
    bool IsReady() override { return true; }
  };
  testsupport::FakeProvider<hub::IWorld, World> world;
  ASSERT_NE(ViewQueue::Instance(), nullptr);
  ViewQueue& queue = *ViewQueue::Instance();
  MakeDistrict("market", 128, 10);
  body = MakeRole();
  Frame();
  Take();
  queue.Add(std::make_shared<NoticeViewContext>("came to the town",
                                                NoticeViewContext::SubType::MapNotice));
  WalkTo(0);
  Frame(2);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"[speech] came to the town"});
  FinishSpeech();
  Frame(2);
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(Spoken(), std::vector<std::string>{"[speech:less] " + Utils::GetTTSText("market", "")});

  // Walking out and in again while a Normal line speaks: the name waits for its end.
  FinishSpeech();
  WalkTo(50);
  ProjectUtils::GetTTSController()->Synthesis("an old man is here", TTSController::Normal);
  WalkTo(0);
  Frame(2);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"[speech] an old man is here"});
  FinishSpeech();
  Frame();
  EXPECT_EQ(Spoken(), std::vector<std::string>{"[speech:less] " + Utils::GetTTSText("market", "")});
}

TEST_F(DistrictTest, ADistrictChecksItsColliderAtItsFirstTick) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject&)> collider;
    const char* line;
  };
  std::vector<Case> cases{
      {"bare", [](engine::SceneObject&) {}, "no collider attached to bare"},
      {"off",
       [](engine::SceneObject& o) {
         auto& c = o.AddComponent<engine::SphereCollider>();
         c.isTrigger = true;
         c.SetEnabled(false);
       },
       "collider is not enabled. name is off"},
      {"solid", [](engine::SceneObject& o) { o.AddComponent<engine::SphereCollider>(); },
       "collider isTrigger is not checked. name is solid"},
      {"good",
       [](engine::SceneObject& o) { o.AddComponent<engine::SphereCollider>().isTrigger = true; },
       nullptr},
  };
  for (const Case& c : cases) {
    auto* go = engine::SceneObject::Create(c.name);
    c.collider(*go);
    go->AddComponent<District>().name = c.name;
  }
  Frame();
  for (const Case& c : cases) {
    if (c.line == nullptr) continue;
    EXPECT_TRUE(
        log->Contains(engine::LogKind::Error, std::string("[District.OnFirstTick] ") + c.line))
        << c.name;
  }
  EXPECT_FALSE(log->Contains(engine::LogKind::Error, "name is good"));
}

}  // namespace

}  // namespace map_mgr_trigger_test
