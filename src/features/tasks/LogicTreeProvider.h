#pragma once
// LogicTreeProvider: the hub's dialogue answers (hub::IDialogues) from the one
// LogicTreeController: the controller itself, whether a tree is registered, stopping trees, the
// NPC chatter of a dialog spot, the shown trees of owners that wait for their end and the
// NPC's own trees (its battle dialogue). Before
// the controller exists every answer is neutral.
//
// Main thread only.

#include "hub/IDialogues.h"

class LogicTreeProvider : public hub::IDialogues {
 public:
  LogicTreeController* GetLogicTreeController() override;
  bool IsRegistered(int logicTreeCfgId) override;
  void Stop(int logicTreeCfgId) override;
  void StopAllExcept(int logicTreeCfgId) override;
  void PlayDialog(int logicTreeCfgId) override;
  bool PlayShown(int logicTreeCfgId) override;
  bool PlayNpcTree(int logicTreeCfgId, int type, int npcCfgId) override;
  int TreeType(int logicTreeCfgId) override;
  int CurrentNode(int logicTreeCfgId) override;
  void ReadFinishContentFinished(int logicTreeCfgId) override;
  void SkipTree() override;

  // Puts the provider in the hub and has the controller added to the hidden object of the
  // scene controllers (now, or when that object is made).
  static void Install();
  // Adds the controller to the hidden object of the scene controllers, once.
  static void AddController();
};
