/*
 * Adds the nine message types of notice.msg to the network's message registry in one call.
 */
#include "features/recharge/notice/NoticeMsg.h"

#include "net/MessageRegistry.h"

namespace notice::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<CNoticeReward, SNoticeReward, SNoticeAdd, SNoticeInfo, SNoticeTTS, SNoticeMessage,
                  SNoticeErrorMessage, CGetSystemTime, SGetSystemTime>();
}

}  // namespace notice::msg
