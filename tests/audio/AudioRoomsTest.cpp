/*
 * Checks how rooms and portals scale and muffle a 3D sound, by reading the sound's audioRoomVolume
 * and low-pass state after changeAudioByRoom. The fixture puts two touching rooms on top of
 * AudioFixture, and tests that create sounds first call SetUpRow, since SoundAt needs row 50.
 * Enter and exit events then tell the controller where the ear is. The controller keeps its
 * current room and entered portals between calls, so a later step in a test builds on the earlier
 * ones.
 */
#include <gtest/gtest.h>

#include "AudioTestEnv.h"
#include "audio/AudioRoom.h"
#include "audio/EarTrigger.h"

namespace audio_rooms_test {

namespace {

using engine::Vector3;

// Room R: centre (0, 0, 0), 10 x 10; its portals sit on the walls. A second room S lies east
// of R and shares R's east doorway. The ear is driven through the room events directly, so the
// factors are exact; the trigger path is covered by one test at the end.
class AudioRoomsTest : public AudioFixture {
 protected:
  // The size is carried by the object's scale and the box collider keeps its defaults, so the
  // room's extents follow from the scale.
  AudioRoom* MakeRoom(const char* name, Vector3 centre, Vector3 size) {
    auto* go = engine::SceneObject::Create(name);
    go->SetPosition(centre);
    go->SetLocalScale(size);
    go->AddComponent<engine::BoxCollider>();
    return &go->AddComponent<AudioRoom>();
  }
  // The portal is a child of the room's object, where CollectPortals finds it. The radius is set
  // on the portal itself, not on the sphere collider, because the factors are worked out from the
  // portal's own radius.
  AudioPortal* MakePortal(AudioRoom* room, Vector3 world, float radius, bool open = true) {
    auto* go = engine::SceneObject::Create("portal", &room->Owner());
    go->SetPosition(world);
    go->AddComponent<engine::SphereCollider>();
    auto& p = go->AddComponent<AudioPortal>();
    p.radius = radius;
    p.isOpen = open;
    return &p;
  }

  void SetUp() override {
    AudioFixture::SetUp();
    R = MakeRoom("R", {0, 0, 0}, {10, 3, 10});
    west = MakePortal(R, {-5, 0, 0}, 2);
    eastR = MakePortal(R, {5, 0, 0}, 2);
    closed = MakePortal(R, {0, 0, 5}, 2, false);
    // S spans x from 5 to 15 and R from -5 to 5, so their walls meet at x = 5. The doorway there
    // is two portals at one point, one owned by each room.
    S = MakeRoom("S", {10, 0, 0}, {10, 3, 10});
    westS = MakePortal(S, {5, 0, 0}, 2);
    ear = engine::SceneObject::Create("ear");
    ear->AddComponent<EarTrigger>();
    Frames(1);  // first ticks: portals collected
    ac->InitScene();
  }

  AudioPtr SoundAt(Vector3 p) {
    auto a = ac->Create(50, nullptr, {}, "");
    a->GetGameObject()->SetPosition(p);
    return a;
  }

  // Moves the ear and hands it to the portal before raising the event, because no trigger does so
  // here. Portals entered earlier stay entered, so several calls add up until an exit is raised.
  // The std::any must hold exactly an AudioPortal pointer, as any_cast matches the exact type.
  void EnterPortal(AudioPortal* p, Vector3 earPos) {
    ear->SetPosition(earPos);
    p->playerTransform = ear;
    ac->OnEnterAudioRoom(std::any(p), AudioRoom::PORTAL);
  }
  void EnterRoom(AudioRoom* r) { ac->OnEnterAudioRoom(std::any(r), AudioRoom::ROOM); }

  // SetRows is given a whole table, so the rows already loaded are copied by value and row 50 is
  // added to them.
  void SetUpRow() {
    auto rows = *cfg::AudioCfg::GetAllList();
    std::vector<cfg::AudioCfg> copy;
    for (auto& r : rows) copy.push_back(*r);
    auto row = audiotest::Row(50, cfg::AudioType::MinorFX3D, 1, true, 30);
    row.effectedByRoom = true;
    copy.push_back(row);
    audiotest::SetRows(copy);
  }

