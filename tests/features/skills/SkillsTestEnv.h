#pragma once
// The skills managers' common fixture: the shell's fresh engine and log, and the request the
// connection kept (without a session it keeps the last one sent), read once and forgotten.

#include <memory>
#include <string>
#include <vector>

#include "app/AppTestEnv.h"
#include "engine/Log.h"
#include "login/OnlineMgr.h"
#include "support/SentRequests.h"

class SkillsTest : public AppTest {
 protected:
  using Lines = std::vector<std::string>;

  void TearDown() override {
    OnlineMgr::Reset();
    AppTest::TearDown();
  }

  // The kept request if it is of class M (null otherwise); forgotten either way.
  template <class M>
  static std::shared_ptr<M> SentMsg() {
    return testsupport::TakeSent<M>();
  }
  static bool NothingSent() { return testsupport::NothingSent(); }
  // The error lines logged since the last call.
  Lines Errors() { return testsupport::TakeErrors(*log); }
};
