#pragma once
// JewelryForgeMgr: the client side of the jewelry forge. It checks and sends the requests to
// enter the forge, to leave it and to forge one plan (a cfg::JewelryForgeCfg row: so many forge
// books and auxiliary items make a piece of jewelry), and passes the server's answers on
// through JewelryForgeEvent. It keeps no state: where the role stands is the server's and the
// forge panel's to follow, the items used change through the bag's own messages, and the new
// piece reaches the jewelry manager as an SAddJewelry.
//
// A request refused here writes its line to the error log, sends nothing and tells the caller
// why (a JewelryForgeMgr::Check other than Sent), so that the panel can say so and give its
// menu back. Entering and leaving pass the same gate (the forge function open, no team for
// entering), so no role can stand at the forge and be unable to leave it.
//
// Main thread only.

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"

namespace drop::msg {
struct DropInfo;
}
namespace jewelry::msg {
struct SEnterJewelryForge;
struct SLeaveJewelryForge;
struct SJewelryForge;
}  // namespace jewelry::msg

namespace bag {

class JewelryForgeEvent {
 public:
  // The reward of a forging (SJewelryForge.dropInfo).
  static engine::Event<const drop::msg::DropInfo&> onJewelryForgeFinished;
  // The answer to entering (SEnterJewelryForge.result: Success 0, InTeam 1).
  static engine::Event<int> onJewelryEnter;
  // The answer to leaving; the panel follows the leaving through the map change instead.
  static engine::Event<> onJewelryLeave;

  static void Reset();
};

class JewelryForgeMgr {
 public:
  // What became of a request: sent, or refused here and why.
  enum class Check {
    Sent,
    InTeam,          // the role is in a team
    FunctionClosed,  // the forge function is not open
    AuxiliaryShort,  // too few of the plan's auxiliary item
    BookShort,       // too few of the plan's forge book
    WrongSchool,     // the plan belongs to another school
    NoPlan,          // no plan of that id
  };

  static JewelryForgeMgr& Instance();

  // Sets the handler lists of SJewelryForge, SEnterJewelryForge and SLeaveJewelryForge to this
  // manager's handlers alone.
  void Init();
  void Shutdown();
  void Reset();

  Check enter();
  Check leave();
  // Checks, in this order: no team, the auxiliary items, the forge books, the school (a role
  // without a school counts as school 6, which any plan of school 6 fits).
  Check Forge(int forgeId);

  void onSEnterJewelryForge(const jewelry::msg::SEnterJewelryForge& msg);
  void onSLeaveJewelryForge(const jewelry::msg::SLeaveJewelryForge& msg);
  void onSJewelryForge(const jewelry::msg::SJewelryForge& msg);

 private:
  std::vector<std::function<void()>> mLeave;
};

}  // namespace bag
