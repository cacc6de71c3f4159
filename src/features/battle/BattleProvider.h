#pragma once
// BattleProvider: the hub's battle answers (hub::IBattle). For now it hands out the playback's
// ActionController; the other questions keep their neutral defaults until the battle manager
// answers them.
//
// Main thread only.

#include "hub/IBattle.h"

class BattleProvider : public hub::IBattle {
 public:
  ActionController* GetActionController() override;

  // Puts the provider in the hub and has the action controller added to the hidden object of
  // the scene controllers (now, or when that object is made).
  static void Install();
  // Adds the action controller to the hidden object of the scene controllers, once.
  static void AddController();
};
