// The faction's fuzz target's feed (tests/fuzz/FamilyFeed.h) on its seeds: each seed is written
// to the target's corpus (tests/fuzz/corpus/fuzz_faction/, rewritten only when its content
// changes) and played through the feed here, so that the sanitizer build plays them too: the
// banquet's clock from the ends of its range, counted down for a minute.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "features/faction/FactionActivityMsg.h"
#include "fuzz/FeatureRows.h"

namespace faction_feed_test {

namespace {

using familyfeed::FactionRows;

TEST(FactionFeedTest, TheBanquetClockFromTheEndsOfItsRangeIsPlayedThroughTheManager) {
  struct Seed {
    const char* name;
    int value;
  };
  for (const Seed& seed : {Seed{"highest_figures", std::numeric_limits<int>::max()},
                           Seed{"lowest_figures", std::numeric_limits<int>::min()}}) {
    SCOPED_TRACE(seed.name);
    factionactivity::msg::SDrinkState drink;
    drink.state = factionactivity::msg::DrinkState::Playing;
    drink.leftTime = seed.value;
    drink.endTime = seed.value;
    factionactivity::msg::SFactionQuestionNum number;
    number.questionNum = seed.value;
    const std::vector<const Net::Message*> messages = {&drink, &number};
    const std::vector<std::uint8_t> bytes = familyfeed::Encode(FactionRows(), messages, 3);
    familyfeed::WriteSeed("fuzz_faction", seed.name, bytes);
    familyfeed::Feed feed(FactionRows());
    EXPECT_EQ(feed.Run(bytes.data(), bytes.size()).size(), messages.size());
  }
}

}  // namespace

}  // namespace faction_feed_test
