#pragma once

#include "stores/SavedPresetStore.h"
#include "ui/widgets/SavedPresetActions.h"

namespace tandrel {

// The window's saved presets, kept in the same file and form as the command line's
// (--save-preset), so either can use what the other saved.
class WindowSavedPresets final : public SavedPresetActions {
 public:
  explicit WindowSavedPresets(kinds::SavedPresetStore store) : m_store(std::move(store)) {}

  std::vector<std::string> Names() override;
  std::optional<QString> Apply(const std::string& name, WindowModel& model) override;
  std::optional<QString> Save(const std::string& name, const WindowModel& model) override;
  std::optional<QString> Remove(const std::string& name) override;

 private:
  kinds::SavedPresetStore m_store;
};

}  // namespace tandrel
