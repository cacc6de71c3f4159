#pragma once
// HttpUtil: the two fire-and-forget HTTP routines of the client, GET and POST.
//
// Each returns a resumable routine that sends one request through the engine's HTTP layer and
// ends when the request has completed; the caller starts it, usually with
// Utils::StartConroutine so that it outlives every panel. The request runs off the main
// thread, so a frame never waits for it. Whoever wants the outcome (success, status, body)
// passes an Outcome, which is filled on the main thread when the routine ends; the usage
// statistics pass none and so drop every answer and every failure.
//
// Every request carries a total time-out (kTimeoutMs): a server that never answers ends the
// routine with a failure instead of holding it for the rest of the run. It keeps the engine's
// limits too (engine/Http.h): an answer over 1 MiB, or a redirect off the address policy, ends
// it with a failure whose text is the outcome's error (and the log's, for a POST).
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/Http.h"
#include "engine/Routine.h"

class HttpUtil {
 public:
  static constexpr int kTimeoutMs = 30000;

  struct Outcome {
    bool done = false;     // the routine has ended (completed, failed or timed out)
    bool success = false;  // completed with a 2xx status
    int status = 0;        // the answer's status, 0 when none arrived
    std::string body;      // the answer's body as text
    std::string error;     // why it failed: the transport's text or "HTTP " + status
  };
  using OutcomePtr = std::shared_ptr<Outcome>;

  // GET of url; the answer goes to outcome when one is given, else nowhere.
  static engine::Routine SendGet(std::string url, OutcomePtr outcome = {});
  // POST of the form fields to url; when it has completed, writes the error text, or when there
  // is none the answer's text, to the engine log as a plain message.
  static engine::Routine SendPost(std::string url, engine::HttpForm form,
                                  OutcomePtr outcome = {});

 private:
  static engine::Routine Run(engine::HttpRequest request, OutcomePtr outcome, bool logAnswer);
};
