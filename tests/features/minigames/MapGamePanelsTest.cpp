// The melody and poem panels on the fake speech engine, a 30 fps fake clock, recorded sounds
// (with their volume and pan), a fake world, team, role, guide and friends, and the real
// managers: the way onto the game's map (a local refusal spoken, shown on the map the menu at
// once, the server's team refusal), the menus' tips, the ranking pages with the own rank asked
// only with the first page, the operation menu (look at, befriend), the swipes that leave only
// on the game's map; the melody's count-in, taps judged by time and side, the practice and the
// play with their results, a missing result, the tune rebuilt after the role view; the poem's
// countdown, riddles, the grid by touch with its hold-back and marks, the word spoken at speed 1,
// the result and a refused start. Texts are "t<id>".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Gestures.h"
#include "features/minigames/MinigamesProvider.h"
#include "features/minigames/map_games/MapGamesModule.h"
#include "features/minigames/map_games/MelodyEvent.h"
#include "features/minigames/map_games/MelodyMgr.h"
#include "features/minigames/map_games/MelodyPanel.h"
#include "features/minigames/map_games/PoemEvent.h"
#include "features/minigames/map_games/PoemMgr.h"
#include "features/minigames/map_games/PoemPanel.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/RecordedSounds.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/UiTestEnv.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace map_game_panels_test {

namespace {

namespace melody = minigame::melody::msg;
namespace poem = minigame::poem::msg;
using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using MP = minigames::MelodyPanel;
using PP = minigames::PoemPanel;
using St = minigames::MapGamePanel::Stage;

constexpr int kTown = 10, kMelodyMap = 26, kPoemMap = 27;
constexpr std::int64_t kMe = 900;
// Sounds: the notes, the melody's cues, the poem's cues.
constexpr int kHintNote = 501, kBassNote = 502;
constexpr int kHint = 601, kCount = 602, kRight = 603, kWrong = 604, kResult = 605;
constexpr int kPoemCount = 701, kPoemRight = 702, kPoemWrong = 703, kPoemResult = 704,
              kRiddleDone = 705;

struct World : hub::IRole, hub::IGuide, hub::IActivities, hub::IWorld, hub::ITeam, hub::ISocial {
  int map = kTown;
  int team = NoTeam;
  bool guiding = false;
  int continued = 0;
  std::vector<std::int64_t> friends, invited;
  int friendCount = 0;
  // IRole
  void EnableRoleController(bool) override {}
  bool IsRoleControllable() override { return true; }
  std::int64_t RoleId() override { return kMe; }
  int MapCfgId() override { return map; }
  // IGuide
  bool IsFunctionOpen(int) override { return true; }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }
  // IActivities
  std::string ActivityTTSName(int id) override { return "act" + std::to_string(id); }
  std::string ActivityInfo(int id) override { return "info" + std::to_string(id); }
  // IWorld
  int MapType(int id) override {
    if (id == kMelodyMap) return cfg::MapType::Melody;
    if (id == kPoemMap) return cfg::MapType::Poem;
    return cfg::MapType::Normal;
  }
  // ITeam
  int GetTeamState() override { return team; }
  // ISocial
  bool IsFriend(std::int64_t id) override {
    return std::find(friends.begin(), friends.end(), id) != friends.end();
  }
  std::vector<Friend> ListFriend() override { return std::vector<Friend>(friendCount); }
  bool InviteFriend(std::int64_t id) override {
    invited.push_back(id);
    return true;
  }
};

std::string T(int id) {
  return "t" + std::to_string(id);
}

// The lines hold the parts in this order (each in a line at or after the previous one's).
::testing::AssertionResult InOrder(const Lines& lines, const Lines& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    while (at < lines.size() && lines[at].find(part) == std::string::npos) ++at;
    if (at == lines.size()) {
      std::string all;
      for (const auto& l : lines) all += "\n  " + l;
      return ::testing::AssertionFailure() << "no \"" << part << "\" in order in:" << all;
    }
  }
  return ::testing::AssertionSuccess();
}
bool Has(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A sound started: its audio row, and its volume and pan as the frame left them.
struct Played {
  int id;
  float gain;
  float pan;
};

class SoundDevice : public engine::AudioBackendFake {
 public:
  SoundDevice() : AudioBackendFake([] { return engine::Clock::RealTime(); }) {}
  void Play(engine::AudioBackend::SourceId id) override {
    AudioBackendFake::Play(id);
    const Source* s = Find(id);
    if (s && s->clip) started_.push_back(id);
  }
  std::vector<Played> Take() {
    std::vector<Played> out;
    for (SourceId id : started_)
      if (const Source* s = Find(id)) out.push_back({std::stoi(s->clip->name), s->gain, s->pan});
    started_.clear();
    return out;
  }

 private:
  std::vector<SourceId> started_;
};

}  // namespace

}  // namespace map_game_panels_test

namespace rolestub {
// The role view the operation menu opens, as a bare child panel.
class OtherRoleCombatPanel : public ui::View {
 public:
  static constexpr const char* kName = "OtherRoleCombatPanel";

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
};
}  // namespace rolestub

