#include "engine/Gestures.h"

#include <cmath>
#include <exception>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {

Gestures*& InstancePtr() {
  static Gestures* instance = new Gestures();
  return instance;
}

SwipeDirection DirectionOf(float dx, float dy) {
  float ax = std::fabs(dx), ay = std::fabs(dy);
  // A swipe within about 22.5 degrees of an axis counts as that axis; otherwise diagonal.
  if (ax > ay * 2.414f) return dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  if (ay > ax * 2.414f) return dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  if (dy > 0) return dx > 0 ? SwipeDirection::UpRight : SwipeDirection::UpLeft;
  return dx > 0 ? SwipeDirection::DownRight : SwipeDirection::DownLeft;
}

}  // namespace

std::string_view ToString(GestureKind kind) {
  switch (kind) {
    case GestureKind::TouchStart:
      return "TouchStart";
    case GestureKind::TouchDown:
      return "TouchDown";
    case GestureKind::TouchUp:
      return "TouchUp";
    case GestureKind::SimpleTap:
      return "SimpleTap";
    case GestureKind::DoubleTap:
      return "DoubleTap";
    case GestureKind::LongTap:
      return "LongTap";
    case GestureKind::SwipeEnd:
      return "SwipeEnd";
    case GestureKind::TwoFingerSwipeEnd:
      return "TwoFingerSwipeEnd";
  }
  return "?";
}

std::string_view ToString(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::None:
      return "None";
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
    case SwipeDirection::UpLeft:
      return "UpLeft";
    case SwipeDirection::UpRight:
      return "UpRight";
    case SwipeDirection::DownLeft:
      return "DownLeft";
    case SwipeDirection::DownRight:
      return "DownRight";
  }
  return "?";
}

Gestures& Gestures::Instance() {
  return *InstancePtr();
}

void Gestures::Reset() {
  Gestures*& p = InstancePtr();
  delete p;
  p = new Gestures();
}
const engine::Resets::Entry kResetEntry("Gestures", engine::Resets::kEngine, &Gestures::Reset);

int Gestures::Add(GestureKind kind, Handler handler) {
  int token = nextToken_++;
  lists_[static_cast<int>(kind)].push_back(Entry{token, std::move(handler)});
  return token;
}

void Gestures::Remove(int token) {
  for (auto& list : lists_) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->token == token) {
        list.erase(it);
        return;
      }
    }
  }
}

int Gestures::ListenerCount(GestureKind kind) const {
  return static_cast<int>(lists_[static_cast<int>(kind)].size());
}

void Gestures::Raise(Gesture gesture) {
  if (!enabled_) return;
  if (filter_) {
    try {
      if (!filter_(gesture)) return;
    } catch (const std::exception& e) {
      Log::Error(std::string("[Gestures.Raise] filter failed: ") + e.what());
      return;
    }
  }
  auto& list = lists_[static_cast<int>(gesture.kind)];
  std::vector<int> tokens;
  tokens.reserve(list.size());
  for (const auto& e : list) tokens.push_back(e.token);
  for (int token : tokens) {
    // Look the listener up again: an earlier listener may have removed it (a panel that hides
    // in answer to this gesture leaves its menus' lists).
    Handler handler;
    for (const auto& e : lists_[static_cast<int>(gesture.kind)]) {
      if (e.token == token) {
        handler = e.handler;
        break;
      }
    }
    if (!handler) continue;
    try {
      handler(gesture);
    } catch (const std::exception& e) {
      Log::Error(std::string("[Gestures.Raise] ") + std::string(ToString(gesture.kind)) +
                 " listener failed: " + e.what());
    }
  }
}

