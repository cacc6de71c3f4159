/*
 * Keeps pop-up contexts in one list and shows them one at a time from its front. Add and AddFront
 * put contexts in; Tick asks the gates of IsFree and hands the front to Show, which leaves it in
 * the list while it shows. HideView then takes it out by mCurID, so a later Tick can show the
 * next; EndCurrent forces the same for one that was refused or overran. Ids rather than positions
 * tie these steps together, because additions and reordering can move the shown context within the
 * list.
 */
#include "shell/ViewQueue.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/AndroidHost.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SpokenLines.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"
#include "ui/ViewType.h"

namespace {

// Indexed by the numeric value of Type, as kPanels is: both must follow the enum's order. An entry
// left out would shift the names after it and leave a null pointer at the end.
const char* const kTypeNames[ViewContext::kTypeCount] = {
    "Task",          "LevelUp",        "Plot",         "ContestReward", "Guide",
    "SelectMenpai",  "Function",       "OpenFunction", "LoginNotice",   "Treasure",
    "TeamInvite",    "SimpleReward",   "SpotTaskTips", "Notice",        "AchieveFinished",
    "FriendFight",   "TaskLoopReward", "LogicTree",    "ChapterFinish", "FactionFight",
    "PrivilegeCard", "MenpaiLevel",    "AttackFinish", "SpringInter",   "AcceptSworn",
    "DreamOver",     "MountShip",
};

// The panel of each kind that opens one; "" for the kinds with an action or nothing.
const char* const kPanels[ViewContext::kTypeCount] = {
    "AutoTaskPanel",
    "LevelUpPanel",
    "",
    "ContestRewardPanel",
    "",
    "SelectMenpaiPanel",
    "",
    "OpenFunctionPanel",
    "LoginNoticePanel",
    "",
    "TeamInvitePanel",
    "SimpleRewardPanel",
    "",
    "",
    "AchieveFinishedPanel",
    "FriendFightInvitePanel",
    "TaskLoopRewardPanel",
    "SimpleLogicTreePanel",
    "ChapterFinishPanel",
    "",
    "",
    "MenPaiLevelPanel",
    "AttackGameoverPanel",
    "SpringInterPanel",
    "AcceptSwornPanel",
    "DreamGameoverPanel",
    "MountShipPanel",
};

int Code(ViewContext::Type t) {
  return static_cast<int>(t);
}
// Guards both tables: a code below 0 or at kTypeCount and above must not index them.
bool Known(ViewContext::Type t) {
  return Code(t) >= 0 && Code(t) < ViewContext::kTypeCount;
}

// A notice that a flood may drop: a plain one (a map's name is replaced by the next one anyway,
// and says where the player stands).
NoticeViewContext* PlainNotice(const ViewContextPtr& c) {
  // The cast gives null for a context typed Notice that is of another class, so callers test for
  // null before they use the text.
  if (c->GetType() != ViewContext::Type::Notice || c->IsMapNotice()) return nullptr;
  return dynamic_cast<NoticeViewContext*>(c.get());
}

}  // namespace

std::string ViewContext::TypeName(Type type) {
  if (!Known(type)) return "Unknown(" + std::to_string(Code(type)) + ")";
  return kTypeNames[Code(type)];
}

// Never null: a code out of range gives "" like a kind without a panel, so callers need only look
// at the first character.
const char* ViewContext::PanelOf(Type type) {
  return Known(type) ? kPanels[Code(type)] : "";
}

// --- Life --------------------------------------------------------------------------------------

void ViewQueue::Reset() {
  // Drops the handlers only; the contexts of a queue go through Clear.
  OnQueueEmpty.Clear();
}

ViewQueue* ViewQueue::Instance() {
  // The project's own queue comes first, the last one created is the fallback, and the result may
  // still be null.
  if (ViewQueue* q = ProjectUtils::GetViewQueue()) return q;
  return sLast;
}

void ViewQueue::OnCreated() {
  sLast = this;
}

void ViewQueue::OnDestroyed() {
  // When a new queue was created before the old one goes, sLast already points to the new one and
  // must stay.
  if (sLast == this) sLast = nullptr;
}

// --- Gates -------------------------------------------------------------------------------------

bool ViewQueue::IsGuiding() const {
  return hub::Guide().IsGuiding();
}

