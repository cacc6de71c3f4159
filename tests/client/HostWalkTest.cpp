// Walking by keys, from the key to where the role stands: the host's walking touch and the
// role's controller together, on a fake clock. How far presses walk depends on their times
// alone: presses closer together than a step are one walk that ends a step after the last,
// presses further apart walk a whole step each, whatever the frames' phase or lengths. And the
// ways the README gives from the market lead to the sample world's places at a press every
// 0.35 s, 0.45 s and 1 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppTestEnv.h"
#include "client/HostKeys.h"
#include "config/Consts.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "features/world/RoleController.h"
#include "hub/IRole.h"
#include "support/FakeProvider.h"

namespace host_walk_test {

namespace {

using client::HostKeys;
using engine::Vector3;

struct Role : hub::IRole {
  std::int64_t RoleId() override { return 1; }
  int MapCfgId() override { return 1; }
  bool IsRoleControllable() override { return controllable; }
  // Whether the role is the player's to move (a pop-up may hold it).
  static inline bool controllable = true;
};

// The role's controller on a map that is ready and walkable everywhere.
class WalkingRole : public RoleController {
 protected:
  bool isMapReady() const override { return true; }
  bool isPosAvailable(Vector3) const override { return true; }
};

// How the frames fall: the first at `phase`, then one every `frame` seconds, every fourth of
// them `slow` times as long (a loaded machine).
struct Frames {
  const char* what;
  double phase, frame, slow;
};
const Frames kFrames[] = {
    {"30 frames a second", 0.0, 1.0 / 30, 1},
    {"30 frames a second, a third of a frame later", 0.011, 1.0 / 30, 1},
    {"30 frames a second, two thirds of a frame later", 0.022, 1.0 / 30, 1},
    {"a loaded machine", 0.005, 1.0 / 30, 2},
    {"a loaded machine, a slow frame sooner", 0.027, 1.0 / 30, 3},
};

struct Press {
  double time;
  const char* key;
};

class HostWalkTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Installed after the fixture's reset of the hub.
    role = std::make_unique<testsupport::FakeProvider<hub::IRole, Role>>();
    engine::Device::SetScreenSize(1000, 600);
    cfg::Consts::ROLE_RUN_SPEED = 3.5f;
    Clock().SetFrameStep(0);
    HostKeys::Start(client::KeyMap::BuiltIn());
    Role::controllable = true;
  }
  void TearDown() override {
    HostKeys::Stop();
    role.reset();
    AppTest::TearDown();
  }

  // A fresh role standing at `at`, its touches joined; no key held.
  WalkingRole& Stand(Vector3 at) {
    HostKeys::Start(client::KeyMap::BuiltIn());
    if (body) engine::Destroy(body);
    body = engine::SceneObject::Create("role");
    engine::SceneObject* root = engine::SceneObject::Create("root", body);
    for (const char* name : {"mouth", "feet", "arms", "listener"})
      engine::SceneObject::Create(name, root);
    WalkingRole& c = body->AddComponent<WalkingRole>();
    c.Init(2);
    c.SetPos(at);
    Tick(now + 0.01);
    return c;
  }

  // One frame at time t.
  void Tick(double t) {
    now = t;
    Clock().SetFrame(t);
    engine::Engine::RunFrame();
  }

  // The frame times from now on: as `frames` says, and also at each of `also` (so that presses
  // fall on frames whatever the phase).
  std::vector<double> FrameTimes(const Frames& frames, double until,
                                 const std::vector<double>& also = {}) const {
    std::vector<double> times(also.begin(), also.end());
    double t = now + frames.phase;
    for (int k = 1; t < until; ++k) {
      times.push_back(t);
      t += frames.frame * (k % 4 == 0 ? frames.slow : 1);
    }
    std::sort(times.begin(), times.end());
    times.erase(std::remove_if(times.begin(), times.end(), [&](double x) { return x <= now; }),
                times.end());
    return times;
  }

  // Runs the presses (times from now) over the frames, with a frame at each press's time as
  // well, which reads it. Runs on a second after the last, for the walk to end.
  void Run(const std::vector<Press>& presses, const Frames& frames) {
    const double start = now;
    std::vector<double> at;
    for (const Press& p : presses) at.push_back(start + p.time);
    const double end = start + (presses.empty() ? 0 : presses.back().time) + 1;
    size_t next = 0;
    for (double t : FrameTimes(frames, end, at)) {
      if (next < presses.size() && at[next] <= t + 1e-9) HostKeys::Feed(presses[next++].key);
      Tick(t);
    }
  }

  engine::SceneObject* body = nullptr;
  double now = 1;
  std::unique_ptr<testsupport::FakeProvider<hub::IRole, Role>> role;
};

