// A key at every moment of the README's main roads: at chosen moments of each road (as a line
// begins, half-way through it, as it ends, just after a panel opens or closes) each key of the
// README's keys list is pressed in turn, and each must be answered within a second (30 frames)
// by a line the player hears, or act: a walking key moves the role, and the spot or NPC it
// reaches is said while the role is there. No key says nothing, and every line of the road that
// no key asked for is heard (and so is in the spoken history that F9 walks).
//
// The keys are a script counted in frames (the headless client's pauses and marks): a key is
// pressed in the frame of a mark and the next mark comes 30 frames later, so the lines between
// two marks are those of the key's second, and each mark says where the role stood. The
// client's random choices repeat from a fixed seed. A key that may change the road (a menu
// opened or left, a panel closed) is followed by the keys that bring the road back, themselves
// keys that must answer; where one of them does not find the road again the test stops there.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Scenario.h"

namespace every_key_scenario_test {

namespace {

using namespace scenario;

// A key as the README names it and as the terminal sends it.
struct Key {
  std::string_view name;
  std::string_view bytes;
};
constexpr Key kW{"w", "w"}, kA{"a", "a"}, kS{"s", "s"}, kD{"d", "d"};
constexpr Key kEnter{"Enter", key::Enter}, kSpace{"Space", key::Space};
constexpr Key kLeft{"Left", key::Left}, kRight{"Right", key::Right};
constexpr Key kHome{"Home", key::Home}, kBackspace{"Backspace", key::Back};
constexpr Key kLongTap{"l", "l"}, kShortcuts{"t", "t"}, kTwoFingerLongTap{"g", "g"};
constexpr Key kLeftHalf{",", ","}, kRightHalf{".", "."};
constexpr Key kShiftLeft{"Shift+Left", key::ShiftLeft}, kShiftRight{"Shift+Right", key::ShiftRight};
constexpr Key kShiftUp{"Shift+Up", key::ShiftUp}, kShiftDown{"Shift+Down", key::ShiftDown};
constexpr Key kPageUp{"Page Up", key::PageUp}, kPageDown{"Page Down", key::PageDown};
constexpr Key kF2{"F2", key::F2}, kF9{"F9", key::F9};

bool Walking(const Key& k) {
  return k.name == "w" || k.name == "a" || k.name == "s" || k.name == "d";
}

// The frames a key has to answer in.
constexpr int kAnswerFrames = 30;
// The frames after a key that closes every panel before the next key.
constexpr int kAfterClosing = 60;

// One press of a round: the key, the frames until the next one (at least its second to answer
// in; a key that closes a panel or opens one that says more than its first line gets two, so
// that what follows its answer does not fall on the next key), and for a key that brings the
// road back after another, that it does, and what its answer says once it has.
struct Press {
  Key key;
  int frames = kAnswerFrames;
  std::string_view back = {};
  bool returning = false;
};
using Round = std::vector<Press>;

// The round with each of the keys pressed once after its presses.
Round Presses(std::initializer_list<Key> keys, Round round = {}) {
  for (const Key& k : keys) round.push_back({k});
  return round;
}

// The two-finger long tap and swipes, the page keys, and the host's repeat and history keys:
// they leave no screen (a list turns a page at most), so nothing has to bring the road back.
const std::initializer_list<Key> kTwoFingerAndHostKeys = {
    kTwoFingerLongTap, kShiftLeft, kShiftRight, kShiftUp, kShiftDown, kPageUp, kPageDown, kF2, kF9};

// Every key on the base screen of a map (no panel open): the walks come back where they began
// (north and back, west and back); the keys that open a panel are followed by Home.
Round BaseScreenRound() {
  Round round = Presses({kW, kS, kA, kD, kEnter});
  round.push_back({kHome, kAfterClosing});
  round = Presses(kTwoFingerAndHostKeys,
                  Presses({kSpace, kLeft, kRight, kBackspace, kLeftHalf, kRightHalf}, round));
  for (const Key& opens : {kLongTap, kShortcuts}) {
    round.push_back({opens});
    round.push_back({kHome, kAfterClosing, {}, true});
  }
  return round;
}

// Every key in an open menu. A key that may leave it (or take the road on: a chosen entry, a
// tap on one) is followed by Home, which closes every panel, and the key that opens the menu
// again, whose answer says so.
Round MenuRound(Key reopen, std::string_view opened) {
  Round round;
  auto leaves = [&](const Key& k) {
    round.push_back({k, k.name == "Home" ? kAfterClosing : kAnswerFrames});
    if (k.name != "Home") round.push_back({kHome, kAfterClosing, {}, true});
    round.push_back({reopen, kAfterClosing, opened, true});
  };
  round = Presses({kLeft, kRight});
  for (const Key& k : {kSpace, kW, kS, kA, kD, kLongTap, kShortcuts, kLeftHalf, kRightHalf})
    leaves(k);
  round = Presses(kTwoFingerAndHostKeys, round);
  for (const Key& k : {kEnter, kBackspace, kHome}) leaves(k);
  return round;
}

// Every key but Enter (which goes on) in a battle's menu or a plot: the walks say that the role
// does not walk there, the swipes move and come back.
Round HeldRoleRound() {
  return Presses(kTwoFingerAndHostKeys,
                 Presses({kW, kS, kA, kD, kSpace, kLeft, kRight, kHome, kBackspace, kLongTap,
                          kShortcuts, kLeftHalf, kRightHalf}));
}

// The keys that move on a game's grid (a quiz's options, the poem's words) or do nothing there;
// the keys that answer or leave come after them on the road.
Round GridRound() {
  return Presses(kTwoFingerAndHostKeys,
                 Presses({kLeft, kRight, kW, kS, kA, kD, kSpace, kLongTap, kLeftHalf, kRightHalf}));
}

// Where the role stood at a mark.
struct Place {
  long long frame = -1;
  bool role = false;
  float x = 0, z = 0;
  int map = 0;
};
// What the client printed in a key's frames: the lines between the mark it was pressed at and
// the next, and their places in the client's output.
struct Window {
  Press press;
  Place before, after;
  std::vector<std::size_t> lines;
};

std::optional<Place> ParseMark(const std::string& line, int id) {
  static const std::regex kMark(R"(^\[host\] mark (\d+) at frame (\d+))"
                                R"((, the role at \((-?[0-9.]+), (-?[0-9.]+)\) on map (\d+))?)");
  std::smatch m;
  if (!std::regex_search(line, m, kMark) || std::stoi(m[1]) != id) return std::nullopt;
  Place p;
  p.frame = std::stoll(m[2]);
  if (m[3].matched) {
    p.role = true;
    p.x = std::stof(m[4]);
    p.z = std::stof(m[5]);
    p.map = std::stoi(m[6]);
  }
  return p;
}

// A line the player heard ("[speech] ...", "[speech:more] ...", "[speech:host] ..."; not one
// refused or cancelled), and its text without what it cut.
bool HeardLine(const std::string& line) {
  if (line.rfind("[speech", 0) != 0) return false;
  const std::size_t close = line.find("] ");
  return close != std::string::npos && line.substr(0, close).find(' ') == std::string::npos;
}
std::string TextOf(const std::string& line) {
  std::string text = line.substr(line.find("] ") + 2);
  if (auto cut = text.find(" (interrupts: "); cut != std::string::npos) text.erase(cut);
  return text;
}
bool HostLine(const std::string& line) {
  return line.rfind("[speech:host] ", 0) == 0;
}

// A spot or NPC a walk may reach on the town's map, and its hint: the role is there once its
// body (half a metre round) reaches the zone's radius.
struct HintPlace {
  float x, z, radius;
  std::string_view hint;
};
constexpr HintPlace kMountainRoad{2.5f, -10.0f, 1.5f, "山路口，有山贼拦路"};
constexpr HintPlace kOldZheng{5.0f, -3.0f, 2.0f, "这里有老郑"};
constexpr HintPlace kTownPlaces[] = {kMountainRoad, kOldZheng};
constexpr float kRoleBody = 0.5f;
bool Inside(const Place& p, const HintPlace& h) {
  return p.role && p.map == 1 && std::hypot(p.x - h.x, p.z - h.z) <= h.radius + kRoleBody;
}

class EveryKeyScenario : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup = Road();
    setup.clientArgs = {"--headless", "--seed", "1"};
    return setup;
  }
  // The road's scene.
  virtual Setup Road() const { return {.start = Start::World}; }

