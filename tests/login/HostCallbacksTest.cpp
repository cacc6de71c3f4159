// The host's answers that the login road joins: each answer of a pending request against the
// event it raises or the request it sends (read by the scripted game server), and what a
// malformed answer does instead. Every log line is recorded, so no secret may reach one.

#include <memory>
#include <string>
#include <vector>

#include "audio/Pinyin.h"
#include "engine/AndroidHost.h"
#include "engine/Log.h"
#include "hub/DealEvents.h"
#include "hub/FactionEvents.h"
#include "hub/FriendEvent.h"
#include "hub/RechargeEvents.h"
#include "hub/RecommendEvent.h"
#include "hub/RoleEvent.h"
#include "login/AuthMgr.h"
#include "login/HostCallbacks.h"
#include "login/LoginEvent.h"
#include "login/LoginMgr.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/GiftMsg.h"
#include "net/OnlineMsg.h"
#include "net/RechargeMsg.h"
#include "net/VrenkinfoMsg.h"
#include "shell/Settings.h"
#include "support/ScriptedGameServer.h"

namespace host_callbacks_test {

namespace {

using V = std::vector<std::string>;

// Each test starts with the callbacks joined, a fresh recorder and an event listener on every
// road. An answer is then judged by three traces: the lines in heard, the frames the scripted
// server reads, and the recorded log.
class HostCallbacksTest : public PanelTest {
 protected:
  // The recorder exists before the callbacks are joined, so anything logged while joining is
  // caught too. Muting does not hide entries from the recorder; the Logged checks depend on that.
  void SetUp() override {
    PanelTest::SetUp();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    login::JoinHostCallbacks();
    Pinyin::Reset();
    // The table holds just the four characters that the faction name cases are built from. The
    // letter in 张a is not among them.
    Pinyin::Instance().Load(std::string("zhang1张\nsan1三\nli3李\nsi4四\n"));
    Listen();
  }
  // The callbacks are left first, while the managers and the pinyin table they may use are still
  // in place. The base fixture, set up first, is taken down last.
  void TearDown() override {
    login::LeaveHostCallbacks();
    log.reset();
    Pinyin::Reset();
    AuthMgr::Reset();
    LoginMgr::Reset();
    PanelTest::TearDown();
  }

  // Every event an answer may raise, heard as one line each.
  void Listen() {
    // Both helpers return a lambda that holds its own copy of the label, because the string passed
    // in is gone once Listen returns.
    auto say = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
    // The generic parameter lets one helper serve events of different integer widths. The role id
    // 4200000000123 does not fit in 32 bits and must be heard unshortened.
    auto sayInt = [this](std::string what) {
      return [this, what](auto n) { heard.push_back(what + " " + std::to_string(n)); };
    };
    FriendEvent::OnStartSearch.Add(sayInt("search"));
    FriendEvent::OnCancelSearch.Add(say("search cancelled"));
    RecommendEvent::OnSetRecommendRoleId.Add(sayInt("recommend"));
    DealEvents::OnInputDealPriceEnd.Add(sayInt("price"));
    DealEvents::OnCancelInputDealPrice.Add(say("price cancelled"));
    DealEvents::OnInputDiamondNumberEnd.Add(sayInt("diamonds"));
    DealEvents::OnCancelInputDiamondNumber.Add(say("diamonds cancelled"));
    FactionEvents::OnChangeFactionName2.Add(
        [this](const std::string& n) { heard.push_back("faction name " + n); });
    FactionEvents::OnChangeFactionName.Add(sayInt("faction code"));
    FactionEvents::OnCancelChangeFactionName.Add(say("faction cancelled"));
    RoleEvent::OnCancelInputGiftCode.Add(say("gift cancelled"));
    RoleEvent::OnCancelInputVrenkInfo.Add(say("vrenk cancelled"));
    LoginEvent::OnWXLoginErrCode.Add(sayInt("wx login"));
    LoginEvent::OnWXLoginSuccess.Add(say("wx login success"));
    RechargeEvents::OnWXPayErrCode.Add(sayInt("wx pay"));
    RechargeEvents::OnAlipayCode.Add(sayInt("alipay"));
    RechargeEvents::OnIOSPayFailed.Add(say("ios failed"));
    RechargeEvents::OnIOSPayError.Add(sayInt("ios error"));
    RechargeEvents::OnIOSPayCanceled.Add(say("ios cancelled"));
    RechargeEvents::OnGooglePayError.Add(sayInt("store"));
  }

  // The host answers `request` with answer(arg), as after the client asked.
  V Answer(const std::string& request, const std::string& answer, const std::string& arg) {
    engine::AndroidHost::Instance().AnswerRequest(request, answer, arg);
    // A frame runs before heard is read, so an answer that is delivered by the pump rather than
    // inside the call is still caught.
    Pump(1);
    // Handing the lines out also empties the member, so each answer is seen alone and an empty
    // result means that this answer raised nothing.
    return std::exchange(heard, {});
  }

