#pragma once
// ViewQueue: the one queue of pop-ups (level-ups, rewards, invitations, notices, guides, plots)
// that are announced to the player one at a time, and only while the player is free.
//
// A feature describes each announcement as a ViewContext (one subclass per kind) and adds it.
// Once per frame the queue shows its head when, tested in this order, the role is controllable,
// it is not auto-navigating, the map is ready, no guide runs, no context of the queue is
// showing and no alert is said or waits for its turn (shell/Turn). Showing
// a context opens its panel by class name through the view registry (layer -1, not modal,
// single instance, the context's Param) or starts its action; whatever it starts must end with
// HideView, which removes it and lets the next one come.
//
// Ordering: ids count up from 20170125 + 1; at most one level-up waits (a new one folds the
// queued one into itself and goes to the back); AddFront puts a context at the head (a reward
// right before the level-up it caused); while a guide runs, task pop-ups wait behind
// everything else.
//
// A flood of spoken notices: at most kMaxWaitingNotices plain notices (NoticeViewContext, not
// a map's name) wait. One more drops the oldest waiting one unsaid: its text goes to the spoken
// history (engine::SpokenLines::Keep), so the player can still read it back, and a line of how
// many were dropped (DroppedNoticesLine) takes its place, said before the notices left. That
// line is one for the whole flood: its count grows with each drop until it begins to be said,
// and a new one comes only after a flood that is over (every notice of it was said or dropped).
// So the notices the player hears are at most that many behind, and memory stays bounded,
// however many the server sends. Pop-ups of the other kinds are never dropped.
//
// No jams:
// - A kind that shows nothing (Function, Treasure, or a code this client does not know) is
//   dropped with the log line "[ViewQueue.Show] ... dropped".
// - A context whose panel is not up (not available, its load failed, or it hid without calling
//   HideView) for kPanelGraceSeconds is ended with a log line.
// - A context that runs an action (plot, guide, spoken notice) ends at the latest after its
//   MaxShowSeconds; one that speaks hands its speech to EndWhenSpeechEnds, which ends it at
//   once when the speech is refused and otherwise when the speech ends (or its estimate plus
//   kSpeechGraceSeconds has passed).
//
// The gates, the guide and the buddy order belong to later subsystems and are asked through
// the hub: the role may be moved (hub::Role()), no navigation runs (hub::Navigation()), the map
// is ready (hub::World()), no guide runs (hub::Guide()); the guide plays a guide context and
// the buddies give their quality order (hub::Buddies()). While the role and world rows are
// not installed their defaults hold the queue.
//
// A component on the hidden object of the scene controllers (ProjectUtils::GetViewQueue).
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Resets.h"
#include "engine/Routine.h"

class NoticeViewContext;
class ViewQueue;

class ViewContext {
 public:
  enum class Type : int {
    Task = 0,
    LevelUp = 1,
    Plot = 2,
    ContestReward = 3,
    Guide = 4,
    SelectMenpai = 5,
    Function = 6,
    OpenFunction = 7,
    LoginNotice = 8,
    Treasure = 9,
    TeamInvite = 10,
    SimpleReward = 11,
    SpotTaskTips = 12,
    Notice = 13,
    AchieveFinished = 14,
    FriendFight = 15,
    TaskLoopReward = 16,
    LogicTree = 17,
    ChapterFinish = 18,
    FactionFight = 19,
    PrivilegeCard = 20,
    MenpaiLevel = 21,
    AttackFinish = 22,
    SpringInter = 23,
    AcceptSworn = 24,
    DreamOver = 25,
    MountShip = 26,
  };
  static constexpr int kTypeCount = 27;
  // The kind's name ("LevelUp"); "Unknown(n)" for a code outside the list.
  static std::string TypeName(Type type);
  // The panel class a kind opens, or "" for a kind that runs an action or shows nothing.
  static const char* PanelOf(Type type);

  virtual ~ViewContext() = default;
  virtual Type GetType() const = 0;

  // What the kind's panel receives (integer payloads as an int).
  virtual std::any Param() const { return {}; }
  // The number the queue's look-ups compare: the team id of a team invitation, the inviting
  // role of a friend fight, hot-spring interaction or sworn acceptance, the achievement of an
  // achievement pop-up, the guide of a guide, the task loop of a task pop-up; 0 otherwise.
  virtual std::int64_t Key() const { return 0; }
  // A map-name notice (a Notice of sub-type MapNotice).
  virtual bool IsMapNotice() const { return false; }
  // Stops the context's own speech (the notices).
  virtual void Stop() {}
  // Runs the context's own action (the kinds without a panel: spot tips, notices, the faction
  // fight, the privilege card); false when it has none, so the queue drops it.
  virtual bool Play(ViewQueue& queue) {
    (void)queue;
    return false;
  }
  // The longest a context with an action may show before the queue ends it.
  virtual double MaxShowSeconds() const { return 300; }
  // Whether the context takes the base screen's keys while it shows (shell/Turn): a pop-up
  // that takes the screen does; a line the player did not ask for (a spoken notice, the
  // login's welcome) does not, as a key's answer cuts it. A context that waits takes none.
  virtual bool HoldsKeys() const { return true; }

  int id = 0;
  bool enableAudio = false;
};

