// Fuzz target: the battle family's messages through the battle manager, its playback and the
// narration of a recorded battle (BattleFeed: the input's records, the fresh client state of
// every input). Nothing may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>

#include "fuzz/BattleFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  battlefeed::Feed feed;
  feed.Run(data, size);
  return 0;
}
