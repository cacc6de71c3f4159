/*
 * Turns raw terminal bytes into key names, checks names and gives their spoken form. Parse looks
 * at the first byte, finds where an escape sequence ends and leaves its meaning to CsiKey or
 * Ss3Key, while plain, control and UTF-8 bytes are named in Parse itself. IsKeyName and Spoken
 * work on finished names and share one table of named keys with their Chinese texts. No state is
 * kept between calls, so the caller holds the input buffer and drops the consumed bytes before it
 * asks again.
 */
#include "client/KeyNames.h"

#include <vector>

namespace client {

namespace {

// Keys with a name of their own, and how the client speaks them.
struct NamedKey {
  const char* name;
  // Complete phrase, so Spoken adds no " 键" after it.
  const char* spoken;
};
// The names must match the literals and the computed "F" + number in the decoders below: a key
// decoded there but absent here would be refused by IsKeyName.
constexpr NamedKey kNamedKeys[] = {
    {"Up", "上方向键"},       {"Down", "下方向键"},
    {"Left", "左方向键"},     {"Right", "右方向键"},
    {"Home", "Home 键"},      {"End", "End 键"},
    {"PageUp", "Page Up 键"}, {"PageDown", "Page Down 键"},
    {"Insert", "Insert 键"},  {"Delete", "Delete 键"},
    {"Enter", "回车键"},      {"Escape", "Esc 键"},
    {"Tab", "Tab 键"},        {"Backspace", "退格键"},
    {"Space", "空格键"},      {"F1", "F1 键"},
    {"F2", "F2 键"},          {"F3", "F3 键"},
    {"F4", "F4 键"},          {"F5", "F5 键"},
    {"F6", "F6 键"},          {"F7", "F7 键"},
    {"F8", "F8 键"},          {"F9", "F9 键"},
    {"F10", "F10 键"},        {"F11", "F11 键"},
    {"F12", "F12 键"},
};

// The match is exact and case-sensitive, and a name with a modifier is not found until its prefix
// is stripped. The pointer is into the constant table, so it stays valid.
const NamedKey* FindNamed(std::string_view name) {
  for (const auto& k : kNamedKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// The xterm modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl).
std::string WithModifiers(int modifier, std::string_view key) {
  std::string prefix;
  // A parameter of 0 or 1 means no modifier. 6 gives bits 5, which is 4 + 1, so "Up" becomes
  // "Ctrl+Shift+Up". The prefix order here is the one IsKeyName and Spoken expect.
  int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & 4) prefix += "Ctrl+";
  if (bits & 2) prefix += "Alt+";
  if (bits & 1) prefix += "Shift+";
  return prefix + std::string(key);
}

// Reads the numeric parameters of a CSI sequence ("1;2" gives {1, 2}); empty fields are 0.
std::vector<int> Params(std::string_view text) {
  // Starts with one field, so p[0] exists even when the sequence has no parameters.
  std::vector<int> out{0};
  for (char c : text) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      // Digits are ignored once the value reaches 10000, so it stays at 99999 or below and a long
      // digit run cannot overflow the int.
      if (out.back() < 10000) out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

std::string CsiKey(std::string_view params, char final) {
  std::vector<int> p = Params(params);
  int modifier = p.size() > 1 ? p[1] : 1;
  switch (final) {
    case 'A':
      return WithModifiers(modifier, "Up");
    case 'B':
      return WithModifiers(modifier, "Down");
    case 'C':
      return WithModifiers(modifier, "Right");
    case 'D':
      return WithModifiers(modifier, "Left");
    case 'H':
      return WithModifiers(modifier, "Home");
    case 'F':
      return WithModifiers(modifier, "End");
    case 'P':
      return WithModifiers(modifier, "F1");
    case 'Q':
      return WithModifiers(modifier, "F2");
    case 'R':
      return WithModifiers(modifier, "F3");
    case 'S':
      return WithModifiers(modifier, "F4");
    case 'Z':
      return "Shift+Tab";
    // Some terminals send shifted arrows as "ESC [ a" .. "ESC [ d".
    case 'a':
      return "Shift+Up";
    case 'b':
      return "Shift+Down";
    case 'c':
      return "Shift+Right";
    case 'd':
      return "Shift+Left";
    // The '~' form names its key by the first parameter, looked up in the second switch.
    case '~':
      break;
    default:
      return "";
  }
  const char* key = nullptr;
  switch (p[0]) {
    case 1:
    case 7:
      key = "Home";
      break;
    case 2:
      key = "Insert";
      break;
    case 3:
      key = "Delete";
      break;
    case 4:
    case 8:
      key = "End";
      break;
    case 5:
      key = "PageUp";
      break;
    case 6:
      key = "PageDown";
      break;
    // The numbering has gaps at 16 and 22, hence three offsets: 15 - 10 is F5, 17 - 11 is F6, 23 -
    // 12 is F11.
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return WithModifiers(modifier, "F" + std::to_string(p[0] - 10));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return WithModifiers(modifier, "F" + std::to_string(p[0] - 11));
    case 23:
    case 24:
      return WithModifiers(modifier, "F" + std::to_string(p[0] - 12));
    default:
      return "";
  }
  return WithModifiers(modifier, key);
}

std::string Ss3Key(char c) {
  switch (c) {
    case 'A':
      return "Up";
    case 'B':
      return "Down";
    case 'C':
      return "Right";
    case 'D':
      return "Left";
    case 'H':
      return "Home";
    case 'F':
      return "End";
    case 'M':
      return "Enter";  // keypad Enter
    case 'P':
      return "F1";
    case 'Q':
      return "F2";
    case 'R':
      return "F3";
    case 'S':
      return "F4";
    default:
      return "";
  }
}

// Bytes of a UTF-8 sequence led by c (1 for ASCII and for stray continuation bytes).
size_t Utf8Length(unsigned char c) {
  if (c >= 0xf0 && c < 0xf8) return 4;
  // Bytes from 0xf8 up also arrive here and give 1, which Parse treats as an invalid lead.
  if (c >= 0xe0) return c < 0xf0 ? 3 : 1;
  if (c >= 0xc0) return 2;
  return 1;
}

}  // namespace

// An empty result has two meanings, told apart by the count: 0 used means wait for more, above 0
// means skip those bytes. With `final` true and input that is not empty, at least one byte is
// used, so a reading loop always advances.
std::string KeyNames::Parse(std::string_view in, size_t* consumed, bool final) {
  size_t dummy = 0;
  size_t& used = consumed ? *consumed : dummy;
  used = 0;
  if (in.empty()) return "";
  const unsigned char c = static_cast<unsigned char>(in[0]);
  if (c == 0x1b) {
    if (in.size() == 1) {
      if (!final) return "";
      used = 1;
      return "Escape";
    }
    const char second = in[1];
    if (second == '[') {
      // Linux console F1 - F5: "ESC [ [ A" .. "ESC [ [ E".
      if (in.size() >= 3 && in[2] == '[') {
        if (in.size() < 4) {
          if (!final) return "";
          // Only the ESC is taken; the brackets after it are read as ordinary keys by later calls.
          used = 1;
          return "Escape";
        }
        used = 4;
        return in[3] >= 'A' && in[3] <= 'E' ? "F" + std::to_string(in[3] - 'A' + 1) : "";
      }
      // CSI: parameter bytes 0x30-0x3f, intermediate bytes 0x20-0x2f, one final byte 0x40-0x7e.
      size_t i = 2;
      while (i < in.size() && in[i] >= 0x30 && in[i] <= 0x3f) ++i;
      size_t paramEnd = i;
      while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x2f) ++i;
      if (i >= in.size()) {
        if (!final) return "";
        used = 1;
        return "Escape";
      }
      if (in[i] < 0x40 || in[i] > 0x7e) {  // not a sequence after all: ESC alone
        used = 1;
        return "Escape";
      }
      // Set before decoding, so an unknown sequence is skipped whole. For ESC [ 1;5C six bytes are
      // used and CsiKey gets "1;5" and 'C', which is "Ctrl+Right".
      used = i + 1;
      return CsiKey(in.substr(2, paramEnd - 2), in[i]);
    }
    if (second == 'O') {
      if (in.size() < 3) {
        if (!final) return "";
        used = 1;
        return "Escape";
      }
      used = 3;
      return Ss3Key(in[2]);
    }
    if (second == 0x1b) {  // ESC ESC: the first one is Escape on its own
      used = 1;
      return "Escape";
    }
    // Alt + a printable ASCII key.
    if (second > 0x20 && second < 0x7f) {
      used = 2;
      return std::string("Alt+") + second;
    }
    // ESC before a space, a control byte or a non-ASCII byte stands alone, and that byte is left
    // for the next call.
    used = 1;
    return "Escape";
  }
  if (c == '\r' || c == '\n') {
    used = (c == '\r' && in.size() > 1 && in[1] == '\n') ? 2 : 1;
    return "Enter";
  }
  used = 1;
  if (c == '\t') return "Tab";
  if (c == 0x7f || c == 0x08) return "Backspace";
  if (c == ' ') return "Space";
  // Tab, Backspace and Enter are tested earlier because their codes also lie in 1 to 26. Byte 3
  // gives 'A' + 2, so "Ctrl+C".
  if (c >= 1 && c <= 26) return std::string("Ctrl+") + static_cast<char>('A' + c - 1);
  if (c < 0x20) return "";
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  size_t n = Utf8Length(c);
  if (n == 1) return "";  // a stray continuation or invalid lead byte
  if (in.size() < n) {
    if (!final) {
      // Undoes the 1 set above, so the half character stays in the caller's buffer.
      used = 0;
      return "";
    }
    used = in.size();
    return "";
  }
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(in[k]) & 0xc0) != 0x80) return "";  // broken: skip the lead
  }
  used = n;
  return std::string(in.substr(0, n));
}

