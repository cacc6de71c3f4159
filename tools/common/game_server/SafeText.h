// SafeText: text of a client's (a command typed, a name, a user id) made safe to print or to say.
// The server's log is read line by line on a terminal and in files: a control character in it
// (a newline, a carriage return, ESC, NUL, ...), a character that turns the direction of the text
// around (U+202E and its kin, U+061C, U+200E and U+200F), a line or paragraph separator
// (U+2028, U+2029) or a byte that is no UTF-8 would start a forged line, reach the terminal as
// its command or show what follows reversed. Every other character, Chinese text among them,
// stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// The text with each such character written out: a byte as \xHH (a control character of
// ASCII, a byte that is no UTF-8), any other as \uHHHH. The server's log writes every line so.
std::string EscapedForLog(std::string_view text);

// The text with each such character left out: what the player hears of what it typed.
std::string WithoutControls(std::string_view text);

}  // namespace tools
