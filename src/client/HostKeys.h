#pragma once
// HostKeys: the terminal host's keyboard, standing in for a phone's touch screen and back key.
//
// Where the cut lies: the engine is what a phone gives the game. Its gesture recogniser
// (engine/Gestures.h) raises taps, swipes and touches to the panels that listen, whichever
// source feeds it (a touch backend through GestureRecognizer, a test, this host); its input
// (engine/Input.h) holds the back key and the device's motion. It knows nothing of a keyboard.
// The desktop host has no touch screen, and this class is its stand-in, whole: it reads the
// keys from the typed bytes (client::KeyNames), looks each one up in the key map
// (client::KeyMap, which alone reads keymap.json) and does what a finger, the back key or the
// host itself would do, raising the gestures on the recogniser. Nothing between a key and its
// gesture happens anywhere else.
//
// The terminal (or, in a headless run, whatever stdin is) hands its bytes to Feed, read as each
// frame's key step begins (ReadFrom); once per frame, at its end (after the components' ticks,
// so after the server's answers that frame delivered), one key is read from them. As a screen
// reader does, the key first silences the host's own speech (TTSController::StopHostSpeech; the
// game's speech goes on), then goes to the first of these that takes it:
// 1. an open prompt (PromptDialogs below) takes every key;
// 2. a waiting quit question takes the next key as its answer: the quit key again or Enter
//    quits (Engine::Quit), any other key cancels and is not acted on;
// 2b. the key help while it is open: the previous and next commands walk its entries, Escape
//    leaves it ("已退出按键说明"), any other key leaves it and goes on;
// 3. a shown text field with the focus (engine::ui::UIInput::Focused) types it: characters and
//    Space are appended and said back, Backspace removes the last character and says which
//    (as in the prompts below), Enter, Up and Down reach the field's panel as engine keys
//    (Return and the arrows), and Escape gives up the typing where the field says what that
//    does (its onCancel: the GM console closes), not reaching the back key; the other keys go
//    on to 4;
// 4. the key map: the command bound to the key does what its row in the command table
//    (HostKeys.cpp) says:
//    - a gesture command raises the gestures a finger would make at the screen centre: one-
//      and two-finger swipes lasting 0.05 s, a double tap, one- and two-finger taps, a long
//      tap as a whole held touch (touch start, long tap and touch up after 1 s);
//    - the back key goes to engine::Input as Escape, which Main turns into the back-key panel;
//    - a walking command holds a touch that drags from the screen centre (below);
//    - the shake command stands for shaking the phone: for the frame of its key the device's
//      acceleration (engine::Input::SetAcceleration) is kShakeAcceleration, then it is back at
//      rest (what it was before);
//    - the talk command stands for a finger on the shown record button (a press-to-talk
//      control, audio/VoiceRecord.h): its first press holds the button down, the next lifts
//      the finger; a terminal reports no release, so one key does both;
//    - the half commands tap the middle of the left or the right half of the screen, and the
//      cell command taps the middle of the cell that its key's digit names (1 first, row by
//      row from the top left) of the grid the shown panel declares (engine::Gestures
//      DeclareGrid); each tap is a touch start, a touch up and a simple tap at that point;
//      a cell key without a declared grid, or beyond its cells, says "not available";
//    - the key-map command opens the key help: its entries (KeyMap::SpokenEntries, each
//      naming the gesture its key stands for) are read one at a time (client::Say);
//    - the repeat command says the game's last line again; stop-speech silences the voice;
//      the rate and volume commands step the speech rate (the settings' 1..10) and the voice's
//      volume; the history commands walk the spoken history (Heard, below);
//    - the skip command leaves the start-up chain for the login (shell::StartupChain::Skip);
//      outside the chain it answers "not available";
//    - the quit command asks the question of 2.
//    A key that no command is bound to says so (kUnboundKey).
// A new key is one row of that table (the command's name in keymap.json, its --help line, its
// spoken text and what it does), a value of KeyMap::Command and its binding in
// KeyMap::BuiltIn (and the packaged keymap.json).
//
// Walking: a terminal reports presses, not releases, so each press of a walking key holds the
// touch for kWalkStepSeconds more (a held key repeats, so the walk goes on while it is held):
// presses closer together than a step are one touch, held until a step after the last press;
// presses further apart are one touch each, of one whole step. The touch starts at the centre
// and is dragged at once, at the press, kWalkDragPixels away in the walking direction, so a
// listener that measures from where the touch began sees a drag in that direction on every
// frame; a press of another walking key within the step turns without lifting the finger. The
// touch's held times (the gestures' deltaTime) are those of the presses: the lift says the touch
// was held until its step's end even when the frame that lifts it comes later, and the world
// walks a touch by its held time (RoleController), so how far the presses walk depends on their
// times alone, not on the frames' lengths or phase.
//
// Prompts: with PromptDialogs the host's input dialogs (engine::AndroidHost) are prompts on the
// terminal: the dialog's question is said, the typed text is taken as by a focused field
// (each character said back, except in the password fields and the permit page's ticket;
// Backspace removes the last one and says which, any other key reads back what is typed so
// far), Enter ends the field (on an empty field it says kPromptEmpty and the field's question
// again, and the field stays open: no dialog is answered with nothing; a dialog of several
// fields asks the next one and answers them joined by "~"; the permit login page asks for the
// account and the ticket) and Escape cancels the dialog. The host's line comes before the
// dialog's answer or cancel, so the game's own answer that follows replaces it. Once the input
// has ended (EndOfInput) and its keys are read, the open dialog and every later one are
// cancelled.
//
// A gesture that no panel listens to, or a walk where nothing listens to touches, says that
// the feature is not available yet (once per key). Every bound key begins a player's action
// (engine::PlayerAction::Begin), so a missing subsystem it reaches later in the frame, or
// in the next one, says so too.
//
// One key per frame: each key sees what the one before it did. Escape arrives as a lone ESC
// byte, which may also begin an escape sequence: it is taken as Escape once a whole frame has
// passed without more bytes, or at the end of input.
//
// Scripted input (ScriptedInput, which a headless run turns on) counts its time in frames: two
// sequences that no terminal key sends (a CSI with the private marker '=') are read there as
// steps of the script instead of keys:
// - a pause "ESC [ = N w": N frames without a key (N from 1; this frame is the first of them), so
//   a script spaces its keys in frames, whatever the machine's load makes of the real time;
// - a mark "ESC [ = N m": prints "[host] mark N at frame F" (F the frame count), and where the
//   logged-in role stands (", the role at (X, Z) on map M"), as the frame's key step begins,
//   taking no frame, so a script can tell in which frames the lines it hears were printed and
//   where its walk took the role.
// The end of input (EndOfInput) comes after the script's last pause. Elsewhere (the terminal
// host) the sequences are what the terminal decoding makes of them: unknown sequences, skipped.
//
// Main thread only.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "client/KeyMap.h"