  // The credentials are set before connecting, and the wait for CLoginNew shows that the client
  // has reached its login before a test sends anything. A failed ASSERT ends this helper, not the
  // test that called it.
  void Connect() {
    AuthMgr::Ins().SetAuth("user-1", "session-key");
    OnlineMgr::Ins().Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }
  // The requests of class M the server read up to a keep-alive sent behind them.
  template <class M>
  std::vector<M> Sent() {
    // Frames on one connection arrive in order, so once this marker is read, everything sent
    // earlier has been read as well. An empty result therefore proves that nothing of type M was
    // sent, without relying on a timeout.
    OnlineMgr::Ins().Send(online::msg::KeepAlive());
    std::vector<M> found;
    while (auto frame = server.ReadFrame()) {
      if (frame->type == online::msg::KeepAlive::TYPE) return found;
      // Frames of other types are consumed and lost here. A test that needs two message types must
      // call Sent after each step, not twice after both.
      if (frame->type != M::TYPE) continue;
      M m;
      Share::Octets body(frame->body, Share::Octets::kDefaultCapacity);
      m.unmarshal(body);
      found.push_back(m);
    }
    // FAIL and ASSERT cannot be used in a function that returns a value, so the failure is added
    // and the frames found so far are returned.
    ADD_FAILURE() << "the server read no end mark";
    return found;
  }
  // This is a case-sensitive substring search over everything recorded since SetUp. A match does
  // not tell which step logged it.
  bool Logged(const std::string& part) {
    for (const auto& e : log->Entries())
      if (e.message.find(part) != std::string::npos) return true;
    return false;
  }

