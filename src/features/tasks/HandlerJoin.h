#pragma once
// JoinHandler: a manager's handler added to a message class's handler list (after the handlers
// already there), as the guide and plot models join their families in their Init. The returned
// call leaves the list again.

#include <functional>

namespace tasks {

template <class Mgr, class M>
std::function<void()> JoinHandler(void (Mgr::*handler)(M&)) {
  const auto token = M::handler.Add([handler](M& m) { (Mgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

}  // namespace tasks
