// FeatureModule: the one frame the modules of the local game server share, so that a module is its
// answers alone: the core it is installed on, the head of its log lines, the look-up of a
// connection's role, the registration of a request answered for the logged-in role and where its
// tables are read from.
#pragma once

#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/GameCore.h"

namespace tools {

class FeatureModule : public GameModule {
 protected:
  // `module` names the module in its log lines ("ArenaModule").
  explicit FeatureModule(const char* module) : module_(module) {}

  // The head of a handler's log line: "[ArenaModule.Method] connection N: ".
  std::string Head(const GameConnection& c, const char* method) const {
    return std::string("[") + module_ + "." + method + "] connection " + std::to_string(c.id) +
           ": ";
  }

  // The role logged in on the connection, brought up to date for a request (BringUpToDate); none,
  // with a log line, before the role's login.
  GameRole* Role(GameConnection& c, const char* method) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr)
      core_->Log(Head(c, method) + "no role logged in");
    else
      BringUpToDate(c, *role);
    return role;
  }

  // A log line of the handler: the head, then what it did.
  void Note(const GameConnection& c, const char* method, const std::string& what) {
    core_->Log(Head(c, method) + what);
  }

  // Answers a request by a step run for the logged-in role (brought up to date first): a member
  // function of the module or a callable, given the connection, the role and the decoded request. A
  // step that returns a string gives the reason when it refuses (logged, with what the step sent
  // before it refused left sent), else empty. A request before the role's login is logged as
  // refused and dropped.
  template <class M, class Module, class R>
  void On(const char* method, R (Module::*step)(GameConnection&, GameRole&, const M&)) {
    On<M>(method, Bound<M>(step));
  }
  template <class M, class Step>
  void On(const char* method, Step step) {
    Listen<M>(method, "refused: no role logged in", std::move(step));
  }

  // The same, with a request before the role's login logged as Role logs it ("no role logged
  // in", not as a refusal).
  template <class M, class Module>
  void Serve(const char* method, void (Module::*step)(GameConnection&, GameRole&, const M&)) {
    Serve<M>(method, Bound<M>(step));
  }
  template <class M, class Step>
  void Serve(const char* method, Step step) {
    Listen<M>(method, "no role logged in", std::move(step));
  }

  // What the module brings up to date on the role before any of its requests (On, Serve,
  // Role) is answered: by default nothing.
  virtual void BringUpToDate(GameConnection&, GameRole&) {}

  // The folder of the world's tables, and the log their reading reports to.
  std::filesystem::path TablesDir() const { return core_->ServerOptions().worldDir / "tables"; }
  content::Log ContentLog() const {
    return [core = core_](const std::string& line) { core->Log(line); };
  }

  GameCore* core_ = nullptr;  // set by the module's Install

 private:
  template <class M, class Module, class R>
  auto Bound(R (Module::*step)(GameConnection&, GameRole&, const M&)) {
    return [this, step](GameConnection& c, GameRole& role, const M& m) {
      return (static_cast<Module*>(this)->*step)(c, role, m);
    };
  }

  template <class M, class Step>
  void Listen(const char* method, const char* noRole, Step step) {
    core_->On<M>([this, method, noRole, step](GameConnection& c, const M& m) {
      GameRole* role = core_->RoleOf(c);
      if (role == nullptr) {
        core_->Log(Head(c, method) + noRole);
        return;
      }
      BringUpToDate(c, *role);
      if constexpr (std::is_void_v<
                        std::invoke_result_t<const Step&, GameConnection&, GameRole&, const M&>>) {
        step(c, *role, m);
      } else {
        const std::string why = step(c, *role, m);
        if (!why.empty()) core_->Log(Head(c, method) + "refused: " + why);
      }
    });
  }

  const char* module_;
};

}  // namespace tools
