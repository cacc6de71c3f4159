#pragma once
// engine::Resets: the one list of the resets that put the program's singletons back to their
// first state, so that a test fixture calls ResetAll() instead of naming each singleton (and
// cannot forget one).
//
// A singleton enters its reset from the .cpp file that holds its state, with a namespace-scope
//   const engine::Resets::Entry kReset("Settings", engine::Resets::kShell, &Settings::Reset);
// Static libraries link an object file only when the program uses something in it; the state a
// reset clears lives in that same file, so a singleton the program uses is always on the list,
// and one it does not use has nothing to clear. The list itself is built on first use, so the
// entries may run in any order of static initialisation.
//
// ResetAll runs the scene first (its objects' components belong to every library and reach
// their own singletons while they are destroyed), then the libraries from the top of the chain
// down, so that no reset meets a lower service that has already been put back; within one level
// the order is by name. The base services every other reset may still use (log, clock, files)
// go last. Registries that static initialisation fills (the layout component types, the shaders,
// the message families, the table catalog) are not on the list: their reset would undo the
// program's own registration.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Resets {
 public:
  // The levels follow the library chain (docs/Libraries.md); a higher level resets earlier.
  enum Level : int {
    kEngineBase = 0,  // log, files: every other reset may still use them
    kEngine = 10,
    kNet = 20,
    kConfig = 20,
    kApp = 30,
    kUi = 40,
    kAudio = 40,
    kShell = 50,
    kLogin = 60,
    kFeatures = 70,
    kClient = 80,
    kScene = 100,  // the scene objects, their routines and the frame services
  };

  // Enters a reset; an entry of the same name is replaced.
  static void Add(std::string name, int level, std::function<void()> reset);
  // Runs every entry in the order above. A reset that throws is logged
  // ("[Resets.ResetAll] <name>: <what>") and the others still run.
  static void ResetAll();
  // The entries' names in the order ResetAll runs them.
  static std::vector<std::string> Names();

  // Adds its reset when constructed; declared at namespace scope in the singleton's .cpp.
  struct Entry {
    Entry(std::string name, int level, std::function<void()> reset) {
      Add(std::move(name), level, std::move(reset));
    }
  };
};

}  // namespace engine
