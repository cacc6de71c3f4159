#pragma once
// WishingWellMgr: the client's end of the gold and silver wishing wells. It sends the five
// requests (a wish of 1 or 10, each pond's amount, each pond's win records) and passes every
// answer on unchanged through WishingWellEvent; the checks of price and purse, the texts and the
// sounds are the wishing-well panel's. It keeps one thing: what the last wish sent was paid with
// (propType), set when the wish is sent, by which the panel tells a gold draw from the others.
// A logout or a change of role forgets it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "features/minigames/wishingwell/WishingWellMsg.h"

// WishingWellEvent: the wells' answers; the wishing-well panel joins them while it shows.
class WishingWellEvent {
 public:
  // The gold pond's amount.
  static engine::Event<int> OnGoldPond;
  // The silver pond's amount.
  static engine::Event<int> OnSilverPond;
  static engine::Event<const wishingwell::msg::SWishingWellChouQu&> OnWishingWellChouQu;
  static engine::Event<const wishingwell::msg::SSilverWishingWellRecord&> OnSilverWishingWellRecord;
  static engine::Event<const wishingwell::msg::SGoldWishingWellRecord&> OnGoldWishingWellRecord;
  static void Reset();
};

class WishingWellMgr {
 public:
  static WishingWellMgr& Instance();
  // Joins the five server messages' handler lists (after the handlers already there).
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets what the last wish was paid with.
  void ClearRoleState() { mPropType = 0; }

  // `count` wishes paid with `proptype` (wishingwell::msg::PropType); propType is set first.
  void WishingWellChouQu(int proptype, int count);
  void GoldPond();
  void SilverPond();
  void GoldWishingWellRecord();
  void SilverWishingWellRecord();

  // What the last wish sent was paid with (0 before any).
  int propType() const { return mPropType; }

  // --- Handlers ---------------------------------------------------------------------------
  void OnSWishingWellChouQu(const wishingwell::msg::SWishingWellChouQu& msg);
  void OnSGoldPond(const wishingwell::msg::SGoldPond& msg);
  void OnSSilverPond(const wishingwell::msg::SSilverPond& msg);
  void OnSSilverWishingWellRecord(const wishingwell::msg::SSilverWishingWellRecord& msg);
  void OnSGoldWishingWellRecord(const wishingwell::msg::SGoldWishingWellRecord& msg);

 private:
  void removeHandlers();

  int mPropType = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
