#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kinds/ExerciseKind.h"
#include "kinds/ExerciseSpace.h"

namespace tandrel::kinds {

// Which generation of an edition's textbooks a preset follows: the books revised for the 2022
// curriculum standard (新版, from autumn 2024 one volume a year) moved units between terms, so
// the same edition and term can hold different units in each.
enum class Revision { Old, New };
inline constexpr const char* kOldRevisionName = "旧版";
inline constexpr const char* kNewRevisionName = "新版";

// A preset: one textbook unit's exercises (or a term's revision sheet), named by edition,
// term and unit. Its kinds are the parts of one exercise space.
struct Preset {
  std::string id;       // "rj-1a-9-plus"
  std::string edition;  // "人教版"
  std::string term;     // "一年级上册"
  std::string unit;     // "20以内的进位加法"
  std::string name;     // "9加几"
  std::vector<ExerciseKind> parts;
  Revision revision = Revision::Old;

  // "人教版一年级上册 · 20以内的进位加法：9加几", as the worksheet's description names it; a
  // 新版 preset says so after its edition ("人教版（新版）一年级下册 · …").
  std::string Title() const;
  ExerciseSpace Space() const { return ExerciseSpace(parts); }
};

struct Catalogue {
  std::vector<Preset> presets;  // in the file's order

  const Preset* Find(std::string_view id) const;
  // The edition as the lists group presets: "人教版（新版）", and "人教版（旧版）" where the
  // catalogue holds both generations of that edition; an edition of one generation only is
  // named as it always was ("人教版").
  std::string EditionCaption(const Preset& preset) const;
};

}  // namespace tandrel::kinds
