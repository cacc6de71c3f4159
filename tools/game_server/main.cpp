// game_server: the local game server of the sample world, for the run command and the
// scenario tests (see common/GameServer.h for what it answers). It listens on 127.0.0.1 only
// until it is stopped (SIGINT or SIGTERM).
//
//   game_server [--port N] [--data DIR] [--world DIR] [--keep-alive SECONDS]
//               [--voice-clip ID]... [--gm-account FILE]
//
// --port 7000 by default, where the sample's server list points; --port 0 lets the system
// choose. --data holds "accounts.json" (default: build/game_server beside the program's
// folder); --world is the sample world (default: data/sample of the source tree). The first
// line on standard output is "game_server listening on 127.0.0.1:PORT"; log lines follow.
// --gm-account names the sample's test account file (common/TestAccount.h): its user id is a
// game-master account when the file says so.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/GameServer.h"
#include "common/TestAccount.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
  gStop = 1;
}

std::filesystem::path ProgramDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

int Usage() {
  std::cerr << "usage: game_server [--port N] [--data DIR] [--world DIR] [--keep-alive SECONDS]\n"
               "                   [--voice-clip ID]... [--gm-account FILE]\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  tools::GameServer::Options opt;
  // build/tools/game_server: the build folder is two levels up, the source tree three.
  const std::filesystem::path dir = ProgramDir();
  opt.dataDir = dir.parent_path() / "game_server";
  opt.worldDir = dir.parent_path().parent_path() / "data" / "sample";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    std::string v = argv[++i];
    if (a == "--port") {
      char* end = nullptr;
      long port = std::strtol(v.c_str(), &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return Usage();
      opt.port = static_cast<std::uint16_t>(port);
    } else if (a == "--data") {
      opt.dataDir = v;
    } else if (a == "--world") {
      opt.worldDir = v;
    } else if (a == "--voice-clip") {
      opt.voiceClips.push_back(v);
    } else if (a == "--gm-account") {
      std::string error;
      auto account = tools::ReadTestAccount(v, &error);
      if (!account) {
        std::cerr << "game_server: " << error << "\n";
        return 2;
      }
      if (account->gm) opt.gmUsers.insert(account->userId);
    } else if (a == "--keep-alive") {
      char* end = nullptr;
      opt.keepAliveSeconds = std::strtod(v.c_str(), &end);
      if (*end != '\0' || opt.keepAliveSeconds < 0) return Usage();
    } else {
      return Usage();
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);
  // Lines logged while starting wait until the port is printed: that line comes first.
  std::mutex mutex;
  std::vector<std::string> early;
  bool listening = false;
  opt.log = [&](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    if (listening)
      std::cout << line << "\n" << std::flush;
    else
      early.push_back(line);
  };
  tools::GameServer server(opt);
  if (!server.Start()) {
    for (const auto& line : early) std::cerr << line << "\n";
    std::cerr << "game_server: " << server.Error() << "\n";
    return 1;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    std::cout << "game_server listening on 127.0.0.1:" << server.Port() << "\n";
    for (const auto& line : early) std::cout << line << "\n";
    std::cout << std::flush;
    listening = true;
  }
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
