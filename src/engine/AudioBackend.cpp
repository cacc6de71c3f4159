/*
 * Holds the one backend the engine plays through. Get fills an empty holder with a fake on the
 * steady clock, Install swaps in another, and Reset empties it, so the next Get makes a fresh
 * fake.
 */
#include "engine/AudioBackend.h"

#include <chrono>

#include "engine/AudioBackendFake.h"
#include "engine/Resets.h"

namespace engine {

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  // Fixed by the first call, so the clock starts near 0 and never goes negative.
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend;
  return backend;
}

}  // namespace

ReverbParams ReverbParams::Neutral() {
  // Room and reverb at -10000 mB (silent), the rest at the I3DL2 defaults.
  ReverbParams p;
  p.values = {-10000.f, 0.f,    0.f,    1.49f, 0.83f, -10000.f, 0.007f,
              -10000.f, 0.011f, 5000.f, 250.f, 100.f, 100.f};
  return p;
}

AudioBackend& AudioBackend::Get() {
  auto& b = Current();
  if (!b) b = std::make_unique<AudioBackendFake>(SteadySeconds);
  return *b;
}

// Destroys the previous backend, so a reference kept from Get dangles afterwards.
void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  Current() = std::move(backend);
}

void AudioBackend::Reset() {
  Current().reset();
}
const engine::Resets::Entry kResetEntry("AudioBackend", engine::Resets::kEngine,
                                        &AudioBackend::Reset);

}  // namespace engine
