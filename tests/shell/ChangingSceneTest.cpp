// Closing every panel (with and without the spoken notice) and the serialised routines that
// enter a map, a battle or a plot, on the fake clock with the real panels, speech and audio and
// recording fakes of the world, battle and story.

#include "ShellTestEnv.h"
#include "audio/AudioListener.h"
#include "audio/AudioRoom.h"
#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/TaskTables.h"
#include "engine/Zip.h"
#include "ui/View.h"

namespace changing_scene_test {

namespace {

// These cases drive ProjectUtils' close-all calls and its EnterMap, EnterBattle and EnterPlot
// coroutines, and check them mainly through `calls`, the list to which the fakes append each step
// in order. The first fixture runs closes that must finish inside the call itself. The second
// starts coroutines and steps frames by hand, with `world->loaded` and `world->failed` deciding
// how a map load ends. The state both the routines and the tests watch is the IsChangingMap flag:
// one entry holds it at a time, and it has to be down again after success, failure, timeout or a
// stop.
class CallingPanel : public ui::View {
 protected:
  void onInit() override {}
  void onDestroy() override {}
};

class CloseAllPanelTest : public ShellTest {
 protected:
  // The tests compare the whole of `calls`, so nothing done here may leave an entry in it once
  // SetUp ends.
  void SetUp() override {
    ShellTest::SetUp();
    // The same id is given to the row loaded below, and it comes back in the expected lists as
    // "cue(9)".
    cfg::Consts::AUDIO_CFG_ID_UI_CLOSE = 9;
    cfg::Strings row;
    row.id = ProjectUtils::TTS_CLOSE_PANEL;
    row.content = "关闭";
    cfg::Strings::Load(tools::TableWriter::Write(std::vector<cfg::Strings>{row}));
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AudioCfg>{shelltest::CueRow(9)}));
    panelGo = engine::SceneObject::Create("CallingPanel");
    panel = &panelGo->AddComponent<CallingPanel>();
    OpenPanels();
  }
  // The panels every close keeps are still shown; the guide and grab panels only when the
  // always-shown ones are kept.
  void ExpectKept(bool includeAlwaysShow) {
    for (const char* n : {"MistPanel", "TTSTipPanel", "ReconnectPanel"}) EXPECT_TRUE(Shown(n)) << n;
    // With includeAlwaysShow true these two must be hidden, with false they must still be shown;
    // the three above stay shown either way.
    for (const char* n : {"GuidePanel", "GrabPanel"}) EXPECT_EQ(Shown(n), !includeAlwaysShow) << n;
    EXPECT_FALSE(Shown("PanelA"));
  }
  engine::SceneObject* panelGo = nullptr;
  CallingPanel* panel = nullptr;
};

// What hiding all panels but the kept ones hides of the open panels (OpenPanels).
const char* const kKeepAll = "hidden(PanelA)";

TEST_F(CloseAllPanelTest, ClosingWithoutSpeechRunsEveryStepAtOnce) {
  // The exact comparison also proves silence: a cue or a spoken line would add an entry and fail
  // it.
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  EXPECT_EQ(calls, (shelltest::Calls{"team.hide", "mainPanel.reset", kKeepAll, "team.showIfCan",
                                     "spring.showIfCan", "attack.showIfCan"}));
  ExpectKept(false);
  EXPECT_FALSE(ProjectUtils::IsClosingAllPanel());
}

TEST_F(CloseAllPanelTest, IncludingTheAlwaysShownPanelsLeavesTheChatPanelsClosed) {
  // The lower-case closeAllPanel is the narrower call: it resets the main panel and hides panels,
  // but none of the team, spring or attack steps run around it.
  ProjectUtils::closeAllPanel(true);
  EXPECT_EQ(calls, (shelltest::Calls{"mainPanel.reset", "hidden(GuidePanel)", "hidden(GrabPanel)",
                                     "hidden(PanelA)"}));
  ExpectKept(true);
}