namespace map_game_panels_test {

class MapGamePanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    activities.emplace(testsupport::kUse, world);
    worldP.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    social.emplace(testsupport::kUse, world);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAX_FRIEND_NUM = 3;
    cfg::Consts::MELODY_CONSTANT_CFG_ID = 1;
    cfg::Consts::POEM_CONSTANT_CFG_ID = 1;
    cfg::Consts::AUDIO_CFG_ID_POEM_RIDDLE_CORRECT = kRiddleDone;
    engine::Device::SetScreenSize(1920, 1080);
    Tables();
    Strings();
    sounds.Install({kHintNote, kBassNote, kHint, kCount, kRight, kWrong, kResult, kPoemCount,
                    kPoemRight, kPoemWrong, kPoemResult, kRiddleDone});
    auto dev = std::make_unique<SoundDevice>();
    device = dev.get();
    engine::AudioBackend::Install(std::move(dev));
    ProjectUtils::Init();
    ui::ViewRegistry views;
    minigames::RegisterMelodyViews(views);
    minigames::RegisterPoemViews(views);
    views.AddView<rolestub::OtherRoleCombatPanel>();
    WriteLayout("OtherRoleCombatPanel", uitest::PanelLayout("OtherRoleCombatPanel"));
    const std::filesystem::path layouts =
        std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
    for (const char* name : {MP::kName, PP::kName}) {
      std::string className, error;
      ASSERT_TRUE(tools::LayoutSource::Build(layouts / (std::string(name) + ".json"),
                                             dir / "package", &className, &error))
          << error;
    }
    minigames::MinigamesProvider::Install();
    minigames::MelodyMgrInit();
    minigames::PoemMgrInit();
    Clock().SetFrameStep(1.0 / 30);
    Pump(1);
    OnlineMgr::Reset();
  }
  void TearDown() override {
    if (Views().IsShow<MP>()) Views().GetView<MP>()->Hide();
    if (Views().IsShow<PP>()) Views().GetView<PP>()->Hide();
    Pump(1);
    MelodyMgr::Reset();
    PoemMgr::Reset();
    MelodyEvent::Reset();
    PoemEvent::Reset();
    hub::Hub::Install<hub::IMinigames>(nullptr, hub::IMinigames::kAnsweredBy);
    testsupport::RecordedSounds::Uninstall();
    for (auto reset :
         {&cfg::MelodyCfg::Reset, &cfg::MelodySectionCfg::Reset, &cfg::MelodyKeyActionCfg::Reset,
          &cfg::MelodyConstantCfg::Reset, &cfg::PoemCfg::Reset, &cfg::PoemConstantCfg::Reset})
      reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAX_FRIEND_NUM = 0;
    cfg::Consts::MELODY_CONSTANT_CFG_ID = 0;
    cfg::Consts::POEM_CONSTANT_CFG_ID = 0;
    cfg::Consts::AUDIO_CFG_ID_POEM_RIDDLE_CORRECT = 0;
    engine::Device::SetScreenSize(1280, 720);
    social.reset();
    team.reset();
    worldP.reset();
    activities.reset();
    guide.reset();
    role.reset();
    PanelTest::TearDown();
  }

  // A tune of one bass note at 500 ms and a left hint beat at 1000 ms, 3 s long; the window of a
  // hint beat is [beat − 500, beat + 100].
  static void Tables() {
    cfg::MelodyKeyActionCfg hint;
    hint.id = 1;
    hint.time = 1000;
    hint.action = cfg::MelodyAction::Left;
    hint.keyAudioCfgId = kHintNote;
    hint.volume = 0.8f;
    cfg::MelodyKeyActionCfg bass;
    bass.id = 2;
    bass.time = 500;
    bass.action = cfg::MelodyAction::Reserve;
    bass.keyAudioCfgId = kBassNote;
    bass.volume = 0.6f;
    cfg::MelodyKeyActionCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::MelodyKeyActionCfg>{hint, bass}));
    cfg::MelodySectionCfg section;
    section.id = 1;
    section.listMelodyKeyAction = {1, 2};
    cfg::MelodySectionCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::MelodySectionCfg>{section}));
    cfg::MelodyCfg tune;
    tune.id = 5;
    tune.duration = 3000;
    tune.listMelodySection = {1};
    cfg::MelodyCfg::Load(tools::TableWriter::Write(std::vector<cfg::MelodyCfg>{tune}));
    cfg::MelodyConstantCfg mc;
    mc.id = 1;
    mc.mapCfgId = kMelodyMap;
    mc.offsetTimeLeft = 0;
    mc.offsetTimeRight = 600;
    mc.hintAheadOfTime = 500;
    mc.hintAudioCfgId = kHint;
    mc.countAudioCfgId = kCount;
    mc.rightAudioCfgId = kRight;
    mc.wrongAudioCfgId = kWrong;
    mc.resultAudioCfgId = kResult;
    cfg::MelodyConstantCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::MelodyConstantCfg>{mc}));
    cfg::PoemConstantCfg pc;
    pc.id = 1;
    pc.mapCfgId = kPoemMap;
    pc.pickTimeInterval = 500;
    pc.countAudioCfgId = kPoemCount;
    pc.rightAudioCfgId = kPoemRight;
    pc.wrongAudioCfgId = kPoemWrong;
    pc.resultAudioCfgId = kPoemResult;
    pc.riddleNum = 2;
    pc.row = 2;
    pc.col = 3;
    cfg::PoemConstantCfg::Load(tools::TableWriter::Write(std::vector<cfg::PoemConstantCfg>{pc}));
    cfg::PoemCfg riddle;
    riddle.id = 40;
    riddle.listRightWord = {{"床", "chuang"}, {"前", "qian"}};
    cfg::PoemCfg::Load(tools::TableWriter::Write(std::vector<cfg::PoemCfg>{riddle}));
  }
  void Strings() {
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {MP::TTS_NO_RESULT,
                   MP::TTS_START,
                   MP::TTS_NOT_OPEN,
                   MP::TTS_NO_CHANCE,
                   MP::TTS_MY_RANK_MENU,
                   MP::TTS_NO_RANK,
                   MP::TTS_RANK_MENU,
                   MP::TTS_NO_DATA,
                   MP::TTS_OTCHER_ROLE_INFO,
                   MP::TTS_ADD_FRIEND,
                   MP::TTS_FRIEND_FULL,
                   MP::TTS_CAOZUO_MENU,
                   MP::TTS_MENU_INTRO,
                   MP::TTS_MENU_PLAY,
                   MP::TTS_MENU_PRACTICE_PLAY,
                   MP::TTS_PLAY_INTRO,
                   MP::TTS_RANK,
                   MP::TTS_NO_OVER,
                   PP::TTS_MENU_INTRO,
                   PP::TTS_MENU_PLAY,
                   PP::TTS_START,
                   PP::TTS_NOT_OPEN,
                   PP::TTS_NO_CHANCE,
                   PP::TTS_PLAY_INTRO,
                   PP::TTS_RANK,
                   PP::TTS_RANK_MENU,
                   PP::TTS_MY_RANK_MENU,
                   PP::TTS_NO_RANK,
                   PP::TTS_NO_DATA,
                   PP::TTS_OTCHER_ROLE_INFO,
                   PP::TTS_ADD_FRIEND,
                   PP::TTS_FRIEND_FULL,
                   PP::TTS_CAOZUO_MENU,
                   PP::TTS_OPERATION_TIPS,
                   PP::TTS_NO_OVER,
                   PP::TTS_TOO_LATE,
                   1936,
                   1944,
                   4122,
                   4123,
                   4432,
                   60,
                   61})
      texts.push_back({id, T(id)});
    for (int id : {MP::TTS_RESULT_PRACTICE, MP::TTS_JIFEN, MP::TTS_RANG_NUM, PP::TTS_RIDDLE_NUM,
                   PP::TTS_RANG_NUM, PP::TTS_JIFEN, 79})
      texts.push_back({id, T(id) + " {0}"});
    for (int id : {MP::TTS_RESULT_PLAY, PP::TTS_RIDDLE_INFO, PP::TTS_RESULT_PLAY})
      texts.push_back({id, T(id) + " {0} {1}"});
    SetStrings(texts);
  }

  static ViewManager& Views() { return ViewManager::GetInstance(); }
  MP* Melody() { return Views().GetView<MP>(); }
  PP* Poem() { return Views().GetView<PP>(); }
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  std::vector<Played> Sounds() { return device->Take(); }
  std::vector<int> SoundIds() {
    std::vector<int> ids;
    for (const Played& p : Sounds()) ids.push_back(p.id);
    return ids;
  }
  // Frames until the fake clock has moved on `seconds`.
  void Wait(double seconds) { Pump(static_cast<int>(seconds * 30 + 0.5)); }

  static void MelodyState(bool open, int progress) {
    melody::SMelody m;
    m.melodyCfgId = 5;
    m.open = open;
    m.score = 70;
    m.progress = progress;
    m.handle();
  }
  static void PoemState(bool open, int progress) {
    poem::SPoem m;
    m.open = open;
    m.score = 30;
    m.progress = progress;
    m.handle();
  }
  // The poem game on its map, started: the play chosen, its countdown past, the start asked for
  // and the server's start handled.
  ::testing::AssertionResult StartPoem() {
    PoemState(true, 0);
    ShowOnMap<PP>(kPoemMap);
    Select(1);
    DoubleTap();
    Wait(4.1);
    if (testsupport::TakeSent<poem::CStartPoem>() == nullptr)
      return ::testing::AssertionFailure() << "no start of the poem was asked for";
    poem::SStartPoem start;
    start.handle();
    return ::testing::AssertionSuccess();
  }
  void Arrive(int map) {
    world->map = map;
    MapEvent::OnEnterMapFinished.Raise(map);
    Pump(1);
  }
  // Shows the panel in town and lets the role arrive on the game's map.
  template <class Panel>
  void ShowOnMap(int map) {
    Views().ShowView(Panel::kName, -1, {});
    Pump(2);
    if (!connected) OnlineMgr::Reset();
    Arrive(map);
  }
  void Touch(float x, float y) {
    engine::Gestures::Instance().TouchStart(x, y);
    Pump(1);
  }
  void Tap(float x, float y) {
    engine::Gestures::Instance().SimpleTap(x, y);
    Pump(1);
  }
  // Moves the shown menu's selection to entry `n` from entry 0.
  void Select(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  static std::vector<melody::MelodyRoleInfo> MelodyRows(int n, int from = 0) {
    std::vector<melody::MelodyRoleInfo> rows;
    for (int i = 0; i < n; ++i) {
      melody::MelodyRoleInfo r;
      r.otherRoleInfo.roleId = 1000 + from + i;
      r.otherRoleInfo.roleName = "r" + std::to_string(from + i);
      r.score = 90 - i;
      rows.push_back(r);
    }
    return rows;
  }
  static void MelodyPage(int n, int from = 0) {
    melody::SMelodyRank page;
    page.melodyRoleInfos = MelodyRows(n, from);
    page.handle();
  }
  static void PoemPage(int n, int from = 0) {
    poem::SPoemRank page;
    for (const auto& r : MelodyRows(n, from))
      page.poemRoleInfos.push_back({r.otherRoleInfo, r.score});
    page.handle();
  }
  // A riddle of these words, asking for all of them unless `wordNum` says how many.
  static void Riddle(int index, std::vector<std::string> words, int wordNum = -1) {
    poem::SPoemRiddle r;
    r.riddleIndex = index;
    r.wordNum = wordNum < 0 ? static_cast<int>(words.size()) : wordNum;
    r.poemCfgId = 40;
    r.listWord = words;
    r.listPinyin = std::vector<std::string>(words.size(), "");
    r.handle();
  }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IActivities, World>> activities;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldP;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
  std::optional<testsupport::FakeProvider<hub::ISocial, World>> social;
  testsupport::RecordedSounds sounds;
  SoundDevice* device = nullptr;
  // A scripted server holds the session: nothing is forgotten between the steps.
  bool connected = false;
};