// A closed gate only postpones: nothing is dropped, and Tick asks again. mIsShowing is the gate
// that keeps two contexts from showing at once.
bool ViewQueue::IsFree() const {
  if (!hub::Role().IsRoleControllable()) return false;
  if (hub::Navigation().IsNavigating()) return false;
  if (!hub::World().IsReady()) return false;
  if (IsGuiding()) return false;
  if (mIsShowing || mKeepNext || mHeldForPlayer) return false;
  // A pop-up does not cut an alert, and an alert waiting for its turn goes first.
  return !shell::AlertsFirst();
}

void ViewQueue::HoldForPlayer() {
  mHeldForPlayer = true;
  // The count starts over, so a second hold during the first makes the player's return be proved
  // afresh.
  mPlayerBackFrames = 0;
}

void ViewQueue::WatchPlayerBack() {
  const bool back = hub::Role().IsRoleControllable() && !ViewManager::GetInstance().AnyLoading() &&
                    engine::AndroidHost::Instance().OpenDialog() == nullptr;
  // The frames must be consecutive: one frame with a dialog open, a panel loading or the role held
  // puts the count back to 0.
  mPlayerBackFrames = back ? mPlayerBackFrames + 1 : 0;
  if (mPlayerBackFrames < kPlayerBackFrames) return;
  mHeldForPlayer = false;
  engine::Log::Info("[ViewQueue.Tick] the player is back: the waiting contexts go on");
}

// First ends a shown context that is stuck, then shows the next. After ending one it returns, so
// the next context comes in a later Tick at the earliest.
void ViewQueue::Tick() {
  if (mHeldForPlayer) WatchPlayerBack();
  if (mIsShowing && mCurViewContext) {
    const double now = engine::Clock::Time();
    const char* panel = ViewContext::PanelOf(mCurViewContext->GetType());
    if (*panel != '\0') {
      ViewManager& vm = ViewManager::GetInstance();
      // By the name as it stands: no string made for it every frame.
      ui::ViewType t = ui::FindViewType(panel);
      // Each sighting, loading included, renews the grace, so a panel may stay open for any length
      // of time; only its absence for longer than kPanelGraceSeconds ends the context.
      if (t && (vm.IsShow(t) || vm.IsLoading(t))) mPanelSeenAt = now;
      if (now - mPanelSeenAt > kPanelGraceSeconds) {
        EndCurrent("its panel is not up");
        return;
      }
    } else if (now - mShownAt > mCurViewContext->MaxShowSeconds()) {
      // Without a panel to look for, the limit runs from the start of the showing and is not
      // renewed.
      EndCurrent("it did not end in time");
      return;
    }
  }
  // The gates are asked only when there is something to show: a gate of a subsystem that is
  // not built says so in the log, and must not answer a key pressed in an idle frame.
  if (mListViewContext.empty() || !IsFree()) return;
  Show(mListViewContext.front());
}

// --- Showing -----------------------------------------------------------------------------------

void ViewQueue::Show(const ViewContextPtr& context) {
  // The state is set before anything opens, because a kind that fails at once calls EndCurrent
  // from within this method, and HideView does nothing without mIsShowing and mCurID.
  mCurViewContext = context;
  mIsShowing = true;
  mCurID = context->id;
  mShownAt = mPanelSeenAt = engine::Clock::Time();
  const Type type = context->GetType();
  const std::string name = ViewContext::TypeName(type);
  ViewManager& vm = ViewManager::GetInstance();
  switch (type) {
    case Type::Plot: {
      // Key is the plot's id here. Plot has no panel, so Tick's time limit still covers it if
      // nothing calls HideView.
      const int plotCfgId = static_cast<int>(context->Key());
      Utils::StartConroutine(ProjectUtils::EnterPlot(plotCfgId));
      return;
    }
    case Type::Guide: {
      // True leaves the context showing until it is hidden; false ends it now rather than block
      // the queue until the time limit.
      if (hub::Guide().Play(static_cast<int>(context->Key()))) return;
      EndCurrent("there is no guide player");
      return;
    }
    // This kind and AcceptSworn only clear other panels away, then break to the common code below,
    // which opens their own.
    case Type::SelectMenpai:
      ProjectUtils::CloseAllPanel(nullptr, false, false);
      break;
    case Type::AcceptSworn:
      if (vm.IsShow(ViewManager::Name2Type("TeamPanel")))
        vm.HideView(ViewManager::Name2Type("TeamPanel"));
      break;
    default:
      break;
  }
  const char* panel = ViewContext::PanelOf(type);
  if (*panel != '\0') {
    vm.ShowView(std::string(panel), -1, context->Param(), false, true);
    return;
  }
  // True keeps the context as the shown one. The queue is passed along so that a context which
  // speaks can hand its line to EndWhenSpeechEnds.
  if (context->Play(*this)) return;
  // Function, Treasure and codes this client does not know: nothing would ever end them.
  engine::Log::Warning("[ViewQueue.Show] the kind " + name + " shows nothing: dropped");
  EndCurrent("it shows nothing");
}

