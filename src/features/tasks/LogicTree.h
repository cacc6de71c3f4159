#pragma once
// LogicTree: the running state of one dialogue tree, built by its owner (the task manager, the
// automatic task panel, an NPC or spot service, a battle action, a member's mirror of its
// leader's tree), registered with LogicTreeController under its root node id and played there.
// The owner may keep the object and play it again: play resumes at currentLogicTreeId.
//
// Main thread only.

#include <any>
#include <map>

class LogicTree {
 public:
  enum class Type {
    None = 0,
    BeginTask = 1,
    MiddleTask = 2,
    EndTask = 3,
    Battle = 4,
    Dialog = 5,
    Test = 6
  };
  enum class Option { None = 0, Selected = 1 };

  // Playing shows the dialogue panel LogicTreePanel.
  bool show = true;
  Type type = Type::None;
  // The root node's id: the key under which the tree is registered.
  int rootLogicTreeId = 0;
  // The node being played; owners set it to the root when they build the tree.
  int currentLogicTreeId = 0;
  bool isPlaying = false;
  // Set by Stop: the routine that sees it ends at once.
  bool stopped = false;
  // The owner's own datum (a task or NPC cfg id, a task record); the player does not read it.
  std::any context;
  Option option = Option::None;
  int optionIdx = 0;
  // The node's text is being read; the end is reached and waits for the owner; a speaker is
  // saying the node's sound.
  bool readingContent = false;
  bool readingFinishContent = false;
  bool speaking = false;
  // A member's mirrored tree: the option index its leader chose, by node id.
  std::map<int, int> dicLogicTreeCfgId2OptIdx;
};
