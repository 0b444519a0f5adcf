#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kinds/ExerciseKind.h"
#include "kinds/ExerciseSpace.h"

namespace tandrel::kinds {

// A preset: one textbook unit's exercises (or a term's revision sheet), named by edition,
// term and unit. Its kinds are the parts of one exercise space.
struct Preset {
  std::string id;       // "rj-1a-9-plus"
  std::string edition;  // "人教版"
  std::string term;     // "一年级上册"
  std::string unit;     // "20以内的进位加法"
  std::string name;     // "9加几"
  std::vector<ExerciseKind> parts;

  // "人教版一年级上册 · 20以内的进位加法：9加几", as the worksheet's description names it.
  std::string Title() const;
  ExerciseSpace Space() const { return ExerciseSpace(parts); }
};

struct Catalogue {
  std::vector<Preset> presets;  // in the file's order

  const Preset* Find(std::string_view id) const;
};

}  // namespace tandrel::kinds