void Gestures::TouchStart(float x, float y, int finger) {
  Raise(Gesture{GestureKind::TouchStart, finger, 1, x, y, 0, SwipeDirection::None});
}
void Gestures::TouchDown(float x, float y, float heldSeconds, int finger) {
  Raise(Gesture{GestureKind::TouchDown, finger, 1, x, y, heldSeconds, SwipeDirection::None});
}
void Gestures::TouchUp(float x, float y, float heldSeconds, int finger) {
  Raise(Gesture{GestureKind::TouchUp, finger, 1, x, y, heldSeconds, SwipeDirection::None});
}
void Gestures::SimpleTap(float x, float y, int fingers) {
  Raise(Gesture{GestureKind::SimpleTap, 0, fingers, x, y, 0, SwipeDirection::None});
}
void Gestures::DoubleTap(float x, float y, int fingers) {
  Raise(Gesture{GestureKind::DoubleTap, 0, fingers, x, y, 0, SwipeDirection::None});
}
void Gestures::LongTap(float x, float y, int fingers) {
  Raise(Gesture{GestureKind::LongTap, 0, fingers, x, y, 0, SwipeDirection::None});
}
void Gestures::Swipe(SwipeDirection direction, float seconds, int fingers, float x, float y) {
  GestureKind kind = fingers >= 2 ? GestureKind::TwoFingerSwipeEnd : GestureKind::SwipeEnd;
  Raise(Gesture{kind, 0, fingers, x, y, seconds, direction});
}

// --- GestureRecognizer ----------------------------------------------------------------------

void GestureRecognizer::FingerDown(int finger, float x, float y, float now) {
  if (finger < 0 || finger > 1) return;
  bool first = !fingers_[0].down && !fingers_[1].down;
  Finger& f = fingers_[finger];
  f = Finger{true, x, y, x, y, now, false};
  int count = (fingers_[0].down ? 1 : 0) + (fingers_[1].down ? 1 : 0);
  if (first) {
    maxFingers_ = 1;
    firstFinger_ = finger;
    Gestures::Instance().TouchStart(x, y, finger);
  } else if (count > maxFingers_) {
    maxFingers_ = count;
  }
}

void GestureRecognizer::FingerMove(int finger, float x, float y, float) {
  if (finger < 0 || finger > 1 || !fingers_[finger].down) return;
  fingers_[finger].x = x;
  fingers_[finger].y = y;
}

void GestureRecognizer::FingerUp(int finger, float x, float y, float now) {
  if (finger < 0 || finger > 1 || !fingers_[finger].down) return;
  fingers_[finger].x = x;
  fingers_[finger].y = y;
  fingers_[finger].down = false;
  // The contact ends when the last finger lifts.
  if (!fingers_[0].down && !fingers_[1].down) EndContact(now);
}

void GestureRecognizer::EndContact(float now) {
  // The gesture is judged on the finger that touched first.
  const Finger& f = fingers_[firstFinger_];
  float held = now - f.startTime;
  float dx = f.x - f.startX, dy = f.y - f.startY;
  float dist = std::sqrt(dx * dx + dy * dy);
  Gestures& g = Gestures::Instance();
  if (dist >= settings_.swipeMinPixels) {
    g.Swipe(DirectionOf(dx, dy), held, maxFingers_, f.x, f.y);
  } else if (maxFingers_ >= 2) {
    g.SimpleTap(f.x, f.y, 2);
  } else if (!f.longTapRaised) {
    if (pendingTap_ && now - pendingTapTime_ <= settings_.doubleTapSeconds) {
      pendingTap_ = false;
      g.DoubleTap(f.x, f.y, 1);
    } else {
      pendingTap_ = true;
      pendingTapTime_ = now;
      pendingTapX = f.x;
      pendingTapY = f.y;
    }
  }
  g.TouchUp(f.x, f.y, held, 0);
  maxFingers_ = 0;
  fingers_[0] = Finger{};
  fingers_[1] = Finger{};
}

void GestureRecognizer::Update(float now) {
  Gestures& g = Gestures::Instance();
  for (int i = 0; i < 2; ++i) {
    Finger& f = fingers_[i];
    if (!f.down) continue;
    float dx = f.x - f.startX, dy = f.y - f.startY;
    bool still = std::sqrt(dx * dx + dy * dy) < settings_.swipeMinPixels;
    g.TouchDown(f.x, f.y, now - f.startTime, i);
    if (still && !f.longTapRaised && maxFingers_ == 1 &&
        now - f.startTime >= settings_.longTapSeconds) {
      f.longTapRaised = true;
      pendingTap_ = false;
      g.LongTap(f.x, f.y, 1);
    }
  }
  if (pendingTap_ && now - pendingTapTime_ > settings_.doubleTapSeconds) {
    pendingTap_ = false;
    g.SimpleTap(pendingTapX, pendingTapY, 1);
  }
}

// --- KeyGestures -----------------------------------------------------------------------------

