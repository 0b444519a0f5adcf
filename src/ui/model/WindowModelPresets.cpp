// The "题目模板" choice: a preset takes the place of the frames "类型" and "方式", whose
// blank and form it offers in its own lists; count, layout and export stay the window's own.
#include <algorithm>

#include "generation/Captions.h"
#include "kinds/KindForms.h"
#include "kinds/KindWords.h"
#include "kinds/KindWorksheet.h"
#include "ui/model/WindowModel.h"

namespace tandrel {

namespace {

using enum Control;

// The window's own options of "方式", hidden while a preset offers its lists.
constexpr std::array kOwnFormOptions{CalculationOption, FirstBlankOption,  SecondBlankOption,
                                     ThirdBlankOption,  RandomBlankOption, NoRepeatCheck};

// The blanks and forms in the order the lists offer them, with their entries.
struct BlankListEntry {
  // The blank place offered by the list. Once OfferPresetChoices has filtered this table, its
  // position in m_presetBlanks equals the index of its entry in PresetBlankList.
  kinds::BlankPlace blank;
  std::string_view caption;
};
// The six blanks in the order the list shows them. OfferPresetChoices drops every entry that Fits
// rejects for the chosen preset, so the list can be shorter. AnyNumber takes its own caption,
// while the other five take theirs from kBlankCaptions.
constexpr std::array<BlankListEntry, 6> kBlankEntries{{
    {kinds::BlankPlace::Result, kBlankCaptions[0]},
    {kinds::BlankPlace::First, kBlankCaptions[1]},
    {kinds::BlankPlace::Second, kBlankCaptions[2]},
    {kinds::BlankPlace::Third, kBlankCaptions[3]},
    {kinds::BlankPlace::AnyNumber, "任一填空"},
    {kinds::BlankPlace::Random, kBlankCaptions[4]},
}};
// The form list's counterpart of BlankListEntry: m_presetForms keeps the same index pairing with
// PresetFormList.
struct FormListEntry {
  PracticeForm form;
  std::string_view caption;
};
// The three forms in list order, filtered per preset by OfferPresetChoices.
constexpr std::array<FormListEntry, 3> kFormEntries{{
    {PracticeForm::Row, "横式"},
    {PracticeForm::Written, "竖式计算"},
    {PracticeForm::StepLines, "脱式计算"},
}};

// The operations' own controls, hidden while a preset's rules stand in their place.
bool OwnOperationControl(Control control) {
  // The run's progress bar and the preset rules label sit in the operation frame too, but they are
  // left out. Lock/Unlock and ApplyPresetOverride set their visibility themselves.
  return FrameOf(control) == OperationFrame && control != RunProgressBar &&
         control != PresetRulesLabel;
}

// A preset offers a blank or a form that fits every one of its kinds on its own (rows, the
// result blank): the lists then only pair choices that go together, or say why not.
bool Fits(const std::vector<kinds::ExerciseKind>& parts, std::optional<kinds::BlankPlace> blank,
          std::optional<PracticeForm> form) {
  // Starts from rows with the result blank and replaces only the part under test. For example,
  // testing StepLines checks StepLines paired with the Result blank, and testing First checks
  // First paired with rows.
  kinds::PresetOverrides alone{PracticeForm::Row, kinds::BlankPlace::Result};
  if (blank) alone.blank = blank;
  if (form) alone.form = form;
  // It fits when FormProblem reports nothing for the kinds with that pairing applied.
  return !kinds::FormProblem(kinds::Overridden(parts, alone)).has_value();
}

// Three numbers, or numbers of three digits, leave room for three exercises per row only.
bool NeedsWideRows(const kinds::ExerciseSpace& space) {
  // True as soon as any kind has more than two numbers, or any of its numbers can reach 100.
  return std::any_of(
      space.Parts().begin(), space.Parts().end(), [](const kinds::ExerciseKind& kind) {
        return kind.numbers.size() > 2 ||
               std::any_of(kind.numbers.begin(), kind.numbers.end(),
                           [](const kinds::NumberChoice& n) {
                             // A number limited to a list counts its largest listed value;
                             // otherwise the range's upper bound counts. For example, a range up
                             // to 99 stays narrow, while only {5, 120} makes the rows wide.
                             const std::int64_t largest =
                                 n.only.empty() ? n.range.high
                                                : *std::max_element(n.only.begin(), n.only.end());
                             return largest >= 100;
                           });
      });
}

}  // namespace

// Marks saved names in PresetList. ChosenSavedPreset finds the name again by index, never by
// stripping this prefix.
constexpr std::string_view kSavedPresetPrefix = "已保存：";

void WindowModel::SetPresets(std::vector<WindowPreset> presets) {
  m_presets = std::move(presets);
  ListPresets();
}

// Showing the save and remove buttons here means they appear only once saved names have been
// supplied.
void WindowModel::SetSavedPresetNames(std::vector<std::string> names) {
  m_savedNames = std::move(names);
  SetVisible(SavePresetButton, true);
  SetVisible(RemovePresetButton, true);
  ListPresets();
}

void WindowModel::ListPresets() {
  ControlState& list = Mutable(PresetList);
  // Entry 0 is always the window's own options, entries 1 to N are the presets, and the saved
  // names follow. With 3 presets and 2 saved names, the saved names take entries 4 and 5.
  list.entries = {std::string(kCustomPresetCaption)};
  for (const WindowPreset& preset : m_presets) list.entries.push_back(preset.caption);
  for (const std::string& name : m_savedNames) {
    list.entries.push_back(std::string(kSavedPresetPrefix) + name);
  }
  // Cleared first, so the following ChangeSelection moves from no selection to entry 0.
  list.selectedIndex = -1;
  // The rebuilt list no longer vouches for a remembered saved name.
  m_savedShown.reset();
  ChangeSelection(PresetList, 0);
}

std::optional<std::string> WindowModel::ChosenSavedPreset() const {
  // Maps the list index past the custom entry and the presets. With 3 presets, entry 5 gives 5 - 1
  // - 3 = 1, the second saved name; the custom entry and presets give negative values and so
  // nullopt.
  const int index = SelectedIndex(PresetList) - 1 - static_cast<int>(m_presets.size());
  if (index < 0 || index >= static_cast<int>(m_savedNames.size())) return std::nullopt;
  return m_savedNames[static_cast<std::size_t>(index)];
}

// Unknown names are ignored. A known name stays shown, and removable, even while the list
// selection points elsewhere.
void WindowModel::KeepSavedPresetShown(const std::string& name) {
  if (!SavedPresetEntry(name)) return;
  m_savedShown = name;
  SetEnabled(RemovePresetButton, true);
  Notify(PresetList);
}

void WindowModel::ForgetSavedPresetShown() {
  // Nothing to do when no name is remembered. Otherwise the remove button falls back to following
  // the list selection.
  if (!m_savedShown) return;
  m_savedShown.reset();
  SetEnabled(RemovePresetButton, ChosenSavedPreset().has_value());
  Notify(PresetList);
}

std::optional<std::string> WindowModel::ShownSavedPreset() const {
  // A saved name selected in the list wins over a remembered one.
  if (std::optional<std::string> chosen = ChosenSavedPreset()) return chosen;
  return m_savedShown;
}

std::optional<int> WindowModel::SavedPresetEntry(const std::string& name) const {
  const auto found = std::find(m_savedNames.begin(), m_savedNames.end(), name);
  if (found == m_savedNames.end()) return std::nullopt;
  // The same index layout that ListPresets builds: 1 + preset count + position among the saved
  // names.
  return static_cast<int>(1 + m_presets.size() + (found - m_savedNames.begin()));
}

std::vector<PresetGroup> WindowModel::PresetGroups() const {
  std::vector<PresetGroup> groups{
      {std::string(kCustomPresetCaption), {{{}, {{0, std::string(kCustomPresetCaption)}}}}}};
  // Returns the item with that name, appending an empty one if none exists, so groups and terms
  // keep the order in which they first appear.
  const auto named = [](auto& list, const std::string& name) -> auto& {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&name](const auto& item) { return item.name == name; });
    if (found != list.end()) return *found;
    list.push_back({name, {}});
    return list.back();
  };
  for (std::size_t i = 0; i < m_presets.size(); ++i) {
    const WindowPreset& preset = m_presets[i];
    const bool grouped = !preset.edition.empty();
    // A preset with an edition goes under edition, then term. One without becomes a group named by
    // its caption, holding a single unnamed term.
    PresetGroup& group = named(groups, grouped ? preset.edition : preset.caption);
    PresetTerm& term = named(group.terms, grouped ? preset.term : std::string());
    // i + 1 is the preset's entry in PresetList.
    term.choices.push_back({static_cast<int>(i + 1), grouped ? preset.choice : preset.caption});
  }
  if (!m_savedNames.empty()) {
    // Every saved name goes into one unnamed term of a trailing group.
    PresetGroup saved{"已保存", {{}}};
    for (std::size_t i = 0; i < m_savedNames.size(); ++i) {
      saved.terms.front().choices.push_back(
          {static_cast<int>(1 + m_presets.size() + i), m_savedNames[i]});
    }
    groups.push_back(std::move(saved));
  }
  return groups;
}

