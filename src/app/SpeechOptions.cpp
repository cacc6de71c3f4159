/*
 * Reads the speech options and later resolves the engine and voice: command line first, then saved
 * preference, then default. Parse fills the fields that EngineChoice and VoiceChoice consult, and
 * an empty field means the option was not given.
 */
#include "app/SpeechOptions.h"

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace app {

namespace {

bool KnownEngine(const std::string& name) {
  return name == "auto" || name == "speechd" || name == "espeak" || name == "none";
}

}  // namespace

SpeechOptions::Parsed SpeechOptions::Parse(const std::vector<std::string>& args, std::size_t& i,
                                           std::string* error) {
  const std::string& a = args[i];
  if (a != "--speech" && a != "--speech-rate" && a != "--voice") return Parsed::NotMine;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return Parsed::Bad;
  };
  if (i + 1 >= args.size()) return fail(a + " needs a value");
  // Moves i onto the value even if that value is then refused; a missing value leaves i on the
  // option.
  const std::string& v = args[++i];
  if (a == "--speech") {
    if (!KnownEngine(v))
      return fail("--speech takes auto, speechd, espeak or none, got \"" + v + "\"");
    engine = v;
  } else if (a == "--speech-rate") {
    // One digit from 1 to 9 gives its number, so "7" becomes 7; "10" is matched whole. "0", "05"
    // and "11" all give 0 and are refused.
    int n = v.size() == 1 && v[0] >= '1' && v[0] <= '9' ? v[0] - '0' : v == "10" ? 10 : 0;
    if (n == 0) return fail("--speech-rate takes a speed from 1 to 10, got \"" + v + "\"");
    rate = n;
  } else {
    if (v.empty()) return fail("--voice needs a voice name");
    voice = v;
  }
  return Parsed::Ok;
}

std::string SpeechOptions::Usage() {
  return "  --speech ENGINE   auto (default: speech-dispatcher, else espeak-ng), speechd, espeak\n"
         "                    or none (silent; spoken lines are still printed)\n"
         "  --speech-rate N   speech speed from 1 (slow) to 10 (fast), kept as a setting;\n"
         "                    default 5\n"
         "  --voice NAME      a voice of the speech engine (speech-dispatcher or espeak-ng name)\n";
}

std::string SpeechOptions::EngineChoice() const {
  if (!engine.empty()) return engine;
  auto& prefs = engine::Preferences::Instance();
  if (!prefs.HasKey(KEY_SPEECH_ENGINE)) return "auto";
  std::string saved = prefs.GetString(KEY_SPEECH_ENGINE);
  // Saved text can hold anything, so it passes the same name check as the command line.
  if (KnownEngine(saved)) return saved;
  engine::Log::Warning("[SpeechOptions.EngineChoice] unknown speech engine \"" + saved +
                       "\" in the settings, using auto");
  return "auto";
}

// The name is not checked here; an empty result leaves the choice to the engine.
std::string SpeechOptions::VoiceChoice() const {
  if (!voice.empty()) return voice;
  auto& prefs = engine::Preferences::Instance();
  return prefs.HasKey(KEY_SPEECH_VOICE) ? prefs.GetString(KEY_SPEECH_VOICE) : std::string();
}

}  // namespace app