namespace client {

class HostKeys {
 public:
  using Command = KeyMap::Command;

  // One row of the command table.
  struct CommandInfo {
    Command command;
    const char* name;    // in keymap.json: "previous", "close-all", "walk-forward", ...
    const char* help;    // what --help says it does (English)
    const char* spoken;  // what the spoken key map says it does (the client's language)
    void (*act)(std::string_view key);  // does it; `key` is the key that was pressed
  };
  // The row of a command; null for None.
  static const CommandInfo* Find(Command command);
  // The row of a command name; null for a name that is no command.
  static const CommandInfo* Find(std::string_view name);

  // The quit question and its answers, in the client's language.
  static constexpr const char* kQuitCancelled = "已取消退出";
  static constexpr const char* kQuitting = "正在退出";
  static std::string QuitQuestion(std::string_view key);

  // Seconds one press of a walking key holds the touch (at the sample world's running speed of
  // 3.5 m/s, a step of about 1.6 m); how far the touch rests from its start.
  static constexpr float kWalkStepSeconds = 0.46f;
  static constexpr float kWalkDragPixels = 120.0f;
  // The acceleration (in g, on the device's y axis) of the shake key's one frame: well above
  // the shake detector's threshold (ProjectUtils::SHAKE_ACC_THRESHHOLD).
  static constexpr float kShakeAcceleration = 2.5f;

