#include "client/ClientRunner.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "app/Fps.h"
#include "app/LoadMgr.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "client/AudioTest.h"
#include "client/HostKeys.h"
#include "client/KeyMap.h"
#include "client/Main.h"
#include "client/Modules.h"
#include "client/PlotTest.h"
#include "engine/Clock.h"
#include "engine/DesktopStore.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/MainThreadChanger.h"
#include "engine/Microphone.h"
#include "engine/Preferences.h"
#include "engine/SecretStore.h"
#include "engine/SpeechEngine.h"
#include "engine/SpokenLines.h"
#include "engine/ui/UIRoot.h"
#include "features/world/SceneFile.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/IAPBridge.h"
#include "login/OnlineMgr.h"
#include "shell/DataStatistics.h"
#include "shell/Settings.h"
#include "shell/Turn.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

namespace fs = std::filesystem;

namespace {
long long gLastFrames = 0;
// The signal that asked the run to quit (SIGINT, SIGTERM, SIGHUP), 0 while none did; the
// frame service turns it into a quit (a signal handler may only touch a lock-free flag).
volatile std::sig_atomic_t gQuitSignal = 0;
void (*gEmergencyRestore)() = nullptr;

// Puts every subsystem in place before the first frame: the secrets left in the plain
// preferences move to the protected store, the module table registers its messages and views,
// and the audio and speech devices start.
void Wire(bool realDevices, const app::SpeechOptions& speech) {
  Settings::MigrateSecrets();
  Settings::Instance().UseRunSpeed(speech.rate);
  client::RegisterModules();
  // A headless run has no voice: its lines are only printed, and each utterance ends once the
  // time its text would take has passed on the run's clock, so whatever waits for the end of
  // a speech goes on as it would with a voice (the recording fake would never end one).
  if (!realDevices) engine::SpeechEngine::Install(engine::MakeSilentSpeechEngine());
  audio::InstallDevices(realDevices, speech);
}

void OnSignal(int sig) {
  if (sig == SIGINT && gQuitSignal != 0) {
    // Asked twice: the clean shutdown is not getting there. Leave now.
    if (gEmergencyRestore) gEmergencyRestore();
    _exit(ClientRunner::kInterruptedCode);
  }
  gQuitSignal = sig;
}

const int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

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

fs::path HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are to be
// ignored), else the default below the home folder.
fs::path XdgDir(const char* variable, const char* homeDefault) {
  const char* v = std::getenv(variable);
  if (v && v[0] == '/') return v;
  return HomeDir() / homeDefault;
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

// --open-panel: the named panel is shown once, through the view manager as the panels open one
// another, when the base screen is up in the world, the role's map is ready and the player is
// free as a player opening it would be: the pop-ups of the entry (the login notice first) have
// been shown, no alert waits for its turn and the game's speech has ended, since a panel's
// first line would be refused over it or cut it. What does not end within kWaitFrames is not
// waited for. A name that no panel of this client has is logged and said, and the run goes on.
class PanelAtEntry {
 public:
  static constexpr int kWaitFrames = 900;  // 30 s at 30 frames a second

  explicit PanelAtEntry(std::string name) : mName(std::move(name)) {}
  void Step() {
    if (mDone) return;
    ViewManager& views = ViewManager::GetInstance();
    const ui::ViewType base = ViewManager::Name2Type("MistPanel");
    if (base == nullptr || !views.IsShow(base) || !hub::World().IsReady()) return;
    const ViewQueue* queue = ViewQueue::Instance();
    const bool busy = (queue != nullptr && (!queue->IsEmpty() || queue->IsShowing())) ||
                      hub::Role().IsShowingLoginNotice() || shell::AlertsFirst() ||
                      !shell::MayBegin(shell::LineKind::Unasked);
    if (busy && ++mWaited < kWaitFrames) return;
    mDone = true;
    if (busy) engine::Log::Info("[ClientRunner.OpenPanel] the entry is still busy; opening");
    const ui::ViewType type = ViewManager::Name2Type(mName);
    if (type == nullptr) {
      engine::Log::Error("[ClientRunner.OpenPanel] no panel is named \"" + mName + "\"");
      client::Say(ClientRunner::kUnknownPanelText + mName);
      return;
    }
    engine::Log::Info("[ClientRunner.OpenPanel] " + mName + " opens");
    views.ShowView(type);
  }

 private:
  std::string mName;
  int mWaited = 0;
  bool mDone = false;
};

// The host log: every engine log message, whatever its kind, appended to one file in the
// state folder. Once the file has grown past 1 MiB, at the start or while the client runs, it
// is started afresh and the last one kept as ".1", so a flood of messages from a broken server
// never fills the disk.
// The terminal is the player's screen: besides the spoken lines it shows only the faults the
// player must act on, the host's own warnings and errors (a broken key map, an unwritable log
// or history) and the client's asserts and exceptions; the game's errors and warnings are for
// the log file alone. The engine log's own stderr copy is muted meanwhile.
class HostLog {
 public:
  static constexpr std::uintmax_t kMaxSize = 1 << 20;

  HostLog(const fs::path& dir, std::ostream& err) : mErr(err) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    mPath = dir / "client.log";
    if (fs::exists(mPath, ec) && fs::file_size(mPath, ec) > kMaxSize) Rotate();
    Open();
    mWasMuted = engine::Log::Muted();
    engine::Log::SetMuted(true);
    mToken =
        engine::Log::Subscribe([this](const std::string& message, const std::string& stackTrace,
                                      engine::LogKind kind) { Write(message, stackTrace, kind); });
    if (mFile) {
      std::time_t now = std::time(nullptr);
      char when[64] = "";
      std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
      std::fprintf(mFile, "== %s %s started %s\n", ClientRunner::kName, ClientRunner::kVersion,
                   when);
      std::fflush(mFile);
    } else {
      mErr << "[Warning] [ClientRunner.Run] cannot write the log " << mPath.string() << "\n";
    }
  }
  ~HostLog() {
    engine::Log::DeliverPending();
    engine::Log::Unsubscribe(mToken);
    engine::Log::SetMuted(mWasMuted);
    if (mFile) std::fclose(mFile);
  }
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

 private:
  void Open() {
    mFile = std::fopen(mPath.c_str(), "a");
    std::error_code ec;
    mSize = mFile ? fs::file_size(mPath, ec) : 0;
    if (ec) mSize = 0;
  }
  void Rotate() {
    std::error_code ec;
    fs::path kept = mPath;
    kept += ".1";
    fs::rename(mPath, kept, ec);
  }
  void Write(const std::string& message, const std::string& stackTrace, engine::LogKind kind) {
    const char* name = engine::LogKindName(kind);
    if (mFile) {
      const int line = std::fprintf(mFile, "[%s] %s\n", name, message.c_str());
      const int trace = stackTrace.empty() ? 0 : std::fprintf(mFile, "%s\n", stackTrace.c_str());
      std::fflush(mFile);
      mSize += static_cast<std::uintmax_t>(std::max(line, 0) + std::max(trace, 0));
      if (mSize > kMaxSize) {
        std::fclose(mFile);
        Rotate();
        Open();
      }
    }
    if (ForThePlayer(message, kind) && !mWasMuted) {
      mErr << "[" << name << "] " << message << "\n";
      mErr.flush();
    }
  }

  static bool ForThePlayer(const std::string& message, engine::LogKind kind) {
    if (kind == engine::LogKind::Assert || kind == engine::LogKind::Exception) return true;
    if (kind == engine::LogKind::Log) return false;
    for (const char* host : {"[KeyMap.", "[HostKeys.", "[ClientRunner.", "[TerminalInput."})
      if (message.rfind(host, 0) == 0) return true;
    return false;
  }

  std::ostream& mErr;
  fs::path mPath;
  std::FILE* mFile = nullptr;
  std::uintmax_t mSize = 0;  // the file's bytes so far
  engine::LogToken mToken = 0;
  bool mWasMuted = false;
};
// The stand-in store's answer named on the command line (none for another word).
std::optional<engine::DesktopStore::Outcome> StoreOutcome(const std::string& word) {
  using Outcome = engine::DesktopStore::Outcome;
  if (word == "complete") return Outcome::Complete;
  if (word == "cancel") return Outcome::Cancel;
  if (word == "fail") return Outcome::Fail;
  return std::nullopt;
}

}  // namespace

