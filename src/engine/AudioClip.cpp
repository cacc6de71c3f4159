/*
 * Turns an encoded sound file held in memory into interleaved float samples, and turns such
 * samples back into a 16-bit wave file. Decoding opens the bytes through libsndfile with callbacks
 * that share a read position, copies the frames out and closes the handle. Channel count and
 * sample rate are forced to usable values on the way in, so code that divides by them is safe from
 * zero.
 */
#include "engine/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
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

// The position is clamped to 0..size. With 100 bytes, an offset of -10 from the end gives 90, and
// a target of 130 gives 100.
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
  // A read near the end is cut short: at position 90 of 100 bytes, a request for 32 returns 10,
  // and the next returns 0.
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
  // Holds a view of the caller's bytes, not a copy. libsndfile keeps a pointer to this local, so
  // it must outlive the handle closed below.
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
  // Keeps just the frames really read: if 1000 stereo frames were announced and 900 arrive, 1800
  // floats remain.
  clip->samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * clip->channels);
  sf_close(snd);
  return clip;
}

std::vector<std::uint8_t> AudioClip::EncodeWave16(const AudioClip& clip, std::size_t frames) {
  const auto channels = static_cast<std::uint32_t>(std::max(1, clip.channels));
  const auto rate = static_cast<std::uint32_t>(std::max(1, clip.sampleRate));
  const std::size_t count = std::min(frames, clip.Frames()) * channels;
  const auto dataBytes = static_cast<std::uint32_t>(count * 2);
  // The header takes 44 bytes. For 100 stereo frames dataBytes is 400, the buffer 444, and the
  // RIFF size 436, which leaves out its own first 8 bytes.
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  std::size_t at = 0;
  auto text = [&out, &at](const char* four) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(four[i]);
  };
  // Writes the low byte first, as RIFF requires, whatever the machine's byte order.
  auto le = [&out, &at](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  text("RIFF");
  le(36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  le(16, 4);
  le(1, 2);  // PCM
  le(channels, 2);
  le(rate, 4);
  le(rate * channels * 2, 4);
  le(channels * 2, 2);
  le(16, 2);
  text("data");
  le(dataBytes, 4);
  for (std::size_t i = 0; i < count; ++i) {
    const float s = std::clamp(clip.samples[i], -1.f, 1.f);
    // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 rounds to
    // 16384.
    const auto v = static_cast<std::int16_t>(std::lround(s * 32767.f));
    le(static_cast<std::uint16_t>(v), 2);
  }
  return out;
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
