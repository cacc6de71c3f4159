// UILabel: a widget that shows a text in a font, with a colour and an effect style.
#pragma once

#include <string>

#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UILabel : public UIWidget {
 public:
  enum class Effect { None, Shadow, Outline, Outline8 };
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

  const std::string& text() const { return text_; }
  void SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkAsChanged();
  }

  std::string font;  // font name; empty for the default font
  int fontSize = 20;
  Effect effectStyle = Effect::None;
  Color effectColor = Color::Black();
  Vector2 effectDistance{1, 1};
  Overflow overflowMethod = Overflow::ShrinkContent;
  int maxLineCount = 0;
  bool multiLine = true;
  int spacingX = 0;
  int spacingY = 0;
  bool applyGradient = false;
  Color gradientTop = Color::White();
  Color gradientBottom = Color::White();

 private:
  std::string text_;
};

}  // namespace engine::ui
