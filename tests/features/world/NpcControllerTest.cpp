// The NPC controller on a map: made by the map manager from the scene's NPC containers when the
// NPC list arrives; its greeting and hint as the player's ear enters its sphere, the double
// tap's menu or gossip, silence while the player cannot act, and the patrol walk.

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "audio/EarTrigger.h"
#include "audio/Footsteps.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Gestures.h"
#include "engine/Physics.h"
#include "features/world/MapMgr.h"
#include "features/world/NpcController.h"
#include "features/world/NpcMgr.h"
#include "features/world/SceneParts.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/RoleEvent.h"
#include "shell/ShellTestEnv.h"
#include "support/FakeProvider.h"

namespace npc_controller_test {

namespace {

using engine::Vector3;

struct Role : hub::IRole {
  bool controllable = true;
  int MapCfgId() override { return 1; }
  bool IsRoleControllable() override { return controllable; }
  void EnteredMap(int) override {}
};
struct Team : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};
struct Navigation : hub::INavigation {
  bool navigating = false;
  bool IsNavigating() override { return navigating; }
};
// The task dialogues at each NPC, and how often they were refreshed.
struct Tasks : hub::ITasks {
  std::map<int, int> dialogues;
  int refreshed = 0;
  int NpcTaskLogicTreeCount(int npcCfgId) override {
    auto it = dialogues.find(npcCfgId);
    return it == dialogues.end() ? 0 : it->second;
  }
  void UpdateNpcLogicTreeIdSet() override { ++refreshed; }
};

// The NPC menu: notes the NPC it was shown for.
class NpcPanel : public uitest::RecordingView {
 public:
  static constexpr const char* kName = "NpcPanel";
  static inline int shownFor = 0;

 protected:
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    if (const int* id = std::any_cast<int>(&param)) shownFor = *id;
  }
};

constexpr int kGreet = 61, kGreet2 = 62;              // greetings
constexpr int kLineA = 71, kLineB = 72, kLineC = 73;  // gossip lines
constexpr int kEnterNpcCue = 8, kDoubleTapCue = 9;

enum : int {
  kShop = 10,      // a service in its info; greets; priority 5
  kGossip = 11,    // only gossip; greets; priority 2, its sphere overlaps the shop's
  kSingle = 12,    // one gossip line, no greeting
  kTasker = 13,    // task dialogues only
  kWalker = 14,    // walks route 1
  kNoRoute = 15,   // route 2 has no points
  kOnePoint = 16,  // route 3 has one point
  kMissing = 99,   // a container without a table row
};

cfg::NpcCfg NpcRow(int id, const char* name, int priority) {
  cfg::NpcCfg n;
  n.id = id;
  n.name = name;
  n.height = 180;
  n.priority = priority;
  n.triggerRadius = 300;
  n.mapCfgId = 1;
  return n;
}

class NpcControllerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    Clock().SetFrameStep(0);  // time moves only when a test moves it
    Clock().SetReal(100);
    MapMgr::Reset();
    NpcMgr::Reset();
    role.emplace();
    team.emplace();
    navigation.emplace();
    tasks.emplace();
    NpcPanel::shownFor = 0;
    {
      ui::ViewRegistry views;
      views.AddView<NpcPanel>();
    }
    WriteLayout("NpcPanel", uitest::PanelLayout("NpcPanel"));

    std::vector<cfg::NpcCfg> npcs;
    cfg::NpcCfg shop = NpcRow(kShop, "Zheng", 5);
    shop.listGreetingAudioCfgId = {kGreet, kGreet2};
    npcs.push_back(shop);
    cfg::NpcCfg gossip = NpcRow(kGossip, "Qiao", 2);
    gossip.listGreetingAudioCfgId = {kGreet};
    gossip.listGossipAudioCfgId = {kLineA, kLineB, kLineC};
    npcs.push_back(gossip);
    cfg::NpcCfg single = NpcRow(kSingle, "Wu", 1);
    single.listGossipAudioCfgId = {kLineA};
    npcs.push_back(single);
    npcs.push_back(NpcRow(kTasker, "Li", 1));
    for (auto [id, route] : {std::pair{kWalker, 1}, {kNoRoute, 2}, {kOnePoint, 3}}) {
      cfg::NpcCfg walker = NpcRow(id, "Walker", 1);
      walker.patrolId = route;
      npcs.push_back(walker);
    }
    cfg::NpcCfg::Load(tools::TableWriter::Write(npcs));
    cfg::MapCfg map;
    map.id = 1;
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map}));
    std::vector<cfg::AudioCfg> sounds;
    for (int id : {kGreet, kGreet2, kLineA, kLineB, kLineC, kEnterNpcCue, kDoubleTapCue})
      sounds.push_back(shelltest::CueRow(id));
    cfg::AudioCfg::Load(tools::TableWriter::Write(sounds));
    std::vector<cfg::Strings> texts;
    for (auto [id, text] : {std::pair{NpcController::TTS_INTERACT_WITH_NPC, "talk with {0}"},
                            {NpcController::TTS_TALK_WITH_NPC, "chat with {0}"}}) {
      cfg::Strings s;
      s.id = id;
      s.content = text;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));
    using C = cfg::Consts;
    C::NPC_PATROL_SPEED = 2;
    C::NPC_GREETING_INTERVAL_TIME = 5000;
    C::SYNTHESIS_INTERVAL_TIME_VERY_LONG = 0;
    C::AUDIO_CFG_ID_ENTER_NPC = kEnterNpcCue;
    C::AUDIO_CFG_ID_DOUBLE_TAP = kDoubleTapCue;

    MapMgr& mgr = MapMgr::Instance();
    ASSERT_TRUE(mgr.Load(1));
    // The scene as its file places it: the routes, then the NPC containers.
    Route(1, {{100, 0, 0}, {104, 0, 0}});
    Route(2, {});
    Route(3, {{200, 0, 5}});
    Container(kShop, {0, 0, 0});
    Container(kGossip, {2, 0, 0});
    Container(kSingle, {50, 0, 0});
    Container(kTasker, {60, 0, 0});
    Container(kWalker, {100, 0, 0});
    Container(kNoRoute, {150, 0, 0});
    Container(kOnePoint, {190, 0, 0});
    Container(kMissing, {300, 0, 0});
    mgr.Init(nullptr, 1);
    ear = engine::SceneObject::Create("ear");
    ear->AddComponent<EarTrigger>();
    earBody = &ear->AddComponent<engine::CapsuleCollider>();
    ear->SetPosition({1000, 0, 1000});
    Frame();

    // The server's NPC list: the shop offers a battle, the others nothing.
    NpcMgr::Instance().Init();
    npc::msg::SNpcInfos list;
    list.mapCfgId = 1;
    for (int id : {kShop, kGossip, kSingle, kTasker, kWalker, kNoRoute, kOnePoint}) {
      npc::msg::NpcInfo info;
      info.npcCfgId = id;
      if (id == kShop) info.listService = {{cfg::NpcServiceType::Battle, 50}};
      list.setNpcInfo.push_back(info);
    }
    npc::msg::SNpcInfos::handler.Raise(list);
    (*tasks)->dialogues[kTasker] = 1;
    Frame();
    calls.clear();
  }

  void TearDown() override {
    tasks.reset();
    navigation.reset();
    team.reset();
    role.reset();
    MapMgr::Reset();
    NpcMgr::Reset();
    using C = cfg::Consts;
    C::NPC_PATROL_SPEED = 0;
    C::NPC_GREETING_INTERVAL_TIME = 0;
    C::AUDIO_CFG_ID_ENTER_NPC = 0;
    C::AUDIO_CFG_ID_DOUBLE_TAP = 0;
    ShellTest::TearDown();
  }

  void Route(int id, std::vector<Vector3> points) {
    engine::SceneObject* go = engine::SceneObject::Create("patrol_" + std::to_string(id));
    Patrol& patrol = go->AddComponent<Patrol>();
    patrol.ID = id;
    for (std::size_t i = 0; i < points.size(); ++i) {
      engine::SceneObject* key = engine::SceneObject::Create("key" + std::to_string(i), go);
      key->SetPosition(points[i]);
      patrol.keys.emplace_back(key);
    }
    patrol.Init();
  }
  void Container(int id, Vector3 at) {
    engine::SceneObject* go = engine::SceneObject::Create("npc_" + std::to_string(id));
    go->SetPosition(at);
    engine::SceneObject* root = engine::SceneObject::Create("root", go);
    for (const char* name : {"mouth", "feet", "arms"}) engine::SceneObject::Create(name, root);
    go->AddComponent<NpcContainer>().attachedNpcCfgId = id;
  }
  static NpcController& Npc(int id) {
    auto* c = dynamic_cast<NpcController*>(MapMgr::Instance().GetNpcController(id));
    EXPECT_NE(c, nullptr) << id;
    return *c;
  }
  // The ear walks in (out); the NPC acts at the end of the frame.
  void Enter(int id) {
    Npc(id).OnZoneEnter(*earBody);
    Frame();
  }
  void Exit(int id) {
    Npc(id).OnZoneExit(*earBody);
    Frame();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(0, 0);
    Frame();
  }
  // Real time goes on by seconds; one frame runs.
  void After(double seconds) {
    Clock().AdvanceReal(seconds);
    Frame();
  }
  shelltest::Calls Take() {
    shelltest::Calls out;
    out.swap(calls);
    return out;
  }
  // The NPC's voice and the cues ("cue(61)"), or the spoken lines alone.
  shelltest::Calls Cues() {
    shelltest::Calls out;
    for (std::string& c : Take())
      if (c.rfind("cue(", 0) == 0) out.push_back(std::move(c));
    return out;
  }
  shelltest::Calls Said() {
    shelltest::Calls out;
    for (std::string& c : Take())
      if (c.rfind("[speech", 0) == 0) out.push_back(std::move(c));
    return out;
  }
  static std::string Cue(int id) { return "cue(" + std::to_string(id) + ")"; }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::INavigation, Navigation>> navigation;
  std::optional<testsupport::FakeProvider<hub::ITasks, Tasks>> tasks;
  engine::SceneObject* ear = nullptr;
  engine::Collider* earBody = nullptr;
};

