#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "generation/Dialogs.h"
#include "generation/ProgressSink.h"
#include "generation/WorksheetSettings.h"
#include "kinds/KindForms.h"
#include "ui/model/Control.h"
#include "ui/model/ControlState.h"
#include "ui/model/RunOutcome.h"
#include "ui/model/SystemSettingsValues.h"
#include "ui/model/WindowPreset.h"

namespace tandrel {

// Start and Print write through these; the window's rules need neither, and a page without
// Qt builds the rules alone.
class ExportStep;
class FileOpener;

inline constexpr int kEnterKey = 13;
inline constexpr std::string_view kCustomPresetCaption = "自定义";  // the window's own options
inline constexpr int kBackspaceKey = 8;

// Hears every change of the window's state, so that a view can refresh what it shows.
class WindowModelListener {
 public:
  virtual ~WindowModelListener() = default;
  // Any part of the control's state changed (value, text, enabled, visible, range, caption).
  virtual void ControlChanged(Control control) = 0;
  virtual void FocusMoved(Control control) { (void)control; }
};

// The main window without a toolkit: the state of every control and the reactions that keep
// the choices consistent. The Qt window, the command line and the tests all drive it through
// the same user actions:
//   settings file -> start-up defaults and reactions -> user actions (each reaction runs to
//   its end, and a change it makes to a check box, option or list runs that control's
//   reaction at once) -> Start: capture, checks, lock, generate, export, unlock, open.
// A user action on a control that cannot be used (disabled, or in a disabled frame) does
// nothing and returns false.
class WindowModel {
 public:
  // Runs the start-up sequence: defaults, the settings file's values, then the reactions of
  // the four operation boxes. Warnings of the reactions go to `dialogs`.
  explicit WindowModel(Dialogs& dialogs, const SystemSettings& settings = {});

  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  // Not owned; nullptr for none.
  void SetListener(WindowModelListener* listener);

  // --- State of the controls ---
  const ControlState& State(Control control) const;
  bool IsChecked(Control control) const;
  bool IsEnabled(Control control) const;  // the control's own state
  bool IsUsable(Control control) const;   // enabled and visible, and so is its frame
  bool IsVisible(Control control) const;
  const std::string& Text(Control control) const;
  const std::string& Caption(Control control) const;
  int SelectedIndex(Control control) const;
  // The selected entry of a list whose entries follow the values of `Entry`.
  template <typename Entry>
  Entry Selected(Control list) const {
    return static_cast<Entry>(SelectedIndex(list));
  }
  // The selected item of a group given by its first item (CalculationOption or TextExportOption),
  // if any.
  std::optional<int> SelectedOption(Control firstItem) const;
  Control Focus() const;
  bool IsRunning() const;  // between the lock and the unlock of a Start run

  // Why Start and Print cannot be pressed now, or empty when they can: no operation ticked,
  // or a dividend with fewer digits than the divisor. The buttons carry it as their tool tip.
  std::string StartUnavailableReason() const;

  // The snapshot of the choices that the core reads at Start.
  WindowChoices Choices() const;

  // --- Presets (WindowModelPresets.cpp) ---
  // The presets PresetList offers after "自定义", in order; the choice goes back to "自定义".
  void SetPresets(std::vector<WindowPreset> presets);
  // The preset chosen in PresetList, or nothing for "自定义".
  const WindowPreset* ChosenPreset() const;
  // Its number of distinct exercises; nothing when there are too many to count.
  std::optional<std::uint64_t> ChosenPresetCount() const { return m_chosenCount; }
  // The entry of PresetList that offers the preset `id`.
  std::optional<int> PresetEntry(std::string_view id) const;
  // The user's saved presets, listed after the built-in ones as "已保存：name"; giving them
  // shows the buttons that save and remove them. The choice goes back to "自定义".
  void SetSavedPresetNames(std::vector<std::string> names);
  // The saved preset chosen in PresetList, if any: its choices are the window's own.
  std::optional<std::string> ChosenSavedPreset() const;
  // A saved preset made over a built-in one is applied by choosing that built-in in PresetList;
  // the window still shows the saved one and offers to remove it, until another preset is chosen.
  void KeepSavedPresetShown(const std::string& name);
  void ForgetSavedPresetShown();
  // The saved preset the window shows: chosen in PresetList, or applied over a built-in one.
  std::optional<std::string> ShownSavedPreset() const;
  // The entry of PresetList that offers the saved preset `name`.
  std::optional<int> SavedPresetEntry(const std::string& name) const;
  // PresetList's entries grouped by edition and term, "自定义" first and the saved presets in a
  // group of their own last; and where the selected entry stands among them.
  std::vector<PresetGroup> PresetGroups() const;
  PresetPlace SelectedPresetPlace() const;
  // The blank and the form the user chose in PresetBlankList and PresetFormList in place of the
  // preset's own; nothing for what still follows the preset.
  kinds::PresetOverrides ChosenOverrides() const;
  // The chosen preset's kinds with those choices.
  std::vector<kinds::ExerciseKind> ChosenParts() const;
  // Chooses as a user would in PresetBlankList or PresetFormList; false when the chosen preset
  // does not offer it (a third number of a preset of two, 脱式 of two numbers) or none is chosen.
  bool ChoosePresetBlank(kinds::BlankPlace blank);
  bool ChoosePresetForm(PracticeForm form);

