// The desktop host's keys: typed bytes to keys, one per frame; each command's gestures as the
// panels receive them; walking; the quit question; the spoken key map; text fields and
// prompts; and the "not available yet" line when a key reaches nothing.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/AppTestEnv.h"
#include "audio/VoiceRecord.h"
#include "client/HostKeys.h"
#include "client/Modules.h"
#include "engine/AndroidHost.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/NotAvailable.h"
#include "engine/SpokenLines.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIEventListener.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"

namespace host_keys_test {

namespace {

using client::HostKeys;
using client::KeyMap;
using Command = KeyMap::Command;
using V = std::vector<std::string>;

// A gesture as a panel receives it: kind, direction, finger count, finger index, where and how
// long ("SwipeEnd:Left/1 f0 @500,300 0.05s").
std::string Describe(const engine::Gesture& g) {
  std::string s(engine::ToString(g.kind));
  if (g.swipe != engine::SwipeDirection::None) s += ":" + std::string(engine::ToString(g.swipe));
  char rest[64];
  std::snprintf(rest, sizeof rest, "/%d f%d @%g,%g %gs", g.touchCount, g.fingerIndex, g.x, g.y,
                g.deltaTime);
  return s + rest;
}

class HostKeysTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // No speech controller here: each host line reaches the printed lines directly.
    engine::SpokenLines::SetSink([this](const std::string& text) { said.push_back(text); });
    HostKeys::Start(client::KeyMap::BuiltIn());
  }
  void TearDown() override {
    HostKeys::ReadFrom(nullptr);
    HostKeys::Stop();
    engine::SpokenLines::SetSink(nullptr);
    AppTest::TearDown();
  }
  // Records the gestures of the kinds a menu listens to.
  void ListenToMenus() {
    for (auto kind : {engine::GestureKind::SwipeEnd, engine::GestureKind::TwoFingerSwipeEnd,
                      engine::GestureKind::DoubleTap, engine::GestureKind::SimpleTap,
                      engine::GestureKind::TouchStart, engine::GestureKind::TouchDown,
                      engine::GestureKind::TouchUp}) {
      engine::Gestures::Instance().Add(kind, [this](const engine::Gesture& g) {
        std::string s(engine::ToString(g.kind));
        if (g.swipe != engine::SwipeDirection::None)
          s += ":" + std::string(engine::ToString(g.swipe));
        seen.push_back(s);
      });
    }
  }
  // Records every gesture, whole, of every kind.
  void ListenToAll() {
    for (int k = 0; k < engine::kGestureKindCount; ++k)
      engine::Gestures::Instance().Add(static_cast<engine::GestureKind>(k),
                                       [this](const engine::Gesture& g) { raw.push_back(g); });
  }
  V TakeRaw() {
    V out;
    for (const auto& g : std::exchange(raw, {})) out.push_back(Describe(g));
    return out;
  }
  V TakeSeen() { return std::exchange(seen, {}); }
  V TakeSaid() { return std::exchange(said, {}); }
  static std::string HelpOpening() {
    const V entries = HostKeys::Map().SpokenEntries();
    return "按键说明：共" + std::to_string(entries.size()) + "项，" + HostKeys::kHelpHow + "。" +
           entries[0];
  }
  void Frame() { engine::Engine::RunFrame(); }

  V said, seen;
  std::vector<engine::Gesture> raw;
};

TEST_F(HostKeysTest, TypedBytesBecomeOneKeyPerFrame) {
  ListenToMenus();
  HostKeys::Feed("\x1b[B\x1b[A\r");
  Frame();
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});  // Down: the next entry
  Frame();
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Left"});  // Up: the previous entry
  Frame();
  EXPECT_EQ(TakeSeen(), V{"DoubleTap"});
  Frame();
  EXPECT_TRUE(TakeSeen().empty());
  EXPECT_TRUE(said.empty());
}

// What the reader of the test below types when the next frame reads it, and how often it read.
std::string gTyped;
int gReads = 0;
void ReadTyped() {
  ++gReads;
  HostKeys::Feed(std::exchange(gTyped, {}));
  // The end of the input: no more reads.
  if (gReads == 4) HostKeys::ReadFrom(nullptr);
}

TEST_F(HostKeysTest, AKeyReadInAFrameActsInItAfterTheFramesOtherWork) {
  // The frame's other work (which delivers the server's answers) counts the frames it ran in;
  // the double tap says how many had when it came.
  int delivered = 0;
  std::vector<int> tapped;
  engine::Engine::AddFrameService([&delivered] { ++delivered; });
  engine::Gestures::Instance().Add(engine::GestureKind::DoubleTap,
                                   [&](const engine::Gesture&) { tapped.push_back(delivered); });
  gReads = 0;
  HostKeys::ReadFrom(&ReadTyped);
  // A key typed between two frames acts in the next one, once that frame's work is done.
  gTyped = "\r";
  Frame();
  EXPECT_EQ(tapped, std::vector<int>{1});
  // A lone ESC still waits a whole frame for more bytes, and is the back key at the next.
  gTyped = "\x1b";
  Frame();
  Frame();
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
  Frame();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));  // reported the frame before
  // The reader that ended itself is not called again.
  Frame();
  EXPECT_EQ(gReads, 4);
}

