#pragma once
// BattleFeed: the battle family's messages, fed from bytes through the battle manager's
// handlers, the playback they build and, at the end, the narration of everything fed, on fake
// clocks. The fuzz target fuzz_battle runs it on every input; the battle tests write its seed
// corpus with Encode and run each seed through it (so the sanitizer build plays them too).
//
// The input is a list of records: one byte, whose low six bits pick a message of the battle
// family and the arena's drop info (by its place in type order) and whose high two bits say how
// far both clocks move after it (0, 0.1, 1 or 5 s, one frame); a 16-bit little-endian length;
// that many bytes of body (cut short at the end of the input). A body that does not decode
// skips its record. After the last record the battle's scene is told that it could not be
// entered and the playback runs on for a while.
//
// Every input starts from a fresh client state (engine::Resets::ResetAll): a role, a map that
// stays loading until the input ends, a battle row, tricks with and without a result phase, a
// monster, a buddy, the battle field and the fighter model, the playback's action controller.
// Nothing is sent (there is no connection), nothing is written (there is no data folder).
// Nothing may crash, hang or grow without bound.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/BattleEnums.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleNarration.h"
#include "features/battle/BattleProvider.h"
#include "net/BloodyMsg.h"
#include "features/battle/FighterRoster.h"
#include "fuzz/FamilyFeed.h"
#include "hub/Hub.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "net/Message.h"
#include "net/MessageRegistry.h"

