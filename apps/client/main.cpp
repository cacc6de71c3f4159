// The client executable: the terminal host around the composition root (client::ClientRunner,
// which wires the subsystems and runs start-up). The host adds the keyboard as gestures.

#include <iostream>
#include <string>
#include <vector>

#include "TerminalInput.h"
#include "client/ClientRunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ClientOptions options;
  const bool parsed = ClientRunner::ParseArgs(args, options, nullptr);
  const bool keyboard = parsed && !options.headless && !options.help;
  int code = ClientRunner::Run(args, std::cout, std::cerr, [keyboard] {
    if (keyboard) client::TerminalInput::Start();
  });
  client::TerminalInput::Stop();
  return code;
}
