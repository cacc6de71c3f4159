// cfg::RetiredTables: the containers that reloads replaced, kept until the frame has ended.
//
// A reload swaps a table's new map and list in at once; code in the same frame may still hold
// a pointer to a row of the old ones (from Get, or while walking the old list). The old
// containers are handed here instead of being freed in the load, and the frame loop's routine
// step of the next frame frees them all at once (one engine routine waits for it), so readers
// stay valid until their frame ends and a reload costs the same as a first load. Code that
// keeps a table's shared pointers (`all`, `allList`) keeps its containers beyond that, as
// before.
//
// Without a frame loop (tools, benchmarks, tests) nothing is freed until Release() is called.
// Main thread only, like the tables.
#pragma once

#include <cstddef>
#include <memory>

namespace cfg {

class RetiredTables {
 public:
  // Keeps `old` (empty pointers are ignored) until the next frame's routine step.
  static void Keep(std::shared_ptr<const void> old);
  // Frees everything kept now (the routine step calls this; tools and tests may).
  static void Release();
  // Containers kept and not freed yet.
  static std::size_t Count();
};

}  // namespace cfg
