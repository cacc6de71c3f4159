// Fuzz target: the message decoder over every family the client reads (AllFamilies.h: the network
// layer's own and those of the client's module table). The first two bytes pick a
// message class (by its place in the registry), the rest is its body. A body that decodes must
// encode again and decode to the same bytes. The body is also decoded into one object per class
// that keeps whatever earlier inputs left in it (as a pooled message does): it must fail or
// succeed as the fresh object does, and then encode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/AllFamilies.h"
#include "net/MessageRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::shared_ptr<const Net::Message>>* prototypes = [] {
    auto* list = new std::vector<std::shared_ptr<const Net::Message>>();
    for (const auto& [type, proto] : fuzzfamilies::All().All()) list->push_back(proto);
    return list;
  }();
  if (size < 2 || prototypes->empty()) return 0;
  std::size_t index = (std::size_t(data[0]) | (std::size_t(data[1]) << 8)) % prototypes->size();
  static std::vector<std::shared_ptr<Net::Message>>* reused = [] {
    auto* list = new std::vector<std::shared_ptr<Net::Message>>();
    for (const auto& proto : *prototypes) list->push_back(proto->create());
    return list;
  }();
  std::shared_ptr<Net::Message> msg = (*prototypes)[index]->create();
  Share::Octets body(std::vector<std::uint8_t>(data + 2, data + size),
                     Share::Octets::kDefaultCapacity);
  Share::Octets sameBody(body);
  bool reusedFailed = false;
  try {
    (*reused)[index]->unmarshal(sameBody);
  } catch (const std::exception&) {
    reusedFailed = true;
  }
  try {
    msg->unmarshal(body);
  } catch (const std::exception&) {
    if (!reusedFailed) std::abort();
    return 0;
  }
  if (reusedFailed || !(body == sameBody)) std::abort();
  Share::Octets once;
  msg->marshal(once);
  Share::Octets fromReused;
  (*reused)[index]->marshal(fromReused);
  if (!(once == fromReused)) std::abort();
  std::shared_ptr<Net::Message> again = (*prototypes)[index]->create();
  Share::Octets copy(once);
  again->unmarshal(copy);
  Share::Octets twice;
  again->marshal(twice);
  if (!(once == twice) || !copy.is_empty()) std::abort();
  return 0;
}
