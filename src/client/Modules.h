#pragma once
// The composition root's table: which subsystems the client is made of and in which order its
// managers start.
//
// Modules(): one row per subsystem, in the order of the manager list: the order in which the
// managers must receive the server messages that several of them handle. A row registers the
// subsystem's protocol families and panels at start, installs its providers, starts its
// manager at the first login and clears its per-role state on every logout and change of role
// (the root joins those events once, for all rows). A manager position whose subsystem is not
// built yet is a row with only its name: its Init is logged once as not available and
// skipped. Rows with no manager (the common panels, the start-up chain, the world) have no
// Init and may stand anywhere. Adding a subsystem is one folder, one CMake line and one row.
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
  // Starts the subsystem's manager at the first login, in row order; null for a row with no
  // manager and for a manager position not built yet (a row with only its name).
  void (*Init)() = nullptr;
  // Forgets everything that belonged to the role that just left.
  void (*ClearRoleState)() = nullptr;

  // A manager position: a row with a manager's Init, or only the name of one not built yet.
  bool IsManagerPosition() const {
    return Init != nullptr || (RegisterMessages == nullptr && RegisterViews == nullptr &&
                               Install == nullptr && ClearRoleState == nullptr);
  }
};

const std::vector<Module>& Modules();

// Start of the process: every row's messages and views are registered, its providers installed,
// and the per-role
// clearing is joined to the logout and role-change events. Runs once; later calls do nothing.
void RegisterModules();
// The first login's manager start: each row's Init in table order, every manager position not
// built yet logged once. Runs once per process (until ResetModules); later calls do nothing and
// return false.
bool InitManagers();
// The rows InitManagers walks instead of Modules() (tests put recorders in the positions); an
// empty list goes back to Modules().
void UseRowsForTest(std::vector<Module> rows);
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