  const std::string& Line(std::size_t at) { return Client().Lines()[at]; }

  // Presses the round's keys in turn, the first after `wait` frames, and returns each key's
  // window once the client has read them all.
  std::vector<Window> PressInTurn(const Round& round, int wait = 0) {
    std::string script = wait > 0 ? Frames(wait) : "";
    const int first = mNextMark;
    int frames = wait;
    // A mark after each key's answering frames; a longer pause before the next key follows
    // its own mark (what is said then is no key's answer).
    std::vector<const Press*> pressOf;
    for (const Press& p : round) {
      script += Mark(mNextMark++) + std::string(p.key.bytes);
      if (std::min(p.frames, kAnswerFrames) > 1)
        script += Frames(std::min(p.frames, kAnswerFrames) - 1);
      pressOf.push_back(&p);
      if (p.frames > kAnswerFrames) {
        script += Mark(mNextMark++) + Frames(p.frames - kAnswerFrames);
        pressOf.push_back(nullptr);
      }
      frames += p.frames;
    }
    const int last = mNextMark++;
    script += Mark(last);
    mRoundFrom = Client().Lines().size();
    Keys(script);
    // Thirty frames a second, a good deal slower on a loaded machine.
    const auto deadline = std::chrono::seconds(60 + frames / 10);
    std::vector<Window> windows, all;
    if (auto heard = Hear("[host] mark " + std::to_string(last) + " at frame", deadline); !heard) {
      ADD_FAILURE() << heard.message();
      return windows;
    }
    const std::vector<std::string>& lines = Client().Lines();
    std::size_t at = mRoundFrom;
    std::optional<Place> place;
    for (int id = first; id <= last; ++id) {
      std::vector<std::size_t> between;
      for (; at < lines.size(); ++at) {
        if (auto p = ParseMark(lines[at], id)) {
          place = p;
          ++at;
          break;
        }
        if (id > first) between.push_back(at);
      }
      if (id > first) {
        all.back().after = place.value_or(Place{});
        all.back().lines = std::move(between);
        if (pressOf[id - 1 - first]) windows.push_back(all.back());
      }
      if (id < last) {
        const Press* p = pressOf[id - first];
        all.push_back({p ? *p : Press{}, place.value_or(Place{}), {}, {}});
      }
    }
    return windows;
  }

