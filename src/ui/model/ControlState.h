#pragma once

#include <string>
#include <vector>

#include "ui/model/Control.h"

namespace tandrel {

// What the window shows of one control. Texts are UTF-8.
struct ControlState {
  ControlKind kind = ControlKind::Label;
  std::string caption;  // frames, labels, check boxes, option buttons, buttons
  std::string text;     // number boxes
  std::string toolTip;
  bool enabled = true;  // the control's own state; a disabled frame disables what it holds
  bool visible = true;
  bool checked = false;              // check boxes (ticked) and option buttons (selected)
  std::vector<std::string> entries;  // lists
  int selectedIndex = -1;            // lists; -1 when nothing is selected
  int minimum = 0;                   // spin buttons (range) and the progress bar
  int maximum = 0;
  int value = 0;  // progress bar

  bool operator==(const ControlState&) const = default;
};

}  // namespace tandrel
