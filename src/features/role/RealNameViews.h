#pragma once
// The real-name panels' row of the module table: the real-name panel and the login notice it
// leads to, opened by name ("RealNamePanel", "LoginNoticePanel").

namespace ui {
class ViewRegistry;
}

namespace role {

void RegisterRealNameViews(ui::ViewRegistry& views);

}  // namespace role