void ViewQueue::HideView() {
  // A second call for the same context stops here and cannot take out the next one.
  if (!mIsShowing || mCurID == 0) return;
  if (mListViewContext.empty()) {
    mIsShowing = false;
    return;
  }
  // The shown context need not be at the front: AddFront may have put another before it.
  auto it = std::find_if(mListViewContext.begin(), mListViewContext.end(),
                         [this](const ViewContextPtr& c) { return c->id == mCurID; });
  if (it != mListViewContext.end()) {
    engine::Log::Warning("hide " + ViewContext::TypeName((*it)->GetType()));
    mListViewContext.erase(it);
    mIsShowing = false;
    mCurID = 0;
    mCurViewContext.reset();
  }
  // Raised after the fields are cleared, so a handler that adds a context finds the queue no
  // longer showing. An already empty list returned above and raises nothing.
  if (mListViewContext.empty()) OnQueueEmpty.Raise();
}

void ViewQueue::EndCurrent(const char* why) {
  if (mCurViewContext)
    engine::Log::Warning("[ViewQueue.Tick] " + ViewContext::TypeName(mCurViewContext->GetType()) +
                         " " + std::to_string(mCurID) + " ended: " + why);
  // Read before HideView, which clears these fields when it finds the context. If mIsShowing is
  // still set afterwards, the id was not in the list.
  const bool wasShowing = mIsShowing && mCurID != 0;
  HideView();
  // A context no longer in the queue (cleared under it) still frees the queue.
  if (wasShowing && mIsShowing) {
    mIsShowing = false;
    mCurID = 0;
    mCurViewContext.reset();
  }
}

void ViewQueue::EndWhenSpeechEnds(TTSInfoPtr info) {
  if (!mIsShowing) return;
  // A line that has already finished with success is not refused: it goes on to the routine and
  // ends normally.
  if (!info || (info->finished && !info->succeed)) {
    EndCurrent("its speech was refused");
    return;
  }
  StartRoutine(WaitSpeech(std::move(info), mCurID));
}

engine::Routine ViewQueue::WaitSpeech(TTSInfoPtr info, int contextId) {
  auto spoken = UntilSpoken(info);
  const bool ended = co_await spoken;
  // The context may have gone during the wait. If the speech belonged to context 7 and 8 is
  // showing now, 8 must not be ended by it.
  if (!mIsShowing || mCurID != contextId) co_return;
  if (ended)
    HideView();
  else
    EndCurrent("its speech did not report its end");
}

// --- Adding ------------------------------------------------------------------------------------

void ViewQueue::MergeLevelUp(LevelUpViewContext& incoming) {
  // Runs before Add inserts the incoming context, so the level-up found here is an earlier one.
  // Its contents move into the incoming one and it is erased, leaving one panel for both.
  BringFront(Type::LevelUp);
  if (mListViewContext.empty()) return;
  ViewContextPtr head = mListViewContext.front();
  // A level-up already showing is left as it is; the incoming one then waits as a context of its
  // own.
  if (head->GetType() != Type::LevelUp || IsCurrent(head)) return;
  auto* old = dynamic_cast<LevelUpViewContext*>(head.get());
  if (old && old->levelUpSum) {
    if (!incoming.levelUpSum) incoming.levelUpSum = std::make_shared<LevelUpSum>();
    LevelUpSum& sum = *incoming.levelUpSum;
    if (old->levelUpSum->ifRoleLevelUp) sum.ifRoleLevelUp = true;
    for (int id : old->levelUpSum->listBuddyCfgId)
      if (std::find(sum.listBuddyCfgId.begin(), sum.listBuddyCfgId.end(), id) ==
          sum.listBuddyCfgId.end())
        sum.listBuddyCfgId.push_back(id);
    // Repeats within the new message itself go too.
    std::vector<int> unique;
    // Keeps the first of each id: old {3, 5} and incoming {5, 5, 2} join as {5, 5, 2, 3} and
    // become {5, 2, 3} before the sort.
    for (int id : sum.listBuddyCfgId)
      if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    std::stable_sort(unique.begin(), unique.end(),
                     [](int a, int b) { return hub::Buddies().BuddyBefore(a, b); });
    sum.listBuddyCfgId = std::move(unique);
  }
  // Erased even when it had no sum to merge; Add appends the incoming one at the back.
  mListViewContext.erase(mListViewContext.begin());
}

