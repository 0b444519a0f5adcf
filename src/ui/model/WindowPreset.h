#pragma once

#include <string>

#include "kinds/ExerciseSpace.h"

namespace tandrel {

// A preset the window offers in its "题目模板" list: a textbook unit's exercise kinds in place
// of the operations and forms of the frames "类型" and "方式".
struct WindowPreset {
  std::string id;
  std::string caption;  // the list's entry
  std::string title;    // the worksheet's description names it
  kinds::ExerciseSpace space;
};

}  // namespace tandrel
