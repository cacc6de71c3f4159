/*
 * Exercises a character's placement on the ground, its speech and its timed walk along a list of
 * points. The fixture installs two audio rows and a fake clock, then records walk start and stop
 * events in one vector, so their order can be checked. Tests build a character through Make and
 * advance it by setting the real time and running frames. Both steps matter: a new time moves
 * nothing until a frame runs, and with a frame step of zero, frames alone move no time.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "audio/AudioTestEnv.h"
#include "audio/Footsteps.h"
#include "features/world/CharacterBaseController.h"
#include "hub/RoleEvent.h"

namespace character_base_controller_test {

namespace {

using engine::Vector3;
using Postfix = CharacterBaseController::PostfixType;

// A character with a voice variant per postfix type, as the role and the buddy have.
class Voiced : public CharacterBaseController {
 public:
  std::map<Postfix, std::string> postfixes;
  // A type absent from the map yields an empty postfix, which leaves the resource path as the
  // audio row gives it.
  std::string GetPostfix(PostfixType postfixType) override {
    auto it = postfixes.find(postfixType);
    return it == postfixes.end() ? std::string() : it->second;
  }
};

constexpr int kVoice = 40;
constexpr int kOtherVoice = 41;

class CharacterBaseControllerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    std::vector<cfg::AudioCfg> rows;
    for (int id : {kVoice, kOtherVoice}) {
      cfg::AudioCfg r = audiotest::Row(id, cfg::AudioType::MinorFX3D, 1);
      r.hasPostfix = true;
      rows.push_back(r);
    }
    audiotest::SetRows(rows);
    clock = engine::Clock::Fake();
    clock->SetFrameStep(0);  // time moves only when a test moves it
    // Both handlers append to the same vector, '+' for a start and '-' for a stop, so one
    // comparison checks count, order, id and type together.
    RoleEvent::OnMoveStart.Add([this](std::int64_t id, int type) {
      moves.push_back({'+', id, type});
    });
    RoleEvent::OnMoveStop.Add([this](std::int64_t id, int type) {
      moves.push_back({'-', id, type});
    });
  }

  // A character object placed at `at`, with the three points below "root".
  Voiced& Make(Vector3 at = {}, bool withPoints = true) {
    go = engine::SceneObject::Create("npc_7");
    // The position must be set before Init, which keeps x and z but replaces the height: {2, 5, 3}
    // ends up at {2, 0.9, 3}.
    go->SetPosition(at);
    engine::SceneObject* root = engine::SceneObject::Create("root", go);
    if (withPoints)
      for (const char* name : {"mouth", "feet", "arms"}) engine::SceneObject::Create(name, root);
    Voiced& c = go->AddComponent<Voiced>();
    c.Init(7, 1.8f);
    c.type = CharacterBaseController::Type::NPC;
    return c;
  }

  // Sets the real time and runs one frame (the cruise steps at the frame's end).
  void At(double realSeconds) {
    // The time is absolute, not a step, and is set before the frame so that the cruise step of
    // that frame already sees it.
    clock->SetReal(realSeconds);
    Frames(1);
  }

  // A source the backend no longer knows counts as not playing, so a released source and a stopped
  // one look alike here.
  bool Playing(engine::AudioBackend::SourceId id) const {
    const auto* src = backend->Find(id);
    return src && src->playing;
  }

  struct Move {
    char what;
    std::int64_t id;
    int type;
    bool operator==(const Move&) const = default;
  };

  static void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }

  engine::FakeClock* clock = nullptr;
  // Null until Make runs; a second Make in the same test would replace it.
  engine::SceneObject* go = nullptr;
  std::vector<Move> moves;
};

TEST_F(CharacterBaseControllerTest, InitStandsTheBodyOnTheGroundWithStepsOnItsFeet) {
  Voiced& c = Make({2, 5, 3});
  EXPECT_EQ(c.Id, 7);
  EXPECT_FLOAT_EQ(c.mHeight, 1.8f);
  // Half the height, 1.8 / 2 = 0.9, serves both as the vertical scale and as the height of the
  // body's position.
  ExpectNear(go->LocalScale(), {1, 0.9f, 1});
  ExpectNear(go->Position(), {2, 0.9f, 3});
  ASSERT_TRUE(c.mMouth && c.mFeet && c.mArms);
  EXPECT_EQ(c.mMouth->Name(), "mouth");
  EXPECT_EQ(c.mArms->Name(), "arms");
  Footsteps* steps = c.mFeet->GetComponent<Footsteps>();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->characterId, 7);

  // The given height of 7 is ignored: the body stays at 0.9, while GetPos reports the ground point
  // with y = 0.
  c.SetPos({1, 7, 2});
  ExpectNear(go->Position(), {1, 0.9f, 2});
  ExpectNear(c.GetPos(), {1, 0, 2});
}

TEST_F(CharacterBaseControllerTest, ACharacterWithoutItsPointsIsLoggedAndStillWalks) {
  Voiced& c = Make({}, false);
  clock->SetReal(0);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[CharacterBaseController.Init]npc_7"));
  EXPECT_FALSE(c.mFeet);
  c.Speak(kVoice, {});  // a sound without a follow target
  c.Cruise({{0, 0, 0}, {0, 0, 1}}, 1);
  At(1);
  ExpectNear(c.GetPos(), {0, 0, 1});
}

TEST_F(CharacterBaseControllerTest, SpeakCutsTheOldSpeechAndAnIdBelowOneKeepsIt) {
  Voiced& c = Make();
  c.Speak(kVoice, {0, 0.1f, 0});
  Frames(2);
  AudioPtr first = c.mAudioSpeak;
  ASSERT_TRUE(first);
  EXPECT_TRUE(c.IsSpeaking());
  EXPECT_EQ(first->mTransform.Get(), c.mMouth.Get());  // follows the mouth
  ExpectNear(first->mOffset, {0, 0.1f, 0});

  c.Speak(0, {});
  c.Speak(-3, {});
  EXPECT_EQ(c.mAudioSpeak, first);
  EXPECT_TRUE(c.IsSpeaking());

  // The id is read before the next Speak, because the old audio may give up its source once it is
  // cut off.
  const auto firstSource = first->audioSource->BackendId();
  EXPECT_TRUE(Playing(firstSource));
  c.Speak(kOtherVoice, {});
  EXPECT_FALSE(Playing(firstSource));  // cut off at once, not faded
  ASSERT_TRUE(c.mAudioSpeak);
  EXPECT_EQ(c.mAudioSpeak->audioCfg->id, kOtherVoice);
  Frames(2);
  EXPECT_TRUE(c.IsSpeaking());
  EXPECT_FLOAT_EQ(c.GetLength(), clipLength);

  // A row the table lacks: the old speech goes all the same and the character falls silent.
  const auto secondSource = c.mAudioSpeak->audioSource->BackendId();
  c.Speak(999, {});
  EXPECT_FALSE(Playing(secondSource));
  EXPECT_FALSE(c.mAudioSpeak);
  EXPECT_FALSE(c.IsSpeaking());
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "id=999"));
  EXPECT_FLOAT_EQ(c.GetLength(), 0.f);
}

TEST_F(CharacterBaseControllerTest, ShutUpAndTheEndOfTheObjectReleaseTheSpeech) {
  Voiced& c = Make();
  c.ShutUp();  // silent already: nothing to do
  c.Speak(kVoice, {});
  // This extra reference keeps the audio reachable after ShutUp has cleared mAudioSpeak, so its
  // recycling can be checked.
  AudioPtr a = c.mAudioSpeak;
  c.ShutUp();
  EXPECT_TRUE(a->IsRecycled);
  EXPECT_FALSE(c.mAudioSpeak);
  EXPECT_FALSE(c.IsSpeaking());

  c.Speak(kVoice, {});
  a = c.mAudioSpeak;
  go->Destroy();
  Frames(1);
  EXPECT_TRUE(a->IsRecycled);
}

TEST_F(CharacterBaseControllerTest, SpeechTakesTheVoiceVariantOfItsKind) {
  Voiced& c = Make();
  c.postfixes = {{Postfix::Skill, "_skill"}, {Postfix::Hit, "_hit"}};
  const std::string resource = cfg::AudioCfg::Get(kVoice)->resource;
  // Pant has no entry in the map above and so covers the fallback to the plain resource.
  const struct {
    Postfix type;
    std::string postfix;
  } cases[] = {
      {Postfix::None, ""}, {Postfix::Skill, "_skill"}, {Postfix::Hit, "_hit"}, {Postfix::Pant, ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.type));
    c.Speak(kVoice, {}, k.type);
    ASSERT_TRUE(c.mAudioSpeak);
    EXPECT_EQ(c.mAudioSpeak->resourcePath,
              k.postfix.empty() ? resource : AudioController::ApplyPostfix(resource, k.postfix));
  }
  // Without this check the loop would also pass if ApplyPostfix returned its input unchanged.
  EXPECT_NE(AudioController::ApplyPostfix(resource, "_skill"), resource);
}

TEST_F(CharacterBaseControllerTest, WaitsOnTheSpeechEndWithItAndAtTheNextFrameWithout) {
  Voiced& c = Make();
  bool silentDone = false;
  // The lambda captures nothing and takes pointers as parameters: a coroutine keeps copies of its
  // parameters, whereas captures would die with the temporary lambda at the end of this statement.
  engine::Routines::Start([](Voiced* v, bool* done) -> engine::Routine {
    co_await v->WaitPlayOnce();
    *done = true;
  }(&c, &silentDone));
  EXPECT_FALSE(silentDone);
  Frames(1);
  EXPECT_TRUE(silentDone);

  // Holds the load back until FinishAll, so that waiting for the load and waiting for the end of
  // play can be told apart.
  autoLoad = false;
  c.Speak(kVoice, {});
  bool loaded = false, played = false;
  engine::Routines::Start([](Voiced* v, bool* l, bool* p) -> engine::Routine {
    co_await v->WaitLoad();
    *l = true;
    co_await v->WaitPlayOnce();
    *p = true;
  }(&c, &loaded, &played));
  Frames(2);
  EXPECT_FALSE(loaded);
  FinishAll(1.f);
  Frames(2);
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(played);
  clock->Advance(1.5);
  Frames(3);
  EXPECT_TRUE(played);
}

TEST_F(CharacterBaseControllerTest, ACruiseKeepsItsPaceAndItsBodyHeight) {
  Voiced& c = Make();
  Frames(1);  // the steps join their events
  clock->SetReal(0);
  // The first leg is 5 long (3-4-5 triangle) and takes 1 s at speed 5; the second is 6 long and
  // takes 1.2 s, so arrival is at 2.2 s. At 1.6 s the walker is 3 into the second leg, at z = 4 +
  // 3 = 7.
  c.Cruise({{0, 0, 0}, {3, 0, 4}, {3, 0, 10}}, 5);
  EXPECT_EQ(moves, (std::vector<Move>{{'+', 7, 2}}));
  EXPECT_TRUE(c.mFeet->GetComponent<Footsteps>()->mMove);
  const struct {
    double t;
    Vector3 at;
  } path[] = {{0.5, {1.5f, 0, 2}}, {1.0, {3, 0, 4}}, {1.6, {3, 0, 7}}, {2.0, {3, 0, 9}}};
  for (const auto& p : path) {
    SCOPED_TRACE(p.t);
    At(p.t);
    ExpectNear(c.GetPos(), p.at);
    EXPECT_FLOAT_EQ(go->Position().y, 0.9f);
    EXPECT_EQ(moves.size(), 1u);
  }
  At(2.2);
  ExpectNear(go->Position(), {3, 0.9f, 10});
  EXPECT_EQ(moves, (std::vector<Move>{{'+', 7, 2}, {'-', 7, 2}}));
  EXPECT_FALSE(c.mFeet->GetComponent<Footsteps>()->mMove);
  // A frame after the arrival must not announce the stop again.
  At(5);
  EXPECT_EQ(moves.size(), 2u);
}

TEST_F(CharacterBaseControllerTest, APausedCruiseStandsStillAndArrivesLaterByThePause) {
  Voiced& c = Make();
  clock->SetReal(0);
  c.Cruise({{0, 0, 0}, {10, 0, 0}}, 1);
  At(2);
  c.PauseCruise(true);
  for (double t : {3.0, 4.0, 5.0}) {
    At(t);
    ExpectNear(c.GetPos(), {2, 0, 0});
  }
  // The clock reads 5 before the pause ends, so the pause lasts 5 - 2 = 3 s. From then on x is the
  // time less 3: 3 at 6 s, 9.5 at 12.5 s, and the end at 13 s instead of 10 s.
  clock->SetReal(5);
  c.PauseCruise(false);
  At(6);
  ExpectNear(c.GetPos(), {3, 0, 0});
  At(12.5);
  ExpectNear(c.GetPos(), {9.5f, 0, 0});
  EXPECT_EQ(moves.size(), 1u);
  At(13);
  EXPECT_EQ(moves.size(), 2u);
  ExpectNear(c.GetPos(), {10, 0, 0});

  // The next cruise starts with no pause of its own.
  clock->SetReal(20);
  c.Cruise({{0, 0, 0}, {10, 0, 0}}, 1);
  EXPECT_FALSE(c.mCruisePaused);
  EXPECT_FLOAT_EQ(c.mCruisePauseTime, 0.f);
  At(21);
  ExpectNear(c.GetPos(), {1, 0, 0});
}

TEST_F(CharacterBaseControllerTest, StopCruiseHaltsTheWalkAndAnnouncesTheStopEvenWhenIdle) {
  Voiced& c = Make();
  // No cruise has begun, yet the stop event is still raised, so listeners must accept a stop
  // without a start.
  c.StopCruise();
  EXPECT_EQ(moves, (std::vector<Move>{{'-', 7, 2}}));

  moves.clear();
  clock->SetReal(0);
  c.Cruise({{0, 0, 0}, {0, 0, 10}}, 2);
  At(1);
  c.StopCruise();
  At(3);
  // One second at speed 2 gives z = 2; had the walk gone on, it would be at 6 by now.
  ExpectNear(c.GetPos(), {0, 0, 2});
  EXPECT_EQ(moves, (std::vector<Move>{{'+', 7, 2}, {'-', 7, 2}}));
}

TEST_F(CharacterBaseControllerTest, AWalkWithNowhereToGoStartsAndStopsAtOnce) {
  // The character starts away from the path, so the final position shows that even a path of no
  // length moves it to its point.
  Voiced& c = Make({5, 0, 5});
  for (const auto& points :
       {std::vector<Vector3>{{1, 3, 1}}, std::vector<Vector3>{{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}}) {
    moves.clear();
    c.Cruise(points, 4);
    // No frame runs in this test: both events must come from within the Cruise call itself.
    EXPECT_EQ(moves, (std::vector<Move>{{'+', 7, 2}, {'-', 7, 2}}));
    ExpectNear(go->Position(), {1, 0.9f, 1});
  }
}

}  // namespace

}  // namespace character_base_controller_test
