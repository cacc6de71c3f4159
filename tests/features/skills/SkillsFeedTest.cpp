// The skills' fuzz target's feed (tests/fuzz/FamilyFeed.h) on its seeds: each seed is written to
// the target's corpus (tests/fuzz/corpus/fuzz_skills/, rewritten only when its content changes)
// and played through the feed here, so that the sanitizer build plays them too: the role's
// skills and living skills at the ends of their range, stepped and summed.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "features/skills/LivingMsg.h"
#include "features/skills/SkillMsg.h"
#include "fuzz/FeatureRows.h"

namespace skills_feed_test {

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

using familyfeed::SkillRows;

TEST(SkillsFeedTest, FiguresAtTheEndsOfTheirRangeArePlayedThroughTheManagers) {
  struct Seed {
    const char* name;
    int value;
  };
  for (const Seed& seed : {Seed{"highest_figures", kMax}, Seed{"lowest_figures", kMin}}) {
    SCOPED_TRACE(seed.name);
    living::msg::SLiving living;
    for (int id : {1, 2})
      living.setLivingInfo.push_back({.livingCfgId = id,
                                      .level = seed.value,
                                      .buddyLevel = seed.value,
                                      .soulLevel = seed.value});
    living::msg::SUpgradeLiving up;
    up.livingCfgId = 1;
    living::msg::SLivingBuddyLevelChanged buddy;
    buddy.livingCfgId = 2;
    buddy.buddyLevel = seed.value;
    skill::msg::SSkills skills;
    skills.setSkillInfo = {{.skillCfgId = 1, .level = seed.value, .exp = seed.value}};
    skills.studySkillCfgId = 1;
    const std::vector<const Net::Message*> messages = {&living, &up, &up, &buddy, &skills};
    const std::vector<std::uint8_t> bytes = familyfeed::Encode(SkillRows(), messages, 3);
    familyfeed::WriteSeed("fuzz_skills", seed.name, bytes);
    familyfeed::Feed feed(SkillRows());
    EXPECT_EQ(feed.Run(bytes.data(), bytes.size()).size(), messages.size());
  }
}

}  // namespace

}  // namespace skills_feed_test
