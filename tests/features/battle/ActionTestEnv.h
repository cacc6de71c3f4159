#pragma once
// The fixture of the playback actions' tests: a battle on the fake clock (frames of 1/30 s)
// with its field, fighters, action tree and tables, the speech controller on the fake speech
// engine (every utterance lasts speechSeconds), the recording audio backend (every clip lasts
// clipLength), a connection to a scripted game server, and the two battle panels as recording
// stand-ins.
//
// What the battle does is read as one table in order: "<time> speak <text>" (a speech starts;
// "refused" for one the controller refused), "<time> sound <clip>" (a clip starts),
// "<time> send <message>" (a message leaves the client). Sends are placed by a marker the
// fixture sends after every frame, so each lands in the frame that sent it, after that frame's
// speech and sound.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/LoadMgr.h"
#include "audio/AudioTestEnv.h"
#include "config/BattleTables.h"
#include "config/RoleTables.h"
#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "engine/SpokenLines.h"
#include "engine/Zip.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "features/battle/Action.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleProvider.h"
#include "net/BloodyMsg.h"
#include "features/battle/FighterController.h"
#include "features/battle/FighterRoster.h"
#include "hub/Hub.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"
#include "ui/View.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace actiontest {

constexpr std::int64_t kRoleId = 5001;
constexpr int kBattleCfg = 700;
constexpr int kGuideBattleCfg = 701;
constexpr int kGainBattleCfg = 702;
// Sounds: the blows' cries, the death cry, a monster's opening cry, the encounter.
constexpr int kHit1 = 41, kHit2 = 42, kHit3 = 43, kDie = 44, kOpening = 45, kEncounter = 46;
constexpr int kMonster = 300, kQuietMonster = 301, kLoudMonster = 302;
constexpr int kOpening2 = 47;
constexpr int kHitMs = 500;

// The texts of the strings table: "<id>" plus its arguments, so a line shows where it came
// from.
inline const std::vector<int> kTextIds = {
    1401, 1402, 1403, 1405, 1413, 1414, 1415, 1416, 1421, 1425, 1430, 1445, 1446, 1448,
    1449, 1450, 1454, 1456, 1457, 1497, 1500, 4835, 4839, 4840, 4841, 9012, 9013, 9014};

struct Shown {
  static inline std::vector<std::string> calls;
  static inline std::map<std::string, std::any> params;
};

// A panel standing in under its class name: records its shows (with their parameter) and hides.
class RecordingPanel : public ui::View {
 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    Shown::calls.push_back("show " + Owner().Name());
    Shown::params[Owner().Name()] = param;
  }
  void onHide(ui::ViewType) override { Shown::calls.push_back("hide " + Owner().Name()); }
  void onDestroy() override {}
};
class BattlePanel : public RecordingPanel {
 public:
  static constexpr const char* kName = "BattlePanel";
};
class BattleResultPanel : public RecordingPanel {
 public:
  static constexpr const char* kName = "BattleResultPanel";
};

class FakeRole : public hub::IRole {
 public:
  std::int64_t id = kRoleId;
  std::int64_t RoleId() override { return id; }
  // The role names the schools; school 2 is the only one these battles have.
  std::string GetMenPai(int menPai, bool isTTS) override {
    return menPai == 2 ? std::string(isTTS ? "<school2>" : "school2") : std::string();
  }
};

inline battle::msg::FighterInfo Fighter(std::int64_t id, int side, int seat,
                                        int type = battle::msg::FighterInfo::Monster,
                                        int cfgId = kMonster) {
  battle::msg::FighterInfo f;
  f.fighterId = id;
  f.side = side;
  f.seat = seat;
  f.type = type;
  f.cfgId = cfgId;
  f.name = "f" + std::to_string(id);
  f.hp = f.initHp = 100;
  return f;
}

}  // namespace actiontest

class ActionTest : public AudioFixture {
 protected:
  using Type = Oskaro::Action::Type;

  void SetUp() override {
    AudioFixture::SetUp();
    engine::Log::SetMuted(true);
    actiontest::Shown::calls.clear();
    actiontest::Shown::params.clear();
    SetBattleTables();
    role = std::make_shared<actiontest::FakeRole>();
    hub::Hub::Install<hub::IRole>(role, "test");
    battle::BattleProvider::Install();
    SetUpPanels();
    ConnectToServer();

    engine::SpokenLines::SetSink([this](const std::string& line) { Note(Spoken(line)); });
    // Every utterance ends speechSeconds after it started.
    engine::Engine::AddFrameService([this] {
      if (!speech->IsSpeaking()) return;
      if (speech->CurrentId() != speakingId) {
        speakingId = speech->CurrentId();
        speakingSince = engine::Clock::Time();
      }
      if (engine::Clock::Time() - speakingSince >= speechSeconds - 1e-6) speech->QueueFinish();
    });
    controllersGo = engine::SceneObject::Create("controllers");
    controllersGo->AddComponent<ActionController>();
    Frames(1);
    backendSeen = backend->Calls().size();
  }

