/*
 * Passes store requests to a billing object that lives on the host, and does nothing but log where
 * there is no such host. IAPBridge is the front: it packs the arguments and forwards them to the
 * single GooglePlay_IAPBridge, which is made on first use and creates the host object in its
 * constructor. Purchases and product lists are not returned from these calls; they arrive later as
 * the host answers handled in HostPayCallbacks.cpp.
 */
#include "login/IAPBridge.h"

#include "engine/AndroidHost.h"
#include "engine/DesktopStore.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace {

// Guards the making and dropping of the single instance, not the calls made on it.
std::mutex lockHelper;
// A local static, so the slot exists from its first use whatever the order of static
// initialisation.
std::unique_ptr<GooglePlay_IAPBridge>& Slot() {
  static std::unique_ptr<GooglePlay_IAPBridge> instance;
  return instance;
}

// A phone host, or the desktop's stand-in for the store: where the billing object lives.
bool BillingHost() {
  return engine::Device::IsAndroid() || engine::DesktopStore::Installed();
}

const char* NullText(const std::shared_ptr<engine::HostObject>& object) {
  return object ? "javaObject is not null" : "javaObject is null";
}

}  // namespace

// --- IAPBridge ---------------------------------------------------------------------------------

std::string IAPBridge::ToJson(const RequestSkuData& data) {
  // Two ids give {"productIds":["a","b"]}.
  engine::Json::Value json = engine::Json::Value::object();
  json["productIds"] = data.productIds;
  return engine::Json::Dump(json);
}

void IAPBridge::InitIAp(const std::string& goName, const std::string& publicKey) {
  engine::Log::Info("[IAPBridge]InitIAp:" + goName + "==" + publicKey);
  // The check comes first, so that without a billing host the instance is not even made.
  if (BillingHost()) GooglePlay_IAPBridge::getInstance().Init(goName, publicKey);
}

bool IAPBridge::IAPEnabeld() {
  return BillingHost() && GooglePlay_IAPBridge::getInstance().IsIAPSupported();
}

void IAPBridge::RequstProducts(const std::vector<std::string>& productIds) {
  const std::string json = ToJson(RequestSkuData{productIds});
  engine::Log::Info("[IAPBridge]RequstProducts:" + json);
  if (BillingHost()) GooglePlay_IAPBridge::getInstance().RequestProducts(json);
}

void IAPBridge::SendBuyProduct(const std::string& productId, bool isConsumable) {
  engine::Log::Info("[IAPBridge]SendBuyProduct:" + productId +
                    " isConsumable:" + (isConsumable ? "True" : "False"));
  if (BillingHost()) GooglePlay_IAPBridge::getInstance().BuyProduct(productId, isConsumable);
}

// --- GooglePlay_IAPBridge ----------------------------------------------------------------------

std::string GooglePlay_IAPBridge::ToJson(const BuyProductData& data) {
  // Keys in the record's order (the plain JSON value would sort them).
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // Gives {"productId":"a","isConsumable":true}; sorted keys would put isConsumable first.
  json["productId"] = data.productId;
  json["isConsumable"] = data.isConsumable;
  // Compact output on one line. Invalid UTF-8 in the id is replaced by a substitute character,
  // where the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

GooglePlay_IAPBridge::GooglePlay_IAPBridge() {
  // Without a billing host `javaObject` is not set here; the methods below test for the host again
  // before they use it.
  if (!BillingHost()) return;
  javaObject = engine::AndroidHost::Instance().NewObject(kClassName);
  engine::Log::Info(std::string("[GooglePlay_IAPBridge]构造 ") + NullText(javaObject));
}

GooglePlay_IAPBridge& GooglePlay_IAPBridge::getInstance() {
  // Held while the constructor runs, so the constructor must not call getInstance: the mutex is
  // not recursive and would lock itself out.
  std::lock_guard<std::mutex> lock(lockHelper);
  auto& slot = Slot();
  if (!slot) slot.reset(new GooglePlay_IAPBridge());
  return *slot;
}

// A reference obtained from getInstance earlier dangles after this; the next getInstance makes a
// new bridge with a new host object.
void GooglePlay_IAPBridge::Reset() {
  std::lock_guard<std::mutex> lock(lockHelper);
  Slot().reset();
}
// Constructed during static initialisation, which enters Reset without any call from this code.
const engine::Resets::Entry kResetEntry("GooglePlay_IAPBridge", engine::Resets::kLogin,
                                        &GooglePlay_IAPBridge::Reset);

void GooglePlay_IAPBridge::Init(const std::string& goName, const std::string& publicKey) {
  engine::Log::Info("[GooglePlay_IAPBridge]Init：" + goName + "=====" + publicKey);
  if (!BillingHost()) return;
  engine::AndroidHost::Instance().Call(javaObject, "Init", {goName, publicKey});
  engine::Log::Info(std::string("[GooglePlay_IAPBridge]") + NullText(javaObject));
}

bool GooglePlay_IAPBridge::IsIAPSupported() {
  // No billing host counts as purchases not supported.
  if (!BillingHost()) return false;
  return engine::AndroidHost::Instance().CallBool(javaObject, "IsIAPSupported");
}

void GooglePlay_IAPBridge::RequestProducts(const std::string& jsonData) {
  engine::Log::Info("[GooglePlay_IAPBridge]RequstProduct：" + jsonData);
  if (BillingHost()) engine::AndroidHost::Instance().Call(javaObject, "RequstProduct", {jsonData});
}

void GooglePlay_IAPBridge::BuyProduct(const std::string& productId, bool isConsumable) {
  const std::string json = ToJson(BuyProductData{productId, isConsumable});
  engine::Log::Info("[GooglePlay_IAPBridge]BuyProduct：" + json);
  // The outcome comes back as "ProductBuyComplete", "ProductBuyFailed" or "ProductBuyCancled",
  // which JoinPayCallbacks declares for this method name.
  if (BillingHost()) engine::AndroidHost::Instance().Call(javaObject, "BuyProduct", {json});
}
