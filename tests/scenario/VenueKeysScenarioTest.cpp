// The player's keys while a venue's spoken notices are said: the all-server tournament's venue
// says its pairing on arrival and each game's result, and back in the town why the venue was
// left. A key pressed while such a line is said acts as it would without it (its answer cuts the
// line): the shortcuts' two-finger double tap, the double tap and the swipes on the base screen
// are answered at once, and after the tournament the calendar is reached by the shortcuts.
// And with Enter pressed every three seconds on the venue, at the game server's own pace, each
// result is heard in its place: a few seconds after the server told it, not behind the keys.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "Scenario.h"

namespace venue_keys_scenario_test {

namespace {

using namespace scenario;

// An applied team at the all-server tournament's venue, whose games the game server plays every
// six seconds: on the venue the lines the login left waiting (the sign-in, a rumour) come first,
// then the pairing, on which the shortcuts are refused as on any feature's map, and the results;
// a result that outruns its line on a slow machine is said in the town after the venue's end,
// where the keys pressed on it answer the same. The last says why the venue was left. (At a
// game every two seconds the venue is left before the pairing is said, and the shortcuts open
// on it in the town, rightly.)
class TournamentVenueKeysScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "tournament": {"applied": true, "gameSeconds": 6})";
    return setup;
  }
};

TEST_F(TournamentVenueKeysScenarioTest, KeysAreAnsweredWhileTheVenuesLinesAreSaid) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(EnterAllServerVenue()) << Transcripts();

  // Each key on a line of the venue, pressed once as the line begins: its answer comes.
  struct Press {
    std::string_view line;  // the venue's line the key is pressed on
    std::string_view key;
    std::string_view answer;  // how the answer begins
  };
  const Press presses[] = {
      {"[speech] 四强赛第二场，你的队伍对阵沈青的队伍，三局两胜，第一局即将开始", "t",
       "[speech] 这里不能打开快捷菜单。长按屏幕打开本地图的菜单"},
      {"[speech] 四强赛第一局，你的队伍战胜了沈青的队伍，一比零", key::Enter,
       "[speech] 附近没有可以互动的对象。"},
      {"[speech] 四强赛第二局，沈青的队伍战胜了你的队伍，一比一", key::Left,
       "[speech] 长按屏幕打开"},
      {"[speech] 四强赛第三局，你的队伍战胜了沈青的队伍，二比一", key::Home,
       "[speech] 长按屏幕打开"},
  };
  for (const Press& press : presses) {
    ASSERT_TRUE(Hear(press.line)) << Transcripts();
    Keys(press.key);
    ASSERT_TRUE(Hear(press.answer)) << press.line;
    EXPECT_EQ(Heard().rfind(press.answer, 0), 0u) << Heard();
  }

  // Back in the town, the shortcuts open on the line that says why, and lead to the calendar.
  ASSERT_TRUE(Hear("全服争霸赛结束，你离开了赛场")) << Transcripts();
  Keys("t");
  ASSERT_TRUE(Hear("[speech] 快捷菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动。", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 日常活动")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The all-server venue at the game server's own pace, a game every 20 seconds from the arrival,
// with Enter pressed every 3 seconds (90 frames) until the team is back in the town. Each answer
// ("附近没有…", longer than 3 seconds) is said at once and cuts the line being said; each result,
// an unasked line, waits only for the line being said, not for the player to stop pressing.
class TournamentVenueResultsScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "tournament": {"applied": true})";
    return setup;
  }
};

// The client's time is its frames: a loaded machine slows them, and the lines with them. The
// script prints a mark every kMarkFrames frames, and the test reads the client's and the game
// server's output as it comes, each line with the time it was read: a line of the server's log
// is set at the frame of the last mark read before it, a line the client printed at the frame of
// the first mark after it.
constexpr int kMarkFrames = 10;
constexpr int kEnterMarks = 9;       // an Enter every 90 frames
constexpr long long kInPlace = 150;  // 5 seconds of frames
constexpr int kVenueMap = 37;

struct MarkSeen {
  std::size_t line;  // its place among the client's lines
  long long frame;
  int map;
  ClientProcess::Clock::time_point at;
};

std::optional<std::size_t> Find(const std::vector<std::string>& lines, std::string_view text,
                                std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return std::nullopt;
}

