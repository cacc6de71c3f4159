#include "engine/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

// libsndfile reads from our memory block through these callbacks.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  sf_count_t target = offset;
  if (whence == SEEK_CUR) target = f->pos + offset;
  if (whence == SEEK_END) target = size + offset;
  f->pos = std::clamp<sf_count_t>(target, 0, size);
  return f->pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  sf_count_t n = std::clamp<sf_count_t>(size - f->pos, 0, count);
  if (n > 0) std::memcpy(ptr, f->bytes.data() + f->pos, static_cast<std::size_t>(n));
  f->pos += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t MemTell(void* user) {
  return static_cast<MemoryFile*>(user)->pos;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes,
                                                   const std::string& name) {
  MemoryFile file{bytes, 0};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  SNDFILE* snd = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (snd == nullptr) {
    Log::Error("[AudioClip.Decode] cannot decode " + name + ": " + sf_strerror(nullptr));
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = std::max(1, info.channels);
  clip->sampleRate = info.samplerate > 0 ? info.samplerate : 44100;
  clip->samples.resize(static_cast<std::size_t>(info.frames) * clip->channels);
  sf_count_t got = sf_readf_float(snd, clip->samples.data(), info.frames);
  clip->samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * clip->channels);
  sf_close(snd);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                        int sampleRate,
                                                        std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = std::max(1, channels);
  clip->sampleRate = sampleRate > 0 ? sampleRate : 44100;
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace engine
