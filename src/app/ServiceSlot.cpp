/*
 * Passes app::NotAvailable calls on to the engine's function, arguments unchanged.
 */
#include "app/ServiceSlot.h"

#include "engine/NotAvailable.h"

namespace app {

void NotAvailable(const std::string& what, const std::string& detail) {
  engine::NotAvailable(what, detail);
}

}  // namespace app
