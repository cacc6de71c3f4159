#pragma once
// GuideMgr: the client's model of which game functions are open and of which beginner guides
// are due. The server opens functions one by one as the player advances; every feature asks
// whether a function is open (through hub::Guide(), which GuideProvider answers from here)
// before it offers a menu entry or sends a request. The manager also turns the server's guide
// messages into pop-ups of the queue (ViewQueue), announces newly opened functions, keeps the
// player's school level, answers the grouped checks that decide whether a whole menu category
// is offered, and gives the spoken explanation of a function (GetIntro).
//
// Guides start only through the pop-up queue: each due guide becomes a GuideViewContext, which
// the queue hands to the guide player when the player is free. An opened function queues, in
// this order, its announcement (when its row asks for one), the mount notice after the opening
// of the mounts, and the function's forced guides for the role's sex.
//
// No event is raised when the set changes: menus read it each time they build their entries.
// ClearRoleState forgets the opened functions, the school level and the guides still waiting
// in the queue, so that a new role never inherits them.
//
// Main thread only.

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace guide::msg {
struct SGuides;
struct SStartGuide;
struct SFinishGuide;
struct SFunctions;
struct SOpenFunction;
struct SCloseFunction;
struct SMenPaiLevel;
struct SMyMenPaiLevel;
}  // namespace guide::msg

class GuideMgr {
 public:
  static GuideMgr& Instance();
  // The guide row's Install: puts GuideProvider in the hub as its guide.
  static void Install();

  // Adds the manager's handler to each of the eight server messages (never replacing others).
  void Init();
  // Forgets what belonged to the role that left: opened functions, school level, queued guides.
  void ClearRoleState();

  // True when the function (a cfg::Function id) is in the set of opened functions.
  bool IsFunctionOpen(int function) const { return mSetFunction.count(function) != 0; }
  const std::set<int>& Functions() const { return mSetFunction; }

  // The key of the player's cfg.MenPaiLevelCfg row (school level); 0 until the server sends it.
  int MenPaiLevelCfgId() const { return mMenPaiLevelCfgId; }
  void MenPaiLevelCfgId(int id) { mMenPaiLevelCfgId = id; }

  // What a topic without a row says: the key that asked for it is answered.
  static constexpr const char* kNoIntro = "暂无介绍";
  // The spoken explanation of a topic (a cfg::FunctionExplainType value); kNoIntro with a log
  // line when the topic has no row.
  std::string GetIntro(int functionExplainType) const;

  // The guide player reached a phase that ends the guide: a client-ended guide is reported to
  // the server with CFinishGuide (no reply is awaited). False when nothing was sent: the guide
  // has no row (logged), or the server ends it itself.
  bool FinishGuide(int guideCfgId);

  // The grouped checks: each is true when at least one function of its group is open.
  bool IsAcivityOpen() const;
  bool IsWantAcivityOpen() const;
  bool IsActivityDailyOpen() const;
  bool IsActivityTeamOpen() const;
  bool IsSocialityOpen() const;
  bool IsTradeOpen() const;
  bool IsGetOpen() const;

  // The server messages.
  void OnSGuides(guide::msg::SGuides& msg);
  void OnSStartGuide(guide::msg::SStartGuide& msg);
  void OnSFinishGuide(guide::msg::SFinishGuide& msg);
  void OnSFunctions(guide::msg::SFunctions& msg);
  void OnSOpenFunction(guide::msg::SOpenFunction& msg);
  void OnSCloseFunction(guide::msg::SCloseFunction& msg);
  void OnSMenPaiLevel(guide::msg::SMenPaiLevel& msg);
  void OnSMyMenPaiLevel(guide::msg::SMyMenPaiLevel& msg);

  // Back to the state at construction, handlers removed (tests).
  static void Reset();

 private:
  GuideMgr() = default;
  bool AnyOpen(std::initializer_list<int> functions) const;
  void removeHandlers();

  std::set<int> mSetFunction;
  int mMenPaiLevelCfgId = 0;
  // Each leaves one handler list again.
  std::vector<std::function<void()>> leaveHandlers_;
};