  AudioRoom* R = nullptr;
  AudioRoom* S = nullptr;
  AudioPortal *west = nullptr, *eastR = nullptr, *closed = nullptr, *westS = nullptr;
  engine::SceneObject* ear = nullptr;
};

TEST_F(AudioRoomsTest, EarOutsideHearsARoomOnlyThroughItsPortals) {
  SetUpRow();
  struct Case {
    const char* what;
    AudioPortal* portal;  // the portal the ear stands in, or none
    Vector3 earPos;
    float factor;
    bool muffled;
  };
  // Outside, an open portal gives 1 - distance / radius: at x = -6 the ear is 1 from the west
  // portal of radius 2, so 1 - 1 / 2 = 0.5. A closed portal halves the result and switches the
  // low-pass on.
  const Case cases[] = {
      {"at no portal", nullptr, {-20, 0, 0}, 0.f, false},
      {"at an open portal's centre", west, {-5, 0, 0}, 1.f, false},
      {"at half its radius", west, {-6, 0, 0}, 0.5f, false},
      {"at a closed portal's centre", closed, {0, 0, 5}, 0.5f, true},
  };
  for (const auto& c : cases) {
    // The cases share one controller, so the last sound and the entered portals are cleared first.
    // The exits are raised for portals never entered too, which has to be harmless.
    ac->ReleaseAll(true);
    ac->InitScene();
    for (AudioPortal* p : {west, eastR, closed})
      ac->OnExitAudioRoom(std::any(p), AudioRoom::PORTAL);
    ear->SetPosition(c.earPos);
    if (c.portal) EnterPortal(c.portal, c.earPos);
    auto a = SoundAt({0, 0, 0});
    ac->changeAudioByRoom(*a);
    EXPECT_NEAR(a->audioRoomVolume, c.factor, 1e-5) << c.what;
    EXPECT_EQ(a->audioSource->LowPassEnabled(), c.muffled) << c.what;
  }
}

TEST_F(AudioRoomsTest, TwoOpenPortalsAtTheirCentresAreCappedAtOne) {
  SetUpRow();
  // Both portals in reach of the ear: put a second open portal at the same place.
  auto* twin = MakePortal(R, {-5, 0, 0}, 2);
  // The twin was made after the frame in which R gathered its portals, so they are gathered again
  // by hand.
  R->CollectPortals();
  EnterPortal(west, {-5, 0, 0});
  EnterPortal(twin, {-5, 0, 0});
  auto a = SoundAt({0, 0, 0});
  ac->changeAudioByRoom(*a);
  // Either portal alone gives 1 at its centre, so an uncapped sum would be 2.
  EXPECT_FLOAT_EQ(a->audioRoomVolume, 1.f);
}

TEST_F(AudioRoomsTest, EarInsideHearsTheOutsideThroughOpenPortalsOrMuffledThroughWalls) {
  SetUpRow();
  EnterRoom(R);
  auto a = SoundAt({-20, 0, 0});
  ac->changeAudioByRoom(*a);
  EXPECT_FLOAT_EQ(a->audioRoomVolume, 0.5f);
  EXPECT_TRUE(a->audioSource->LowPassEnabled());
  EnterPortal(west, {-5, 0, 0});
  ac->changeAudioByRoom(*a);
  EXPECT_FLOAT_EQ(a->audioRoomVolume, 1.f);
  EXPECT_FALSE(a->audioSource->LowPassEnabled());
  EnterPortal(west, {-3, 0, 0});  // at the portal's edge
  ac->changeAudioByRoom(*a);
  // The ear is 2 from the portal of radius 2, so the inside factor is 1 - 0.5 * 2 / 2 = 0.5. From
  // inside it falls to a half at the edge, not to 0 as it does from outside.
  EXPECT_FLOAT_EQ(a->audioRoomVolume, 0.5f);
}

TEST_F(AudioRoomsTest, ASoundInTheSameRoomIsUnchanged) {
  SetUpRow();
  EnterRoom(R);
  auto a = SoundAt({1, 0, 1});
  // Starts from a value other than 1, so the test fails if the same-room case merely leaves the
  // volume alone.
  a->setAudioRoomVolume(0.3f);
  ac->changeAudioByRoom(*a);
  EXPECT_FLOAT_EQ(a->audioRoomVolume, 1.f);
}

TEST_F(AudioRoomsTest, ASoundInAnotherRoomIsHeardThroughTheJoiningDoorway) {
  SetUpRow();
  EnterRoom(R);
  EnterPortal(eastR, {4, 0, 0});  // 1 from R's east portal: inside factor 1 - 0.5 * 0.5 = 0.75
  EnterPortal(westS, {4, 0, 0});  // 1 from S's west portal: outside factor 1 - 1 * 0.5 = 0.5
  auto a = SoundAt({12, 0, 0});
  ac->changeAudioByRoom(*a);
  EXPECT_FLOAT_EQ(a->audioRoomVolume, 0.75f * 0.5f);
  // R's east portal is still entered, but without a portal of S the outside factor is 0, and the
  // product with it.
  ac->OnExitAudioRoom(std::any(westS), AudioRoom::PORTAL);
  ac->changeAudioByRoom(*a);
  EXPECT_FLOAT_EQ(a->audioRoomVolume, 0.f);
}

TEST_F(AudioRoomsTest, TheEarIsFoundByTheTriggersAndAClosedRoomDoesNotReportIt) {
  // The other tests raise events by hand; here the ear needs a collider for physics to report it.
  auto& body = ear->AddComponent<engine::CapsuleCollider>();
  body.radius = 0.3f;
  ear->SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(ac->CurrentRoom(), R);
  ear->SetPosition({-5, 0, 0});  // inside R and at its west portal
  Frames(1);
  ASSERT_EQ(ac->CurrentPortals().count(R->index), 1u);
  EXPECT_EQ(ac->CurrentPortals().at(R->index), std::set<int>{west->index});
  ear->SetPosition({-30, 0, 0});
  Frames(1);
  EXPECT_EQ(ac->CurrentRoom(), nullptr);
  // The room's entry must go from the map with its last portal, as an empty set left behind would
  // fail this.
  EXPECT_TRUE(ac->CurrentPortals().empty());
  R->isOpen = false;
  ear->SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(ac->CurrentRoom(), nullptr);
}

}  // namespace

}  // namespace audio_rooms_test