  // The line is a key's answer: the host's, or a heard line that is none of the road's lines
  // that no key asks for (one said again, as a step of the guide repeats what it wants, answers).
  bool Asked(std::size_t at) {
    const std::string& line = Line(at);
    if (!HeardLine(line)) return false;
    if (HostLine(line)) return true;
    const std::string text = TextOf(line);
    if (std::none_of(mUnasked.begin(), mUnasked.end(),
                     [&](const std::string& u) { return text.rfind(u, 0) == 0; }))
      return true;
    for (std::size_t i = 0; i < at; ++i)
      if (HeardLine(Line(i)) && TextOf(Line(i)) == text) return true;
    return false;
  }

  bool Says(const Window& w, std::string_view text) {
    return std::any_of(w.lines.begin(), w.lines.end(), [&](std::size_t at) {
      return HeardLine(Line(at)) && TextOf(Line(at)).find(text) != std::string::npos;
    });
  }

  // Each key of the windows was answered within its second by a heard line, or it walked the
  // role; a spot or NPC a walk reached was said while the role stood there. False when a key
  // that brings the road back did not find it: the road cannot go on.
  bool ExpectAnswered(std::string_view moment, const std::vector<Window>& windows) {
    bool failed = windows.empty(), road = !windows.empty();
    for (const Window& w : windows) {
      std::string heard;
      bool answered = false;
      for (std::size_t at : w.lines) {
        if (Asked(at)) answered = true;
        if (HeardLine(Line(at))) heard += "\n    " + Line(at);
      }
      const bool moved = w.before.role && w.after.role &&
                         (w.before.map != w.after.map ||
                          std::hypot(w.after.x - w.before.x, w.after.z - w.before.z) > 0.05f);
      if (Walking(w.press.key) && moved) answered = true;
      failed = failed || !answered;
      EXPECT_TRUE(answered) << moment << ": " << w.press.key.name
                            << (w.press.returning ? " (bringing the road back)" : "")
                            << " pressed at frame " << w.before.frame << " was not answered within "
                            << w.after.frame - w.before.frame
                            << " frames; heard:" << (heard.empty() ? " nothing" : heard);
      if (!w.press.back.empty() && !Says(w, w.press.back)) {
        ADD_FAILURE() << moment << ": " << w.press.key.name << " at frame " << w.before.frame
                      << " did not bring the road back (no \"" << w.press.back << "\")";
        failed = true;
        road = false;
        break;
      }
    }
    if (!ExpectHintsWhereReached(moment, windows) || failed)
      ADD_FAILURE() << moment << ": what each key heard:" << RoundLog(windows);
    return road;
  }

  // Each spot or NPC a walking key took the role to was said while the role stood there (in
  // that key's frames or a later one's, before the role left it); false when one was not.
  bool ExpectHintsWhereReached(std::string_view moment, const std::vector<Window>& windows) {
    bool all = true;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const Window& w = windows[i];
      if (!Walking(w.press.key)) continue;
      for (const HintPlace& h : kTownPlaces) {
        if (!Inside(w.after, h) || Inside(w.before, h)) continue;
        bool said = false;
        for (std::size_t j = i; j < windows.size() && !said; ++j) {
          said = Says(windows[j], h.hint);
          if (!Inside(windows[j].after, h)) break;
        }
        all = all && said;
        EXPECT_TRUE(said) << moment << ": " << w.press.key.name << " at frame " << w.before.frame
                          << " took the role to (" << w.after.x << ", " << w.after.z
                          << "), where \"" << h.hint << "\" was not said while it stood there";
      }
    }
    return all;
  }

  // What each key heard, and where the role stood after it.
  std::string RoundLog(const std::vector<Window>& windows) {
    std::string log;
    for (const Window& w : windows) {
      log += "\n  frame " + std::to_string(w.before.frame) + " " + std::string(w.press.key.name);
      if (w.after.role) {
        char at[64];
        std::snprintf(at, sizeof at, " (the role then at %.1f, %.1f)", w.after.x, w.after.z);
        log += at;
      }
      for (std::size_t at : w.lines) log += "\n      " + Line(at);
    }
    return log;
  }

  // Presses the round at the moment and checks every key of it; false when the road cannot go
  // on.
  bool EveryKeyAt(std::string_view moment, const Round& round, int wait = 0) {
    return ExpectAnswered(moment, PressInTurn(round, wait));
  }

  // A line with the text came since the last round began (during it, or awaited now).
  ::testing::AssertionResult HeardSinceTheRound(std::string_view text) {
    const std::vector<std::string>& lines = Client().Lines();
    for (std::size_t at = mRoundFrom; at < lines.size(); ++at)
      if (HeardLine(lines[at]) && lines[at].find(text) != std::string::npos)
        return ::testing::AssertionSuccess();
    return Hear(text);
  }

  // Each of the road's lines that no key asked for was heard (a line cut by a key was heard as
  // it began, and is in the history). A line that waits its turn may come a while after the
  // keys.
  void ExpectEveryUnaskedLineHeard() {
    auto heard = [this](const std::string& u) {
      const auto& lines = Client().Lines();
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return HeardLine(l) && !HostLine(l) && TextOf(l).rfind(u, 0) == 0;
      });
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::all_of(mUnasked.begin(), mUnasked.end(), heard) &&
           std::chrono::steady_clock::now() < end)
      Client().WaitForLine("\x01", std::chrono::milliseconds(200));  // takes in what comes
    for (const std::string& u : mUnasked)
      EXPECT_TRUE(heard(u)) << "\"" << u << "\" was never heard\n" << Client().Transcript();
    EXPECT_TRUE(NothingRefused());
  }

  // Where the game server stored the role once the client has quit: its map and z.
  std::optional<std::pair<int, float>> StoredPlaceAfterQuitting() {
    if (!Quit() || !GameLog("ended")) return std::nullopt;
    const auto stored =
        nlohmann::json::parse(ReadFile(GameData() / "accounts.json"), nullptr, false);
    if (stored.is_discarded()) return std::nullopt;
    for (const auto& account : stored.value("accounts", nlohmann::json::array())) {
      const auto& role = account.value("role", nlohmann::json::object());
      if (role.contains("z")) return std::pair{role.value("mapCfgId", 0), role.value("z", 0.f)};
    }
    return std::nullopt;
  }

  // The lines of the road that no key asks for (how each begins).
  std::vector<std::string> mUnasked;
  int mNextMark = 1;
  std::size_t mRoundFrom = 0;
};

