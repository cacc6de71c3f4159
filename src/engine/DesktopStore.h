// DesktopStore: the store's billing object where no phone host provides one, so that the
// store's purchase road runs without a real store (headless tests, a desktop run that asks for
// it). Installed on the host under the billing class's name, it answers the billing bridge as a
// host's billing object does:
//   "Init"            keeps the receiver the answers go to (the first argument)
//   "IsIAPSupported"  true
//   "RequstProduct"   nothing: the stand-in has no catalogue to tell
//   "BuyProduct"      (the JSON text with "productId") answered on the next Pump by the next
//                     outcome queued (Queue), else by the installed fallback:
//     Complete  "ProductBuyComplete" {"productId", "signedData", "signature"}, the signed data
//               being the purchase as JSON {"orderId", "productId", "purchaseState": 0}; the
//               stand-in holds no key and signs nothing ("signature" says "unsigned"): the
//               server alone judges the purchase
//     Cancel    "ProductBuyCancled" with the product id
//     Fail      "ProductBuyFailed" {"productId", "error"}
// A purchase whose text names no product fails. While the stand-in is installed the client
// counts as a host with billing (IAPBridge). Its state is reset with the engine's.
//
// Main thread only.
#pragma once

#include <string>

namespace engine {

class DesktopStore {
 public:
  enum class Outcome { Complete, Cancel, Fail };

  // Defines the billing class `className` on the host; every purchase without a queued outcome
  // is answered `fallback`.
  static void Install(const std::string& className, Outcome fallback = Outcome::Cancel);
  static bool Installed();
  // The outcome of the next purchase not yet answered (outcomes queue in order).
  static void Queue(Outcome outcome);
  // Purchases asked of the stand-in so far.
  static int Purchases();
  static void Reset();
};

}  // namespace engine
