#pragma once
// The composition root's tables: which subsystems the client is made of and in which order its
// managers start.
//
// Modules(): one row per subsystem, in the order of the manager list. A row registers the
// subsystem's protocol families and panels at start, and clears its per-role state on every
// logout and change of role (the root joins those events once, for all rows). Adding a
// subsystem is one folder, one CMake line and one row here.
//
// Managers(): the managers that the first login initialises, in exactly the order in which
// they must receive the server messages that several of them handle. A position whose manager
// is not built yet has no Init: it is logged once as not available and skipped.
//
// A step whose subsystem does not exist yet is reported by engine::NotAvailable.
//
// Main thread only.

#include <string>
#include <vector>

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace client {

struct Module {
  const char* name;
  // Adds the subsystem's message prototypes; null when it has no protocol family of its own.
  void (*RegisterMessages)(Net::MessageRegistry&) = nullptr;
  // Registers its panel classes and layout component types; null when it has none.
  void (*RegisterViews)(ui::ViewRegistry&) = nullptr;
  // Puts the subsystem's answers into the provider hub and joins the events it listens to;
  // null when it answers nothing.
  void (*Install)() = nullptr;
  // Forgets everything that belonged to the role that just left.
  void (*ClearRoleState)() = nullptr;
};

struct ManagerEntry {
  const char* name;
  void (*Init)() = nullptr;  // null: not built yet
};

const std::vector<Module>& Modules();
const std::vector<ManagerEntry>& Managers();

// Start of the process: every row's messages and views are registered, its providers installed,
// and the per-role
// clearing is joined to the logout and role-change events. Runs once; later calls do nothing.
void RegisterModules();
// The first login's manager start: each built manager's Init in list order, the others logged
// once. Runs once per process (until ResetModules); later calls do nothing and return false.
bool InitManagers();
// The list InitManagers walks instead of Managers() (tests install recorders in the positions);
// an empty list goes back to Managers().
void UseManagersForTest(std::vector<ManagerEntry> list);
// Every row's ClearRoleState, in table order.
void ClearRoleState();

// What the player hears when an action reaches a subsystem that is not built yet.
inline constexpr const char* kNotAvailableText = "此功能尚未开放";

// The client's own short lines (the host's prompts, "not available"): spoken as host lines
// (TTSController::HostSynthesis), so that they answer the key just pressed and never keep the
// voice from the game's line that follows, and printed exactly once whether or not the speech
// controller exists yet to print them.
void Say(const std::string& text);

// Back to the state before RegisterModules (tests).
void ResetModules();

}  // namespace client