// A context that carries only its kind, its panel's parameter and its look-up number: the
// kinds with an integer payload (Plot, Guide, OpenFunction, AchieveFinished, LogicTree,
// MenpaiLevel) and the ones without data.
class KindViewContext : public ViewContext {
 public:
  explicit KindViewContext(Type type, std::any param = {}, std::int64_t key = 0)
      : type_(type), param_(std::move(param)), key_(key) {}
  // An integer payload: the panel gets it and the look-ups compare it.
  static std::shared_ptr<KindViewContext> WithInt(Type type, int value) {
    return std::make_shared<KindViewContext>(type, std::any(value), value);
  }
  Type GetType() const override { return type_; }
  std::any Param() const override { return param_; }
  std::int64_t Key() const override { return key_; }

 private:
  Type type_;
  std::any param_;
  std::int64_t key_;
};

// What happened in one level-up message (or several folded together).
struct LevelUpSum {
  bool ifRoleLevelUp = false;
  std::vector<int> listBuddyCfgId;
};

class LevelUpViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::LevelUp; }
  std::any Param() const override { return levelUpSum; }
  std::shared_ptr<LevelUpSum> levelUpSum = std::make_shared<LevelUpSum>();
};

using ViewContextPtr = std::shared_ptr<ViewContext>;

class ViewQueue : public engine::Component {
 public:
  using Type = ViewContext::Type;
  static constexpr int kFirstId = 20170125;
  static constexpr double kPanelGraceSeconds = 10;
  // Plain spoken notices waiting at most (see the header comment), and the line of a flood.
  static constexpr int kMaxWaitingNotices = 20;
  static std::string DroppedNoticesLine(int count);

  // Raised when a showing context ends and the queue is then empty.
  static engine::Event<> OnQueueEmpty;

  // The live queue (ProjectUtils::GetViewQueue, else the last one made), or null.
  static ViewQueue* Instance();

  void Add(ViewContextPtr context);
  void AddFront(ViewContextPtr context);
  void BringFront(Type type);
  void HideView();
  void Clear();

  bool IsEmpty() const { return mListViewContext.empty(); }
  bool IsAudioEnabled() const;
  bool ContainsType(Type type) const;
  bool IsTeamInvite(std::int64_t teamId) const { return !Queued(Type::TeamInvite, teamId); }
  bool IsFriendFight(std::int64_t roleId) const { return !Queued(Type::FriendFight, roleId); }
  bool IsSpringInter(std::int64_t inviteRoleId) const {
    return !Queued(Type::SpringInter, inviteRoleId);
  }
  bool IsAcceptSworn(std::int64_t inviteRoleId) const {
    return !Queued(Type::AcceptSworn, inviteRoleId);
  }
  void RemoveAchieveFinishedViewContext(int achieveCfgId);
  void RemoveMapNoticeViewContext();
  void RemoveFactionLoopTaskViewContext();
  void RemoveGuideViewContext(int guideCfgId);

  ViewContext* CurViewContext() const { return mCurViewContext.get(); }
  bool IsShowing() const { return mIsShowing; }
  int CurID() const { return mCurID; }
  int LastID() const { return mID; }
  const std::vector<ViewContextPtr>& Contexts() const { return mListViewContext; }

  // While kept, the queue shows no new context: a panel a key asked for waits for the context
  // showing now and opens before the next one (the long tap's menu during the login's pop-ups).
  void KeepNext(bool keep) { mKeepNext = keep; }
  bool KeepsNext() const { return mKeepNext; }
  // A menu the player opened while contexts wait holds them back until the player is back on
  // the world's screen: the role free to move, no panel loading and no input dialog open, for
  // kPlayerBackFrames frames running (a panel that opens another leaves a frame or two between
  // them). Then they show, before the player's next key opens anything.
  void HoldForPlayer();
  bool HeldForPlayer() const { return mHeldForPlayer; }
  static constexpr int kPlayerBackFrames = 3;

  // Ends the showing context when this speech ends: at once when it was refused (null, or
  // finished without success), otherwise at its end or after its estimate plus
  // kSpeechGraceSeconds. Only the context showing now is ended.
  void EndWhenSpeechEnds(TTSInfoPtr info);

  // No listener of the event (tests).
  static void Reset();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void Tick() override;

 private:
  bool IsFree() const;
  // Ends HoldForPlayer once the player has been back long enough.
  void WatchPlayerBack();
  bool IsGuiding() const;
  void Show(const ViewContextPtr& context);
  // Ends the showing context as HideView does, with a log line saying why.
  void EndCurrent(const char* why);
  void GuideReorder();
  bool Queued(Type type, std::int64_t key) const;
  bool IsCurrent(const ViewContextPtr& c) const {
    return mIsShowing && c.get() == mCurViewContext.get();
  }
  void MergeLevelUp(LevelUpViewContext& incoming);
  // Before a plain notice is added: drops the oldest waiting one when kMaxWaitingNotices wait.
  void MakeRoomForNotice();
  engine::Routine WaitSpeech(TTSInfoPtr info, int contextId);

  std::vector<ViewContextPtr> mListViewContext;
  int mID = kFirstId;
  int mCurID = 0;
  ViewContextPtr mCurViewContext;
  bool mIsShowing = false;
  bool mKeepNext = false;
  bool mHeldForPlayer = false;
  int mPlayerBackFrames = 0;  // frames running with the player back (HoldForPlayer)
  // When the showing context began and when its panel was last seen up (frame clock).
  double mShownAt = 0;
  double mPanelSeenAt = 0;
  // The flood of notices under way: its line of what was dropped, and how many were.
  std::shared_ptr<NoticeViewContext> mDropNotice;
  int mDropped = 0;

  static inline ViewQueue* sLast = nullptr;
};
