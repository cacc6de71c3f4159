#pragma once
// The fixture of the tavern and acupoint panels: the panel fixture with the client connected to
// the scripted game server and the buddy family registered, the tavern manager's handlers, three
// buddies of qualities 1 to 3 with their sounds, the three banquets (a free copper one, a copper
// one and a gold one), the role, guide, trade and team as fakes in the hub, and the sounds heard
// on the recording device (each clip lasts one second of real time).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "features/buddies/BuddiesModule.h"
#include "features/buddies/BuddyMsg.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/MapEvent.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "ui/ViewRegistry.h"

namespace buddiestest {

using Lines = std::vector<std::string>;

constexpr int kTavernMap = 40, kAcupointMap = 41, kTownMap = 1;
// Buddies 1 (quality 1), 2 (quality 3), 3 (quality 3); sounds by kind + buddy id.
constexpr int kGain = 100, kCorrect = 200, kGreeting = 300, kRight = 400, kWrong = 500,
              kHappy = 600, kPartSound = 700;
constexpr int kStrokeCue = 801, kLevelUpCue = 802;
// The buddy rows a test may add (their sounds exist).
constexpr int kBuddyRows = 30;

struct World : hub::IGuide, hub::IRole, hub::ITeam, hub::ITrade {
  int mapCfgId = kTownMap;
  bool money = true;
  bool open = true;
  std::int64_t teamId = 0;
  int level = 10;
  int continued = 0;
  bool guiding = false;
  bool IsFunctionOpen(int) override { return open; }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
  int MapCfgId() override { return mapCfgId; }
  int Level() override { return level; }
  bool MoneyEnough(int, std::int64_t) override { return money; }
  std::string GetCombatChangeTTSText() override { return "+combat"; }
  void EnableRoleController(bool) override {}
  std::int64_t TeamId() override { return teamId; }
  std::string GetCurrencyType(int currency, bool tts) override {
    return (tts ? "cur" : "Cur") + std::to_string(currency);
  }
};

class BuddyPanelTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    world = std::make_shared<World>();
    guide.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    trade.emplace(testsupport::kUse, world);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAP_CFG_ID_TAVERN = kTavernMap;
    cfg::Consts::MAP_CFG_ID_ACUPOINT = kAcupointMap;
    cfg::Consts::AUDIO_BUDDY_ACUPOINT_HUA_DONG = kStrokeCue;
    cfg::Consts::AUDIO_BUDDY_ACUPOINT_LEVEL_UP = kLevelUpCue;
    sounds.Install(SoundIds());
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    Tables();
    online::AllMsgs::AddFamily(&buddies::RegisterBuddyMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
    buddies::BuddyMgrInit();
    buddies::TavernManagerInit();
    ui::ViewRegistry views;
    buddies::RegisterTavernViews(views);
  }

