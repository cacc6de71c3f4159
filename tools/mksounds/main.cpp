// mksounds: makes the sample package's sounds.
//
//   mksounds SOUNDS.json PINYIN.txt OUT
//
// Each bundle of SOUNDS.json becomes OUT/<bundle path>, a resource bundle whose entries are
// 16-bit mono WAV files at 22050 Hz made from the descriptions (tone, sweep or smoothed noise,
// with a short fade at both ends). Every syllable of PINYIN.txt (a line: letters, tone digit,
// characters) becomes OUT/res/platform/audio/sound/synthesis/<syllable>.ab holding
// <syllable>.wav: the line's first character said by espeak-ng's Mandarin voice, for the
// built-in syllable synthesiser. The noise generator is seeded, so the output is the same on
// every run. Exit code 0 on success, 1 on any failure.

#include <espeak-ng/speak_lib.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Text.h"
#include "engine/Zip.h"

namespace {

// Applies to the described sounds only; the syllables keep the rate espeak_Initialize returns,
// which is why Wav takes the rate as a parameter.
constexpr int kRate = 22050;

// A kind other than tone, sweep or noise gives silence of the asked length. The generator comes in
// by reference and only noise draws from it, so adding, removing or lengthening one noise changes
// every noise made after it.
std::vector<float> Make(const engine::Json::Value& d, std::mt19937& rng) {
  std::string kind = engine::Json::Get<std::string>(d, "kind");
  double seconds = engine::Json::Get<double>(d, "seconds", 0.1);
  std::size_t n = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> s(n);
  double phase = 0;
  float smooth = 0;
  std::uniform_real_distribution<float> noise(-1.f, 1.f);
  for (std::size_t i = 0; i < n; ++i) {
    // Runs from 0 to just under 1, so a sweep stops a hair short of its "to" frequency.
    double t = static_cast<double>(i) / n;
    float v = 0;
    if (kind == "tone" || kind == "sweep") {
      double f = kind == "tone" ? engine::Json::Get<double>(d, "freq", 440)
                                : engine::Json::Get<double>(d, "from", 440) +
                                      (engine::Json::Get<double>(d, "to", 880) -
                                       engine::Json::Get<double>(d, "from", 440)) *
                                          t;
      // The phase is summed step by step, not computed from the time, so a sweep changes pitch
      // without jumps in the wave. At 440 Hz a step is about 0.125 radians.
      phase += 2 * M_PI * f / kRate;
      v = static_cast<float>(std::sin(phase));
    } else if (kind == "noise") {
      float a = static_cast<float>(engine::Json::Get<double>(d, "lowpass", 0.5));
      // Moves a fraction of the way to each new random value: 1 leaves the noise raw, smaller
      // values make it duller and quieter. With 0.5, a draw of 0.8 after 0 gives 0.4, which the
      // next line doubles.
      smooth += a * (noise(rng) - smooth);
      v = smooth * 2.f;
    }
    // The fade lasts 10 ms, 220.5 samples: sample 0 is silent and sample 110 is at about half.
    // Sounds under 20 ms never reach full level.
    double fade = std::min({1.0, i / (0.01 * kRate), (n - i) / (0.01 * kRate)});
    // A tone peaks at 0.5. The clamp keeps the range Wav relies on, even for a "lowpass" outside 0
    // to 1.
    s[i] = static_cast<float>(std::clamp(v * 0.5 * fade, -1.0, 1.0));
  }
  return s;
}

// The samples as a WAV file in memory.
std::vector<std::uint8_t> Wav(const std::vector<float>& samples, int rate) {
  std::vector<std::uint8_t> out;
  // Shifting writes the low byte first, as WAV requires, whatever the byte order of the machine.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header. For 100 samples the data
  // is 200 bytes, this field 236 and the file 244.
  put32(36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The format chunk: 16 bytes, PCM, one channel, sample rate, bytes per second, bytes per frame,
  // bits per sample. The order is fixed.
  put32(16);
  put16(1);
  put16(1);
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate * 2));
  put16(2);
  put16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(data);
  // Samples must lie within -1 to 1; beyond that the 16-bit value would wrap into a loud click.
  for (float f : samples)
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(f * 32767.f))));
  return out;
}

