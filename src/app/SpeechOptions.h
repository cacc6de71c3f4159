#pragma once
// SpeechOptions: how the player wants to be spoken to, from the command line and the settings.
//
//   --speech auto|speechd|espeak|none  the speech engine. auto (the default): the desktop's
//                       speech-dispatcher when one runs (the player's own voice, rate and
//                       screen-reader settings apply), else the built-in espeak-ng voice, else
//                       none. speechd or espeak: that one, falling back the same way when it
//                       cannot start. none: silent; every line is still printed.
//   --speech-rate N     the speech speed, 1 (slow) to 10 (fast), set as the settings panel sets
//                       it (it is kept); the default speed is 5.
//   --voice NAME        a voice by its engine's own name: a speech-dispatcher synthesis voice,
//                       or an espeak-ng voice ("cmn", "en", ...). Default: the desktop's own
//                       voice with speech-dispatcher, Mandarin with espeak-ng.
//
// Without the option, the engine and the voice come from the settings "KEY_SPEECH_ENGINE" and
// "KEY_SPEECH_VOICE" of the preferences store (text values as above), else the defaults.
// ClientRunner parses the options and hands them to the audio layer where it installs the
// speech engine, and the speed to Settings, which applies it at Init.
//
// Main thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct SpeechOptions {
  static constexpr const char* KEY_SPEECH_ENGINE = "KEY_SPEECH_ENGINE";
  static constexpr const char* KEY_SPEECH_VOICE = "KEY_SPEECH_VOICE";

  std::string engine;  // empty: the setting, else "auto"
  int rate = 0;        // 1..10; 0: the saved speed
  std::string voice;   // empty: the setting, else the engine's default

  enum class Parsed { NotMine, Ok, Bad };
  // Reads the option at args[i], and its value (i then points at the value). NotMine for any
  // other argument; Bad, with the reason in *error, for a missing or wrong value.
  Parsed Parse(const std::vector<std::string>& args, std::size_t& i, std::string* error);
  // The lines --help shows for these options.
  static std::string Usage();

  // The engine ("auto", "speechd", "espeak" or "none") and the voice (may be empty), with the
  // settings filled in. A setting naming no engine counts as auto, with a log line.
  std::string EngineChoice() const;
  std::string VoiceChoice() const;
};

}  // namespace app
