#include "engine/DesktopStore.h"

#include <deque>
#include <memory>
#include <variant>
#include <vector>

#include "engine/AndroidHost.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {

struct State {
  bool installed = false;
  DesktopStore::Outcome fallback = DesktopStore::Outcome::Cancel;
  std::deque<DesktopStore::Outcome> queued;
  std::string receiver = "SdkMessager";
  int purchases = 0;
};

State& S() {
  static State s;
  return s;
}

std::string TextArg(const std::vector<HostArg>& args, std::size_t i) {
  if (i < args.size())
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

void Buy(const std::string& json) {
  State& s = S();
  ++s.purchases;
  auto parsed = Json::Parse(json);
  const std::string product = parsed ? Json::Get<std::string>(*parsed, "productId") : "";
  DesktopStore::Outcome outcome = s.fallback;
  if (!s.queued.empty()) {
    outcome = s.queued.front();
    s.queued.pop_front();
  }
  if (product.empty()) outcome = DesktopStore::Outcome::Fail;
  AndroidHost& host = AndroidHost::Instance();
  switch (outcome) {
    case DesktopStore::Outcome::Complete: {
      const std::string order = "desktop-" + std::to_string(s.purchases);
      const Json::Value signedData = {
          {"orderId", order}, {"productId", product}, {"purchaseState", 0}};
      const Json::Value answer = {{"productId", product},
                                  {"signedData", Json::Dump(signedData)},
                                  {"signature", "unsigned"}};
      Log::Info("[DesktopStore.BuyProduct] " + product + " bought, order " + order);
      host.SendMessage(s.receiver, "ProductBuyComplete", Json::Dump(answer));
      return;
    }
    case DesktopStore::Outcome::Cancel:
      Log::Info("[DesktopStore.BuyProduct] " + product + " cancelled");
      host.SendMessage(s.receiver, "ProductBuyCancled", product);
      return;
    case DesktopStore::Outcome::Fail:
      Log::Info("[DesktopStore.BuyProduct] " + product + " failed");
      host.SendMessage(s.receiver, "ProductBuyFailed",
                       Json::Dump(Json::Value{{"productId", product},
                                              {"error", product.empty() ? "no product named"
                                                                        : "the purchase failed"}}));
      return;
  }
}

}  // namespace

void DesktopStore::Install(const std::string& className, Outcome fallback) {
  State& s = S();
  s.installed = true;
  s.fallback = fallback;
  AndroidHost::Instance().DefineClass(className, [className] {
    auto store = std::make_shared<HostObject>(className);
    store->Define("Init", [](const std::vector<HostArg>& args) {
      const std::string receiver = TextArg(args, 0);
      if (!receiver.empty()) S().receiver = receiver;
      return HostResult{};
    });
    store->Define("IsIAPSupported", [](const std::vector<HostArg>&) { return HostResult{true}; });
    store->Define("RequstProduct", [](const std::vector<HostArg>&) { return HostResult{}; });
    store->Define("BuyProduct", [](const std::vector<HostArg>& args) {
      Buy(TextArg(args, 0));
      return HostResult{};
    });
    return store;
  });
}

bool DesktopStore::Installed() {
  return S().installed;
}

void DesktopStore::Queue(Outcome outcome) {
  S().queued.push_back(outcome);
}

int DesktopStore::Purchases() {
  return S().purchases;
}

void DesktopStore::Reset() {
  S() = State{};
}
const Resets::Entry kResetEntry("DesktopStore", Resets::kEngine, &DesktopStore::Reset);

}  // namespace engine
