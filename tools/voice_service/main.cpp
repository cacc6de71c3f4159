// voice_service: the local voice store of the sample package, for the run command and the
// scenario tests. Keeps the voice clips that clients upload in a folder and serves them back by
// id on 127.0.0.1 below "/voice/" until it is stopped (SIGINT or SIGTERM).
//
//   voice_service --root DIR [--port 8700] [--text TEXT] [--seed FILE]... [--record FILE]...
//
// --text gives the recognised text of every clip; each --seed FILE is stored before the service
// listens and its id printed as "voice_service seeded <id> from FILE"; each --record FILE is
// heard through a microphone that captures the sound file (as the client's --microphone
// does), and the capture stored as the client records a voice message (a 16-bit mono wave file
// at 8000 Hz), its id printed the same way. Prints
// "voice_service listening on http://127.0.0.1:<port>" once it accepts connections; with
// --port 0 the system picks the port.
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/DesktopVoiceKit.h"
#include "common/VoiceService.h"
#include "engine/AudioClip.h"
#include "engine/Microphone.h"

namespace {

int Usage() {
  std::cerr << "usage: voice_service --root DIR [--port N] [--text TEXT] [--seed FILE]...\n"
               "                     [--record FILE]...\n";
  return 2;
}

// The sound file heard through a microphone that captures it, as a voice message's recording:
// empty when the file cannot be read.
std::string RecordFrom(const std::string& file) {
  auto mic = engine::MicrophoneFile::Open(file, false);
  if (!mic) return {};
  auto clip =
      mic->Start(audio::DesktopVoiceKit::kMaxRecordSeconds, audio::DesktopVoiceKit::kRecordRate);
  mic->End();
  const std::vector<std::uint8_t> wave = engine::AudioClip::EncodeWave16(*clip, mic->Captured());
  return {wave.begin(), wave.end()};
}

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  int port = 8700;
  tools::VoiceServiceOptions options;
  std::vector<std::pair<std::string, bool>> seeds;  // a file, and whether it is recorded
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (a == "--text" && i + 1 < argc) {
      options.text = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      seeds.push_back({argv[++i], false});
    } else if (a == "--record" && i + 1 < argc) {
      seeds.push_back({argv[++i], true});
    } else {
      return Usage();
    }
  }
  if (root.empty() || port < 0 || port > 65535) return Usage();
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  tools::VoiceService service(root, static_cast<std::uint16_t>(port), options);
  if (!service.Start()) {
    std::cerr << "voice_service: " << service.Error() << "\n";
    return 1;
  }
  for (const auto& [seed, record] : seeds) {
    std::string bytes;
    if (record) {
      bytes = RecordFrom(seed);
    } else {
      std::ifstream in(seed, std::ios::binary);
      if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string id = bytes.empty() ? std::string() : service.Store(bytes);
    if (id.empty()) {
      std::cerr << "voice_service: cannot store " << seed << "\n";
      return 1;
    }
    std::cout << "voice_service seeded " << id << " from " << seed << std::endl;
  }
  std::cout << "voice_service listening on http://127.0.0.1:" << service.Port() << std::endl;
  int signal = 0;
  sigwait(&stop, &signal);
  service.Stop();
  return 0;
}
