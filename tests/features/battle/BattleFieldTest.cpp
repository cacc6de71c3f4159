/*
 * Feeds hand-written fighter records, a made-up scene and small config tables into the battle code
 * and checks what comes out. In the scene tests the records go into the roster singleton, then the
 * hub's Init turns them into fighters on seats, and the assertions read the roster, the hub and
 * the log. Other tests drive one piece alone: a single controller on a fresh model, a bare field
 * with its audio zones, the ground movement, and the table that names kinds of battle. The roster
 * outlives a single build, so a test that builds more than once has to clear the scene in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestEnv.h"
#include "audio/EarTrigger.h"
#include "config/ActivityEnums.h"
#include "config/BattleEnums.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleProvider.h"
#include "features/battle/BattleTypeTable.h"
#include "features/battle/FighterController.h"
#include "features/battle/FighterRoster.h"
#include "hub/IActivities.h"
#include "hub/IBattle.h"
#include "support/FakeProvider.h"

namespace battle_field_test {

namespace {

using battle::BattleField;
using battle::FighterController;
using battle::FighterRoster;
using battle::msg::FighterInfo;
using engine::SceneObject;
using engine::Vector3;
using Postfix = FighterController::PostfixType;

// The id handed to Store as the player's own. A fighter record carrying it decides which side
// counts as "self"; without one the player is a spectator.
constexpr std::int64_t kRoleId = 5001;
constexpr int kVoice = 40;

// Side 0 is white and side 1 is black. The defaults point at monster row 300, which SetUp
// provides. The name differs from every name in the tables, so a test can tell whether a table or
// the server supplied it.
FighterInfo Fighter(std::int64_t id, int side, int seat, int type = FighterController::Monster,
                    int cfgId = 300) {
  FighterInfo f;
  f.fighterId = id;
  f.side = side;
  f.seat = seat;
  f.type = type;
  f.cfgId = cfgId;
  f.name = "server name";
  return f;
}

// Seat k of the player's side stands at x = -k, the other side's at x = +k; both at z = 2k.
Vector3 SeatPos(bool self, int seat) {
  return {self ? -static_cast<float>(seat) : static_cast<float>(seat), 0,
          2.0f * static_cast<float>(seat)};
}

// Holds the config rows and the builders for the scene. The tests that need no tables or scene use
// plain TEST instead.
class BattleFieldTest : public AudioFixture {
 protected:
  // Every postfix is a different string, so a lookup in the wrong table or column gives a visibly
  // wrong answer. Heights are in centimetres here and in metres on the controller: 180 becomes
  // 1.8.
  void SetUp() override {
    AudioFixture::SetUp();
    cfg::MonsterCfg monster;
    monster.id = 300;
    monster.name = "wolf";
    monster.pinyin = "lang";
    monster.height = 180;
    monster.skillPostfix = "_ms";
    monster.hitPostfix = "_mh";
    monster.diePostfix = "_md";
    monster.pantPostfix = "_mp";
    audiotest::SetRows(std::vector<cfg::MonsterCfg>{monster});
    cfg::BuddyCfg buddy;
    buddy.id = 400;
    buddy.name = "sister";
    buddy.height = 150;
    buddy.hitPostfix = "_bh";
    audiotest::SetRows(std::vector<cfg::BuddyCfg>{buddy});
    cfg::RoleCfg role;
    role.id = 1;
    role.height = 170;
    role.postfix = "_r1";
    audiotest::SetRows(std::vector<cfg::RoleCfg>{role});
    cfg::MaskTypeCfg mask;
    mask.id = 12;
    mask.postfix = "_k12";
    audiotest::SetRows(std::vector<cfg::MaskTypeCfg>{mask});
    cfg::AudioCfg voice = audiotest::Row(kVoice, cfg::AudioType::MinorFX3D, 1);
    voice.hasPostfix = true;
    audiotest::SetRows(std::vector<cfg::AudioCfg>{voice});
    battle::BattleProvider::Install();
  }

  // The battle map's field as a scene file makes it: an object "BattleField" with its parts.
  SceneObject* MakeField(bool withZones = true) {
    // Returns the plain object tree without a BattleField component. Tests that work on the field
    // directly add the component and call Bind themselves; Build leaves that to Init.
    SceneObject* go = SceneObject::Create(BattleField::kObjectName);
    SceneObject* self = SceneObject::Create("SelfSeats", go);
    SceneObject* enemy = SceneObject::Create("EnemySeats", go);
    // Seats are children named "1" to "4", so a record with seat 5 has nowhere to stand. Seat 0 is
    // not a place either: it marks a fighter without a seat.
    for (int seat = 1; seat <= 4; ++seat) {
      SceneObject::Create(std::to_string(seat), self)->SetPosition(SeatPos(true, seat));
      SceneObject::Create(std::to_string(seat), enemy)->SetPosition(SeatPos(false, seat));
    }
    for (const char* name : {"SelfCenter", "EnemyCenter", "FieldCenter", "Ear", "SelfEscape",
                             "EnemyEscape", "CameraGo"})
      SceneObject::Create(name, go);
    if (withZones) {
      SceneObject::Create("AudioZoneBattle1", go);
      SceneObject::Create("AudioZoneBattle2", go);
    }
    return go;
  }

  // The fighter model as its bundle gives it.
  static SceneObject* MakeModel() {
    // The mouth and the arms sit at different heights above the root, so a voice or wave point
    // attached to the wrong part shows up in the position or the pointer checks.
    SceneObject* go = SceneObject::Create("Fighter");
    SceneObject* root = SceneObject::Create("root", go);
    SceneObject::Create("mouth", root)->SetLocalPosition({0, 1.6f, 0});
    SceneObject::Create("feet", root);
    SceneObject::Create("arms", root)->SetLocalPosition({0, 1.2f, 0});
    return go;
  }

  // The order matters. Init receives only the model, so the records must already be stored and the
  // field must already stand in the scene; without a field Init logs an error and places nobody.
  FighterRoster& Build(const std::vector<FighterInfo>& fighters) {
    FighterRoster& roster = FighterRoster::Instance();
    roster.Store(fighters, kRoleId);
    built.push_back(MakeField());
    built.push_back(MakeModel());
    // The model was pushed last, so back() is the model. Swapping the two pushes above would pass
    // the field in its place.
    hub::Battle().Init(built.back());
    return roster;
  }

  // Ends the built battle scene, as the next map's load does.
  void ClearScene() {
    // The roots are created by the build and not by this fixture, so they are collected from the
    // roster here, before Release, to be destroyed with the rest.
    FighterRoster& roster = FighterRoster::Instance();
    built.push_back(roster.SelfRoot());
    built.push_back(roster.EnemyRoot());
    // The first case of a loop calls this before anything is built, when the roster may have no
    // roots to give; hence the null check.
    for (SceneObject* go : built)
      if (go != nullptr) go->Destroy();
    built.clear();
    engine::Engine::RunFrame();
    roster.Release();
  }

  // Scene objects that ClearScene must destroy: the field and the model of each Build, joined by
  // the two roots at clearing time.
  std::vector<SceneObject*> built;
};

// The side the player fights on takes SelfSeats and the "self" root, white or black; a
// spectator sees the white side as its own.
TEST_F(BattleFieldTest, FightersHangUnderTheirSideOnTheirSeat) {
  struct Case {
    const char* what;
    std::int64_t roleFighterSide;  // -1: the player is not a fighter
    int side, seat;
    std::int64_t id;
    bool self;
  };
  // The player's own record takes seat 1. The cases that put a fighter on the player's side use
  // seats 2 and 4, so none is rejected for a taken seat.
  const Case cases[] = {
      {"black player's own fighter", 1, 1, 2, 7002, true},
      {"white side of a black player", 1, 0, 1, 7001, false},
      {"the other side, seat 3", 0, 1, 3, 900001, false},
      {"white player's own fighter", 0, 0, 4, 7004, true},
      {"spectator: white is own", -1, 0, 2, 7003, true},
      {"spectator: black is other", -1, 1, 2, 7005, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene();
    std::vector<FighterInfo> fighters{Fighter(c.id, c.side, c.seat)};
    // With -1 no record carries kRoleId, which is what makes the player a spectator.
    if (c.roleFighterSide >= 0)
      fighters.push_back(
          Fighter(kRoleId, static_cast<int>(c.roleFighterSide), 1, FighterController::Player, 1));
    FighterRoster& roster = Build(fighters);
    SceneObject* root = c.self ? roster.SelfRoot() : roster.EnemyRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), c.self ? "self" : "enemy");
    // The holder's name is made of seat and id, for example "fighter_2_7002" for fighter 7002 on
    // seat 2. The body and the wave point are siblings under it.
    const std::string name = "fighter_" + std::to_string(c.seat) + "_" + std::to_string(c.id);
    SceneObject* holder = root->FindChild(name);
    ASSERT_NE(holder, nullptr) << name;
    FighterController* fc = roster.GetFighterController(c.id);
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->fighterGo.Get()->Parent(), holder);
    EXPECT_EQ(fc->waveGo.Get()->Parent(), holder);
    EXPECT_EQ(fc->seatGo.Get(), roster.GetBattleField()->Seat(c.self, c.seat));
    // For the first case this is SeatPos(true, 2), that is x = -2 and z = 4. The same seat on the
    // other side would be at x = 2, so a mixed-up side fails here.
    const Vector3 seat = SeatPos(c.self, c.seat);
    const Vector3 body = fc->fighterGo.Get()->Position();
    EXPECT_FLOAT_EQ(body.x, seat.x);
    EXPECT_FLOAT_EQ(body.z, seat.z);
    EXPECT_FLOAT_EQ(body.y, 0.9f);  // half of the monster's 180 cm
    EXPECT_EQ(fc->type, FighterController::Type::Fighter);
    EXPECT_EQ(fc->Id, c.id);
    // A fighter's id must be in exactly one of the two sets, so both counts are checked.
    EXPECT_EQ(roster.GetSelfFighterIds().count(c.id), c.self ? 1u : 0u);
    EXPECT_EQ(roster.GetEnemyFighterIds().count(c.id), c.self ? 0u : 1u);
  }
}

// No record belongs to the player, so white is the own side and seat 1 is at x = -1. The arms'
// height is read from the controller because it depends on where the body was placed.
TEST_F(BattleFieldTest, TheWavePointStandsAtTheArmsOverTheGivenPoint) {
  FighterRoster& roster = Build({Fighter(7001, 0, 1)});
  FighterController* fc = roster.GetFighterController(7001);
  ASSERT_NE(fc, nullptr);
  const float arms = fc->mArms.Get()->Position().y;
  Vector3 wave = fc->waveGo.Get()->Position();
  EXPECT_FLOAT_EQ(wave.x, SeatPos(true, 1).x);
  EXPECT_FLOAT_EQ(wave.y, arms);
  // Only x and z are taken from the point. The 9 is dropped and the wave point stays at arm
  // height.
  fc->SetWavePos({3, 9, -4});
  wave = fc->waveGo.Get()->Position();
  EXPECT_FLOAT_EQ(wave.x, 3);
  EXPECT_FLOAT_EQ(wave.y, arms);
  EXPECT_FLOAT_EQ(wave.z, -4);
}

// The server's fighters are input: a seat outside the field, a repeated id or a taken seat is
// logged and skipped; a fighter without a seat is kept but not placed.
TEST_F(BattleFieldTest, BadFightersAreLoggedAndSkipped) {
  // Side 1, seat 2 is free and valid, so the repeated id is the only reason to refuse this record.
  // Black's seat 2 being empty later shows that it left no trace there.
  FighterInfo repeated = Fighter(7001, 1, 2);
  FighterRoster& roster = Build({Fighter(7001, 0, 1), Fighter(7002, 0, 5), repeated,
                                 Fighter(7003, 0, 1), Fighter(7004, 1, 0)});
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[FighterRoster.add]unknown seat 5"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[FighterRoster.add]repeated fighter id 7001"));
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[FighterRoster.add]seat 1 of side 0 is taken"));
  EXPECT_EQ(roster.GetFighterInfo(7002), nullptr);
  EXPECT_EQ(roster.GetFighterInfo(7003), nullptr);
  ASSERT_NE(roster.GetFighterInfo(7001), nullptr);
  EXPECT_EQ(roster.GetFighterInfo(7001)->side, 0);  // the first record stays
  EXPECT_EQ(roster.GetBlackFighterInfo(2), nullptr);
  ASSERT_NE(roster.GetFighterInfo(7004), nullptr);
  EXPECT_EQ(roster.GetFighterController(7004), nullptr);
  // Only 7001 has a body. 7004 has seat 0: its record can be looked up, but it gets no controller
  // and no holder under the enemy root.
  EXPECT_EQ(roster.SelfRoot()->ChildCount(), 1u);
  EXPECT_EQ(roster.EnemyRoot()->ChildCount(), 0u);
}

// The player is black here, so the summoned 7002 on side 1 belongs under the self root. 7003 asks
// for white's seat 1, which 7001 holds, so it gets null and the enemy root keeps its single child.
TEST_F(BattleFieldTest, ASummonedFighterIsPlacedOnItsSideUnlessItsSeatIsTaken) {
  FighterRoster& roster =
      Build({Fighter(kRoleId, 1, 1, FighterController::Player, 1), Fighter(7001, 0, 1)});
  FighterController* summoned = roster.Summon(Fighter(7002, 1, 3));
  ASSERT_NE(summoned, nullptr);
  EXPECT_NE(roster.SelfRoot()->FindChild("fighter_3_7002"), nullptr);
  EXPECT_EQ(roster.GetSelfFighterIds().count(7002), 1u);
  // Lookup by own seat and lookup by id must lead to the same record, so the pointers are
  // compared.
  EXPECT_EQ(roster.GetSelfFighterInfo(3), roster.GetFighterInfo(7002));
  EXPECT_EQ(roster.Summon(Fighter(7003, 0, 1)), nullptr);
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[FighterRoster.add]seat 1 of side 0 is taken"));
  EXPECT_EQ(roster.EnemyRoot()->ChildCount(), 1u);
}

// For monsters and buddies the table's name replaces the one in the record. A player has no such
// name in a table and keeps the server's.
TEST_F(BattleFieldTest, MonstersAndBuddiesTakeTheirNamesFromTheTables) {
  FighterRoster& roster = Build({Fighter(1, 0, 1), Fighter(2, 0, 2, FighterController::Buddy, 400),
                                 Fighter(3, 0, 3, FighterController::Player, 1)});
  EXPECT_EQ(roster.GetFighterInfo(1)->name, "wolf");
  EXPECT_EQ(roster.GetFighterInfo(1)->pinyin, "lang");
  EXPECT_EQ(roster.GetFighterInfo(2)->name, "sister");
  EXPECT_EQ(roster.GetFighterInfo(3)->name, "server name");
}

// The type selects the table: monsters and NPCs share one, players and bots share the role table,
// buddies have their own. The row's centimetres are divided by 100, so 150 gives 1.5.
TEST_F(BattleFieldTest, BodyHeightComesFromTheFightersRow) {
  struct Case {
    int type, cfgId;
    float height;
  };
  const Case cases[] = {
      {FighterController::Monster, 300, 1.8f}, {FighterController::Npc, 300, 1.8f},
      {FighterController::Buddy, 400, 1.5f},   {FighterController::Player, 1, 1.7f},
      {FighterController::PlayerBot, 1, 1.7f}, {9, 300, 2.5f},  // keeps what it had
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    FighterInfo info = Fighter(1, 0, 1, c.type, c.cfgId);
    SceneObject* go = MakeModel();
    FighterController& fc = go->AddComponent<FighterController>();
    // No row yields 2.5, so finding it after Init proves that the unknown type 9 left the height
    // alone. It has to be set before Init.
    fc.mHeight = 2.5f;
    fc.Init(1, &info);
    EXPECT_FLOAT_EQ(fc.mHeight, c.height);
  }
}

// For monsters, NPCs and buddies the requested kind picks a column of their row. Players and bots
// have one postfix whatever the kind: the worn mask's, or the role's when the mask id is 0.
TEST_F(BattleFieldTest, ThePostfixFollowsTheFighterType) {
  struct Case {
    const char* what;
    int type, cfgId, mask;
    Postfix postfix;
    const char* expected;
  };
  // Monster row 300 gives "_mh" for Hit, while mask 12 gives "_k12" for Hit and for None alike. An
  // unknown type, a missing row such as 999, or None on a monster gives an empty string rather
  // than an error.
  const Case cases[] = {
      {"monster hit", FighterController::Monster, 300, 0, Postfix::Hit, "_mh"},
      {"npc skill", FighterController::Npc, 300, 0, Postfix::Skill, "_ms"},
      {"monster die", FighterController::Monster, 300, 0, Postfix::Die, "_md"},
      {"monster pant", FighterController::Monster, 300, 0, Postfix::Pant, "_mp"},
      {"monster none", FighterController::Monster, 300, 0, Postfix::None, ""},
      {"buddy hit", FighterController::Buddy, 400, 0, Postfix::Hit, "_bh"},
      {"masked player hit", FighterController::Player, 1, 12, Postfix::Hit, "_k12"},
      {"masked player none", FighterController::Player, 1, 12, Postfix::None, "_k12"},
      {"bare player skill", FighterController::Player, 1, 0, Postfix::Skill, "_r1"},
      {"bare bot none", FighterController::PlayerBot, 1, 0, Postfix::None, "_r1"},
      {"unknown type", 7, 300, 0, Postfix::Hit, ""},
      {"monster without a row", FighterController::Monster, 999, 0, Postfix::Hit, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FighterInfo info = Fighter(1, 0, 1, c.type, c.cfgId);
    info.equipMaskId = c.mask;
    SceneObject* go = MakeModel();
    FighterController& fc = go->AddComponent<FighterController>();
    fc.Init(1, &info);
    EXPECT_EQ(fc.GetPostfix(c.postfix), c.expected);
  }
}

// Seat 1 of each side does the talking. The sides are fixed as white and black for speakers,
// unlike the self and enemy roots, which follow the player.
TEST_F(BattleFieldTest, TheSeatOneFightersSpeakForTheSides) {
  FighterRoster& roster = Build({Fighter(7001, 0, 1), Fighter(7002, 0, 2), Fighter(8001, 1, 1),
                                 Fighter(kRoleId, 1, 2, FighterController::Player, 1)});
  // Black is the player's side here; SelfSide still names the white side's seat 1.
  EXPECT_EQ(hub::Battle().FindSpeaker(cfg::LogicTreeSpeakerType::SelfSide, 0),
            roster.GetFighterController(7001));
  EXPECT_EQ(hub::Battle().FindSpeaker(cfg::LogicTreeSpeakerType::OtherSide, 0),
            roster.GetFighterController(8001));
  EXPECT_EQ(hub::Battle().FindSpeaker(cfg::LogicTreeSpeakerType::Npc, 0), nullptr);

  hub::Speaker* speaker = hub::Battle().FindSpeaker(cfg::LogicTreeSpeakerType::SelfSide, 0);
  ASSERT_NE(speaker, nullptr);
  // Speaking leaves a sound in mAudioSpeak that is tied to the fighter's mouth, and ShutUp must
  // clear that reference again.
  speaker->Speak(kVoice, {});
  FighterController* fc = roster.GetFighterController(7001);
  ASSERT_TRUE(fc->mAudioSpeak);
  EXPECT_EQ(fc->mAudioSpeak->mTransform.Get(), fc->mMouth.Get());
  speaker->ShutUp();
  EXPECT_FALSE(fc->mAudioSpeak);
}

// White has a fighter on seat 2, yet nobody speaks for it: there is no fallback to another seat,
// so callers must expect null.
TEST_F(BattleFieldTest, NoSeatOneFighterNoSpeaker) {
  Build({Fighter(7002, 0, 2)});
  EXPECT_EQ(hub::Battle().FindSpeaker(cfg::LogicTreeSpeakerType::SelfSide, 0), nullptr);
  EXPECT_EQ(hub::Battle().FindSpeaker(cfg::LogicTreeSpeakerType::OtherSide, 0), nullptr);
}

// Before a battle is built there is no ear and the hub returns null. MakeField creates a plain
// "Ear" object, so the trigger found on it was added during the build.
TEST_F(BattleFieldTest, TheEarIsTheFieldsAndCarriesTheEarTrigger) {
  EXPECT_EQ(hub::Battle().Ear(), nullptr);
  FighterRoster& roster = Build({Fighter(7001, 0, 1)});
  SceneObject* ear = hub::Battle().Ear();
  ASSERT_NE(ear, nullptr);
  EXPECT_EQ(ear, roster.GetBattleField()->Ear.Get());
  EXPECT_NE(ear->GetComponent<EarTrigger>(), nullptr);
  EXPECT_FALSE(roster.GetFighterInfo(7001) == nullptr);
}

// Build is not used because it would create the field. The record is stored as usual, but Init
// gets only a model, so it logs the error and leaves the fighter without a controller.
TEST_F(BattleFieldTest, AMapWithoutAFieldIsLogged) {
  FighterRoster& roster = FighterRoster::Instance();
  roster.Store({Fighter(7001, 0, 1)}, kRoleId);
  hub::Battle().Init(MakeModel());
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[FighterRoster.Build]the scene has no battle field"));
  EXPECT_EQ(roster.GetFighterController(7001), nullptr);
  EXPECT_EQ(hub::Battle().Ear(), nullptr);
}

// Changing to one zone must also switch the other off. Disable is called while zone 2 is active,
// so it has something to silence.
TEST_F(BattleFieldTest, AtMostOneBattleZoneIsActive) {
  SceneObject* go = MakeField();
  BattleField& field = go->AddComponent<BattleField>();
  // The zone references are read only after Bind, which connects the component to the children of
  // its object.
  field.Bind();
  SceneObject* zone1 = field.AudioZoneBattle1.Get();
  SceneObject* zone2 = field.AudioZoneBattle2.Get();
  engine::Engine::RunFrame();  // the first tick silences both
  EXPECT_FALSE(zone1->ActiveSelf());
  EXPECT_FALSE(zone2->ActiveSelf());
  field.ChangeToBattle1();
  EXPECT_TRUE(zone1->ActiveSelf());
  EXPECT_FALSE(zone2->ActiveSelf());
  field.ChangeToBattle2();
  EXPECT_FALSE(zone1->ActiveSelf());
  EXPECT_TRUE(zone2->ActiveSelf());
  field.Disable();
  EXPECT_FALSE(zone1->ActiveSelf());
  EXPECT_FALSE(zone2->ActiveSelf());
}

// A map may come without audio zones. The first tick, both changes and Disable then run on empty
// references and must do nothing. The seats are all there, so no seat error may be logged either.
TEST_F(BattleFieldTest, MissingZonesAreSkipped) {
  SceneObject* go = MakeField(false);
  BattleField& field = go->AddComponent<BattleField>();
  field.Bind();
  engine::Engine::RunFrame();
  field.ChangeToBattle1();
  field.ChangeToBattle2();
  field.Disable();
  EXPECT_FALSE(field.AudioZoneBattle1);
  EXPECT_FALSE(log->Contains(engine::LogKind::Error, "lacks seat"));
}

// The trick moves: speed = distance x 1000 / moveTime, along the ground.
TEST(GroundMoveTest, MovesAtDistanceTimesAThousandOverMoveTime) {
  struct Case {
    Vector3 from, to;
    int moveTime;
    double seconds;
    float speed;
    Vector3 at;
  };
  // From (0,0,0) to (6,0,8) is 10 units; 10 x 1000 / 2000 gives speed 5, and after 0.5 s a quarter
  // of the way is done: (1.5, 0, 2). In the fourth case only the 4 units along z count: 4 x 1000 /
  // 500 = 8, so 0.25 s covers 2 units, and y comes out as 0. A moveTime of 0 must not divide:
  // speed is 0 and the move is already at its end.
  const Case cases[] = {
      {{0, 0, 0}, {6, 0, 8}, 2000, 0.5, 5, {1.5f, 0, 2}},  // 10 units in 2 s
      {{0, 0, 0}, {6, 0, 8}, 2000, 2.0, 5, {6, 0, 8}},     // arrived
      {{0, 0, 0}, {6, 0, 8}, 2000, 9.0, 5, {6, 0, 8}},     // stays at the end
      {{1, 5, 1}, {1, 3, 5}, 500, 0.25, 8, {1, 0, 3}},     // heights ignored
      {{0, 0, 0}, {3, 0, 4}, 0, 0.0, 0, {3, 0, 4}},        // moveTime 0: there at once
      {{2, 0, 2}, {2, 0, 2}, 1000, 0.0, 0, {2, 0, 2}},     // no distance
  };
  for (const Case& c : cases) {
    battle::GroundMove move(c.from, c.to, c.moveTime);
    EXPECT_FLOAT_EQ(move.speed, c.speed);
    Vector3 at = move.At(c.seconds);
    EXPECT_NEAR(at.x, c.at.x, 1e-5);
    EXPECT_NEAR(at.y, c.at.y, 1e-5);
    EXPECT_NEAR(at.z, c.at.z, 1e-5);
  }
}

TEST(BattleTypeTableTest, RecordedPkAndKindNameByType) {
  using T = battle::BattleTypeTable;
  using A = cfg::ActivityType;
  // A kind is named either by an activity id or by a text id. The other half stays 0, and both are
  // 0 when the type has no name.
  struct Case {
    int type;
    bool recorded, pk;
    battle::BattleKindName name;
  };
  // The three answers are independent columns. Type 8 is recorded but has no name, while types 6
  // and 11 have a name but are not recorded. Types outside the table, such as -1, give false and
  // an empty name instead of failing.
  const Case cases[] = {
      {0, false, false, {}},
      {1, true, true, {A::MenPaiTiaoZhan, 0}},
      {2, true, false, {0, T::TTS_BATTLE_TYPE_ZHUXIAN}},
      {3, true, false, {A::YuZhuLin, 0}},
      {4, true, true, {A::LuanDouTang, 0}},
      {5, true, true, {A::BangPaiLianSai, 0}},
      {6, false, false, {0, T::TTS_BATTLE_TYPE_MINE}},
      {7, true, false, {A::MingXiangXiuLian, 0}},
      {8, true, false, {}},
      {9, true, true, {A::XueZhanDaoDi, 0}},
      {10, true, true, {0, T::TTS_BATTLE_TYPE_FRIEND}},
      {11, false, false, {0, T::TTS_BATTLE_TYPE_BAOXIANG}},
      {12, true, false, {A::JingYingBoss, 0}},
      {13, true, true, {A::WenQuan, 0}},
      {14, true, false, {0, T::TTS_BATTLE_TYPE_FESTIVAL_BOSS}},
      {15, false, false, {}},
      {19, false, false, {}},
      {22, false, false, {}},
      {23, false, false, {}},
      {-1, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(T::getBattleTypeIsRecord(c.type), c.recorded);
    EXPECT_EQ(T::BattleTypeIsPk(c.type), c.pk);
    // The battle id matters only for type 2. Id 0 has no chapter row, so type 2 falls back to its
    // fixed text here.
    EXPECT_EQ(T::KindName(c.type, 0), c.name);
  }
}

TEST(BattleTypeTableTest, ChapterBattlesAreNamedByTheirIdRange) {
  using A = cfg::ActivityType;
  struct Case {
    int battleId, activity;
  };
  // The ids sit on and just past the edges of the ranges: 11005 is still YeLangKu and 11006 is
  // not. One activity can own several separate ranges, as 11005 and 11023 show. An id outside
  // them, 0 included, gives KaiZongDaDian.
  const Case cases[] = {
      {11000, A::KaiZongDaDian},      {11001, A::YeLangKu},           {11005, A::YeLangKu},
      {11006, A::KaiZongDaDian},      {11023, A::YeLangKu},           {11026, A::KaiZongDaDian},
      {11045, A::YeLangKu},           {11201, A::JinFuDaZhan},        {11224, A::JinFuDaZhan},
      {11225, A::KaiZongDaDian},      {11244, A::JinFuDaZhan},        {170001, A::ShaMoLvZhou},
      {170134, A::ShaMoLvZhou},       {170135, A::KaiZongDaDian},     {170234, A::ShaMoLvZhou},
      {180001, A::JingZhongHuanJing}, {180015, A::JingZhongHuanJing}, {180016, A::KaiZongDaDian},
      {180025, A::JingZhongHuanJing}, {181001, A::FuQiFuBen},         {181014, A::FuQiFuBen},
      {181024, A::FuQiFuBen},         {181025, A::KaiZongDaDian},     {0, A::KaiZongDaDian},
  };
  for (const Case& c : cases)
    EXPECT_EQ(battle::BattleTypeTable::ChapterActivity(c.battleId), c.activity) << c.battleId;
}

TEST_F(BattleFieldTest, ATaskBattleIsNamedByChapterOnlyWhenItsRowIsAChapter) {
  using T = battle::BattleTypeTable;
  // A row's kind decides before the ranges do. 11023 is a chapter inside a range; 11026 is a
  // chapter outside them and gets the default activity; 11024 is a normal battle and keeps the
  // task text, as does 99, which has no row at all.
  cfg::BattleCfg chapter;
  chapter.id = 11023;
  chapter.kind = cfg::BattleKind::Chapter;
  cfg::BattleCfg normal;
  normal.id = 11024;
  normal.kind = cfg::BattleKind::Normal;
  cfg::BattleCfg otherChapter;
  otherChapter.id = 11026;
  otherChapter.kind = cfg::BattleKind::Chapter;
  audiotest::SetRows(std::vector<cfg::BattleCfg>{chapter, normal, otherChapter});
  EXPECT_EQ(T::KindName(2, 11023), (battle::BattleKindName{cfg::ActivityType::YeLangKu, 0}));
  EXPECT_EQ(T::KindName(2, 11026), (battle::BattleKindName{cfg::ActivityType::KaiZongDaDian, 0}));
  EXPECT_EQ(T::KindName(2, 11024), (battle::BattleKindName{0, T::TTS_BATTLE_TYPE_ZHUXIAN}));
  EXPECT_EQ(T::KindName(2, 99), (battle::BattleKindName{0, T::TTS_BATTLE_TYPE_ZHUXIAN}));
  // Only task battles look at the chapter ranges.
  EXPECT_EQ(T::KindName(6, 11023), (battle::BattleKindName{0, T::TTS_BATTLE_TYPE_MINE}));
}

TEST(BattleTypeTableTest, AnActivityNamesTheKindShownAndSpokenInItsOwnForms) {
  // The two methods answer with different words, so the result shows which one was asked and with
  // which activity id.
  struct Names : hub::IActivities {
    std::string ActivityName(int id) override { return "shown " + std::to_string(id); }
    std::string ActivityTTSName(int id) override { return "spoken " + std::to_string(id); }
  };
  testsupport::FakeProvider<hub::IActivities, Names> names;
  const std::string activity = std::to_string(cfg::ActivityType::YuZhuLin);
  // Type 3 is named by an activity, so the text comes from the activities provider, and the last
  // argument chooses the spoken form over the shown one. Type 0 has no name and gives an empty
  // string.
  EXPECT_EQ(battle::BattleTypeTable::getBattleType(3, 0, false), "shown " + activity);
  EXPECT_EQ(battle::BattleTypeTable::getBattleType(3, 0, true), "spoken " + activity);
  EXPECT_EQ(battle::BattleTypeTable::getBattleType(0, 0, false), "");
}

}  // namespace

}  // namespace battle_field_test
