#pragma once
// OpenFunctionViewContext: the announcement of a newly opened function waiting in the pop-up
// queue. When its turn comes the queue shows OpenFunctionPanel with the function id as the
// panel's parameter; the panel ends the context when it hides.

#include <any>
#include <cstdint>

#include "shell/ViewQueue.h"

class OpenFunctionViewContext : public ViewContext {
 public:
  explicit OpenFunctionViewContext(int function = 0) : function(function) {}
  Type GetType() const override { return Type::OpenFunction; }
  std::any Param() const override { return function; }
  std::int64_t Key() const override { return function; }

  // The cfg::Function id that opened.
  int function = 0;
};