TEST_F(HostKeysTest, ALoneEscapeWaitsAFrameForTheRestOfASequence) {
  ListenToMenus();
  // A sequence cut between two reads is still one key.
  HostKeys::Feed("\x1b[");
  Frame();
  HostKeys::Feed("C");
  Frame();
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});
  // A lone ESC is the back key once a frame has passed without more bytes.
  HostKeys::Feed("\x1b");
  Frame();
  Frame();
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
  Frame();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));  // reported the frame before
  EXPECT_TRUE(TakeSeen().empty());
}

TEST_F(HostKeysTest, TerminalBytesThroughTheBuiltInMapReachThePanelsAsGestures) {
  // What a panel receives for each key a terminal sends, on a 1000 x 600 screen: the gestures
  // land on its centre.
  engine::Device::SetScreenSize(1000, 600);
  ListenToAll();
  struct Case {
    std::string bytes;
    V gestures;
    bool backKey;
    V said;
  } cases[] = {
      {"\x1b[A", {"SwipeEnd:Left/1 f0 @500,300 0.05s"}, false, {}},  // Up
      {"\x1b[B", {"SwipeEnd:Right/1 f0 @500,300 0.05s"}, false, {}},
      {"\x1b[C", {"SwipeEnd:Right/1 f0 @500,300 0.05s"}, false, {}},
      {"\x1b[D", {"SwipeEnd:Left/1 f0 @500,300 0.05s"}, false, {}},
      {"\x7f", {"SwipeEnd:Up/1 f0 @500,300 0.05s"}, false, {}},                   // Backspace
      {"\x1b[H", {"SwipeEnd:Down/1 f0 @500,300 0.05s"}, false, {}},               // Home
      {"\x1b[1;2D", {"TwoFingerSwipeEnd:Right/2 f0 @500,300 0.05s"}, false, {}},  // Shift+Left
      {"\x1b[1;5D", {"SwipeEnd:Left/1 f1 @500,300 0.05s"}, false, {}},  // Ctrl+Left: long step
      {"\x1b[1;5C", {"SwipeEnd:Right/1 f1 @500,300 0.05s"}, false, {}},
      {"\x1b[6~", {"TwoFingerSwipeEnd:Left/2 f0 @500,300 0.05s"}, false, {}},   // Page Down
      {"\x1b[5~", {"TwoFingerSwipeEnd:Right/2 f0 @500,300 0.05s"}, false, {}},  // Page Up
      {"\x1b[c", {"TwoFingerSwipeEnd:Left/2 f0 @500,300 0.05s"}, false, {}},  // Shift+Right (rxvt)
      {"\x1b[1;2A", {"TwoFingerSwipeEnd:Up/2 f0 @500,300 0.05s"}, false, {}},
      {"\x1b[1;2B", {"TwoFingerSwipeEnd:Down/2 f0 @500,300 0.05s"}, false, {}},
      {"\r\n", {"DoubleTap/1 f0 @500,300 0s"}, false, {}},
      {" ", {"SimpleTap/1 f0 @500,300 0s"}, false, {}},
      {"l",
       {"TouchStart/1 f0 @500,300 0s", "LongTap/1 f0 @500,300 1s", "TouchUp/1 f0 @500,300 1s"},
       false,
       {}},
      // The halves of the screen, each a whole quick tap.
      {",",
       {"TouchStart/1 f0 @250,300 0s", "TouchUp/1 f0 @250,300 0.05s", "SimpleTap/1 f0 @250,300 0s"},
       false,
       {}},
      {".",
       {"TouchStart/1 f0 @750,300 0s", "TouchUp/1 f0 @750,300 0.05s", "SimpleTap/1 f0 @750,300 0s"},
       false,
       {}},
      {"\x1b", {}, true, {}},
      // Host commands speak instead; an unbound key says that it does nothing.
      {"q", {}, false, {HostKeys::QuitQuestion("q")}},
      {"\x1bOP", {}, false, {HelpOpening()}},  // F1
      {"x", {}, false, {HostKeys::kUnboundKey}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    HostKeys::Start(KeyMap::BuiltIn());
    // A lone ESC waits a frame for more; the back key shows in the frame after its press.
    HostKeys::Feed(c.bytes);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(TakeRaw(), c.gestures);
    EXPECT_EQ(engine::Input::GetKeyDown(engine::Key::Escape), c.backKey);
    EXPECT_EQ(TakeSaid(), c.said);
  }
}

TEST_F(HostKeysTest, TheCellKeysTapTheMiddleOfTheShownGridsCells) {
  // A 2 x 3 grid on a 1200 x 600 screen: cells of 400 x 300, row 0 at the top.
  engine::Device::SetScreenSize(1200, 600);
  ListenToAll();
  struct Case {
    std::string key;
    std::string at;  // "" when the key reaches nothing
  } cases[] = {
      {"1", "@200,450"}, {"3", "@1000,450"}, {"5", "@600,150"}, {"6", "@1000,150"}, {"7", ""}};
  engine::Gestures::Instance().DeclareGrid(2, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    HostKeys::Press(c.key);
    const V gestures = TakeRaw();
    if (c.at.empty()) {
      EXPECT_TRUE(gestures.empty());
      EXPECT_EQ(TakeSaid(), V{client::kNotAvailableText});
      continue;
    }
    ASSERT_EQ(gestures.size(), 3u);
    EXPECT_EQ(gestures[2], "SimpleTap/1 f0 " + c.at + " 0s");
    EXPECT_TRUE(TakeSaid().empty());
  }
  // No grid shown: the key reaches nothing.
  engine::Gestures::Instance().ClearGrid();
  HostKeys::Press("1");
  EXPECT_TRUE(TakeRaw().empty());
  EXPECT_EQ(TakeSaid(), V{client::kNotAvailableText});
}

TEST_F(HostKeysTest, EveryCommandHasItsNameItsTextsAndAnAction) {
  // The command table is the one place a key's meaning lives: a command without a row would be
  // a key that silently does nothing, and a file could not bind it.
  for (int i = static_cast<int>(Command::Previous); i <= static_cast<int>(Command::Skip); ++i) {
    const auto command = static_cast<Command>(i);
    const HostKeys::CommandInfo* info = HostKeys::Find(command);
    ASSERT_NE(info, nullptr) << i;
    EXPECT_EQ(HostKeys::Find(std::string_view(info->name)), info) << info->name;
    EXPECT_NE(std::string(info->help), "") << info->name;
    EXPECT_NE(std::string(info->spoken), "") << info->name;
    EXPECT_NE(info->act, nullptr) << info->name;
  }
  EXPECT_EQ(HostKeys::Find(Command::None), nullptr);
  EXPECT_EQ(HostKeys::Find(std::string_view("none")), nullptr);
}

TEST_F(HostKeysTest, ACommandThatNoBuiltInKeyGivesWorksFromThePlayersMap) {
  // The two-finger tap has no key of its own until a player's map binds one.
  std::string error;
  auto map = KeyMap::FromJson(R"({"keys": [{"key": "t", "command": "two-finger-tap"}]})", &error);
  ASSERT_TRUE(map) << error;
  HostKeys::Start(*map);
  ListenToAll();
  HostKeys::Press("t");
  HostKeys::Press("T");      // the other case of a letter
  HostKeys::Press("Enter");  // bound no more
  const std::string tap = "SimpleTap/2 f0 @" + std::to_string(engine::Device::ScreenWidth() / 2) +
                          "," + std::to_string(engine::Device::ScreenHeight() / 2) + " 0s";
  EXPECT_EQ(TakeRaw(), (V{tap, tap}));
  EXPECT_EQ(said, V{HostKeys::kUnboundKey});
}

TEST_F(HostKeysTest, QuitAsksFirstAndOnlyTheQuitKeyOrEnterConfirms) {
  struct Case {
    const char* answer;
    bool quits;
    V said;
  } cases[] = {
      {"q", true, {HostKeys::QuitQuestion("q"), HostKeys::kQuitting}},
      {"Q", true, {HostKeys::QuitQuestion("q"), HostKeys::kQuitting}},
      {"Enter", true, {HostKeys::QuitQuestion("q"), HostKeys::kQuitting}},
      {"Down", false, {HostKeys::QuitQuestion("q"), HostKeys::kQuitCancelled}},
      {"Escape", false, {HostKeys::QuitQuestion("q"), HostKeys::kQuitCancelled}},
  };
  ListenToMenus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    engine::Engine::Reset();
    engine::Input::Reset();
    HostKeys::Start(client::KeyMap::BuiltIn());
    HostKeys::Press("q");
    EXPECT_TRUE(HostKeys::AskingQuit());
    EXPECT_FALSE(engine::Engine::QuitRequested());
    HostKeys::Press(c.answer);
    EXPECT_FALSE(HostKeys::AskingQuit());
    EXPECT_EQ(engine::Engine::QuitRequested(), c.quits);
    EXPECT_EQ(TakeSaid(), c.said);
    // The answer that cancels is not acted on.
    EXPECT_TRUE(TakeSeen().empty());
    engine::Input::BeginFrame();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
  }
  EXPECT_EQ(HostKeys::QuitQuestion("q"), "确定要退出游戏吗？再按 Q 键或回车键确认，按其他键取消。");
}