std::string ClientRunner::Usage(const ClientOptions& options) {
  std::string usage =
      "usage: client [--package DIR] [--data DIR] [--headless] [--frames N] [--audio-test MAP]\n"
      "              [--plot-test PLOT [--plot-role ROLE]] [--fps] [--microphone FILE]\n"
      "              [--open-panel NAME] [--store ANSWER] [--version] [--help]\n"
      "  --package DIR  the read-only content package (default: the one beside the program)\n"
      "  --data DIR     the writable data folder, logs included\n"
      "                 (default $XDG_DATA_HOME/wulin-client, logs in "
      "$XDG_STATE_HOME/wulin-client)\n"
      "  --headless     no terminal host: keys come from stdin when it is not a terminal, and\n"
      "                 the run ends at the end of that input; frames run on the frame clock at\n"
      "                 30 per second; in that input ESC [ = N w waits N frames without a\n"
      "                 key, ESC [ = N m prints the frame count as mark N\n"
      "  --frames N     quit with exit code 0 after N frames (headless: as fast as they go)\n"
      "  --audio-test MAP  the audio test scene instead of the game: no login, no network,\n"
      "                 only the sounds of the map MAP (a cfg.MapCfg id)\n"
      "  --plot-test PLOT  the plot test scene instead of the game: no login, no network,\n"
      "                 plays the plot PLOT (a cfg.PlotCfg id) and says \"Plot finished\"\n"
      "  --plot-role ROLE  the role config (a cfg.RoleCfg id) whose voice the plot test plays\n"
      "                 with (default 1)\n"
      "  --fps          print the frame counter (\"FPS: 30.00\") whenever its value changes\n"
      "  --microphone FILE  the microphone hears the sound file FILE (a wave file), in real\n"
      "                 time from the start of each recording\n"
      "  --open-panel NAME  shows the panel NAME (its class name) once the role has entered\n"
      "                 the world, for a panel whose way in is not built yet\n"
      "  --store ANSWER the desktop's stand-in for the store answers every purchase with\n"
      "                 ANSWER: complete, cancel or fail (default: this host has no store)\n"
      "  --seed N       the client's random choices repeat from the seed N (a random name,\n"
      "                 a quiz's order of options, the poem game's words)\n"
      "  --version      the client's name and version\n"
      "  --help         this text\n";
  usage += app::SpeechOptions::Usage();
  // The map a run with these options would use.
  fs::path dataDir = options.dataDir.empty() ? DefaultDataDir() : fs::path(options.dataDir);
  fs::path packageDir =
      options.packageDir.empty() ? FindPackageDir(ExecutableDir()) : fs::path(options.packageDir);
  std::optional<fs::path> file = client::KeyMap::FileIn(dataDir, packageDir);
  client::KeyMap map = file ? client::KeyMap::LoadFile(*file) : client::KeyMap::BuiltIn();
  usage += "keys (from " + (file ? file->string() : std::string("the built-in map")) +
           "; copy it to the data folder as " + client::KeyMap::kFileName + " to change it):\n";
  for (const std::string& line : map.HelpLines()) usage += "  " + line + "\n";
  std::string quitKeys;
  for (const std::string& k : map.KeysOf(client::KeyMap::Command::Quit))
    quitKeys += (quitKeys.empty() ? "" : " or ") + k;
  usage += "quitting:\n";
  if (!quitKeys.empty())
    usage +=
        "  " + quitKeys + " asks first; press it again or Enter to quit, any other key stays\n";
  usage +=
      "  Ctrl-C quits at once (exit code 130); SIGTERM quits cleanly (exit code 0);\n"
      "  in a headless run the end of stdin quits (exit code 0)\n";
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
    // A table id: a count that fits an int.
    auto id = [&](const char* what, int& dst) {
      std::string n;
      if (!value(n)) return false;
      long long v = 0;
      if (!ParseCount(n, v) || v > 0x7fffffff) {
        if (error) *error = a + " needs " + what + ", got \"" + n + "\"";
        return false;
      }
      dst = static_cast<int>(v);
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version" || a == "-V") {
      o.version = true;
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
    } else if (a == "--audio-test") {
      if (!id("a map id", o.audioTestMap)) return false;
    } else if (a == "--plot-test") {
      if (!id("a plot id", o.plotTestPlot)) return false;
    } else if (a == "--plot-role") {
      if (!id("a role config id", o.plotTestRole)) return false;
    } else if (a == "--microphone") {
      if (!value(o.microphone)) return false;
    } else if (a == "--open-panel") {
      if (!value(o.openPanel)) return false;
      if (o.openPanel.empty()) {
        if (error) *error = "--open-panel needs a panel name";
        return false;
      }
    } else if (a == "--store") {
      if (!value(o.store)) return false;
      if (!StoreOutcome(o.store)) {
        if (error) *error = "--store needs complete, cancel or fail, got \"" + o.store + "\"";
        return false;
      }
    } else if (a == "--fps") {
      o.fps = true;
    } else if (a == "--seed") {
      std::string n;
      if (!value(n)) return false;
      if (!ParseCount(n, o.seed) || o.seed > 0xffffffffLL) {
        if (error) *error = "--seed needs a count, got \"" + n + "\"";
        return false;
      }
    } else if (auto s = o.speech.Parse(args, i, error); s != app::SpeechOptions::Parsed::NotMine) {
      if (s == app::SpeechOptions::Parsed::Bad) return false;
    } else {
      if (error) *error = "unknown option " + a;
      return false;
    }
  }
  if (o.plotTestRole >= 0 && o.plotTestPlot < 0) {
    if (error) *error = "--plot-role needs --plot-test";
    return false;
  }
  if (o.plotTestPlot >= 0 && o.audioTestMap >= 0) {
    if (error) *error = "--audio-test and --plot-test are two scenes; name one";
    return false;
  }
  if (!o.openPanel.empty() && (o.audioTestMap >= 0 || o.plotTestPlot >= 0)) {
    if (error) *error = "--open-panel needs the game's world; the test scenes have none";
    return false;
  }
  return true;
}