// --- Onto the map and off -------------------------------------------------------------------

TEST_F(MapGamePanelsTest, ShownInTownTheEnterIsAskedAndTheMapOpensTheMenu) {
  MelodyState(true, 0);
  Views().ShowView(MP::kName, -1, {});
  Pump(2);
  EXPECT_NE(testsupport::TakeSent<melody::CEnterMelody>(), nullptr);
  EXPECT_EQ(Melody()->CurrentStage(), St::None);
  EXPECT_TRUE(Said().empty());
  Arrive(kMelodyMap);
  EXPECT_EQ(Melody()->CurrentStage(), St::Menu);
  EXPECT_TRUE(InOrder(Said(), {"act4" + T(MP::TTS_MENU_INTRO) + "。info4"}));
  // The rules carry the explanation.
  Select(3);
  EXPECT_TRUE(Has(Said(), T(MP::TTS_PLAY_INTRO) + "。intro9"));
}

TEST_F(MapGamePanelsTest, ShownOnTheGamesMapTheMenuOpensAtOnce) {
  struct Case {
    const char* panel;
    int map;
    std::string tip;
  };
  for (const Case& c : {Case{MP::kName, kMelodyMap, "act4" + T(MP::TTS_MENU_INTRO)},
                        Case{PP::kName, kPoemMap, "act5" + T(PP::TTS_MENU_INTRO)}}) {
    SCOPED_TRACE(c.panel);
    world->map = c.map;
    Views().ShowView(c.panel, -1, {});
    Pump(2);
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_TRUE(Has(Said(), c.tip));
    if (Views().IsShow<MP>()) Melody()->Hide();
    if (Views().IsShow<PP>()) Poem()->Hide();
    Pump(1);
  }
}

TEST_F(MapGamePanelsTest, ALocalRefusalIsSpokenAndThePanelHides) {
  struct Case {
    int team;
    int map;
    std::string said;
  };
  for (const Case& c : {Case{hub::ITeam::TeamMember, kTown, T(4122)},
                        Case{hub::ITeam::NoTeam, kPoemMap, T(4123)}}) {
    SCOPED_TRACE(c.said);
    world->team = c.team;
    world->map = c.map;
    Views().ShowView(MP::kName, -1, {});
    Pump(2);
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_TRUE(Has(Said(), c.said));
    Heard();
    EXPECT_FALSE(Views().IsShow<MP>());
  }
}

TEST_F(MapGamePanelsTest, TheServersTeamRefusalIsSpokenAndThePanelHides) {
  Views().ShowView(PP::kName, -1, {});
  Pump(2);
  poem::SEnterPoem refused;
  refused.result = poem::SEnterPoem::InTeam;
  refused.handle();
  Pump(1);
  EXPECT_TRUE(Has(Said(), T(4432)));
  Heard();
  EXPECT_FALSE(Views().IsShow<PP>());
}

