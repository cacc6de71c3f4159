// Panels from the key to their first line: the client on the real clock (not headless: frames at
// 30 a second by the steady clock), as in a terminal, against the local services of tools/ on
// 127.0.0.1, a returning player standing in the town. Each panel is opened from the main menu
// (the role menu, the mount panel) RUNS times (default 20): the menu is walked to the panel's entry, then,
// after a pause of 0 to 34 ms drawn at random (so that the key comes at any phase of the
// frame), the double tap is sent and the time until the panel's first line is printed is taken
// from the bench's side of the pipe. Every panel is closed again with the swipe down before the
// next run.
//
// Printed per panel: the runs' best, median and worst in milliseconds. A bench, not a test: it
// fails only when a panel's first line was not heard, and is not part of ctest.
//
//   build/bench/bench_panels                              # every panel
//   RUNS=40 build/bench/bench_panels --gtest_filter='*Home*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"

namespace bench_panels {

namespace {

using namespace scenario;
using Clock = std::chrono::steady_clock;

int Runs() {
  const char* runs = std::getenv("RUNS");
  return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 20;
}

class PanelsBench : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.clientArgs = {"--speech", "espeak"};
    setup.terminal = true;
    setup.role.gold = 1000;
    // The mount function opens at the login.
    setup.role.sections = R"(, "mounts": {"announce": true})";
    return setup;
  }

  using Step = std::function<::testing::AssertionResult()>;
  // Walks from the role's map to the panel's entry (`walk`), then times the double tap to the
  // line with `first`, RUNS times; after each run `back` brings the role back (by default every
  // panel closes), and the figures are printed.
  void Measure(const char* panel, const Step& walk, std::string_view first, const Step& back = {}) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> phase(0, 34);
    std::vector<double> ms;
    for (int run = 0; run < Runs(); ++run) {
      ASSERT_TRUE(walk()) << Transcripts();
      std::this_thread::sleep_for(std::chrono::milliseconds(phase(random)));
      Client().SkipToEnd();
      const auto start = Clock::now();
      Keys(key::Enter);
      ASSERT_TRUE(Hear(first)) << Transcripts();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (back) {
        ASSERT_TRUE(back()) << Transcripts();
        continue;
      }
      Keys(key::Home);
      ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-12s key to first line (ms, %zu runs): min %6.1f  median %6.1f  max %6.1f\n",
                panel, ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
    std::fflush(stdout);
  }

  // The main menu from the role's map, then along it to `entry`.
  ::testing::AssertionResult MainMenuTo(std::string_view entry, int steps = 12) {
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    return StepUntil(key::Right, entry, steps);
  }
  // The role menu, then along it to `entry`.
  ::testing::AssertionResult RoleMenuTo(std::string_view entry) {
    if (auto role = MainMenuTo("[speech] 角色"); !role) return role;
    Keys(key::Enter);
    if (auto menu = Hear("[speech] 角色菜单角色属性"); !menu) return menu;
    return StepUntil(key::Right, entry, 14);
  }
  // The improvement menu, then along it to `entry`.
  ::testing::AssertionResult ImproveMenuTo(std::string_view entry) {
    if (auto improve = MainMenuTo("[speech] 提升"); !improve) return improve;
    Keys(key::Enter);
    if (auto menu = Hear("[speech] 提升:综合"); !menu) return menu;
    return StepUntil(key::Right, entry, 14);
  }

  void SetUp() override {
    Scenario::SetUp();
    ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
    ASSERT_TRUE(Hear("[speech] 坐骑功能已经开启")) << Transcripts();
  }
};

TEST_F(PanelsBench, Home) {
  // The home's entry takes the role into its main room; its menu's last entry leaves for the
  // town again, where the main menu opens on the long tap.
  Measure(
      "home", [this] { return ImproveMenuTo("[speech] 家园"); }, "[speech] 家园菜单，信息",
      [this]() -> ::testing::AssertionResult {
        if (auto entered = GameLog("map 21 loaded"); !entered) return entered;
        if (auto leave = StepUntil(key::Right, "[speech] 离开家园", 8); !leave) return leave;
        Keys(key::Enter);
        if (auto sure = Hear("[speech] 确定离开家园吗"); !sure) return sure;
        Keys(key::Enter);
        return GameLog("map 1 loaded");
      });
}

TEST_F(PanelsBench, Mounts) {
  Measure(
      "mounts", [this] { return RoleMenuTo("[speech] 坐骑"); }, "[speech] 查看坐骑");
}

TEST_F(PanelsBench, Trough) {
  Measure(
      "trough",
      [this]() -> ::testing::AssertionResult {
        if (auto mounts = RoleMenuTo("[speech] 坐骑"); !mounts) return mounts;
        Keys(key::Enter);
        if (auto panel = Hear("[speech] 查看坐骑"); !panel) return panel;
        return StepUntil(key::Right, "[speech] 马厩", 3);
      },
      "[speech] 喂养坐骑");
}

TEST_F(PanelsBench, RoleMenu) {
  Measure(
      "role menu", [this] { return MainMenuTo("[speech] 角色"); }, "[speech] 角色菜单角色属性");
}

TEST_F(PanelsBench, ImproveMenu) {
  Measure(
      "improve", [this] { return MainMenuTo("[speech] 提升"); }, "[speech] 提升:综合");
}

}  // namespace

}  // namespace bench_panels