std::string ViewQueue::DroppedNoticesLine(int count) {
  return "通知太多，已略过" + Utils::GetNumberTTSText(count) + "条，可在朗读记录中查看";
}

// Called before the new notice is added: at the bound, the oldest goes out and the new one takes
// its place, so the number waiting stays level. The shown context and the line about dropped
// notices are not counted.
void ViewQueue::MakeRoomForNotice() {
  auto waits = [this](const ViewContextPtr& c) {
    return !IsCurrent(c) && c != mDropNotice && PlainNotice(c) != nullptr;
  };
  const auto oldest = std::find_if(mListViewContext.begin(), mListViewContext.end(), waits);
  const auto waiting = std::count_if(oldest, mListViewContext.end(), waits);
  const bool lineWaits = mDropNotice && !IsCurrent(mDropNotice) &&
                         std::find(mListViewContext.begin(), mListViewContext.end(), mDropNotice) !=
                             mListViewContext.end();
  // Every notice of the last flood is said: the next drop begins a new one.
  if (waiting == 0 && !lineWaits) {
    mDropNotice.reset();
    mDropped = 0;
  }
  // Also protects the code below: with nothing waiting, oldest is the list's end and must not be
  // dereferenced.
  if (waiting < kMaxWaitingNotices) return;
  // The text is kept before the erase, which may free the notice.
  engine::SpokenLines::Keep(PlainNotice(*oldest)->text);
  if (++mDropped == 1)
    engine::Log::Warning("[ViewQueue.Add] " + std::to_string(kMaxWaitingNotices) +
                         " spoken notices wait: the oldest go unsaid into the spoken history");
  const auto at = mListViewContext.erase(oldest);
  // One line serves a whole flood. The first drop creates it with a count of 1, and a second drop
  // while it waits rewrites it to 2. Once it is being said or has been said, later drops only
  // raise the count.
  if (!mDropNotice) {
    // Said before the notices that are left: the player first hears that some went.
    mDropNotice = std::make_shared<NoticeViewContext>(DroppedNoticesLine(mDropped));
    // Inserted without Add, so it needs its id here for HideView to find it.
    mDropNotice->id = ++mID;
    mListViewContext.insert(at, mDropNotice);
  } else if (lineWaits) {
    mDropNotice->text = DroppedNoticesLine(mDropped);
  }
}

void ViewQueue::Add(ViewContextPtr context) {
  if (!context) return;
  if (PlainNotice(context)) MakeRoomForNotice();
  if (context->GetType() == Type::LevelUp && ContainsType(Type::LevelUp))
    if (auto* lv = dynamic_cast<LevelUpViewContext*>(context.get())) MergeLevelUp(*lv);
  // Given after any merge and just before insertion; 0 is kept for "nothing shown", which HideView
  // tests.
  context->id = ++mID;
  engine::Log::Warning("add " + ViewContext::TypeName(context->GetType()));
  mListViewContext.push_back(std::move(context));
  GuideReorder();
}

void ViewQueue::AddFront(ViewContextPtr context) {
  if (!context) return;
  const Type t = context->GetType();
  // Keeps a level-up right behind the reward: [Task, LevelUp] becomes [LevelUp, Task], and the
  // reward then goes before both.
  if (t == Type::SimpleReward || t == Type::ContestReward) BringFront(Type::LevelUp);
  context->id = ++mID;
  engine::Log::Warning("add front " + ViewContext::TypeName(t));
  mListViewContext.insert(mListViewContext.begin(), std::move(context));
  GuideReorder();
}