// The close line answers the key that closed the panels: they close at once, so the player's next
// key acts on the world at once (its answer cuts the line), and a close meanwhile closes again.
TEST_F(CloseAllPanelTest, ASpokenCloseClosesAtOnceAndThenSaysItsLine) {
  const shelltest::Calls closed{"team.hide",      "mainPanel.reset",  kKeepAll,
                                "team.showIfCan", "spring.showIfCan", "attack.showIfCan"};
  ProjectUtils::CloseAllPanel(panel, true, false);
  shelltest::Calls expected = closed;
  // The cue and the line come after every closing step, which shows that the close does not wait
  // for the speech.
  expected.insert(expected.end(), {"cue(9)", "[speech] 关闭"});
  EXPECT_EQ(calls, expected);
  // The panel that asked for the close is passed in as the caller and must not be deactivated by
  // it.
  EXPECT_TRUE(panelGo->ActiveSelf());
  EXPECT_FALSE(Shown("WaitingPanel"));
  ExpectKept(false);
  EXPECT_FALSE(ProjectUtils::IsClosingAllPanel());

  calls.clear();
  // PanelA is already hidden from the first close, so this list has no kKeepAll entry although all
  // the other steps run again.
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  EXPECT_EQ(calls, (shelltest::Calls{"team.hide", "mainPanel.reset", "team.showIfCan",
                                     "spring.showIfCan", "attack.showIfCan"}));
}

TEST_F(CloseAllPanelTest, ARefusedLineStillClosesWithinTheSameCall) {
  // A speech of a higher priority is running: the line is refused, the close done all the same.
  tts->Synthesis("请稍候", TTSController::More);
  // Drops whatever the occupying speech recorded, so that the list below holds the close alone.
  calls.clear();
  ProjectUtils::CloseAllPanel(panel, true, false);
  EXPECT_EQ(calls, (shelltest::Calls{"team.hide", "mainPanel.reset", kKeepAll, "team.showIfCan",
                                     "spring.showIfCan", "attack.showIfCan", "cue(9)",
                                     "[speech refused] 关闭"}));
  ExpectKept(false);
  EXPECT_FALSE(ProjectUtils::IsClosingAllPanel());
}

TEST_F(CloseAllPanelTest, DestroyAllPanelKeepsTheMistAndSpeechTipPanels) {
  ProjectUtils::DestroyAllPanel();
  // Destruction has to be complete one frame after the call, not within it.
  Frame();
  ViewManager& vm = ViewManager::GetInstance();
  // The count together with the two lookups pins the cache to exactly these panels.
  // ReconnectPanel, which a mere close keeps, is destroyed here.
  EXPECT_EQ(vm.CachedCount(), 2);
  EXPECT_TRUE(vm.IsCached(ui::ViewTypeOf<shelltest::MistPanel>()));
  EXPECT_TRUE(vm.IsCached(ui::ViewTypeOf<shelltest::TTSTipPanel>()));
  // Each destroy event is searched for on its own, so the order in which the panels go is left
  // open.
  const auto& events = uitest::Hooks::events;
  for (const char* destroyed :
       {"ReconnectPanel.destroy", "GuidePanel.destroy", "GrabPanel.destroy", "PanelA.destroy"})
    EXPECT_NE(std::find(events.begin(), events.end(), destroyed), events.end()) << destroyed;
}

