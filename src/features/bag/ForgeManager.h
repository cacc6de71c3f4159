#pragma once
// ForgeManager: the client side of forging (forge.msg). It checks and sends the three requests
// (enter the forge, leave it, forge by a recipe) and turns the server's three answers into the
// events of ForgeEvents, which the forge panel joins while shown. It keeps no state: whether the
// role is in the forge is the server's, seen as the role's map and through the events.
//
// A request that fails a check writes one line to the error log and returns false, so that its
// caller can say why and give its menu back; nothing is sent and no event is raised.
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

namespace drop::msg {
struct DropInfo;
}
namespace forge::msg {
struct SForge;
struct SEnterForge;
struct SLeaveForge;
}  // namespace forge::msg

namespace bag {

class ForgeEvents {
 public:
  // After SForge, with what it gave.
  static engine::Event<const drop::msg::DropInfo&> onForgeFinished;
  // After SEnterForge, with its result (SEnterForge::Success or InTeam).
  static engine::Event<int> onEnter;
  // After SLeaveForge.
  static engine::Event<> onLeave;

  static void Reset();
};

class ForgeManager {
 public:
  static ForgeManager& Instance();

  // Sets the handler lists of SForge, SEnterForge and SLeaveForge to this manager's alone.
  void Init();

  // Each checks, then sends awaiting its reply; false (logged) when refused.
  bool enter();
  bool leave();
  bool Forge(int forgeId);

  void onSEnterForge(const forge::msg::SEnterForge& msg);
  void onSLeaveForge(const forge::msg::SLeaveForge& msg);
  void onSForge(const forge::msg::SForge& msg);
};

}  // namespace bag
