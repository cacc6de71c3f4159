#pragma once
// How a manager test has the server speak: a message handled as the connection's drain would
// hand it over, or a real session with a scripted game server (logged in as a test user).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"

namespace testsupport {

// A server message of class M, filled by `fill`, handled.
template <class M, class Fill>
void Deliver(Fill fill) {
  M m;
  fill(m);
  m.handle();
}

// Connects the connection manager to `server` and lets it read the login request. Use with
// ASSERT_NO_FATAL_FAILURE.
inline void ConnectTo(ScriptedGameServer& server) {
  AuthMgr::Ins().SetAuth("user-1", "secret-key");
  OnlineMgr& mgr = OnlineMgr::Ins();
  mgr.SetDebug(false);
  mgr.Init();
  mgr.Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
}

// The frames of protocol module `module` (the type id's bits above 20) that `server` received, in
// order, up to `fence`: a request the test sends last so that it knows when to stop reading (a
// body no test request carries). A missing fence fails the test.
inline std::vector<Frame> ReceivedUpTo(ScriptedGameServer& server, const Net::Message& fence,
                                       std::int32_t module) {
  OnlineMgr::Ins().Send(fence);
  const Bytes fenceBody = Body(fence);
  std::vector<Frame> out;
  for (int i = 0; i < 32; ++i) {
    auto frame = server.ReadFrame();
    if (!frame) {
      ADD_FAILURE() << "the fence never came";
      break;
    }
    if (frame->type == fence.getType() && frame->body == fenceBody) break;
    if ((frame->type >> 20) == module) out.push_back(*frame);
  }
  return out;
}

}  // namespace testsupport