TEST_F(MapGamePanelsTest, SwipesLeaveOnlyOnTheGamesMap) {
  ShowOnMap<MP>(kMelodyMap);
  Said();
  // Off the map (moved by something else) a swipe does nothing.
  world->map = kTown;
  Swipe(D::Up);
  Swipe(D::Down);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Melody()->CurrentStage(), St::Menu);
  // A slow swipe is a resting hand.
  world->map = kMelodyMap;
  Swipe(D::Up, 0.8f);
  EXPECT_TRUE(testsupport::NothingSent());
  // Up: leaves, the panel hides on arrival.
  Swipe(D::Up);
  EXPECT_NE(testsupport::TakeSent<melody::CLeaveMelody>(), nullptr);
  EXPECT_EQ(Melody()->CurrentStage(), St::UpLeaveing);
  Arrive(kTown);
  EXPECT_FALSE(Views().IsShow<MP>());
  // Down: leaves, every panel closes on arrival.
  ShowOnMap<PP>(kPoemMap);
  Swipe(D::Down);
  EXPECT_NE(testsupport::TakeSent<poem::CLeavePoem>(), nullptr);
  EXPECT_EQ(Poem()->CurrentStage(), St::DownLeaveing);
  Arrive(kTown);
  Pump(2);
  EXPECT_FALSE(Views().IsShow<PP>());
}

// --- The ranking ------------------------------------------------------------------------------

TEST_F(MapGamePanelsTest, NotPlayedTheRankingOpensWithoutTheOwnRank) {
  PoemState(true, 0);
  ShowOnMap<PP>(kPoemMap);
  Select(3);
  Said();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<poem::CPoemRank>(), nullptr);
  PoemPage(3);
  Pump(1);
  EXPECT_TRUE(testsupport::NothingSent());  // no own rank asked
  EXPECT_EQ(Poem()->CurrentStage(), St::Rank);
  EXPECT_TRUE(InOrder(Said(), {T(PP::TTS_NO_OVER) + T(PP::TTS_RANK_MENU) + T(PP::TTS_RANG_NUM) +
                               " 一r0" + T(PP::TTS_JIFEN) + " 九十"}));
  EXPECT_EQ(Poem()->RankLabels(), (Lines{"1:r0", "2:r1", "3:r2"}));
  const std::string info = Poem()->RankInfo();
  EXPECT_EQ(info.substr(info.size() - T(PP::TTS_NO_OVER).size() - 1), T(PP::TTS_NO_OVER) + "\n");
}

TEST_F(MapGamePanelsTest, PlayedTheListWaitsForTheOwnRankAndPagesCountOnByTen) {
  MelodyState(true, 1);
  ShowOnMap<MP>(kMelodyMap);
  Select(4);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<melody::CMelodyRank>(), nullptr);
  MelodyPage(10);
  Pump(1);
  EXPECT_NE(testsupport::TakeSent<melody::CMyMelodyRank>(), nullptr);
  EXPECT_EQ(Melody()->CurrentStage(), St::Menu);
  Said();
  melody::SMyMelodyRank mine;
  mine.rank = 0;
  mine.handle();
  Pump(1);
  EXPECT_EQ(Melody()->CurrentStage(), St::Rank);
  EXPECT_TRUE(
      InOrder(Said(), {T(MP::TTS_MY_RANK_MENU) + T(MP::TTS_NO_RANK) + T(MP::TTS_RANK_MENU)}));
  // Two pages on: the first row of the third page is rank 21, no own rank asked again.
  for (int page = 1; page <= 2; ++page) {
    engine::Gestures::Instance().Swipe(D::Left, 0.05f, 2);
    Pump(1);
    auto ask = testsupport::TakeSent<melody::CMelodyRank>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->page, page);
    MelodyPage(4, page * 10);
    Pump(1);
    EXPECT_TRUE(testsupport::NothingSent());
  }
  EXPECT_EQ(Melody()->Page(), 2);
  EXPECT_EQ(Melody()->RankLabels().front(), "21:r20");
  EXPECT_TRUE(InOrder(Said(), {T(79) + " 三" + T(MP::TTS_RANG_NUM) + " 二十一r20"}));
  // Past the last page: the empty reply turns the page back.
  engine::Gestures::Instance().Swipe(D::Left, 0.05f, 2);
  Pump(1);
  OnlineMgr::Reset();
  MelodyPage(0);
  Pump(1);
  EXPECT_EQ(Melody()->Page(), 2);
  EXPECT_TRUE(Has(Said(), T(61)));
  EXPECT_EQ(Melody()->RankLabels().front(), "21:r20");
}

TEST_F(MapGamePanelsTest, AnEmptyFirstPageGoesBackToTheMenuAndPageZeroGoesNoFurtherBack) {
  PoemState(true, 0);
  ShowOnMap<PP>(kPoemMap);
  Select(3);
  DoubleTap();
  OnlineMgr::Reset();
  Said();
  PoemPage(0);
  Pump(1);
  EXPECT_EQ(Poem()->CurrentStage(), St::Menu);
  EXPECT_TRUE(Has(Said(), T(PP::TTS_NO_DATA)));
  DoubleTap();
  OnlineMgr::Reset();
  PoemPage(2);
  Pump(1);
  engine::Gestures::Instance().Swipe(D::Right, 0.05f, 2);
  Pump(1);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Has(Said(), T(60)));
  // Up: the menu again.
  Swipe(D::Up);
  EXPECT_EQ(Poem()->CurrentStage(), St::Menu);
}

TEST_F(MapGamePanelsTest, TheOperationMenuLooksAtOrBefriendsTheRankedRole) {
  struct Case {
    std::int64_t role;
    bool isFriend;
    int friends;
    std::string said;  // "" for nothing
    bool invited;
  };
  for (const Case& c :
       {Case{1000, false, 0, "", true}, Case{1000, true, 0, T(1936), false},
        Case{1000, false, 3, T(PP::TTS_FRIEND_FULL), false}, Case{kMe, false, 0, "", false}}) {
    SCOPED_TRACE(c.role);
    world->friends = c.isFriend ? std::vector<std::int64_t>{c.role} : std::vector<std::int64_t>{};
    world->friendCount = c.friends;
    world->invited.clear();
    PoemState(true, 0);
    ShowOnMap<PP>(kPoemMap);
    Select(3);
    DoubleTap();
    OnlineMgr::Reset();
    poem::SPoemRank page;
    page.poemRoleInfos.resize(1);
    page.poemRoleInfos[0].otherRoleInfo.roleId = c.role;
    page.poemRoleInfos[0].otherRoleInfo.roleName = "x";
    page.handle();
    Pump(1);
    DoubleTap();
    EXPECT_EQ(Poem()->CurrentStage(), St::CaoZuo);
    EXPECT_TRUE(Has(Said(), T(PP::TTS_CAOZUO_MENU) + T(PP::TTS_OTCHER_ROLE_INFO)));
    Swipe(D::Right);
    EXPECT_TRUE(Has(Said(), T(PP::TTS_ADD_FRIEND)));
    DoubleTap();
    const Lines said = Said();
    if (c.said.empty())
      EXPECT_TRUE(said.empty());
    else
      EXPECT_TRUE(Has(said, c.said));
    EXPECT_EQ(world->invited.size(), c.invited ? 1u : 0u);
    // Up: the page again, whose arrival reopens the list.
    Swipe(D::Up);
    EXPECT_NE(testsupport::TakeSent<poem::CPoemRank>(), nullptr);
    Poem()->Hide();
    Pump(1);
  }
  // Every invitation answer heard while the panel shows is spoken.
  world->map = kTown;
  ShowOnMap<MP>(kMelodyMap);
  Said();
  FriendEvent::OnInviteResult.Raise(0);
  Pump(1);
  EXPECT_TRUE(Has(Said(), T(1944)));
}

