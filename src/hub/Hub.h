#pragma once
// Hub: the one environment of provider services through which a subsystem asks a question that
// another one answers (the role's level, is the map ready, is a function open, is the role in
// battle, how many of an item the bag holds). It is filled once at the top: each provider is
// installed by the module row of the subsystem that answers it, and by no one else.
//
// Every provider is one interface of this library, cut by who answers (IRole, IWorld, IBattle,
// ...). Its virtual members are its defaults: while its subsystem is not built (or not installed
// in a test) they answer neutrally (0, false, empty, "no") and log "[Class.Method] not
// available" once, so a caller never needs to test for a missing provider. A caller asks
// hub::Role().Level(); it never keeps a provider, because a test may install another.
//
// Something that happened (a logout, a role change, a map entered) is not a question: it goes
// out as an event of the subsystem it happened in, and the others join it.
//
// The library sits below every library that asks (app, ui, audio, shell, login, the features),
// so one folder holds every provider and a new asker never moves an interface.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/Resets.h"
#include "hub/PropSources.h"

namespace hub {

class Hub {
 public:
  // The installed provider of interface P, or P's defaults.
  template <class P>
  static P& Get() {
    auto& slot = Slot<P>();
    if (slot) return *slot;
    static P defaults;
    return defaults;
  }
  // Installs P's provider; `by` is the module row that answers it (the hub test checks it).
  // Installing null puts the defaults back.
  template <class P>
  static void Install(std::shared_ptr<P> provider, const char* by) {
    Slot<P>() = std::move(provider);
    By<P>() = Slot<P>() ? by : "";
  }
  template <class P>
  static bool Installed() {
    return Slot<P>() != nullptr;
  }
  // The installed provider itself, null while the defaults answer (a test's fake keeps it to
  // put it back).
  template <class P>
  static std::shared_ptr<P> Provider() {
    return Slot<P>();
  }

  // One entry per provider interface: its name, the row whose subsystem answers it, and the
  // row that installed it ("" while the defaults answer).
  struct Entry {
    std::string name;
    std::string answeredBy;
    std::string installedBy;
  };
  static std::vector<Entry> Entries();

  // Every provider back to its defaults and every bonus source unregistered (tests; on the
  // reset list). It lives here with the slots, not in Hub.cpp: a program that uses only this
  // header (installs a fake, asks a provider) never links that file, and its providers must
  // still go back between cases.
  static void Reset() {
    for (void (*clear)() : Used()) clear();
    PropSources::Reset();
  }

 private:
  // The clears of the slots used so far: a slot enters on its first use, so a reset reaches
  // every provider the program has touched, whichever files it links.
  static std::vector<void (*)()>& Used() {
    static std::vector<void (*)()> used;
    return used;
  }
  template <class P>
  static std::shared_ptr<P>& Slot() {
    static std::shared_ptr<P> slot;
    static const bool entered = (Used().push_back(&Clear<P>), true);
    (void)entered;
    return slot;
  }
  template <class P>
  static std::string& By() {
    static std::string by;
    return by;
  }
  template <class P>
  static Entry EntryOf() {
    return {P::kProvider, P::kAnsweredBy, By<P>()};
  }
  template <class P>
  static void Clear() {
    Slot<P>().reset();
    By<P>().clear();
  }
  template <class... P>
  friend struct AllProviders;
};

}  // namespace hub
