#pragma once
// KeyNames: the terminal's keys by name, as the terminal host reads them from the bytes a
// player types.
//
// A key's name is what the key map file binds ("Up", "Shift+Left", "Enter", "Escape", "F1",
// "q", "Ctrl+C", "Alt+x", "你"): the arrows, Home, End, Page Up / Down, Insert, Delete and
// F1 - F12 with Shift, Alt and Ctrl, Enter, Tab, Backspace, Space, Ctrl + letter and one
// printable character (UTF-8 included). This is terminal decoding only; what a key does is the
// host's (client::HostKeys).

#include <cstddef>
#include <string>
#include <string_view>

namespace client {

class KeyNames {
 public:
  // Reads one key from the front of terminal input bytes: the xterm and Linux console escape
  // sequences of the keys above, Enter (CR, LF or CR LF), Tab, Backspace (DEL or BS),
  // Ctrl + letter, printable characters. Returns the key's name, or "" for bytes that are no
  // key (an unknown escape sequence is skipped whole); `consumed` gets the bytes used. When
  // the input ends inside a key (a lone ESC, half an escape sequence or of a UTF-8 character)
  // and more input may follow (`final` false), nothing is consumed and "" returned, so the
  // caller waits for the rest; with `final` a lone ESC is the Escape key.
  static std::string Parse(std::string_view input, size_t* consumed, bool final = true);

  // Whether Parse can give this name (key map files are checked with it).
  static bool IsKeyName(std::string_view name);
  // The key as the client speaks it ("上方向键", "回车键", "Q 键", "Shift 加 左方向键").
  static std::string Spoken(std::string_view name);
};

}  // namespace client