// --- A returning player's login: its welcome, the rumour, the sign-in line, the district -------

// The login's lines, none asked for by a key.
const std::vector<std::string> kLoginLines = {"你正在本地示例渠道游戏", "江湖传闻", "今日签到奖励"};
// The welcome line is said for about 13.6 s (408 frames).
constexpr int kWelcomeFrames = 408;

class EveryKeyLoginScenarioTest : public EveryKeyScenario {
 protected:
  void SetUp() override {
    EveryKeyScenario::SetUp();
    if (IsSkipped()) return;
    mUnasked = kLoginLines;
    mUnasked.push_back("集市");
  }
};

TEST_F(EveryKeyLoginScenarioTest, EveryKeyAsTheWelcomeBegins) {
  ASSERT_TRUE(Hear("欢迎回来"));
  EveryKeyAt("as the welcome begins", BaseScreenRound());
  ExpectEveryUnaskedLineHeard();
}

TEST_F(EveryKeyLoginScenarioTest, EveryKeyHalfWayThroughTheWelcome) {
  ASSERT_TRUE(Hear("欢迎回来"));
  EveryKeyAt("half-way through the welcome", BaseScreenRound(), kWelcomeFrames / 2);
  ExpectEveryUnaskedLineHeard();
}

TEST_F(EveryKeyLoginScenarioTest, EveryKeyAsTheWelcomeEnds) {
  ASSERT_TRUE(Hear("欢迎回来"));
  EveryKeyAt("as the welcome ends", BaseScreenRound(), kWelcomeFrames - 10);
  ExpectEveryUnaskedLineHeard();
}

TEST_F(EveryKeyLoginScenarioTest, EveryKeyOnceTheLoginsLinesAreOver) {
  ASSERT_TRUE(Hear("集市"));
  EveryKeyAt("once the login's lines are over", BaseScreenRound());
  ExpectEveryUnaskedLineHeard();
}

// A walk begun while the welcome is said: `s` pressed every 0.35 s (fourteen times), 0.45 s or
// 0.6 s (ten times), one second or three into the welcome, walks at once, through the mountain
// road's spot 6 m south, whose hint is said while the role stands there.
struct WelcomeWalk {
  int intoWelcome;  // frames
  int presses;
  int tenthsApart;  // tenths of a frame between presses
};
void PrintTo(const WelcomeWalk& w, std::ostream* out) {
  *out << w.presses << " presses " << w.tenthsApart / 10.0 << " frames apart, " << w.intoWelcome
       << " frames into the welcome";
}

class EveryKeyWelcomeWalkScenarioTest : public EveryKeyLoginScenarioTest,
                                        public ::testing::WithParamInterface<WelcomeWalk> {};

TEST_P(EveryKeyWelcomeWalkScenarioTest, WalksAtOnceAndHearsTheMountainRoad) {
  const WelcomeWalk& walk = GetParam();
  const std::string moment = ::testing::PrintToString(walk);
  ASSERT_TRUE(Hear("欢迎回来"));
  Round round;
  for (int i = 0; i < walk.presses; ++i) {
    const int at = i * walk.tenthsApart / 10, next = (i + 1) * walk.tenthsApart / 10;
    round.push_back({kS, i + 1 < walk.presses ? next - at : 3 * kAnswerFrames});
  }
  const std::vector<Window> windows = PressInTurn(round, walk.intoWelcome);
  EXPECT_TRUE(std::any_of(windows.begin(), windows.end(),
                          [](const Window& w) { return Inside(w.after, kMountainRoad); }))
      << moment << ": the role never reached the mountain road" << RoundLog(windows);
  ExpectHintsWhereReached(moment, windows);
  const auto stored = StoredPlaceAfterQuitting();
  ASSERT_TRUE(stored) << Transcripts();
  EXPECT_EQ(stored->first, 1);
  EXPECT_LE(stored->second, -10.0f) << moment << ": the role did not walk 6 m south";
}