  testsupport::ScriptedGameServer server;
  std::unique_ptr<engine::LogRecorder> log;
  V heard;
};

TEST_F(HostCallbacksTest, EachAnswerRaisesItsEventAndTextThatIsNoNumberCountsAsCancel) {
  struct Case {
    const char* request;
    const char* answer;
    const char* arg;
    V heard;
  };
  // The rows sit on the edges of each rule. 2147483647 is the largest 32-bit value and passes,
  // while 2147483648 cancels. Twenty nines overflow even 64 bits, and a role id of 0 cancels as
  // well. For faction names, 张 is too short and gives 3, and 张a has an accepted length but a bad
  // character and gives 2. The eight-character name also contains a letter yet gives 3, so length
  // is judged before characters. Unreadable codes fall back per road: -2 for both WeChat codes,
  // 6001 for Alipay.
  const Case cases[] = {
      {"SearchPlayerByRoleId", "SearchPlayer", "4200000000123", {"search 4200000000123"}},
      {"SearchPlayerByRoleId", "SearchPlayer", " 7 ", {"search 7"}},
      {"SearchPlayerByRoleId", "SearchPlayer", "abc", {"search cancelled"}},
      {"SearchPlayerByRoleId", "SearchPlayer", "0", {"search cancelled"}},
      {"SearchPlayerByRoleId", "SearchPlayer", "99999999999999999999", {"search cancelled"}},
      {"SearchPlayerByRoleId", "SearchPlayerCanceled", "", {"search cancelled"}},
      {"SetRecommend", "SetRecommend", "77", {"recommend 77"}},
      {"SetRecommend", "SetRecommend", "-3", {"recommend -1"}},
      {"SetRecommend", "SetRecommendCanceled", "", {"recommend -1"}},
      {"InputDealPrice", "InputDealPriceEnd", "250", {"price 250"}},
      {"InputDealPrice", "InputDealPriceEnd", "12.5", {"price cancelled"}},
      {"InputDealPrice", "InputDealPriceEnd", "-1", {"price cancelled"}},
      {"InputDealPrice", "InputDealPriceEnd", "2147483648", {"price cancelled"}},
      {"InputDealPrice", "InputDealPriceCanceled", "", {"price cancelled"}},
      {"InputDiamondNumber", "InputDiamondNumberEnd", "2147483647", {"diamonds 2147483647"}},
      {"InputDiamondNumber", "InputDiamondNumberEnd", "", {"diamonds cancelled"}},
      {"InputDiamondNumber", "InputDiamondNumberCanceled", "", {"diamonds cancelled"}},
      {"ChangeFactionName", "ChangeFactionNameInputEnd", "张三李四", {"faction name 张三李四"}},
      {"ChangeFactionName", "ChangeFactionNameInputEnd", "张a", {"faction code 2"}},
      {"ChangeFactionName", "ChangeFactionNameInputEnd", "张", {"faction code 3"}},
      {"ChangeFactionName", "ChangeFactionNameInputEnd", "张三李四张三a李", {"faction code 3"}},
      {"ChangeFactionName", "ChangeFactionNameCanceled", "", {"faction cancelled"}},
      {"InputGiftCode", "InputGiftCodeCanceled", "", {"gift cancelled"}},
      {"InputVrenk2Info", "InputVrenkInfoCanceled", "", {"vrenk cancelled"}},
      // An answer with nothing entered counts as the cancel: what the dialog opened from comes
      // back.
      {"InputGiftCode", "GiftCodeInputEnd", "", {"gift cancelled"}},
      {"InputVrenk2Info", "VrenkInfoInputEnd", "~", {"vrenk cancelled"}},
      {"WXLogin", "WXLoginRespErrorCode", "-4", {"wx login -4"}},
      {"WXLogin", "WXLoginRespErrorCode", "oops", {"wx login -2"}},
      {"WXLogin", "GetWXUserInfo", "{not json", {"wx login -1"}},
      {"WXPay", "WXPayRespErrorCode", "0", {"wx pay 0"}},
      {"WXPay", "WXPayRespErrorCode", "bad", {"wx pay -2"}},
      {"AlipaySubmitOrder", "AlipayResult", "9000", {"alipay 9000"}},
      {"AlipaySubmitOrder", "AlipayResult", "", {"alipay 6001"}},
      // The App Store's answers ask for no request of this client.
      {"", "IOSPayFailed", "x", {"ios failed"}},
      {"", "IOSPayError", "3", {"ios error 3"}},
      {"", "IOSPayError", "x", {"ios cancelled"}},
      {"", "IOSPayCanceled", "", {"ios cancelled"}},
      {"RequstProduct", "ProductRequestFail", "no network", {"store -3"}},
      {"RequstProduct", "RecieveProductInfos", "", {}},
      {"RequstProduct", "RecieveProductInfos", "[", {}},
      {"BuyProduct", "ProductBuyFailed", R"({"productId":"12","error":"declined"})", {"store -1"}},
      {"BuyProduct", "ProductBuyFailed", "{", {"store -1"}},
      {"BuyProduct", "ProductBuyCancled", "12", {"store -2"}},
      {"BuyProduct", "ProductBuyComplete", "{", {"store -1"}},
      {"BuyProduct", "ProductBuyComplete", R"({"productId":"12"})", {"store -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + "(" + c.arg + ")");
    // EXPECT lets the remaining rows run after a mismatch, and the trace above names the answer
    // that failed.
    EXPECT_EQ(Answer(c.request, c.answer, c.arg), c.heard);
  }
  EXPECT_TRUE(Logged("[SdkMessager.SearchPlayer] not a number in range: taken as cancelled"));
  EXPECT_TRUE(Logged("[SdkMessager.WXPayRespErrorCode]  code=bad"));
  EXPECT_TRUE(Logged("[SdkMessager.AlipayResult]  resultStatus=9000"));
  // The product 12 and the reason come from the JSON of the ProductBuyFailed row, so this also
  // shows that the text was parsed and not just rejected.
  EXPECT_TRUE(Logged("[IAPMessage]购买失败:12 错误信息declined"));
  EXPECT_TRUE(Logged("[IAPMessage]购买取消12"));
}

TEST_F(HostCallbacksTest, TheWeChatProfileIsKeptAndAnnounced) {
  // This local hides the fixture's member of the same name, which Answer has just emptied.
  const V heard = Answer("WXLogin", "GetWXUserInfo",
                         R"({"openid":"o-1","unionid":"u-1","sex":2,"nickname":"小李",)"
                         R"("city":"杭州","province":"浙江","language":"zh_CN"})");
  EXPECT_EQ(heard, (V{"wx login success"}));
  const auto& info = Settings::Instance().GetWXUserInfo();
  EXPECT_EQ(info.openId, "o-1");
  EXPECT_EQ(info.unionId, "u-1");
  EXPECT_EQ(info.sex, 2);
  EXPECT_EQ(info.nickname, "小李");
  EXPECT_EQ(info.city, "杭州");
  EXPECT_EQ(info.province, "浙江");
  EXPECT_EQ(info.language, "zh_CN");
  // The open id is stored in the settings but counts as a secret for the log.
  EXPECT_FALSE(Logged("o-1"));
}

TEST_F(HostCallbacksTest, TheRequestsSentForAnswersCarryTheirTextAndNoSecretIsLogged) {
  Connect();
  auto& host = engine::AndroidHost::Instance();
  // The gift code goes upper-cased; an empty one sends nothing (and counts as the cancel).
  host.AnswerRequest("InputGiftCode", "GiftCodeInputEnd", "");
  // AnswerRequest plays the request along with its answer, so this second answer is not dropped as
  // unasked. Both are handled before the server's frames are read, and a count of exactly one
  // shows that the empty code sent nothing.
  host.AnswerRequest("InputGiftCode", "GiftCodeInputEnd", "vip-2a");
  Pump(1);
  auto gifts = Sent<operation::gift::msg::CGetGift>();
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0].code, "VIP-2A");
  EXPECT_TRUE(Logged("[SdkMessager.GiftCodeInputEnd] code length is 0"));

  // The separator alone is no entry; anything longer goes whole.
  host.AnswerRequest("InputVrenk2Info", "VrenkInfoInputEnd", "~");
  host.AnswerRequest("InputVrenk2Info", "VrenkInfoInputEnd", "1~2~13800000000");
  Pump(1);
  auto infos = Sent<vrenkinfo::msg::CInputInfo>();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].phonenumber, "1~2~13800000000");
  EXPECT_TRUE(Logged("[SdkMessager.VrenkInfoInputEnd] code length is 0"));
  // These steps bypass Answer, so the lines of both have piled up. They are cleared by hand so
  // that the purchase below is checked against an empty list.
  EXPECT_EQ(heard, (V{"gift cancelled", "vrenk cancelled"}));
  heard.clear();

