#pragma once
// FormulaInfo: what the formula panel reads of the item manager. The known formulas come
// through the bag's hub questions (hub::IBag::GetFormulaListWithLocation, Compose); the compose
// answer and the changes of the known set come as ItemEvent's OnCompose and OnFormulaChange,
// which the item manager raises when it handles SCompose and SFormulaAddOrDelete.
//
// Main thread only.

#include "hub/IBag.h"

namespace bag {

// One known formula (item.msg.MsgFormula).
using FormulaInfo = hub::KnownFormula;

// Ascending by formula id (a strict order: ids are unique in the known set).
struct FormulaComparer {
  bool operator()(const FormulaInfo& x, const FormulaInfo& y) const {
    return x.formulaId < y.formulaId;
  }
};

// The server's answer to a compose request (item.msg.SCompose).
struct ComposeAnswer {
  static constexpr int Success = 0;
  static constexpr int TimeOut = 1;
  int result = 0;
  int formulaId = 0;
};

}  // namespace bag