// --- The melody's runs ------------------------------------------------------------------------

TEST_F(MapGamePanelsTest, APracticeCountsInJudgesTapsAndSendsThemAtTheEnd) {
  MelodyState(true, 0);
  ShowOnMap<MP>(kMelodyMap);
  Select(1);
  Sounds();
  DoubleTap();
  EXPECT_EQ(Melody()->CurrentStage(), St::Practice);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kCount}));
  // A touch during the count-in is ignored.
  Touch(100, 300);
  EXPECT_TRUE(Sounds().empty());
  Wait(4);
  ASSERT_TRUE(Melody()->Running());
  // The bass at 500 ms, the left hint (panned left) once 500 ms is past.
  Wait(0.6);
  const std::vector<Played> tune = Sounds();
  ASSERT_EQ(tune.size(), 2u);
  EXPECT_EQ(tune[0].id, kBassNote);
  EXPECT_EQ(tune[1].id, kHint);
  EXPECT_FLOAT_EQ(tune[1].pan, -1);
  // A right-side tap in the window sounds wrong; the left one then right, at 0.5.
  Touch(1500, 300);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kWrong}));
  Touch(100, 300);
  const std::vector<Played> right = Sounds();
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].id, kRight);
  // The answered beat sounds at its own volume.
  Wait(0.5);
  const std::vector<Played> beat = Sounds();
  ASSERT_EQ(beat.size(), 1u);
  EXPECT_EQ(beat[0].id, kHintNote);
  EXPECT_GT(beat[0].gain, right[0].gain);
  // The run lasts the tune's duration; then the taps go in one request.
  EXPECT_TRUE(testsupport::NothingSent());
  Wait(2);
  EXPECT_EQ(Melody()->CurrentStage(), St::Practiceing);
  auto sent = testsupport::TakeSent<melody::CMelodyPractice>();
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->mapTime2Action.size(), 2u);
  EXPECT_EQ(sent->mapTime2Action[0].action, 1);
  EXPECT_EQ(sent->mapTime2Action[1].action, 0);
  Said();
  melody::SMelodyPractice score;
  score.score = 12;
  score.handle();
  Pump(1);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kResult}));
  EXPECT_TRUE(Has(Said(), T(MP::TTS_RESULT_PRACTICE) + " 十二"));
  Heard();
  EXPECT_EQ(Melody()->CurrentStage(), St::Menu);
  EXPECT_EQ(Melody()->MenuIndex(), 0);
  EXPECT_TRUE(Has(Said(), "act4" + T(MP::TTS_MENU_INTRO)));
}

TEST_F(MapGamePanelsTest, AnUnansweredBeatSoundsSoftAndALateTapNeverAnswersIt) {
  MelodyState(true, 0);
  ShowOnMap<MP>(kMelodyMap);
  Select(1);
  DoubleTap();
  Wait(4.6);
  Sounds();
  Wait(0.5);  // the beat at 1000 ms sounds unanswered
  const std::vector<Played> beat = Sounds();
  ASSERT_EQ(beat.size(), 1u);
  EXPECT_EQ(beat[0].id, kHintNote);
  Touch(100, 300);  // after the beat: not judged
  EXPECT_EQ(SoundIds(), (std::vector<int>{kWrong}));
}

TEST_F(MapGamePanelsTest, APlayStartsAfterTheCountInSendsEachTapAndSpeaksTheResult) {
  MelodyState(true, 0);
  ShowOnMap<MP>(kMelodyMap);
  Select(2);
  DoubleTap();
  EXPECT_EQ(Melody()->CurrentStage(), St::Play);
  EXPECT_TRUE(testsupport::NothingSent());
  Wait(4.1);
  EXPECT_NE(testsupport::TakeSent<melody::CStartMelody>(), nullptr);
  melody::SStartMelody start;
  start.handle();
  Wait(3.1);
  EXPECT_EQ(Melody()->CurrentStage(), St::Playing);
  EXPECT_NE(testsupport::TakeSent<melody::CFinishMelody>(), nullptr);
  Said();
  Sounds();
  melody::SFinishMelody result;
  result.score = 80;
  result.rank = 3;
  result.handle();
  Pump(1);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kResult}));
  EXPECT_TRUE(Has(Said(), T(MP::TTS_RESULT_PLAY) + " 八十 三"));
  Heard();
  EXPECT_NE(testsupport::TakeSent<melody::CLeaveMelody>(), nullptr);
  EXPECT_EQ(world->continued, 1);
  Arrive(kTown);
  EXPECT_FALSE(Views().IsShow<MP>());
}

TEST_F(MapGamePanelsTest, APlayRefusedOrWithoutAResultIsSpokenAndTheMenuComesBack) {
  // No play left: refused before the count-in.
  MelodyState(true, 1);
  ShowOnMap<MP>(kMelodyMap);
  Select(2);
  DoubleTap();
  EXPECT_EQ(Melody()->CurrentStage(), St::Menu);
  EXPECT_TRUE(Has(Said(), T(MP::TTS_NO_CHANCE)));
  // No start confirmed: the finish is refused.
  MelodyState(true, 0);
  DoubleTap();
  Wait(7.5);
  EXPECT_TRUE(Has(Said(), T(MP::TTS_NO_RESULT)));
  Heard();
  EXPECT_EQ(Melody()->CurrentStage(), St::Menu);
  // Started, finished, no answer: given up after 12.1 s.
  MelodyState(true, 0);
  Select(2);
  DoubleTap();
  Wait(4.1);
  melody::SStartMelody start;
  start.handle();
  Wait(3.5);
  EXPECT_EQ(Melody()->CurrentStage(), St::Playing);
  Said();
  Wait(11.5);
  EXPECT_FALSE(Has(Said(), T(MP::TTS_NO_RESULT)));
  Wait(1);
  EXPECT_TRUE(Has(Said(), T(MP::TTS_NO_RESULT)));
  Heard();
  EXPECT_EQ(Melody()->CurrentStage(), St::Menu);
}

