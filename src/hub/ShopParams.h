#pragma once
// The opening parameters of the trade and bag screens that other features open by name
// (View::ShowChildView("ShopPanel", -1, ShowShopParam{...})). They sit in the hub so that the
// panels that open those screens and the screens themselves meet without including one another.

#include <cstdint>

// The shop screen: the good (a cfg::ShopCfg id) it starts on; 0 for its first.
struct ShowShopParam {
  std::int32_t StartShopId = 0;
};

// The commodity market screen: the menu it starts in, the commodity (cfg::MarketCfg id) that
// menu starts on, and the market category (0 to 5) of the paging and item menus.
struct ShowMarketParam {
  enum MenuType : std::int32_t { Paging = 0, Item = 1, Sell = 2 };
  MenuType menuType = Paging;
  std::int32_t StartMarketId = 0;
  std::int32_t marketCfgId = 0;
};

// The bag screen: the menu it opens in (the bag's own menu codes: 0 the category menu, 9 the
// usable items).
struct ShowBagParam {
  enum Menu : std::int32_t { Category = 0, CanUse = 9 };
  std::int32_t menu = Category;
};