bool KeyNames::IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  if (FindNamed(name)) return true;
  // Modifiers in the order Parse writes them, before a named key.
  std::string_view rest = name;
  bool any = false;
  for (std::string_view m : {"Ctrl+", "Alt+", "Shift+"}) {
    if (rest.substr(0, m.size()) == m) {
      rest.remove_prefix(m.size());
      any = true;
    }
  }
  if (any) {
    if (FindNamed(rest)) return true;
    // Ctrl + letter, Alt + a printable character.
    if (name.substr(0, 5) == "Ctrl+" && rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z')
      return name.size() == 6;
    if (name.substr(0, 4) == "Alt+" && rest.size() == 1 && rest[0] > 0x20 && rest[0] < 0x7f)
      return name.size() == 5;
    // "Shift+q" ends here: Parse reports a shifted letter as the letter itself, "Q".
    return false;
  }
  // One printable character (UTF-8 included).
  const unsigned char c = static_cast<unsigned char>(name[0]);
  if (c < 0x80) return name.size() == 1 && c > 0x20 && c < 0x7f;
  size_t used = 0;
  std::string parsed = Parse(name, &used, true);
  // The name must be exactly one character: a second one leaves `used` short of the size.
  return !parsed.empty() && used == name.size();
}

std::string KeyNames::Spoken(std::string_view name) {
  if (const NamedKey* k = FindNamed(name)) return k->spoken;
  std::string out;
  std::string_view rest = name;
  for (std::string_view m : {"Ctrl+", "Alt+", "Shift+"}) {
    // Strictly longer, so something is left to speak after the modifier.
    if (rest.size() > m.size() && rest.substr(0, m.size()) == m) {
      out += std::string(m.substr(0, m.size() - 1)) + " 加 ";
      rest.remove_prefix(m.size());
    }
  }
  if (const NamedKey* k = FindNamed(rest)) return out + k->spoken;
  std::string key(rest);
  // Letters are spoken as capitals, so "q" and "Q" both give "Q 键".
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return out + key + " 键";
}

}  // namespace client
