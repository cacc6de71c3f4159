// The buddy on a map: placed by the map manager beside the role, it follows the walking role at
// a distance, strolls while the role stands, steps aside at an NPC and is placed again, not
// doubled, when the current buddy changes.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "audio/Footsteps.h"
#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Zip.h"
#include "features/world/BuddyController.h"
#include "features/world/MapMgr.h"
#include "features/world/NpcController.h"
#include "features/world/RoleController.h"
#include "hub/BuddyEvent.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"
#include "hub/RoleEvent.h"
#include "shell/ShellTestEnv.h"
#include "support/FakeProvider.h"

namespace buddy_controller_test {

namespace {

using engine::Vector3;
using Postfix = CharacterBaseController::PostfixType;

constexpr std::int64_t kRoleId = 77;
constexpr int kBuddy = 5, kOtherBuddy = 6;
constexpr int kNpc = 10;

// The map manager places the buddy from this position: the role at 10, 10 gives a buddy at 11, 11.
struct Role : hub::IRole {
  std::int64_t RoleId() override { return kRoleId; }
  int MapCfgId() override { return 1; }
  float PosX() override { return 10; }
  float PosZ() override { return 10; }
  bool IsRoleControllable() override { return true; }
  void EnteredMap(int) override {}
  void Move(float, float) override {}
};
// A test changes `current` and then raises OnBuddyChanged itself; the field alone tells nobody.
struct Buddies : hub::IBuddies {
  int current = kBuddy;
  int CurrentBuddyCfgId() override { return current; }
};

// The postfix sets two rows apart: "" gives "_skill" and "2" gives "_skill2". The height of 120
// comes back in the first test as a body centre at 0.6, half of 1.2.
cfg::BuddyCfg BuddyRow(int id, const char* postfix) {
  cfg::BuddyCfg b;
  b.id = id;
  b.height = 120;
  b.skillPostfix = std::string("_skill") + postfix;
  b.hitPostfix = std::string("_hit") + postfix;
  b.diePostfix = std::string("_die") + postfix;
  b.pantPostfix = std::string("_pant") + postfix;
  return b;
}

class BuddyControllerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    MapMgr::Reset();
    role.emplace();
    buddies.emplace();
    cfg::BuddyCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::BuddyCfg>{BuddyRow(kBuddy, ""), BuddyRow(kOtherBuddy, "2")}));
    cfg::MapCfg map;
    map.id = 1;
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map}));
    cfg::NpcCfg npc;
    npc.id = kNpc;
    npc.height = 170;
    npc.triggerRadius = 200;
    cfg::NpcCfg::Load(tools::TableWriter::Write(std::vector<cfg::NpcCfg>{npc}));
    // The buddy's own Speed is expected to be half of this, 3, while it follows a walking role at
    // the full 6.
    cfg::Consts::ROLE_RUN_SPEED = 6;
    // The buddy model: a body with its three points.
    engine::ZipWriter zip;
    zip.AddText("buddy.json", R"({"name": "Buddy", "children": [{"name": "root", "children": [
        {"name": "mouth"}, {"name": "feet"}, {"name": "arms"}]}]})");
    std::filesystem::create_directories(Package() / "res/model");
    ASSERT_TRUE(zip.WriteTo(Package() / "res/model/buddy.ab"));
    // The path names the archive and, after the bar, the entry in it without its extension.
    cfg::Consts::MODEL_PATH_BUDDY = "res/model/buddy.ab|buddy";

    RoleEvent::OnMoveStart.Add([this](std::int64_t id, int type) {
      // The role's moves are raised on the same events, so without this check they would land in
      // the list too.
      if (type == static_cast<int>(CharacterBaseController::Type::Buddy))
        moves.push_back("+" + std::to_string(id));
    });
    RoleEvent::OnMoveStop.Add([this](std::int64_t id, int type) {
      if (type == static_cast<int>(CharacterBaseController::Type::Buddy))
        moves.push_back("-" + std::to_string(id));
    });

    // The buddy draws its first wait when it is placed, and the frames until the first case
    // looks take from it: a fixed seed, so that no wait drawn just above ten is seen below it.
    Utils::SeedRandom(5);
    MapMgr& mgr = MapMgr::Instance();
    ASSERT_TRUE(mgr.Load(1));
    Frame();
    roleGo = engine::SceneObject::Create("Role");
    engine::SceneObject* root = engine::SceneObject::Create("root", roleGo);
    for (const char* name : {"mouth", "feet", "arms", "listener"})
      engine::SceneObject::Create(name, root);
    mgr.Init(roleGo, 1);
    // The buddy may take some frames to appear, so this waits for at most 20. If there is still
    // none, the ASSERT fails and gtest skips the test body, so Buddy() isn't called on null.
    for (int i = 0; i < 20 && mgr.GetBuddyController() == nullptr; ++i) Frame();
    ASSERT_NE(mgr.GetBuddyController(), nullptr);
    Frame();
    // Whatever placing the buddy raised is dropped, so each test starts from an empty list.
    moves.clear();
  }

  void TearDown() override {
    buddies.reset();
    role.reset();
    MapMgr::Reset();
    cfg::Consts::ROLE_RUN_SPEED = 0;
    cfg::Consts::MODEL_PATH_BUDDY.clear();
    ShellTest::TearDown();
  }

  // Asks the manager on each call, so after a change of buddy it gives the current controller.
  static BuddyController& Buddy() { return *MapMgr::Instance().GetBuddyController(); }
  static RoleController& RoleBody() { return *MapMgr::Instance().GetRoleController(); }
  static float Flat(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
  }
  // Frames (each 1/30 s on both clocks) until pred holds, at most seconds long; the seconds
  // that passed.
  template <class Pred>
  double RunUntil(Pred pred, double seconds) {
    const double start = engine::Clock::Time();
    // The predicate is tested before each frame, so one that already holds costs no time. A
    // predicate that is always false simply runs the clock: 16 seconds are 480 frames.
    for (int i = 0; i < static_cast<int>(seconds * 30) && !pred(); ++i) Frame();
    return engine::Clock::Time() - start;
  }
  // The role stands at x, z and has just stopped there; the buddy strolls from there on.
  void RoleStandsAt(float x, float z) {
    RoleBody().SetPos({x, 0, z});
    RoleEvent::OnMoveStart.Raise(kRoleId, static_cast<int>(CharacterBaseController::Type::Role));
    Frame();
  }

  // Optional, so that SetUp can create the providers after the base environment is up and TearDown
  // can remove them before it goes down.
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IBuddies, Buddies>> buddies;
  engine::SceneObject* roleGo = nullptr;
  // The buddy's steps in order, with the id they were raised for: "+5" when buddy 5 starts walking
  // and "-5" when it stops.
  std::vector<std::string> moves;
};

