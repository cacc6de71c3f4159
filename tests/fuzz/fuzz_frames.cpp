// Fuzz target: the frame reader. The input is cut into reads (the first byte of each chunk says
// how long the chunk is) and pushed into a receive ring the way a session does, then decoded
// through a manager that knows every family the client reads (AllFamilies.h) and skips unknown
// types, as the connection manager does, into pooled message objects that earlier frames and
// inputs filled. Any failure ends the "session"; nothing may crash, hang or grow without bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/AllFamilies.h"
#include "net/Manager.h"
#include "net/MessagePool.h"
#include "net/MessageRegistry.h"
#include "net/Session.h"

namespace {

class FuzzManager : public Net::Manager {
 public:
  FuzzManager() : Net::Manager(64 * 1024) {
    for (const auto& [type, proto] : fuzzfamilies::All().All()) addMessageType(proto);
  }
  ~FuzzManager() override { Shutdown(); }
  void dispatchMessage(const std::shared_ptr<Net::Session>&,
                       const std::shared_ptr<Net::Message>& msg) override {
    // Encode what was read: a decoded message must always write cleanly.
    Share::Octets out;
    msg->marshal(out);
  }
  void onUnknownMessage(const std::shared_ptr<Net::Session>&, std::int32_t, std::int32_t size,
                        Share::Octets& buffer) override {
    buffer.pop_count(size);
  }

 protected:
  void OnAddSession(const std::shared_ptr<Net::Session>&) override {}
  void OnDelSession(const std::shared_ptr<Net::Session>&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzManager* manager = new FuzzManager();
  static Net::MessagePool* pool = new Net::MessagePool();
  Share::Octets ring(manager->IBufferCapacity());
  std::size_t pos = 0;
  try {
    while (pos < size) {
      std::size_t chunk = 1 + data[pos++] % 64;
      if (chunk > size - pos) chunk = size - pos;
      std::size_t copied = 0;
      while (copied < chunk) {
        int offset = 0, remain = 0;
        std::uint8_t* bytes = ring.getBytesForWrite(offset, remain);
        std::size_t n = std::min<std::size_t>(chunk - copied, static_cast<std::size_t>(remain));
        std::memcpy(bytes + offset, data + pos + copied, n);
        ring.push_count(static_cast<int>(n));
        copied += n;
      }
      pos += chunk;
      Net::Session::Decode(ring, *manager, nullptr, pool);
    }
  } catch (const std::exception&) {
    // The session would close here.
  }
  return 0;
}
