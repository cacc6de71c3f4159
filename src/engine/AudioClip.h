// AudioClip: decoded sound samples held in memory, shared by the sources that play them.
//
// Clips are decoded once from the bytes of a file (WAV, FLAC, OGG: whatever libsndfile reads)
// into 32-bit float samples, interleaved by channel. A clip is immutable after decoding and is
// passed around as a shared pointer, so a source keeps its clip alive while it plays even when
// the loader's cache drops it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 1;
  int sampleRate = 44100;
  std::vector<float> samples;  // interleaved, frames * channels values in -1..1

  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  // Length in seconds.
  float Length() const {
    return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.f;
  }

  // Decodes a sound file held in memory. Null (and a log line) when the bytes are not a sound
  // file libsndfile can read.
  static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes,
                                                 const std::string& name);
  // A 16-bit PCM wave file of the first `frames` frames (all when larger), each sample clamped
  // to -1..1; the bytes Decode reads back.
  static std::vector<std::uint8_t> EncodeWave16(const AudioClip& clip, std::size_t frames);
  // A clip made from samples already in memory (synthesised speech, tests).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int channels,
                                                      int sampleRate, std::vector<float> samples);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