TEST_F(NpcControllerTest, TheMapGivesEveryContainerWithARowItsControllerAndSphere) {
  NpcController& shop = Npc(kShop);
  EXPECT_EQ(shop.type, CharacterBaseController::Type::NPC);
  EXPECT_EQ(shop.Id, kShop);
  EXPECT_FLOAT_EQ(shop.Speed, 2);
  EXPECT_FLOAT_EQ(shop.Owner().Position().y, 0.9f) << "the body stands at half its height";
  const auto* zone = shop.GetComponent<engine::SphereCollider>();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->isTrigger);
  EXPECT_FLOAT_EQ(zone->radius, 3);
  EXPECT_EQ(shop.GetPostfix(CharacterBaseController::PostfixType::Skill), "");
  EXPECT_EQ(MapMgr::Instance().GetNpcController(kMissing), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[MapMgr.createNpcs] npc is not exist in form, npcCfgId=99"));

  // A second list for the map keeps the controllers (no second walk, no second steps).
  NpcController* before = &Npc(kWalker);
  npc::msg::SNpcInfos again;
  again.mapCfgId = 1;
  npc::msg::SNpcInfos::handler.Raise(again);
  Frame();
  EXPECT_EQ(&Npc(kWalker), before);
  EXPECT_EQ(before->mFeet->GetComponents<Footsteps>().size(), 1u);

  // An id without a row leaves a controller inert.
  engine::SceneObject* go = engine::SceneObject::Create("npc_stray");
  NpcController& stray = go->AddComponent<NpcController>();
  stray.Init(kMissing, true);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[NpcController.Init] npc 99 is not exist."));
  EXPECT_EQ(stray.GetComponent<engine::SphereCollider>(), nullptr);
  stray.OnZoneEnter(*earBody);
  Frame();
  EXPECT_FALSE(stray.mEntered);
}

TEST_F(NpcControllerTest, EnteringGreetsOnceAndTheGreetingComesBackUntilTheFirstDoubleTap) {
  Utils::SeedRandom(3);
  Enter(kShop);
  NpcController& shop = Npc(kShop);
  EXPECT_TRUE(shop.mEntered);
  EXPECT_EQ(MapMgr::Instance().CurrentTriggeredNpcCfgId(), kShop);
  shelltest::Calls first = Take();
  int greetings = 0;
  for (const std::string& c : first)
    if (c == Cue(kGreet) || c == Cue(kGreet2)) ++greetings;
  EXPECT_EQ(greetings, 1) << "the map's trigger and the entering greet once between them";
  EXPECT_NE(std::find(first.begin(), first.end(), Cue(kEnterNpcCue)), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), "[speech] talk with Zheng"), first.end());

  After(2);
  FinishSpeech();
  After(2);  // 4 s: not yet
  EXPECT_EQ(Cues(), shelltest::Calls{});
  After(1.5);  // 5.5 s: the interval of 5 s has passed
  shelltest::Calls again = Cues();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0] == Cue(kGreet) || again[0] == Cue(kGreet2)) << again[0];

  // A greeting whose clip is still loading counts as said: the entering does not cut it off.
  Exit(kShop);
  After(2);
  auto loader = AudioController::ClipLoader;
  int greetingLoads = 0;
  AudioController::ClipLoader = [&greetingLoads](const std::string& path) {
    if (path.find("/61.ab") != std::string::npos || path.find("/62.ab") != std::string::npos)
      ++greetingLoads;
    return LoadTask::Make(path, LoadTask::ResType::AssetBundle);  // never finishes
  };
  Take();
  Enter(kShop);
  EXPECT_EQ(greetingLoads, 1) << "one greeting asked for";
  ASSERT_TRUE(shop.mAudioSpeak);
  EXPECT_FALSE(shop.mAudioSpeak->Released);
  AudioController::ClipLoader = loader;
  shop.ShutUp();

  // A double tap, even one that is refused, ends the repetition.
  (*navigation)->navigating = true;
  DoubleTap();
  EXPECT_FALSE(shop.mNoActions);
  EXPECT_EQ(NpcPanel::shownFor, 0) << "refused while navigating";
  (*navigation)->navigating = false;
  After(6);
  After(6);
  EXPECT_EQ(Cues(), shelltest::Calls{});

  // The next visit greets on entry again.
  Exit(kShop);
  EXPECT_FALSE(shop.mEntered);
  EXPECT_EQ(MapMgr::Instance().CurrentTriggeredNpcCfgId(), 0);
  EXPECT_EQ(shop.mLastHintTime, NpcController::FLOAT_MAX);
  Take();
  Enter(kShop);
  const shelltest::Calls back = Cues();
  EXPECT_EQ(std::count(back.begin(), back.end(), Cue(kGreet)) +
                std::count(back.begin(), back.end(), Cue(kGreet2)),
            1);
}