namespace KeyGestures {

namespace {

struct CommandInfo {
  Command command;
  const char* name;
  const char* help;
  const char* spoken;
};

constexpr CommandInfo kCommands[] = {
    {Command::Previous, "previous", "previous entry (swipe left)", "上一项"},
    {Command::Next, "next", "next entry (swipe right)", "下一项"},
    {Command::Back, "back", "back one level (swipe up)", "返回上一级"},
    {Command::CloseAll, "close-all", "close all panels (swipe down)", "关闭所有面板"},
    {Command::PreviousPage, "previous-page", "previous page (two-finger swipe right)", "上一页"},
    {Command::NextPage, "next-page", "next page (two-finger swipe left)", "下一页"},
    {Command::TwoFingerUp, "two-finger-up", "two-finger swipe up", "双指上滑"},
    {Command::TwoFingerDown, "two-finger-down", "two-finger swipe down", "双指下滑"},
    {Command::Confirm, "confirm", "confirm the selected entry (double tap)", "确认"},
    {Command::Tap, "tap", "tap", "单击"},
    {Command::LongTap, "long-tap", "long tap", "长按"},
    {Command::TwoFingerTap, "two-finger-tap", "two-finger tap", "双指单击"},
    {Command::BackKey, "back-key", "the back key (asks whether to leave the game)", "返回键"},
    {Command::WalkForward, "walk-forward", "walk forward (in the world)", "向前走"},
    {Command::WalkBackward, "walk-backward", "walk backward (in the world)", "向后走"},
    {Command::WalkLeft, "walk-left", "walk left (in the world)", "向左走"},
    {Command::WalkRight, "walk-right", "walk right (in the world)", "向右走"},
    {Command::KeyMap, "key-map", "speak and print this key map", "朗读按键说明"},
    {Command::Skip, "skip", "skip the start-up introduction (straight to the login)", "跳过片头"},
    {Command::Quit, "quit",
     "quit (asks first: press it again or Enter to confirm, any other key cancels)", "退出游戏"},
};

const CommandInfo* InfoOf(Command c) {
  for (const auto& info : kCommands)
    if (info.command == c) return &info;
  return nullptr;
}

// Keys with a name of their own, and how the client speaks them.
struct NamedKey {
  const char* name;
  const char* spoken;
};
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

const NamedKey* FindNamed(std::string_view name) {
  for (const auto& k : kNamedKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// The xterm modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl).
std::string WithModifiers(int modifier, std::string_view key) {
  std::string prefix;
  int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & 4) prefix += "Ctrl+";
  if (bits & 2) prefix += "Alt+";
  if (bits & 1) prefix += "Shift+";
  return prefix + std::string(key);
}

// Reads the numeric parameters of a CSI sequence ("1;2" gives {1, 2}); empty fields are 0.
std::vector<int> Params(std::string_view text) {
  std::vector<int> out{0};
  for (char c : text) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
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
  if (c >= 0xe0) return c < 0xf0 ? 3 : 1;
  if (c >= 0xc0) return 2;
  return 1;
}

}  // namespace

std::string_view CommandName(Command command) {
  const CommandInfo* info = InfoOf(command);
  return info ? info->name : "none";
}

Command CommandFromName(std::string_view name) {
  for (const auto& info : kCommands)
    if (name == info.name) return info.command;
  return Command::None;
}

std::string_view CommandHelp(Command command) {
  const CommandInfo* info = InfoOf(command);
  return info ? info->help : "";
}

std::string_view CommandSpoken(Command command) {
  const CommandInfo* info = InfoOf(command);
  return info ? info->spoken : "";
}

bool IsWalk(Command command) {
  return command == Command::WalkForward || command == Command::WalkBackward ||
         command == Command::WalkLeft || command == Command::WalkRight;
}

std::string Parse(std::string_view in, size_t* consumed, bool final) {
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
  if (c >= 1 && c <= 26) return std::string("Ctrl+") + static_cast<char>('A' + c - 1);
  if (c < 0x20) return "";
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  size_t n = Utf8Length(c);
  if (n == 1) return "";  // a stray continuation or invalid lead byte
  if (in.size() < n) {
    if (!final) {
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

bool IsKeyName(std::string_view name) {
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
    return false;
  }
  // One printable character (UTF-8 included).
  const unsigned char c = static_cast<unsigned char>(name[0]);
  if (c < 0x80) return name.size() == 1 && c > 0x20 && c < 0x7f;
  size_t used = 0;
  std::string parsed = Parse(name, &used, true);
  return !parsed.empty() && used == name.size();
}

std::string SpokenKeyName(std::string_view name) {
  if (const NamedKey* k = FindNamed(name)) return k->spoken;
  std::string out;
  std::string_view rest = name;
  for (std::string_view m : {"Ctrl+", "Alt+", "Shift+"}) {
    if (rest.size() > m.size() && rest.substr(0, m.size()) == m) {
      out += std::string(m.substr(0, m.size() - 1)) + " 加 ";
      rest.remove_prefix(m.size());
    }
  }
  if (const NamedKey* k = FindNamed(rest)) return out + k->spoken;
  std::string key(rest);
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return out + key + " 键";
}

Action ActionFor(Command command, float tapX, float tapY) {
  Action a;
  const float swipeSeconds = 0.05f;
  auto swipe = [&](SwipeDirection d, int fingers) {
    a.gestures.push_back(
        Gesture{fingers >= 2 ? GestureKind::TwoFingerSwipeEnd : GestureKind::SwipeEnd, 0, fingers,
                tapX, tapY, swipeSeconds, d});
  };
  auto touch = [&](GestureKind kind, int fingers, float seconds) {
    a.gestures.push_back(Gesture{kind, 0, fingers, tapX, tapY, seconds, SwipeDirection::None});
  };
  switch (command) {
    case Command::Previous:
      swipe(SwipeDirection::Left, 1);
      break;
    case Command::Next:
      swipe(SwipeDirection::Right, 1);
      break;
    case Command::Back:
      swipe(SwipeDirection::Up, 1);
      break;
    case Command::CloseAll:
      swipe(SwipeDirection::Down, 1);
      break;
    case Command::PreviousPage:
      swipe(SwipeDirection::Right, 2);
      break;
    case Command::NextPage:
      swipe(SwipeDirection::Left, 2);
      break;
    case Command::TwoFingerUp:
      swipe(SwipeDirection::Up, 2);
      break;
    case Command::TwoFingerDown:
      swipe(SwipeDirection::Down, 2);
      break;
    case Command::Confirm:
      touch(GestureKind::DoubleTap, 1, 0);
      break;
    case Command::Tap:
      touch(GestureKind::SimpleTap, 1, 0);
      break;
    case Command::TwoFingerTap:
      touch(GestureKind::SimpleTap, 2, 0);
      break;
    case Command::LongTap:
      // A whole held touch, so that menus that track the touch see it begin and end.
      touch(GestureKind::TouchStart, 1, 0);
      touch(GestureKind::LongTap, 1, 1.0f);
      touch(GestureKind::TouchUp, 1, 1.0f);
      break;
    case Command::BackKey:
      a.backKey = true;
      break;
    default:
      break;
  }
  return a;
}

bool Execute(const Action& action) {
  for (const auto& g : action.gestures) Gestures::Instance().Raise(g);
  if (action.backKey) Input::PressKey(Key::Escape);
  return action.backKey;
}

// --- Walker ----------------------------------------------------------------------------------

void Walker::Press(Command walk, float centreX, float centreY, float now) {
  float dx = 0, dy = 0;
  switch (walk) {
    case Command::WalkForward:
      dy = 1;
      break;
    case Command::WalkBackward:
      dy = -1;
      break;
    case Command::WalkLeft:
      dx = -1;
      break;
    case Command::WalkRight:
      dx = 1;
      break;
    default:
      return;
  }
  if (!walking_) {
    walking_ = true;
    startTime_ = now;
    cx_ = centreX;
    cy_ = centreY;
    Gestures::Instance().TouchStart(cx_, cy_);
  }
  x_ = cx_ + dx * kDragPixels;
  y_ = cy_ + dy * kDragPixels;
  until_ = now + kStepSeconds;
}

void Walker::Update(float now) {
  if (!walking_) return;
  if (now >= until_) {
    Stop(now);
    return;
  }
  Gestures::Instance().TouchDown(x_, y_, now - startTime_);
}

void Walker::Stop(float now) {
  if (!walking_) return;
  walking_ = false;
  Gestures::Instance().TouchUp(x_, y_, now - startTime_);
}

}  // namespace KeyGestures

}  // namespace engine