PresetPlace WindowModel::SelectedPresetPlace() const {
  const std::vector<PresetGroup> groups = PresetGroups();
  const std::optional<int> shownSaved =
      m_savedShown ? SavedPresetEntry(*m_savedShown) : std::nullopt;
  // Unlike ShownSavedPreset, a remembered saved name here takes precedence over the list
  // selection.
  const int entry = shownSaved.value_or(SelectedIndex(PresetList));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t t = 0; t < groups[g].terms.size(); ++t) {
      const std::vector<PresetChoice>& choices = groups[g].terms[t].choices;
      for (std::size_t c = 0; c < choices.size(); ++c) {
        if (choices[c].entry == entry) return {g, t, c};
      }
    }
  }
  // An unmatched entry, such as selection -1, falls back to {0, 0, 0}, the custom choice.
  return {};
}

const WindowPreset* WindowModel::ChosenPreset() const {
  const int index = SelectedIndex(PresetList);
  // Only entries 1 to N are presets. The custom entry, saved names and no selection all give
  // nullptr.
  if (index < 1 || index > static_cast<int>(m_presets.size())) return nullptr;
  return &m_presets[static_cast<std::size_t>(index - 1)];
}

std::optional<int> WindowModel::PresetEntry(std::string_view id) const {
  for (std::size_t i = 0; i < m_presets.size(); ++i) {
    // Returns the PresetList entry for a preset id, or nullopt when no preset has it.
    if (m_presets[i].id == id) return static_cast<int>(i + 1);
  }
  return std::nullopt;
}

