/*
 * Keeps one prototype per type id and builds the shared list of all families on demand. Added
 * families wait in a function-local static until the first All() runs the three fixed Registers
 * and then theirs; later calls return the same registry until a reset drops it.
 */
#include "net/MessageRegistry.h"

#include <algorithm>
#include <mutex>

#include "net/DropMsg.h"
#include "net/GmMsg.h"
#include "net/OnlineMsg.h"

namespace Net {

void MessageRegistry::Add(std::shared_ptr<const Message> prototype) {
  if (!prototype) return;
  std::int32_t type = prototype->getType();
  // Checked first because emplace on a taken key would silently keep the old prototype and drop
  // the new one.
  if (byType.count(type) != 0) {
    throw NetException("duplicate message type: " + std::to_string(type));
  }
  byType.emplace(type, std::move(prototype));
}

std::shared_ptr<Message> MessageRegistry::Create(std::int32_t type) const {
  auto it = byType.find(type);
  if (it == byType.end()) return nullptr;
  return it->second->create();
}

}  // namespace Net

namespace online {

namespace {
struct AllState {
  std::vector<AllMsgs::Family> families;
  std::unique_ptr<Net::MessageRegistry> built;
};
AllState& State() {
  static AllState state;
  return state;
}
}  // namespace

void AllMsgs::AddFamily(Family family) {
  auto& fams = State().families;
  if (std::find(fams.begin(), fams.end(), family) == fams.end()) fams.push_back(family);
}

const Net::MessageRegistry& AllMsgs::All() {
  AllState& st = State();
  if (!st.built) {
    auto reg = std::make_unique<Net::MessageRegistry>();
    online::msg::Register(*reg);
    gm::msg::Register(*reg);
    drop::msg::Register(*reg);
    for (Family f : st.families) f(*reg);
    // Stored only after every family has registered: if a duplicate id throws, `built` stays null
    // and the next All() starts afresh.
    st.built = std::move(reg);
  }
  return *st.built;
}

void AllMsgs::Reset() {
  // Destroys the registry, so a reference All() returned earlier must not be used after this.
  State().built.reset();
}

void AllMsgs::ResetFamilies() {
  State().families.clear();
  State().built.reset();
}

}  // namespace online
