#pragma once
// What a manager test reads back after a request or a handler: the request the connection kept
// (without a session it keeps the last one sent) and the error lines logged. Each is read once
// and forgotten, so the next case starts clean.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "login/OnlineMgr.h"
#include "net/Message.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"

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

// The kept request is `expected` (its class and body), or none when `expected` is null.
inline ::testing::AssertionResult KeptIs(const std::shared_ptr<Net::Message>& expected) {
  auto kept = OnlineMgr::Ins().LastSendMsg();
  if (expected == nullptr) {
    if (kept == nullptr) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << kept->className() << " was sent";
  }
  if (kept == nullptr) return ::testing::AssertionFailure() << "nothing was sent";
  if (kept->className() != expected->className())
    return ::testing::AssertionFailure() << kept->className() << " was sent";
  if (Body(*kept) != Body(*expected))
    return ::testing::AssertionFailure() << kept->className() << " has another body";
  return ::testing::AssertionSuccess();
}

// The error lines recorded since the last call.
inline std::vector<std::string> TakeErrors(engine::LogRecorder& log) {
  std::vector<std::string> out;
  for (const engine::LogEntry& e : log.OfKind(engine::LogKind::Error)) out.push_back(e.message);
  log.Clear();
  return out;
}

// What the scripted server received from the client since its last read, in order: `fence` is
// sent now through the client's connection and read back last (its body tells it from a
// request of the same class the test made). Only the frames of protocol module `module` when
// one is given (type >> 20).
template <class Fence>
std::vector<Frame> FramesBefore(ScriptedGameServer& server, const Fence& fence, int module = -1) {
  OnlineMgr::Ins().Send(fence);
  const Bytes body = Body(fence);
  std::vector<Frame> frames = server.ReadUpToFence(Fence::TYPE, &body);
  if (module >= 0) std::erase_if(frames, [&](const Frame& f) { return (f.type >> 20) != module; });
  return frames;
}

// The type ids of frames, in order.
inline std::vector<std::int32_t> TypesOf(const std::vector<Frame>& frames) {
  std::vector<std::int32_t> types;
  for (const Frame& f : frames) types.push_back(f.type);
  return types;
}

}  // namespace testsupport