TEST_F(HostKeysTest, TheKeyHelpIsReadEntryByEntryAndEscapeLeavesIt) {
  const V entries = HostKeys::Map().SpokenEntries();
  ASSERT_GE(entries.size(), 3u);
  ListenToMenus();
  HostKeys::Press("F1");
  HostKeys::Press("Up");  // at the first entry already
  HostKeys::Press("Down");
  HostKeys::Press("Right");
  HostKeys::Press("Left");
  HostKeys::Press("Escape");
  EXPECT_EQ(TakeSaid(), (V{HelpOpening(), "第一项，" + entries[0], entries[1], entries[2],
                           entries[1], HostKeys::kHelpLeft}));
  // Walking the help raised no gesture, and the Escape that left it was not the back key.
  EXPECT_TRUE(TakeSeen().empty());
  engine::Input::BeginFrame();
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
  // Another key leaves the help and acts as usual.
  HostKeys::Press("?");
  HostKeys::Press("Enter");
  EXPECT_EQ(TakeSaid(), V{HelpOpening()});
  EXPECT_EQ(TakeSeen(), V{"DoubleTap"});
  HostKeys::Press("Down");
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});
  // The entries name the gesture each key stands for.
  for (const char* part : {"回车键，确认，代替双击", "退格键，返回上一级，代替上滑",
                           "Shift 加 右方向键，下一页，代替双指左滑"}) {
    bool found = false;
    for (const std::string& e : entries) found = found || e.find(part) != std::string::npos;
    EXPECT_TRUE(found) << part;
  }
}

