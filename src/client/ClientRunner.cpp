#include "client/ClientRunner.h"

#include "engine/Gestures.h"

#include <unistd.h>

#include <csignal>
#include <ostream>

#include "app/LoadMgr.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "client/Main.h"
#include "client/Modules.h"
#include "engine/MainThreadChanger.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SpokenLines.h"
#include "net/OnlineMgr.h"
#include "shell/Settings.h"
#include "shell/ShellOnlineHooks.h"

namespace {
long long gLastFrames = 0;
// Set by SIGINT / SIGTERM; the frame service turns it into a quit (a signal handler may only
// touch a lock-free flag).
volatile std::sig_atomic_t gQuitSignal = 0;

void OnSignal(int) {
  gQuitSignal = 1;
}

// Puts every subsystem in place before the first frame: the module table's messages and views,
// the audio and speech devices, and what the connection manager reaches above it.
void Wire(bool realDevices) {
  // Secrets that an earlier release (or an interrupted move) left in the plain preferences are
  // moved before the first frame, not when start-up reaches the settings.
  Settings::MigrateSecrets();
  client::RegisterModules();
  audio::InstallDevices(realDevices);
  // Sounds wait until start-up has set the preload flag.
  AudioController::PreloadGate = [] {
    Main* m = Main::Ins();
    return m != nullptr && !m->PreloadReady();
  };
  OnlineMgr::SetHooks(std::make_shared<shell::ShellOnlineHooks>());
}

bool ParseCount(const std::string& text, long long& out) {
  if (text.empty() || text.size() > 18) return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}
}  // namespace

std::string ClientRunner::Usage() {
  std::string usage =
         "usage: client [--package DIR] [--data DIR] [--headless] [--frames N] [--help]\n"
         "  --package DIR  the read-only content package (default build/sample)\n"
         "  --data DIR     the writable data folder (default userdata)\n"
         "  --headless     no terminal host: frames run on a fake clock as fast as they go\n"
         "  --frames N     quit with exit code 0 after N frames\n"
         "  --help         this text\n";
  usage += app::SpeechOptions::Usage();
  usage += "keys (in a terminal):\n";
  for (const std::string& line : engine::KeyGestures::HelpLines()) usage += "  " + line + "\n";
  return usage;
}

bool ClientRunner::ParseArgs(const std::vector<std::string>& args, ClientOptions& o,
                             std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= args.size()) {
        if (error) *error = a + " needs a value";
        return false;
      }
      dst = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--package") {
      if (!value(o.packageDir)) return false;
    } else if (a == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--frames") {
      std::string n;
      if (!value(n)) return false;
      if (!ParseCount(n, o.frames)) {
        if (error) *error = "--frames needs a count, got \"" + n + "\"";
        return false;
      }
    } else if (auto s = o.speech.Parse(args, i, error); s != app::SpeechOptions::Parsed::NotMine) {
      if (s == app::SpeechOptions::Parsed::Bad) return false;
    } else {
      if (error) *error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

long long ClientRunner::LastFrameCount() {
  return gLastFrames;
}

int ClientRunner::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const Installer& install) {
  ClientOptions o;
  std::string error;
  if (!ParseArgs(args, o, &error)) {
    err << "client: " << error << "\n" << Usage();
    return 2;
  }
  if (o.help) {
    out << Usage();
    return 0;
  }
  if (!engine::FileSystem::IsDirectory(o.packageDir)) {
    err << "client: the package folder " << o.packageDir << " does not exist\n";
    return 2;
  }

  engine::Engine::Reset();
  engine::FileSystem::SetPackageDir(o.packageDir);
  engine::FileSystem::SetDataDir(o.dataDir);
  engine::Preferences::Reset();  // the store lives in the data folder just chosen
  if (o.headless)
    engine::Clock::UseFakeClock();
  else
    engine::Clock::UseSteadyClock();

  bool terminal = !o.headless && ::isatty(STDOUT_FILENO);
  if (terminal) {
    engine::SpokenLines::SetSink([&out](const std::string& text) { out << text << "\n"; });
  }
  app::SpeechOptions::SetCurrent(o.speech);  // read where speech is installed
  Wire(!o.headless);
  if (install) install();

  engine::SceneObject* go = engine::SceneObject::Create("Main");
  go->AddComponent<Main>();

  long long frames = 0;
  gQuitSignal = 0;
  auto token = engine::Engine::AddFrameService([&frames, &o] {
    if (gQuitSignal) engine::Engine::Quit();
    ++frames;
    if (o.frames >= 0 && frames >= o.frames) engine::Engine::Quit();
  });
  auto oldInt = std::signal(SIGINT, OnSignal);
  auto oldTerm = std::signal(SIGTERM, OnSignal);
  if (o.frames == 0) {
    engine::Engine::BroadcastQuit();
  } else if (o.headless) {
    while (!engine::Engine::QuitRequested()) engine::Engine::RunFrame();
    engine::Engine::BroadcastQuit();
  } else {
    engine::Engine::Run(30);
  }
  std::signal(SIGINT, oldInt);
  std::signal(SIGTERM, oldTerm);
  engine::Engine::RemoveFrameService(token);
  gLastFrames = frames;
  if (Main* m = Main::Ins())
    out << "client: " << frames << " frames, start-up at \"" << m->StartupStage() << "\"\n";
  else
    out << "client: " << frames << " frames\n";
  engine::SpokenLines::SetSink(nullptr);
  OnlineMgr::SetHooks(nullptr);
  client::ResetModules();
  app::SpeechOptions::SetCurrent({});
  engine::Engine::Reset();
  return 0;
}
