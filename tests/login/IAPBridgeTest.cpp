// The store billing bridge: what reaches the host's billing object, on Android and off it, and
// the store's answers, taken only while a purchase waits for them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AndroidHost.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/RechargeEvents.h"
#include "login/HostCallbacks.h"
#include "login/IAPBridge.h"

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

}  // namespace