  void TearDown() override {
    testsupport::RecordedSounds::Uninstall();
    for (auto reset : {&cfg::BuddyCfg::Reset, &cfg::BuddyQualityCfg::Reset, &cfg::TavernCfg::Reset,
                       &cfg::ItemCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAP_CFG_ID_TAVERN = 0;
    cfg::Consts::MAP_CFG_ID_ACUPOINT = 0;
    cfg::Consts::AUDIO_BUDDY_ACUPOINT_HUA_DONG = 0;
    cfg::Consts::AUDIO_BUDDY_ACUPOINT_LEVEL_UP = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::BUDDY_UPDATE_TIME = 0;
    trade.reset();
    team.reset();
    role.reset();
    guide.reset();
    ServerPanelTest::TearDown();
  }

  static std::vector<int> SoundIds() {
    std::vector<int> ids = {kStrokeCue, kLevelUpCue};
    for (int kind : {kGain, kCorrect, kGreeting, kRight, kWrong, kHappy})
      for (int b = 1; b <= kBuddyRows; ++b) ids.push_back(kind + b);
    for (int group : {0, 14, 15, 16, 17}) ids.push_back(kPartSound + group);
    return ids;
  }

  static cfg::BuddyCfg Buddy(int id, int quality) {
    cfg::BuddyCfg b;
    b.id = id;
    b.name = "buddy" + std::to_string(id);
    b.quality = quality;
    b.tokenItemCfgId = 90 + id;
    b.gainAudioCfgId = kGain + id;
    b.correctAudioCfgId = kCorrect + id;
    b.greetingsAudioCfgId = kGreeting + id;
    b.rightAudioCfgId = kRight + id;
    b.wrongAudioCfgId = kWrong + id;
    b.happyAudioCfgId = kHappy + id;
    b.acupointDuration = 3;
    // Top row: head, left arm, right arm, private; middle: chest, belly, back, left hand;
    // bottom: left leg, none, left foot, right hand.
    b.listAcupoint = {0, 1, 2, 9, 10, 11, 12, 3, 5, 13, 7, 4};
    b.BuddyPartTypeAudioList = {{14, kPartSound + 14, 10000}, {15, kPartSound + 15, 0}};
    return b;
  }

  // Hook for a test to change the buddies before they are loaded.
  virtual void EditBuddies(std::vector<cfg::BuddyCfg>&) {}

  void Tables() {
    std::vector<cfg::BuddyCfg> buddies = {Buddy(1, 1), Buddy(2, 3), Buddy(3, 3)};
    EditBuddies(buddies);
    cfg::BuddyCfg::Load(tools::TableWriter::Write(buddies));
    std::vector<cfg::BuddyQualityCfg> qualities;
    for (int q = 1; q <= 3; ++q) {
      cfg::BuddyQualityCfg r;
      r.id = q;
      r.name = "q" + std::to_string(q);
      qualities.push_back(r);
    }
    cfg::BuddyQualityCfg::Load(tools::TableWriter::Write(qualities));
    std::vector<cfg::ItemCfg> items;
    for (int b = 1; b <= 3; ++b) {
      cfg::ItemCfg item;
      item.id = 90 + b;
      item.name = "token" + std::to_string(b);
      items.push_back(item);
    }
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    std::vector<cfg::TavernCfg> banquets;
    for (auto [id, type, price, free] : {std::tuple{1, cfg::Currency::Copper, 100, 1},
                                         {2, cfg::Currency::Copper, 5000, 0},
                                         {3, cfg::Currency::Gold, 300, 0}}) {
      cfg::TavernCfg r;
      r.id = id;
      r.name = "banquet" + std::to_string(id);
      r.priceType = type;
      r.price = price;
      r.throghHoleNumber = id * 2;
      r.freeTime = free;
      banquets.push_back(r);
    }
    cfg::TavernCfg::Load(tools::TableWriter::Write(banquets));
  }

  // The free banquets left as the server reports them.
  void FreeTimes(std::vector<std::pair<int, int>> left) {
    buddy::msg::SChangeFreeTimes m;
    for (auto [k, v] : left) m.leftTimes.push_back({k, v});
    Deliver(m);
  }
  // The role arrives on a map.
  void Arrive(int mapCfgId) {
    world->mapCfgId = mapCfgId;
    MapEvent::OnEnterMapFinished.Raise(mapCfgId);
    Pump(1);
  }
  // The playing sound ends (one second of real time and the frames that see it).
  void SoundEnds() {
    Clock().AdvanceReal(1.2);
    Pump(3);
  }
  // The speech ends, then the frames that follow it.
  void Spoken() {
    FinishSpeech();
    Pump(2);
  }
  std::vector<int> Played() { return sounds.Played(); }
  static int LiveSounds() { return testsupport::RecordedSounds::Live(); }
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }
  // The frames the client sent since the last check (a buddy message the client never sends
  // ends them).
  std::vector<std::int32_t> Requests() { return Sent<buddy::msg::CAddBuddy>(); }
  // Each id's text "t<id>" with its placeholders, and the page and close texts.
  void TextsOf(std::vector<std::pair<int, int>> texts) {
    for (int id : {ProjectUtils::TTS_ALREADY_LAST_PAGE, ProjectUtils::TTS_ALREADY_FIRST_PAGE,
                   ProjectUtils::TTS_CLOSE_PANEL})
      texts.emplace_back(id, 0);
    texts.emplace_back(ProjectUtils::TTS_PAGE, 1);
    Texts(texts);
  }

  testsupport::RecordedSounds sounds;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
  std::optional<testsupport::FakeProvider<hub::ITrade, World>> trade;
};

}  // namespace buddiestest
