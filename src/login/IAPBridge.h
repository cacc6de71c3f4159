// The store billing bridge: the client's side of in-app purchases through the Android store.
//
// IAPBridge is the static front the payment screen calls; it acts only on Android
// (engine::Device::IsAndroid), or where the desktop's stand-in for the store is installed
// (engine::DesktopStore), and logs every request. GooglePlay_IAPBridge holds the host's
// billing object (kClassName) and makes the host calls: "Init" (receiver name, public key),
// "IsIAPSupported", "RequstProduct" and "BuyProduct" with their JSON texts. Off Android nothing
// reaches the host and IAPEnabeld() is false
// (the stand-in aside).
//
// The store answers the receiver named at Init: the client names "SdkMessager"
// (PlatformMgr::MessagerName), where the store's answers are joined (HostCallbacks.h).
//
// Main thread only; the instance's creation is guarded all the same.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class HostObject;
}

class IAPBridge {
 public:
  // The store product ids to query, as JSON: {"productIds":[...]}.
  struct RequestSkuData {
    std::vector<std::string> productIds;
  };
  static std::string ToJson(const RequestSkuData& data);

  static void InitIAp(const std::string& goName, const std::string& publicKey);
  static bool IAPEnabeld();
  static void RequstProducts(const std::vector<std::string>& productIds);
  static void SendBuyProduct(const std::string& productId, bool isConsumable);
};

class GooglePlay_IAPBridge {
 public:
  static constexpr const char* kClassName = "com.brivant.oskarogoogle.GoogleMainActivity";

  // One purchase, as JSON: {"productId":"..","isConsumable":true}.
  struct BuyProductData {
    std::string productId;
    bool isConsumable = false;
  };
  static std::string ToJson(const BuyProductData& data);

  static GooglePlay_IAPBridge& getInstance();
  // Drops the instance (tests): the next getInstance builds a new one.
  static void Reset();

  void Init(const std::string& goName, const std::string& publicKey);
  bool IsIAPSupported();
  void RequestProducts(const std::string& jsonData);
  void BuyProduct(const std::string& productId, bool isConsumable);

  const std::shared_ptr<engine::HostObject>& JavaObject() const { return javaObject; }

 private:
  GooglePlay_IAPBridge();
  std::shared_ptr<engine::HostObject> javaObject;
};
