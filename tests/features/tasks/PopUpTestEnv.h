#pragma once
// PopUpTest: the fixture of the tasks feature's queued pop-ups that sound, wait and speak: the
// real pop-up queue and speech and audio controllers on the fake clock (frame step 0), a role
// that may be moved and records its control ("role(on)", "role(off)"), and a ready world.
// A test registers its views and writes its layout in its own SetUp, then calls Ready().

#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "shell/ShellTestEnv.h"
#include "shell/ViewQueue.h"

namespace popuptest {

using Rows = std::vector<std::string>;

struct Role : hub::IRole {
  explicit Role(shelltest::Calls& c) : calls(c) {}
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool on) override { calls.push_back(on ? "role(on)" : "role(off)"); }
  shelltest::Calls& calls;
};
struct World : hub::IWorld {
  bool IsReady() override { return true; }
};

}  // namespace popuptest

class PopUpTest : public ShellTest {
 protected:
  using Rows = popuptest::Rows;

  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    Clock().SetFrameStep(0);
    role.emplace(calls);
    world.emplace();
  }
  // The audio table holds the pop-up's sound; the queue is taken and the record emptied.
  void Ready(int sound) {
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AudioCfg>{shelltest::CueRow(sound)}));
    queue = ProjectUtils::GetViewQueue();
    Frame();
    calls.clear();
  }
  // Frames of 0.1 s of the frame clock.
  void Step(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      Clock().Advance(0.1);
      Frame();
    }
  }
  // The panel shows and sounds, cues and spoken lines in order; the queue's own lines left out.
  Rows Heard() { return Take({"[speech", "cue(", "role(", "shown(", "hidden("}); }

  std::optional<testsupport::FakeProvider<hub::IRole, popuptest::Role>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, popuptest::World>> world;
  ViewQueue* queue = nullptr;
};
