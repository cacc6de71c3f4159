#pragma once
// TTSInfo: one speech request of the speech controller, handed to the caller, who may hold it,
// wait on it (Wait) or attach a finish callback (OnFinish).
//
// A request that was refused, had an empty text or was rejected by the built-in synthesiser is
// finished at once with succeed false, and its OnFinish (attached after Synthesis returned)
// runs on the next frame, so nothing that waits for it hangs.

#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SpeechPriority.h"

class TTSController;

class TTSInfo : public std::enable_shared_from_this<TTSInfo> {
 public:
  using TTSInfoDelegate = std::function<void(const std::shared_ptr<TTSInfo>&)>;

  std::string id;    // utterance id, the decimal text of the utterance number
  std::string text;  // the text as spoken, markers removed
  engine::SpeechPriority priority = engine::SpeechPriority::Least;
  int duration = 0;  // estimated length in ms
  bool succeed = false;
  bool finished = false;
  bool sole = false;
  // The host's own line (HostSynthesis): it answers a key and gives way to any game line.
  bool host = false;
  // The line answers the player's key: a host line, or a game line begun after a key in that
  // key's frame (its panel's answer). Lines that answer no key (hints, notices, greetings) give
  // way to it: they do not cut it (shell/Turn).
  bool asked = false;
  // A line the player did not ask for (shell/Turn: an unasked line): any other game line cuts
  // it whatever the priorities, so that it never refuses a key's answer.
  bool yields = false;
  TTSInfoDelegate OnFinish;

  // A routine on the shared runner that ends as soon as finished is set (tested at once, then
  // at the end of every frame).
  engine::RoutineHandle Wait();
};

using TTSInfoPtr = std::shared_ptr<TTSInfo>;

// How long past its estimate a speech may run before whoever waits for its end goes on.
inline constexpr double kSpeechGraceSeconds = 3;

// co_await in a routine: resumes when the speech has finished, or after its estimate plus the
// grace when it never reports its end; yields whether it finished.
inline engine::UntilOr UntilSpoken(TTSInfoPtr info) {
  const double limit = info->duration / 1000.0 + kSpeechGraceSeconds;
  auto finished = [info] { return info->finished; };
  return engine::UntilOr(finished, limit);
}

// A routine that runs `then` once the speech has finished (at once without a speech), or after
// its estimate plus the grace, with a warning naming `who`, when it never reports its end.
inline engine::Routine AfterSpoken(TTSInfoPtr info, std::function<void()> then, std::string who) {
  if (info) {
    auto spoken = UntilSpoken(info);
    if (!co_await spoken)
      engine::Log::Warning("[" + who + "] the speech did not report its end; going on");
  }
  then();
}