TEST_F(HostKeysTest, TheTalkKeyHoldsTheShownRecordButtonAndReleasesItAtTheNextPress) {
  // Two record buttons; each press reaches its button's listener as a finger's press would.
  V presses;
  auto button = [&presses](const std::string& name) {
    engine::SceneObject* b = engine::SceneObject::Create(name);
    b->AddComponent<VoiceRecord>();
    engine::ui::UIEventListener::Get(*b).onPress = [&presses, name](engine::SceneObject&,
                                                                    bool pressed) {
      presses.push_back(name + (pressed ? " down" : " up"));
    };
    return b;
  };
  // No record button shown: the key says so.
  HostKeys::Press("r");
  EXPECT_EQ(TakeSaid(), V{client::kNotAvailableText});
  engine::SceneObject* first = button("first");
  engine::SceneObject* second = button("second");
  HostKeys::Press("r");
  HostKeys::Press("r");
  EXPECT_EQ(presses, (V{"second down", "second up"}));
  // A held button that is hidden is let go of: the next press holds the one shown.
  presses.clear();
  HostKeys::Press("r");
  second->SetActive(false);
  HostKeys::Press("r");
  EXPECT_EQ(presses, (V{"second down", "first down"}));
  // Stopping the host lifts the finger.
  HostKeys::Stop();
  EXPECT_EQ(presses, (V{"second down", "first down", "first up"}));
  EXPECT_TRUE(TakeSaid().empty());
  engine::Destroy(first);
  engine::Destroy(second);
}

TEST_F(HostKeysTest, TheShakeKeyMovesTheDeviceForTheFrameOfItsKeyOnly) {
  // What the shake detector (which reads after the frame services) sees in each frame: the key
  // acts at the end of its frame, so the device shakes through the next one.
  std::vector<engine::Vector3> seenAcc;
  const auto token =
      engine::Engine::AddFrameService([&] { seenAcc.push_back(engine::Input::Acceleration()); });
  const engine::Vector3 rest{0, 0, -1};
  engine::Input::SetAcceleration(rest);
  const auto listening = ProjectUtils::OnShake.Add([] {});
  HostKeys::Feed("k");
  for (int i = 0; i < 3; ++i) Frame();
  // Two presses in a row: two frames of shaking, then rest.
  HostKeys::Feed("k");
  Frame();
  HostKeys::Feed("k");
  for (int i = 0; i < 2; ++i) Frame();
  engine::Engine::RemoveFrameService(token);
  ASSERT_EQ(seenAcc.size(), 6u);
  const std::vector<bool> shaking{false, true, false, false, true, true};
  for (size_t i = 0; i < seenAcc.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3& a = seenAcc[i];
    if (shaking[i]) {
      EXPECT_GT(a.y, ProjectUtils::SHAKE_ACC_THRESHHOLD);
    } else {
      EXPECT_EQ(a.x, rest.x);
      EXPECT_EQ(a.y, rest.y);
      EXPECT_EQ(a.z, rest.z);
    }
  }
  // With a shake listener there is nothing to say; without one the key says so.
  EXPECT_TRUE(TakeSaid().empty());
  ProjectUtils::OnShake.Remove(listening);
  HostKeys::Press("k");
  EXPECT_EQ(TakeSaid(), V{client::kNotAvailableText});
  // Stopping the host leaves the device at rest.
  HostKeys::Stop();
  EXPECT_EQ(engine::Input::Acceleration().y, rest.y);
}

TEST_F(HostKeysTest, AKeyThatReachesNothingSaysSoOncePerKey) {
  // Nothing listens: no panel or world is built.
  HostKeys::Press("Down");
  HostKeys::Press("Enter");
  HostKeys::Press("w");
  HostKeys::Press("w");  // the same walk going on: said once
  EXPECT_EQ(TakeSaid(),
            (V{client::kNotAvailableText, client::kNotAvailableText, client::kNotAvailableText}));
  // A key whose action also reaches a missing subsystem says it once, not twice.
  HostKeys::Press("Down");
  engine::NotAvailable("Later.Subsystem");
  EXPECT_EQ(TakeSaid(), V{client::kNotAvailableText});
  // While the recogniser is switched off (a waiting panel) keys are silent on purpose.
  engine::Gestures::Instance().SetEnabled(false);
  HostKeys::Press("Down");
  engine::Gestures::Instance().SetEnabled(true);
  EXPECT_TRUE(TakeSaid().empty());
  // With a menu listening there is nothing to say.
  ListenToMenus();
  HostKeys::Press("Down");
  EXPECT_TRUE(TakeSaid().empty());
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});
}

