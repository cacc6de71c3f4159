// The client executable: the terminal host around the composition root (client::ClientRunner,
// which wires the subsystems and runs start-up). The host adds the terminal's keys and its
// prompts for the input dialogs.

#include <iostream>
#include <string>
#include <vector>

#include "TerminalInput.h"
#include "client/ClientRunner.h"
#include "client/HostKeys.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ClientOptions options;
  ClientRunner::ParseArgs(args, options, nullptr);
  int code = ClientRunner::Run(args, std::cout, std::cerr, [&options] {
    // A headless run without a frame count ends with its scripted input. Where keys are read,
    // the host's input dialogs are prompts; elsewhere nobody answers them and they cancel.
    if (client::TerminalInput::Start(options.headless, options.headless && options.frames < 0))
      client::HostKeys::PromptDialogs();
  });
  client::TerminalInput::Stop();
  return code;
}
