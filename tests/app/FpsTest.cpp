#include "app/AppTestEnv.h"
#include "app/Fps.h"
#include "app/Signal.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"

namespace fps_test {

namespace {

class FpsTest : public AppTest {
 protected:
  void TearDown() override {
    Fps::SetScreen(nullptr);
    engine::Device::Reset();
    AppTest::TearDown();
  }
};

TEST_F(FpsTest, TheRateHasExactlyTwoDecimalsAndNoDigitBeforeThePointBelowOne) {
  struct Case {
    float fps;
    const char* text;
  } cases[] = {{0, "FPS: .00"},        {0.5f, "FPS: .50"},    {0.996f, "FPS: 1.00"},
               {1, "FPS: 1.00"},       {29.974f, "FPS: 29.97"}, {30, "FPS: 30.00"},
               {144.5f, "FPS: 144.50"}};
  for (const Case& c : cases) EXPECT_EQ(Fps::Format(c.fps), c.text) << c.fps;
}

// The first measurement counts only the frames since the counter began, and ends only once
// more than a second of real time has passed; until then the counter shows 0.
TEST_F(FpsTest, MeasuresFramesPerRealSecondFromItsOwnStart) {
  Clock().SetFrameStep(0.125);
  engine::Engine::RunFrames(20);  // frames before the counter exists do not count
  auto& fps = engine::SceneObject::Create("root")->AddComponent<Fps>();
  std::vector<std::string> drawn;
  Fps::SetScreen([&](const Fps::GuiText& gui) { drawn.push_back(gui.text); });
  engine::Engine::RunFrames(9);  // begins in the first, 1.0 s after it in the ninth: not more
  EXPECT_EQ(fps.Text(), "FPS: .00");
  engine::Engine::RunFrame();  // 1.125 s: 9 frames since it began
  EXPECT_EQ(fps.Text(), "FPS: 8.00");
  // The next measurement begins where the last ended: a slower second lowers the rate.
  Clock().SetFrameStep(0.25);
  engine::Engine::RunFrames(5);
  EXPECT_EQ(fps.Text(), "FPS: 4.00");
  ASSERT_EQ(drawn.size(), 15u);  // drawn in every frame
  EXPECT_EQ(drawn.front(), "FPS: .00");
  EXPECT_EQ(drawn.back(), "FPS: 4.00");
}

TEST_F(FpsTest, DrawsInRedAtTheBottomLeft) {
  engine::Device::SetScreenSize(1280, 720);
  auto& fps = engine::SceneObject::Create("root")->AddComponent<Fps>();
  const Fps::GuiText gui = fps.OnImmediateGui();
  EXPECT_EQ(gui.text, "FPS: .00");
  EXPECT_EQ(gui.color, engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(gui.richText);
  EXPECT_EQ(gui.fontSize, 20);
  EXPECT_EQ(gui.rect.x, 0);
  EXPECT_EQ(gui.rect.y, 700);
  EXPECT_EQ(gui.rect.width, 200);
  EXPECT_EQ(gui.rect.height, 100);
}

}  // namespace

namespace {

TEST_F(FpsTest, ASignalAnnouncesItsDestructionOnce) {
  auto* go = engine::SceneObject::Create("carrier");
  auto& signal = go->AddComponent<Signal>();
  std::vector<Signal*> destroyed;
  signal.OnSignalDestroy.Add([&](Signal* s) { destroyed.push_back(s); });
  go->Destroy();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(destroyed, std::vector<Signal*>{&signal});
}

}  // namespace

}  // namespace fps_test
