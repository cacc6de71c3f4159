/*
 * Drives play lists and footsteps through simulated frames and checks which clips the fake backend
 * was asked to start. The first fixture fills the play list table and turns the backend's call log
 * into file names. The second builds on it with a map, its surfaces and fake world and mount
 * providers; its tests raise movement events and look at the list the footsteps then hold. A list
 * can only be created once its row is set.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AudioTestEnv.h"
#include "audio/Footsteps.h"
#include "audio/PlayList.h"
#include "config/MapTables.h"
#include "hub/IMounts.h"
#include "hub/IWorld.h"
#include "support/FakeProvider.h"

namespace play_list_test {

namespace {

class PlayListTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // The run times below rest on this length in seconds: with the default pause of 200 ms an
    // entry takes 0.7 s, so entries start near 0, 0.7, 1.4 and 2.1 s.
    clipLength = 0.5f;
    // The order in which entries started, by the play calls of the fake backend.
    std::vector<cfg::PlayListCfg> lists;
    // Both fields after the sound id get the same pause in milliseconds, so the wait is the same
    // whichever of them is used. A loop count of 0 makes the list endless.
    auto list = [&](int id, int type, int loops, std::vector<int> ids, int pause = 200) {
      cfg::PlayListCfg r;
      r.id = id;
      r.playType = type;
      r.loopTimes = loops;
      for (int a : ids) r.listPlayListOne.push_back({a, pause, pause});
      lists.push_back(r);
    };
    list(1, 1, 2, {1, 2});
    list(2, 2, 1, {1, 2, 3, 4});
    list(3, 0, 3, {1, 2, 3, 4, 5});
    list(4, 1, 0, {1});
    // Type 9 selects no entries, so a pass of this list is empty. List 6 has a valid type, but its
    // one entry names a sound that cannot be played.
    list(5, 9, 1, {1});
    list(6, 1, 1, {999});
    list(7, 4, 1, {1, 2, 3});
    audiotest::SetRows(lists);
  }

  // Keeps the play calls in call order and cuts each down to the text after its first '|', the
  // clip's file name. A call without '|' would be kept whole, since npos + 1 wraps to 0.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& c : backend->Calls())
      if (c.rfind("Play ", 0) == 0) out.push_back(c.substr(c.find('|') + 1));
    return out;
  }
};

TEST_F(PlayListTest, TwoPassesInTableOrderWithAPauseAfterEveryEntry) {
  PlayList* p = ac->CreatePlayList(1, nullptr, {}, "");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Owner().Name(), "play_list_1");
  p->Play();
  RunFor(1.4);  // A 0.5 + pause 0.2 + B 0.5, a frame of slack each
  EXPECT_EQ(Played(), (std::vector<std::string>{"s1.wav", "s2.wav"}));
  // Brings the total to 3.2 s. The second pass ends near 2.8 s, its last pause included, so the
  // list has stopped by itself.
  RunFor(1.8);
  EXPECT_EQ(Played(), (std::vector<std::string>{"s1.wav", "s2.wav", "s1.wav", "s2.wav"}));
  EXPECT_FALSE(p->IsPlayed);
}

TEST_F(PlayListTest, TypeTwoGoesOnWhereItStopped) {
  PlayList* p = ac->CreatePlayList(2, nullptr, {}, "");
  p->Play();
  // The third entry starts near 1.4 s and is cut about 0.2 s in. Stopping leaves the position on
  // the cut entry, so the next Play starts s3.wav again, not s4.wav.
  RunFor(1.6);  // into the third entry
  ASSERT_EQ(Played().size(), 3u);
  p->Stop();
  EXPECT_FALSE(p->IsPlayed);
  backend->ClearCalls();
  p->Play();
  Frames(2);
  EXPECT_EQ(Played(), std::vector<std::string>{"s3.wav"});
}

TEST_F(PlayListTest, TypeZeroPlaysOneRandomEntryPerPass) {
  Utils::SeedRandom(7);
  PlayList* p = ac->CreatePlayList(3, nullptr, {}, "");
  p->Play();
  // Three passes of one entry need about 2.1 s. Only the number of starts is checked, because the
  // same entry may be drawn more than once.
  RunFor(3.5);
  EXPECT_EQ(Played().size(), 3u);
  EXPECT_FALSE(p->IsPlayed);
}

TEST_F(PlayListTest, TypeFourPlaysEveryEntryOnceInSomeOrder) {
  PlayList* p = ac->CreatePlayList(7, nullptr, {}, "");
  p->Play();
  RunFor(3);
  auto played = Played();
  std::sort(played.begin(), played.end());
  EXPECT_EQ(played, (std::vector<std::string>{"s1.wav", "s2.wav", "s3.wav"}));
}

TEST_F(PlayListTest, StopAfterCurPlayFinishesTheEntryWithoutAPause) {
  PlayList* p = ac->CreatePlayList(4, nullptr, {}, "");  // endless
  p->Play();
  RunFor(0.2);
  p->StopAfterCurPlay();
  // At 0.65 s the entry, 0.5 s long, is over but its pause would last until 0.7 s, so a stopped
  // list here shows that the pause was skipped.
  RunFor(0.45);
  EXPECT_FALSE(p->IsPlayed);
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(PlayListTest, AnEmptyPassOrAnUnknownEntryEndsTheList) {
  PlayList* unknownType = ac->CreatePlayList(5, nullptr, {}, "");
  // No frame runs between Play and the check: a list with nothing to play ends within the call.
  unknownType->Play();
  EXPECT_FALSE(unknownType->IsPlayed);
  PlayList* unknownEntry = ac->CreatePlayList(6, nullptr, {}, "");
  unknownEntry->Play();
  EXPECT_FALSE(unknownEntry->IsPlayed);
  EXPECT_EQ(ac->CreatePlayList(99, nullptr, {}, ""), nullptr);
}

TEST_F(PlayListTest, ReleasedListsAreReusedFromThePool) {
  PlayList* p = ac->CreatePlayList(1, nullptr, {}, "");
  ac->ReleasePlayList(p);
  EXPECT_TRUE(p->IsRecycled);
  EXPECT_EQ(p->Owner().Name(), "recycled");
  PlayList* q = ac->CreatePlayList(4, nullptr, {}, "");
  // The same object comes back under another table row, so a pointer kept after the release would
  // now refer to list 4.
  EXPECT_EQ(q, p);
  EXPECT_FALSE(q->IsRecycled);
  EXPECT_EQ(q->Owner().Name(), "play_list_4");
}

class FootstepsTest : public PlayListTest {
 protected:
  void SetUp() override {
    PlayListTest::SetUp();
    std::vector<cfg::PlayListCfg> lists;
    for (int id : {10, 11, 12}) {
      cfg::PlayListCfg r;
      r.id = id;
      r.playType = 1;
      r.loopTimes = 0;
      r.listPlayListOne.push_back({id - 9, 100, 100});  // sounds 1, 2, 3
      lists.push_back(r);
    }
    audiotest::SetRows(lists);
    std::vector<cfg::TerrainSurfaceCfg> surfaces = {{}, {}};
    surfaces[0].id = 100;
    surfaces[0].playListCfgId = 10;
    surfaces[1].id = 101;
    surfaces[1].playListCfgId = 11;
    audiotest::SetRows(surfaces);
    cfg::MapCfg map;
    map.id = 5;
    // The index is the colour and the value a surface id, 0 meaning none. Red gives slot 4,
    // surface 100, list 10 and sound 1; green gives slot 2, surface 101, list 11 and sound 2. No
    // surface leads to list 12, so only a mount can select it.
    map.listTerrainSurfaceCfgId = {0, 0, 101, 0, 100, 0, 0, 0};  // green 2, red 4
    audiotest::SetRows(std::vector<cfg::MapCfg>{map});
    world.emplace();
    mounts.emplace();
    feet = engine::SceneObject::Create("feet");
    steps = &feet->AddComponent<Footsteps>();
    steps->characterId = 42;
    Frames(1);
  }
  // Map 5 is loaded: red below x 10, green from there on.
  struct World : hub::IWorld {
    bool ready = true;
    bool IsReady() override { return ready; }
    int MapCfgId() override { return 5; }
    engine::Color GetColor(float x, float) override {
      return x < 10 ? engine::Color::Red() : engine::Color::Green();
    }
  };
  struct Mounts : hub::IMounts {
    int mount = 0;
    int GetAudioPlayListId() override { return mount; }
  };
  // Optional, so that the providers are made when SetUp reaches them and not together with the
  // fixture.
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
  std::optional<testsupport::FakeProvider<hub::IMounts, Mounts>> mounts;
  engine::SceneObject* feet = nullptr;
  Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, ChangingSurfaceFinishesTheOldStepAndStartsTheNewList) {
  Footsteps::MoveStarted.Raise(42, 0);
  Frames(1);
  ASSERT_NE(steps->mPlayList.Get(), nullptr);
  EXPECT_EQ(steps->mPlayList.Get()->mId, 10);
  PlayList* red = steps->mPlayList.Get();
  feet->SetPosition({20, 0, 0});
  Frames(1);
  EXPECT_EQ(steps->mPlayList.Get()->mId, 11);
  EXPECT_TRUE(red->IsAboutToStop);
  // Longer than the 0.5 s step, so the old list has finished and gone back to the pool. It can
  // still be read through the old pointer because the pool keeps it.
  RunFor(0.6);
  EXPECT_TRUE(red->IsRecycled);
}

TEST_F(FootstepsTest, AMapThatIsNotReadyPlaysNoStep) {
  (*world)->ready = false;
  Footsteps::MoveStarted.Raise(42, 0);
  Frames(2);
  EXPECT_EQ(steps->mPlayList.Get(), nullptr);
  (*world)->ready = true;
  // Movement is not raised again: the footsteps remember that the character moves and look for a
  // surface on later frames until the map is ready.
  Frames(1);
  ASSERT_NE(steps->mPlayList.Get(), nullptr);
  EXPECT_EQ(steps->mPlayList.Get()->mId, 10);
}

TEST_F(FootstepsTest, AMountListWinsOverTheSurface) {
  (*mounts)->mount = 12;
  Footsteps::MoveStarted.Raise(42, 0);
  // The ground here is red and would give list 10. A mount value of 0, as in the other tests,
  // leaves the choice to the surface.
  Frames(1);
  EXPECT_EQ(steps->mPlayList.Get()->mId, 12);
}

TEST_F(FootstepsTest, StoppingEndsAfterTheStepAndMovingAgainReplaysTheSameList) {
  Footsteps::MoveStarted.Raise(7, 0);  // someone else
  Frames(1);
  EXPECT_EQ(steps->mPlayList.Get(), nullptr);
  Footsteps::MoveStarted.Raise(42, 0);
  Frames(1);
  PlayList* list = steps->mPlayList.Get();
  Footsteps::MoveStopped.Raise(42, 0);
  RunFor(0.6);
  EXPECT_FALSE(list->IsPlayed);
  Footsteps::MoveStarted.Raise(42, 0);
  Frames(1);
  // A stop keeps the finished list attached, unlike a change of surface, which recycles it, so
  // moving again restarts the same object.
  EXPECT_EQ(steps->mPlayList.Get(), list);
  EXPECT_TRUE(list->IsPlayed);
}

}  // namespace

}  // namespace play_list_test