  // Loads the key map and starts reading keys once per frame (an end-of-frame service; stopped
  // with the engine's Reset or by Stop). Forgets earlier input and a pending quit question.
  static void Start();
  // Uses this map instead of the loaded one (tests).
  static void Start(KeyMap map);
  // Stops reading keys; a walking touch is lifted.
  static void Stop();
  static bool Started();

  // Bytes typed (any amount; more than 4096 waiting bytes are dropped, with a log line).
  static void Feed(std::string_view bytes);
  // `read` (which calls Feed with what has been typed) runs as every frame's key step begins,
  // before the frame's key is taken, so a key typed before a frame's end acts in that frame;
  // null: none. It may set another reader, or none, while it runs. Kept over Start.
  static void ReadFrom(void (*read)());
  // No more bytes will come: what is waiting is still read, one key per frame, and then
  // `drained` runs once (a headless run quits there).
  static void EndOfInput(std::function<void()> drained);

  // Reads the script's pauses and marks (above) from the input; off after Start.
  static void ScriptedInput(bool on);
  static bool ScriptedInputOn();

  // Acts on one key now, by name (what the frame step does with the next key read).
  static void Press(std::string_view key);

  static const KeyMap& Map();
  // A quit question is waiting for its answer.
  static bool AskingQuit();

  // Prompt lines, in the client's language.
  static constexpr const char* kPromptHow = "输入后按回车键确认，按 Esc 键取消。";
  static constexpr const char* kPromptDone = "已确认";
  static constexpr const char* kPromptCancelled = "已取消输入";
  static constexpr const char* kPromptErased = "删除";
  static constexpr const char* kPromptNothingToErase = "没有可删除的字符";
  static constexpr const char* kPromptEmpty = "尚未输入";
  // The key help's lines.
  static constexpr const char* kHelpHow = "上下方向键逐项查看，Esc 键退出";
  static constexpr const char* kHelpLeft = "已退出按键说明";
  // A key that no command is bound to.
  static constexpr const char* kUnboundKey = "这个键没有功能，按 F1 键听按键说明";
  // The repeat and the history before anything was said; the volume keys when the speech
  // engine plays its own sound.
  static constexpr const char* kNothingSaidYet = "还没有朗读记录";
  static constexpr const char* kNoVolume = "这个语音引擎不能在这里调节音量";

  // The spoken history: the last kHistorySize lines heard (the game's and the host's), each with
  // the wall-clock time it was said. ClientRunner hands every printed line to Heard; lines
  // that were not heard (refused, cancelled, printed only) are not kept.
  static constexpr size_t kHistorySize = 200;
  struct HeardLine {
    std::string time;  // "HH:MM:SS"
    std::string text;
    bool host = false;  // the host's own line (Say); the repeat key says the game's last
  };
  static void Heard(const std::string& printedLine);
  // A game line that was not said but belongs in the history all the same (a notice dropped
  // unsaid from a flood: engine::SpokenLines::Keep, which ClientRunner hands here).
  static void Kept(const std::string& text);
  static const std::deque<HeardLine>& History();
  // Also appends each kept line to this file ("HH:MM:SS text"); empty: no file.
  static void WriteHistoryTo(const std::string& path);
  // The question of field `field` (from 0) of dialog `method`.
  static std::string PromptQuestion(const std::string& method, int field);
  // Answers the host's input dialogs with a prompt on the terminal (see above); the engine's
  // Reset removes it.
  static void PromptDialogs();
  // A prompt is open.
  static bool Prompting();
};

}  // namespace client