  // --- User actions ---
  // A click on a check box: ticks or unticks it and runs its reaction.
  bool ClickCheckBox(Control checkBox);
  // Ticks or unticks a check box as a click would; nothing happens when it already is so.
  bool SetChecked(Control checkBox, bool checked);
  // Selects an entry of a list; the list's reaction runs even when the entry was selected.
  bool SelectEntry(Control list, int index);
  template <typename Entry>
  requires std::is_enum_v<Entry>
  bool SelectEntry(Control list, Entry entry) { return SelectEntry(list, static_cast<int>(entry)); }
  // Selects an option button; the group's reaction runs even when it was selected.
  bool SelectOption(Control item);
  // One click on the up or down arrow of a spin button: the bound box counts on by one from
  // the number it shows, staying within the range.
  bool SpinUp(Control spinButton);
  bool SpinDown(Control spinButton);
  // `steps` clicks at once, up for a positive count, down for a negative one (PageUp and
  // PageDown step by 10, the mouse wheel by one per notch).
  bool SpinBy(Control spinButton, int steps);
  // Sets the bound box to `value` clamped into the spin button's range, as spinning would.
  bool SetSpinValue(Control spinButton, int value);

  // The key filter of the focused number box (CountBox to SubLimitBox) for one typed character:
  // Enter moves the focus on along the tab order and is discarded; digits, Backspace and "-"
  // pass, everything else is discarded. Returns true when the character passes; a view then
  // lets its editor take the key and reports the result with EditText.
  bool FilterKey(int code);
  // Types one character into the focused box as a user would, at the end of its text.
  void TypeKey(int code);
  void TypeText(std::string_view characters);
  // The text the user has now in a box that accepts typing (CountBox).
  bool EditText(Control box, std::string text);
  // Moves the focus; leaving a number box runs its leaving check first.
  bool MoveFocus(Control control);
  // Enter: the focus goes to the next usable control after the focused one.
  void EnterTab();
  // The next usable control after `control` in the tab order, wrapping around.
  Control NextInTabOrder(Control control) const;

  // Presses Start (StartButton): moves the focus to it (the box left runs its leaving check),
  // captures the choices, runs the description and its checks, locks
  // the window, generates with progress, exports and unlocks; then opens the written file.
  // A refused check leaves the window unlocked and unchanged. Without `seed` the clock seeds.
  StartOutcome Start(Dialogs& dialogs, RunObserver& observer, ExportStep& exportStep,
                     FileOpener& opener, std::optional<std::uint64_t> seed = std::nullopt);
  // Presses Print (PrintButton): the same run as Start, with the focus on Print, but the worksheet
  // goes to `printStep`, and nothing is opened even when the step returns a path.
  StartOutcome Print(Dialogs& dialogs, RunObserver& observer, ExportStep& printStep,
                     std::optional<std::uint64_t> seed = std::nullopt);

 private:
  ControlState& Mutable(Control control);
  void Notify(Control control);

  // Changes made by the program; each notifies when something changed.
  void SetEnabled(Control control, bool enabled);
  void SetVisible(Control control, bool visible);
  void SetText(Control control, std::string text);
  // These run the control's reaction when its value changed.
  void ChangeChecked(Control checkBox, bool checked);
  void ChangeSelection(Control list, int index);
  void ChangeOption(Control item);
  void MarkOption(Control item);

  void RunReaction(Control control);
  void OnAdditionToggled();
  void OnSubtractionToggled();
  void OnMultiplicationToggled();
  void OnDivisionToggled();
  void OnMulRandomToggled();
  void OnDivRandomToggled();
  void OnCarryChanged();
  void OnBorrowChanged();
  void OnDivisionModeChanged();
  void OnMixedToggled();
  void OnOperandCountChanged();
  void OnSpinChanged(Control spinButton);
  void OnPresetChanged();
  void OnPresetBlankChanged();
  void OnPresetFormChanged();
  // A chosen preset shows its rules in "类型" and its blank and form in "方式" in place of the
  // window's own options, which keep their state for "自定义".
  void ApplyPresetOverride();
  void ListPresets();
  void OfferPresetChoices(const WindowPreset& preset);
  void ShowPresetRules();
  void FollowPresetForm();
  std::optional<kinds::BlankPlace> PresetBlankChoice() const;
  std::optional<PracticeForm> PresetFormChoice() const;

  void ApplyStartRule();
  void ApplyMixedRule();
  void AdjustPerRow();
  void EnableMulDigits();
  void EnableDivDigits();
  void UpdateVerticalForms();
  bool AnyOperationTicked() const;
  bool ThreeNumbers() const;  // "三个数" is chosen
  template <typename Entry>
  static int EntryOf(Entry entry) {
    return static_cast<int>(entry);
  }
  template <typename Entry>
  const std::string& EntryText(Control list, Entry entry) const {
    return State(list).entries[static_cast<std::size_t>(entry)];
  }
  double NumberIn(Control box) const;

  void LeaveBox(Control box);

  // Start and Print: `button` is the one pressed; the written file goes to `opener`, if any.
  StartOutcome Run(Control button, Dialogs& dialogs, RunObserver& observer, ExportStep& exportStep,
                   FileOpener* opener, std::optional<std::uint64_t> seed);
  void Lock(int problemCount);
  void ShowProgress(int done);
  void Unlock();

  Dialogs& m_dialogs;
  WindowModelListener* m_listener = nullptr;
  std::array<ControlState, kControlCount> m_states;
  SystemSettings m_settings;
  Control m_focus = Control::AdditionCheck;
  std::vector<WindowPreset> m_presets;
  std::vector<std::string> m_savedNames;
  std::optional<std::string> m_savedShown;
  std::optional<std::uint64_t> m_chosenCount;
  // The entries PresetBlankList and PresetFormList offer for the chosen preset, and whether the
  // user changed them from the preset's own.
  std::vector<kinds::BlankPlace> m_presetBlanks;
  std::vector<PracticeForm> m_presetForms;
  bool m_blankChosen = false;
  bool m_formChosen = false;
  bool m_running = false;
};

}  // namespace tandrel
