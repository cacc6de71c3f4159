#pragma once
// ClientRunner: what the client executable does, as a function tests can call.
//
// Parses the command line (--package DIR, --data DIR, --headless, --frames N, --help), sets the
// package and data folders, wires every subsystem (the module table, the audio and speech
// devices, the connection manager's hooks), lets the host add its own (the keyboard), creates the first scene's root object with Main, runs the frame loop and quits cleanly
// (OnAppQuit to every component, then the engine is torn down). Headless runs step frames on
// the fake clock as fast as they go; otherwise the loop holds 30 frames per second on the real
// clock. With --frames N the run quits with exit code 0 after N frames; otherwise it runs until
// it is asked to quit (the back-key panel, or SIGINT / SIGTERM in a terminal).
//
// In a terminal every spoken line is printed to the output (engine::SpokenLines).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SpeechOptions.h"

struct ClientOptions {
  std::string packageDir = "build/sample";
  std::string dataDir = "userdata";
  bool headless = false;
  long long frames = -1;  // -1: until quit
  bool help = false;
  app::SpeechOptions speech;  // --speech, --speech-rate, --voice
};

class ClientRunner {
 public:
  // Parses args (without the program name). False, with the reason in *error, on a bad line.
  static bool ParseArgs(const std::vector<std::string>& args, ClientOptions& options,
                        std::string* error);
  static std::string Usage();

  // The host's own additions (the terminal's keyboard); called after the subsystems are wired
  // and before the root object is created.
  using Installer = std::function<void()>;

  // Runs the client; returns the process exit code (0 on a clean quit, 2 on a bad command line).
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const Installer& install = {});
  // The number of frames the last Run ran (tests).
  static long long LastFrameCount();
};
