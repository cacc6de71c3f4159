// Fuzz target: frames through a real session of the connection manager and its dispatch.
//
// Every input starts a fresh connection manager on fake clocks and connects it: its session is
// a real Net::Session whose connect is completed by hand (AddSession, as the socket layer does)
// and whose receive path is fed with the input (Session::Feed) instead of a socket. The input is
// cut into reads: the low six bits of a chunk's first byte give its length (0 to 63 bytes), the
// high two bits how far both clocks move before the next frame (0, 0.1, 6.5 or 61 s). After
// each read one frame of the main loop runs: the main-thread queue (keep-alive stamps, the
// disconnect handling), then the manager's Update (the queue of received messages and their
// handlers, the awaited-reply, keep-alive and time-out checks). A frame that cannot be read
// closes the session, and the lost-connection road follows in the next frame. A connect that
// the manager starts on its own (an awaited send without a session) completes at the next read.
//
// Sends are queued on the session's executor, which runs only when the input is done: nothing
// is written anywhere. Nothing may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LoadMgr.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThreadChanger.h"
#include "engine/Routine.h"
#include "login/AuthMgr.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"

namespace {

// The login road at its least: an account signed in for every input. Panels go to a view
// manager with no panel classes (a question to the player finds no confirm box and logs out),
// speech to no speech controller (a speech ends at once), the empty scene to a loader that never
// runs.
constexpr double kSteps[4] = {0, 0.1, 6.5, 61};

void RunFrame() {
  engine::Clock::BeginFrame();
  MainThreadChanger::Ins().Update();
  OnlineMgr::Ins().Update();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool muted = (engine::Log::SetMuted(true), true);
  (void)muted;

  engine::Clock::Reset();
  engine::FakeClock& clock = engine::Clock::UseFakeClock();
  clock.SetFrameStep(0);
  clock.Advance(100);
  engine::Clock::BeginFrame();
  MainThreadChanger::Reset();
  OnlineEvent::Reset();
  AuthMgr::Ins().SetAuth("fuzz", "key");
  OnlineMgr& mgr = OnlineMgr::Ins();
  mgr.SetDebug(false);
  mgr.Init();
  // The role manager reports a created role when the server accepts it.
  auto roleToken = online::msg::SCreateRole::handler.Add([&mgr](online::msg::SCreateRole& m) {
    if (m.code == 0) mgr.OnCreateRoleSuccess(m.roleId);
  });

  auto io = std::make_shared<asio::io_context>();
  std::vector<std::shared_ptr<Net::Session>> made;
  std::shared_ptr<Net::Session> pending, current;
  mgr.SetSessionFactory([&](const std::string&, int) {
    pending = std::make_shared<Net::Session>(mgr, io);
    made.push_back(pending);
    return pending;
  });
  mgr.Connect("fuzz.invalid", 1);

  std::size_t pos = 0;
  while (pos < size) {
    std::uint8_t head = data[pos++];
    std::size_t chunk = head & 0x3F;
    if (chunk > size - pos) chunk = size - pos;
    if (pending) {
      // The connect completes.
      current = std::move(pending);
      pending.reset();
      mgr.AddSession(current);
    }
    if (current && chunk > 0) current->Feed(data + pos, chunk);
    pos += chunk;
    clock.Advance(kSteps[head >> 6]);
    RunFrame();
  }
  RunFrame();

  // Tear down: close what is open, let the queued sends and closes run (they fail on sockets
  // that never opened) so that they release their sessions, and start the next input afresh.
  mgr.Close();
  for (auto& s : made) s->Close();
  RunFrame();
  online::msg::SCreateRole::handler.Remove(roleToken);
  OnlineMgr::Reset();
  // The empty-scene waits of clear-login logouts never got a frame: they go with the input.
  engine::Routines::StopAll();
  LoadMgr::Reset();
  MainThreadChanger::Reset();
  io->restart();
  io->poll();
  current.reset();
  pending.reset();
  made.clear();
  return 0;
}
