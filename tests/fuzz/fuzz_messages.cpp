// Fuzz target: the message decoder over every registered family. The first two bytes pick a
// message class (by its place in the registry), the rest is its body. A body that decodes must
// encode again and decode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/MessageRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::shared_ptr<const Net::Message>>* prototypes = [] {
    auto* list = new std::vector<std::shared_ptr<const Net::Message>>();
    for (const auto& [type, proto] : online::AllMsgs::All().All()) list->push_back(proto);
    return list;
  }();
  if (size < 2 || prototypes->empty()) return 0;
  std::size_t index = (std::size_t(data[0]) | (std::size_t(data[1]) << 8)) % prototypes->size();
  std::shared_ptr<Net::Message> msg = (*prototypes)[index]->create();
  Share::Octets body(std::vector<std::uint8_t>(data + 2, data + size),
                     Share::Octets::kDefaultCapacity);
  try {
    msg->unmarshal(body);
  } catch (const std::exception&) {
    return 0;
  }
  Share::Octets once;
  msg->marshal(once);
  std::shared_ptr<Net::Message> again = (*prototypes)[index]->create();
  Share::Octets copy(once);
  again->unmarshal(copy);
  Share::Octets twice;
  again->marshal(twice);
  if (!(once == twice) || !copy.is_empty()) std::abort();
  return 0;
}
