/*
 * Drives the water and mesh colour animations through real engine frames at chosen clock times and
 * checks what they leave in the material or mesh. Tests build an object, attach the animation and
 * set its public fields, then step with FrameAt, which sets the fake clock before running the
 * frame. Water is judged by texture offset, scale and tint; the fade by vertex colours and by the
 * number of colour uploads, which shows whether a frame wrote at all. Engine state is reset around
 * each test, so times start afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/SceneAnimations.h"

namespace scene_animations_test {

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

class SceneAnimationsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resets::ResetAll(); }
  void TearDown() override { engine::Resets::ResetAll(); }

  // Runs one frame whose frame clock reads t.
  static void FrameAt(double t) {
    // The clock is set first, so the components see t during this frame and not the previous time.
    engine::Clock::Fake()->SetFrame(t);
    engine::Engine::RunFrame();
  }
  static std::shared_ptr<engine::ui::Material> MaterialOf(const char* shader) {
    // The shader is registered before Find looks it up by name.
    engine::ui::Shader::Register(shader);
    auto m = std::make_shared<engine::ui::Material>(engine::ui::Shader::Find(shader));
    m->SetMainTexture(std::make_shared<engine::ui::Texture>("waves", 64, 64));
    return m;
  }
};

// --- WaterAnimation ------------------------------------------------------------------------

TEST_F(SceneAnimationsTest, WaterMovesToTheTransparentDiffuseShaderKeepingItsTexture) {
  auto* o = engine::SceneObject::Create("lake");
  auto& r = o->AddComponent<engine::Renderer>();
  auto original = MaterialOf("Diffuse");
  r.sharedMaterial = original;
  auto& w = o->AddComponent<WaterAnimation>();
  FrameAt(0);
  // Compares pointers: the renderer must get another material, leaving the original one as it was.
  ASSERT_NE(r.sharedMaterial, original);
  EXPECT_EQ(r.sharedMaterial->GetShader()->Name(), "Transparent/Diffuse");
  EXPECT_EQ(r.sharedMaterial->mainTexture(), original->mainTexture());
  EXPECT_EQ(w.mTexture, original->mainTexture());
  EXPECT_TRUE(w.mAvailable);
}

TEST_F(SceneAnimationsTest, WaterKeepsAMaterialAlreadyOnTheTransparentDiffuseShader) {
  auto* o = engine::SceneObject::Create("lake");
  auto& r = o->AddComponent<engine::Renderer>();
  auto original = MaterialOf("Transparent/Diffuse");
  r.sharedMaterial = original;
  o->AddComponent<WaterAnimation>();
  FrameAt(0);
  // Same pointer, so no copy was made for a material that already has the right shader.
  EXPECT_EQ(r.sharedMaterial, original);
}

TEST_F(SceneAnimationsTest, WaterScrollsTintsAndTilesEveryFrameAndRestsWhenDestroyed) {
  auto* o = engine::SceneObject::Create("lake");
  auto& r = o->AddComponent<engine::Renderer>();
  r.sharedMaterial = MaterialOf("Transparent/Diffuse");
  auto& w = o->AddComponent<WaterAnimation>();
  w.USpeed = 0.5f;
  w.VSpeed = -0.25f;
  FrameAt(0);
  // Taken after the first frame, when the water has settled which material it uses. Holding the
  // shared pointer also keeps the material readable once the object is destroyed.
  auto m = r.sharedMaterial;
  struct Row {
    double t;
    Vector2 offset;
  };
  // The offset is time times speed and isn't wrapped into 0 to 1: at t = 10 it is 10 * 0.5 = 5 and
  // 10 * -0.25 = -2.5. Scale 30 and the white tint with alpha 0.3 are the defaults.
  for (Row row : {Row{2, {1, -0.5f}}, Row{4, {2, -1}}, Row{10, {5, -2.5f}}}) {
    FrameAt(row.t);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), row.offset) << row.t;
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(30, 30));
    EXPECT_EQ(m->color, Color(1, 1, 1, 0.3f));
  }
  // Changed fields must take effect at the next frame, without restarting the component.
  w.Scale = 12;
  w.color = Color(0, 0.5f, 1, 0.6f);
  FrameAt(11);
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(12, 12));
  o->Destroy();
  FrameAt(12);
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0, 0));
  // The resting scale is 20, neither the default 30 nor the 12 set above.
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(20, 20));
  EXPECT_EQ(m->color, Color(0, 0.5f, 1, 0.6f));  // the tint stays as last set
}

TEST_F(SceneAnimationsTest, WaterWithoutARendererStaysOff) {
  auto* o = engine::SceneObject::Create("lake");
  auto& w = o->AddComponent<WaterAnimation>();
  FrameAt(0);
  FrameAt(1);
  EXPECT_FALSE(w.mAvailable);
  o->Destroy();
  FrameAt(2);  // nothing to reset, no crash
}

// --- MeshColorAnimation --------------------------------------------------------------------

class MeshColorTest : public SceneAnimationsTest {
 protected:
  // The mesh is attached before the animation, so it is there on activation. The returned
  // reference dies with the component when AutoDestroy removes it; tests then ask the object
  // through GetComponent instead.
  MeshColorAnimation& Fade() {
    obj = engine::SceneObject::Create("banner");
    mesh = std::make_shared<engine::Mesh>(4);
    obj->AddComponent<engine::MeshFilter>().mesh = mesh;
    return obj->AddComponent<MeshColorAnimation>();  // activated at time 0
  }
  engine::SceneObject* obj = nullptr;
  std::shared_ptr<engine::Mesh> mesh;
};

TEST_F(MeshColorTest, WithTheDefaultsItWaitsThreeSecondsWritesWhiteOnceAndGoes) {
  Fade();
  for (double t : {0.0, 1.0, 2.0, 2.99}) {
    FrameAt(t);
    EXPECT_EQ(mesh->ColorUploads(), 0) << t;
  }
  // The upload at 3.0 doesn't remove the component yet. It goes on the following frame, when the
  // colour no longer changes, and that frame uploads nothing.
  FrameAt(3.0);
  EXPECT_EQ(mesh->ColorUploads(), 1);
  EXPECT_EQ(mesh->colors32(), std::vector<Color32>(4, Color32(255, 255, 255, 255)));
  ASSERT_NE(obj->GetComponent<MeshColorAnimation>(), nullptr);
  FrameAt(3.1);
  EXPECT_EQ(obj->GetComponent<MeshColorAnimation>(), nullptr);
  EXPECT_EQ(mesh->ColorUploads(), 1);
}

TEST_F(MeshColorTest, AFadeFromRedToBlueWritesEveryFrameOfItsTwoSecondsThenStops) {
  auto& f = Fade();
  f.StartColor = Color::Red();
  f.EndColor = Color::Blue();
  f.Duration = 2;
  f.StartTime = 0;
  f.AutoDestroy = false;
  int frames = 0;
  // Steps of 0.25 are exact in binary, so this runs nine frames, 0 to 2 inclusive. Red to blue
  // differs at each of them, hence one upload per frame.
  for (double t = 0; t <= 2.0001; t += 0.25) {
    FrameAt(t);
    ++frames;
    EXPECT_EQ(mesh->ColorUploads(), frames) << t;
  }
  EXPECT_EQ(mesh->colors32().front(), Color32(0, 0, 255, 255));
  FrameAt(2.5);
  FrameAt(3.0);
  EXPECT_EQ(mesh->ColorUploads(), frames);
  EXPECT_NE(obj->GetComponent<MeshColorAnimation>(), nullptr);  // AutoDestroy is off
}

TEST_F(MeshColorTest, TheColourIsTheBlendAtTheShareOfTheFade) {
  auto& f = Fade();
  f.StartColor = Color(0, 0, 0, 1);
  f.EndColor = Color(1, 0.5f, 0, 1);
  f.Duration = 2;
  f.StartTime = 1;
  FrameAt(2);  // half way
  // The share is (2 - 1) / 2 = 0.5, as the delay of 1 runs from activation at 0. Red 0.5 * 255 =
  // 127.5 rounds to 128 and green 0.25 * 255 = 63.75 to 64; mLastColor keeps the unrounded blend.
  EXPECT_EQ(mesh->colors32().front(), Color32(128, 64, 0, 255));
  EXPECT_EQ(f.mLastColor, Color(0.5f, 0.25f, 0, 1));
}

TEST_F(MeshColorTest, ReactivatingRestartsTheDelayAndPutsTheVerticesBackToWhite) {
  auto& f = Fade();
  f.StartColor = Color::Red();
  f.EndColor = Color::Red();
  FrameAt(0);
  FrameAt(2);
  obj->SetActive(false);
  engine::Clock::Fake()->SetFrame(2.5);
  engine::Engine::RunFrame();
  // The white upload comes from SetActive itself, before any frame. The first activation makes no
  // such upload, so the count here is 1. Had the delay not restarted, red would be due at 3.0.
  obj->SetActive(true);  // activated at 2.5: white at once, red from 5.5
  EXPECT_EQ(mesh->ColorUploads(), 1);
  EXPECT_EQ(mesh->colors32().front(), Color32(255, 255, 255, 255));
  FrameAt(5.4);
  EXPECT_EQ(mesh->ColorUploads(), 1);
  FrameAt(5.5);
  EXPECT_EQ(mesh->ColorUploads(), 2);
  EXPECT_EQ(mesh->colors32().front(), Color32(255, 0, 0, 255));
}

TEST_F(MeshColorTest, AFadeOfNoLengthEndsAtOnce) {
  auto& f = Fade();
  f.EndColor = Color::Green();
  // A zero Duration must give the end colour straight away, not a share divided by zero.
  f.Duration = 0;
  f.StartTime = 0;
  FrameAt(0);
  EXPECT_EQ(mesh->colors32().front(), Color32(0, 255, 0, 255));
  FrameAt(0.1);
  EXPECT_EQ(obj->GetComponent<MeshColorAnimation>(), nullptr);
  EXPECT_EQ(mesh->ColorUploads(), 1);
}

TEST_F(SceneAnimationsTest, AFadeWithoutAMeshWritesNothing) {
  auto* o = engine::SceneObject::Create("bare");
  auto& f = o->AddComponent<MeshColorAnimation>();
  f.StartTime = 0;
  FrameAt(0);
  EXPECT_TRUE(f.colors.empty());
  EXPECT_EQ(f.mMesh, nullptr);
  FrameAt(1);  // its colour stopped changing: it goes as a fade with a mesh would
  EXPECT_EQ(o->GetComponent<MeshColorAnimation>(), nullptr);
}

}  // namespace

}  // namespace scene_animations_test