namespace battlefeed {

constexpr std::int64_t kRoleId = 5001;
constexpr int kBattleCfgId = 10;
constexpr int kRoleMap = 1;
// Tricks: 7 has a sound phase and a result phase, 8 a sound phase only, 9 no phase at all.
constexpr int kTrickWithResult = 7, kTrickWithoutResult = 8, kTrickWithoutPhases = 9;
constexpr int kMonsterCfgId = 300, kBuddyCfgId = 400;
constexpr std::size_t kMaxRecords = 512;
constexpr double kSteps[4] = {0, 0.1, 1, 5};

// The messages a record may pick, in type order.
inline const std::vector<std::shared_ptr<const Net::Message>>& Prototypes() {
  static const std::vector<std::shared_ptr<const Net::Message>> list = [] {
    Net::MessageRegistry registry;
    battle::msg::Register(registry);
    bloody::msg::Register(registry);
    std::vector<std::shared_ptr<const Net::Message>> out;
    for (const auto& [type, proto] : registry.All()) out.push_back(proto);
    return out;
  }();
  return list;
}

// The record byte of a message type (step 0), or -1 when the feed cannot pick it.
inline int PickOf(std::int32_t type) {
  const auto& list = Prototypes();
  for (std::size_t i = 0; i < list.size() && i < 64; ++i)
    if (list[i]->getType() == type) return static_cast<int>(i);
  return -1;
}

// The input that feeds these messages, each followed by a move of the clocks of kSteps[step].
inline std::vector<std::uint8_t> Encode(const std::vector<const Net::Message*>& messages,
                                        int step = 2) {
  std::vector<std::uint8_t> out;
  for (const Net::Message* m : messages) {
    const int pick = PickOf(m->getType());
    if (pick < 0) continue;
    Share::Octets body;
    m->marshal(body);
    const std::vector<std::uint8_t> bytes = body.toVector();
    out.push_back(static_cast<std::uint8_t>(pick | ((step & 3) << 6)));
    out.push_back(static_cast<std::uint8_t>(bytes.size() & 0xff));
    out.push_back(static_cast<std::uint8_t>((bytes.size() >> 8) & 0xff));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

struct Role : hub::IRole {
  std::int64_t RoleId() override { return kRoleId; }
  int MapCfgId() override { return kRoleMap; }
};

// The battle's map loads until the input ends, and then fails: the playback runs meanwhile on
// the field built by hand, and every scene change ends with the input.
struct World : hub::IWorld {
  bool finished = false;
  bool IsReady() override { return true; }
  int MapCfgId() override { return kRoleMap; }
  bool Load(int) override { return true; }
  engine::Routine Wait() override {
    while (!finished) co_await engine::NextFrame();
  }
  bool Loaded() override { return false; }
};

// What one input came to.
struct Outcome {
  std::vector<std::shared_ptr<Net::Message>> fed;  // the messages that decoded, in order
  // The battle's result was played and its tree has ended (before the scene change failed).
  bool resultPlayed = false;
  // The last battle could not be shown (and its messages were dropped).
  bool notShown = false;
};

class Feed {
 public:
  Feed() {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    familyfeed::StartClocks();
    world = std::make_shared<World>();
    hub::Hub::Install<hub::IRole>(std::make_shared<Role>(), "feed");
    hub::Hub::Install<hub::IWorld>(world, "feed");
    hub::Hub::Install<hub::IBattle>(std::make_shared<battle::BattleProvider>(), "battle");
    engine::SceneObject::Create("controllers")->AddComponent<ActionController>();
    Tables();
    Field();
  }
  ~Feed() { engine::Resets::ResetAll(); }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  // Feeds one input.
  Outcome Run(const std::uint8_t* data, std::size_t size) {
    battle::BattleMgr& mgr = battle::BattleMgr::Instance();
    mgr.Init();
    const auto& protos = Prototypes();
    std::vector<std::shared_ptr<Net::Message>> fed;
    std::size_t pos = 0;
    for (std::size_t n = 0; pos < size && n < kMaxRecords && !protos.empty(); ++n) {
      const std::uint8_t head = data[pos++];
      std::size_t length = 0;
      if (pos < size) length = data[pos++];
      if (pos < size) length |= static_cast<std::size_t>(data[pos++]) << 8;
      if (auto m = familyfeed::Decoded(*protos[(head & 0x3f) % protos.size()], data, size, pos,
                                       length)) {
        fed.push_back(m);
        m->handle();
        // The scene of a battle that is shown: its fighters on the field.
        if (m->getType() == battle::msg::SBattleInfo::TYPE && mgr.InBattle)
          battle::FighterRoster::Instance().Build(model);
      }
      Frame(kSteps[head >> 6]);
    }
    // The playback runs on; then the scene changes end.
    for (int i = 0; i < 120; ++i) Frame(0.5);
    Outcome outcome;
    ActionController* controller = ActionController::Instance();
    outcome.resultPlayed = mgr.IsBattleFinished && mgr.PendingWorkflows() <= 0 &&
                           controller != nullptr &&
                           controller->GetAction(mgr.RootSerialId()) == nullptr;
    outcome.notShown = mgr.BattleNotShown();
    world->finished = true;
    for (int i = 0; i < 20; ++i) Frame(0.5);
    try {
      battle::BattleNarration(fed, kRoleId).Run();
    } catch (const std::runtime_error&) {
      // A stream that makes no record says so; that is all.
    }
    mgr.Reset();
    outcome.fed = std::move(fed);
    return outcome;
  }

 private:
  static void Frame(double seconds) { familyfeed::Frame(seconds); }

  static void Tables() {
    cfg::BattleCfg battleRow;
    battleRow.id = kBattleCfgId;
    battleRow.selectTime = 15000;
    battleRow.canSurrender = true;
    cfg::BattleCfg::Load(tools::TableWriter::Write(std::vector<cfg::BattleCfg>{battleRow}));
    auto phase = [](int id, int type, int order) {
      cfg::TrickPhaseCfg p;
      p.id = id;
      p.type = type;
      p.order = order;
      p.duration = 300;
      p.audioCfgId1 = 20;
      p.audioPos = cfg::TrickAudioPos::Target;
      p.moveType = id == 1 ? cfg::TrickMoveType::Back : cfg::TrickMoveType::None;
      p.moveTime = 200;
      return p;
    };
    cfg::TrickPhaseCfg::Load(tools::TableWriter::Write(std::vector<cfg::TrickPhaseCfg>{
        phase(1, cfg::TrickPhaseType::Sound, 1), phase(2, cfg::TrickPhaseType::Result, 2)}));
    auto trick = [](int id, std::vector<int32_t> phases, int atkType) {
      cfg::TrickCfg t;
      t.id = id;
      t.name = t.battleRecordName = "trick " + std::to_string(id);
      t.listPhaseCfgId = phases;
      t.listSimplePhaseCfgId = std::move(phases);
      t.atkType = atkType;
      t.ifSelectTarget = id == kTrickWithResult;
      return t;
    };
    cfg::TrickCfg::Load(tools::TableWriter::Write(std::vector<cfg::TrickCfg>{
        trick(kTrickWithResult, {1, 2}, 0), trick(kTrickWithoutResult, {1}, 1),
        trick(kTrickWithoutPhases, {}, 0)}));
    cfg::MonsterCfg monster;
    monster.id = kMonsterCfgId;
    monster.name = "wolf";
    cfg::MonsterCfg::Load(tools::TableWriter::Write(std::vector<cfg::MonsterCfg>{monster}));
    cfg::BuddyCfg buddy;
    buddy.id = kBuddyCfgId;
    buddy.name = "sister";
    cfg::BuddyCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyCfg>{buddy}));
  }

  // The battle map's field (four seats a side, the centres) and the fighter model.
  void Field() {
    using engine::SceneObject;
    SceneObject* field = SceneObject::Create(battle::BattleField::kObjectName);
    SceneObject* self = SceneObject::Create("SelfSeats", field);
    SceneObject* enemy = SceneObject::Create("EnemySeats", field);
    for (int seat = 1; seat <= 4; ++seat) {
      SceneObject::Create(std::to_string(seat), self)->SetPosition({-1.0f * seat, 0, 2.0f * seat});
      SceneObject::Create(std::to_string(seat), enemy)->SetPosition({1.0f * seat, 0, 2.0f * seat});
    }
    for (const char* name :
         {"SelfCenter", "EnemyCenter", "FieldCenter", "Ear", "SelfEscape", "EnemyEscape"})
      SceneObject::Create(name, field);
    model = SceneObject::Create("Fighter");
    SceneObject* body = SceneObject::Create("root", model);
    for (const char* point : {"mouth", "feet", "arms"}) SceneObject::Create(point, body);
    engine::Engine::RunFrame();
  }

  std::shared_ptr<World> world;
  engine::SceneObject* model = nullptr;
};

}  // namespace battlefeed
