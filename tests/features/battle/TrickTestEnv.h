#pragma once
// The fixture of the trick tests: the audio fixture (fake clock, recording audio backend, fake
// speech engine) with a battle laid out on it: the action controller and the battle tree, a
// field whose seats and centres stand at known points, fighters built from the model, the
// player's role, and tables written by the table writer. Run() steps frames and keeps a
// timeline of what was heard: "<ms> play s20", "<ms> release s20", "<ms> say <text>", with the
// time counted from Start().

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestEnv.h"
#include "config/BattleEnums.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "features/battle/ActionController.h"
#include "features/battle/ActionSerial.h"
#include "features/battle/ActionTrick.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleProvider.h"
#include "features/battle/FighterController.h"
#include "features/battle/FighterRoster.h"
#include "features/battle/TrickWorkflow.h"
#include "hub/Hub.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"

namespace tricktest {

using battle::msg::FighterInfo;
using engine::SceneObject;
using engine::Vector3;

constexpr std::int64_t kRoleId = 5001;  // the player, white seat 1
constexpr std::int64_t kAlly = 7002;    // white seat 2
constexpr std::int64_t kWolf = 8001;    // black seat 1
constexpr std::int64_t kBear = 8002;    // black seat 2
constexpr int kGuideBattle = 90, kGainBattle = 91;

struct Role : hub::IRole {
  std::int64_t RoleId() override { return 5001; }
};

inline FighterInfo Fighter(std::int64_t id, int side, int seat, int type, int cfgId,
                           const std::string& name = "server name") {
  FighterInfo f;
  f.fighterId = id;
  f.side = side;
  f.seat = seat;
  f.type = type;
  f.cfgId = cfgId;
  f.name = name;
  return f;
}

// Seat k of the player's side at x = -k, the other side's at x = +k, both at z = 2k; the
// centres at x = -5 (self), +5 (enemy) and 0 (field), z = 0.
inline Vector3 SeatPos(bool self, int seat) {
  return {self ? -static_cast<float>(seat) : static_cast<float>(seat), 0,
          2.0f * static_cast<float>(seat)};
}

inline cfg::TrickPhaseCfg Phase(int id, int type, int order, int duration, int audio1,
                                int audio2 = 0, int audioPos = cfg::TrickAudioPos::Center) {
  cfg::TrickPhaseCfg r;
  r.id = id;
  r.type = type;
  r.order = order;
  r.duration = duration;
  r.audioCfgId1 = audio1;
  r.audioCfgId2 = audio2;
  r.audioPos = audioPos;
  return r;
}

inline cfg::TrickCfg Trick(int id, std::vector<int32_t> phases, std::vector<int32_t> simple = {},
                           bool ifSelectTarget = false) {
  cfg::TrickCfg r;
  r.id = id;
  r.listPhaseCfgId = std::move(phases);
  r.listSimplePhaseCfgId = std::move(simple);
  r.ifSelectTarget = ifSelectTarget;
  return r;
}

template <class M>
std::shared_ptr<M> Msg(std::int64_t fighterId) {
  auto m = std::make_shared<M>();
  m->fighterId = fighterId;
  return m;
}

}  // namespace tricktest

class TrickTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    using namespace tricktest;
    hub::Hub::Install<hub::IRole>(std::make_shared<Role>(), "test");
    battle::BattleProvider::Install();
    cfg::Consts::GAIN_EXTRA_TIME = 500;
    cfg::Consts::GAIN_GUIDE_EXTRA_TIME = 1000;
    cfg::Consts::HIT_DURATION = 200;
    cfg::Consts::BATTLE_CFG_ID_GUIDE = kGuideBattle;
    cfg::Consts::BATTLE_CFG_ID_GAIN = kGainBattle;

    // Sounds 20 to 29 are 3D one-shots, 30 loops; 40 takes the caster's voice postfix.
    std::vector<cfg::AudioCfg> audio;
    for (int id = 20; id <= 29; ++id)
      audio.push_back(audiotest::Row(id, cfg::AudioType::MinorFX3D, 1));
    audio.push_back(audiotest::Row(30, cfg::AudioType::MinorFX3D, 1, true));
    cfg::AudioCfg voice = audiotest::Row(40, cfg::AudioType::MinorFX3D, 1);
    voice.hasPostfix = true;
    audio.push_back(voice);
    audiotest::SetRows(audio);

    std::vector<cfg::Strings> texts;
    auto text = [&](int id, const char* content) {
      cfg::Strings s;
      s.id = id;
      s.content = content;
      texts.push_back(s);
    };
    text(battle::ActionTrick::TTS_TARGET_ALL, "{0} strikes everyone");
    text(battle::ActionTrick::TTS_TARGET_ONE, "{0} strikes {1}");
    text(battle::ActionTrickPhase::TTS_HIT_GUIDE, "now hit back");
    audiotest::SetRows(texts);

    cfg::MonsterCfg wolf;
    wolf.id = 300;
    wolf.name = "wolf";
    wolf.height = 100;
    wolf.skillPostfix = "_ms";
    cfg::MonsterCfg bear = wolf;
    bear.id = 301;
    bear.name = "bear";
    audiotest::SetRows(std::vector<cfg::MonsterCfg>{wolf, bear});
    cfg::RoleCfg role;
    role.id = 1;
    role.height = 100;
    role.postfix = "_r1";
    audiotest::SetRows(std::vector<cfg::RoleCfg>{role});

    controllers = engine::SceneObject::Create("controllers");
    ctl = &controllers->AddComponent<ActionController>();
    spokenToken =
        TTSController::OnSpokenText.Add([this](const std::string& t) { Note("say " + t); });
  }

  void TearDown() override {
    TTSController::OnSpokenText.Remove(spokenToken);
    AudioFixture::TearDown();
  }

  // Lays out the battle: the player's fighter (unless watching), an ally and two monsters.
  void Battle(bool watching = false, const std::string& allyName = "Wu") {
    using namespace tricktest;
    using FC = battle::FighterController;
    std::vector<FighterInfo> fighters{Fighter(kAlly, 0, 2, FC::Player, 1, allyName),
                                      Fighter(kWolf, 1, 1, FC::Monster, 300),
                                      Fighter(kBear, 1, 2, FC::Monster, 301)};
    if (!watching) fighters.push_back(Fighter(kRoleId, 0, 1, FC::Player, 1, "Li"));
    battle::FighterRoster::Instance().Store(fighters, kRoleId);
    SceneObject* field = SceneObject::Create(battle::BattleField::kObjectName);
    SceneObject* self = SceneObject::Create("SelfSeats", field);
    SceneObject* enemy = SceneObject::Create("EnemySeats", field);
    for (int seat = 1; seat <= 4; ++seat) {
      SceneObject::Create(std::to_string(seat), self)->SetPosition(SeatPos(true, seat));
      SceneObject::Create(std::to_string(seat), enemy)->SetPosition(SeatPos(false, seat));
    }
    SceneObject::Create("SelfCenter", field)->SetPosition({-5, 0, 0});
    SceneObject::Create("EnemyCenter", field)->SetPosition({5, 0, 0});
    SceneObject::Create("FieldCenter", field)->SetPosition({0, 0, 0});
    for (const char* name : {"Ear", "SelfEscape", "EnemyEscape", "CameraGo"})
      SceneObject::Create(name, field);
    SceneObject* model = SceneObject::Create("Fighter");
    SceneObject* root = SceneObject::Create("root", model);
    SceneObject::Create("mouth", root)->SetLocalPosition({0, 1.6f, 0});
    SceneObject::Create("feet", root);
    SceneObject::Create("arms", root)->SetLocalPosition({0, 1.2f, 0});
    // The fighters only: the rest of the scene's building (its acknowledgement to the server,
    // the battle panel) is not what these tests look at.
    battle::FighterRoster::Instance().Build(model);
    Mgr().initActions();
  }

  static battle::BattleMgr& Mgr() { return battle::BattleMgr::Instance(); }
  static battle::FighterController* FC(std::int64_t id) { return Mgr().GetFighterController(id); }

  template <class T>
  static void Rows(const std::vector<T>& rows) {
    audiotest::SetRows(rows);
  }

  // A closed cast of trick `trickCfgId` by `caster` with the effects gathered.
  static std::shared_ptr<battle::TrickWorkflow> Cast(
      std::int64_t caster, int trickCfgId, std::vector<std::shared_ptr<Net::Message>> effects = {},
      int targetSide = 1, int finalSeat = 1, int mask = 0) {
    auto w = std::make_shared<battle::TrickWorkflow>();
    w->fighterId = caster;
    w->trickCfgId = trickCfgId;
    w->targetSide = targetSide;
    w->initTargetSeat = w->finalTargetSeat = finalSeat;
    w->equipMaskId = mask;
    w->listMessage = std::move(effects);
    w->Init(Mgr().SerialBId());
    w->AcquireTargetIds();
    return w;
  }

  // Appends the trick to the event serial as the battle manager does and starts the clock of
  // the timeline.
  std::shared_ptr<battle::ActionTrick> Start(std::shared_ptr<battle::TrickWorkflow> workflow,
                                             bool isEnemy = false, bool skip = false) {
    auto trick = std::dynamic_pointer_cast<battle::ActionTrick>(
        ctl->CreateAction(Oskaro::Action::Type::Trick, Mgr().SerialAId()));
    EXPECT_NE(trick, nullptr);
    trick->Init(std::move(workflow), isEnemy, skip);
    t0 = engine::Clock::Time();
    timeline.clear();
    backend->ClearCalls();
    seen.clear();
    return trick;
  }

  int Now() const { return static_cast<int>(std::lround((engine::Clock::Time() - t0) * 1000.0)); }
  void Note(const std::string& what) { timeline.push_back(std::to_string(Now()) + " " + what); }

  // One frame; then what the backend played and which sounds left the audio controller. A
  // speech ends half a second after it began.

 public:
  void Step() {
    engine::Engine::RunFrame();
    for (const std::string& call : backend->Calls()) {
      if (call.rfind("Play ", 0) != 0) continue;
      std::string name = call.substr(call.rfind('|') + 1);
      name = name.substr(0, name.find('.'));
      Note("play " + name);
    }
    backend->ClearCalls();
    std::map<const Audio*, int> live;
    for (auto* set : {&ac->Sounds2D(), &ac->Sounds3D()})
      for (const auto& a : *set)
        if (a->audioCfg) live[a.get()] = a->audioCfg->id;
    // The sounds a frame released, by id: their addresses say nothing of an order.
    std::vector<int> released;
    for (const auto& [audio, id] : seen)
      if (!live.count(audio)) released.push_back(id);
    std::sort(released.begin(), released.end());
    for (int id : released) Note("release s" + std::to_string(id));
    seen = live;
    if (speech->IsSpeaking()) {
      if (speech->CurrentId() != speakingId) {
        speakingId = speech->CurrentId();
        speakingSince = engine::Clock::Time();
      } else if (engine::Clock::Time() - speakingSince >= 0.5 - 1e-9) {
        speech->QueueFinish();
      }
    }
  }

 protected:
  void Run(double seconds) {
    const double end = engine::Clock::Time() + seconds;
    while (engine::Clock::Time() < end - 1e-9) Step();
  }
  // Runs until the action has finished (at most `seconds`); the time it finished, or -1.
  int RunUntilFinished(const std::shared_ptr<Oskaro::Action>& action, double seconds = 10) {
    const double end = engine::Clock::Time() + seconds;
    while (!action->IsFinished() && engine::Clock::Time() < end) Step();
    return action->IsFinished() ? Now() : -1;
  }
  // The timeline's entries that contain `what`.
  std::vector<std::string> Heard(const std::string& what = "") const {
    std::vector<std::string> out;
    for (const std::string& e : timeline)
      if (e.find(what) != std::string::npos) out.push_back(e);
    return out;
  }

  engine::SceneObject* controllers = nullptr;
  std::uint64_t spokenToken = 0;
  ActionController* ctl = nullptr;
  double t0 = 0;
  std::vector<std::string> timeline;
  std::map<const Audio*, int> seen;
  std::string speakingId;
  double speakingSince = 0;
};