TEST_F(HostKeysTest, AWalkingKeyHoldsATouchAcrossFrames) {
  ListenToMenus();
  HostKeys::Feed("d");
  Frame();  // the press: the finger goes down and is dragged at once
  Frame();
  Frame();
  V seenSoFar = TakeSeen();
  EXPECT_EQ(seenSoFar, (V{"TouchStart", "TouchDown", "TouchDown", "TouchDown"}));
  engine::Engine::RunFrames(30);  // the step runs out and the finger lifts
  V rest = TakeSeen();
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back(), "TouchUp");
  EXPECT_TRUE(said.empty());
}

TEST_F(HostKeysTest, AWalkingTouchDragsFromTheCentreRepeatsAndTurnsWithoutLifting) {
  engine::Device::SetScreenSize(1000, 600);
  ListenToAll();
  Clock().SetFrameStep(0);
  struct Step {
    double time;
    const char* key;  // pressed in that frame; "": none
    V gestures;
  } steps[] = {
      // dragged up the screen at the press: held until 1.46 s
      {1.0, "w", {"TouchStart/1 f0 @500,300 0s", "TouchDown/1 f0 @500,420 0s"}},
      {1.1, "", {"TouchDown/1 f0 @500,420 0.1s"}},
      {1.3, "w", {"TouchDown/1 f0 @500,420 0.3s"}},  // a repeat: held until 1.76 s
      // a turn, at the press: held until 2.16 s
      {1.7, "d", {"TouchDown/1 f0 @500,420 0.7s", "TouchDown/1 f0 @620,300 0.7s"}},
      {1.8, "", {"TouchDown/1 f0 @620,300 0.8s"}},
      // the frame after the step's end lifts the finger held until then, since the first press
      {2.2, "", {"TouchUp/1 f0 @620,300 1.16s"}},
      {2.3, "", {}},
      {3.0, "a", {"TouchStart/1 f0 @500,300 0s", "TouchDown/1 f0 @380,300 0s"}},
      {3.2, "", {"TouchDown/1 f0 @380,300 0.2s"}},
      // a press after the step: the touch held one whole step lifts, and a new one begins
      {3.5,
       "a",
       {"TouchUp/1 f0 @380,300 0.46s", "TouchStart/1 f0 @500,300 0s",
        "TouchDown/1 f0 @380,300 0s"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    Clock().SetFrame(s.time);
    HostKeys::Feed(s.key);
    Frame();
    EXPECT_EQ(TakeRaw(), s.gestures);
  }
  // Stopping the host lifts a walking finger.
  Clock().SetFrame(3.75);
  Frame();
  HostKeys::Stop();
  EXPECT_EQ(TakeRaw(), (V{"TouchDown/1 f0 @380,300 0.25s", "TouchUp/1 f0 @380,300 0.25s"}));
  EXPECT_TRUE(said.empty());
}

TEST_F(HostKeysTest, TheEndOfInputComesAfterTheKeysBeforeIt) {
  ListenToMenus();
  int drained = 0;
  HostKeys::Feed("\x1b[C\x1b[C");
  HostKeys::EndOfInput([&] { ++drained; });
  Frame();
  EXPECT_EQ(drained, 0);
  Frame();
  EXPECT_EQ(drained, 1);
  EXPECT_EQ(TakeSeen(), (V{"SwipeEnd:Right", "SwipeEnd:Right"}));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(drained, 1);
}

// A headless run's script: a pause takes its frames without a key, a mark prints the frame
// count as the frame's key step begins and takes no frame, and the end of input comes after the
// last pause.
TEST_F(HostKeysTest, AScriptsPausesTakeTheirFramesAndItsMarksSayTheFrame) {
  ListenToMenus();
  HostKeys::ScriptedInput(true);
  int drained = 0;
  HostKeys::Feed("\x1b[C\x1b[=3w\x1b[=7m\x1b[C\x1b[=2w");
  HostKeys::EndOfInput([&] { ++drained; });
  Frame();
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_TRUE(TakeSeen().empty()) << frame;
  }
  EXPECT_TRUE(said.empty());
  Frame();
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});
  EXPECT_EQ(TakeSaid(), V{"[host] mark 7 at frame " + std::to_string(engine::Clock::FrameCount())});
  Frame();
  EXPECT_EQ(drained, 0);
  Frame();
  EXPECT_EQ(drained, 1);
  EXPECT_TRUE(TakeSeen().empty());
  EXPECT_TRUE(said.empty());
}