  // A completed purchase goes to the server with its signed data; nothing is awaited.
  host.AnswerRequest("BuyProduct", "ProductBuyComplete",
                     R"({"productId":"12","signedData":"sd-secret","signature":"sig-secret"})");
  Pump(1);
  auto pays = Sent<recharge::msg::CGooglePay>();
  ASSERT_EQ(pays.size(), 1u);
  EXPECT_EQ(pays[0].signedData, "sd-secret");
  EXPECT_EQ(pays[0].signature, "sig-secret");
  EXPECT_TRUE(heard.empty());

  // Receipts: read by label, empty values keep their places; a missing label sends nothing.
  struct Case {
    const char* text;
    bool sent;
    V fields;  // recharge, money, player, server, timestamp, userid, receipt
  };
  // The text has no separators: a value runs from its label to the next one, so
  // recharge=3money=600 yields 3 and 600. The receipt comes last and keeps its trailing ==. The
  // fourth row has all seven labels with the first two swapped and sends nothing, so their order
  // is fixed.
  const Case receipts[] = {
      {"recharge=3money=600player=42server=7timestamp=1700000000userid=u9receipt=R-secret==",
       true,
       {"3", "600", "42", "7", "1700000000", "u9", "R-secret=="}},
      {"recharge=3money=player=42server=7timestamp=1700000000userid=receipt=R-secret",
       true,
       {"3", "", "42", "7", "1700000000", "", "R-secret"}},
      {"recharge=3money=600player=42server=7timestamp=1userid=u9", false, {}},
      {"money=600recharge=3player=42server=7timestamp=1userid=u9receipt=R-secret", false, {}},
      {"", false, {}},
  };
  for (const Case& c : receipts) {
    SCOPED_TRACE(c.text);
    // Unlike a purchase or a gift code, a receipt is accepted without a pending request, so it is
    // sent as a plain message.
    host.SendMessage("SdkMessager", "CheckReceiptIsValid", c.text);
    Pump(1);
    auto sent = Sent<recharge::msg::CNewIosPay>();
    // This must be an ASSERT, because sent[0] is read below whenever a frame is expected.
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    const auto& p = sent[0];
    EXPECT_EQ((V{p.recharge, p.money, p.player, p.server, p.timestamp, p.userid, p.receipt}),
              c.fields);
  }
  EXPECT_TRUE(Logged("[SdkMessager.CheckReceiptIsValid] code length is 0"));
  EXPECT_TRUE(Logged("[SdkMessager.CheckReceiptIsValid] the receipt lacks one of its seven"));

  // An answer nobody asked for sends nothing.
  host.SendMessage("SdkMessager", "ProductBuyComplete",
                   R"({"productId":"12","signedData":"sd-secret","signature":"sig-secret"})");
  // This code appears in no other step, so finding it in the log would point to the dropped
  // answer.
  host.SendMessage("SdkMessager", "GiftCodeInputEnd", "vip-3b");
  Pump(1);
  EXPECT_TRUE(Sent<recharge::msg::CGooglePay>().empty());
  EXPECT_TRUE(Logged("ProductBuyComplete answers no pending BuyProduct: dropped"));

  // The loop runs last so that the recorder covers every step above. The gift code is listed in
  // both spellings because the search is case-sensitive, and the phone number stands alone so that
  // it is found even if logged without the rest of its entry.
  for (const char* secret :
       {"VIP-2A", "vip-2a", "13800000000", "sd-secret", "sig-secret", "R-secret", "vip-3b"})
    EXPECT_FALSE(Logged(secret)) << secret;
}

}  // namespace

}  // namespace host_callbacks_test