void ViewQueue::BringFront(Type type) {
  auto it = std::find_if(mListViewContext.begin(), mListViewContext.end(),
                         [type](const ViewContextPtr& c) { return c->GetType() == type; });
  // Only the first of the type moves and the others keep their order: [A, B, C] with C chosen
  // becomes [C, A, B].
  if (it != mListViewContext.end()) std::rotate(mListViewContext.begin(), it, it + 1);
  GuideReorder();
}

// IsFree shows nothing during a guide, so this settles what comes first once it ends: [Task,
// Notice, Plot] becomes [Notice, Plot, Task]. A task already showing is not sent back.
void ViewQueue::GuideReorder() {
  if (!IsGuiding()) return;
  std::stable_partition(
      mListViewContext.begin(), mListViewContext.end(),
      [this](const ViewContextPtr& c) { return IsCurrent(c) || c->GetType() != Type::Task; });
}

// Raises no OnQueueEmpty and closes no panel. Stopping the routines also ends a WaitSpeech still
// pending. The drop notice is left to MakeRoomForNotice, which resets it when it finds neither it
// nor any notice waiting.
void ViewQueue::Clear() {
  mListViewContext.clear();
  mIsShowing = false;
  mKeepNext = false;
  mHeldForPlayer = false;
  mPlayerBackFrames = 0;
  mCurID = 0;
  mCurViewContext.reset();
  StopAllRoutines();
}

// --- Queries and removals ----------------------------------------------------------------------

bool ViewQueue::IsAudioEnabled() const {
  if (!mListViewContext.empty() && mIsShowing && mCurViewContext)
    return mCurViewContext->enableAudio;
  return true;
}

bool ViewQueue::ContainsType(Type type) const {
  return std::any_of(mListViewContext.begin(), mListViewContext.end(),
                     [type](const ViewContextPtr& c) { return c->GetType() == type; });
}

// The shown context counts too, since it stays in the list. Keys mean different things for
// different types, so both must match.
bool ViewQueue::Queued(Type type, std::int64_t key) const {
  return std::any_of(
      mListViewContext.begin(), mListViewContext.end(),
      [&](const ViewContextPtr& c) { return c->GetType() == type && c->Key() == key; });
}

void ViewQueue::RemoveAchieveFinishedViewContext(int achieveCfgId) {
  auto it =
      std::find_if(mListViewContext.begin(), mListViewContext.end(), [&](const ViewContextPtr& c) {
        // The shown one is passed over, as erasing it would leave mCurID without an entry in the
        // list.
        return c->GetType() == Type::AchieveFinished && c->Key() == achieveCfgId && !IsCurrent(c);
      });
  if (it != mListViewContext.end()) mListViewContext.erase(it);
}

void ViewQueue::RemoveMapNoticeViewContext() {
  // A copy is walked because Stop and the erase may change the list; its shared pointers also keep
  // the contexts alive meanwhile.
  const std::vector<ViewContextPtr> copy = mListViewContext;
  for (const ViewContextPtr& c : copy) {
    if (c->GetType() != Type::Notice || !c->IsMapNotice()) continue;
    if (IsCurrent(c)) {
      // Stopped rather than erased, and the search goes on for a map notice that still waits; the
      // first of those is removed and ends it.
      c->Stop();
      continue;
    }
    mListViewContext.erase(std::find(mListViewContext.begin(), mListViewContext.end(), c));
    return;
  }
}

void ViewQueue::RemoveFactionLoopTaskViewContext() {
  const int loop = cfg::Consts::TASK_LOOP_CFG_ID_FACTION;
  // Takes out every waiting match, where the achievement removal above takes only the first.
  std::erase_if(mListViewContext, [&](const ViewContextPtr& c) {
    return c->GetType() == Type::Task && c->Key() == loop && !IsCurrent(c);
  });
}

void ViewQueue::RemoveGuideViewContext(int guideCfgId) {
  std::erase_if(mListViewContext, [&](const ViewContextPtr& c) {
    return c->GetType() == Type::Guide && c->Key() == guideCfgId && !IsCurrent(c);
  });
}

// Static, so handlers outlast a single queue and stay until Reset drops them.
engine::Event<> ViewQueue::OnQueueEmpty{"ViewQueue.OnQueueEmpty"};

const engine::Resets::Entry kViewQueueResetEntry{"ViewQueue", engine::Resets::kShell,
                                                 &ViewQueue::Reset};
