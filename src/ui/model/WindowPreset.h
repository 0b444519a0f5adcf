#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kinds/ExerciseSpace.h"

namespace tandrel {

// A preset the window offers in its "题目模板" list: a textbook unit's exercise kinds in place
// of the operations and forms of the frames "类型" and "方式".
struct WindowPreset {
  std::string id;
  std::string caption;  // the list's entry
  std::string title;    // the worksheet's description names it
  kinds::ExerciseSpace space;
  // Where the window's cascaded lists offer it: edition, term, and its entry there
  // ("简易方程：解方程综合练习"); a preset without an edition is listed under its caption alone.
  std::string edition = {};
  std::string term = {};
  std::string choice = {};
};

// The entries of the "题目模板" list grouped as the window's cascaded lists offer them: a group
// (自定义, an edition, 已保存), its terms (one unnamed term where the group has none), and each
// term's entries with the index of PresetList they stand for.
struct PresetChoice {
  int entry = 0;
  std::string caption;
};
struct PresetTerm {
  std::string name;  // empty: the group has no terms
  std::vector<PresetChoice> choices;
};
struct PresetGroup {
  std::string name;
  std::vector<PresetTerm> terms;
};
// Where an entry of PresetList stands among the groups.
struct PresetPlace {
  std::size_t group = 0;
  std::size_t term = 0;
  std::size_t choice = 0;
};

}  // namespace tandrel