void WindowModel::OnPresetChanged() {
  const WindowPreset* preset = ChosenPreset();
  m_chosenCount.reset();
  ControlState& label = Mutable(PresetLabel);
  if (preset) {
    // Kept so Run can weigh the requested problem count against the number of distinct exercises.
    m_chosenCount = preset->space.Count();
    label.caption = preset->title + "    " + kinds::DistinctCountCaption(m_chosenCount);
    label.visible = true;
  } else {
    label.caption.clear();
    label.visible = false;
  }
  Notify(PresetLabel);
  m_savedShown.reset();
  SetEnabled(RemovePresetButton, ChosenSavedPreset().has_value());
  // Read before ApplyPresetOverride hides the rules label, because afterwards it would be false
  // even when leaving a preset.
  const bool leavingPreset = !preset && IsVisible(PresetRulesLabel);
  // Must run before ApplyPresetOverride and ShowPresetRules, which read the lists' selections and
  // m_presetForms.
  if (preset) OfferPresetChoices(*preset);
  ApplyPresetOverride();
  ShowPresetRules();
  // Each choice sets the count per row it needs; staying with the window's own options
  // keeps what the user set.
  if (preset) {
    // Wide exercises get three per row; all others get four.
    SetText(PerRowBox, NeedsWideRows(preset->space) ? "3" : "4");
  } else if (leavingPreset) {
    AdjustPerRow();
  }
  ApplyStartRule();
}

void WindowModel::ApplyPresetOverride() {
  const WindowPreset* preset = ChosenPreset();
  const bool own = preset == nullptr;
  for (const Control control : AllControls()) {
    if (OwnOperationControl(control)) SetVisible(control, own);
  }
  for (const Control control : kOwnFormOptions) SetVisible(control, own);
  for (const Control control : {PresetRulesLabel, PresetBlankList, PresetFormList}) {
    SetVisible(control, !own);
  }
  if (own) return UpdateVerticalForms();
  FollowPresetForm();
}

// The preset's own blank and form, when all its kinds share one the lists offer.
void WindowModel::OfferPresetChoices(const WindowPreset& preset) {
  const std::vector<kinds::ExerciseKind>& parts = preset.space.Parts();
  // With both flags cleared, ChosenOverrides applies nothing until the user changes a list.
  m_blankChosen = false;
  m_formChosen = false;
  m_presetBlanks.clear();
  m_presetForms.clear();
  ControlState& blanks = Mutable(PresetBlankList);
  blanks.entries.clear();
  for (const BlankListEntry& entry : kBlankEntries) {
    // Each blank is tested on its own against every kind of the preset.
    if (!Fits(parts, entry.blank, std::nullopt)) continue;
    m_presetBlanks.push_back(entry.blank);
    blanks.entries.emplace_back(entry.caption);
  }
  const std::optional<kinds::BlankPlace> ownBlank = kinds::SharedBlank(parts);
  const auto blank = std::find(m_presetBlanks.begin(), m_presetBlanks.end(), ownBlank);
  // When the kinds share no blank, or the shared one is not offered, nothing is selected (-1).
  blanks.selectedIndex =
      blank == m_presetBlanks.end() ? -1 : static_cast<int>(blank - m_presetBlanks.begin());
  Notify(PresetBlankList);

  ControlState& forms = Mutable(PresetFormList);
  forms.entries.clear();
  for (const FormListEntry& entry : kFormEntries) {
    if (!Fits(parts, std::nullopt, entry.form)) continue;
    m_presetForms.push_back(entry.form);
    forms.entries.emplace_back(entry.caption);
  }
  // Unlike the blank, a form that is not shared falls back to rows, so rows is selected whenever
  // it is offered.
  const PracticeForm ownForm = kinds::SharedForm(parts).value_or(PracticeForm::Row);
  const auto form = std::find(m_presetForms.begin(), m_presetForms.end(), ownForm);
  forms.selectedIndex =
      form == m_presetForms.end() ? -1 : static_cast<int>(form - m_presetForms.begin());
  Notify(PresetFormList);
}

