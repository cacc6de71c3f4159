// account_service: the local account service of the sample package, for the run command and
// the tests (see common/AccountService.h for what it answers).
//
//   account_service [--port N] [--files DIR] [--data DIR] [--mail-code CODE]
//                   [--sms-code CODE] [--test-token TOKEN]
//
// --data keeps the accounts and their tokens in DIR/accounts.json (in memory only without it).
// --port 0 lets the system choose; the first line on standard output is
// "account_service: listening on http://127.0.0.1:PORT", then one line per answered request.
// No secret is printed. Runs until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "common/AccountService.h"

int main(int argc, char** argv) {
  tools::AccountServiceOptions opt;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "account_service: " << name << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port")
      opt.port = static_cast<std::uint16_t>(std::atoi(value("--port").c_str()));
    else if (arg == "--files")
      opt.files = value("--files");
    else if (arg == "--data")
      opt.data = value("--data");
    else if (arg == "--mail-code")
      opt.mailCode = value("--mail-code");
    else if (arg == "--sms-code")
      opt.smsCode = value("--sms-code");
    else if (arg == "--test-token")
      opt.testToken = value("--test-token");
    else {
      std::cerr << "usage: account_service [--port N] [--files DIR] [--data DIR] "
                   "[--mail-code CODE] [--sms-code CODE] [--test-token TOKEN]\n";
      return 2;
    }
  }
  // The listening line comes first: what is logged before it (the stored accounts read at the
  // start) waits for it.
  static std::mutex out;
  static bool listening = false;
  static std::vector<std::string> early;
  opt.log = [](const std::string& line) {
    std::lock_guard<std::mutex> lock(out);
    if (!listening) {
      early.push_back(line);
      return;
    }
    std::cout << line << "\n" << std::flush;
  };
  // The stop signals are taken by the wait below, not by whichever thread they hit.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  tools::AccountService service(opt);
  if (!service.Start()) {
    std::lock_guard<std::mutex> lock(out);
    for (const std::string& line : early) std::cerr << line << "\n";
    std::cerr << "account_service: " << service.Error() << "\n";
    return 1;
  }
  {
    std::lock_guard<std::mutex> lock(out);
    std::cout << "account_service: listening on http://127.0.0.1:" << service.Port() << "\n";
    for (const std::string& line : early) std::cout << line << "\n";
    std::cout << std::flush;
    listening = true;
  }
  int signal = 0;
  sigwait(&stop, &signal);
  service.Stop();
  return 0;
}
