#pragma once
// IStartup: what the composition root answers about the process's start, and the first
// login it runs.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IStartup {
 public:
  static constexpr const char* kProvider = "Startup";
  static constexpr const char* kAnsweredBy = "client";
  virtual ~IStartup();  // defined in Hub.cpp, with the vtable and the defaults

  // The common resources of the start have been preloaded (sounds may be asked for).
  virtual bool PreloadReady() { return true; }
  // The game itself runs (not a reduced test scene): the actions that need the game's
  // managers and the server are offered. True until the root answers.
  virtual bool IsGameProper() { return true; }
  // The login panel's choice is made: loads every table on the first login of the process,
  // then connects.
  virtual void StartLogin() { engine::NotAvailable("Main.StartLogin"); }
  // The game's root (Main) exists; the test scenes run without it.
  virtual bool HasMainRoot() { return false; }
  // The global mist value (0 transparent .. 1 opaque): the audio test root's when that root
  // exists, else Main's; and setting it on every root that exists.
  virtual float MistAlpha() { return 1; }
  virtual void SetMistAlpha(float /*alpha*/) {}
  // The plot test scene runs: a plot that has played through is announced ("Plot finished")
  // and its end is not reported, there being no server.
  virtual bool IsPlotTest() { return false; }
  // The role config whose voice the plot test scene plays its plot with (0: none, the role's
  // own).
  virtual int TestRoleCfgId() { return 0; }
};

// The installed provider, or the defaults above.
IStartup& Startup();

}  // namespace hub