fs::path ClientRunner::DefaultDataDir() {
  return XdgDir("XDG_DATA_HOME", ".local/share") / kName;
}

fs::path ClientRunner::DefaultStateDir() {
  return XdgDir("XDG_STATE_HOME", ".local/state") / kName;
}

fs::path ClientRunner::FindPackageDir(const fs::path& exeDir) {
  std::vector<fs::path> candidates;
  if (!exeDir.empty()) {
    candidates = {exeDir / "sample", exeDir / ".." / "sample", exeDir / ".." / ".." / "sample",
                  exeDir / ".." / "share" / kName};
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(start, end - start);
    if (!dir.empty() && dir[0] == '/') candidates.push_back(fs::path(dir) / kName);
    start = end + 1;
  }
  std::error_code ec;
  for (const fs::path& c : candidates) {
    if (fs::is_regular_file(c / "res" / "config.txt", ec)) {
      fs::path found = fs::weakly_canonical(c, ec);
      return ec ? c.lexically_normal() : found;
    }
  }
  return {};
}

fs::path ClientRunner::ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

long long ClientRunner::LastFrameCount() {
  return gLastFrames;
}

void ClientRunner::SetEmergencyRestore(void (*restore)()) {
  gEmergencyRestore = restore;
}

int ClientRunner::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const Installer& install) {
  ClientOptions o;
  std::string error;
  if (!ParseArgs(args, o, &error)) {
    err << "client: " << error << "\n" << Usage();
    return 2;
  }
  if (o.version) {
    out << kName << " " << kVersion << "\n";
    return 0;
  }
  if (o.help) {
    out << Usage(o);
    return 0;
  }
  if (o.packageDir.empty()) {
    o.packageDir = FindPackageDir(ExecutableDir()).string();
    if (o.packageDir.empty()) {
      err << "client: no content package found beside the program or in $XDG_DATA_DIRS; "
             "name one with --package DIR\n";
      return 2;
    }
  }
  if (!engine::FileSystem::IsDirectory(o.packageDir)) {
    err << "client: the package folder " << o.packageDir << " does not exist\n";
    return 2;
  }
  gQuitSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction old[std::size(kQuitSignals)];
  for (size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &action, &old[i]);
  auto restoreSignals = [&old] {
    for (size_t i = 0; i < std::size(kQuitSignals); ++i)
      sigaction(kQuitSignals[i], &old[i], nullptr);
    gQuitSignal = 0;
  };

  const bool ownDataDir = !o.dataDir.empty();
  if (!ownDataDir) o.dataDir = DefaultDataDir().string();

  engine::Engine::Reset();
  engine::FileSystem::SetPackageDir(o.packageDir);
  engine::FileSystem::SetDataDir(o.dataDir);
  if (!engine::FileSystem::IsDirectory(o.dataDir)) {
    err << "client: cannot create the data folder " << o.dataDir << "\n";
    restoreSignals();
    return 2;
  }
  const fs::path stateDir = ownDataDir ? fs::path(o.dataDir) : DefaultStateDir();
  HostLog hostLog(stateDir, err);
  // Both stores live in the data folder just chosen: neither may keep one opened elsewhere.
  engine::Preferences::Reset();
  engine::SecretStore::Reset();
  if (o.headless)
    engine::Clock::UseFakeClock();
  else
    engine::Clock::UseSteadyClock();

  engine::SpokenLines::SetSink([&out](const std::string& text) {
    // One line per spoken line, whatever breaks the text holds.
    std::string line = text;
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    out << line << '\n';
    out.flush();
    client::HostKeys::Heard(line);
  });
  // What the game drops unsaid is not printed, but the player can read it back.
  engine::SpokenLines::SetKeeper([](const std::string& text) { client::HostKeys::Kept(text); });
  Wire(!o.headless, o.speech);
  if (!o.microphone.empty()) {
    auto mic = engine::MicrophoneFile::Open(o.microphone);
    if (!mic) {
      err << "client: cannot read the microphone file " << o.microphone << "\n";
      restoreSignals();
      return 2;
    }
    engine::Microphone::Install(std::move(mic));
  }
  if (o.seed >= 0) Utils::SeedRandom(static_cast<std::uint32_t>(o.seed));
  client::HostKeys::Start();
  // A headless run's keys are a script, which counts its time in frames; a player's terminal
  // never sends its steps, and is never told to read them.
  client::HostKeys::ScriptedInput(o.headless);
  // The spoken history, for the player to read back after the run.
  client::HostKeys::WriteHistoryTo((stateDir / "spoken.txt").string());
  if (install) install();

  std::string lastFps;
  if (o.fps) {
    // The counter draws every frame; the printed screen shows a line only when it changes.
    Fps::SetScreen([&lastFps](const Fps::GuiText& gui) {
      if (gui.text == lastFps) return;
      lastFps = gui.text;
      engine::SpokenLines::Print(gui.text);
    });
  }
  // Scenes by name (the empty scene, a map's or a story's scene) are the package's scene files.
  engine::Engine::SetSceneLoader(&SceneFile::LoadNamedScene);
  if (o.audioTestMap >= 0) {
    engine::SceneObject* go = engine::SceneObject::Create("AudioTest");
    go->SetPersistent(true);  // the start-up component outlives every scene
    go->AddComponent<AudioTest>().mapCfgId = o.audioTestMap;
  } else if (o.plotTestPlot >= 0) {
    engine::SceneObject* go = engine::SceneObject::Create("PlotTest");
    go->SetPersistent(true);
    PlotTest& t = go->AddComponent<PlotTest>();
    t.plotCfgId = o.plotTestPlot;
    if (o.plotTestRole >= 0) t.roleCfgId = o.plotTestRole;
  } else {
    engine::SceneObject* go = engine::SceneObject::Create("Main");
    go->SetPersistent(true);  // the start-up component outlives every scene
    // The widget tree's top: the panels hang under its camera, so that they outlive the map
    // scenes as the base screen must (a panel at the scene's top would go with the next map).
    engine::SceneObject* uiRoot = engine::SceneObject::Create("UI Root", go);
    uiRoot->AddComponent<engine::ui::UIRoot>();
    engine::SceneObject::Create("Camera", uiRoot)->AddComponent<engine::ui::UICamera>();
    // The store's billing object must be on the host before the start-up sets the bridge up.
    if (const auto outcome = StoreOutcome(o.store))
      engine::DesktopStore::Install(GooglePlay_IAPBridge::kClassName, *outcome);
    go->AddComponent<Main>();
  }

  std::optional<PanelAtEntry> panelAtEntry;
  if (!o.openPanel.empty()) panelAtEntry.emplace(o.openPanel);
  long long frames = 0;
  auto token = engine::Engine::AddFrameService([&frames, &o, &panelAtEntry] {
    if (panelAtEntry) panelAtEntry->Step();
    if (gQuitSignal) {
      engine::Log::Info(std::string("[ClientRunner.Run] ") + SignalName(gQuitSignal) +
                        ": quitting");
      engine::Engine::Quit();
    }
    ++frames;
    if (o.frames >= 0 && frames >= o.frames) engine::Engine::Quit();
  });
  if (o.frames == 0) {
    engine::Engine::BroadcastQuit();
  } else if (o.headless && o.frames > 0) {
    while (!engine::Engine::QuitRequested()) engine::Engine::RunFrame();
    engine::Engine::BroadcastQuit();
  } else {
    // 30 frames per second by the real clock; a headless run's frame clock still steps by
    // 1/30 s per frame, so it reads the same as in a terminal.
    engine::Engine::Run(30);
  }
  const int signal = gQuitSignal;
  engine::Engine::RemoveFrameService(token);
  client::HostKeys::Stop();
  client::HostKeys::WriteHistoryTo("");
  gLastFrames = frames;
  if (TestScene* t = TestScene::Current())
    out << "client: " << frames << " frames, " << t->SceneName() << " at \"" << t->StartupStage()
        << "\"\n";
  else if (Main* m = Main::Ins())
    out << "client: " << frames << " frames, start-up at \"" << m->StartupStage() << "\"\n";
  else
    out << "client: " << frames << " frames\n";
  out.flush();
  engine::SpokenLines::SetSink(nullptr);
  engine::SpokenLines::SetKeeper(nullptr);
  Fps::SetScreen(nullptr);
  DataStatistics::Reset();
  client::ResetModules();
  engine::Engine::Reset();
  restoreSignals();
  return signal == SIGINT ? kInterruptedCode : 0;
}
