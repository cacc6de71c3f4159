// The store billing bridge: what reaches the host's billing object, on Android and off it, and
// the store's answers, taken only while a purchase waits for them; the desktop's stand-in for
// the store answers each purchase with its outcome.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AndroidHost.h"
#include "engine/DesktopStore.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/RechargeEvents.h"
#include "login/HostCallbacks.h"
#include "login/IAPBridge.h"

namespace iap_bridge_test {

namespace {

using V = std::vector<std::string>;

class IAPBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    engine::Resets::ResetAll();
    log = std::make_unique<engine::LogRecorder>();
  }
  void TearDown() override {
    log.reset();
    engine::Resets::ResetAll();
    engine::Device::Reset();
  }
  engine::AndroidHost& Host() { return engine::AndroidHost::Instance(); }

  // The store's billing class on the host: each call heard as "method arg...".
  void InstallStore(bool supported) {
    Host().DefineClass(GooglePlay_IAPBridge::kClassName, [this, supported] {
      auto store = std::make_shared<engine::HostObject>(GooglePlay_IAPBridge::kClassName);
      for (const char* m : {"Init", "RequstProduct", "BuyProduct"})
        store->Define(m, [this, m](const std::vector<engine::HostArg>& args) {
          std::string line = m;
          for (const auto& a : args) line += " " + std::get<std::string>(a);
          calls.push_back(line);
          return engine::HostResult{};
        });
      store->Define("IsIAPSupported", [supported](const std::vector<engine::HostArg>&) {
        return engine::HostResult{supported};
      });
      return store;
    });
  }

  std::unique_ptr<engine::LogRecorder> log;
  V calls;
};

TEST_F(IAPBridgeTest, OffAndroidNothingReachesTheHostAndPurchasesAreOff) {
  InstallStore(true);
  IAPBridge::InitIAp("SdkMessager", "");
  IAPBridge::SendBuyProduct("12", true);
  IAPBridge::RequstProducts({"a", "b"});
  EXPECT_FALSE(IAPBridge::IAPEnabeld());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Host().Calls().empty());
  EXPECT_EQ(GooglePlay_IAPBridge::getInstance().JavaObject(), nullptr);
  // Every request is logged all the same.
  EXPECT_TRUE(log->Contains("[IAPBridge]InitIAp:SdkMessager=="));
  EXPECT_TRUE(log->Contains("[IAPBridge]SendBuyProduct:12 isConsumable:True"));
  EXPECT_TRUE(log->Contains(R"([IAPBridge]RequstProducts:{"productIds":["a","b"]})"));
}

TEST_F(IAPBridgeTest, OnAndroidTheStoreGetsTheReceiverAndTheExactJsonTexts) {
  engine::Device::SetPlatform(engine::Platform::Android);
  InstallStore(true);
  IAPBridge::InitIAp("SdkMessager", "");
  EXPECT_TRUE(IAPBridge::IAPEnabeld());
  IAPBridge::SendBuyProduct("12", true);
  IAPBridge::RequstProducts({"a", "b"});
  GooglePlay_IAPBridge::getInstance().BuyProduct("7", false);
  EXPECT_EQ(calls, (V{"Init SdkMessager ", R"(BuyProduct {"productId":"12","isConsumable":true})",
                      R"(RequstProduct {"productIds":["a","b"]})",
                      R"(BuyProduct {"productId":"7","isConsumable":false})"}));
  EXPECT_TRUE(log->Contains("[GooglePlay_IAPBridge]构造 javaObject is not null"));
  EXPECT_TRUE(
      log->Contains(R"([GooglePlay_IAPBridge]BuyProduct：{"productId":"12","isConsumable":true})"));
}

TEST_F(IAPBridgeTest, AStoreThatCannotSellOrIsMissingTurnsPurchasesOff) {
  engine::Device::SetPlatform(engine::Platform::Android);
  InstallStore(false);
  EXPECT_FALSE(IAPBridge::IAPEnabeld());

  GooglePlay_IAPBridge::Reset();
  engine::AndroidHost::Reset();  // no billing class at all
  EXPECT_FALSE(IAPBridge::IAPEnabeld());
  IAPBridge::SendBuyProduct("12", true);
  EXPECT_TRUE(log->Contains("[GooglePlay_IAPBridge]构造 javaObject is null"));
}

// A purchase's answer arrives once: its event, then nothing for a repeated one.
TEST_F(IAPBridgeTest, TheStoresAnswerToAPurchaseIsHeardOnce) {
  engine::Device::SetPlatform(engine::Platform::Android);
  InstallStore(true);
  login::JoinHostCallbacks();
  std::vector<int> errors;
  RechargeEvents::OnGooglePayError.Add([&](int e) { errors.push_back(e); });
  IAPBridge::SendBuyProduct("12", true);
  Host().SendMessage("SdkMessager", "ProductBuyCancled", "12");
  Host().SendMessage("SdkMessager", "ProductBuyCancled", "12");
  Host().Pump();
  EXPECT_EQ(errors, (std::vector<int>{RechargeEvents::GooglePayCanceled}));
  EXPECT_TRUE(log->Contains("ProductBuyCancled answers no pending BuyProduct: dropped"));
  login::LeaveHostCallbacks();
}

// Off a phone host the stand-in sells: each purchase is answered, on the next pump and to the
// receiver named at Init, by the outcome queued for it or else the fallback, in the texts a
// host's billing object sends; the purchase road then carries them on (CGooglePay, the events).
TEST_F(IAPBridgeTest, TheDesktopStandInAnswersEachPurchaseWithItsOutcome) {
  using Outcome = engine::DesktopStore::Outcome;
  engine::DesktopStore::Install(GooglePlay_IAPBridge::kClassName);
  IAPBridge::InitIAp("Receiver", "");
  EXPECT_TRUE(IAPBridge::IAPEnabeld());
  V got;
  for (const char* m : {"ProductBuyComplete", "ProductBuyCancled", "ProductBuyFailed"})
    Host().RegisterReceiverMethod("Receiver", m, [&got, m](const std::string& arg) {
      got.push_back(std::string(m) + " " + arg);
    });
  struct Case {
    std::optional<Outcome> queued;
    const char* product;
    std::string heard;
  };
  const Case cases[] = {
      {Outcome::Complete, "30841",
       R"(ProductBuyComplete {"productId":"30841","signature":"unsigned","signedData":)"
       R"("{\"orderId\":\"desktop-1\",\"productId\":\"30841\",\"purchaseState\":0}"})"},
      {Outcome::Cancel, "30842", "ProductBuyCancled 30842"},
      {Outcome::Fail, "30843",
       R"(ProductBuyFailed {"error":"the purchase failed","productId":"30843"})"},
      {std::nullopt, "30844", "ProductBuyCancled 30844"},  // the fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    got.clear();
    if (c.queued) engine::DesktopStore::Queue(*c.queued);
    IAPBridge::SendBuyProduct(c.product, true);
    EXPECT_TRUE(got.empty());  // a store answers later, never inside the call
    Host().Pump();
    EXPECT_EQ(got, V{c.heard});
  }
  EXPECT_EQ(engine::DesktopStore::Purchases(), 4);
}

}  // namespace

}  // namespace iap_bridge_test
