// notification.msg (module 0x03): notifications the server pushes at any time once connected,
// shown as a short alert, and a timed notice text that the client receives and ignores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace notification::msg {

// id: a strings-table text formatted with paramsList; below 1, message is shown instead.
struct Notification {
  std::int32_t id = 0;
  std::string message;
  std::vector<std::string> paramsList;
  static constexpr auto fields =
      engine::FieldList<&Notification::id, &Notification::message, &Notification::paramsList>{};
};

struct SNotification : Net::MessageOf<SNotification, 0x300000> {
  Notification notification;
  static constexpr auto fields = engine::FieldList<&SNotification::notification>{};
};

struct SNotice : Net::MessageOf<SNotice, 0x300001> {
  std::int32_t time = 0;
  std::string notice;
  static constexpr auto fields = engine::FieldList<&SNotice::time, &SNotice::notice>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace notification::msg
