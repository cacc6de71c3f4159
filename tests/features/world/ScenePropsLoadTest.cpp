/*
 * Builds scenes from text that name marker, prop, animation and camera components, then checks
 * them in two stages. Right after Build the fields must hold the values of the text or their
 * defaults; after a run of frames the components must have acted on the camera, material and mesh
 * beside them. The later tests feed single bad values and expect a log line and a default or an
 * omission, with the build still succeeding. A recorder collects the log for the whole test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/world/SceneAnimations.h"
#include "features/world/SceneCameras.h"
#include "features/world/SceneFile.h"
#include "features/world/SceneMarkers.h"

namespace scene_props_load_test {

namespace {

using engine::Color;
using engine::Vector3;

// Every marker, prop, animation and view camera of an object template, with the camera,
// material and mesh they work on.
constexpr const char* kScene = R"({
  "version": 1, "name": "props",
  "children": [
    {"name": "ball", "components": [{"type": "Ball"}]},
    {"name": "inn", "components": [{"type": "BuildingID", "ID": 31}, {"type": "GridID", "ID": 4}]},
    {"name": "post", "position": [1, 2, 3], "components": [{"type": "WorldPosition"}]},
    {"name": "wolves", "components": [{"type": "BoxCollider", "isTrigger": true},
                                      {"type": "EnemyArea", "battleCfgId": 905}]},
    {"name": "guides", "children": [
      {"name": "g1", "components": [{"type": "Guidepost", "ID": 1, "g": 0.5, "h": 2, "ParentID": 0,
                                     "guideposts": ["guides/g2", "guides/nowhere"],
                                     "paths": [[2, 4.5]]}]},
      {"name": "g2", "components": [{"type": "Guidepost", "ID": 2, "guideposts": ["guides/g1"]}]}]},
    {"name": "drunkard", "components": [{"type": "DrunkardController", "MoveRect": [-5, -4, 10, 8]}]},
    {"name": "lake", "components": [{"type": "Renderer", "shader": "Diffuse", "texture": "water"},
                                    {"type": "WaterAnimation", "USpeed": 0.2, "color": [0, 0.5, 1], "Scale": 12}]},
    {"name": "banner", "components": [{"type": "MeshFilter", "vertexCount": 6},
                                      {"type": "MeshColorAnimation", "StartColor": [1, 0, 0, 1],
                                       "EndColor": [0, 0, 1, 0.5], "Duration": 2, "StartTime": 0.5,
                                       "AutoDestroy": false}]},
    {"name": "Main Camera", "components": [{"type": "Camera", "isMainCamera": true, "fieldOfView": 45},
                                           {"type": "FreeCameraCtrl", "m_MoveSpeed": 20}]},
    {"name": "m_sphere_collider"},
    {"name": "camera_rotater", "components": [{"type": "CameraRotate"}]},
    {"name": "Terrain"},
    {"name": "viewer", "components": [{"type": "Camera"}, {"type": "SceneCamera"}]},
    {"name": "rover", "components": [{"type": "FreeSceneObjectCtrl"}]},
    {"name": "SCamera"}
  ]})";

class ScenePropsLoadTest : public ::testing::Test {
 protected:
  // The recorder is made after the reset, which would otherwise drop its subscription, and so it
  // also hears what Build logs.
  void SetUp() override {
    engine::Resets::ResetAll();
    recorder.emplace();
  }
  void TearDown() override {
    recorder.reset();
    engine::Resets::ResetAll();
  }
  // Gives null both when the path finds no object and when the object lacks the component. A test
  // that goes on to read a field should assert on the pointer first, or a missing component ends
  // in a crash and not in a failed check.
  template <class T>
  static T* On(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  std::optional<engine::LogRecorder> recorder;
};

TEST_F(ScenePropsLoadTest, TheSceneFileMakesEachWithItsValues) {
  ASSERT_TRUE(SceneFile::Build(kScene, "props"));
  EXPECT_NE(On<Ball>("ball"), nullptr);
  ASSERT_NE(On<BuildingID>("inn"), nullptr);
  EXPECT_EQ(On<BuildingID>("inn")->ID, 31);
  EXPECT_EQ(On<GridID>("inn")->ID, 4);
  ASSERT_NE(On<EnemyArea>("wolves"), nullptr);
  EXPECT_EQ(On<EnemyArea>("wolves")->battleCfgId, 905);

  auto* g1 = On<Guidepost>("guides/g1");
  auto* g2 = On<Guidepost>("guides/g2");
  ASSERT_NE(g1, nullptr);
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(g1->ID(), 1);
  EXPECT_FLOAT_EQ(g1->g(), 0.5f);
  EXPECT_FLOAT_EQ(g1->h(), 2);
  // A pair in "paths" is a node id and a cost, so [2, 4.5] means that node 2 costs 4.5 from here.
  EXPECT_FLOAT_EQ(g1->GetCost(2), 4.5f);
  ASSERT_EQ(g1->guideposts.size(), 1u);  // the link that names nothing is left out
  // g1 links to g2, which comes later in the text, and g2 links back. Neither order of creation
  // would do for both, so links can be resolved only once the objects exist.
  EXPECT_EQ(g1->guideposts[0].Get(), &g2->Owner());
  EXPECT_TRUE(recorder->Contains("key \"guides/nowhere\" names no object; left out"));
  ASSERT_EQ(g2->guideposts.size(), 1u);
  EXPECT_EQ(g2->guideposts[0].Get(), &g1->Owner());

  auto* walker = On<DrunkardController>("drunkard");
  ASSERT_NE(walker, nullptr);
  // The four numbers are the corner and then the size: x runs from -5 to 5, and the last number is
  // the height, 8.
  EXPECT_FLOAT_EQ(walker->MoveRect.x, -5);
  EXPECT_FLOAT_EQ(walker->MoveRect.height, 8);

  auto* water = On<WaterAnimation>("lake");
  ASSERT_NE(water, nullptr);
  EXPECT_FLOAT_EQ(water->USpeed, 0.2f);
  // VSpeed is absent from the text and keeps its default, next to USpeed, which is set.
  EXPECT_FLOAT_EQ(water->VSpeed, 0.1f);
  // Three numbers are enough for a colour, and alpha is then 1. It does not fall back to the 0.3
  // of the component's default colour.
  EXPECT_EQ(water->color, Color(0, 0.5f, 1, 1));
  EXPECT_FLOAT_EQ(water->Scale, 12);
  auto* fade = On<MeshColorAnimation>("banner");
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->EndColor, Color(0, 0, 1, 0.5f));
  EXPECT_FLOAT_EQ(fade->StartTime, 0.5f);
  EXPECT_FALSE(fade->AutoDestroy);
  EXPECT_EQ(On<engine::MeshFilter>("banner")->mesh->vertexCount(), 6u);

  EXPECT_FLOAT_EQ(On<FreeCameraCtrl>("Main Camera")->m_MoveSpeed, 20);
  // The viewer has a camera too, but only this one is flagged isMainCamera in the text.
  EXPECT_EQ(engine::Camera::Main(), On<engine::Camera>("Main Camera"));
  EXPECT_NE(On<CameraRotate>("camera_rotater"), nullptr);
  EXPECT_NE(On<SceneCamera>("viewer"), nullptr);
  // The rover sets no speed, so 15 is the default, while the 20 above came from the text.
  EXPECT_FLOAT_EQ(On<FreeSceneObjectCtrl>("rover")->m_MoveSpeed, 15);
}

TEST_F(ScenePropsLoadTest, TheLoadedSceneRuns) {
  ASSERT_TRUE(SceneFile::Build(kScene, "props"));
  // At 1/30 s a frame this is 4 s, beyond the fade's StartTime of 0.5 plus its Duration of 2, so
  // the mesh must show the end colour.
  engine::Engine::RunFrames(120);
  EXPECT_EQ(On<WorldPosition>("post")->pos, Vector3(1, 2, 3));
  EXPECT_FALSE(On<FreeCameraCtrl>("Main Camera")->Enabled());  // the rig switched it off
  auto* lake = On<engine::Renderer>("lake");
  // The text gave the lake the Diffuse shader. The animation has put its own in place, and the
  // texture has to survive that change.
  EXPECT_EQ(lake->sharedMaterial->GetShader()->Name(), WaterAnimation::SHADER_NAME);
  EXPECT_EQ(lake->sharedMaterial->mainTexture()->Name(), "water");
  auto mesh = On<engine::MeshFilter>("banner")->mesh;
  // Alpha 0.5 becomes 127.5 of 255 and is rounded up to 128. AutoDestroy is false in the text, so
  // the banner is still there to be read.
  EXPECT_EQ(mesh->colors32().front(), engine::Color32(0, 0, 255, 128));
  Vector3 p = engine::Engine::Find("drunkard")->Position();
  // The farthest corner of the rectangle is at (5, 4): sqrt(90000 - 41) + 0.15 is about 300.08, so
  // any point inside passes this bound.
  EXPECT_GT(p.y, 299);  // on the little world
  // The wolves have an enabled trigger box and no guidepost links to itself, so neither first-tick
  // check has a reason to log.
  EXPECT_FALSE(recorder->Contains("[EnemyArea.OnFirstTick]"));
  EXPECT_FALSE(recorder->Contains("[Guidepost.OnFirstTick]"));
}

// Two numbers are too few for a colour. The whole field is dropped, not filled up, so even the
// first number leaves no trace in the result.
TEST_F(ScenePropsLoadTest, AColourOfTheWrongShapeKeepsItsDefault) {
  ASSERT_TRUE(SceneFile::Build(R"({"version": 1, "children": [
    {"name": "lake", "components": [{"type": "WaterAnimation", "color": [1, 2]}]}]})",
                               "bad"));
  EXPECT_EQ(On<WaterAnimation>("lake")->color, Color(1, 1, 1, 0.3f));
  EXPECT_TRUE(recorder->Contains("field \"color\" has the wrong kind, default kept"));
}

TEST_F(ScenePropsLoadTest, ABrokenPathIdOrVertexCountIsLoggedAndLeftOut) {
  ASSERT_TRUE(SceneFile::Build(R"({"version": 1, "children": [
    {"name": "g", "components": [{"type": "Guidepost", "paths": [[2.5, 1], [3, 7]]}]},
    {"name": "m", "components": [{"type": "MeshFilter", "vertexCount": 2000000000},
                                 {"type": "MeshColorAnimation", "StartTime": 0}]}]})",
                               "bad"));
  // An id of 2.5 is not cut to 2. That pair is left out, and the good pair after it is still read.
  EXPECT_EQ(On<Guidepost>("g")->GetNodeIdList(), std::vector<int>{3});
  EXPECT_TRUE(recorder->Contains("g Guidepost: a path's node id is not a whole number"));
  // A count above the limit is not lowered to the limit: the mesh exists and has no vertices.
  EXPECT_EQ(On<engine::MeshFilter>("m")->mesh->vertexCount(), 0u);
  EXPECT_TRUE(recorder->Contains("m MeshFilter: vertexCount above 4194304"));
  // StartTime 0 lets the fade begin at once, so these frames run it on the empty mesh. No check
  // follows; the test passes if the frames complete.
  engine::Engine::RunFrames(2);  // the fade has no vertices to colour
}

}  // namespace

}  // namespace scene_props_load_test