// Where OnSynth puts its samples. It points at a local of main's loop, so it is set only around
// espeak_Synth and cleared straight after.
std::vector<short>* gCollect = nullptr;
// Audio arrives in pieces, and the buffer belongs to espeak-ng, so each piece is appended as a
// copy. A null buffer marks the end; returning 0 lets synthesis go on.
int OnSynth(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && gCollect) gCollect->insert(gCollect->end(), wav, wav + count);
  return 0;
}

bool WriteBundle(const std::filesystem::path& file, const std::string& entry,
                 std::vector<std::uint8_t> bytes) {
  engine::ZipWriter zip;
  zip.AddBytes(entry, std::move(bytes));
  std::string error;
  std::filesystem::create_directories(file.parent_path());
  if (!zip.WriteTo(file, &error)) {
    std::cerr << "mksounds: cannot write " << file << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mksounds SOUNDS.json PINYIN.txt OUT\n";
    return 1;
  }
  std::filesystem::path out = argv[3];
  std::ifstream soundsFile(argv[1]);
  std::stringstream text;
  text << soundsFile.rdbuf();
  std::string error;
  auto doc = engine::Json::Parse(text.str(), &error);
  if (!doc || !doc->contains("bundles")) {
    std::cerr << "mksounds: " << argv[1] << " is not a sound description: " << error << "\n";
    return 1;
  }
  // One generator serves all bundles, so their order matters to the noise.
  std::mt19937 rng(20161818);
  for (auto it = (*doc)["bundles"].begin(); it != (*doc)["bundles"].end(); ++it) {
    engine::ZipWriter zip;
    for (const auto& d : *it) {
      std::string name = engine::Json::Get<std::string>(d, "name");
      if (name.empty()) {
        std::cerr << "mksounds: a sound of " << it.key() << " has no name\n";
        return 1;
      }
      zip.AddBytes(name, Wav(Make(d, rng), kRate));
    }
    std::filesystem::path file = out / it.key();
    std::filesystem::create_directories(file.parent_path());
    if (!zip.WriteTo(file, &error)) {
      std::cerr << "mksounds: cannot write " << file << ": " << error << "\n";
      return 1;
    }
  }

  // Synchronous output makes espeak_Synth return only after the callback has had all the audio, so
  // the samples can be read right after it. The last flag makes missing voice data an error return
  // instead of ending the process.
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0 || espeak_SetVoiceByName("cmn") != EE_OK) {
    std::cerr << "mksounds: espeak-ng with its Mandarin voice is needed for the syllables\n";
    return 1;
  }
  espeak_SetSynthCallback(OnSynth);
  espeak_SetParameter(espeakRATE, 220, 0);
  std::ifstream pinyin(argv[2]);
  std::string line;
  int made = 0;
  while (std::getline(pinyin, line)) {
    // The tone digit ends the syllable: "ma1 妈麻" gives "ma1" and, once blanks are dropped, "妈麻".
    // Lines without a digit, or with nothing after it, are skipped.
    std::size_t digit = line.find_first_of("0123456789");
    if (digit == std::string::npos) continue;
    std::string syllable = line.substr(0, digit + 1);
    std::string rest = line.substr(digit + 1);
    rest.erase(0, rest.find_first_not_of(" \t"));
    if (rest.empty()) continue;
    // The first character of the line.
    std::size_t len = 0;
    // The length is in bytes, not characters: 3 for "妈".
    engine::text::DecodeUtf8(rest, len);
    std::string character = rest.substr(0, len);
    std::vector<short> pcm;
    gCollect = &pcm;
    // The size counts the terminating zero, as espeak_Synth expects.
    espeak_Synth(character.c_str(), character.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, nullptr);
    gCollect = nullptr;
    std::vector<float> samples(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) samples[i] = pcm[i] / 32768.f;
    if (!WriteBundle(out / ("res/platform/audio/sound/synthesis/" + syllable + ".ab"),
                     syllable + ".wav", Wav(samples, rate)))
      return 1;
    ++made;
  }
  std::cout << "mksounds: " << made << " syllables\n";
  return 0;
}
