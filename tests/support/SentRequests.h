#pragma once
// What a manager test reads back after a request or a handler: the request the connection kept
// (without a session it keeps the last one sent) and the error lines logged. Each is read once
// and forgotten, so the next case starts clean.

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "login/OnlineMgr.h"

namespace testsupport {

// The kept request if it is of class M (null otherwise); forgotten either way.
template <class M>
std::shared_ptr<M> TakeSent() {
  auto sent = std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg());
  OnlineMgr::Reset();
  return sent;
}

// No request was kept; forgotten either way.
inline bool NothingSent() {
  const bool none = OnlineMgr::Ins().LastSendMsg() == nullptr;
  OnlineMgr::Reset();
  return none;
}

// The error lines recorded since the last call.
inline std::vector<std::string> TakeErrors(engine::LogRecorder& log) {
  std::vector<std::string> out;
  for (const engine::LogEntry& e : log.OfKind(engine::LogKind::Error)) out.push_back(e.message);
  log.Clear();
  return out;
}

}  // namespace testsupport