TEST_F(BuddyControllerTest, TheBuddyStandsBesideTheRoleAndSpeaksInItsOwnVoice) {
  BuddyController& buddy = Buddy();
  EXPECT_EQ(buddy.Id, kBuddy);
  EXPECT_EQ(buddy.type, CharacterBaseController::Type::Buddy);
  EXPECT_FLOAT_EQ(buddy.Speed, 3);
  EXPECT_EQ(buddy.mBuddyState, BuddyController::BuddyState::Idle);
  EXPECT_GE(buddy.mTime, 10.f);
  EXPECT_LT(buddy.mTime, 15.f);
  const Vector3 at = buddy.GetPos();
  EXPECT_FLOAT_EQ(at.x, 11);
  EXPECT_FLOAT_EQ(at.z, 11);
  EXPECT_FLOAT_EQ(buddy.Owner().Position().y, 0.6f);
  // Skill, Hit and Die give the row's postfix. Pant gives an empty one although the row holds
  // "_pant".
  struct Case {
    Postfix type;
    std::string postfix;
  } cases[] = {{Postfix::Skill, "_skill"},
               {Postfix::Hit, "_hit"},
               {Postfix::Die, "_die"},
               {Postfix::Pant, ""},
               {Postfix::None, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(buddy.GetPostfix(c.type), c.postfix) << static_cast<int>(c.type);
}

TEST_F(BuddyControllerTest, TheBuddyFollowsOnlyOnceTheRoleIsFiveAwayAndKeepsThatDistance) {
  BuddyController& buddy = Buddy();
  const Vector3 start = buddy.GetPos();
  RoleBody().Cruise({{10, 0, 10}, {40, 0, 10}}, 6);  // five seconds at the role's speed
  Frame();
  EXPECT_EQ(buddy.mBuddyState, BuddyController::BuddyState::Move);
  // At 6 a second the role is now near x = 12.5 and the buddy still at 11, 11, less than 2 apart.
  RunUntil([] { return false; }, 0.4);  // the role 2.4 away from where it started
  EXPECT_FLOAT_EQ(buddy.GetPos().x, start.x) << "within five the buddy stands";
  EXPECT_TRUE(moves.empty());

  // Three seconds in, the role has covered about 18 of its 30. One frame at its speed is 0.2, so
  // the gap can pass 5 by a little but stays under 5.5.
  RunUntil([] { return false; }, 2.6);
  const float gap = Flat(buddy.GetPos(), RoleBody().GetPos());
  EXPECT_GE(gap, 5.f);
  EXPECT_LT(gap, 5.5f) << "follows at the role's speed, five behind";
  EXPECT_EQ(moves, std::vector<std::string>{"+5"}) << "its steps start once";

  // The role arrives: the buddy's steps stop at once and it waits for its stroll.
  RunUntil([this] { return !moves.empty() && moves.back() == "-5"; }, 3);
  EXPECT_EQ(moves, (std::vector<std::string>{"+5", "-5"}));
  EXPECT_EQ(buddy.mBuddyState, BuddyController::BuddyState::Idle);
}

TEST_F(BuddyControllerTest, StandingTenToFifteenSecondsTheBuddyStrollsNearTheRole) {
  Utils::SeedRandom(11);
  BuddyController& buddy = Buddy();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    moves.clear();
    // The role's stop is answered at once, even by a buddy that isn't walking, and starts a new
    // wait, so the rounds don't depend on each other.
    RoleEvent::OnMoveStop.Raise(kRoleId, static_cast<int>(CharacterBaseController::Type::Role));
    EXPECT_EQ(moves, std::vector<std::string>{"-5"});
    moves.clear();
    const double waited = RunUntil([this] { return !moves.empty(); }, 16);
    // The margin of 0.05 covers one frame, 1/30 s, since the time is only known to the frame.
    EXPECT_GE(waited, 10 - 0.05);
    EXPECT_LT(waited, 15 + 0.05);
    EXPECT_EQ(moves, std::vector<std::string>{"+5"});
    // The walk at 3 a second ends within 10 of the role on each axis.
    RunUntil([this] { return moves.size() == 2; }, 6);
    EXPECT_EQ(moves, (std::vector<std::string>{"+5", "-5"}));
    const Vector3 at = buddy.GetPos();
    const Vector3 r = RoleBody().GetPos();
    EXPECT_GE(at.x, r.x - 10);
    EXPECT_LT(at.x, r.x + 10);
    EXPECT_GE(at.z, r.z - 10);
    EXPECT_LT(at.z, r.z + 10);
  }
}

TEST_F(BuddyControllerTest, AtAnNpcTheBuddyStepsToTheSideOfTheRoleAwayFromIt) {
  engine::SceneObject* go = engine::SceneObject::Create("npc_10");
  // The NPC stands at x = 20 and the buddy goes 3 beyond the role on the far side: a role at 10
  // gives 7, a role at 30 gives 33. A role at 20 has no far side on this axis, and the buddy
  // stays.
  go->SetPosition({20, 0, 10});
  NpcController& npc = go->AddComponent<NpcController>();
  npc.Init(kNpc, true);
  MapMgr::Instance().SetNpcController(kNpc, &npc);
  struct Case {
    float roleX;
    bool steps;
    float buddyX;
  } cases[] = {{10, true, 7}, {30, true, 33}, {20, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roleX);
    RoleStandsAt(c.roleX, 10);
    const Vector3 before = Buddy().GetPos();
    moves.clear();
    RoleEvent::OnMoveStopNpc.Raise(kNpc);
    EXPECT_EQ(Buddy().mBuddyState, BuddyController::BuddyState::Chat);
    EXPECT_EQ(moves, std::vector<std::string>{"-5"});
    moves.clear();
    // The longest walk, from about 7 to 33, takes under 9 seconds at the buddy's Speed of 3. When
    // no step is expected, the full 12 seconds pass and the list must still be empty.
    RunUntil([this] { return moves.size() == 2; }, 12);
    if (c.steps) {
      EXPECT_EQ(moves, (std::vector<std::string>{"+5", "-5"}));
      EXPECT_NEAR(Buddy().GetPos().x, c.buddyX, 1e-3f);
      EXPECT_NEAR(Buddy().GetPos().z, 10, 1e-3f);
    } else {
      EXPECT_TRUE(moves.empty());
      EXPECT_FLOAT_EQ(Buddy().GetPos().x, before.x);
    }
  }
  MapMgr::Instance().SetNpcController(kNpc, nullptr);
}

TEST_F(BuddyControllerTest, ANewBuddyIsPlacedAgainWithoutDoublingStepsOrSubscriptions) {
  BuddyController* first = &Buddy();
  engine::SceneObject* feet = first->mFeet.Get();
  ASSERT_NE(feet, nullptr);
  // Ending the wait by hand puts the buddy in the middle of a walk, so the change below has steps
  // to stop.
  first->mTime = 0;  // it strolls
  Frame();
  ASSERT_EQ(moves, std::vector<std::string>{"+5"});
  moves.clear();
  // Set before the event is raised, so that a handler asking the provider finds the buddy the
  // event names.
  buddies.value()->current = kOtherBuddy;
  BuddyEvent::OnBuddyChanged.Raise(kBuddy, kOtherBuddy);
  Frame();
  EXPECT_EQ(&Buddy(), first) << "the same object";
  EXPECT_EQ(Buddy().Id, kOtherBuddy);
  EXPECT_EQ(Buddy().GetPostfix(Postfix::Skill), "_skill2");
  // The feet belong to the same object as before, so a second Footsteps added by the new placement
  // would be counted here.
  const std::vector<Footsteps*> steps = feet->GetComponents<Footsteps>();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0]->characterId, kOtherBuddy);
  // The stop still carries the old id, so it is raised before the controller takes the new one.
  EXPECT_EQ(moves.front(), "-5") << "the earlier buddy's walk ends";

  // One subscription each: the role's stop is answered once.
  moves.clear();
  RoleEvent::OnMoveStop.Raise(kRoleId, static_cast<int>(CharacterBaseController::Type::Role));
  // A handler subscribed twice would put "-6" in the list twice.
  EXPECT_EQ(moves, std::vector<std::string>{"-6"});

  // A change to no buddy leaves the buddy where it is.
  buddies.value()->current = 0;
  BuddyEvent::OnBuddyChanged.Raise(kOtherBuddy, 0);
  Frame();
  EXPECT_EQ(MapMgr::Instance().GetBuddyController(), first);
  EXPECT_EQ(Buddy().Id, kOtherBuddy);
}

}  // namespace

}  // namespace buddy_controller_test
