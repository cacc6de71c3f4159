// FeatureModule: the small frame most modules of the local game server share: the core they are
// installed on, the head of their log lines, the look-up of a connection's role and where their
// tables are read from.
#pragma once

#include <filesystem>
#include <string>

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

  // The role logged in on the connection; none, with a log line, before the role's login.
  GameRole* Role(GameConnection& c, const char* method) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) core_->Log(Head(c, method) + "no role logged in");
    return role;
  }

  // A log line of the handler: the head, then what it did.
  void Note(const GameConnection& c, const char* method, const std::string& what) {
    core_->Log(Head(c, method) + what);
  }

  // Answers a request by a step of the module run for the logged-in role, which gives the reason
  // when it refuses (logged, with what the step sent before it refused left sent), else empty.
  template <class M, class Module>
  void On(const char* method, std::string (Module::*step)(GameConnection&, GameRole&, const M&)) {
    core_->On<M>([this, method, step](GameConnection& c, const M& m) {
      GameRole* role = core_->RoleOf(c);
      const std::string why =
          role == nullptr ? "no role logged in" : (static_cast<Module*>(this)->*step)(c, *role, m);
      if (!why.empty()) core_->Log(Head(c, method) + "refused: " + why);
    });
  }

  // The folder of the world's tables, and the log their reading reports to.
  std::filesystem::path TablesDir() const { return core_->ServerOptions().worldDir / "tables"; }
  content::Log ContentLog() const {
    return [core = core_](const std::string& line) { core->Log(line); };
  }

  GameCore* core_ = nullptr;  // set by the module's Install

 private:
  const char* module_;
};

}  // namespace tools