TEST_F(MapGamePanelsTest, TheTuneIsBuiltOnTheMapAndAgainAfterTheRoleView) {
  MelodyState(true, 0);
  ShowOnMap<MP>(kMelodyMap);
  EXPECT_EQ(Melody()->NoteSounds(), 2);
  EXPECT_EQ(Melody()->Rhythm().HintBeats().size(), 1u);
  // The role view hides the panel, which releases the tune; coming back builds it again.
  Select(4);
  DoubleTap();
  OnlineMgr::Reset();
  MelodyPage(1);
  Pump(1);
  DoubleTap();
  Said();
  DoubleTap(2);
  ASSERT_TRUE(Views().IsShow<rolestub::OtherRoleCombatPanel>());
  EXPECT_EQ(Melody()->NoteSounds(), 0);
  Views().GetView<rolestub::OtherRoleCombatPanel>()->Hide();
  Pump(2);
  ASSERT_TRUE(Views().IsShow<MP>());
  EXPECT_EQ(Melody()->NoteSounds(), 2);
  EXPECT_EQ(Melody()->CurrentStage(), St::CaoZuo);
  EXPECT_TRUE(Has(Said(), T(MP::TTS_CAOZUO_MENU) + T(MP::TTS_OTCHER_ROLE_INFO)));
}

class MelodyPlayFramesTest : public MapGamePanelsTest {
 protected:
  void SetUp() override {
    MapGamePanelsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
    connected = true;
  }
  // The melody requests the server received: (type, action of a tap) in order, up to a fence.
  std::vector<std::pair<std::int32_t, int>> Received() {
    poem::CPoemRank fence;
    fence.page = -7;
    std::vector<std::pair<std::int32_t, int>> out;
    for (const auto& f : testsupport::FramesBefore(server, fence, 0x24))
      out.emplace_back(f.type, f.type == melody::CMelodyAction::TYPE && f.body.size() == 8
                                   ? f.body[4]  // the action, after the time
                                   : -1);
    return out;
  }
  testsupport::ScriptedGameServer server;
};

TEST_F(MelodyPlayFramesTest, EachTapOfAPlayGoesAloneAndThoseBeforeTheStartFollowIt) {
  using Frames = std::vector<std::pair<std::int32_t, int>>;
  MelodyState(true, 0);
  ShowOnMap<MP>(kMelodyMap);
  Select(2);
  DoubleTap();
  Wait(4.1);
  Wait(0.6);
  Touch(100, 300);  // before the start's answer: kept
  EXPECT_EQ(Received(),
            (Frames{{melody::CEnterMelody::TYPE, -1}, {melody::CStartMelody::TYPE, -1}}));
  melody::SStartMelody{}.handle();
  Touch(1500, 300);
  EXPECT_EQ(Received(),
            (Frames{{melody::CMelodyAction::TYPE, 0}, {melody::CMelodyAction::TYPE, 1}}));
}

// --- The poem's play --------------------------------------------------------------------------

TEST_F(MapGamePanelsTest, APoemPlayCountsDownAnnouncesAndPicksByTouch) {
  Settings::Instance().SetTTSSpeed(6, true);
  PoemState(true, 0);
  ShowOnMap<PP>(kPoemMap);
  Select(1);
  Sounds();
  DoubleTap();
  EXPECT_EQ(Poem()->CurrentStage(), St::Play);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kPoemCount}));
  Wait(3.9);
  EXPECT_TRUE(testsupport::NothingSent());
  Wait(0.2);
  EXPECT_NE(testsupport::TakeSent<poem::CStartPoem>(), nullptr);
  poem::SStartPoem start;
  start.handle();
  Said();
  const Lines words = {"床", "前", "明", "月", "光", "疑"};
  Riddle(0, words);
  Pump(1);
  EXPECT_TRUE(InOrder(Said(), {T(PP::TTS_OPERATION_TIPS) + T(PP::TTS_RIDDLE_NUM) + " 二" +
                               T(PP::TTS_RIDDLE_INFO) + " 一 六床前."}));
  // A touch during the announcement picks nothing yet: it waits for its end.
  Tap(700, 300);
  EXPECT_FALSE(Poem()->Picking());
  EXPECT_TRUE(Said().empty());
  Heard();
  ASSERT_TRUE(Poem()->Picking());
  // The grid is declared for a host that taps cells by number.
  EXPECT_EQ(engine::Gestures::Instance().DeclaredGrid().rows, 2);
  EXPECT_EQ(engine::Gestures::Instance().DeclaredGrid().cols, 3);
  const std::vector<int> cells = Poem()->Grid().Cells();
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), -1), 0);
  // Pixel (700, 300): column 1 of the bottom row, cell 4. Its word is spoken at speed 1.
  EXPECT_EQ(Settings::Instance().GetTTSSpeed(), 1);
  EXPECT_TRUE(Has(Said(), words[static_cast<std::size_t>(cells[4])]));
  EXPECT_EQ(Poem()->Marks()[4], 's');
  EXPECT_TRUE(testsupport::NothingSent());
  Wait(0.2);
  auto pick = testsupport::TakeSent<poem::CPoemPickWord>();
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->index, cells[4]);
  EXPECT_EQ(Settings::Instance().GetTTSSpeed(), 6);
  // Once the word has been heard and the hold-back (500 ms from the touch) has passed, a touch
  // picks at once.
  Heard();
  Wait(0.4);
  Tap(1500, 900);  // cell 2
  EXPECT_TRUE(Has(Said(), words[static_cast<std::size_t>(cells[2])]));
  Wait(0.2);
  EXPECT_NE(testsupport::TakeSent<poem::CPoemPickWord>(), nullptr);
  // A right pick marks the cell touched last, a wrong one clears every mark.
  Sounds();
  poem::SPoemPickWord judged;
  judged.correct = true;
  judged.handle();
  Pump(1);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kPoemRight}));
  EXPECT_EQ(Poem()->Marks()[2], 'r');
  judged.correct = false;
  judged.handle();
  Pump(1);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kPoemWrong}));
  EXPECT_EQ(Poem()->Marks(), std::vector<char>(6, '-'));
  // A pick judged after the end changes nothing.
  Wait(0.5);
  Tap(700, 300);
  Wait(0.2);
  judged.result = poem::SPoemPickWord::Finishsed;
  judged.correct = true;
  judged.handle();
  Pump(1);
  EXPECT_EQ(Poem()->Marks()[4], 's');
  Poem()->Hide();
  Pump(1);
  EXPECT_EQ(engine::Gestures::Instance().DeclaredGrid().rows, 0);
}

