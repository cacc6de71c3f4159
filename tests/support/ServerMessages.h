#pragma once
// How a manager test has the server speak: a message handled as the connection's drain would
// hand it over, or a real session with a scripted game server (logged in as a test user).

#include <gtest/gtest.h>

#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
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

}  // namespace testsupport
