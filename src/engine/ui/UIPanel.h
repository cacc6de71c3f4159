// UIPanel: a group of widgets drawn together, with a depth among panels and an alpha that
// multiplies the alpha of every widget in it.
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class UIPanel : public Component {
 public:
  int depth = 0;
  float alpha = 1.0f;
};

}  // namespace engine::ui
