#include "features/role/PasswordMsg.h"

#include "net/MessageRegistry.h"

namespace password::msg {

void detail::Forget(std::string& text) {
  // Through a volatile pointer, so the overwrite is not dropped as a dead store.
  volatile char* p = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SPasswordInfo, CPreparePassword, SPreparePassword, CPassword, SPassword,
                  CVerifyPassword, SVerifyPassword>();
}

}  // namespace password::msg
