// cfg::RetiredTables: the containers that reloads replaced, kept until the frame has ended.
//
// A reload swaps a table's new map and list in at once; code in the same frame may still hold
// a pointer to a row of the old ones (from Get, or while walking the old list). The old
// containers are handed here instead of being freed in the load; from the next frame on, the
// frame loop's routine step frees them, oldest first, about kFrameShare of each frame's time
// (at least one container per frame; one engine routine does it). So readers stay valid until
// their frame ends, a reload costs the same as a first load, and a reload of every table does
// not stall a frame. Code that keeps a table's shared pointers (`all`, `allList`) keeps its
// containers beyond that, as before.
//
// Without a frame loop (tools, benchmarks, tests) nothing is freed until Release() is called.
// Main thread only, like the tables.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

namespace cfg {

class RetiredTables {
 public:
  // The time of a frame spent freeing, after the first container of that frame.
  static constexpr std::chrono::microseconds kFrameShare{1000};

  // Keeps `old` (empty pointers are ignored) until a routine step of a later frame.
  static void Keep(std::shared_ptr<const void> old);
  // Frees everything kept now (tools, benchmarks and tests).
  static void Release();
  // Containers kept and not freed yet.
  static std::size_t Count();
};

}  // namespace cfg
