// UITexture: a widget that shows a whole texture.
#pragma once

#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UITexture : public UIWidget {
 public:
  std::shared_ptr<Texture> mainTexture() const override { return texture_; }
  void SetMainTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    MarkAsChanged();
  }

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine::ui