TEST_F(MapGamePanelsTest, CellTapsDuringARiddleEachActInTurnOnceItHasBeenSaid) {
  ASSERT_TRUE(StartPoem());
  const Lines words = {"床", "前", "明", "月", "光", "疑"};
  Riddle(0, words);
  Pump(1);
  Said();
  // Cells 4, 2 and 0 while the riddle is said: nothing cuts it, nothing is picked yet.
  Tap(700, 300);
  Tap(1500, 900);
  Tap(100, 900);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(testsupport::NothingSent());
  Heard();
  const std::vector<int> cells = Poem()->Grid().Cells();
  ASSERT_EQ(cells.size(), 6u);
  // Cell 1, tapped while they wait their turn, comes after them.
  Tap(700, 900);
  for (int cell : {4, 2, 0, 1}) {
    SCOPED_TRACE(cell);
    const std::string word = words[static_cast<std::size_t>(cells[static_cast<std::size_t>(cell)])];
    // Its word is said, then picked 0.2 s later.
    const Lines said = Said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Has(said, word));
    Wait(0.2);
    auto pick = testsupport::TakeSent<poem::CPoemPickWord>();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->index, cells[static_cast<std::size_t>(cell)]);
    EXPECT_TRUE(testsupport::NothingSent());
    // The word heard whole and the hold-back past, the next one acts.
    Heard();
    Wait(0.3);
  }
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(MapGamePanelsTest, CellTapsWithinTheHoldBackEachActInTurnOnceItHasPassed) {
  ASSERT_TRUE(StartPoem());
  const Lines words = {"床", "前", "明", "月", "光", "疑"};
  Riddle(0, words);
  Pump(1);
  Heard();
  Said();
  const std::vector<int> cells = Poem()->Grid().Cells();
  ASSERT_EQ(cells.size(), 6u);
  auto word = [&](int cell) {
    return words[static_cast<std::size_t>(cells[static_cast<std::size_t>(cell)])];
  };
  // Cell 4 picks; its word is heard.
  Tap(700, 300);
  EXPECT_TRUE(Has(Said(), word(4)));
  Wait(0.2);
  ASSERT_NE(testsupport::TakeSent<poem::CPoemPickWord>(), nullptr);
  Heard();
  // Cells 2 and 0 within the hold-back (500 ms from that touch): nothing yet.
  Tap(1500, 900);
  Tap(100, 900);
  EXPECT_TRUE(Said().empty());
  Wait(0.05);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(testsupport::NothingSent());
  // The hold-back past, cell 2 acts: its word, then its pick 0.2 s later.
  Wait(0.1);
  EXPECT_EQ(Said().size(), 1u);
  Wait(0.2);
  auto second = testsupport::TakeSent<poem::CPoemPickWord>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index, cells[2]);
  // Cell 0 waits for cell 2's hold-back and its word to be heard whole.
  Wait(0.5);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(testsupport::NothingSent());
  Heard();
  EXPECT_TRUE(Has(Said(), word(0)));
  Wait(0.2);
  auto third = testsupport::TakeSent<poem::CPoemPickWord>();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->index, cells[0]);
  Heard();
  Wait(0.6);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(MapGamePanelsTest, AKeyForARiddleThatIsOverIsToldSoAndNeverPicksOnTheNext) {
  enum class When {
    WaitingForTheRiddle,  // pressed while the riddle was said, still waiting at its end
    AfterItsEnd,          // pressed after its end, before the next riddle is said
    PickUnderWay,         // taken, its pick not yet sent at the riddle's end
    WaitingAtTheLast,     // still waiting when the last riddle ends
  };
  struct Case {
    const char* name;
    When when;
  };
  const std::vector<Case> cases = {
      {"a key that waited for its riddle", When::WaitingForTheRiddle},
      {"a key after its riddle's end", When::AfterItsEnd},
      {"a key whose pick was under way", When::PickUnderWay},
      {"a key that waited when the last riddle ended", When::WaitingAtTheLast},
  };
  const std::string tooLate = "[speech] " + T(PP::TTS_TOO_LATE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StartPoem());
    Riddle(0, {"床", "前"});
    Pump(1);
    Said();
    // Cells 0 and 1 (the riddle's two words), and cell 2 while the riddle is said.
    Tap(100, 900);
    Tap(700, 900);
    if (c.when == When::WaitingForTheRiddle || c.when == When::WaitingAtTheLast) Tap(1500, 900);
    Heard();
    // The first key's word, heard, then its pick; the second key's word.
    Wait(0.2);
    ASSERT_NE(testsupport::TakeSent<poem::CPoemPickWord>(), nullptr);
    Said();
    Heard();
    // The second key's word, once the hold-back has passed; its pick goes 0.2 s later.
    Lines second;
    for (int frame = 0; frame < 30 && second.empty(); ++frame) {
      Pump(1);
      second = Said();
    }
    ASSERT_EQ(second.size(), 1u);
    if (c.when != When::PickUnderWay) {
      Wait(0.25);
      ASSERT_NE(testsupport::TakeSent<poem::CPoemPickWord>(), nullptr);
    }
    // The server: the riddle is over (the word of the last pick still said).
    if (c.when == When::WaitingAtTheLast) {
      poem::SFinishPoem finish;
      finish.correctNum = 1;
      finish.handle();
    } else {
      Riddle(1, {"明", "月", "光"});
    }
    Pump(1);
    if (c.when == When::AfterItsEnd) {
      EXPECT_TRUE(Said().empty());
      Tap(1500, 300);
      Tap(100, 300);
    }
    if (c.when == When::PickUnderWay) Wait(0.25);
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), tooLate);
    if (c.when == When::AfterItsEnd) {
      EXPECT_EQ(said, (Lines{tooLate, tooLate}));
    }
    if (c.when != When::WaitingAtTheLast) {
      // The answer heard, the next riddle is said; no key of the last one picks on it.
      Heard();
      Wait(2.4);
      EXPECT_TRUE(Has(Said(), T(PP::TTS_RIDDLE_INFO) + " 二 三"));
      Heard();
      Wait(1);
      EXPECT_TRUE(Said().empty());
    }
    EXPECT_TRUE(testsupport::NothingSent());
    Poem()->Hide();
    Pump(1);
    OnlineMgr::Reset();
  }
}

