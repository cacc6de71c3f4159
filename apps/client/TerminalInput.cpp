#include "TerminalInput.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"

namespace client {
namespace {

bool gStarted = false;
termios gSaved{};
int gSavedFlags = 0;
engine::Engine::ServiceToken gToken{};
std::string gPending;  // bytes of a key whose escape sequence has not fully arrived

void ReadKeys() {
  char buf[256];
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) break;
    gPending.append(buf, static_cast<size_t>(n));
  }
  const float x = engine::Device::ScreenWidth() / 2.0f;
  const float y = engine::Device::ScreenHeight() / 2.0f;
  size_t pos = 0;
  while (pos < gPending.size()) {
    size_t used = 0;
    auto key = engine::KeyGestures::Parse(std::string_view(gPending).substr(pos), &used);
    if (used == 0) break;
    pos += used;
    if (key != engine::KeyGestures::HostKey::None) {
      engine::KeyGestures::Execute(engine::KeyGestures::ActionFor(key, x, y));
    }
  }
  gPending.erase(0, pos);
}

}  // namespace

bool TerminalInput::Start() {
  if (gStarted || !::isatty(STDIN_FILENO)) return false;
  if (::tcgetattr(STDIN_FILENO, &gSaved) != 0) return false;
  termios raw = gSaved;
  raw.c_lflag &= ~(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
  gSavedFlags = ::fcntl(STDIN_FILENO, F_GETFL);
  ::fcntl(STDIN_FILENO, F_SETFL, gSavedFlags | O_NONBLOCK);
  gStarted = true;
  std::atexit([] { Stop(); });
  gToken = engine::Engine::AddFrameService(ReadKeys);
  return true;
}

void TerminalInput::Stop() {
  if (!gStarted) return;
  gStarted = false;
  engine::Engine::RemoveFrameService(gToken);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
  ::fcntl(STDIN_FILENO, F_SETFL, gSavedFlags);
}

}  // namespace client
