#pragma once
// LogicTreeController: plays the dialogue trees. A scene component on the hidden persistent
// object of the scene controllers (ProjectUtils::GetLogicTreeController reaches it through
// hub::Dialogues()). It holds the trees that are ready to play by their root node id and plays
// each as a routine: node by node it has the node's text read (by the sex of the player's
// character), has the node's speaker say its sound at the speaker's position, pauses, offers
// the options and waits for a choice, and at the end waits for the owner's acknowledgement.
// Its progress goes out through LogicTreeEvent.
//
// Task trees are mirrored in a team: while the player leads a team of more than one member,
// the start, each choice among two or more options and the end of a task tree go to the
// server (task.msg); a member's client plays the leader's tree from the server's messages and
// takes the leader's choices.
//
// No wait has a time limit, but none is a dead end: a refused or missing sound goes on at once,
// a missing speaker is logged and skipped, and a stopped tree ends its routine at the next
// check. Several routines may run at once; they share the skip and playing flags.
//
// Main thread only.

#include <map>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "features/tasks/LogicTree.h"

namespace Net {
class Message;
}
namespace cfg {
struct LogicTreeCfg;
}
namespace hub {
class Speaker;
}
namespace task::msg {
struct SStartLogicTree;
struct SLogicTreeOpt;
struct SEndLogicTree;
}  // namespace task::msg

class LogicTreeController : public engine::Component {
 public:
  // The pause after a node's text has been read.
  static constexpr double kContentPause = 0.3;

  // The live controller, or null.
  static LogicTreeController* Instance();

  // Registers the tree under its rootLogicTreeId, replacing a tree registered under that id.
  void AddLogicTree(std::shared_ptr<LogicTree> logicTree);
  // The registered tree with that root id, or null.
  std::shared_ptr<LogicTree> GetLogicTree(int id) const;
  // Starts a play of the registered tree (a task tree first stops every other tree); an id
  // with no registered tree is ignored.
  void Play(int id);
  static bool IsTaskLogicTree(LogicTree::Type type);
  // Stops every registered tree whose root differs from id (0: all).
  void StopAllExcept(int id);
  // Stops the tree: OnLogicTreeFinish, its speaker silenced, unregistered, flagged stopped.
  // Nothing goes to the server.
  void Stop(int id);
  // While a tree plays: runs on to the next node with two or more options or to the tree's
  // end, cutting the sound being said.
  void SkipTree();
  // The choice of the option at optionIdx of the node on offer.
  void Opt(int id, int optionIdx);
  // The reader has read the node's text (or could not).
  void ReadContentFinished(int id);
  // The owner has handled the tree's end; the tree then finishes.
  void ReadFinishContentFinished(int id);

  // The server's mirror of the leader's tree (handlers of their message lists from the first
  // tick on); each acts only while the player is a team member.
  void OnSStartLogicTree(task::msg::SStartLogicTree& msg);
  void OnSLogicTreeOpt(task::msg::SLogicTreeOpt& msg);
  void OnSEndLogicTree(task::msg::SEndLogicTree& msg);

  bool IsPlaying() const { return mPlaying; }
  bool IsSkipping() const { return mSkipTree; }
  std::size_t Count() const { return mDicLogicTrees.size(); }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnFirstTick() override;
  // Hands a request to the connection manager with no reply awaited.
  virtual void Send(const Net::Message& msg);

 private:
  // One play's start and finish: made when the play starts (start), disposed when it ends
  // (finish). One destroyed undisposed (a stopped play, a stopped routine) posts its disposal
  // to the main-thread queue, so that the finish still runs once, on the main thread.
  class Wraper {
   public:
    Wraper(LogicTreeController* controller, int id);
    ~Wraper();
    Wraper(const Wraper&) = delete;
    Wraper& operator=(const Wraper&) = delete;
    void Dispose();

   private:
    engine::Handle<LogicTreeController> mLogicTreeController;
    int id = 0;
    bool mDisposed = false;
  };
  // The speaker of the sound being said, found again when it is to be silenced (it may have
  // left the scene meanwhile).
  struct SpeakerKey {
    int speakerType = 0;
    int id = 0;
  };

  engine::Routine play(int id);
  void start(int id);
  void finish(int id);
  void shutUp(int id);
  // The player leads a team of more than one member and the tree is a task tree.
  bool mirrorsToTeam(const LogicTree& tree) const;
  static std::optional<SpeakerKey> speakerOf(const cfg::LogicTreeCfg& node);
  static hub::Speaker* findSpeaker(const SpeakerKey& key);
  static const char* missingSpeakerName(int speakerType);

  static inline LogicTreeController* sInstance = nullptr;

  std::map<int, std::shared_ptr<LogicTree>> mDicLogicTrees;
  bool mSkipTree = false;
  bool mPlaying = false;
  std::optional<SpeakerKey> mCurSpeaking;
};