// A pause of no count is one frame; the script's bytes split over two reads are one step.
TEST_F(HostKeysTest, AScriptsStepArrivingInPartsIsReadWhole) {
  ListenToMenus();
  HostKeys::ScriptedInput(true);
  HostKeys::Feed("\x1b[=w\r");
  Frame();
  EXPECT_TRUE(TakeSeen().empty());
  Frame();
  EXPECT_EQ(TakeSeen(), V{"DoubleTap"});
  HostKeys::Feed("\x1b[=");
  Frame();
  HostKeys::Feed("2w\r");
  Frame();
  Frame();
  EXPECT_TRUE(TakeSeen().empty());
  Frame();
  EXPECT_EQ(TakeSeen(), V{"DoubleTap"});
  EXPECT_TRUE(said.empty());
}

// Outside a headless run (the terminal host) the script's steps are what the terminal decoding
// makes of them: sequences of no key, skipped; the key after them acts in the same frame.
TEST_F(HostKeysTest, WithoutScriptedInputAScriptsStepsAreNoKeys) {
  ListenToMenus();
  EXPECT_FALSE(HostKeys::ScriptedInputOn());
  HostKeys::Feed("\x1b[=30w\x1b[=1m\x1b[C");
  Frame();
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});
  EXPECT_TRUE(said.empty());
}

TEST_F(HostKeysTest, InputBeyondWhatCanWaitIsDroppedWithALogLine) {
  HostKeys::Feed(std::string(5000, 'x'));
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Warning, "[HostKeys.Feed] 904 bytes of input dropped"));
}

}  // namespace

TEST_F(HostKeysTest, AFocusedShownFieldTakesTheTypedTextAndPassesEnterAndTheArrowsOn) {
  ListenToMenus();
  auto* go = engine::SceneObject::Create("inp_cmd");
  auto& field = go->AddComponent<engine::ui::UIInput>();
  field.Focus();
  Frame();
  // "q" and "?" type themselves instead of quitting or saying the key map; each character, and
  // what Backspace erases, is said back as in the prompts.
  HostKeys::Feed("q?a \xe4\xbd\xa0x\x7f");
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_EQ(field.value(), "q?a 你");
  EXPECT_FALSE(HostKeys::AskingQuit());
  EXPECT_EQ(TakeSaid(), (V{"q", "?", "a", "空格键", "你", "x", "删除 x"}));

  // Enter and the arrows reach the panel as keys, not as gestures.
  struct Case {
    const char* bytes;
    engine::Key key;
  };
  for (const Case& c : {Case{"\r", engine::Key::Return}, Case{"\x1b[A", engine::Key::UpArrow},
                        Case{"\x1b[B", engine::Key::DownArrow}}) {
    HostKeys::Feed(c.bytes);
    Frame();
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(c.key)) << c.bytes;
  }
  EXPECT_TRUE(TakeSeen().empty());

  // Left and Right stay gestures; a field that is not shown, or has lost the focus, takes
  // nothing.
  HostKeys::Feed("\x1b[C");
  Frame();
  EXPECT_EQ(TakeSeen(), V{"SwipeEnd:Right"});
  go->SetActive(false);
  HostKeys::Feed("\r");
  Frame();
  EXPECT_EQ(TakeSeen(), V{"DoubleTap"});
  go->SetActive(true);

  // Escape is the back key, unless the field says what giving up its typing does: then that
  // alone (the GM console closes, and no quit question follows).
  HostKeys::Feed("\x1b");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));  // reported the frame before
  int cancels = 0;
  field.onCancel = [&cancels] { ++cancels; };
  HostKeys::Feed("\x1b");
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
  }
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(field.value(), "q?a 你");

  field.Blur();
  HostKeys::Feed("q");
  Frame();
  EXPECT_TRUE(HostKeys::AskingQuit());
  EXPECT_EQ(field.value(), "q?a 你");
}

// The host's input dialogs as terminal prompts: the answers the receiver hears.
class HostKeysPromptTest : public HostKeysTest {
 protected:
  void SetUp() override {
    HostKeysTest::SetUp();
    auto& host = engine::AndroidHost::Instance();
    host.InstallDesktopHost();
    for (const auto& k : engine::AndroidHost::DialogKinds())
      for (const std::string& cb : {k.entered, k.cancelled})
        host.RegisterReceiverMethod("SdkMessager", cb, [this, cb](const std::string& arg) {
          answers.push_back(cb + "(" + arg + ")");
        });
    HostKeys::PromptDialogs();
  }
  void Open(const std::string& method, const std::vector<engine::HostArg>& args = {}) {
    auto& host = engine::AndroidHost::Instance();
    host.Call(host.CurrentActivity(), method, args);
  }
  // Feeds the bytes and runs a frame per key and one more (a lone ESC waits a frame).
  void Type(const std::string& bytes, int keys) {
    HostKeys::Feed(bytes);
    for (int i = 0; i <= keys; ++i) Frame();
  }
  V TakeAnswers() {
    engine::AndroidHost::Instance().Pump();
    return std::exchange(answers, {});
  }
  V answers;
};

