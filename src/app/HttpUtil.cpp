/*
 * Sends a GET or POST through the engine's HTTP client and waits for its end frame by frame
 * without blocking. SendGet and SendPost only build the request; Run sets the time-out, waits and
 * fills the outcome. Only a POST is logged.
 */
#include "app/HttpUtil.h"

#include <exception>
#include <utility>

#include "engine/Log.h"

engine::Routine HttpUtil::SendGet(std::string url, OutcomePtr outcome) {
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Get;
  request.url = std::move(url);
  return Run(std::move(request), std::move(outcome), false);
}

engine::Routine HttpUtil::SendPost(std::string url, engine::HttpForm form, OutcomePtr outcome) {
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = std::move(url);
  request.form = std::move(form);
  return Run(std::move(request), std::move(outcome), true);
}

engine::Routine HttpUtil::Run(engine::HttpRequest request, OutcomePtr outcome, bool logAnswer) {
  request.totalTimeoutMs = kTimeoutMs;
  std::shared_ptr<engine::HttpCall> call;
  try {
    call = engine::Http::Client().Send(std::move(request));
  } catch (const std::exception& e) {
    // A request that could not be sent ends the routine as a failure too: status stays 0 and error
    // holds the exception's text.
    if (outcome) {
      outcome->error = e.what();
      outcome->done = true;
    }
    if (logAnswer) engine::Log::Info(e.what());
    co_return;
  }
  // A stopped routine takes its request with it.
  struct CancelOnStop {
    // Destroying a suspended routine destroys its locals, so this destructor cancels a call still
    // pending; after a normal end Done() is true and nothing is cancelled.
    std::shared_ptr<engine::HttpCall> call;
    ~CancelOnStop() {
      if (call && !call->Done()) call->Cancel();
    }
  } guard{call};
  // The raw pointer stays valid across the wait because call and guard both own the object.
  engine::HttpCall* pending = call.get();
  co_await engine::Until([pending] { return pending->Done(); });
  const engine::HttpResponse& result = pending->Result();
  if (outcome) {
    outcome->success = result.Ok();
    outcome->status = result.status;
    outcome->body = result.Text();
    outcome->error = result.FailureText();
    outcome->done = true;
  }
  if (logAnswer) engine::Log::Info(result.Ok() ? result.Text() : result.FailureText());
}