// `count` presses of `key`, `pace` seconds apart, from `from` on.
std::vector<Press> Presses(const char* key, int count, double pace, double from = 0) {
  std::vector<Press> presses;
  for (int i = 0; i < count; ++i) presses.push_back({from + i * pace, key});
  return presses;
}

TEST_F(HostWalkTest, HowFarPressesWalkDependsOnTheirTimesAloneNotOnTheFrames) {
  const float step = 3.5f * HostKeys::kWalkStepSeconds;
  struct Case {
    const char* what;
    std::vector<Press> presses;
    Vector3 walked;
  };
  const Case cases[] = {
      {"one press: one step", Presses("w", 1, 0, 0.1), {0, 0, step}},
      // closer together than a step: one walk, a step after the last press
      {"ten presses 0.35 s apart", Presses("w", 10, 0.35, 0.1), {0, 0, 9 * 0.35f * 3.5f + step}},
      {"ten presses 0.45 s apart", Presses("w", 10, 0.45, 0.1), {0, 0, 9 * 0.45f * 3.5f + step}},
      // further apart: a whole step each
      {"ten presses 1 s apart", Presses("d", 10, 1.0, 0.1), {10 * step, 0, 0}},
      // a turn within the step goes on with the same touch, from the press on
      {"four presses west, then four south, 0.35 s apart",
       [] {
         auto p = Presses("a", 4, 0.35, 0.1);
         for (const Press& s : Presses("s", 4, 0.35, 0.1 + 4 * 0.35)) p.push_back(s);
         return p;
       }(),
       {-4 * 0.35f * 3.5f, 0, -(3 * 0.35f * 3.5f + step)}},
  };
  for (const Case& k : cases) {
    for (const Frames& frames : kFrames) {
      SCOPED_TRACE(std::string(k.what) + ", " + frames.what);
      WalkingRole& c = Stand({});
      Run(k.presses, frames);
      EXPECT_FALSE(c.mMove);
      EXPECT_NEAR(c.GetPos().x, k.walked.x, 1e-3f);
      EXPECT_NEAR(c.GetPos().z, k.walked.z, 1e-3f);
    }
  }
}

// A walk whose presses began while the role was held (a pop-up speaking as the map is entered)
// walks from the moment the role is the player's again, for as long as the presses go on.
// Holding and releasing stop the role's controller, as the role's manager does.
TEST_F(HostWalkTest, AWalkBegunWhileTheRoleIsHeldWalksOnceTheRoleIsFree) {
  const float speed = 3.5f;
  const double first = 0.1, pace = 0.35;
  const double end = first + 9 * pace + HostKeys::kWalkStepSeconds;  // ten presses' walk
  struct Case {
    const char* what;
    double heldFrom, heldUntil;  // seconds after the start
    float walked;
  };
  const Case cases[] = {
      {"held from before the first press until 1 s", 0.0, 1.0,
       static_cast<float>((end - 1.0) * speed)},
      {"held from before the first press until its third", 0.0, first + 2 * pace,
       static_cast<float>((end - first - 2 * pace) * speed)},
      {"held past the last press", 0.0, end + 0.5, 0.f},
  };
  for (const Case& k : cases) {
    for (const Frames& frames : kFrames) {
      SCOPED_TRACE(std::string(k.what) + ", " + frames.what);
      WalkingRole& c = Stand({});
      const double start = now;
      const auto presses = Presses("s", 10, pace, first);
      std::vector<double> at{start + k.heldFrom, start + k.heldUntil};
      for (const Press& p : presses) at.push_back(start + p.time);
      size_t next = 0;
      for (double t : FrameTimes(frames, start + end + 1, at)) {
        const bool held = t >= start + k.heldFrom - 1e-9 && t < start + k.heldUntil - 1e-9;
        if (held != !Role::controllable) {
          Role::controllable = !held;
          c.Stop();
        }
        if (next < presses.size() && start + presses[next].time <= t + 1e-9)
          HostKeys::Feed(presses[next++].key);
        Tick(t);
      }
      Role::controllable = true;
      EXPECT_FALSE(c.mMove);
      EXPECT_NEAR(c.GetPos().x, 0, 1e-3f);
      EXPECT_NEAR(c.GetPos().z, -k.walked, 1e-3f);
    }
  }
}

// --- The README's ways on the sample world ---------------------------------------------------

nlohmann::json ReadJson(const std::string& relative) {
  std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/" + relative);
  return nlohmann::json::parse(in, nullptr, false);
}

// A place of the sample's first map: where it stands and how near its hint comes.
struct Goal {
  float x = 0, z = 0, hintRadius = 0;
  bool found = false;
};