INSTANTIATE_TEST_SUITE_P(Paces, EveryKeyWelcomeWalkScenarioTest,
                         ::testing::Values(WelcomeWalk{30, 14, 105}, WelcomeWalk{90, 14, 105},
                                           WelcomeWalk{30, 10, 135}, WelcomeWalk{90, 10, 135},
                                           WelcomeWalk{30, 10, 180}, WelcomeWalk{90, 10, 180}),
                         [](const ::testing::TestParamInfo<WelcomeWalk>& info) {
                           const WelcomeWalk& w = info.param;
                           return "At" + std::to_string(w.intoWelcome) + "Frames" +
                                  std::to_string(w.presses) + "PressesEvery" +
                                  std::to_string(w.tenthsApart) + "TenthFrames";
                         });

// Enter one second or three into the welcome is answered.
class EveryKeyWelcomeEnterScenarioTest : public EveryKeyLoginScenarioTest,
                                         public ::testing::WithParamInterface<int> {};

TEST_P(EveryKeyWelcomeEnterScenarioTest, IsAnswered) {
  ASSERT_TRUE(Hear("欢迎回来"));
  EveryKeyAt("Enter " + std::to_string(GetParam()) + " frames into the welcome", {{kEnter}},
             GetParam());
  ExpectEveryUnaskedLineHeard();
}

INSTANTIATE_TEST_SUITE_P(Moments, EveryKeyWelcomeEnterScenarioTest, ::testing::Values(30, 90));

// Once the login's lines are over, Home is answered with the map's hint; the way to the
// mountain road then (`s` every 0.6 s until its hint) hears the hint at the press that brings
// the role there, so a player who stops at it stands in the spot.
TEST_F(EveryKeyLoginScenarioTest, AfterHomeTheWayToTheMountainRoadStopsAtItsHint) {
  ASSERT_TRUE(Hear("集市"));
  Round round = {{kHome, 18}};
  for (int i = 0; i < 14; ++i) round.push_back({kS, 18});
  const std::vector<Window> windows = PressInTurn(round);
  ASSERT_EQ(windows.size(), round.size());
  EXPECT_TRUE(Says(windows[0], "长按屏幕打开主菜单，双指双击打开快捷菜单")) << RoundLog(windows);
  const auto hint = std::find_if(windows.begin() + 1, windows.end(),
                                 [&](const Window& w) { return Says(w, kMountainRoad.hint); });
  ASSERT_NE(hint, windows.end()) << "no hint of the mountain road in 14 presses"
                                 << RoundLog(windows);
  EXPECT_TRUE(Inside(hint->after, kMountainRoad))
      << "the hint came at the press at frame " << hint->before.frame
      << ", which left the role at (" << hint->after.x << ", " << hint->after.z
      << "), outside the spot" << RoundLog(windows);
}

// A key pressed 0.3, 0.7 or 1.2 s after Home has closed the main menu ("关闭所有界面") acts: the
// long tap opens the main menu again, the two-finger double tap the shortcuts, Right says the
// map's hint.
struct AfterClosing {
  Key key;
  const char* answer;
};
void PrintTo(const AfterClosing& a, std::ostream* out) {
  *out << a.key.name;
}

class EveryKeyAfterHomeScenarioTest : public EveryKeyLoginScenarioTest,
                                      public ::testing::WithParamInterface<AfterClosing> {};

