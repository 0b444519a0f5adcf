// The "题目模板" choice: a preset takes the place of the frames "类型" and "方式"; count,
// layout and export stay the window's own.
#include <algorithm>

#include "kinds/KindWorksheet.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

namespace {

using enum Control;

constexpr std::array kOverriddenFrames{OperationFrame, FormFrame};

// Three numbers, or numbers of three digits, leave room for three exercises per row only.
bool NeedsWideRows(const kinds::ExerciseSpace& space) {
  return std::any_of(
      space.Parts().begin(), space.Parts().end(), [](const kinds::ExerciseKind& kind) {
        return kind.numbers.size() > 2 ||
               std::any_of(kind.numbers.begin(), kind.numbers.end(),
                           [](const kinds::NumberChoice& n) {
                             const std::int64_t largest =
                                 n.only.empty() ? n.range.high
                                                : *std::max_element(n.only.begin(), n.only.end());
                             return largest >= 100;
                           });
      });
}

}  // namespace

constexpr std::string_view kSavedPresetPrefix = "已保存：";

void WindowModel::SetPresets(std::vector<WindowPreset> presets) {
  m_presets = std::move(presets);
  ListPresets();
}

void WindowModel::SetSavedPresetNames(std::vector<std::string> names) {
  m_savedNames = std::move(names);
  SetVisible(SavePresetButton, true);
  SetVisible(RemovePresetButton, true);
  ListPresets();
}

void WindowModel::ListPresets() {
  ControlState& list = Mutable(PresetList);
  list.entries = {std::string(kCustomPresetCaption)};
  for (const WindowPreset& preset : m_presets) list.entries.push_back(preset.caption);
  for (const std::string& name : m_savedNames) {
    list.entries.push_back(std::string(kSavedPresetPrefix) + name);
  }
  list.selectedIndex = -1;
  ChangeSelection(PresetList, 0);
}

std::optional<std::string> WindowModel::ChosenSavedPreset() const {
  const int index = SelectedIndex(PresetList) - 1 - static_cast<int>(m_presets.size());
  if (index < 0 || index >= static_cast<int>(m_savedNames.size())) return std::nullopt;
  return m_savedNames[static_cast<std::size_t>(index)];
}

const WindowPreset* WindowModel::ChosenPreset() const {
  const int index = SelectedIndex(PresetList);
  if (index < 1 || index > static_cast<int>(m_presets.size())) return nullptr;
  return &m_presets[static_cast<std::size_t>(index - 1)];
}

std::optional<int> WindowModel::PresetEntry(std::string_view id) const {
  for (std::size_t i = 0; i < m_presets.size(); ++i) {
    if (m_presets[i].id == id) return static_cast<int>(i + 1);
  }
  return std::nullopt;
}

void WindowModel::OnPresetChanged() {
  const WindowPreset* preset = ChosenPreset();
  m_chosenCount.reset();
  ControlState& label = Mutable(PresetLabel);
  if (preset) {
    m_chosenCount = preset->space.Count();
    label.caption = preset->title + "    " + kinds::DistinctCountCaption(m_chosenCount);
    label.visible = true;
  } else {
    label.caption.clear();
    label.visible = false;
  }
  Notify(PresetLabel);
  SetEnabled(RemovePresetButton, ChosenSavedPreset().has_value());
  const bool leavingPreset = !preset && !IsEnabled(OperationFrame);
  ApplyPresetOverride();
  // Each choice sets the count per row it needs; staying with the window's own options
  // keeps what the user set.
  if (preset) {
    SetText(PerRowBox, NeedsWideRows(preset->space) ? "3" : "4");
  } else if (leavingPreset) {
    AdjustPerRow();
  }
  ApplyStartRule();
}

void WindowModel::ApplyPresetOverride() {
  const bool own = ChosenPreset() == nullptr;
  // "题目不重复" stands in "方式": a preset never repeats before its exercises are used up.
  for (const Control frame : kOverriddenFrames) SetEnabled(frame, own);
}

}  // namespace tandrel
