/*
 * Plays dialogue trees as routines that walk from node to node and talk to the rest of the program
 * through flags on the shared LogicTree. The routine raises a LogicTreeEvent, then polls a flag
 * once a frame until a panel, the owner or a server message changes it through Opt,
 * ReadContentFinished, ReadFinishContentFinished or Stop. A tree must be registered with
 * AddLogicTree before Play, and it leaves the map when it finishes or is stopped. The routine
 * keeps its own shared pointer, so it can still see the stopped flag after that. Wraper pairs the
 * start of a play with its finish.
 */
#include "features/tasks/LogicTreeController.h"

#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/tasks/TaskMsg.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/LogicTreeEvent.h"
#include "hub/Speaker.h"
#include "login/OnlineMgr.h"
#include "ui/ViewManager.h"
#include "ui/ViewType.h"

namespace {

using ST = cfg::LogicTreeSpeakerType;
constexpr const char* kLogicTreePanel = "LogicTreePanel";

void StopAllSpeech() {
  if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

LogicTreeController* LogicTreeController::Instance() {
  return sInstance;
}

void LogicTreeController::OnCreated() {
  sInstance = this;
}

void LogicTreeController::OnDestroyed() {
  // Only the instance that is current clears the pointer, so a late destruction of an older
  // controller leaves a newer one reachable.
  if (sInstance == this) sInstance = nullptr;
}

void LogicTreeController::OnFirstTick() {
  // The controller is the only one that answers the leader's mirror: each list holds its
  // handler alone.
  task::msg::SStartLogicTree::handler.Set([](task::msg::SStartLogicTree& msg) {
    // The controller is looked up for each message rather than captured, so a message that arrives
    // after OnDestroyed does nothing.
    if (LogicTreeController* c = Instance()) c->OnSStartLogicTree(msg);
  });
  task::msg::SLogicTreeOpt::handler.Set([](task::msg::SLogicTreeOpt& msg) {
    if (LogicTreeController* c = Instance()) c->OnSLogicTreeOpt(msg);
  });
  task::msg::SEndLogicTree::handler.Set([](task::msg::SEndLogicTree& msg) {
    if (LogicTreeController* c = Instance()) c->OnSEndLogicTree(msg);
  });
}

void LogicTreeController::Send(const Net::Message& msg) {
  OnlineMgr::Ins().Send(msg);
}

// --- Registered trees ------------------------------------------------------------------------

void LogicTreeController::AddLogicTree(std::shared_ptr<LogicTree> logicTree) {
  if (!logicTree) return;
  const int id = logicTree->rootLogicTreeId;
  mDicLogicTrees[id] = std::move(logicTree);
}

std::shared_ptr<LogicTree> LogicTreeController::GetLogicTree(int id) const {
  auto it = mDicLogicTrees.find(id);
  return it == mDicLogicTrees.end() ? nullptr : it->second;
}

// Other trees are stopped only for a task tree, and before the new routine starts, so their finish
// events go out first. A tree of another type plays beside whatever is running.
void LogicTreeController::Play(int id) {
  std::shared_ptr<LogicTree> tree = GetLogicTree(id);
  if (!tree) return;
  if (IsTaskLogicTree(tree->type)) StopAllExcept(id);
  StartRoutine(play(id));
}

bool LogicTreeController::IsTaskLogicTree(LogicTree::Type type) {
  return type == LogicTree::Type::BeginTask || type == LogicTree::Type::MiddleTask ||
         type == LogicTree::Type::EndTask;
}

void LogicTreeController::StopAllExcept(int id) {
  // The ids are gathered first because Stop erases from the map and raises an event whose
  // listeners may add trees; either would upset a loop running over the map itself.
  std::vector<int> roots;
  for (const auto& [root, tree] : mDicLogicTrees)
    if (root != id) roots.push_back(root);
  for (int root : roots) Stop(root);
}

// The order matters: listeners are told while the tree can still be looked up, and shutUp finds
// the tree through its id, so the erase comes after both. The routine ends when it next reads the
// flag, not inside this call. Its later finish then finds no tree under the id, so it raises no
// second event and sends nothing.
void LogicTreeController::Stop(int id) {
  std::shared_ptr<LogicTree> tree = GetLogicTree(id);
  if (!tree) return;
  LogicTreeEvent::OnLogicTreeFinish.Raise(tree->rootLogicTreeId);
  shutUp(id);
  // A listener may have registered another tree under the id meanwhile: that one stays.
  auto it = mDicLogicTrees.find(id);
  if (it != mDicLogicTrees.end() && it->second == tree) mDicLogicTrees.erase(it);
  tree->stopped = true;
}

// The flag ends the wait for the text and passes over the sounds of the nodes that follow. It does
// not answer a choice among several options or acknowledge a leaf; those waits still hold. It
// stays set until a play finishes or another one starts.
void LogicTreeController::SkipTree() {
  if (!mPlaying) return;
  mSkipTree = true;
  if (mCurSpeaking) {
    if (hub::Speaker* speaker = findSpeaker(*mCurSpeaking)) speaker->ShutUp();
  }
}

// Only records the choice. The routine checks the index against the node's options when it next
// polls, and drops one that is out of range.
void LogicTreeController::Opt(int id, int optionIdx) {
  std::shared_ptr<LogicTree> tree = GetLogicTree(id);
  if (!tree) return;
  tree->option = LogicTree::Option::Selected;
  tree->optionIdx = optionIdx;
}

void LogicTreeController::ReadContentFinished(int id) {
  if (std::shared_ptr<LogicTree> tree = GetLogicTree(id)) tree->readingContent = false;
}

void LogicTreeController::ReadFinishContentFinished(int id) {
  if (std::shared_ptr<LogicTree> tree = GetLogicTree(id)) tree->readingFinishContent = false;
}

// --- Team mirroring --------------------------------------------------------------------------

bool LogicTreeController::mirrorsToTeam(const LogicTree& tree) const {
  // Asked anew at the start, at each choice and at the end of a tree, so a change of leader or of
  // team size in the middle affects what is sent from then on.
  hub::ITeam& team = hub::Team();
  return team.GetTeamState() == hub::ITeam::TeamLeader && team.GetTeamMemberNum() > 1 &&
         IsTaskLogicTree(tree.type);
}

void LogicTreeController::OnSStartLogicTree(task::msg::SStartLogicTree& msg) {
  if (hub::Team().GetTeamState() != hub::ITeam::TeamMember) return;
  // A start that arrives during a battle is dropped, not kept for later. The choices and the end
  // that follow it then find no tree and are ignored too.
  if (hub::Battle().InBattle()) return;
  auto tree = std::make_shared<LogicTree>();
  // With type None the mirrored tree is no task tree: it stops no other tree when played, and
  // mirrorsToTeam is false for it, so nothing is echoed to the server.
  tree->type = LogicTree::Type::None;
  tree->show = true;
  tree->rootLogicTreeId = msg.logicTreeCfgId;
  tree->currentLogicTreeId = msg.logicTreeCfgId;
  AddLogicTree(tree);
  Play(msg.logicTreeCfgId);
}

void LogicTreeController::OnSLogicTreeOpt(task::msg::SLogicTreeOpt& msg) {
  if (hub::Team().GetTeamState() != hub::ITeam::TeamMember) return;
  std::shared_ptr<LogicTree> tree = GetLogicTree(msg.rootLogicTreeCfgId);
  if (!tree) return;
  // Stored by node id because the leader may be ahead. If option 1 of node 12 arrives while this
  // client still reads node 11, the entry 12 -> 1 waits until the routine reaches node 12.
  tree->dicLogicTreeCfgId2OptIdx[msg.curLogicTreeCfgId] = msg.optIdx;
}

void LogicTreeController::OnSEndLogicTree(task::msg::SEndLogicTree& msg) {
  if (hub::Team().GetTeamState() != hub::ITeam::TeamMember) return;
  if (!GetLogicTree(msg.logicTreeCfgId)) return;
  Stop(msg.logicTreeCfgId);
}

// --- Speakers --------------------------------------------------------------------------------

std::optional<LogicTreeController::SpeakerKey> LogicTreeController::speakerOf(
    const cfg::LogicTreeCfg& node) {
  // Self and the two battle sides carry no id of their own in the node, so they get 0. A speaker
  // type outside these cases yields no key, and the node's sound is then passed over without a log
  // entry.
  switch (node.speakerType) {
    case ST::Self:
      return SpeakerKey{ST::Self, 0};
    case ST::Npc:
      return SpeakerKey{ST::Npc, node.npcCfgId};
    case ST::Buddy:
      return SpeakerKey{ST::Buddy, node.buddyCfgId};
    case ST::Spot:
      return SpeakerKey{ST::Spot, node.spotCfgId};
    case ST::SelfSide:
    case ST::OtherSide:
      return SpeakerKey{node.speakerType, 0};
    default:
      return std::nullopt;
  }
}

hub::Speaker* LogicTreeController::findSpeaker(const SpeakerKey& key) {
  // The two sides exist only as fighters, so the battle is asked for them; the other speakers are
  // looked up in the world.
  if (key.speakerType == ST::SelfSide || key.speakerType == ST::OtherSide)
    return hub::Battle().FindSpeaker(key.speakerType, key.id);
  return hub::World().FindSpeaker(key.speakerType, key.id);
}

const char* LogicTreeController::missingSpeakerName(int speakerType) {
  switch (speakerType) {
    case ST::Self:
      return "roleController";
    case ST::Npc:
      return "npcController";
    case ST::Buddy:
      return "buddyController";
    case ST::Spot:
      return "spot";
    default:
      return "fighterController";
  }
}

// Acts only while a sound is being said. The node is read again through currentLogicTreeId, which
// still names the speaking node because play moves it on only after the sound has ended.
void LogicTreeController::shutUp(int id) {
  std::shared_ptr<LogicTree> tree = GetLogicTree(id);
  if (!tree || !tree->speaking) return;
  const cfg::LogicTreeCfg* node = cfg::LogicTreeCfg::Get(tree->currentLogicTreeId);
  if (node == nullptr || node->dialogAudioCfgId < 1) return;
  StopAllSpeech();
  const std::optional<SpeakerKey> key = speakerOf(*node);
  if (!key) return;
  if (hub::Speaker* speaker = findSpeaker(*key)) {
    speaker->ShutUp();
    tree->speaking = false;
  }
}

// --- Playing ---------------------------------------------------------------------------------

void LogicTreeController::start(int id) {
  std::shared_ptr<LogicTree> tree = GetLogicTree(id);
  if (!tree) return;
  // The server hears of the start before the local listeners do, so anything they send in response
  // follows it.
  if (mirrorsToTeam(*tree)) {
    task::msg::CStartLogicTree msg;
    msg.logicTreeCfgId = id;
    Send(msg);
  }
  LogicTreeEvent::OnLogicTreeStart.Raise(id);
}

void LogicTreeController::finish(int id) {
  // The flags are cleared before the look-up, so that a play whose tree Stop has already removed
  // clears them as well.
  mSkipTree = false;
  mPlaying = false;
  std::shared_ptr<LogicTree> tree = GetLogicTree(id);
  if (!tree) return;
  if (mirrorsToTeam(*tree)) {
    task::msg::CEndLogicTree msg;
    msg.logicTreeCfgId = id;
    Send(msg);
  }
  LogicTreeEvent::OnLogicTreeFinish.Raise(id);
  // The map is searched again after the event, since a listener may have registered a new tree
  // under this id; only the tree that finished is removed.
  auto it = mDicLogicTrees.find(id);
  if (it != mDicLogicTrees.end() && it->second == tree) mDicLogicTrees.erase(it);
}

LogicTreeController::Wraper::Wraper(LogicTreeController* controller, int id_)
    : mLogicTreeController(controller), id(id_) {
  if (controller != nullptr) controller->start(id);
}

LogicTreeController::Wraper::~Wraper() {
  if (mDisposed) return;
  // Wherever the play ended, its finish runs on the main thread, once.
  engine::Handle<LogicTreeController> controller = mLogicTreeController;
  const int root = id;
  Utils::AddMainThreadFunc([controller, root] {
    if (LogicTreeController* c = controller.Get()) c->finish(root);
  });
  mDisposed = true;
}

void LogicTreeController::Wraper::Dispose() {
  if (mDisposed) return;
  // Set before finish runs, so that neither a second Dispose nor the destructor can finish the
  // play again.
  mDisposed = true;
  if (LogicTreeController* c = mLogicTreeController.Get()) c->finish(id);
}

// One play from currentLogicTreeId to the end: bring up the panel, wait for the world, then for
// each node the text, the sound, the options and the move to the next node. Stop may run during
// any wait, so the stopped flag is read again after each one before the play goes on.
engine::Routine LogicTreeController::play(int id) {
  mSkipTree = false;
  mPlaying = true;
  std::shared_ptr<LogicTree> tree = GetLogicTree(id);
  if (!tree) co_return;

  if (tree->show) {
    ViewManager& views = ViewManager::GetInstance();
    ui::ViewType panel = ui::FindViewType(kLogicTreePanel);
    // Without the panel (not built in this client) the tree plays unshown: said once there.
    views.ShowView(kLogicTreePanel, -1, {}, false, true);
    if (panel != nullptr) {
      // A panel whose layout fails to load never shows: the tree then plays unshown rather
      // than waiting for it for ever.
      while (!views.IsShow(panel) && views.IsLoading(panel)) co_await engine::NextFrame();
      if (!views.IsShow(panel))
        engine::Log::Error("[LogicTreeController.play] the dialogue panel did not come up, tree " +
                           std::to_string(id) + " plays unshown");
    }
  }

  // In a battle the play does not wait for the world or the player's character.
  if (!hub::Battle().InBattle()) {
    while (!hub::World().IsReady()) co_await engine::NextFrame();
    while (!hub::World().HasRoleController()) co_await engine::NextFrame();
  }

  // Made only after the waits above, so OnLogicTreeStart goes out when the play can really begin.
  // As a local of the routine it is destroyed on every exit below, which posts the finish if
  // Dispose has not run.
  Wraper wraper(this, id);
  while (true) {
    if (tree->stopped) co_return;
    const cfg::LogicTreeCfg* row = cfg::LogicTreeCfg::Get(tree->currentLogicTreeId);
    if (row == nullptr) {
      // A node the table lacks: the tree ends here, as if it had reached a leaf, so that its
      // owner is not left waiting for it.
      engine::Log::Error("[LogicTreeController.play] no node " +
                         std::to_string(tree->currentLogicTreeId) +
                         " in cfg.LogicTreeCfg, logicTreeCfgId = " + std::to_string(id));
      // Rewound before Dispose, because Dispose raises the finish event and a listener may want to
      // play the tree again from its root.
      tree->currentLogicTreeId = tree->rootLogicTreeId;
      wraper.Dispose();
      co_return;
    }
    // A copy: the table may be reloaded while the node waits.
    const cfg::LogicTreeCfg node = *row;

    // The text, by the sex of the player's character.
    const std::string& text = hub::Role().IsMale() ? node.maleText : node.femaleText;
    if (!engine::text::IsBlank(text)) {
      // Set before the event, so a listener that answers at once, within Raise, is not overwritten
      // and the wait below ends immediately.
      tree->readingContent = true;
      LogicTreeEvent::OnReadContent.Raise(id, node.id);
      while (tree->readingContent && !mSkipTree) {
        if (tree->stopped) co_return;
        co_await engine::NextFrame();
      }
      if (tree->stopped) co_return;
      if (!mSkipTree) co_await engine::Seconds(kContentPause);
      if (tree->stopped) co_return;
    }

    // The sound, said by the node's speaker at its position, then the node's pause.
    if (node.speakerType != ST::None) LogicTreeEvent::OnSpeak.Raise(tree->currentLogicTreeId);
    if (node.dialogAudioCfgId > 0 && !mSkipTree) {
      // Speech still running from elsewhere is cut first, so that it does not talk over the node's
      // sound.
      StopAllSpeech();
      if (const std::optional<SpeakerKey> key = speakerOf(node)) {
        if (hub::Speaker* speaker = findSpeaker(*key)) {
          tree->speaking = true;
          speaker->Speak(node.dialogAudioCfgId, {node.offsetX, node.offsetY, node.offsetZ});
          mCurSpeaking = key;
          co_await speaker->WaitPlayOnce();
          // Cleared as soon as the sound ends, so that a later SkipTree does not silence a speaker
          // that is no longer speaking for this tree.
          mCurSpeaking.reset();
          tree->speaking = false;
        } else {
          engine::Log::Error(std::string("[LogicTreeController.play] ") +
                             missingSpeakerName(key->speakerType) +
                             " is null, logicTreeCfgId = " + std::to_string(node.id) +
                             ", audioCfgId = " + std::to_string(node.dialogAudioCfgId));
          tree->speaking = false;
        }
      }
      if (tree->stopped) co_return;
      // stayTime is in milliseconds: 1500 waits 1.5 seconds. It belongs to the sound, so a node
      // without one moves on without this pause.
      if (node.stayTime > 0) co_await engine::Seconds(node.stayTime * 0.001);
      if (tree->stopped) co_return;
    }

    // The options.
    const int n = static_cast<int>(node.listOptions.size());
    // A single option is no question: it is taken at once, without OnOpt.
    if (n == 1) {
      tree->option = LogicTree::Option::Selected;
      tree->optionIdx = 0;
    } else if (n >= 2) {
      LogicTreeEvent::OnOpt.Raise(node.id);
      // Clears the choice left from an earlier node, which would otherwise answer this one.
      tree->option = LogicTree::Option::None;
      while (true) {
        if (tree->stopped) co_return;
        auto stored = tree->dicLogicTreeCfgId2OptIdx.find(node.id);
        // A choice received from the leader is looked for each frame and replaces one made
        // locally.
        if (stored != tree->dicLogicTreeCfgId2OptIdx.end()) {
          tree->option = LogicTree::Option::Selected;
          tree->optionIdx = stored->second;
        }
        if (tree->option != LogicTree::Option::None) {
          // With three options the indexes 0 to 2 pass and 3 is refused. This check is what makes
          // the list access further down valid.
          if (tree->optionIdx >= 0 && tree->optionIdx < n) break;
          // A choice outside the list (the server's or a panel's): dropped, the node waits on.
          engine::Log::Error("[LogicTreeController.play] option index " +
                             std::to_string(tree->optionIdx) + " out of " + std::to_string(n) +
                             ", logicTreeCfgId = " + std::to_string(node.id));
          tree->option = LogicTree::Option::None;
          // Without the erase the same bad index would be found again on the next frame, and a
          // corrected one could not be waited for.
          tree->dicLogicTreeCfgId2OptIdx.erase(node.id);
        }
        co_await engine::NextFrame();
      }
    } else {
      // A node without options is a leaf. The flag is set before the event so that the owner may
      // acknowledge within it; skipping does not end this wait, and a Test tree does not wait at
      // all.
      tree->readingFinishContent = true;
      LogicTreeEvent::OnReadFinishContent.Raise(id, node.id);
      if (tree->type != LogicTree::Type::Test) {
        while (tree->readingFinishContent) {
          if (tree->stopped) co_return;
          co_await engine::NextFrame();
        }
      }
    }

    if (n > 0 && tree->option == LogicTree::Option::Selected) {
      // Single options are not sent, since each client takes them by itself. The message must be
      // filled before currentLogicTreeId moves on below, as it names the node where the choice was
      // made.
      if (n >= 2 && mirrorsToTeam(*tree)) {
        task::msg::CLogicTreeOpt msg;
        msg.rootLogicTreeCfgId = id;
        msg.curLogicTreeCfgId = tree->currentLogicTreeId;
        msg.optIdx = tree->optionIdx;
        Send(msg);
      }
      tree->currentLogicTreeId = node.listOptions[static_cast<std::size_t>(tree->optionIdx)].id;
    }

    if (tree->stopped) co_return;
    // A node marked finished ends the play even if it has options. If node 10 is finished and its
    // option leads to 11, currentLogicTreeId is already 11, and the next play of the same object
    // resumes there.
    if (!node.finished && n > 0) continue;
    // A leaf not marked finished sends the tree back to its root, so the next play starts over.
    if (!node.finished) tree->currentLogicTreeId = tree->rootLogicTreeId;
    // Finishes now, within this routine, instead of through the main-thread queue. The tree is
    // unregistered afterwards, so an owner that wants to play it again must add it again.
    wraper.Dispose();
    co_return;
  }
}