TEST_P(EveryKeyAfterHomeScenarioTest, Act) {
  const AfterClosing& after = GetParam();
  ASSERT_TRUE(Hear("集市"));
  for (int delay : {9, 21, 36}) {
    ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
    const std::string moment = std::string(after.key.name) + " " + std::to_string(delay) +
                               " frames after \"关闭所有界面\"";
    const std::vector<Window> windows = PressInTurn({{kHome, delay}, {after.key}});
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_TRUE(Says(windows[0], "关闭所有界面"))
        << moment << ": Home did not say that it closed the menu" << RoundLog(windows);
    EXPECT_TRUE(Says(windows[1], after.answer))
        << moment << ": no \"" << after.answer << "\"" << RoundLog(windows);
    // Back to the base screen for the next moment.
    if (after.key.name != "Right") PressInTurn({{kHome, kAfterClosing}});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EveryKeyAfterHomeScenarioTest,
    ::testing::Values(AfterClosing{kLongTap, "主菜单"}, AfterClosing{kShortcuts, "快捷菜单"},
                      AfterClosing{kRight, "长按屏幕打开主菜单，双指双击打开快捷菜单"}),
    [](const ::testing::TestParamInfo<AfterClosing>& info) {
      return info.param.key.name == "l"   ? std::string("LongTap")
             : info.param.key.name == "t" ? std::string("Shortcuts")
                                          : std::string("Right");
    });

// --- A menu opened and closed with Home -------------------------------------------------------

// Every key just after the main menu opens, and just after Home has closed it.

TEST_F(EveryKeyLoginScenarioTest, EveryKeyJustAfterTheMainMenuOpens) {
  ASSERT_TRUE(Hear("集市"));
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  EveryKeyAt("just after the main menu opens", MenuRound(kLongTap, "主菜单"));
  ExpectEveryUnaskedLineHeard();
}

TEST_F(EveryKeyLoginScenarioTest, EveryKeyJustAfterHomeClosesTheMainMenu) {
  ASSERT_TRUE(Hear("集市"));
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  Round round = {{kHome, 1}};
  for (const Press& p : BaseScreenRound()) round.push_back(p);
  std::vector<Window> windows = PressInTurn(round);
  ASSERT_FALSE(windows.empty());
  EXPECT_TRUE(Says(windows[0], "关闭所有界面")) << RoundLog(windows);
  windows.erase(windows.begin());
  ExpectAnswered("just after Home closes the main menu", windows);
  ExpectEveryUnaskedLineHeard();
}

// --- Old Zheng's task: his menu, the task's dialogue, his sparring match, the plot ------------

// A role of the first school beside old Zheng, whose task it has not taken yet.
class EveryKeyTaskScenarioTest : public EveryKeyScenario {
 protected:
  // How far the role has come with his task: not taken (0), taken (1), its battle won (2).
  virtual int TaskState() const { return 0; }
  Setup Road() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 5.0f;
    setup.role.z = -2.0f;
    setup.role.menPai = 1;
    if (TaskState() > 0)
      setup.role.sections =
          R"(, "tasks": {"tasks": {"101": {"state": )" + std::to_string(TaskState()) +
          R"(, "taskLoopCfgId": 0, "taskLoopIndex": 0, "acceptedAt": 1,)"
          R"( "kills": {}, "battleWon": )" +
          (TaskState() == 2 ? "true" : "false") + R"(}}, "loops": {}, "handedIn": []})";
    return setup;
  }
  void SetUp() override {
    EveryKeyScenario::SetUp();
    if (IsSkipped()) return;
    mUnasked = kLoginLines;
    for (const char* line : {"集市", "这里有老郑，双击屏幕与其交谈"}) mUnasked.push_back(line);
  }
};

