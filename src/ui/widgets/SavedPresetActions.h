#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "ui/model/WindowModel.h"

namespace tandrel {

// What the window does with the user's saved presets; the program decides where they are kept
// and how their choices reach the window. Every action returns the reason it failed, if it did.
class SavedPresetActions {
 public:
  virtual ~SavedPresetActions() = default;
  virtual std::vector<std::string> Names() = 0;
  // Puts the saved choices into the window.
  virtual std::optional<QString> Apply(const std::string& name, WindowModel& model) = 0;
  // Keeps the window's choices (a preset or its own options, with count, layout and export).
  virtual std::optional<QString> Save(const std::string& name, const WindowModel& model) = 0;
  virtual std::optional<QString> Remove(const std::string& name) = 0;
};

}  // namespace tandrel