TEST_F(HostKeysPromptTest, TypedTextEndsWithEnterAndGoesBackAsTheEnteredAnswer) {
  ListenToMenus();
  Open("InputMailBox");
  EXPECT_TRUE(HostKeys::Prompting());
  EXPECT_EQ(TakeSaid(), V{std::string("请输入邮箱地址，") + HostKeys::kPromptHow});
  // "q" and "?" type themselves; Backspace takes the last character back.
  Type("q?x\x7f@b.c", 7);
  EXPECT_EQ(TakeSaid(),
            (V{"q", "?", "x", std::string(HostKeys::kPromptErased) + " x", "@", "b", ".", "c"}));
  EXPECT_TRUE(TakeAnswers().empty());
  EXPECT_FALSE(HostKeys::AskingQuit());
  Type("\r", 1);
  EXPECT_EQ(TakeSaid(), V{HostKeys::kPromptDone});
  EXPECT_EQ(TakeAnswers(), V{"MailBoxInputEnd(q?@b.c)"});
  EXPECT_FALSE(HostKeys::Prompting());
  EXPECT_TRUE(TakeSeen().empty());  // no key reached a menu
  // With the prompt answered, keys act as before.
  Type("\r", 1);
  EXPECT_EQ(TakeSeen(), V{"DoubleTap"});
}

TEST_F(HostKeysPromptTest, EscapeCancelsTheDialog) {
  Open("InputMailBoxCaptcha");
  TakeSaid();
  Type("12\x1b", 3);
  EXPECT_EQ(TakeSaid(), (V{"1", "2", HostKeys::kPromptCancelled}));
  EXPECT_EQ(TakeAnswers(), V{"MailBoxCaptchaCanceled()"});
  EXPECT_FALSE(HostKeys::Prompting());
}

TEST_F(HostKeysPromptTest, EnterOnAnEmptyFieldKeepsTheQuestionOpenAndSaysNothingWasTyped) {
  const std::string empty = std::string(HostKeys::kPromptEmpty) + "，";
  Open("InputMailBox");
  TakeSaid();
  Type("\r", 1);
  EXPECT_EQ(TakeSaid(), V{empty + "请输入邮箱地址"});
  EXPECT_TRUE(TakeAnswers().empty());
  EXPECT_TRUE(HostKeys::Prompting());
  // Typed and erased again is empty too; typed, it is answered.
  Type("a\x7f\r", 3);
  EXPECT_EQ(TakeSaid(),
            (V{"a", std::string(HostKeys::kPromptErased) + " a", empty + "请输入邮箱地址"}));
  Type("a\r", 2);
  EXPECT_EQ(TakeAnswers(), V{"MailBoxInputEnd(a)"});
  // In a dialog of two fields each one must be typed: the second field's question stays open.
  Open("InputPassword");
  TakeSaid();
  Type("1\r\r", 3);
  EXPECT_EQ(TakeSaid(), (V{"请再次输入新的二级密码", empty + "请再次输入新的二级密码"}));
  EXPECT_TRUE(TakeAnswers().empty());
  // Escape still cancels.
  Type("\x1b", 1);
  EXPECT_EQ(TakeAnswers(), V{"PasswordInputCanceled()"});
}

TEST_F(HostKeysPromptTest, EveryOtherKeyInAPromptReadsBackWhatIsTyped) {
  ListenToMenus();
  Open("InputMailBox");
  TakeSaid();
  // Left, F1, Up: nothing typed yet, then the text so far; Backspace on nothing says so.
  Type("\x1b[D\x7f", 2);
  Type("ab", 2);
  Type("\x1bOP", 1);
  Type("\x1b[A", 1);
  EXPECT_EQ(TakeSaid(), (V{HostKeys::kPromptEmpty, HostKeys::kPromptNothingToErase, "a", "b",
                           "已输入：ab", "已输入：ab"}));
  EXPECT_TRUE(TakeSeen().empty());  // none of them reached a menu
  EXPECT_TRUE(HostKeys::Prompting());
  // In a secret field only the count is said, and the erased character is not named.
  Type("\x1b", 2);
  Open("VerifyPassword");
  TakeSaid();
  Type("12\x1b[D\x7f", 4);
  EXPECT_EQ(TakeSaid(), (V{"已输入2个字符", HostKeys::kPromptErased}));
}

TEST_F(HostKeysTest, TheRateKeysStepTheSavedSpeedWithinItsRangeAndSayIt) {
  Settings::Instance().SetTTSSpeed(9, false);
  for (const char* k : {"F6", "F6", "F5"}) HostKeys::Press(k);
  EXPECT_EQ(TakeSaid(), (V{"语速10", "语速10", "语速9"}));
  EXPECT_EQ(Settings::Instance().GetTTSSpeed(), 9);
  // A speech engine that plays its own sound keeps its volume, and the key says so.
  HostKeys::Press("F8");
  EXPECT_EQ(TakeSaid(), V{HostKeys::kNoVolume});
}

