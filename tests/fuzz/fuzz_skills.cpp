// Fuzz target: the skills' families (skill, living, kongfu soul and scripture messages) through
// their managers' handlers (FamilyFeed: the input's records, the fresh client state of every
// input). Nothing may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>

#include "fuzz/FeatureRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static familyfeed::Feed* feed = new familyfeed::Feed(familyfeed::SkillRows());
  feed->Run(data, size);
  return 0;
}