TEST_F(TournamentVenueResultsScenarioTest, EachResultIsHeardInItsPlaceWithEnterEveryThreeSeconds) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(EnterAllServerVenue()) << Transcripts();

  // The script a few marks ahead of the client, Enter at every kEnterMarks-th mark while the
  // marks find the role on the venue, until a mark follows the line that says why it was left.
  const std::string farewell =
      "[speech] 决赛第二局，萧远的队伍战胜了你的队伍，零比二，萧远的队伍获得冠军，你的队伍获得"
      "亚军，全服争霸赛结束，你离开了赛场";
  const std::regex markLine(R"(^\[host\] mark \d+ at frame (\d+).* on map (\d+))");
  std::vector<MarkSeen> marks;
  int written = 0;
  bool onVenue = false, back = false;
  std::optional<std::size_t> farewellLine;
  const auto end = ClientProcess::Clock::now() + std::chrono::minutes(3);
  while (!(farewellLine && !marks.empty() && marks.back().line > *farewellLine)) {
    ASSERT_LT(ClientProcess::Clock::now(), end) << "no farewell\n" << Transcripts();
    ASSERT_EQ(ClientEnded(), "") << Transcripts();
    for (; written <= static_cast<int>(marks.size()) + 2; ++written) {
      const bool enter = !back && written % kEnterMarks == 0;
      Keys(Mark(written) +
           (enter ? std::string(key::Enter) + Frames(kMarkFrames - 1) : Frames(kMarkFrames)));
    }
    Client().Drain(std::chrono::milliseconds(20));
    GameServer().Drain();
    const std::vector<std::string>& lines = Client().Lines();
    for (std::size_t i = marks.empty() ? 0 : marks.back().line + 1; i < lines.size(); ++i) {
      std::smatch m;
      if (std::regex_search(lines[i], m, markLine)) {
        marks.push_back({i, std::stoll(m[1]), std::stoi(m[2]), Client().LineTimes()[i]});
        onVenue = onVenue || marks.back().map == kVenueMap;
        back = back || (onVenue && marks.back().map != kVenueMap);
      } else if (!farewellLine && lines[i].rfind(farewell, 0) == 0) {
        farewellLine = i;
      }
    }
  }
  const std::vector<std::string>& lines = Client().Lines();
  const std::vector<std::string>& log = GameServer().Lines();
  // The frame the client had reached when the server logged its line; the frame by which the
  // client printed its line.
  auto toldAt = [&](std::string_view text) -> std::optional<long long> {
    const auto told = Find(log, text);
    if (!told) return std::nullopt;
    std::optional<long long> frame;
    for (const MarkSeen& mark : marks)
      if (mark.at <= GameServer().LineTimes()[*told]) frame = mark.frame;
    return frame;
  };
  auto heardBy = [&](std::size_t line) -> long long {
    for (const MarkSeen& mark : marks)
      if (mark.line > line) return mark.frame;
    return marks.back().frame;
  };

  const auto venue = Find(lines, "全服争霸场。");
  ASSERT_TRUE(venue) << Transcripts();
  const auto pairing = Find(lines, "[speech] 四强赛第二场，你的队伍对阵沈青的队伍", *venue);
  ASSERT_TRUE(pairing) << Transcripts();
  const auto town = Find(lines, "[speech] 来到青石镇。", *pairing);
  ASSERT_TRUE(town) << "the town's name was not said after the venue's\n" << Transcripts();

  // The four results said on the venue, in their order, each heard within 5 seconds of the
  // server telling it and before the town's name.
  struct Result {
    std::string_view said;
    std::string_view told;  // the game server's log line of it
  };
  const Result results[] = {
      {"[speech] 四强赛第一局，你的队伍战胜了沈青的队伍，一比零",
       "[TournamentModule.PlayGame] connection 1: game 1 of stage 4"},
      {"[speech] 四强赛第二局，沈青的队伍战胜了你的队伍，一比一",
       "[TournamentModule.PlayGame] connection 1: game 2 of stage 4"},
      {"[speech] 四强赛第三局，你的队伍战胜了沈青的队伍，二比一，你的队伍晋级决赛",
       "[TournamentModule.PlayGame] connection 1: game 3 of stage 4"},
      {"[speech] 决赛第一局，萧远的队伍战胜了你的队伍，零比一",
       "[TournamentModule.PlayGame] connection 1: game 4 of stage 2"},
  };
  std::size_t after = *pairing;
  for (const Result& r : results) {
    SCOPED_TRACE(r.said);
    const auto heard = Find(lines, r.said, after);
    ASSERT_TRUE(heard && *heard < *town) << "not heard in its place\n" << Transcripts();
    after = *heard;
    const auto told = toldAt(r.told);
    ASSERT_TRUE(told) << Transcripts();
    EXPECT_LE(heardBy(*heard) - *told, kInPlace)
        << "told at frame " << *told << ", heard by frame " << heardBy(*heard) << "\n"
        << Transcripts();
  }
  // The final's second game is told with the farewell once the town has loaded, where the answer
  // still being said and the town's name come first: the farewell follows the name, within 5
  // seconds of the later of the two.
  ASSERT_GT(*farewellLine, *town) << Transcripts();
  for (std::size_t i = *town + 1; i < *farewellLine; ++i)
    EXPECT_NE(lines[i].rfind("[speech", 0), 0u) << "said between them: " << lines[i];
  const auto told = toldAt("[TournamentModule.Arrived] connection 1: told why the venue was left");
  ASSERT_TRUE(told) << Transcripts();
  EXPECT_LE(heardBy(*farewellLine) - std::max(*told, heardBy(*town)), kInPlace) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace venue_keys_scenario_test
