/*
 * Passes a received message to its session's manager, sends replies on that same session and makes
 * type names readable.
 */
#include "net/Message.h"

#include <cxxabi.h>

#include <cstdlib>

#include "net/Manager.h"
#include "net/Session.h"

namespace Net {

void Message::dispatch() {
  if (!session) return;
  Manager* m = session->getManager();
  if (m == nullptr) return;
  // shared_from_this() needs the message to be owned by a shared_ptr already.
  m->dispatchMessage(session, shared_from_this());
}

void Message::sendResponse(const Message& msg) const {
  if (!session) throw NetException("not associate with a session");
  session->Send(msg);
}

std::string DemangledName(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && out != nullptr) ? std::string(out) : std::string(mangled);
  // The demangler allocates its result with malloc; free accepts the null of a failure.
  std::free(out);
  return name;
}

}  // namespace Net
