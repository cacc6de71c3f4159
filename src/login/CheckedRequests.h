#pragma once
// The managers' request helpers: a refusal logged with its one line, and a checked request sent
// with or without an awaited reply, answering true (it went). Every manager that checks its
// requests before it sends them (the social managers, the faction) refuses and sends with these.

#include <string>

#include "engine/Log.h"
#include "login/OnlineMgr.h"
#include "net/Message.h"

namespace requests {

// Logs the refusal's line when `refused`; answers whether it did.
inline bool Refuse(bool refused, const std::string& line) {
  if (refused) engine::Log::Error(line);
  return refused;
}

// Sends a checked request awaiting its reply of class Reply; answers true (it went).
template <class Reply, class Request>
bool SendAwaiting(const Request& req) {
  OnlineMgr::Ins().Send<Reply>(req);
  return true;
}

// Sends a checked request that no reply answers; answers true (it went).
inline bool SendAlone(const Net::Message& req) {
  OnlineMgr::Ins().Send(req);
  return true;
}

}  // namespace requests