  void TearDown() override {
    if (HasFailure())
      for (const std::string& row : table) std::fprintf(stderr, "  row: %s\n", row.c_str());
    engine::SpokenLines::SetSink(nullptr);
    OnlineMgr::Ins().Close();
    OnlineMgr::Reset();
    AuthMgr::Reset();
    battle::BattleMgr::Instance().release();
    hub::Hub::Install<hub::IRole>(nullptr, "test");
    AudioFixture::TearDown();
  }

  void SetBattleTables() {
    using C = cfg::Consts;
    C::HIT_DURATION = actiontest::kHitMs;
    C::BATTLE_CONSTANT_CFG_ID = 1;
    C::BATTLE_CFG_ID_GUIDE = actiontest::kGuideBattleCfg;
    C::BATTLE_CFG_ID_GAIN = actiontest::kGainBattleCfg;
    C::BATTLE_FLEE_SPEED = 3;
    std::vector<cfg::Strings> texts;
    for (int id : actiontest::kTextIds) {
      cfg::Strings s;
      s.id = id;
      s.content = "<" + std::to_string(id) + ">";
      if (id == 1405 || id == 1497 || (id >= 4835 && id <= 4841)) s.content += "{0}";
      if (id == 1500) s.content += "{0},{1}";
      texts.push_back(s);
    }
    audiotest::SetRows(texts);
    std::vector<cfg::AudioCfg> sounds;
    for (int id : {actiontest::kHit1, actiontest::kHit2, actiontest::kHit3, actiontest::kDie,
                   actiontest::kOpening, actiontest::kOpening2})
      sounds.push_back(audiotest::Row(id, cfg::AudioType::MinorFX3D, 1));
    sounds.push_back(audiotest::Row(actiontest::kEncounter, cfg::AudioType::MinorFX2D, 0));
    audiotest::SetRows(sounds);
    cfg::BattleConstantCfg constants;
    constants.id = 1;
    constants.listHitAudioCfgId = {actiontest::kHit1, actiontest::kHit2, actiontest::kHit3};
    constants.dieAudioCfgId = actiontest::kDie;
    audiotest::SetRows(std::vector<cfg::BattleConstantCfg>{constants});
    std::vector<cfg::BattleCfg> battles;
    for (int id :
         {actiontest::kBattleCfg, actiontest::kGuideBattleCfg, actiontest::kGainBattleCfg}) {
      cfg::BattleCfg b;
      b.id = id;
      b.name = "battle" + std::to_string(id);
      b.enterTips = "<enter>";
      b.encounterAudioCfgId = actiontest::kEncounter;
      b.recommendCombat = 1234;
      battles.push_back(b);
    }
    audiotest::SetRows(battles);
    cfg::MonsterCfg monster;
    monster.id = actiontest::kMonster;
    monster.name = "wolf";
    monster.height = 180;
    monster.openingAudioCfgId = actiontest::kOpening;
    cfg::MonsterCfg quiet = monster;
    quiet.id = actiontest::kQuietMonster;
    quiet.name = "mole";
    quiet.openingAudioCfgId = 0;
    cfg::MonsterCfg loud = monster;
    loud.id = actiontest::kLoudMonster;
    loud.name = "bear";
    loud.openingAudioCfgId = actiontest::kOpening2;
    audiotest::SetRows(std::vector<cfg::MonsterCfg>{monster, quiet, loud});
    cfg::RoleCfg body;
    body.id = 1;
    body.height = 170;
    audiotest::SetRows(std::vector<cfg::RoleCfg>{body});
  }