// Fixture for the entry coroutines. Its tables hold battle 3 on map 30, plot 1 on map 10 and plot
// 2 with map 0, meaning no map. Any other battle or plot id, such as 77, therefore takes the path
// for a missing row.
class EnteringTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The model constants below join a package path and an asset name with a bar, so
    // "res/model/role.ab|role" needs an archive at that path with role.json inside.
    WriteModel("res/model/role.ab", "role");
    WriteModel("res/model/fighter.ab", "fighter");
    cfg::Consts::MODEL_PATH_ROLE = "res/model/role.ab|role";
    cfg::Consts::MODEL_PATH_FIGHTER = "res/model/fighter.ab|fighter";
    cfg::Consts::EMPTY_SCENE_NAME = "Empty";
    // Every scene request is recorded, but loading succeeds for "Empty" alone; a test gets a
    // failed scene load by putting another name in EMPTY_SCENE_NAME.
    engine::Engine::SetSceneLoader([this](const std::string& name) {
      calls.push_back("scene(" + name + ")");
      return name == "Empty";
    });
    cfg::BattleCfg b;
    b.id = 3;
    b.mapCfgId = 30;
    cfg::BattleCfg::Load(tools::TableWriter::Write(std::vector<cfg::BattleCfg>{b}));
    cfg::PlotCfg withMap, withoutMap;
    withMap.id = 1;
    withMap.loadMapCfgId = 10;
    withoutMap.id = 2;
    withoutMap.loadMapCfgId = 0;
    cfg::PlotCfg::Load(tools::TableWriter::Write(std::vector<cfg::PlotCfg>{withMap, withoutMap}));
    // This 30 is an audio id and has nothing to do with the battle's map 30, which lives in
    // another table.
    cfg::AudioCfg music = shelltest::CueRow(30);
    music.type = cfg::AudioType::MinorMusic;
    // A looping sound does not run out by itself, so when a test finds it Released, the scene
    // change did it.
    music.loop = true;
    cfg::AudioCfg::Load(tools::TableWriter::Write(std::vector<cfg::AudioCfg>{music}));
    OpenPanels();
  }
  void TearDown() override {
    // The loader captures this fixture, so it is taken out of the engine before the fixture goes
    // away.
    engine::Engine::SetSceneLoader(nullptr);
    ShellTest::TearDown();
  }
  void WriteModel(const std::string& path, const std::string& asset) {
    engine::ZipWriter w;
    w.AddText(asset + ".json", "{}");
    std::filesystem::create_directories((Package() / path).parent_path());
    // ASSERT_TRUE returns from this helper only; SetUp carries on after a failed write, with the
    // failure recorded.
    ASSERT_TRUE(w.WriteTo(Package() / path));
  }
  // An audio room of the scene, not yet collected by the audio engine (index -1).
  AudioRoom* SceneRoom() {
    auto* go = engine::SceneObject::Create("Room");
    // Persistent, so that the room outlives a scene change and its index can still be read
    // afterwards.
    go->SetPersistent(true);
    auto* room = &go->AddComponent<AudioRoom>();
    room->index = -1;
    return room;
  }
  // Tells whether the call was made at all, not when or how often. Where a test repeats the same
  // call across cases, it has to clear `calls` in between.
  bool Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // The condition is tested before each frame, so nothing runs if it already holds. Running out of
  // frames is not reported here; the caller has to check the outcome itself.
  void FramesUntil(const std::function<bool()>& done, int max = 60) {
    for (int i = 0; i < max && !done(); ++i) Frame();
  }
};

