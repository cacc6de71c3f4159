#include "client/HostKeys.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/TTSController.h"
#include "audio/VoiceRecord.h"
#include "client/KeyNames.h"
#include "client/Modules.h"
#include "engine/AndroidHost.h"
#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SpeechEngine.h"
#include "engine/SpokenLines.h"
#include "engine/Text.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIEventListener.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "shell/StartupPanels.h"

namespace client {

namespace {

using Command = HostKeys::Command;
using engine::Gesture;
using engine::GestureKind;
using engine::SwipeDirection;

constexpr size_t kMaxPending = 4096;
// A key's swipe is well under any touch-selection delay; its long tap is held past any.
constexpr float kSwipeSeconds = 0.05f;
constexpr float kLongTapSeconds = 1.0f;

// The touch a walking key holds (see the header).
struct Walk {
  bool walking = false;
  float startTime = 0, until = 0;
  float cx = 0, cy = 0, x = 0, y = 0;
};

struct State {
  KeyMap map = KeyMap::BuiltIn();
  Walk walk;
  std::string pending;
  bool fedSinceStep = false;
  bool ended = false;
  std::function<void()> drained;
  bool askingQuit = false;
  // A shake holds the device's acceleration for the frame of its key; `rest` is what it was.
  bool shaking = false;
  engine::Vector3 rest{};
  // The record button the talk key holds down (empty: none).
  engine::Handle<PressToTalk> talking;
  engine::Engine::ServiceToken token = 0;
  // The open prompt: the fields entered so far and the one being typed.
  std::vector<std::string> entered;
  std::string typing;
  // A new prompt's question that waits for the host's answer to the last key ("已确认") to be
  // heard whole; asked once that line ends, or at the next key (empty: none waits).
  std::string question;
  bool promptsDialogs = false;  // PromptDialogs installed the host's dialog prompter
  // The key help while it is read entry by entry (-1: not open).
  int helpAt = -1;
  std::vector<std::string> helpEntries;
  // The spoken history, oldest first; the entry being walked (counted from the newest, -1:
  // none); set while the host says a line again, which is not a new line of the history.
  std::deque<HostKeys::HeardLine> history;
  int historyAt = -1;
  bool sayingAgain = false;
  int volume = 10;  // the voice's volume, 0..10
  // Scripted input's steps are read (ScriptedInput); the frames the running pause still takes
  // after this one.
  bool scripted = false;
  long long pausing = 0;
};

// What reads the typed bytes as each frame's key step begins (ReadFrom); kept over Start, as the
// terminal's reader is set up once for the run.
void (*&Reader())() {
  static void (*read)() = nullptr;
  return read;
}

// The history file: one line per spoken line, kept over Start (a run's whole road).
std::FILE*& HistoryFile() {
  static std::FILE* file = nullptr;
  return file;
}

State& S() {
  static State s;
  return s;
}

float Now() {
  return static_cast<float>(engine::Clock::Time());
}
float CentreX() {
  return engine::Device::ScreenWidth() / 2.0f;
}
float CentreY() {
  return engine::Device::ScreenHeight() / 2.0f;
}

// Says once per key that nothing listens to what it raised: the panel or world that would is
// not built yet. A gesture recogniser that is switched off (a waiting panel) is silent on
// purpose and says nothing.
void NothingListens(GestureKind kind) {
  static std::set<GestureKind> told;
  if (told.insert(kind).second)
    engine::Log::Info("[HostKeys.Press] nothing listens to " + std::string(engine::ToString(kind)) +
                      " yet");
  if (engine::PlayerAction::Take()) Say(kNotAvailableText);
}

// --- Gestures ------------------------------------------------------------------------------------

// A finger's gesture at the screen centre.
Gesture AtCentre(GestureKind kind, int fingers = 1, float seconds = 0,
                 SwipeDirection swipe = SwipeDirection::None) {
  return Gesture{kind, 0, fingers, CentreX(), CentreY(), seconds, swipe};
}

Gesture Swipe(SwipeDirection direction, int fingers) {
  return AtCentre(fingers >= 2 ? GestureKind::TwoFingerSwipeEnd : GestureKind::SwipeEnd, fingers,
                  kSwipeSeconds, direction);
}

// A swipe by the second finger alone: the menus that choose a count step by a long step then.
Gesture SecondFingerSwipe(SwipeDirection direction) {
  Gesture g = Swipe(direction, 1);
  g.fingerIndex = 1;
  return g;
}

// Raises the gestures in order; says so when nothing listens to any of them. The key's gesture
// (not the touch's start and end around it) is the latest key's, which the turn sees answered.
void Touch(std::initializer_list<Gesture> gestures) {
  auto& g = engine::Gestures::Instance();
  const Gesture* principal = gestures.begin();
  for (const Gesture& gesture : gestures)
    if (gesture.kind != GestureKind::TouchStart && gesture.kind != GestureKind::TouchUp &&
        gesture.kind != GestureKind::TouchDown) {
      principal = &gesture;
      break;
    }
  shell::KeyPressed(*principal);
  bool heard = !g.IsEnabled();
  for (const Gesture& gesture : gestures) heard = heard || g.ListenerCount(gesture.kind) > 0;
  for (const Gesture& gesture : gestures) g.Raise(gesture);
  if (!heard) NothingListens(gestures.begin()->kind);
}

// A finger's quick tap at a point (pixels, y from the bottom): the touch begins, lifts and is a
// tap, as a panel that reads any of the three sees it.
void TapAt(float x, float y) {
  Touch({Gesture{GestureKind::TouchStart, 0, 1, x, y, 0, SwipeDirection::None},
         Gesture{GestureKind::TouchUp, 0, 1, x, y, kSwipeSeconds, SwipeDirection::None},
         Gesture{GestureKind::SimpleTap, 0, 1, x, y, 0, SwipeDirection::None}});
}

// A tap in the middle of one half of the screen.
void TapHalf(bool right) {
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  TapAt(right ? w * 0.75f : w * 0.25f, CentreY());
}

// A tap in the middle of cell k (the key's digit, counted from 1) of the grid the shown panel
// declares; without a grid, or beyond its cells, the key reaches nothing and says so.
void TapCell(std::string_view key) {
  const engine::Gestures::Grid grid = engine::Gestures::Instance().DeclaredGrid();
  const int k = key.size() == 1 && key[0] >= '1' && key[0] <= '9' ? key[0] - '1' : -1;
  if (grid.rows < 1 || grid.cols < 1 || k < 0 || k >= grid.rows * grid.cols) {
    static bool told = false;
    if (!told)
      engine::Log::Info("[HostKeys.Press] no shown grid has the cell of " + std::string(key));
    told = true;
    if (engine::PlayerAction::Take()) Say(kNotAvailableText);
    return;
  }
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  const int row = k / grid.cols, col = k % grid.cols;
  TapAt(w / grid.cols * (col + 0.5f), h - h / grid.rows * (row + 0.5f));
}

// --- Walking -------------------------------------------------------------------------------------

// Lifts the walking finger; it is held until the end of its last press's step, however late the
// frame that lifts it comes, so the walk the world measures by the touch's held time is that of
// the presses alone.
void StopWalking() {
  Walk& w = S().walk;
  if (!w.walking) return;
  w.walking = false;
  engine::Gestures::Instance().TouchUp(w.x, w.y, std::min(Now(), w.until) - w.startTime);
}

// A press of a walking key: (dx, dy) is the walking direction on the screen (y up). A press
// within the step of the one before goes on with the same touch (turning it, if its way is
// another); a later one begins a new touch once the old one has been lifted at its step's end.
// The finger is dragged at once, so the walk and a turn begin at the press, not a frame later.
void WalkTowards(float dx, float dy) {
  Walk& w = S().walk;
  auto& g = engine::Gestures::Instance();
  const float now = Now();
  if (w.walking && now >= w.until) StopWalking();
  if (!w.walking) {
    w = Walk{true, now, now, CentreX(), CentreY(), CentreX(), CentreY()};
    const bool heard = !g.IsEnabled() || g.ListenerCount(GestureKind::TouchStart) > 0 ||
                       g.ListenerCount(GestureKind::TouchDown) > 0;
    g.TouchStart(w.cx, w.cy);
    if (!heard) NothingListens(GestureKind::TouchDown);
  }
  const float x = w.cx + dx * HostKeys::kWalkDragPixels;
  const float y = w.cy + dy * HostKeys::kWalkDragPixels;
  shell::KeyPressed(
      Gesture{GestureKind::TouchDown, 0, 1, x, y, now - w.startTime, SwipeDirection::None}, true);
  // A new touch or a turn is reported at once; a repeat's drag is the frame's touch down.
  const bool dragged = now == w.startTime || x != w.x || y != w.y;
  w.x = x;
  w.y = y;
  w.until = now + HostKeys::kWalkStepSeconds;
  if (dragged) g.TouchDown(w.x, w.y, now - w.startTime);
}

// Once per frame: the walking finger rests, or lifts once its step has run out.
void WalkFrame() {
  const Walk& w = S().walk;
  if (!w.walking) return;
  if (Now() >= w.until) {
    StopWalking();
    return;
  }
  engine::Gestures::Instance().TouchDown(w.x, w.y, Now() - w.startTime);
}

// --- Shaking -------------------------------------------------------------------------------------

// The shake key: for this frame the device moves hard enough for the shake detector
// (ProjectUtils::Tick, which reads the acceleration after the frame services), then rests again.
void Shake(std::string_view) {
  State& s = S();
  if (!s.shaking) s.rest = engine::Input::Acceleration();
  s.shaking = true;
  engine::Input::SetAcceleration({0, HostKeys::kShakeAcceleration, 0});
  if (!ProjectUtils::OnShake.Empty()) return;
  static bool told = false;
  if (!told) engine::Log::Info("[HostKeys.Press] nothing listens to a shake yet");
  told = true;
  if (engine::PlayerAction::Take()) Say(kNotAvailableText);
}

// --- Talking -------------------------------------------------------------------------------------

// The talk key: a press holds the shown record button down (its press-to-talk control records
// as under a finger), the next press lifts the finger (the clip is sent). The button is the
// last shown one in the scene's order; when the held button has gone or been hidden, the press
// holds the shown one anew. A terminal reports no release, hence one key for both.
void Talk(std::string_view) {
  State& s = S();
  PressToTalk* held = s.talking.Get();
  s.talking.Reset();
  if (held != nullptr && held->Owner().ActiveInHierarchy()) {
    engine::ui::UIEventListener::Get(held->Owner()).Press(false);
    return;
  }
  const std::vector<PressToTalk*> shown = engine::Engine::FindComponents<PressToTalk>();
  if (shown.empty()) {
    static bool told = false;
    if (!told) engine::Log::Info("[HostKeys.Press] nothing listens to the talk key yet");
    told = true;
    if (engine::PlayerAction::Take()) Say(kNotAvailableText);
    return;
  }
  s.talking = engine::Handle<PressToTalk>(shown.back());
  engine::ui::UIEventListener::Get(shown.back()->Owner()).Press(true);
}

// Lifts the finger of a held record button (the host stops).
void StopTalking() {
  State& s = S();
  PressToTalk* held = s.talking.Get();
  s.talking.Reset();
  if (held != nullptr) engine::ui::UIEventListener::Get(held->Owner()).Press(false);
}

// Once per frame, before the frame's key: a shake of the frame before comes to rest.
void ShakeFrame() {
  State& s = S();
  if (!s.shaking) return;
  s.shaking = false;
  engine::Input::SetAcceleration(s.rest);
}

// --- The command table ---------------------------------------------------------------------------

void AskQuit(std::string_view key) {
  S().askingQuit = true;
  Say(HostKeys::QuitQuestion(key));
}

// The key help: its first entry now; Previous and Next walk it, Escape leaves it, any other key
// leaves it and acts as usual.
void SayKeyMap(std::string_view) {
  State& s = S();
  s.helpEntries = s.map.SpokenEntries();
  if (s.helpEntries.empty()) return Say(s.map.SpokenText());
  s.helpAt = 0;
  Say("按键说明：共" + std::to_string(s.helpEntries.size()) + "项，" + HostKeys::kHelpHow + "。" +
      s.helpEntries[0]);
}

// A key while the key help is open; false when the key leaves it and acts as usual.
bool HelpKey(std::string_view key, Command command) {
  State& s = S();
  if (s.helpAt < 0) return false;
  const int count = static_cast<int>(s.helpEntries.size());
  if (command == Command::Previous || command == Command::Next) {
    const int at = std::clamp(s.helpAt + (command == Command::Next ? 1 : -1), 0, count - 1);
    const bool moved = at != s.helpAt;
    s.helpAt = at;
    Say((moved ? "" : std::string(at == 0 ? "第一项，" : "最后一项，")) + s.helpEntries[at]);
    return true;
  }
  s.helpAt = -1;
  if (key == "Escape") {
    Say(HostKeys::kHelpLeft);
    return true;
  }
  return false;
}

// Says a line the host has said before (the history, a repeat): not a new line of the history.
void SayAgain(const std::string& text) {
  S().sayingAgain = true;
  Say(text);
  S().sayingAgain = false;
}

void Repeat(std::string_view) {
  const auto& history = S().history;
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (!it->host) return SayAgain(it->text);
  Say(HostKeys::kNothingSaidYet);
}

void StopSpeech(std::string_view) {
  if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
}

void ChangeRate(int step) {
  Settings& settings = Settings::Instance();
  const int rate = std::clamp(settings.GetTTSSpeed() + step, 1, 10);
  settings.SetTTSSpeed(rate, true);
  Say("语速" + std::to_string(rate));
}

void ChangeVolume(int step) {
  State& s = S();
  engine::AudioSource* voice = engine::SpeechEngine::Get().Source();
  if (!voice) {
    engine::Log::Info("[HostKeys.ChangeVolume] the speech engine plays its own sound");
    Say(HostKeys::kNoVolume);
    return;
  }
  s.volume = std::clamp(s.volume + step, 0, 10);
  voice->SetVolume(s.volume / 10.0f);
  Say("音量" + std::to_string(s.volume * 10) + "%");
}

void WalkHistory(int step) {
  State& s = S();
  const int count = static_cast<int>(s.history.size());
  if (count == 0) return Say(HostKeys::kNothingSaidYet);
  const int at = std::clamp(s.historyAt + step, 0, count - 1);
  const bool moved = at != s.historyAt;
  s.historyAt = at;
  const HostKeys::HeardLine& line = s.history[static_cast<size_t>(count - 1 - at)];
  SayAgain((moved ? "" : std::string(step > 0 ? "最早一条，" : "最新一条，")) + line.text);
}

void Skip(std::string_view) {
  // Outside the start-up chain there is nothing to skip: said as not available.
  if (!shell::StartupChain::Skip()) engine::NotAvailable("HostKeys.Skip");
}

void BackKey(std::string_view) {
  engine::Input::PressKey(engine::Key::Escape);
}

// What every command does, and its name and texts. The order is free; the key map's order is
// what --help and the spoken key map follow.
constexpr HostKeys::CommandInfo kCommands[] = {
    {Command::Previous, "previous", "previous entry (swipe left)", "上一项，代替左滑",
     [](std::string_view) { Touch({Swipe(SwipeDirection::Left, 1)}); }},
    {Command::Next, "next", "next entry (swipe right)", "下一项，代替右滑",
     [](std::string_view) { Touch({Swipe(SwipeDirection::Right, 1)}); }},
    {Command::PreviousFar, "previous-far", "a count's long step down (second-finger swipe left)",
     "大幅减少，代替另一手指左滑",
     [](std::string_view) { Touch({SecondFingerSwipe(SwipeDirection::Left)}); }},
    {Command::NextFar, "next-far", "a count's long step up (second-finger swipe right)",
     "大幅增加，代替另一手指右滑",
     [](std::string_view) { Touch({SecondFingerSwipe(SwipeDirection::Right)}); }},
    {Command::Back, "back", "back one level (swipe up)", "返回上一级，代替上滑",
     [](std::string_view) { Touch({Swipe(SwipeDirection::Up, 1)}); }},
    {Command::CloseAll, "close-all", "close all panels (swipe down)", "关闭所有面板，代替下滑",
     [](std::string_view) { Touch({Swipe(SwipeDirection::Down, 1)}); }},
    {Command::PreviousPage, "previous-page", "previous page (two-finger swipe right)",
     "上一页，代替双指右滑", [](std::string_view) { Touch({Swipe(SwipeDirection::Right, 2)}); }},
    {Command::NextPage, "next-page", "next page (two-finger swipe left)", "下一页，代替双指左滑",
     [](std::string_view) { Touch({Swipe(SwipeDirection::Left, 2)}); }},
    {Command::TwoFingerUp, "two-finger-up", "two-finger swipe up", "代替双指上滑",
     [](std::string_view) { Touch({Swipe(SwipeDirection::Up, 2)}); }},
    {Command::TwoFingerDown, "two-finger-down", "two-finger swipe down", "代替双指下滑",
     [](std::string_view) { Touch({Swipe(SwipeDirection::Down, 2)}); }},
    {Command::Confirm, "confirm", "confirm the selected entry (double tap)", "确认，代替双击",
     [](std::string_view) { Touch({AtCentre(GestureKind::DoubleTap)}); }},
    {Command::Tap, "tap", "tap", "代替单击",
     [](std::string_view) { Touch({AtCentre(GestureKind::SimpleTap)}); }},
    // A whole held touch, so that menus that track the touch see it begin and end.
    {Command::LongTap, "long-tap", "long tap", "代替长按",
     [](std::string_view) {
       Touch({AtCentre(GestureKind::TouchStart), AtCentre(GestureKind::LongTap, 1, kLongTapSeconds),
              AtCentre(GestureKind::TouchUp, 1, kLongTapSeconds)});
     }},
    {Command::TwoFingerTap, "two-finger-tap", "two-finger tap", "代替双指单击",
     [](std::string_view) { Touch({AtCentre(GestureKind::SimpleTap, 2)}); }},
    {Command::TwoFingerDoubleTap, "two-finger-double-tap", "two-finger double tap (the shortcuts)",
     "代替双指双击", [](std::string_view) { Touch({AtCentre(GestureKind::DoubleTap, 2)}); }},
    {Command::TwoFingerLongTap, "two-finger-long-tap",
     "two-finger long tap (the GM console, for a game-master account)", "代替双指长按",
     [](std::string_view) {
       Touch({AtCentre(GestureKind::TouchStart, 2),
              AtCentre(GestureKind::LongTap, 2, kLongTapSeconds),
              AtCentre(GestureKind::TouchUp, 2, kLongTapSeconds)});
     }},
    {Command::BackKey, "back-key", "the back key (asks whether to leave the game)",
     "代替手机的返回键", &BackKey},
    {Command::WalkForward, "walk-forward", "walk forward (in the world)", "向前走",
     [](std::string_view) { WalkTowards(0, 1); }},
    {Command::WalkBackward, "walk-backward", "walk backward (in the world)", "向后走",
     [](std::string_view) { WalkTowards(0, -1); }},
    {Command::WalkLeft, "walk-left", "walk left (in the world)", "向左走",
     [](std::string_view) { WalkTowards(-1, 0); }},
    {Command::WalkRight, "walk-right", "walk right (in the world)", "向右走",
     [](std::string_view) { WalkTowards(1, 0); }},
    {Command::KeyMap, "key-map",
     "the key help, entry by entry (Up and Down walk it, Escape leaves it)", "朗读按键说明",
     &SayKeyMap},
    {Command::Shake, "shake", "shake the phone (the friends' shake match)", "代替摇一摇手机",
     &Shake},
    {Command::Talk, "talk",
     "hold the shown record button (press to talk); press again to release it and send",
     "按住录音键说话，再按一次松开发送", &Talk},
    {Command::TouchLeft, "touch-left", "tap the left half of the screen (the melody game's left)",
     "点击屏幕左半边", [](std::string_view) { TapHalf(false); }},
    {Command::TouchRight, "touch-right",
     "tap the right half of the screen (the melody game's right)", "点击屏幕右半边",
     [](std::string_view) { TapHalf(true); }},
    {Command::TapCell, "tap-cell",
     "tap cell 1 to 9 of the shown grid, row by row from the top left (the poem game's words)",
     "点击屏幕格子，从左上角按行数起", &TapCell},
    {Command::Skip, "skip", "skip the start-up introduction (straight to the login)", "跳过片头",
     &Skip},
    {Command::Repeat, "repeat", "say the game's last line again", "重复上一句", &Repeat},
    {Command::StopSpeech, "stop-speech", "stop the speech", "停止朗读", &StopSpeech},
    {Command::RateDown, "rate-down", "speak slower", "语速减慢",
     [](std::string_view) { ChangeRate(-1); }},
    {Command::RateUp, "rate-up", "speak faster", "语速加快",
     [](std::string_view) { ChangeRate(1); }},
    {Command::VolumeDown, "volume-down", "speak more quietly", "音量减小",
     [](std::string_view) { ChangeVolume(-1); }},
    {Command::VolumeUp, "volume-up", "speak louder", "音量增大",
     [](std::string_view) { ChangeVolume(1); }},
    {Command::HistoryOlder, "history-older", "the spoken history: an older line", "上一条朗读记录",
     [](std::string_view) { WalkHistory(1); }},
    {Command::HistoryNewer, "history-newer", "the spoken history: a newer line", "下一条朗读记录",
     [](std::string_view) { WalkHistory(-1); }},
    {Command::Quit, "quit",
     "quit (asks first: press it again or Enter to confirm, any other key cancels)", "退出游戏",
     &AskQuit},
};

// --- Text fields and prompts ---------------------------------------------------------------------

// Removes the last character (a whole UTF-8 character) of `value`; false when it is empty.
bool EraseLast(std::string& value) {
  size_t end = value.size();
  while (end > 0 && (static_cast<unsigned char>(value[end - 1]) & 0xc0) == 0x80) --end;
  if (end == 0) return false;
  value.erase(end - 1);
  return true;
}

// The character a key types: printable ASCII (Parse names the blank "Space") or one UTF-8
// character; "" for a key that types nothing.
std::string TypedCharacter(std::string_view key) {
  if (key == "Space") return " ";
  if (key.size() == 1 || (!key.empty() && static_cast<unsigned char>(key[0]) >= 0x80))
    return std::string(key);
  return "";
}

// Says a typed character back (a blank by its name), unless it is a secret.
void SayTyped(const std::string& typed, bool secret) {
  if (!secret) Say(typed == " " ? KeyNames::Spoken("Space") : typed);
}

// Backspace on `typing`: says what it erased (only that it erased, for a secret), or that there
// was nothing to erase.
void EraseTyped(std::string& typing, bool secret) {
  const std::string before = typing;
  if (!EraseLast(typing)) return Say(HostKeys::kPromptNothingToErase);
  const std::string erased = before.substr(typing.size());
  Say(secret ? std::string(HostKeys::kPromptErased)
             : std::string(HostKeys::kPromptErased) + " " +
                   (erased == " " ? KeyNames::Spoken("Space") : erased));
}

// Types a key into the focused text field while it is shown; false for a key that acts as usual
// (Left, Right, function keys, Ctrl combinations; Escape where the field has no cancel). Enter,
// Up and Down go to the field's panel as engine keys; Backspace removes the last character;
// Escape gives up the typing (the field's onCancel: the GM console closes), and so is not the
// back key too. What is typed or erased is said back, as in the host's prompts.
bool TypeIntoFocusedField(std::string_view key) {
  engine::ui::UIInput* field = engine::ui::UIInput::Focused();
  if (!field || !field->IsActive()) return false;
  if (key == "Escape" && field->onCancel) {
    // A copy: the cancel may hide the field's panel and with it change the field.
    const std::function<void()> cancel = field->onCancel;
    cancel();
    return true;
  }
  if (key == "Enter" || key == "Up" || key == "Down") {
    engine::Input::PressKey(key == "Enter" ? engine::Key::Return
                            : key == "Up"  ? engine::Key::UpArrow
                                           : engine::Key::DownArrow);
    return true;
  }
  std::string value = field->value();
  if (key == "Backspace") {
    EraseTyped(value, false);
    field->SetValue(std::move(value));
    return true;
  }
  std::string typed = TypedCharacter(key);
  if (typed.empty()) return false;
  if (field->characterLimit > 0 &&
      engine::text::Utf16Length(value) >= static_cast<size_t>(field->characterLimit))
    return true;
  field->SetValue(value + typed);
  SayTyped(typed, false);
  return true;
}

struct PromptText {
  std::vector<const char*> questions;  // one per field
  bool secret = false;                 // typed characters are not said back
  int secretFrom = 0;                  // with secret: from this field on
};

const PromptText* PromptOf(const std::string& method) {
  static const std::map<std::string, PromptText> texts = {
      {"InputGiftCode", {{"请输入礼包码"}}},
      {"InputVrenk2Info", {{"请输入服务器编号", "请输入角色编号", "请输入手机号"}}},
      {"RealName", {{"请输入姓名", "请输入身份证号"}}},
      {"SearchPlayerByRoleId", {{"请输入要查找的角色编号"}}},
      {"SetRecommend", {{"请输入推荐人的角色编号"}}},
      {"ChangePlayerName", {{"请输入新的角色名"}}},
      {"InputDealPrice", {{"请输入价格"}}},
      {"InputDiamondNumber", {{"请输入钻石数量"}}},
      {"ChangeFactionName", {{"请输入新的帮派名"}}},
      {"InputPassword", {{"请输入新的二级密码", "请再次输入新的二级密码"}, true}},
      {"VerifyPassword", {{"请输入二级密码"}, true}},
      {"InputMailBox", {{"请输入邮箱地址"}}},
      {"InputMailBoxCaptcha", {{"请输入邮箱验证码"}}},
      {"InputQoRN", {{"请输入账号"}}},
      {"InputQoRNCaptcha", {{"请输入验证码"}}},
      {"InputSMSPhone", {{"请输入手机号码"}}},
      {"InputSMSCode", {{"请输入短信验证码"}}},
      // The permit login page: the ticket is a secret.
      {"PermitLogin", {{"请输入通行证账号", "请输入通行证票据"}, true, 1}},
      // The permit verification page: the check token is a secret.
      {"PermitVerity", {{"请输入目标通行证账号", "请输入校验令牌"}, true, 1}},
  };
  auto it = texts.find(method);
  return it == texts.end() ? nullptr : &it->second;
}

// The open dialog while the terminal prompt answers dialogs; null otherwise.
const engine::AndroidHost::Dialog* PromptedDialog() {
  auto& host = engine::AndroidHost::Instance();
  return host.HasDialogPrompter() ? host.OpenDialog() : nullptr;
}

void AskField(const engine::AndroidHost::Dialog& dialog, int field) {
  std::string question = HostKeys::PromptQuestion(dialog.kind.method, field);
  if (field == 0) question += "，" + std::string(HostKeys::kPromptHow);
  S().question.clear();
  Say(question);
}

// A dialog that opens while the host still answers the key that led to it (the last prompt's
// "已确认") asks its question once that answer has been heard: the answer is not cut after a
// few frames by a line no key asked for.
void AskWhenAnswered(const engine::AndroidHost::Dialog& dialog) {
  const TTSController* tts = TTSController::Instance();
  if (tts == nullptr || !tts->HostSpeaking()) return AskField(dialog, 0);
  State& s = S();
  s.question = HostKeys::PromptQuestion(dialog.kind.method, 0) + "，" + HostKeys::kPromptHow;
}

// Once a frame: the waiting question is asked as the host's answer ends (or its dialog is gone).
void QuestionFrame() {
  State& s = S();
  if (s.question.empty()) return;
  if (PromptedDialog() == nullptr) {
    s.question.clear();
    return;
  }
  const TTSController* tts = TTSController::Instance();
  if (tts != nullptr && tts->HostSpeaking()) return;
  Say(std::exchange(s.question, {}));
}

// A key while a prompt is open: typing, Backspace, Enter and Escape; other keys do nothing.
void PromptKey(const engine::AndroidHost::Dialog& dialog, std::string_view key) {
  State& s = S();
  auto& host = engine::AndroidHost::Instance();
  const PromptText* text = PromptOf(dialog.kind.method);
  const bool secret =
      text && text->secret && static_cast<int>(s.entered.size()) >= text->secretFrom;
  if (key == "Escape") {
    s.entered.clear();
    s.typing.clear();
    // Said first: the game's answer to the cancel follows and replaces it.
    Say(HostKeys::kPromptCancelled);
    host.CancelDialog();
    return;
  }
  if (key == "Enter") {
    if (s.typing.empty()) {
      // As a phone's dialog does with an empty field: the question stays open and says that
      // nothing was typed (Escape still cancels).
      Say(std::string(HostKeys::kPromptEmpty) + "，" +
          HostKeys::PromptQuestion(dialog.kind.method, static_cast<int>(s.entered.size())));
      return;
    }
    s.entered.push_back(std::exchange(s.typing, {}));
    if (static_cast<int>(s.entered.size()) < dialog.kind.fields) {
      AskField(dialog, static_cast<int>(s.entered.size()));
      return;
    }
    std::string answer;
    for (size_t i = 0; i < s.entered.size(); ++i) answer += (i ? "~" : "") + s.entered[i];
    s.entered.clear();
    Say(HostKeys::kPromptDone);
    host.AnswerDialog(answer);
    return;
  }
  if (key == "Backspace") return EraseTyped(s.typing, secret);
  std::string typed = TypedCharacter(key);
  if (typed.empty()) {
    // Any other key reads back what has been typed so far.
    if (s.typing.empty())
      Say(HostKeys::kPromptEmpty);
    else if (secret)
      Say("已输入" + std::to_string(engine::text::Utf16Length(s.typing)) + "个字符");
    else
      Say("已输入：" + s.typing);
    return;
  }
  s.typing += typed;
  SayTyped(typed, secret);
}

// Reads the next key from the waiting bytes; "" when none is complete yet.
std::string NextKey(bool final) {
  State& s = S();
  while (!s.pending.empty()) {
    size_t used = 0;
    std::string key = KeyNames::Parse(s.pending, &used, final);
    if (used == 0) return "";  // the rest of a key is still on its way
    s.pending.erase(0, used);
    if (!key.empty()) return key;
  }
  return "";
}

// A step of scripted input at the front of the waiting bytes ("ESC [ = N w" or "ESC [ = N m",
// see the header): its kind ('w' or 'm') and N, and the bytes it takes; 0 when the bytes begin
// with no whole step (a step whose end is still on its way waits as a key's rest does: the
// terminal decoding sees an unfinished sequence).
size_t ScriptStep(std::string_view in, char* kind, long long* count) {
  static constexpr std::string_view kLead = "\x1b[=";
  if (!in.starts_with(kLead)) return 0;
  long long n = 0;
  size_t i = kLead.size();
  for (; i < in.size() && in[i] >= '0' && in[i] <= '9'; ++i)
    if (n < 1000000) n = n * 10 + (in[i] - '0');
  if (i >= in.size() || (in[i] != 'w' && in[i] != 'm')) return 0;
  *kind = in[i];
  *count = n;
  return i + 1;
}

// Where the logged-in role stands, for a mark (", the role at (2.5, -4.0) on map 1"); empty
// while no role is logged in.
std::string RolePlace() {
  hub::IRole& role = hub::Role();
  if (role.RoleId() <= 0) return "";
  // Where the role stands now: the walking role's own place, not the last one it reported.
  float x = role.PosX(), z = role.PosZ();
  if (hub::World().HasRoleController()) {
    const engine::Vector3 at = hub::World().RoleControllerPos();
    x = at.x;
    z = at.z;
  }
  char place[96];
  std::snprintf(place, sizeof place, ", the role at (%.1f, %.1f) on map %d", x, z, role.MapCfgId());
  return place;
}

// The script's part of a frame's key step: its marks are printed, and a pause takes this frame.
// True when the frame takes no key.
bool ScriptFrame(State& s) {
  if (s.pausing > 0) {
    --s.pausing;
    return true;
  }
  if (!s.scripted) return false;
  char kind = 0;
  long long count = 0;
  while (const size_t used = ScriptStep(s.pending, &kind, &count)) {
    s.pending.erase(0, used);
    if (kind == 'w') {
      s.pausing = std::max(count, 1LL) - 1;
      return true;
    }
    engine::SpokenLines::Print("[host] mark " + std::to_string(count) + " at frame " +
                               std::to_string(engine::Clock::FrameCount()) + RolePlace());
  }
  return false;
}

void Step() {
  State& s = S();
  // The bytes typed since the last step are read first, so that a key acts in the frame that
  // reads it rather than in the one after; the step comes at the frame's end, after the ticks,
  // so the key finds the answers that frame delivered.
  if (void (*read)() = Reader()) read();
  WalkFrame();
  ShakeFrame();
  QuestionFrame();
  // Bytes that waited a whole frame without more arriving are all there is of their key.
  const bool final = s.ended || !s.fedSinceStep;
  s.fedSinceStep = false;
  if (!ScriptFrame(s)) {
    std::string key = NextKey(final);
    if (!key.empty()) HostKeys::Press(key);
  }
  const bool drained = s.ended && s.pending.empty() && s.pausing == 0;
  if (drained && s.promptsDialogs) {
    // No key will come to answer a prompt: the open dialog and every later one are cancelled.
    s.promptsDialogs = false;
    auto& host = engine::AndroidHost::Instance();
    if (host.OpenDialog())
      engine::Log::Info("[HostKeys.Step] the input has ended: the open dialog is cancelled");
    host.SetDialogPrompter(nullptr);
  }
  if (drained && s.drained) {
    auto drained = std::move(s.drained);
    s.drained = nullptr;
    drained();
  }
}

}  // namespace

const HostKeys::CommandInfo* HostKeys::Find(Command command) {
  for (const CommandInfo& info : kCommands)
    if (info.command == command) return &info;
  return nullptr;
}

const HostKeys::CommandInfo* HostKeys::Find(std::string_view name) {
  for (const CommandInfo& info : kCommands)
    if (name == info.name) return &info;
  return nullptr;
}

std::string HostKeys::QuitQuestion(std::string_view key) {
  std::string name = KeyNames::Spoken(key);
  const bool latin = !name.empty() && static_cast<unsigned char>(name[0]) < 0x80;
  return "确定要退出游戏吗？再按" + std::string(latin ? " " : "") + name +
         "或回车键确认，按其他键取消。";
}

void HostKeys::Start() {
  Start(KeyMap::Load());
}

void HostKeys::Start(KeyMap map) {
  Stop();
  State& s = S();
  s = State{};
  s.map = std::move(map);
  s.token = engine::Engine::AddEndOfFrameService(&Step);
}

void HostKeys::Stop() {
  State& s = S();
  if (s.token == 0) return;
  StopWalking();
  ShakeFrame();
  StopTalking();
  engine::Engine::RemoveFrameService(s.token);
  s.token = 0;
}

bool HostKeys::Started() {
  return S().token != 0;
}

void HostKeys::ScriptedInput(bool on) {
  S().scripted = on;
}

bool HostKeys::ScriptedInputOn() {
  return S().scripted;
}

void HostKeys::ReadFrom(void (*read)()) {
  Reader() = read;
}

void HostKeys::Feed(std::string_view bytes) {
  State& s = S();
  if (bytes.empty()) return;
  size_t room = kMaxPending > s.pending.size() ? kMaxPending - s.pending.size() : 0;
  if (bytes.size() > room) {
    engine::Log::Warning("[HostKeys.Feed] " + std::to_string(bytes.size() - room) +
                         " bytes of input dropped: keys arrive faster than one per frame");
    bytes = bytes.substr(0, room);
  }
  s.pending.append(bytes);
  s.fedSinceStep = true;
}

void HostKeys::EndOfInput(std::function<void()> drained) {
  State& s = S();
  s.ended = true;
  s.drained = std::move(drained);
}

void HostKeys::Press(std::string_view key) {
  State& s = S();
  // As a screen reader does, a key silences the host's own speech at once; the game's speech
  // goes on.
  if (TTSController* tts = TTSController::Instance()) tts->KeyPressed();
  // A question still waiting is asked before the key acts, so that it is in the history and the
  // key's own answer follows it.
  if (!s.question.empty() && PromptedDialog() != nullptr) Say(std::exchange(s.question, {}));
  if (const engine::AndroidHost::Dialog* dialog = PromptedDialog()) {
    s.helpAt = -1;
    PromptKey(*dialog, key);
    return;
  }
  const Command command = s.map.CommandOf(key);
  if (s.askingQuit) {
    s.askingQuit = false;
    if (command == Command::Quit || key == "Enter") {
      Say(kQuitting);
      engine::Engine::Quit();
    } else {
      Say(kQuitCancelled);
    }
    return;
  }
  if (HelpKey(key, command)) return;
  if (TypeIntoFocusedField(key)) return;
  // Walking the history goes on only while its keys are pressed.
  if (command != Command::HistoryOlder && command != Command::HistoryNewer) s.historyAt = -1;
  const CommandInfo* info = Find(command);
  if (!info) {
    Say(kUnboundKey);
    return;
  }
  engine::PlayerAction::Begin();
  info->act(key);
}

const KeyMap& HostKeys::Map() {
  return S().map;
}

bool HostKeys::AskingQuit() {
  return S().askingQuit;
}

std::string HostKeys::PromptQuestion(const std::string& method, int field) {
  const PromptText* text = PromptOf(method);
  if (!text || text->questions.empty()) return "请输入";
  size_t i = field < 0 ? 0 : static_cast<size_t>(field);
  return text->questions[std::min(i, text->questions.size() - 1)];
}

void HostKeys::PromptDialogs() {
  S().promptsDialogs = true;
  engine::AndroidHost::Instance().SetDialogPrompter([](const engine::AndroidHost::Dialog& d) {
    State& s = S();
    s.entered.clear();
    s.typing.clear();
    // A quit question asked before the dialog opened is dropped: the keys now type.
    s.askingQuit = false;
    AskWhenAnswered(d);
  });
}

bool HostKeys::Prompting() {
  return PromptedDialog() != nullptr;
}

namespace {

// A line of the spoken history, kept with the time it came.
void KeepLine(const std::string& text, bool host) {
  if (text.empty()) return;
  State& s = S();
  std::time_t now = std::time(nullptr);
  char when[16] = "";
  std::strftime(when, sizeof when, "%H:%M:%S", std::localtime(&now));
  s.history.push_back(HostKeys::HeardLine{when, text, host});
  while (s.history.size() > HostKeys::kHistorySize) s.history.pop_front();
  if (std::FILE* file = HistoryFile()) {
    std::fprintf(file, "%s %s\n", when, text.c_str());
    std::fflush(file);
  }
}

}  // namespace

void HostKeys::Heard(const std::string& printed) {
  State& s = S();
  if (s.sayingAgain) return;
  std::string text = printed;
  bool host = false;
  if (text.rfind("[speech", 0) == 0) {
    const size_t close = text.find("] ");
    if (close == std::string::npos) return;
    const std::string state = text.substr(0, close);
    // Lines that were not heard: refused, cancelled.
    if (state.find(' ') != std::string::npos) return;
    host = state == "[speech:host";
    text.erase(0, close + 2);
    const size_t cut = text.rfind(" (interrupts: ");
    if (cut != std::string::npos && text.back() == ')') text.erase(cut);
  } else if (text.rfind("[host] ", 0) == 0) {
    return;  // printed only
  } else {
    host = true;  // the host's own line before the speech controller exists
  }
  KeepLine(text, host);
}

void HostKeys::Kept(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  KeepLine(line, false);
}

const std::deque<HostKeys::HeardLine>& HostKeys::History() {
  return S().history;
}

void HostKeys::WriteHistoryTo(const std::string& path) {
  std::FILE*& file = HistoryFile();
  if (file) std::fclose(file);
  file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  if (!path.empty() && !file)
    engine::Log::Warning("[HostKeys.WriteHistoryTo] cannot write the spoken history " + path);
}

}  // namespace client