TEST_F(EveryKeyTaskScenarioTest, EveryKeyJustAfterOldZhengsMenuOpens) {
  ASSERT_TRUE(Hear("这里有老郑，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(TalkTo("老郑", "[speech] 任务：山贼之患")) << Transcripts();
  EveryKeyAt("just after old Zheng's menu opens", MenuRound(kEnter, "与老郑交谈中"));
  ExpectEveryUnaskedLineHeard();
}

TEST_F(EveryKeyTaskScenarioTest, EveryKeyAtTheTasksQuestion) {
  ASSERT_TRUE(Hear("这里有老郑，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(TalkTo("老郑", "[speech] 任务：山贼之患")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择：好，交给我")) << Transcripts();
  // Left and Right choose between the answers; Enter takes the task.
  Round round =
      Presses({kW, kS, kA, kD, kSpace, kLeft, kRight, kLongTap, kShortcuts, kLeftHalf, kRightHalf});
  round = Presses(kTwoFingerAndHostKeys, round);
  round.push_back({kEnter});
  EveryKeyAt("at the task's question", round);
  EXPECT_TRUE(GameLog("task 101 accepted by role 10001")) << Transcripts();
  ExpectEveryUnaskedLineHeard();
}

// The task taken: old Zheng's sparring match is its battle.
class EveryKeySparringScenarioTest : public EveryKeyTaskScenarioTest,
                                     public ::testing::WithParamInterface<int> {
 protected:
  int TaskState() const override { return 1; }
};

// The keys at the first or the last of the three turns the match takes (the others chosen at
// once), and after the last, as the victory is said.
TEST_P(EveryKeySparringScenarioTest, EveryKeyAtATurnOfTheSparringMatch) {
  ASSERT_TRUE(Hear("这里有老郑，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(TalkTo("老郑", "[speech] 切磋")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[NpcModule.BattleService] connection 1: npc 1001 starts battle 1001"));
  for (int turn = 1; turn <= 3; ++turn) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    if (turn == GetParam()) {
      Round round = HeldRoleRound();
      round.push_back({kEnter, kAnswerFrames, "请选择目标："});
      ASSERT_TRUE(EveryKeyAt(
          "the sparring match's turn " + std::to_string(turn) + ", choosing a trick", round));
    } else {
      Keys(key::Enter);
      ASSERT_TRUE(Hear("[speech] 请选择目标：")) << Transcripts();
    }
    Keys(key::Enter);
  }
  ASSERT_TRUE(Hear("[speech] 战斗胜利。获得")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  if (GetParam() == 3) EveryKeyAt("as the victory is said", BaseScreenRound());
  ExpectEveryUnaskedLineHeard();
}

INSTANTIATE_TEST_SUITE_P(Turns, EveryKeySparringScenarioTest, ::testing::Values(1, 3));

// The task finished: handing it in plays the sample plot, whose two lines are said in about seven
// seconds; a group of the keys is pressed as its first line begins.
class EveryKeyPlotScenarioTest : public EveryKeyTaskScenarioTest,
                                 public ::testing::WithParamInterface<int> {
 protected:
  int TaskState() const override { return 2; }
  void SetUp() override {
    EveryKeyTaskScenarioTest::SetUp();
    if (IsSkipped()) return;
    for (const char* line : {"夜色中，一匹快马从左边奔来", "马蹄声远去，林中笛声忽近忽远"})
      mUnasked.push_back(line);
  }
};

// The plot's keys in groups of six (as many as its lines last seconds).
Round PlotKeys(int group) {
  Round all = HeldRoleRound();
  all.push_back({kEnter});
  Round round;
  for (std::size_t i = group * 6; i < all.size() && i < group * 6u + 6; ++i)
    round.push_back(all[i]);
  return round;
}

TEST_P(EveryKeyPlotScenarioTest, KeysAsThePlotsFirstLineBeginsAndOnceItIsOver) {
  ASSERT_TRUE(Hear("这里有老郑，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(TalkTo("老郑", "[speech] 任务：山贼之患，已完成")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 完成任务：山贼之患")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("plot 1 after task 101 for role 10001")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 夜色中，一匹快马从左边奔来")) << Transcripts();
  EveryKeyAt("as the plot's first line begins", PlotKeys(GetParam()));
  ASSERT_TRUE(GameLog("plot 1 heard by role 10001")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  if (GetParam() == 0) {
    // Back on the map, beside old Zheng: every key there (whatever a key of the plot left open
    // is closed first).
    ASSERT_TRUE(PressInTurn({{kHome, kAfterClosing}}).size() == 1);
    EveryKeyAt("back on the map after the plot", BaseScreenRound());
  }
  ExpectEveryUnaskedLineHeard();
}

INSTANTIATE_TEST_SUITE_P(KeyGroups, EveryKeyPlotScenarioTest, ::testing::Values(0, 1, 2, 3));

// --- The all-server tournament's venue: its results and the move back ------------------------

// An applied team at the venue, whose games the game server plays every ten seconds.
class EveryKeyVenueScenarioTest : public EveryKeyScenario,
                                  public ::testing::WithParamInterface<int> {
 protected:
  Setup Road() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "tournament": {"applied": true, "gameSeconds": 10})";
    return setup;
  }
  void SetUp() override {
    EveryKeyScenario::SetUp();
    if (IsSkipped()) return;
    mUnasked = kLoginLines;
    for (const char* line :
         {"集市", "四强赛第二场，你的队伍对阵沈青的队伍", "四强赛第一局", "四强赛第二局",
          "四强赛第三局", "决赛第一局", "决赛第二局", "来到青石镇。"})
      mUnasked.push_back(line);
  }
};

// The keys at one of three moments: as the pairing is said on arrival (the semi-final's games
// said while they are pressed), as the final's first game is said, as the move back is said.
TEST_P(EveryKeyVenueScenarioTest, EveryKeyAtAMomentOfTheResults) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(EnterAllServerVenue()) << Transcripts();
  const char* const moments[][2] = {
      {"四强赛第二场，你的队伍对阵沈青的队伍", "as the pairing is said"},
      {"决赛第一局", "as the final's first game is said"},
      {"全服争霸赛结束，你离开了赛场", "as the move back is said"}};
  for (int m = 0; m < 3; ++m) {
    ASSERT_TRUE(m == 0 ? Hear(moments[m][0]) : HeardSinceTheRound(moments[m][0])) << Transcripts();
    if (m == GetParam()) EveryKeyAt(moments[m][1], BaseScreenRound());
  }
  ExpectEveryUnaskedLineHeard();
}

INSTANTIATE_TEST_SUITE_P(Moments, EveryKeyVenueScenarioTest, ::testing::Values(0, 1, 2));

// --- The daily quiz -----------------------------------------------------------------------------

class EveryKeyQuizScenarioTest : public EveryKeyScenario,
                                 public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EveryKeyScenario::SetUp();
    if (IsSkipped()) return;
    mUnasked = kLoginLines;
    mUnasked.push_back("集市");
  }
  // A question is heard whole: a key pressed while it is read acts once it has been. A move
  // pressed as it begins says the option it reaches then, and the keys follow that.
  ::testing::AssertionResult QuestionRead(std::string_view question) {
    if (auto heard = HeardSinceTheRound(question); !heard) return heard;
    Keys(key::Right);
    return Hear("[speech] 选项");
  }
};

