#pragma once
// WisdomMgr: the client's end of book study.
//   - It keeps the player's books as the server last sent them (SAllBooks, then SChangeBookInfo
//     book by book), by book id in the order of first insertion.
//   - It sends the seven requests (wisdom level, buy, may I study, start, time left, shorten,
//     confirm a shortening) and passes every answer on through WisdomEvent; the checks, the
//     texts and the sounds are the book study panel's.
//   - A confirmed shortening (CTwiceKillTime) is sent once until its answer, or until the
//     connection would have given up waiting for it, so a repeated confirmation spends nothing
//     twice.
//
// The books belong to the role: a logout or a change of role forgets them.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "features/minigames/wisdom/WisdomMsg.h"

// WisdomEvent: the answers of book study; the book study panel joins them while it shows.
class WisdomEvent {
 public:
  static engine::Event<const wisdom::msg::SCheckWisdom&> OnCheckWisdom;
  static engine::Event<const wisdom::msg::SBuyBook&> OnBuyBook;
  static engine::Event<const wisdom::msg::SPreStudy&> OnPreStudy;
  static engine::Event<> OnStartStudy;
  // The study time left, in seconds.
  static engine::Event<int> OnLeftStudyTime;
  // SKillTime's result.
  static engine::Event<int> OnKillTime;
  static engine::Event<> OnTwiceKillTime;
  // A book changed (it is in the manager).
  static engine::Event<> OnChangeBookInfo;
  static void Reset();
};

class WisdomMgr {
 public:
  using BookInfo = wisdom::msg::BookInfo;
  // The four category names' texts.
  static constexpr int TTS_JING = 9207, TTS_SHI = 9208, TTS_ZI = 9209, TTS_JI = 9210;

  static WisdomMgr& Instance();
  // Joins the nine server messages' handler lists (after the handlers already there).
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the books and a confirmation awaiting its answer.
  void ClearRoleState();

  // --- Requests ---------------------------------------------------------------------------
  void CheckWisdom();
  void BuyBook(int bookid);
  void PreStudy(int bookid);
  void StartStudy(int bookid);
  void LeftStudyTime(int bookId);
  void KillTime(int bookid, int itemid, int num);
  // False (nothing sent) while an earlier confirmation still awaits its answer.
  bool TwiceKillTime(int bookid, int itemid, int num);

  // --- Queries ----------------------------------------------------------------------------
  // The stored book, or nullptr.
  const BookInfo* GetBookInfo(int bookid) const;
  // Every book as (book id, record), in the order of first insertion.
  const std::vector<std::pair<std::int32_t, BookInfo>>& GetAllBookInfos() const {
    return mDicBookInfos;
  }
  // The books of a category, in the map's order (empty for a category without books).
  std::vector<BookInfo> GetCategoryBookInfos(int category) const;
  // The category's shown or spoken name; "" for a category outside 1..4.
  static std::string GetCatetoryName(int category, bool istts);
  // The id of the first cfg::BookLevelCfg row of that book and level in file order; 0 without.
  static int GetBookInsId(int bookid, int booklevel);

  // --- Handlers ---------------------------------------------------------------------------
  void OnSAllBooks(const wisdom::msg::SAllBooks& msg);
  void OnSChangeBookInfo(const wisdom::msg::SChangeBookInfo& msg);
  void OnSCheckWisdom(const wisdom::msg::SCheckWisdom& msg);
  void OnSBuyBook(const wisdom::msg::SBuyBook& msg);
  void OnSPreStudy(const wisdom::msg::SPreStudy& msg);
  void OnSStartStudy(const wisdom::msg::SStartStudy& msg);
  void OnSLeftStudyTime(const wisdom::msg::SLeftStudyTime& msg);
  void OnSKillTime(const wisdom::msg::SKillTime& msg);
  void OnSTwiceKillTime(const wisdom::msg::STwiceKillTime& msg);

 private:
  void removeHandlers();

  std::vector<std::pair<std::int32_t, BookInfo>> mDicBookInfos;
  // Real time until which a sent confirmation counts as awaiting its answer (0: none).
  double mTwiceKillUntil = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
