/*
 * Keeps a background sprite fitted around a label. Both are looked up below the owner and cached,
 * then each resize copies the label's pivot and padded size to the sprite and shifts it by the
 * padding. Changing the text does not resize; UpdateSize has to follow.
 */
#include "ui/UITextFrame.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace ui {

namespace eui = engine::ui;

void UITextFrame::Find() {
  mLabel = Owner().GetComponentInChildren<eui::UILabel>(true);
  mBackground = Owner().GetComponentInChildren<eui::UISprite>(true);
}

void UITextFrame::OnCreated() {
  Find();
  UpdateSize();
}

void UITextFrame::SetLabelText(const std::string& text) {
  if (mLabel) mLabel->SetText(text);
}

void UITextFrame::UpdateSize() {
  if (!mLabel || !mBackground) {
    Find();
    return;
  }
  mBackground->pivot = mLabel->pivot;
  // A 100 by 20 label with padding 5 gives 110 by 30. Both axes are stored whatever the style.
  mSize = {static_cast<float>(mLabel->width()) + 2 * padding.x,
           static_cast<float>(mLabel->height()) + 2 * padding.y};
  bool horizontal = style == Style::Horizontal || style == Style::Both;
  bool vertical = style == Style::Vertical || style == Style::Both;
  if (horizontal) mBackground->SetWidth(static_cast<int>(mSize.x));
  if (vertical) mBackground->SetHeight(static_cast<int>(mSize.y));
  float px = padding.x, py = padding.y;
  engine::Vector2 off{};
  // Moves the shared pivot point outwards, y upwards: TopLeft with padding 5 gives (-5, 5),
  // leaving an equal margin on all sides.
  switch (mLabel->pivot) {
    case eui::Pivot::TopLeft:
      off = {-px, py};
      break;
    case eui::Pivot::Top:
      off = {0, py};
      break;
    case eui::Pivot::TopRight:
      off = {px, py};
      break;
    case eui::Pivot::Left:
      off = {-px, 0};
      break;
    case eui::Pivot::Center:
      off = {0, 0};
      break;
    case eui::Pivot::Right:
      off = {px, 0};
      break;
    case eui::Pivot::BottomLeft:
      off = {-px, -py};
      break;
    case eui::Pivot::Bottom:
      off = {0, -py};
      break;
    case eui::Pivot::BottomRight:
      off = {px, -py};
      break;
  }
  engine::Vector3 lp = mLabel->Owner().LocalPosition();
  engine::Vector3 bp = mBackground->Owner().LocalPosition();
  // An axis outside the style keeps its own position.
  if (horizontal) bp.x = lp.x + off.x;
  if (vertical) bp.y = lp.y + off.y;
  mBackground->Owner().SetLocalPosition(bp);
}

}  // namespace ui
