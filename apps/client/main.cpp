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
void InstallServices(bool keyboard, bool realDevices) {
  ui::Install();
  audio::Install(realDevices);
  shell::Install();
  if (keyboard) client::TerminalInput::Start();
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ClientOptions options;
  const bool parsed = ClientRunner::ParseArgs(args, options, nullptr);
  const bool keyboard = parsed && !options.headless && !options.help;
  const bool realDevices = parsed && !options.headless;
  int code = ClientRunner::Run(args, std::cout, std::cerr,
                               [keyboard, realDevices] { InstallServices(keyboard, realDevices); });
  client::TerminalInput::Stop();
  return code;
}