TEST_F(NpcControllerTest, TheHintTellsTheMenuFromGossipAndTheDoubleTapOpensOrSpeaks) {
  struct Case {
    int npc;
    std::string hint;
    bool menu;
    std::string voice;  // the gossip said instead of a menu
  } cases[] = {{kShop, "[speech] talk with Zheng", true, ""},
               {kTasker, "[speech] talk with Li", true, ""},
               {kSingle, "[speech] chat with Wu", false, Cue(kLineA)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npc);
    NpcPanel::shownFor = 0;
    const int refreshedBefore = (*tasks)->refreshed;
    Enter(c.npc);
    const shelltest::Calls said = Said();
    EXPECT_NE(std::find(said.begin(), said.end(), c.hint), said.end());
    FinishSpeech();
    DoubleTap();
    Frame(4);  // the panel's layout loads
    const shelltest::Calls after = Take();
    EXPECT_NE(std::find(after.begin(), after.end(), Cue(kDoubleTapCue)), after.end());
    EXPECT_EQ(NpcPanel::shownFor, c.menu ? c.npc : 0);
    EXPECT_EQ((*tasks)->refreshed, refreshedBefore + (c.menu ? 1 : 0));
    if (!c.menu) {
      EXPECT_NE(std::find(after.begin(), after.end(), c.voice), after.end());
    }
    if (c.menu) ViewManager::GetInstance().HideView(ui::FindViewType("NpcPanel"));
    Frame();
    Exit(c.npc);
  }
}

TEST_F(NpcControllerTest, GossipCanBeAnyLineTheLastIncluded) {
  Utils::SeedRandom(7);
  Enter(kGossip);
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    Take();
    DoubleTap();
    for (const std::string& c : Cues())
      if (c != Cue(kDoubleTapCue)) heard.insert(c);
  }
  EXPECT_EQ(heard, (std::set<std::string>{Cue(kLineA), Cue(kLineB), Cue(kLineC)}));
  // The pick itself: every index of a list, and 0 for lists of one or none.
  std::set<std::size_t> picked;
  for (int i = 0; i < 200; ++i) picked.insert(NpcController::PickLine(2));
  EXPECT_EQ(picked, (std::set<std::size_t>{0, 1}));
  EXPECT_EQ(NpcController::PickLine(1), 0u);
  EXPECT_EQ(NpcController::PickLine(0), 0u);
}

TEST_F(NpcControllerTest, OnlyTheCurrentNpcAnswersAndATeamMemberHearsOnlyGreetings) {
  Enter(kShop);
  Enter(kGossip);  // priority 2 before 5: the gossip NPC is current
  EXPECT_EQ(MapMgr::Instance().CurrentTriggeredNpcCfgId(), kGossip);
  FinishSpeech();
  Take();
  DoubleTap();
  Frame(4);
  EXPECT_EQ(NpcPanel::shownFor, 0) << "the shop is not current";
  EXPECT_FALSE(Npc(kShop).mNoActions) << "but it heard the tap";
  const shelltest::Calls tapped = Cues();
  EXPECT_EQ(std::count(tapped.begin(), tapped.end(), Cue(kDoubleTapCue)), 1);
  Exit(kGossip);
  Exit(kShop);

  After(2);  // the earlier greetings have ended
  (*team)->state = hub::ITeam::TeamMember;
  Take();
  Enter(kShop);
  const shelltest::Calls entered = Take();
  EXPECT_EQ(std::count_if(entered.begin(), entered.end(),
                          [](const std::string& c) { return c.rfind("[speech", 0) == 0; }),
            0)
      << "no hint";
  EXPECT_EQ(std::count(entered.begin(), entered.end(), Cue(kGreet)) +
                std::count(entered.begin(), entered.end(), Cue(kGreet2)),
            1);
  DoubleTap();
  Frame(4);
  EXPECT_EQ(NpcPanel::shownFor, 0) << "a team member cannot open the menu";
}

