#pragma once
// JoinHandler: a manager's handler added to a message class's handler list (after the handlers
// already there), as the feature models join their families in their Init. SetHandler: the
// manager's handler becomes the list's only one (the families a single manager owns). The
// manager is the singleton `Mgr::Instance()`; the handler takes the message by reference or by
// const reference. The returned call leaves the list again.

#include <functional>

namespace Net {

template <class Mgr, class M>
std::function<void()> JoinHandler(void (Mgr::*handler)(M&)) {
  const auto token = M::handler.Add([handler](M& m) { (Mgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

template <class Mgr, class M>
std::function<void()> JoinHandler(void (Mgr::*handler)(const M&)) {
  const auto token = M::handler.Add([handler](M& m) { (Mgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

template <class Mgr, class M>
std::function<void()> SetHandler(void (Mgr::*handler)(M&)) {
  const auto token = M::handler.Set([handler](M& m) { (Mgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

template <class Mgr, class M>
std::function<void()> SetHandler(void (Mgr::*handler)(const M&)) {
  const auto token = M::handler.Set([handler](M& m) { (Mgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

}  // namespace Net