TEST_F(EnteringTest, EnterMapLoadsTheMapThenTheBodyAndReleasesTheFlag) {
  // The role stands on the very map that is entered, so there is no later move to follow and a
  // single load is expected.
  world->roleMap = 5;
  auto h = Utils::StartConroutine(ProjectUtils::EnterMap(5));
  // No frame has run yet: starting the coroutine executes it up to its first wait, which already
  // raises the flag and requests the map.
  EXPECT_TRUE(ProjectUtils::IsChangingMap());
  EXPECT_EQ(calls, (shelltest::Calls{"map.load(5)"}));  // no panel is closed
  Frame(3);
  EXPECT_FALSE(Has("map.init(role,5)"));  // waits for the map's scene
  world->loaded = true;
  FramesUntil([&] { return h.Done(); });
  EXPECT_TRUE(h.Succeeded());
  EXPECT_EQ(calls, (shelltest::Calls{"map.load(5)", "map.init(role,5)"}));
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

TEST_F(EnteringTest, EnterMapFollowsAMoveMadeWhileTheMapLoaded) {
  // The role is on 7 while 5 is being entered. The routine finishes 5, sees the difference, then
  // loads and initialises 7 before it ends.
  world->roleMap = 7;
  world->loaded = true;
  Utils::StartConroutine(ProjectUtils::EnterMap(5));
  FramesUntil([&] { return Has("map.init(role,7)"); });
  EXPECT_EQ(calls, (shelltest::Calls{"map.load(5)", "map.init(role,5)", "map.load(7)",
                                     "map.init(role,7)"}));
  // The loop above stops at the last recorded call, so the routine gets a few frames more to
  // finish and lower the flag.
  Frame(3);
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

TEST_F(EnteringTest, EnterMapStartedDuringABattleLoadWaitsForTheBattle) {
  auto* ear = engine::SceneObject::Create("Ear");
  battle->ear = ear;
  world->roleMap = 8;
  auto hb = Utils::StartConroutine(ProjectUtils::EnterBattle(3));
  // The battle was started first and holds the flag, so this routine must wait without requesting
  // its map.
  auto hm = Utils::StartConroutine(ProjectUtils::EnterMap(8));
  Frame(3);
  EXPECT_FALSE(Has("map.load(8)"));
  // One switch serves every map of the fake world, so it lets the battle's map 30 through and
  // later map 8 as well.
  world->loaded = true;
  FramesUntil([&] { return hb.Done() && hm.Done(); });
  // "map.load(8)" may appear only after the battle's last step, the second "spring.showIfCan"; an
  // interleaved list would mean two entries ran at once.
  const shelltest::Calls expected{"team.hide",      "mainPanel.reset",      kKeepAll,
                                  "team.showIfCan", "spring.showIfCan",     "attack.showIfCan",
                                  "map.load(30)",   "battle.init(fighter)", "spring.showIfCan",
                                  "map.load(8)",    "map.init(role,8)"};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

TEST_F(EnteringTest, EnterBattleMovesTheListenerToTheFieldsEar) {
  ProjectUtils::Init();
  auto* ear = engine::SceneObject::Create("Ear");
  battle->ear = ear;
  world->loaded = true;
  auto h = Utils::StartConroutine(ProjectUtils::EnterBattle(3));
  FramesUntil([&] { return h.Done(); });
  ASSERT_NE(ProjectUtils::GetAudioListener(), nullptr);
  // The listener's object is re-parented under the ear rather than a second listener being made
  // there.
  EXPECT_EQ(ProjectUtils::GetAudioListener()->Owner().Parent(), ear);
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

TEST_F(EnteringTest, PlotWithoutAMapLoadsTheEmptySceneAndNoSceneAudio) {
  AudioPtr music = ac->Create(30, nullptr, {}, "");  // a sound of the old scene
  AudioRoom* room = SceneRoom();
  // `world->loaded` is left alone: plot 2 names no map, so its entry must end without waiting for
  // one.
  auto h = Utils::StartConroutine(ProjectUtils::EnterPlot(2));
  FramesUntil([&] { return h.Done(); });
  EXPECT_TRUE(Has("map.release"));
  EXPECT_TRUE(music->Released);  // the old scene's sounds are released, the scene's are not
  EXPECT_TRUE(Has("scene(Empty)"));
  EXPECT_TRUE(Has("plot.play(2)"));
  // Still -1, so the room was not collected by the audio engine.
  EXPECT_EQ(room->index, -1);
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

TEST_F(EnteringTest, PlotOnAMapLoadsItAndInitialisesSceneAudio) {
  world->loaded = true;
  AudioPtr music = ac->Create(30, nullptr, {}, "");
  AudioRoom* room = SceneRoom();
  // Samples the room at the moment the plot starts. The index is -1 then and 0 at the end, which
  // places the audio's initialisation after the plot's start.
  story->onPlay = [&] { calls.push_back(room->index == -1 ? "scene audio idle" : "scene audio"); };
  auto h = Utils::StartConroutine(ProjectUtils::EnterPlot(1));
  FramesUntil([&] { return h.Done(); });
  // The last five entries start at the final closing step, so they show that the old map is
  // released after the panels close and before map 10 loads.
  const std::vector<std::string> tail(calls.end() - 5, calls.end());
  EXPECT_EQ(tail, (shelltest::Calls{"attack.showIfCan", "map.release", "map.load(10)",
                                    "plot.play(1)", "scene audio idle"}));
  EXPECT_TRUE(music->Released);
  EXPECT_EQ(room->index, 0);  // the scene's audio is collected after the plot started
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

TEST_F(EnteringTest, PlotWithoutAnAudioEngineStillStarts) {
  world->loaded = true;
  ac->Owner().Destroy();
  // The controller's Instance must be null before the entry starts, so a frame is run and the next
  // line insists on it.
  Frame();
  ASSERT_EQ(AudioController::Instance(), nullptr);
  auto h = Utils::StartConroutine(ProjectUtils::EnterPlot(1));
  FramesUntil([&] { return h.Done(); });
  const std::vector<std::string> tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail,
            (shelltest::Calls{"attack.showIfCan", "map.release", "map.load(10)", "plot.play(1)"}));
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

TEST_F(EnteringTest, FailuresAreLoggedAndReleaseTheFlag) {
  struct Case {
    const char* what;
    // A function rather than a ready routine, so that the entry is called after `arrange` has set
    // up its failure.
    std::function<engine::Routine()> start;
    std::function<void()> arrange;
    const char* logLine;
  };
  const Case cases[] = {
      {"missing map", [] { return ProjectUtils::EnterMap(99); }, [this] { world->missing = {99}; },
       "[ProjectUtils.EnterMap] map 99 could not be loaded"},
      {"map load failed", [] { return ProjectUtils::EnterMap(4); },
       [this] { world->failed = true; }, "[ProjectUtils.EnterMap] map 4 did not finish loading"},
      {"missing model", [] { return ProjectUtils::EnterMap(4); },
       [this] {
         world->loaded = true;
         // Overwrites a global constant, which is why the loop puts the valid path back before
         // each case.
         cfg::Consts::MODEL_PATH_ROLE = "res/model/none.ab|none";
       },
       "[ProjectUtils.EnterMap] role model res/model/none.ab|none is not loaded"},
      {"missing battle", [] { return ProjectUtils::EnterBattle(77); }, [] {},
       "[ProjectUtils.EnterBattle] battle is not exist, battleCfgId=77"},
      {"missing plot", [] { return ProjectUtils::EnterPlot(77); }, [] {},
       "[ProjectUtils.EnterPlot] plot is not exist, plotCfgId=77"},
      {"missing empty scene", [] { return ProjectUtils::EnterPlot(2); },
       [] { cfg::Consts::EMPTY_SCENE_NAME = "Nowhere"; },
       "[ProjectUtils.EnterPlot] scene Nowhere is not loaded"},
  };
  // A map that fails is told to whoever waits for it, with the flag already down.
  std::vector<std::string> failedMaps;
  // The flag is read inside the callback: were it still up, the text would contain "held" and miss
  // the expected list below.
  const auto token = ProjectUtils::OnEnterMapFailed.Add([&](int map, const std::string& why) {
    failedMaps.push_back(std::to_string(map) + (ProjectUtils::IsChangingMap() ? " held " : " ") +
                         why);
  });
  for (const auto& c : cases) {
    // Undoes everything an earlier case may have arranged, so each failure has one cause.
    world->missing.clear();
    world->failed = false;
    world->loaded = false;
    cfg::Consts::MODEL_PATH_ROLE = "res/model/role.ab|role";
    cfg::Consts::EMPTY_SCENE_NAME = "Empty";
    c.arrange();
    auto h = Utils::StartConroutine(c.start());
    FramesUntil([&] { return h.Done(); });
    EXPECT_TRUE(h.Done()) << c.what;
    // The log is not cleared between cases, so each case needs a line no other produces; the two
    // failures of map 4 differ in their wording.
    EXPECT_TRUE(log->Contains(engine::LogKind::Error, c.logLine)) << c.what;
    EXPECT_FALSE(ProjectUtils::IsChangingMap()) << c.what;
  }
  // The callback refers to the local list, so it must be unregistered before the test returns.
  ProjectUtils::OnEnterMapFailed.Remove(token);
  // Three of the six cases appear: the failed battle and plots do not raise the map event.
  EXPECT_EQ(failedMaps, (std::vector<std::string>{
                            "99 map 99 could not be loaded", "4 map 4 did not finish loading",
                            "4 role model res/model/none.ab|none is not loaded"}));
  // After all of them a scene change still goes through.
  world->loaded = true;
  world->roleMap = 6;
  auto h = Utils::StartConroutine(ProjectUtils::EnterMap(6));
  FramesUntil([&] { return h.Done(); });
  EXPECT_TRUE(Has("map.init(role,6)"));
}

// An entry whose wait never ends (a map load that neither finishes nor fails, another entry that
// keeps the flag) gives up after its minute on the frame clock and is told, so the player is not
// left in silence.
TEST_F(EnteringTest, AStalledEntryGivesUpAndIsTold) {
  std::vector<std::string> failedMaps;
  const auto token = ProjectUtils::OnEnterMapFailed.Add([&](int map, const std::string& why) {
    failedMaps.push_back(std::to_string(map) + " " + why);
  });
  // Sixty seconds at 30 frames each make 1800 frames.
  const int kMinute = 60 * 30;
  // The map's load hangs: neither loaded nor failed.
  world->loaded = false;
  world->failed = false;
  auto h = Utils::StartConroutine(ProjectUtils::EnterMap(4));
  // After 1770 frames the entry must still be waiting. The next 60 take it to at most 1830, so the
  // limit is pinned to within a second either way.
  Frame(kMinute - 30);
  EXPECT_FALSE(h.Done());
  FramesUntil([&] { return h.Done(); }, 60);
  EXPECT_TRUE(h.Done());
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[ProjectUtils.EnterMap] map 4 did not finish loading in time"));
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
  // Another entry keeps the flag.
  ProjectUtils::SetIsChangingMap(true);
  h = Utils::StartConroutine(ProjectUtils::EnterMap(5));
  // The whole wait is run here, up to 1830 frames, because this entry never gets the flag at all.
  FramesUntil([&] { return h.Done(); }, kMinute + 30);
  EXPECT_TRUE(h.Done());
  // The flag was raised by the test and not by the entry that gave up, so the test has to lower
  // it.
  ProjectUtils::SetIsChangingMap(false);
  ProjectUtils::OnEnterMapFailed.Remove(token);
  EXPECT_EQ(failedMaps,
            (std::vector<std::string>{"4 map 4 did not finish loading in time",
                                      "5 map 5: another map change did not end in time"}));
  EXPECT_FALSE(Has("map.init(role,4)"));
}

// A battle whose scene cannot be entered tells the battle, which gives the player the way back.
TEST_F(EnteringTest, ABattleEntryThatFailsTellsTheBattle) {
  struct Case {
    const char* what;
    int battleCfgId;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no battle row", 77, [] {}},
      {"no battle map", 3, [this] { world->missing = {30}; }},
      {"the map does not load", 3, [this] { world->failed = true; }},
      {"no fighter model", 3,
       [this] {
         world->loaded = true;
         // The loop does not restore this path, so this case has to stay last; a later one would
         // also fail for want of the model.
         cfg::Consts::MODEL_PATH_FIGHTER = "res/model/none.ab|none";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three cases use battle 3, so a "battle.enterFailed(3)" left from one would satisfy the check
    // of the next.
    calls.clear();
    world->missing.clear();
    world->failed = false;
    world->loaded = false;
    c.arrange();
    auto h = Utils::StartConroutine(ProjectUtils::EnterBattle(c.battleCfgId));
    FramesUntil([&] { return h.Done(); });
    EXPECT_TRUE(Has("battle.enterFailed(" + std::to_string(c.battleCfgId) + ")"));
    EXPECT_FALSE(Has("battle.init(fighter)"));
    EXPECT_FALSE(ProjectUtils::IsChangingMap());
  }
}

TEST_F(EnteringTest, AStoppedRoutineDoesNotKeepTheFlag) {
  auto h = Utils::StartConroutine(ProjectUtils::EnterMap(5));
  EXPECT_TRUE(ProjectUtils::IsChangingMap());
  h.Stop();
  // The flag is required to be down one frame after the stop, without the routine having reached
  // its own end.
  Frame();
  EXPECT_FALSE(ProjectUtils::IsChangingMap());
}

}  // namespace

}  // namespace changing_scene_test