// The keys once the first or the last of the three questions is read (the others answered at
// once with Enter): the two-finger double tap answers the first, Backspace and Home leave the
// last.
TEST_P(EveryKeyQuizScenarioTest, EveryKeyOnceAQuestionIsRead) {
  ASSERT_TRUE(Hear("集市"));
  ASSERT_TRUE(JoinFromCalendar("每日答题", 16)) << Transcripts();
  const char* const questions[] = {"题目：天下武功出自哪里", "题目：太极拳由谁所创",
                                   "题目：青石镇在哪座山下"};
  for (int q = 0; q < 3; ++q) {
    ASSERT_TRUE(QuestionRead(questions[q])) << Transcripts();
    if (q != GetParam()) {
      Keys(key::Enter);
      ASSERT_TRUE(Hear("[speech] 回答")) << Transcripts();
      continue;
    }
    Round round = GridRound();
    if (q == 0) round.push_back({kShortcuts, kAnswerFrames, "回答"});
    if (q == 2) {
      round.push_back({kBackspace});
      round.push_back({kHome, kAfterClosing});
    }
    const std::string moment = "once question " + std::to_string(q + 1) + " is read";
    if (!EveryKeyAt(moment, round) || q == 2) break;
  }
  ExpectEveryUnaskedLineHeard();
}

INSTANTIATE_TEST_SUITE_P(Questions, EveryKeyQuizScenarioTest, ::testing::Values(0, 2));

// --- The poem game ------------------------------------------------------------------------------

// A role beside the musician, whose menu offers the poem game.
class EveryKeyPoemScenarioTest : public EveryKeyScenario {
 protected:
  Setup Road() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -30.0f;
    setup.role.z = -29.0f;
    return setup;
  }
  void SetUp() override {
    EveryKeyScenario::SetUp();
    if (IsSkipped()) return;
    mUnasked = kLoginLines;
    mUnasked.push_back("这里有乐师，双击屏幕与其交谈");
  }
};

TEST_F(EveryKeyPoemScenarioTest, EveryKeyInThePoemsMenuAndOnceARiddleIsSaid) {
  ASSERT_TRUE(Hear("[speech] 这里有乐师，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(TalkTo("乐师", "寻觅知音")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "吟诗作对", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[PoemModule.Enter] connection 1: to the poem map")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 活动介绍。")) << Transcripts();
  // The poem map's menu: its entries, nothing to leave but the game itself.
  EveryKeyAt("just after the poem's menu opens", GridRound());
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 开始答题。", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("共二道题。第一题，共二个字：")) << Transcripts();
  // A cell's key while the riddle is said waits for it; its word follows the riddle.
  Keys(",");
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();
  Round round = GridRound();
  round.push_back({kEnter});
  round.push_back({kBackspace});
  round.push_back({kHome, kAfterClosing});
  EveryKeyAt("once the first riddle is said", round);
  ExpectEveryUnaskedLineHeard();
}

// --- A new player's first login and the beginner guide ---------------------------------------

class EveryKeyFirstLoginScenarioTest : public EveryKeyScenario {
 protected:
  Setup Road() const override { return {.start = Start::Road}; }
  void SetUp() override {
    EveryKeyScenario::SetUp();
    if (IsSkipped()) return;
    mUnasked = {"角色创建成功", "欢迎来到江湖。单指向右滑动", "江湖传闻", "今日签到奖励", "集市"};
  }
};

TEST_F(EveryKeyFirstLoginScenarioTest, EveryKeyInTheGuidesStepsAndAsItEnds) {
  for (const char* stage : {"欢迎来到声音的江湖", "单指左右滑动选择", "现在设置语速", "介绍结束"}) {
    ASSERT_TRUE(Hear(stage));
    Keys(key::Enter);
  }
  ASSERT_TRUE(LoginByMailbox());
  for (const char* stage : {"欢迎来到本地测试服务器", "全部服务器。", "左右滑动选择性别",
                            "左右滑动换一个随机名字", "创建角色吗"}) {
    ASSERT_TRUE(Hear(stage));
    Keys(key::Enter);
  }
  // Each step of the guide says again what it wants at any other key; the two-finger double tap
  // asks whether to skip the guide, a quick swipe up goes on with it.
  ASSERT_TRUE(Hear("[speech] 欢迎来到江湖。单指向右滑动")) << Transcripts();
  Round round =
      Presses({kW, kS, kA, kD, kSpace, kLeft, kEnter, kHome, kLongTap, kLeftHalf, kRightHalf});
  round = Presses(kTwoFingerAndHostKeys, round);
  round.push_back({kShortcuts, kAnswerFrames, "是否跳过新手引导"});
  round.push_back({kBackspace, kAnswerFrames, "引导继续"});
  round.push_back({kRight, kAnswerFrames, "很好"});
  ASSERT_TRUE(EveryKeyAt("in the guide's first step", round));
  ASSERT_TRUE(HeardSinceTheRound("[speech] 双击屏幕，可以确认所选的一项")) << Transcripts();
  round = Presses({kW, kS, kA, kD, kSpace, kLeft, kRight, kHome, kLongTap, kLeftHalf, kRightHalf});
  round = Presses(kTwoFingerAndHostKeys, round);
  round.push_back({kShortcuts, kAnswerFrames, "是否跳过新手引导"});
  round.push_back({kBackspace, kAnswerFrames, "引导继续"});
  round.push_back({kEnter, kAnswerFrames, "新手引导结束"});
  ASSERT_TRUE(EveryKeyAt("in the guide's second step", round));
  EveryKeyAt("as the guide's last words are said", BaseScreenRound());
  ExpectEveryUnaskedLineHeard();
}

}  // namespace

}  // namespace every_key_scenario_test
