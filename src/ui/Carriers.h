// The carrier components of layouts: they only hold a value that the layout sets.
// IDCarrier's strings-table id is read by View, which fills the label on the same object on the
// panel's first show; the others are carried for content and read by nothing.
#pragma once

#include <string>

#include "engine/Component.h"

namespace ui {

class IDCarrier : public engine::Component {
 public:
  int id = 0;
};

class IntCarrier : public engine::Component {
 public:
  int integer = 0;
};

class TextCarrier : public engine::Component {
 public:
  std::string text;
};

class PanelName : public engine::Component {
 public:
  std::string panelName = "Panel";
};

class GroupName : public engine::Component {
 public:
  std::string groupName = "Group";
};

}  // namespace ui
