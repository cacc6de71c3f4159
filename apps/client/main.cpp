// The client executable: wires the libraries together and runs the client (see ClientRunner
// for the options). The subsystems above the shell install their services in InstallServices.

#include <iostream>
#include <string>
#include <vector>

#include "TerminalInput.h"
#include "app/ClientRunner.h"
#include "audio/AudioInstall.h"
#include "shell/ShellInstall.h"
#include "ui/UiInstall.h"

namespace {
// Where the views, audio, login and battle subsystems hand their real services to the shell
// (app::AppServices::Set...). A subsystem that is not installed here keeps the shell's null
// service, which logs "[Class.Method] not available" where start-up meets it.
void InstallServices(const ClientOptions& options) {
  ui::Install();
  audio::Install(!options.headless);
  shell::Install();
  // A headless run without a frame count ends with its scripted input.
  client::TerminalInput::Start(options.headless, options.headless && options.frames < 0);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ClientOptions options;
  ClientRunner::ParseArgs(args, options, nullptr);
  int code =
      ClientRunner::Run(args, std::cout, std::cerr, [&options] { InstallServices(options); });
  client::TerminalInput::Stop();
  return code;
}
