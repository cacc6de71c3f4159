// update_service: the local update server of the sample package, for the run command and the
// scenario tests. Serves the files of a folder (the version file, "install.txt", patch archives,
// the client package) on 127.0.0.1 below "/update/" until it is stopped (SIGINT or SIGTERM).
//
//   update_service --root build/sample_update [--port 8080] [--announce 1.0.1]
//
// Prints "update_service listening on 127.0.0.1:<port>" once it accepts connections; with
// --port 0 the system picks the port.
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "common/UpdateService.h"

int main(int argc, char** argv) {
  std::string root;
  std::string announce;
  int port = 8080;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (a == "--announce" && i + 1 < argc) {
      announce = argv[++i];
    } else {
      std::cerr << "usage: update_service --root DIR [--port N] [--announce a.b.c]\n";
      return 2;
    }
  }
  if (root.empty() || port < 0 || port > 65535) {
    std::cerr << "usage: update_service --root DIR [--port N] [--announce a.b.c]\n";
    return 2;
  }
  // The stop signals are taken by the wait below, not by whichever thread they hit.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  tools::UpdateService service(root, static_cast<std::uint16_t>(port), announce);
  if (!service.Start()) {
    std::cerr << "update_service: " << service.Error() << "\n";
    return 1;
  }
  std::cout << "update_service listening on 127.0.0.1:" << service.Port() << std::endl;
  int signal = 0;
  sigwait(&stop, &signal);
  service.Stop();
  return 0;
}
