// UITextFrame: a background sprite sized to its label plus padding, placed around it by the
// label's pivot. UpdateSize runs at creation and whenever the frame's owner asks (the alert
// box does after changing its text).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

namespace ui {

class UITextFrame : public engine::Component {
 public:
  enum class Style { Horizontal = 0, Vertical = 1, Both = 2 };
  engine::Vector2 padding{5, 5};
  Style style = Style::Both;

  void UpdateSize();
  engine::Vector2 Size() const { return mSize; }
  engine::ui::UILabel* Label() const { return mLabel; }
  engine::ui::UISprite* Background() const { return mBackground; }
  void SetLabelText(const std::string& text);

 protected:
  void OnCreated() override;

 private:
  void Find();
  engine::ui::UILabel* mLabel = nullptr;
  engine::ui::UISprite* mBackground = nullptr;
  engine::Vector2 mSize{1, 1};
};

}  // namespace ui
