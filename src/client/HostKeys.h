#pragma once
// HostKeys: what the desktop host does with the keys a player types.
//
// The terminal (or, in a headless run, whatever stdin is) hands its bytes to Feed; once per
// frame one key is read from them (engine::KeyGestures::Parse) and looked up in the key map
// (engine::KeyMap, loaded at Start from the data folder, the package or the built-in map):
// - a gesture command raises its gestures (engine::KeyGestures::Execute); the back key goes to
//   engine::Input as Escape, which Main turns into the back-key panel;
// - a walking command holds a touch that drags from the screen centre (KeyGestures::Walker);
// - the key-map command says the whole map (client::Say: spoken and printed);
// - the skip command leaves the start-up chain for the login (shell::StartupChain::Skip);
//   outside the chain it answers "not available";
// - the quit command asks first: the same key again or Enter quits (Engine::Quit), any other
//   key cancels and is not acted on.
// While a shown text field has the focus (engine::ui::UIInput::Focused) the keys type into it
// instead: characters and Space are appended, Backspace removes the last character, and Enter,
// Up and Down reach the field's panel as engine keys (Return and the arrows); the other keys
// act as above.
// With PromptDialogs the host's input dialogs (engine::AndroidHost) are prompts on the
// terminal: the dialog's question is said, the typed text is taken as by a focused field
// (each character said back, except in the password fields and the permit page's ticket;
// Backspace removes the last one), Enter ends the field (a dialog of several fields asks the
// next one and answers them joined by "~"; the permit login page asks for the account and the
// ticket) and Escape cancels the dialog. While a prompt is open it takes every key. Once the
// input has ended (EndOfInput) and its keys are read, the open dialog and every later one are
// cancelled.
// A gesture that no panel listens to, or a walk where nothing listens to touches, says that
// the feature is not available yet (once per key). Every bound key begins a player's action
// (engine::PlayerAction::Begin), so a missing subsystem it reaches later in the frame, or
// in the next one, says so too.
//
// One key per frame: each key sees what the one before it did. Escape arrives as a lone ESC
// byte, which may also begin an escape sequence: it is taken as Escape once a whole frame has
// passed without more bytes, or at the end of input.
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/KeyMap.h"

namespace client {

class HostKeys {
 public:
  // The quit question and its answers, in the client's language.
  static constexpr const char* kQuitCancelled = "已取消退出";
  static constexpr const char* kQuitting = "正在退出";
  static std::string QuitQuestion(std::string_view key);

  // Loads the key map and starts reading keys once per frame (a frame service; stopped with
  // the engine's Reset or by Stop). Forgets earlier input and a pending quit question.
  static void Start();
  // Uses this map instead of the loaded one (tests).
  static void Start(engine::KeyMap map);
  static void Stop();
  static bool Started();

  // Bytes typed (any amount; more than 4096 waiting bytes are dropped, with a log line).
  static void Feed(std::string_view bytes);
  // No more bytes will come: what is waiting is still read, one key per frame, and then
  // `drained` runs once (a headless run quits there).
  static void EndOfInput(std::function<void()> drained);

  // Acts on one key now, by name (what the frame step does with the next key read).
  static void Press(std::string_view key);

  static const engine::KeyMap& Map();
  // A quit question is waiting for its answer.
  static bool AskingQuit();

  // Prompt lines, in the client's language.
  static constexpr const char* kPromptHow = "输入后按回车键确认，按 Esc 键取消。";
  static constexpr const char* kPromptDone = "已确认";
  static constexpr const char* kPromptCancelled = "已取消输入";
  static constexpr const char* kPromptErased = "删除";
  // The question of field `field` (from 0) of dialog `method`.
  static std::string PromptQuestion(const std::string& method, int field);
  // Answers the host's input dialogs with a prompt on the terminal (see above); the engine's
  // Reset removes it.
  static void PromptDialogs();
  // A prompt is open.
  static bool Prompting();
};

}  // namespace client