  // The two battle panels as recording stand-ins, loaded from layouts the fixture writes.
  void SetUpPanels() {
    Utils::Init();
    LoadMgr::Instance().Init();
    engine::Engine::AddFrameService([] { LoadMgr::Instance().Update(); });
    engine::SceneObject* uiRoot = engine::SceneObject::Create("UI Root");
    uiRoot->AddComponent<engine::ui::UIRoot>().manualHeight = 640;
    auto* cam = engine::SceneObject::Create("Camera", uiRoot);
    cam->AddComponent<engine::ui::UICamera>();
    cam->AddComponent<engine::ui::UIPanel>();
    ViewManager::GetInstance().Init(uiRoot);
    ui::ViewRegistry views;
    views.AddView<actiontest::BattlePanel>();
    views.AddView<actiontest::BattleResultPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<actiontest::BattlePanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<actiontest::BattleResultPanel>());
    for (const char* name : {"BattlePanel", "BattleResultPanel"}) {
      engine::Json::Value layout = {{"name", name},
                                    {"components", {{{"type", "UIPanel"}, {"depth", 0}}}},
                                    {"children", engine::Json::Value::array()}};
      engine::ZipWriter zip;
      zip.AddText(engine::ui::Layout::AssetName(name), engine::Json::Dump(layout));
      auto file = root / "package" / engine::ui::Layout::BundlePath(name);
      std::filesystem::create_directories(file.parent_path());
      ASSERT_TRUE(zip.WriteTo(file));
    }
  }

  void ConnectToServer() {
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.ReadFrame());  // the login
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mgr.CurrentSession() == nullptr) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no session";
      std::this_thread::yield();
    }
  }

  // The battle: its fighters on a field of the loaded scene, the tree laid out, its state.
  void StartBattle(const std::vector<battle::msg::FighterInfo>& fighters, bool watching = false,
                   int battleCfgId = actiontest::kBattleCfg, int battleType = 2, int round = 1) {
    // A battle after another one: the first one's table is read (its markers are on the wire).
    ASSERT_TRUE(frameRows.empty()) << "read the last battle's table before the next one starts";
    role->id = watching ? 0 : actiontest::kRoleId;
    battle::FighterRoster& roster = battle::FighterRoster::Instance();
    roster.Store(fighters, role->id);
    engine::SceneObject* field = engine::SceneObject::Create(battle::BattleField::kObjectName);
    engine::SceneObject* self = engine::SceneObject::Create("SelfSeats", field);
    engine::SceneObject* enemy = engine::SceneObject::Create("EnemySeats", field);
    for (int seat = 1; seat <= 4; ++seat) {
      engine::SceneObject::Create(std::to_string(seat), self)
          ->SetPosition({-static_cast<float>(seat), 0, 0});
      engine::SceneObject::Create(std::to_string(seat), enemy)
          ->SetPosition({static_cast<float>(seat), 0, 0});
    }
    for (const char* name : {"SelfCenter", "EnemyCenter", "FieldCenter", "Ear", "CameraGo",
                             "AudioZoneBattle1", "AudioZoneBattle2"})
      engine::SceneObject::Create(name, field);
    engine::SceneObject::Create("SelfEscape", field)->SetPosition({-10, 0, -6});
    engine::SceneObject::Create("EnemyEscape", field)->SetPosition({10, 0, 6});
    engine::SceneObject* model = engine::SceneObject::Create("Fighter");
    engine::SceneObject* bodyRoot = engine::SceneObject::Create("root", model);
    for (const char* point : {"mouth", "feet", "arms"})
      engine::SceneObject::Create(point, bodyRoot);
    // The battle's state as its info set it, then the scene built as for a battle entered from
    // its start (its zones silent until the opening or a round switches one on); the round the
    // test plays follows.
    battle::BattleMgr& mgr = battle::BattleMgr::Instance();
    mgr.initActions();
    mgr.SetBattleForTest(9, battleCfgId, battleType, 0);
    mgr.InBattle = true;
    hub::Battle().Init(model);
    mgr.Round = round;
    // The panel's layout loads in the frames after the show.
    const ui::ViewType panel = ViewManager::Name2Type(actiontest::BattlePanel::kName);
    for (int i = 0; i < 30 && !ViewManager::GetInstance().IsShow(panel); ++i) Frames(1);
    EXPECT_TRUE(ViewManager::GetInstance().IsShow(panel));
    // The built scene acknowledges itself and shows the battle panel; neither is what these
    // tests look at, so the table and the panels' record start after them.
    EXPECT_EQ(SentSoFar(), std::vector<std::string>{"CEnterBattle"});
    actiontest::Shown::calls.clear();
    actiontest::Shown::params.clear();
    backendSeen = backend->Calls().size();
    start = engine::Clock::Time();
  }

  // What the client has sent since the last table (or the last call), read off the server up to
  // a marker.
  std::vector<std::string> SentSoFar() {
    OnlineMgr::Ins().Send(online::msg::KeepAlive());
    std::vector<std::string> sent;
    for (;;) {
      auto read = server.ReadFrame();
      if (!read) {
        ADD_FAILURE() << "the server lost the client's frames";
        break;
      }
      if (read->type == online::msg::KeepAlive::TYPE) break;
      sent.push_back(SentName(*read));
    }
    return sent;
  }

  battle::BattleMgr& Mgr() { return battle::BattleMgr::Instance(); }

  // A new action of the kind at the end of the event serial.
  template <class T>
  std::shared_ptr<T> Append(Type type) {
    auto action = std::dynamic_pointer_cast<T>(
        Mgr().GetActionController()->CreateAction(type, Mgr().SerialAId()));
    EXPECT_NE(action, nullptr);
    return action;
  }

  // Runs frames until the fake clock has moved on by seconds, noting the clips started and
  // sending a marker after each frame.
  void Play(double seconds) {
    const int n = static_cast<int>(seconds * 30.0 + 0.5);
    for (int i = 0; i < n; ++i) {
      engine::Engine::RunFrame();
      const auto& calls = backend->Calls();
      for (; backendSeen < calls.size(); ++backendSeen)
        if (calls[backendSeen].rfind("Play ", 0) == 0) Note("sound " + ClipId(calls[backendSeen]));
      frameRows.push_back(pending);
      pending.clear();
      frameTimes.push_back(Stamp());
      OnlineMgr::Ins().Send(online::msg::KeepAlive());
    }
  }

  // The table of everything so far: the sends read from the server and put into their frames.
  std::vector<std::string> Table() {
    std::size_t frame = 0;
    std::vector<std::vector<std::string>> sends(frameRows.size() + 1);
    while (frame < frameRows.size()) {
      auto read = server.ReadFrame();
      if (!read) {
        ADD_FAILURE() << "the server lost the client's frames at frame " << frame;
        break;
      }
      if (read->type == online::msg::KeepAlive::TYPE) {
        ++frame;
        continue;
      }
      sends[frame].push_back(SentName(*read));
    }
    table.clear();
    for (std::size_t i = 0; i < frameRows.size(); ++i) {
      for (const std::string& row : frameRows[i]) table.push_back(row);
      for (const std::string& send : sends[i]) table.push_back(frameTimes[i] + " send " + send);
    }
    frameRows.clear();
    frameTimes.clear();
    return table;
  }

  static std::string SentName(const testsupport::Frame& f) {
    using namespace battle::msg;
    if (f.type == CEnterBattle::TYPE) return "CEnterBattle";
    if (f.type == CIntroFinished::TYPE) return "CIntroFinished";
    if (f.type == COpeningFinished::TYPE) return "COpeningFinished";
    if (f.type == bloody::msg::CBloodyRewardTipsFinished::TYPE) return "CBloodyRewardTipsFinished";
    if (f.type == CPlayFinished::TYPE) {
      CPlayFinished m;
      Share::Octets body(f.body, Share::Octets::kDefaultCapacity);
      m.unmarshal(body);
      return "CPlayFinished round=" + std::to_string(m.round);
    }
    return "type " + std::to_string(f.type);
  }

  // "s45" of "Play res/platform/audio/sound/s45.ab|s45.wav".
  static std::string ClipId(const std::string& call) {
    std::string clip = call.substr(call.rfind('|') + 1);
    return clip.substr(0, clip.rfind('.'));
  }
  // The time of a row of the table, in seconds since the battle started.
  static double TimeOf(const std::string& row) { return std::stod(row.substr(0, row.find(' '))); }

  // Seconds since the battle started, two decimals.
  std::string Stamp() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", engine::Clock::Time() - start);
    return buf;
  }
  void Note(const std::string& what) { pending.push_back(Stamp() + " " + what); }
  static std::string Spoken(std::string line) {
    auto cut = line.find(" (interrupts: ");
    if (cut != std::string::npos) line.resize(cut);
    if (line.rfind("[speech] ", 0) == 0) return "speak " + line.substr(9);
    if (line.rfind("[speech refused] ", 0) == 0) return "refused " + line.substr(17);
    return line;
  }

  testsupport::ScriptedGameServer server;
  std::shared_ptr<actiontest::FakeRole> role;
  engine::SceneObject* controllersGo = nullptr;
  double speechSeconds = 1.0;
  std::string speakingId;
  double speakingSince = 0;
  double start = 0;
  std::size_t backendSeen = 0;
  std::vector<std::string> pending;
  std::vector<std::vector<std::string>> frameRows;
  std::vector<std::string> frameTimes;
  std::vector<std::string> table;
};
