#pragma once
// The opening parameters of the trade and bag screens that other features open by name
// (View::ShowChildView("ShopPanel", -1, ShowShopParam{...})). They sit in the hub so that the
// panels that open those screens and the screens themselves meet without including one another.

#include <cstdint>

// The shop screen. The first non-zero field, in this order, says where it opens: the shop of
// an NPC (its cfg::NpcCfg id), the shop kind that holds a goods (a cfg::ShopCfg id, selected),
// the glory shop (at a goods, or at its start with -1), the diamond shops (any non-zero value).
// Without a parameter it opens the ordinary shops. Fill it by name:
// ShowShopParam{.StartShopId = id}.
struct ShowShopParam {
  std::int32_t NpcShopNpcId = 0;
  std::int32_t StartShopId = 0;
  std::int32_t GloryShopId = 0;
  std::int32_t DiamondShopId = 0;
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