TEST_F(MapGamePanelsTest, KeysThatWaitedWhenTheirRiddleEndedEachHaveALineHeardWhole) {
  const std::string tooLate = "[speech] " + T(PP::TTS_TOO_LATE);
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last ? "the play's end" : "the next riddle");
    ASSERT_TRUE(StartPoem());
    Riddle(0, {"床", "前"});
    Pump(1);
    Heard();
    Said();
    // The last word picked; two keys within its hold-back wait for it.
    Tap(100, 900);
    Wait(0.2);
    ASSERT_NE(testsupport::TakeSent<poem::CPoemPickWord>(), nullptr);
    Heard();
    Said();
    Tap(700, 900);
    Tap(1500, 900);
    EXPECT_TRUE(Said().empty());
    // The riddle is over before they are taken: each is told so, the second once the first has
    // been heard, and what comes next waits for both.
    if (last) {
      poem::SFinishPoem finish;
      finish.correctNum = 1;
      finish.score = 50;
      finish.handle();
    } else {
      Riddle(1, {"明", "月", "光"});
    }
    Pump(1);
    EXPECT_EQ(Said(), Lines{tooLate});
    Wait(2.4);
    EXPECT_TRUE(Said().empty());
    Heard();
    EXPECT_EQ(Said(), Lines{tooLate});
    Wait(0.5);
    EXPECT_TRUE(Said().empty());
    Heard();
    EXPECT_TRUE(Has(Said(), last ? T(PP::TTS_RESULT_PLAY) : T(PP::TTS_RIDDLE_INFO) + " 二 三"));
    EXPECT_TRUE(testsupport::NothingSent());
    Poem()->Hide();
    Pump(1);
    OnlineMgr::Reset();
  }
}

TEST_F(MapGamePanelsTest, ARiddleThatCannotBePlayedIsRefusedAndTheMenuAnswersEveryKey) {
  struct Case {
    const char* name;
    int index;
    Lines words;
    int wordNum;
  };
  const std::vector<Case> cases = {
      {"no word", 0, {}, 0},
      {"none to pick", 0, {"床", "前"}, 0},
      {"more to pick than it brings", 0, {"床"}, 2},
      {"more words than cells", 0, {"床", "前", "明", "月", "光", "疑", "是"}, 2},
      {"a later riddle with no word", 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StartPoem());
    Said();
    // A key before the first riddle comes waits for it.
    if (c.index == 0) Tap(100, 900);
    Riddle(c.index, c.words, c.wordNum);
    Wait(c.index > 0 ? 2.4 : 0.1);
    // Refused as the game refuses, in the line that brings the menu back; not announced.
    const Lines said = Said();
    EXPECT_EQ(said, (Lines{"[speech] " + T(PP::TTS_NO_RESULT) + "。act5" + T(PP::TTS_MENU_INTRO) +
                           "。info5"}));
    EXPECT_FALSE(Has(said, T(PP::TTS_RIDDLE_INFO)));
    EXPECT_EQ(Poem()->CurrentStage(), St::Menu);
    EXPECT_FALSE(Poem()->Picking());
    // The cells are no longer declared: the host answers a cell's key itself.
    EXPECT_EQ(engine::Gestures::Instance().DeclaredGrid().rows, 0);
    Heard();
    EXPECT_TRUE(testsupport::NothingSent());
    // The menu answers: the next entry, the play (used today), the step back off the map.
    Swipe(D::Right);
    EXPECT_TRUE(Has(Said(), T(PP::TTS_MENU_PLAY)));
    DoubleTap();
    EXPECT_TRUE(Has(Said(), T(PP::TTS_NO_CHANCE)));
    Swipe(D::Up);
    EXPECT_NE(testsupport::TakeSent<poem::CLeavePoem>(), nullptr);
    Poem()->Hide();
    Pump(1);
    OnlineMgr::Reset();
  }
}

TEST_F(MapGamePanelsTest, ALaterRiddleWaitsForTheRiddleDoneSoundAndEmptyCellsIgnoreTouches) {
  PoemState(true, 0);
  ShowOnMap<PP>(kPoemMap);
  Select(1);
  DoubleTap();
  Wait(4.1);
  poem::SStartPoem start;
  start.handle();
  Riddle(0, {"a"});
  Pump(1);
  Heard();
  Said();
  Sounds();
  Riddle(1, {"b"});
  Wait(0.25);
  EXPECT_TRUE(Sounds().empty());
  Wait(0.1);
  EXPECT_EQ(SoundIds(), (std::vector<int>{kRiddleDone}));
  Wait(1.9);
  EXPECT_FALSE(Has(Said(), T(PP::TTS_RIDDLE_INFO)));
  Wait(0.2);
  const Lines said = Said();
  EXPECT_TRUE(Has(said, T(PP::TTS_RIDDLE_INFO) + " 二 一"));
  EXPECT_FALSE(Has(said, T(PP::TTS_OPERATION_TIPS)));
  Heard();
  // The one word fills cell 0; cell 5 is empty.
  EXPECT_EQ(Poem()->Grid().Cells()[0], 0);
  OnlineMgr::Reset();
  Tap(1800, 100);
  Wait(0.3);
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(MapGamePanelsTest, ThePoemResultIsSpokenAndTheRoleLeaves) {
  struct Case {
    int correct;
    bool doneSound;
  };
  for (const Case& c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.correct);
    world->continued = 0;
    PoemState(true, 0);
    ShowOnMap<PP>(kPoemMap);
    Select(1);
    DoubleTap();
    Wait(4.1);
    poem::SStartPoem start;
    start.handle();
    Pump(1);
    Said();
    Sounds();
    poem::SFinishPoem finish;
    finish.correctNum = c.correct;
    finish.score = 50;
    finish.rank = 7;
    finish.handle();
    Pump(1);
    if (c.doneSound) {
      Wait(0.4);
      EXPECT_EQ(SoundIds(), (std::vector<int>{kRiddleDone}));
      Wait(2);
    }
    EXPECT_EQ(SoundIds(), (std::vector<int>{kPoemResult}));
    EXPECT_TRUE(Has(Said(), T(PP::TTS_RESULT_PLAY) + " 五十 七"));
    Heard();
    EXPECT_NE(testsupport::TakeSent<poem::CLeavePoem>(), nullptr);
    EXPECT_EQ(world->continued, 1);
    Arrive(kTown);
    EXPECT_FALSE(Views().IsShow<PP>());
  }
}

TEST_F(MapGamePanelsTest, ARefusedPoemStartIsSpokenAndTheMenuComesBack) {
  PoemState(true, 0);
  ShowOnMap<PP>(kPoemMap);
  Select(1);
  DoubleTap();
  PoemState(false, 0);  // closed during the countdown
  Wait(4.1);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Has(Said(), T(PP::TTS_NO_RESULT)));
  Heard();
  EXPECT_EQ(Poem()->CurrentStage(), St::Menu);
  // Closed: the play is refused at once.
  Select(1);
  DoubleTap();
  EXPECT_TRUE(Has(Said(), T(PP::TTS_NOT_OPEN)));
  EXPECT_EQ(Poem()->CurrentStage(), St::Menu);
}

}  // namespace map_game_panels_test