TEST_F(NpcControllerTest, WhileThePlayerCannotActOnlyTheNpcWithItsOwnMenuOpenSpeaks) {
  Enter(kSingle);
  DoubleTap();  // the gossip line plays
  NpcController& single = Npc(kSingle);
  ASSERT_TRUE(single.mAudioSpeak);
  (*role)->controllable = false;
  Frame();
  EXPECT_FALSE(single.mAudioSpeak) << "fell silent";
  (*role)->controllable = true;
  Exit(kSingle);

  Enter(kShop);
  DoubleTap();
  Frame(4);
  ASSERT_EQ(NpcPanel::shownFor, kShop);
  NpcController& shop = Npc(kShop);
  (*role)->controllable = false;  // the menu holds the role
  shop.PlayAudio(kGreet2);
  Frame(3);
  EXPECT_TRUE(shop.mAudioSpeak) << "its own menu is open";

  // Closing the menu postpones the next hint and greeting.
  ViewManager::GetInstance().HideView(ui::FindViewType("NpcPanel"));
  (*role)->controllable = true;
  shop.mNoActions = true;
  const float now = static_cast<float>(engine::Clock::RealTime());
  shop.DelayInteractTime();
  EXPECT_FLOAT_EQ(shop.mLastHintTime, now);
  EXPECT_FLOAT_EQ(shop.mLastGreetingTime, now + 5);
}

TEST_F(NpcControllerTest, APatrolWalksTheRouteForwardsThenBackAndStandsWhileThePlayerIsNear) {
  NpcController& walker = Npc(kWalker);
  auto x = [&walker] { return walker.GetPos().x; };
  // Speed 2 on a route of 4: two seconds a leg.
  struct Step {
    double after;
    float x;
  } walk[] = {{1, 102}, {1, 104}, {1, 102}, {1, 100}, {0.5, 101}};
  for (const Step& s : walk) {
    After(s.after);
    EXPECT_NEAR(x(), s.x, 1e-3f) << "at " << engine::Clock::RealTime();
  }
  Enter(kWalker);
  const float stood = x();
  After(3);
  EXPECT_NEAR(x(), stood, 1e-3f) << "stands while the player is beside it";
  Exit(kWalker);
  After(0.5);
  EXPECT_NEAR(x(), stood + 1, 1e-3f) << "walks on from where it stood";

  // Hidden and shown again (the server removes and adds it), it walks on.
  MapMgr::Instance().SetNpcActive(kWalker, false);
  Frame();
  MapMgr::Instance().SetNpcActive(kWalker, true);
  Frame();
  const float shown = x();
  After(0.5);
  EXPECT_GT(x(), shown);

  // A route without points or with one point neither walks nor hangs the frame.
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[NpcController.patrol] patrol has no points, patrolId=2"));
  EXPECT_NEAR(Npc(kNoRoute).GetPos().x, 150, 1e-3f);
  After(1);
  EXPECT_NEAR(Npc(kOnePoint).GetPos().x, 200, 1e-3f);
  EXPECT_NEAR(Npc(kOnePoint).GetPos().z, 5, 1e-3f);
}

TEST_F(NpcControllerTest, HidingTheNpcThePlayerStandsAtEndsItsTriggeringAndDoubleTap) {
  Enter(kSingle);
  ASSERT_EQ(MapMgr::Instance().CurrentTriggeredNpcCfgId(), kSingle);
  MapMgr::Instance().SetNpcActive(kSingle, false);
  Frame();
  EXPECT_EQ(MapMgr::Instance().CurrentTriggeredNpcCfgId(), 0);
  EXPECT_FALSE(Npc(kSingle).mEntered);
  EXPECT_TRUE(MapMgr::Instance().TriggeredNpcCfgIds().empty());
  Take();
  DoubleTap();
  EXPECT_EQ(Cues(), shelltest::Calls{});
}

}  // namespace

}  // namespace npc_controller_test