std::optional<kinds::BlankPlace> WindowModel::PresetBlankChoice() const {
  const int index = SelectedIndex(PresetBlankList);
  // No selection or an out-of-range index gives nullopt.
  if (index < 0 || index >= static_cast<int>(m_presetBlanks.size())) return std::nullopt;
  return m_presetBlanks[static_cast<std::size_t>(index)];
}

std::optional<PracticeForm> WindowModel::PresetFormChoice() const {
  const int index = SelectedIndex(PresetFormList);
  if (index < 0 || index >= static_cast<int>(m_presetForms.size())) return std::nullopt;
  return m_presetForms[static_cast<std::size_t>(index)];
}

kinds::PresetOverrides WindowModel::ChosenOverrides() const {
  // A list value counts only after the user has changed that list, so the preset's own blanks and
  // forms stand until then.
  if (ChosenPreset() == nullptr) return {};
  kinds::PresetOverrides overrides;
  if (m_blankChosen) overrides.blank = PresetBlankChoice();
  if (m_formChosen) overrides.form = PresetFormChoice();
  return overrides;
}

std::vector<kinds::ExerciseKind> WindowModel::ChosenParts() const {
  const WindowPreset* preset = ChosenPreset();
  if (preset == nullptr) return {};
  return kinds::Overridden(preset->space.Parts(), ChosenOverrides());
}

bool WindowModel::ChoosePresetBlank(kinds::BlankPlace blank) {
  const auto found = std::find(m_presetBlanks.begin(), m_presetBlanks.end(), blank);
  // Returns false without selecting when no preset is chosen or the value is not offered for this
  // preset.
  if (ChosenPreset() == nullptr || found == m_presetBlanks.end()) return false;
  return SelectEntry(PresetBlankList, static_cast<int>(found - m_presetBlanks.begin()));
}

bool WindowModel::ChoosePresetForm(PracticeForm form) {
  const auto found = std::find(m_presetForms.begin(), m_presetForms.end(), form);
  if (ChosenPreset() == nullptr || found == m_presetForms.end()) return false;
  return SelectEntry(PresetFormList, static_cast<int>(found - m_presetForms.begin()));
}

// A fill-in is practised in rows: choosing a blank brings the form back to rows, choosing a
// written or step-lines form brings the blank back to the result.
void WindowModel::OnPresetBlankChanged() {
  m_blankChosen = true;
  const std::optional<kinds::BlankPlace> blank = PresetBlankChoice();
  // A non-result blank under a written or step-lines form pulls the form back to rows. If rows is
  // not offered, ChoosePresetForm leaves the form as it is.
  if (blank && *blank != kinds::BlankPlace::Result && kinds::WorkedBeneath(PresetFormChoice())) {
    ChoosePresetForm(PracticeForm::Row);
  }
  ShowPresetRules();
}

void WindowModel::OnPresetFormChanged() {
  m_formChosen = true;
  // A written or step-lines form pulls the blank back to the result, if the result is offered.
  if (kinds::WorkedBeneath(PresetFormChoice()) &&
      PresetBlankChoice() != kinds::BlankPlace::Result) {
    ChoosePresetBlank(kinds::BlankPlace::Result);
  }
  FollowPresetForm();
  ShowPresetRules();
}

void WindowModel::ShowPresetRules() {
  ControlState& rules = Mutable(PresetRulesLabel);
  // Empty when the window's own options are chosen.
  rules.caption = ChosenPreset() ? kinds::RulesInWords(ChosenParts()) : std::string();
  Notify(PresetRulesLabel);
}

// "导出竖式" adds the vertical forms to exercises in rows; a written or step-lines form has
// its own working beneath each exercise.
void WindowModel::FollowPresetForm() {
  const bool rows = !kinds::WorkedBeneath(PresetFormChoice());
  // Untick before disabling, so a disabled box never stays ticked.
  if (!rows && IsChecked(VerticalFormsCheck)) {
    Mutable(VerticalFormsCheck).checked = false;
    Notify(VerticalFormsCheck);
  }
  SetEnabled(VerticalFormsCheck, rows);
}

}  // namespace tandrel
