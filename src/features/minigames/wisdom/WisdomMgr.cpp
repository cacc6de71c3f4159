/*
 * Keeps the player's books as the server last told them, sends the study requests and passes the
 * answers on as WisdomEvents. Init joins the handlers; the two messages about books change the
 * list, while the others are only forwarded, apart from the answer to TwiceKillTime, which also
 * ends the wait that blocks a second such request. Books sit in a vector of id and data pairs, one
 * per id, in the order they first came.
 */
#include "features/minigames/wisdom/WisdomMgr.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/MinigameTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace wisdom::msg;

engine::Event<const SCheckWisdom&> WisdomEvent::OnCheckWisdom{"WisdomEvent.OnCheckWisdom"};
engine::Event<const SBuyBook&> WisdomEvent::OnBuyBook{"WisdomEvent.OnBuyBook"};
engine::Event<const SPreStudy&> WisdomEvent::OnPreStudy{"WisdomEvent.OnPreStudy"};
engine::Event<> WisdomEvent::OnStartStudy{"WisdomEvent.OnStartStudy"};
engine::Event<int> WisdomEvent::OnLeftStudyTime{"WisdomEvent.OnLeftStudyTime"};
engine::Event<int> WisdomEvent::OnKillTime{"WisdomEvent.OnKillTime"};
engine::Event<> WisdomEvent::OnTwiceKillTime{"WisdomEvent.OnTwiceKillTime"};
engine::Event<> WisdomEvent::OnChangeBookInfo{"WisdomEvent.OnChangeBookInfo"};

// Drops the listeners of each event; an event added above needs its line here, or its listeners
// would outlive the reset.
void WisdomEvent::Reset() {
  OnCheckWisdom.Clear();
  OnBuyBook.Clear();
  OnPreStudy.Clear();
  OnStartStudy.Clear();
  OnLeftStudyTime.Clear();
  OnKillTime.Clear();
  OnTwiceKillTime.Clear();
  OnChangeBookInfo.Clear();
}

namespace {

// The two entries hand the Reset functions to engine::Resets under kFeatures, one for the
// listeners and one for the manager.
const engine::Resets::Entry kWisdomEventResetEntry{"WisdomEvent", engine::Resets::kFeatures,
                                                   &WisdomEvent::Reset};
const engine::Resets::Entry kWisdomMgrResetEntry{"WisdomMgr", engine::Resets::kFeatures,
                                                 &WisdomMgr::Reset};

// Stores the book under its id: in the place of the same id, else at the end. Answers whether
// the id was there already.
bool Store(std::vector<std::pair<std::int32_t, BookInfo>>& books, std::int32_t id,
           const BookInfo& info) {
  // The first match is enough, as the list holds an id only once.
  auto it = std::find_if(books.begin(), books.end(), [id](const auto& b) { return b.first == id; });
  if (it != books.end()) {
    it->second = info;
    return true;
  }
  books.emplace_back(id, info);
  return false;
}

}  // namespace

WisdomMgr& WisdomMgr::Instance() {
  static WisdomMgr ins;
  return ins;
}

void WisdomMgr::Init() {
  // Leaves the old handlers first, so a repeated Init does not handle each message twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&WisdomMgr::OnSAllBooks),
      Net::JoinHandler(&WisdomMgr::OnSChangeBookInfo),
      Net::JoinHandler(&WisdomMgr::OnSCheckWisdom),
      Net::JoinHandler(&WisdomMgr::OnSBuyBook),
      Net::JoinHandler(&WisdomMgr::OnSPreStudy),
      Net::JoinHandler(&WisdomMgr::OnSStartStudy),
      Net::JoinHandler(&WisdomMgr::OnSLeftStudyTime),
      Net::JoinHandler(&WisdomMgr::OnSKillTime),
      Net::JoinHandler(&WisdomMgr::OnSTwiceKillTime),
  };
}

void WisdomMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  // Emptied after the calls, so a second removal does nothing.
  leaveHandlers_.clear();
}

void WisdomMgr::Reset() {
  WisdomMgr& ins = Instance();
  // Has to come before the assignment, which would discard the leave functions uncalled and keep
  // the handlers joined. After a Reset the manager hears nothing until Init runs again.
  ins.removeHandlers();
  ins = WisdomMgr();
}

// Forgets the role's data only; the handlers stay joined for the next role.
void WisdomMgr::ClearRoleState() {
  mDicBookInfos.clear();
  mTwiceKillUntil = 0;
}

// --- Requests --------------------------------------------------------------------------------

void WisdomMgr::CheckWisdom() {
  // The template argument names the server message that answers the request; the other requests
  // follow the same pattern.
  OnlineMgr::Ins().Send<SCheckWisdom>(CCheckWisdom{});
}

void WisdomMgr::BuyBook(int bookid) {
  CBuyBook msg;
  msg.bookid = bookid;
  OnlineMgr::Ins().Send<SBuyBook>(msg);
}

void WisdomMgr::PreStudy(int bookid) {
  CPreStudy msg;
  msg.bookid = bookid;
  OnlineMgr::Ins().Send<SPreStudy>(msg);
}

void WisdomMgr::StartStudy(int bookid) {
  CStartStudy msg;
  msg.bookid = bookid;
  OnlineMgr::Ins().Send<SStartStudy>(msg);
}