Goal Spot(int id) {
  for (const auto& row : ReadJson("data/sample/tables/SpotCfg.json"))
    if (row.value("id", 0) == id)
      return {row.value("x", 0.f), row.value("z", 0.f), row.value("radius", 0.f) / 100, true};
  return {};
}

// A character of the town's scene; its hint comes within its trigger radius.
Goal Npc(int npcCfgId) {
  float radius = 0;
  for (const auto& row : ReadJson("data/sample/tables/NpcCfg.json"))
    if (row.value("id", 0) == npcCfgId) radius = row.value("triggerRadius", 0.f) / 100;
  const nlohmann::json scene = ReadJson("data/sample/scenes/QingShiZhen.json");
  for (const auto& part : scene["children"]) {
    if (part.value("name", "") != "npcs") continue;
    for (const auto& npc : part["children"])
      if (npc.value("name", "") == "npc_" + std::to_string(npcCfgId))
        return {npc["position"][0].get<float>(), npc["position"][2].get<float>(), radius,
                radius > 0};
  }
  return {};
}

// The market's standing point, where a new or returning role begins.
Vector3 Born() {
  const nlohmann::json scene = ReadJson("data/sample/scenes/QingShiZhen.json");
  for (const auto& part : scene["children"])
    if (part.value("name", "") == "born")
      return {part["position"][0].get<float>(), 0, part["position"][2].get<float>()};
  return {};
}

TEST_F(HostWalkTest, TheReadmesWaysReachTheirPlacesAtEachPace) {
  // A leg of a way: `count` presses of `key`, or (0) presses until the goal's hint.
  struct Leg {
    const char* key;
    int count;
  };
  struct Way {
    const char* goal;
    Goal place;
    // The counts of the first leg at a press every 0.35 s, and at 0.45 s or slower.
    std::vector<Leg> at035, atOthers;
  };
  const Way ways[] = {
      {"老郑", Npc(1001), {{"d", 1}}, {{"d", 1}}},
      {"山路口", Spot(103), {{"s", 0}}, {{"s", 0}}},
      {"山神庙", Spot(104), {{"a", 18}, {"s", 0}}, {{"a", 14}, {"s", 0}}},
      {"乱石岗", Spot(109), {{"a", 18}, {"w", 0}}, {{"a", 14}, {"w", 0}}},
      {"结义使", Npc(1011), {{"w", 2}, {"a", 0}}, {{"w", 2}, {"a", 0}}},
      {"赛事官", Npc(1008), {{"a", 1}, {"w", 0}}, {{"a", 1}, {"w", 0}}},
      {"铁匠", Npc(1003), {{"w", 27}, {"a", 0}}, {{"w", 21}, {"a", 0}}},
      {"掌门", Npc(1004), {{"w", 27}, {"d", 0}}, {{"w", 21}, {"d", 0}}},
      {"石窟守卫", Npc(1005), {{"s", 21}, {"d", 0}}, {{"s", 16}, {"d", 0}}},
  };
  const Vector3 born = Born();
  const double paces[] = {0.35, 0.45, 0.6, 1.0};
  for (const Way& way : ways) {
    ASSERT_TRUE(way.place.found) << way.goal;
    for (double pace : paces) {
      for (const Frames& frames : kFrames) {
        SCOPED_TRACE(std::string(way.goal) + " at a press every " + std::to_string(pace) + " s, " +
                     frames.what);
        WalkingRole& c = Stand(born);
        auto hinted = [&] {
          const float dx = c.GetPos().x - way.place.x, dz = c.GetPos().z - way.place.z;
          return std::sqrt(dx * dx + dz * dz) <= way.place.hintRadius;
        };
        // The counted legs' presses, then those of the last leg until its hint: the player
        // stops pressing once the role is within the goal's hint.
        const std::vector<Leg>& legs = pace < 0.4 ? way.at035 : way.atOthers;
        std::vector<const char*> counted;
        for (const Leg& leg : legs)
          for (int i = 0; i < leg.count; ++i) counted.push_back(leg.key);
        const char* until = legs.back().count == 0 ? legs.back().key : nullptr;
        const double start = now;
        size_t pressed = 0;
        for (double f : FrameTimes(frames, start + 60)) {
          if (start + pressed * pace <= f + 1e-9) {
            if (pressed < counted.size()) {
              HostKeys::Feed(counted[pressed++]);
            } else if (until && !hinted()) {
              HostKeys::Feed(until), ++pressed;
            }
          }
          Tick(f);
          if (pressed >= counted.size() && (!until || hinted()) && !c.mMove) break;
        }
        EXPECT_FALSE(c.mMove);
        EXPECT_TRUE(hinted()) << "the role stands at " << c.GetPos().x << ", " << c.GetPos().z;
      }
    }
  }
}

}  // namespace

}  // namespace host_walk_test
