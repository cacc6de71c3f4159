#pragma once
// ClientRunner: what the client executable does, as a function tests can call.
//
// Parses the command line (--package DIR, --data DIR, --headless, --frames N, --version,
// --help, --audio-test MAP, --plot-test PLOT with --plot-role ROLE, --fps, --seed N, and the
// speech options), sets the package and data folders,
// wires every subsystem (the module table, the audio and speech devices, the connection manager's
// hooks), starts the host keys, lets the caller add its own (the terminal), creates the first
// scene's root object with Main (or, with --audio-test or --plot-test, with that test scene's
// root), runs the frame
// loop and quits cleanly (OnAppQuit to every component, then the engine is torn down).
//
// Folders: without --data the player's data (settings, saved state, the error log) lives in
// $XDG_DATA_HOME/wulin-client (~/.local/share/wulin-client) and the host's log in
// $XDG_STATE_HOME/wulin-client (~/.local/state/wulin-client); with --data both are that
// folder. Without --package the content package is looked for beside the executable (the
// build tree's "sample", an installed "share/wulin-client") and in $XDG_DATA_DIRS, so the
// client starts from any working folder.
//
// Output: every spoken line goes to `out`, one line each, flushed at once (the spoken-line
// sink), so a braille display or a test reading the process's output sees them in order, and
// each heard line is kept in the host's spoken history (HostKeys::Heard), also written to
// "spoken.txt" in the state folder. The engine log goes to the host log file in full; only the
// faults the player must act on (the host's own warnings and errors, asserts, exceptions) also
// go to `err`.
//
// Running: a headless run steps frames on the fake clock; with --frames N it runs N frames as
// fast as they go, without it frames are held to 30 per second of real time. Otherwise the
// loop holds 30 frames per second on the real clock. The run ends with exit code 0 after N
// frames, on the quit key, on SIGTERM or SIGHUP, or at the end of input in a headless run; it
// ends with 130 on SIGINT (Ctrl-C), after the same clean shutdown. A second SIGINT while the
// first is being handled leaves at once (terminal restored, code 130). A headless run speaks
// through the silent engine: every line is printed, and an utterance ends once the time its
// text would take has passed on the fake clock. Its keys are a script that may wait a number
// of frames and mark where it is (HostKeys::ScriptedInput).

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SpeechOptions.h"

struct ClientOptions {
  std::string packageDir;  // empty: looked for (ClientRunner::FindPackageDir)
  std::string dataDir;     // empty: the XDG data folder
  bool headless = false;
  long long frames = -1;  // -1: until quit
  bool help = false;
  bool version = false;
  app::SpeechOptions speech;  // --speech, --speech-rate, --voice
  int audioTestMap = -1;      // --audio-test MAP: the audio test scene on that map; -1: none
  int plotTestPlot = -1;      // --plot-test PLOT: the plot test scene playing that plot; -1: none
  int plotTestRole = -1;      // --plot-role ROLE: the plot test's role config; -1: the default
  bool fps = false;           // --fps: print the frame counter's text whenever it changes
  std::string microphone;     // --microphone FILE: the microphone hears this sound file
  // --open-panel NAME: the panel of that class shown once when the role has entered the world
  // (for panels whose own way in is not built yet); empty: none.
  std::string openPanel;
  // --store complete|cancel|fail: the store's purchases are answered so by the desktop's
  // stand-in for the store (a host with billing); empty: no store on this host.
  std::string store;
  // --seed N: the client's random choices (a new role's random name, the order of a quiz's
  // options, where the poem game's words lie) repeat from this seed; -1: a fresh seed each run.
  long long seed = -1;
};

class ClientRunner {
 public:
  static constexpr const char* kName = "wulin-client";
  static constexpr const char* kVersion = "0.1.0";
  // The exit code of a run ended by SIGINT (128 + the signal's number, as shells report it).
  static constexpr int kInterruptedCode = 130;
  // Spoken, followed by the name, when --open-panel names no panel of this client.
  static constexpr const char* kUnknownPanelText = "没有这个面板：";

  // Parses args (without the program name). False, with the reason in *error, on a bad line.
  static bool ParseArgs(const std::vector<std::string>& args, ClientOptions& options,
                        std::string* error);
  // The options and the key map (the data folder's or the package's when the options name
  // them, else the built-in one), and how to quit.
  static std::string Usage(const ClientOptions& options = {});

  // $XDG_DATA_HOME/wulin-client, or ~/.local/share/wulin-client when it is unset or relative.
  static std::filesystem::path DefaultDataDir();
  // $XDG_STATE_HOME/wulin-client, or ~/.local/state/wulin-client.
  static std::filesystem::path DefaultStateDir();
  // The first folder holding "res/config.txt" among: exeDir/sample, exeDir/../sample,
  // exeDir/../../sample, exeDir/../share/wulin-client and each of $XDG_DATA_DIRS (default
  // /usr/local/share:/usr/share) + "/wulin-client". Empty when there is none.
  static std::filesystem::path FindPackageDir(const std::filesystem::path& exeDir);
  // The folder of the running executable.
  static std::filesystem::path ExecutableDir();

  // The host's own additions (the terminal); called after the subsystems are wired and the
  // host keys are started, before the root object is created.
  using Installer = std::function<void()>;

  // Runs the client; returns the process exit code (0 on a clean quit, 130 after SIGINT, 2 on
  // a bad command line or a missing package).
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const Installer& install = {});
  // The number of frames the last Run ran (tests).
  static long long LastFrameCount();

  // Called from the signal handler before a second SIGINT ends the process at once: puts the
  // terminal back (must be async-signal-safe). The terminal host sets it.
  static void SetEmergencyRestore(void (*restore)());
};