void WisdomMgr::LeftStudyTime(int bookId) {
  CLeftStudyTime msg;
  msg.bookid = bookId;
  OnlineMgr::Ins().Send<SLeftStudyTime>(msg);
}

void WisdomMgr::KillTime(int bookid, int itemid, int num) {
  CKillTime msg;
  msg.bookid = bookid;
  msg.itemId = itemid;
  msg.num = num;
  OnlineMgr::Ins().Send<SKillTime>(msg);
}

// Allows one confirmation at a time. False means nothing was sent, as an earlier one is neither
// answered nor timed out; 0 in mTwiceKillUntil means none is pending.
bool WisdomMgr::TwiceKillTime(int bookid, int itemid, int num) {
  const double now = engine::Clock::RealTime();
  if (mTwiceKillUntil > 0 && now < mTwiceKillUntil) {
    engine::Log::Info("[WisdomMgr.TwiceKillTime] a confirmation awaits its answer");
    return false;
  }
  CTwiceKillTime msg;
  msg.bookid = bookid;
  msg.itemId = itemid;
  msg.num = num;
  // If the two delays add up to 20 s, a request at 100 blocks others until 120, or until its
  // answer comes. It is set before Send, so an answer handled during that call is not overwritten.
  mTwiceKillUntil = now + OnlineMgr::WaittingDelayTime + OnlineMgr::CloseWaittingDelayTime;
  OnlineMgr::Ins().Send<STwiceKillTime>(msg);
  return true;
}

// --- Queries ---------------------------------------------------------------------------------

const WisdomMgr::BookInfo* WisdomMgr::GetBookInfo(int bookid) const {
  // The pointer goes into the vector and holds only until the books change: a new book may move
  // the storage and a full list replaces it. An unknown id gives null.
  for (const auto& [id, info] : mDicBookInfos)
    if (id == bookid) return &info;
  return nullptr;
}

// Returns copies in list order, which stay valid when the books change; empty when the category
// has none.
std::vector<WisdomMgr::BookInfo> WisdomMgr::GetCategoryBookInfos(int category) const {
  std::vector<BookInfo> out;
  for (const auto& [id, info] : mDicBookInfos)
    if (info.category == category) out.push_back(info);
  return out;
}

std::string WisdomMgr::GetCatetoryName(int category, bool istts) {
  static constexpr int kNames[] = {TTS_JING, TTS_SHI, TTS_ZI, TTS_JI};
  // Categories count from 1 and the table from 0, so 3 reads the entry TTS_ZI; anything outside 1
  // to 4 gives an empty name.
  if (category < 1 || category > 4) return {};
  const int id = kNames[category - 1];
  return istts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

int WisdomMgr::GetBookInsId(int bookid, int booklevel) {
  const cfg::BookLevelCfg* row = cfg::BookLevelCfg::Find(bookid, booklevel);
  // 0 stands for a book and level without a row.
  return row != nullptr ? row->id : 0;
}

// --- Handlers --------------------------------------------------------------------------------

void WisdomMgr::OnSAllBooks(const SAllBooks& msg) {
  // Built aside and swapped in, so books the message does not list disappear. Ids 3, 5, 3 give two
  // books, 3 then 5, with the later data for 3. No event is raised.
  std::vector<std::pair<std::int32_t, BookInfo>> books;
  for (const BookInfo& info : msg.bookInfoList)
    if (Store(books, info.bookid, info))
      engine::Log::Error("[WisdomMgr.OnSAllBooks] book " + std::to_string(info.bookid) +
                         " listed twice: the later one kept");
  mDicBookInfos.swap(books);
}

void WisdomMgr::OnSChangeBookInfo(const SChangeBookInfo& msg) {
  // Stored before the event, so listeners that query the manager get the new data; the event
  // itself does not say which book changed. An id not yet in the list is added.
  Store(mDicBookInfos, msg.bookid, msg.bookinfo);
  WisdomEvent::OnChangeBookInfo.Raise();
}

void WisdomMgr::OnSCheckWisdom(const SCheckWisdom& msg) {
  WisdomEvent::OnCheckWisdom.Raise(msg);
}

void WisdomMgr::OnSBuyBook(const SBuyBook& msg) {
  WisdomEvent::OnBuyBook.Raise(msg);
}

void WisdomMgr::OnSPreStudy(const SPreStudy& msg) {
  WisdomEvent::OnPreStudy.Raise(msg);
}

void WisdomMgr::OnSStartStudy(const SStartStudy&) {
  WisdomEvent::OnStartStudy.Raise();
}

void WisdomMgr::OnSLeftStudyTime(const SLeftStudyTime& msg) {
  // Only the time is passed on and nothing is stored, so a listener that comes later has to ask
  // again.
  WisdomEvent::OnLeftStudyTime.Raise(msg.lefttime);
}

void WisdomMgr::OnSKillTime(const SKillTime& msg) {
  WisdomEvent::OnKillTime.Raise(msg.result);
}

void WisdomMgr::OnSTwiceKillTime(const STwiceKillTime&) {
  // Cleared before the event, so a listener may send the next confirmation at once.
  mTwiceKillUntil = 0;
  WisdomEvent::OnTwiceKillTime.Raise();
}