TEST_F(HostKeysTest, TheRepeatKeyAndTheHistoryWalkTheHeardLines) {
  HostKeys::Press("F2");
  EXPECT_EQ(TakeSaid(), V{HostKeys::kNothingSaidYet});
  // What ClientRunner hands on: the game's lines, a host line, and lines that were not heard.
  for (const char* line : {"[speech] 第一句", "[speech:more] 第二句 (interrupts: 第一句)",
                           "[speech refused] 没听到", "[speech:host] 已确认", "[host] 只印出"})
    HostKeys::Heard(line);
  ASSERT_EQ(HostKeys::History().size(), 3u);
  EXPECT_EQ(HostKeys::History().back().text, "已确认");
  EXPECT_TRUE(HostKeys::History().back().host);
  // The repeat says the game's last line; what the host says again is not a new line.
  HostKeys::Press("F2");
  EXPECT_EQ(TakeSaid(), V{"第二句"});
  // A game line dropped unsaid is kept all the same, as the game's.
  HostKeys::Kept("略过的\n通知");
  ASSERT_EQ(HostKeys::History().size(), 4u);
  EXPECT_FALSE(HostKeys::History().back().host);
  // F9 goes back from the newest, F10 forward; the ends say so.
  for (const char* k : {"F9", "F9", "F9", "F9", "F9", "F10"}) HostKeys::Press(k);
  EXPECT_EQ(TakeSaid(),
            (V{"略过的 通知", "已确认", "第二句", "第一句", "最早一条，第一句", "第二句"}));
  // The history keeps its last lines only.
  for (size_t i = 0; i < HostKeys::kHistorySize + 5; ++i)
    HostKeys::Heard("[speech] line " + std::to_string(i));
  EXPECT_EQ(HostKeys::History().size(), HostKeys::kHistorySize);
  EXPECT_EQ(HostKeys::History().front().text, "line 5");
}

TEST_F(HostKeysPromptTest, ADialogOfTwoFieldsAsksBothAndJoinsThemAndPasswordsAreNotSaid) {
  Open("InputPassword");
  EXPECT_EQ(TakeSaid(), V{std::string("请输入新的二级密码，") + HostKeys::kPromptHow});
  Type("123456\r", 7);
  EXPECT_EQ(TakeSaid(), V{"请再次输入新的二级密码"});
  EXPECT_TRUE(TakeAnswers().empty());
  Type("654321\r", 7);
  EXPECT_EQ(TakeSaid(), V{HostKeys::kPromptDone});
  EXPECT_EQ(TakeAnswers(), V{"PasswordInputEnd(123456~654321)"});
  // Escape in the second field cancels the whole dialog.
  Open("InputPassword");
  Type("1\r\x1b", 3);
  EXPECT_EQ(TakeAnswers(), V{"PasswordInputCanceled()"});
  // The next dialog starts with empty fields.
  Open("RealName");
  Type("\xe5\xbc\xa0\r9\r", 4);
  EXPECT_EQ(TakeAnswers(), V{"RealNameEnd(张~9)"});
}

TEST_F(HostKeysPromptTest, ThePermitPageAsksForTheAccountAndTheUnspokenTicket) {
  Open("PermitLogin", {std::string("https://p.example/login")});
  EXPECT_EQ(TakeSaid(), V{std::string("请输入通行证账号，") + HostKeys::kPromptHow});
  Type("ab\r", 3);
  EXPECT_EQ(TakeSaid(), (V{"a", "b", "请输入通行证票据"}));
  Type("t1\r", 3);
  EXPECT_EQ(TakeSaid(), V{HostKeys::kPromptDone});
  EXPECT_EQ(TakeAnswers(), V{"PermitLogin(https://p.example/login?account=ab&ticket=t1)"});
  // Escape leaves the page.
  Open("PermitLogin", {std::string("https://p.example/login")});
  Type("\x1b", 1);
  EXPECT_EQ(TakeAnswers(), V{"PermitLoginBack(https://p.example/login)"});
}

TEST_F(HostKeysPromptTest, WithoutThePromptADialogIsCancelledAndKeysActAsUsual) {
  engine::AndroidHost::Instance().SetDialogPrompter(nullptr);
  ListenToMenus();
  Open("InputMailBox");
  EXPECT_FALSE(HostKeys::Prompting());
  EXPECT_EQ(TakeAnswers(), V{"MailBoxCanceled()"});
  EXPECT_TRUE(TakeSaid().empty());
  Type("\r", 1);
  EXPECT_EQ(TakeSeen(), V{"DoubleTap"});
}

TEST_F(HostKeysPromptTest, TheEndOfInputCancelsTheOpenDialogAndEveryLaterOne) {
  Open("InputGiftCode");
  HostKeys::Feed("ab");
  bool drained = false;
  HostKeys::EndOfInput([&] { drained = true; });
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(drained);
  EXPECT_TRUE(log->Contains("[HostKeys.Step] the input has ended: the open dialog is cancelled"));
  EXPECT_EQ(TakeAnswers(), V{"InputGiftCodeCanceled()"});
  Open("InputMailBox");
  EXPECT_FALSE(HostKeys::Prompting());
  EXPECT_EQ(TakeAnswers(), V{"MailBoxCanceled()"});
}

}  // namespace host_keys_test
