/*
 * Keeps the state of every control of the main window in `m_states`, indexed by the Control value,
 * and the rules that keep the choices consistent. The constructor fills in captions, texts,
 * ranges, list entries and defaults, then runs the four operation reactions. User actions first
 * check the control's kind and whether it is usable, change the state, notify the listener and run
 * the control's reaction through RunReaction. A reaction may change other check boxes, options or
 * lists with ChangeChecked, ChangeSelection or ChangeOption, which run those controls' reactions
 * at once, so reactions nest. The shared rules (Start, mixing, per-row, digit rows, vertical
 * forms) are recomputed from the current state each time they run.
 */
#include "ui/model/WindowModel.h"

#include <algorithm>

#include "generation/BoxLimits.h"
#include "generation/Captions.h"
#include "generation/Generation.h"
#include "generation/NumberText.h"
#include "generation/StartRule.h"

namespace tandrel {

namespace {

using enum Control;

// The position in this group is the BlankMode value: Choices casts the checked index to BlankMode,
// and the constructor pairs each item with kBlankCaptions by the same index.
constexpr std::array kBlankOptions{CalculationOption, FirstBlankOption, SecondBlankOption,
                                   ThirdBlankOption, RandomBlankOption};
// Choices hands the checked index to ExportKindOf. Index 1 is WorkbookExportOption, which is
// ticked at start-up and is also the fallback when none is checked.
constexpr std::array kExportOptions{TextExportOption, WorkbookExportOption, PdfExportOption,
                                    DocxExportOption};
// OnMixedToggled ticks these in this order when mixing is turned on with no operation ticked.
constexpr std::array kOperations{AdditionCheck, SubtractionCheck, MultiplicationCheck,
                                 DivisionCheck};

// Title of every warning dialog the reactions show.
const char* const kWarningTitle = "警告";

// Pairs one of the number boxes with its limits. `limit` refers to a BoxLimit constant that lives
// for the whole program.
struct BoxSetup {
  Control box;
  const BoxLimit& limit;
};

// The four number boxes with a key filter and a leaving check.
constexpr std::array<BoxSetup, 4> kNumberBoxes{{
    {CountBox, kCountBox},
    {PerRowBox, kPerRowBox},
    {AddLimitBox, kAddLimitBox},
    {SubLimitBox, kSubLimitBox},
}};

// Linear search. The null result tells FilterKey and LeaveBox that the control is not one of the
// four number boxes, so neither the key filter nor the leaving check applies.
const BoxSetup* NumberBoxSetup(Control box) {
  for (const BoxSetup& setup : kNumberBoxes) {
    if (setup.box == box) return &setup;
  }
  return nullptr;
}

// Returns the blank group for a blank item and the export group for any other control, so callers
// must pass an option item.
std::span<const Control> GroupOf(Control item) {
  if (std::find(kBlankOptions.begin(), kBlankOptions.end(), item) != kBlankOptions.end()) {
    return kBlankOptions;
  }
  return kExportOptions;
}

// Copies the caption views into owned strings for a list's entries.
template <std::size_t N>
std::vector<std::string> Entries(const std::array<std::string_view, N>& texts) {
  return {texts.begin(), texts.end()};
}

// Frames, labels and the progress bar never take the focus, so MoveFocus refuses them.
bool CanTakeFocus(Control control) {
  switch (KindOf(control)) {
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::ProgressBar:
      return false;
    default:
      return true;
  }
}

// Lets through digits, Backspace and the minus sign; Enter is handled before this in FilterKey.
bool PassesKeyFilter(int code) {
  return (code >= '0' && code <= '9') || code == kBackspaceKey || code == '-';
}

// Why a control is greyed, for those whose reason is not plain from the window: the tool tip
// of the control while it is disabled.
std::string_view DisabledReason(Control control) {
  // Controls without a reason here get an empty view. SetEnabled then leaves their tool tips
  // alone, such as the number boxes' "不可超过…" tips.
  switch (control) {
    case MixedCheck:
      return "混合运算要有三个数：先在“二个数”列表里选“三个数”";
    case ThirdBlankOption:
      return "第三填空要有三个数：先选“三个数”（有余数的除法不能填空）";
    case RemovePresetButton:
      return "先在“题目模板”列表里选一个“已保存：”的模板，才能删除";
    default:
      return {};
  }
}

}  // namespace

// Order matters. The reactions run last because they read the ticks, box texts and list selections
// set above. For example, with only AdditionCheck ticked, the addition row ends enabled and the
// subtraction row greyed. No listener is set yet, so the notifications made here go nowhere.
WindowModel::WindowModel(Dialogs& dialogs, const SystemSettings& settings)
    : m_dialogs(dialogs), m_settings(settings) {
  for (const Control control : AllControls()) Mutable(control).kind = KindOf(control);

  // The array size must equal the number of pairs. A shorter list would leave value-initialised
  // pairs whose empty caption is written over the caption of the control with value zero.
  const std::array<std::pair<Control, std::string_view>, 30> captions{{
      {OperationFrame, "类型"},
      {AdditionCheck, kAdditionCaption},
      {AddLimitLabel, "以内"},
      {SubtractionCheck, kSubtractionCaption},
      {SubLimitLabel, "以内"},
      {MultiplicationCheck, kMultiplicationCaption},
      {MulTimesLabel, "位数乘以"},
      {MulDigitsLabel, "位数"},
      {DivisionCheck, kDivisionCaption},
      {DivByLabel, "位数除以"},
      {DivDigitsLabel, "位数"},
      {MixedCheck, kMixedCaption},
      {FormFrame, "方式"},
      {RangeFrame, "范围"},
      {CountLabel, "出题数量："},
      {CountUnitLabel, "题"},
      {PerRowLabel, "每行："},
      {PerRowUnitLabel, "题"},
      {RenumberCheck, "每页题目重新计数"},
      {NoRepeatCheck, "题目不重复"},
      {PresetList, "题目模板："},
      {SavePresetButton, "保存模板…"},
      {RemovePresetButton, "删除模板"},
      {ExportFrame, "导出"},
      {VerticalFormsCheck, "导出竖式"},
      {AnswersCheck, "附答案"},
      {StartButton, "开始(&Y)"},
      {PrintButton, "打印(&P)"},
      {AboutButton, "关于(&B)"},
      {ExitButton, "退出(&X)"},
  }};
  for (const auto& [control, caption] : captions) Mutable(control).caption = caption;
  // Blank and export items take their captions by position from the shared caption tables.
  for (std::size_t i = 0; i < kBlankOptions.size(); ++i) {
    Mutable(kBlankOptions[i]).caption = kBlankCaptions[i];
  }
  for (std::size_t i = 0; i < kExportOptions.size(); ++i) {
    Mutable(kExportOptions[i]).caption = kExportCaptions[i];
  }
  // The random check boxes' captions name the settings' random digit count, for example 3.
  Mutable(MulRandomCheck).caption = MulRandomCaption(settings.mul.randomDigits);
  Mutable(DivRandomCheck).caption = DivRandomCaption(settings.div.randomDigits);

  // Each number box starts at its initial value, its tool tip names the highest value, and its
  // buddy spin button gets that highest value as its maximum. Every number box must therefore have
  // a buddy.
  for (const BoxSetup& setup : kNumberBoxes) {
    Mutable(setup.box).text = Digits(setup.limit.initial);
    Mutable(setup.box).toolTip = "不可超过" + Digits(setup.limit.highest);
    Mutable(*BuddyOf(setup.box)).maximum = setup.limit.highest;
  }
  // The digit boxes all start at "1". Their spin maximum is the bound from the settings file, from
  // 1 to 9.
  const std::array<std::pair<Control, int>, 4> digitBounds{{
      {MulDigits1Box, settings.mul.first},
      {MulDigits2Box, settings.mul.second},
      {DivDigits1Box, settings.div.first},
      {DivDigits2Box, settings.div.second},
  }};
  for (const auto& [box, bound] : digitBounds) {
    Mutable(box).text = "1";
    Mutable(*BuddyOf(box)).maximum = bound;
  }
  // Every spin button counts from 1. SetSpinValue and SpinBy clamp into minimum to maximum.
  for (const Control control : AllControls()) {
    if (KindOf(control) == ControlKind::SpinButton) Mutable(control).minimum = 1;
  }

  Mutable(CarryList).entries = Entries(kCarryCaptions);
  Mutable(BorrowList).entries = Entries(kBorrowCaptions);
  Mutable(DivisionModeList).entries = Entries(kDivisionModeCaptions);
  Mutable(OperandCountList).entries = Entries(kOperandCountCaptions);
  // PresetList offers only "自定义" until presets are given.
  Mutable(PresetList).entries = {std::string(kCustomPresetCaption)};
  for (const Control list :
       {CarryList, BorrowList, DivisionModeList, OperandCountList, PresetList}) {
    // Every list starts at its first entry, which is also the index the loader selects to open the
    // rows.
    Mutable(list).selectedIndex = 0;
  }

  Mutable(AdditionCheck).checked = true;
  Mutable(RenumberCheck).checked = true;
  Mutable(WorkbookExportOption).checked = true;
  Mutable(CalculationOption).checked = true;
  // The state and the tool tip are set directly so that these greyed controls carry the same
  // reason SetEnabled would give them.
  for (const Control greyed : {ThirdBlankOption, MixedCheck, RemovePresetButton}) {
    Mutable(greyed).enabled = false;
    Mutable(greyed).toolTip = std::string(DisabledReason(greyed));
  }
  Mutable(RunProgressBar).visible = false;
  Mutable(PresetLabel).visible = false;
  // These preset-only controls stay hidden while "自定义" is chosen.
  for (const Control presetOnly : {PresetRulesLabel, PresetBlankList, PresetFormList}) {
    Mutable(presetOnly).visible = false;
  }
  Mutable(SavePresetButton).visible = false;
  Mutable(RemovePresetButton).visible = false;

  // Enables or greys each operation's row from its tick and settles the mixing, Start, digits,
  // division mode and per-row rules for the defaults.
  OnAdditionToggled();
  OnSubtractionToggled();
  OnMultiplicationToggled();
  OnDivisionToggled();
}

// The listener is not owned; passing nullptr silences Notify and FocusMoved.
void WindowModel::SetListener(WindowModelListener* listener) { m_listener = listener; }

// --- State ---

const ControlState& WindowModel::State(Control control) const {
  // The enum value is the array index, so m_states holds one state per control up to
  // kControlCount.
  return m_states[static_cast<std::size_t>(control)];
}

ControlState& WindowModel::Mutable(Control control) {
  return m_states[static_cast<std::size_t>(control)];
}

bool WindowModel::IsChecked(Control control) const { return State(control).checked; }
bool WindowModel::IsEnabled(Control control) const { return State(control).enabled; }
bool WindowModel::IsVisible(Control control) const { return State(control).visible; }
const std::string& WindowModel::Text(Control control) const { return State(control).text; }
const std::string& WindowModel::Caption(Control control) const { return State(control).caption; }
int WindowModel::SelectedIndex(Control control) const { return State(control).selectedIndex; }
Control WindowModel::Focus() const { return m_focus; }
bool WindowModel::IsRunning() const { return m_running; }

// Only the direct frame is checked, one level up. A control is usable only when it and its frame
// are both enabled and visible.
bool WindowModel::IsUsable(Control control) const {
  if (!IsEnabled(control) || !IsVisible(control)) return false;
  const std::optional<Control> frame = FrameOf(control);
  return !frame || (IsEnabled(*frame) && IsVisible(*frame));
}

// Returns the index of the first ticked item in the group, or nothing when none is ticked.
std::optional<int> WindowModel::SelectedOption(Control firstItem) const {
  const std::span<const Control> group = GroupOf(firstItem);
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (IsChecked(group[i])) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Digit and limit boxes are captured as their texts, unparsed. The random digit counts come from
// the settings, not from a control.
WindowChoices WindowModel::Choices() const {
  WindowChoices choices;
  choices.add = IsChecked(AdditionCheck);
  choices.subtract = IsChecked(SubtractionCheck);
  choices.multiply = IsChecked(MultiplicationCheck);
  choices.divide = IsChecked(DivisionCheck);
  choices.mixed = IsChecked(MixedCheck);
  choices.operands = Selected<Operands>(OperandCountList);
  choices.carry = Selected<CarryMode>(CarryList);
  choices.borrow = Selected<BorrowMode>(BorrowList);
  choices.division = Selected<DivisionMode>(DivisionModeList);
  choices.countText = Text(CountBox);
  choices.perRowText = Text(PerRowBox);
  choices.addLimitText = Text(AddLimitBox);
  choices.subLimitText = Text(SubLimitBox);
  choices.mul.first = Text(MulDigits1Box);
  choices.mul.second = Text(MulDigits2Box);
  choices.div.first = Text(DivDigits1Box);
  choices.div.second = Text(DivDigits2Box);
  choices.mul.random = IsChecked(MulRandomCheck);
  choices.div.random = IsChecked(DivRandomCheck);
  choices.mul.randomDigits = m_settings.mul.randomDigits;
  choices.div.randomDigits = m_settings.div.randomDigits;
  // With no blank item ticked, `blank` stays empty instead of defaulting to calculations.
  if (const std::optional<int> blank = SelectedOption(CalculationOption)) {
    choices.blank = static_cast<BlankMode>(*blank);
  } else {
    choices.blank = std::nullopt;
  }
  // With nothing ticked in the export group, index 1 is used, the workbook export.
  choices.exportKind = ExportKindOf(SelectedOption(TextExportOption).value_or(1));
  choices.vertical = IsChecked(VerticalFormsCheck);
  choices.renumberPerPage = IsChecked(RenumberCheck);
  choices.answers = IsChecked(AnswersCheck);
  choices.noRepeat = IsChecked(NoRepeatCheck);
  return choices;
}

// --- Changes made by the program ---

void WindowModel::Notify(Control control) {
  // Listeners only refresh the view. Reactions never run from here.
  if (m_listener) m_listener->ControlChanged(control);
}

void WindowModel::SetEnabled(Control control, bool enabled) {
  // Equal values return early, so a control is notified only when it really changes.
  if (State(control).enabled == enabled) return;
  Mutable(control).enabled = enabled;
  // Only controls with a reason have their tool tip switched: empty while enabled, the reason
  // while greyed.
  if (const std::string_view reason = DisabledReason(control); !reason.empty()) {
    Mutable(control).toolTip = enabled ? std::string() : std::string(reason);
  }
  Notify(control);
}

void WindowModel::SetVisible(Control control, bool visible) {
  if (State(control).visible == visible) return;
  Mutable(control).visible = visible;
  Notify(control);
}

// Sets the text and notifies. No reaction runs here; SetSpinValue calls OnSpinChanged itself.
void WindowModel::SetText(Control control, std::string text) {
  if (State(control).text == text) return;
  Mutable(control).text = std::move(text);
  Notify(control);
}

// A change made by the program. Unlike ClickCheckBox, it ignores usability, and it runs the
// reaction only when the tick really changes.
void WindowModel::ChangeChecked(Control checkBox, bool checked) {
  if (IsChecked(checkBox) == checked) return;
  Mutable(checkBox).checked = checked;
  Notify(checkBox);
  RunReaction(checkBox);
}

void WindowModel::ChangeSelection(Control list, int index) {
  if (SelectedIndex(list) == index) return;
  Mutable(list).selectedIndex = index;
  Notify(list);
  RunReaction(list);
}

// Does nothing when the item is already ticked, so the group's reaction runs only on a real
// change.
void WindowModel::ChangeOption(Control item) {
  if (IsChecked(item)) return;
  MarkOption(item);
  RunReaction(item);
}

// Ticks `item` and unticks the rest of its group, notifying only the items whose tick changed.
void WindowModel::MarkOption(Control item) {
  for (const Control other : GroupOf(item)) {
    const bool selected = other == item;
    if (IsChecked(other) == selected) continue;
    Mutable(other).checked = selected;
    Notify(other);
  }
}

// --- User actions ---

bool WindowModel::ClickCheckBox(Control checkBox) {
  // Refused for controls of another kind and for unusable ones. Otherwise the tick flips and the
  // reaction runs.
  if (KindOf(checkBox) != ControlKind::CheckBox || !IsUsable(checkBox)) return false;
  Mutable(checkBox).checked = !IsChecked(checkBox);
  Notify(checkBox);
  RunReaction(checkBox);
  return true;
}

bool WindowModel::SetChecked(Control checkBox, bool checked) {
  if (KindOf(checkBox) != ControlKind::CheckBox || !IsUsable(checkBox)) return false;
  // Already in the wanted state: reports success without running the reaction.
  if (IsChecked(checkBox) == checked) return true;
  return ClickCheckBox(checkBox);
}

bool WindowModel::SelectEntry(Control list, int index) {
  if (KindOf(list) != ControlKind::List || !IsUsable(list)) return false;
  // An index outside the entries is refused; with no entries, every index is.
  if (index < 0 || index >= static_cast<int>(State(list).entries.size())) return false;
  if (SelectedIndex(list) != index) {
    Mutable(list).selectedIndex = index;
    Notify(list);
  }
  // The reaction runs even when the index was already selected, so its checks are repeated.
  RunReaction(list);
  return true;
}

bool WindowModel::SelectOption(Control item) {
  if (KindOf(item) != ControlKind::OptionButton || !IsUsable(item)) return false;
  MarkOption(item);
  RunReaction(item);
  return true;
}

bool WindowModel::SpinUp(Control spinButton) { return SpinBy(spinButton, 1); }
bool WindowModel::SpinDown(Control spinButton) { return SpinBy(spinButton, -1); }

// Example: a digit box showing "2.5" with range 1 to 3 rounds half to even to 2, then step +1
// gives 3. A shown value above the maximum is first clamped, so a step down moves from the
// maximum.
bool WindowModel::SpinBy(Control spinButton, int step) {
  if (KindOf(spinButton) != ControlKind::SpinButton || !IsUsable(spinButton)) return false;
  // Counts on from the number the box shows, which a typed text may have put out of range.
  const ControlState& spin = State(spinButton);
  const auto shown = RoundHalfEven(NumberIn(*BuddyOf(spinButton)));
  const auto current = std::clamp<std::int64_t>(shown, spin.minimum, spin.maximum);
  return SetSpinValue(spinButton, static_cast<int>(current) + step);
}

bool WindowModel::SetSpinValue(Control spinButton, int value) {
  if (KindOf(spinButton) != ControlKind::SpinButton || !IsUsable(spinButton)) return false;
  const ControlState& spin = State(spinButton);
  const Control box = *BuddyOf(spinButton);
  // The value is clamped before it is written. For example, 12 with maximum 3 writes "3".
  const std::string text = Digits(std::clamp(value, spin.minimum, spin.maximum));
  // An unchanged text returns true without running OnSpinChanged.
  if (Text(box) == text) return true;
  SetText(box, text);
  OnSpinChanged(spinButton);
  return true;
}

bool WindowModel::FilterKey(int code) {
  // When the focus is not on a number box, every key passes unfiltered.
  if (!NumberBoxSetup(m_focus)) return true;
  if (code == kEnterKey) {
    // Enter is consumed: it moves the focus, which runs the leaving check of the box it leaves.
    EnterTab();
    return false;
  }
  return PassesKeyFilter(code);
}

void WindowModel::TypeKey(int code) {
  const Control box = m_focus;
  // Only CountBox takes typed text, although the key filter covers all four number boxes.
  if (!FilterKey(code) || box != CountBox || !IsUsable(box)) return;
  std::string text = Text(box);
  if (code == kBackspaceKey) {
    // Backspace on an empty text leaves it empty.
    if (!text.empty()) text.pop_back();
  } else {
    text += static_cast<char>(code);
  }
  SetText(box, std::move(text));
}

void WindowModel::TypeText(std::string_view characters) {
  // The cast keeps bytes above 127 non-negative, and the key filter then discards them.
  for (const char c : characters) TypeKey(static_cast<unsigned char>(c));
}

bool WindowModel::EditText(Control box, std::string text) {
  // Only the exercise count takes typing; the other boxes change through their spin buttons.
  if (box != CountBox || !IsUsable(box)) return false;
  SetText(box, std::move(text));
  return true;
}

bool WindowModel::MoveFocus(Control control) {
  // Controls that cannot take the focus, or cannot be used now, keep the focus where it is.
  if (!CanTakeFocus(control) || !IsUsable(control)) return false;
  // Moving the focus to the control that already has it runs no leaving check.
  if (control == m_focus) return true;
  // The leaving check runs on the old box before m_focus changes, so it corrects the text of the
  // box being left.
  LeaveBox(m_focus);
  m_focus = control;
  if (m_listener) m_listener->FocusMoved(control);
  return true;
}

void WindowModel::EnterTab() { MoveFocus(NextInTabOrder(m_focus)); }

Control WindowModel::NextInTabOrder(Control control) const {
  const std::span<const Control> order = TabOrder();
  const auto found = std::find(order.begin(), order.end(), control);
  // A control that is not in the tab order starts the search from the last entry, so the first
  // candidate is the order's first control. For example, with five entries, start is 4 and the
  // first candidate is (4+1)%5 = 0.
  const std::size_t start = found == order.end() ? order.size() - 1 : found - order.begin();
  // The last step wraps back to `control` itself. When nothing is usable, `control` is returned.
  for (std::size_t step = 1; step <= order.size(); ++step) {
    const Control next = order[(start + step) % order.size()];
    if (IsUsable(next)) return next;
  }
  return control;
}

void WindowModel::LeaveBox(Control box) {
  const BoxSetup* setup = NumberBoxSetup(box);
  if (!setup) return;
  // The text is corrected against the box's limit through TextOnLeaving.
  SetText(box, TextOnLeaving(Text(box), setup->limit));
  // The subtraction limit decides whether borrowing is possible, so it is checked again.
  if (box == SubLimitBox) OnBorrowChanged();
}

// --- Reactions ---

void WindowModel::RunReaction(Control control) {
  // Reactions run whether the change came from a user action or from another reaction, so the
  // calls nest.
  switch (control) {
    case AdditionCheck:
      return OnAdditionToggled();
    case SubtractionCheck:
      return OnSubtractionToggled();
    case MultiplicationCheck:
      return OnMultiplicationToggled();
    case DivisionCheck:
      return OnDivisionToggled();
    case MulRandomCheck:
      return OnMulRandomToggled();
    case DivRandomCheck:
      return OnDivRandomToggled();
    case CarryList:
      return OnCarryChanged();
    case BorrowList:
      return OnBorrowChanged();
    case DivisionModeList:
      return OnDivisionModeChanged();
    case MixedCheck:
      return OnMixedToggled();
    case OperandCountList:
      return OnOperandCountChanged();
    case PresetList:
      return OnPresetChanged();
    case PresetBlankList:
      return OnPresetBlankChanged();
    case PresetFormList:
      return OnPresetFormChanged();
    case CalculationOption:
    case FirstBlankOption:
    case SecondBlankOption:
    case ThirdBlankOption:
    case RandomBlankOption:
      // Choosing an exercise form only affects how many exercises fit in a row.
      return AdjustPerRow();
    default:
      return;  // the export choices, the answer key and the page numbering have no reaction
  }
}

void WindowModel::OnAdditionToggled() {
  const bool ticked = IsChecked(AdditionCheck);
  // The label follows the tick, unlike in OnMixedToggled, which only touches the spin, box and
  // list.
  for (const Control control : {AddLimitSpin, AddLimitBox, AddLimitLabel, CarryList})
    SetEnabled(control, ticked);
  ApplyMixedRule();
  ApplyStartRule();
  // The shared rules run after the row changes, because they read the new tick.
  AdjustPerRow();
}

void WindowModel::OnSubtractionToggled() {
  const bool ticked = IsChecked(SubtractionCheck);
  for (const Control control : {SubLimitSpin, SubLimitBox, SubLimitLabel, BorrowList})
    SetEnabled(control, ticked);
  ApplyMixedRule();
  ApplyStartRule();
  AdjustPerRow();
}

void WindowModel::OnMultiplicationToggled() {
  ApplyMixedRule();
  ApplyStartRule();
  EnableMulDigits();
  // The random check box can be ticked only while multiplication is ticked; its tick is kept while
  // it is greyed.
  SetEnabled(MulRandomCheck, IsChecked(MultiplicationCheck));
  AdjustPerRow();
}

void WindowModel::OnDivisionToggled() {
  // The mode list is enabled before OnDivisionModeChanged reads it, further down.
  SetEnabled(DivisionModeList, IsChecked(DivisionCheck));
  ApplyMixedRule();
  ApplyStartRule();
  EnableDivDigits();
  SetEnabled(DivRandomCheck, IsChecked(DivisionCheck));
  UpdateVerticalForms();
  // Re-runs the blank rules, so ticking division with a remainder mode greys the blank items at
  // once.
  OnDivisionModeChanged();
  AdjustPerRow();
}

void WindowModel::OnMulRandomToggled() {
  EnableMulDigits();
  AdjustPerRow();
}

void WindowModel::OnDivRandomToggled() {
  EnableDivDigits();
  AdjustPerRow();
}

void WindowModel::OnCarryChanged() {
  // Warns and falls back to random carry when one-digit addition meets mixing. ChangeSelection
  // re-enters this method, and that inner pass finds a mode other than one-digit and stops without
  // warning.
  const bool oneDigit = Selected<CarryMode>(CarryList) == CarryMode::OneDigit;
  if (oneDigit && IsChecked(AdditionCheck) && IsChecked(MixedCheck)) {
    m_dialogs.Show({MessageIcon::Critical, kWarningTitle,
                    EntryText(CarryList, CarryMode::OneDigit) + "暂不支持混合运算...！"});
    ChangeSelection(CarryList, EntryOf(CarryMode::RandomCarry));
  }
  // The addition limit means nothing for one-digit addition, so its spin and box are greyed; the
  // label stays as it is.
  const bool limitApplies = Selected<CarryMode>(CarryList) != CarryMode::OneDigit;
  SetEnabled(AddLimitSpin, limitApplies);
  SetEnabled(AddLimitBox, limitApplies);
}

void WindowModel::OnBorrowChanged() {
  // With subtraction unticked, the borrow mode is not checked.
  if (!IsChecked(SubtractionCheck)) return;
  // Example: the limit box shows "10" and the mode is Borrow, so the user is warned and the mode
  // goes back to NoBorrow. A limit of 11 keeps Borrow.
  if (Selected<BorrowMode>(BorrowList) == BorrowMode::Borrow && NumberIn(SubLimitBox) <= 10) {
    m_dialogs.Show({MessageIcon::Critical, kWarningTitle, "10以内无法做有退位减法...！"});
    ChangeSelection(BorrowList, EntryOf(BorrowMode::NoBorrow));
  }
}

void WindowModel::OnDivisionModeChanged() {
  // With division unticked, only the per-row adjustment runs.
  if (IsChecked(DivisionCheck)) {
    const DivisionMode division = Selected<DivisionMode>(DivisionModeList);
    if (division == DivisionMode::Exact) {
      for (const Control item : {FirstBlankOption, SecondBlankOption, RandomBlankOption})
        SetEnabled(item, true);
      // The third blank needs three numbers, so an exact division with two numbers leaves it as it
      // was.
      if (ThreeNumbers()) SetEnabled(ThirdBlankOption, true);
    } else if (IsChecked(MixedCheck)) {
      m_dialogs.Show({MessageIcon::Critical, kWarningTitle,
                      EntryText(DivisionModeList, division) + "除法暂不支持混合运算...！"});
      // The reverted selection re-enters this method. That inner pass takes the Exact branch,
      // enables the blanks and adjusts the per-row, so the return skips the tail here.
      ChangeSelection(DivisionModeList, EntryOf(DivisionMode::Exact));
      AdjustPerRow();
      return;
    } else {
      // A remainder cannot be written into a blank, so only calculations remain.
      ChangeOption(CalculationOption);
      for (const Control item :
           {FirstBlankOption, SecondBlankOption, ThirdBlankOption, RandomBlankOption}) {
        SetEnabled(item, false);
      }
    }
  }
  AdjustPerRow();
}

void WindowModel::OnMixedToggled() {
  // Runs first so that ticking mixing can warn about and revert a one-digit carry or a remainder
  // division.
  OnCarryChanged();
  OnDivisionModeChanged();
  const bool mixed = IsChecked(MixedCheck);
  // While mixing is ticked, the addition and subtraction rows stay enabled even when their
  // operation is unticked.
  const bool addition = mixed || IsChecked(AdditionCheck);
  for (const Control control : {AddLimitSpin, AddLimitBox, CarryList})
    SetEnabled(control, addition);
  const bool subtraction = mixed || IsChecked(SubtractionCheck);
  for (const Control control : {SubLimitSpin, SubLimitBox, BorrowList})
    SetEnabled(control, subtraction);
  // Each ChangeChecked runs that operation's toggled reaction, so the rows, Start and per-row are
  // settled again one by one.
  if (mixed && !AnyOperationTicked()) {
    for (const Control operation : kOperations) ChangeChecked(operation, true);
  }
  UpdateVerticalForms();
  ApplyStartRule();
}

void WindowModel::OnOperandCountChanged() {
  // Both branches reset the count box to its initial value.
  if (ThreeNumbers()) {
    SetEnabled(ThirdBlankOption, true);
    SetText(CountBox, Digits(kCountBox.initial));
    // Mixing is enabled here whether or not an operation is ticked.
    SetEnabled(MixedCheck, true);
  } else {
    SetEnabled(ThirdBlankOption, false);
    // With two numbers, a chosen third blank falls back to calculations, and the mixing tick is
    // cleared through its reaction.
    if (IsChecked(ThirdBlankOption)) ChangeOption(CalculationOption);
    SetText(CountBox, Digits(kCountBox.initial));
    SetEnabled(MixedCheck, false);
    ChangeChecked(MixedCheck, false);
  }
  AdjustPerRow();
  // The division mode rules run last, so they see the new number count, for example when
  // re-enabling the third blank.
  OnDivisionModeChanged();
}

void WindowModel::OnSpinChanged(Control spinButton) {
  // Division digits also decide Start, since a dividend may not have fewer digits than its
  // divisor. Multiplication digits only change the per-row. The other spins have no reaction here.
  if (spinButton == DivDigits1Spin || spinButton == DivDigits2Spin) {
    AdjustPerRow();
    ApplyStartRule();
  } else if (spinButton == MulDigits1Spin || spinButton == MulDigits2Spin) {
    AdjustPerRow();
  }
}

// --- Shared rules ---

bool WindowModel::ThreeNumbers() const {
  return Selected<Operands>(OperandCountList) == Operands::Three;
}

// Reads the operation ticks through a full Choices snapshot.
bool WindowModel::AnyOperationTicked() const { return AnyOperation(Choices()); }

// Parses the box's current text, which may be out of range until the box is left.
double WindowModel::NumberIn(Control box) const { return ReadNumber(Text(box)); }

void WindowModel::ApplyStartRule() {
  // The dividend may not have fewer digits than the divisor, even while division is unticked.
  // Printing runs the same generation, so it follows Start.
  const std::string reason = StartUnavailableReason();
  for (const Control button : {StartButton, PrintButton}) {
    // Both buttons follow the same reason: enabled exactly when it is empty.
    SetEnabled(button, reason.empty());
    // A greyed button says why when the pointer rests on it.
    if (State(button).toolTip != reason) {
      Mutable(button).toolTip = reason;
      Notify(button);
    }
  }
}

std::string WindowModel::StartUnavailableReason() const {
  // A preset brings its own operations.
  if (ChosenPreset() != nullptr) return {};
  return StartAllowed(Choices()).reason();
}

void WindowModel::ApplyMixedRule() {
  // Mixing needs at least one operation and three numbers.
  SetEnabled(MixedCheck, AnyOperationTicked() && ThreeNumbers());
}

void WindowModel::AdjustPerRow() {
  // Wider exercises leave room for three per row only.
  const bool wide = NumberIn(DivDigits1Box) >= 3 || NumberIn(DivDigits2Box) >= 3 ||
                    NumberIn(MulDigits1Box) >= 3 || NumberIn(MulDigits2Box) >= 3 ||
                    ThreeNumbers() || IsChecked(RandomBlankOption) || IsChecked(MulRandomCheck) ||
                    IsChecked(DivRandomCheck) ||
                    Selected<DivisionMode>(DivisionModeList) != DivisionMode::Exact;
  // Overwrites whatever the per-row box held, so any per-row value must be set after the choices
  // that call this. Example: MulDigits1Box "3" gives "3"; all digits at most 2, two numbers, no
  // random and exact division give "4".
  SetText(PerRowBox, wide ? "3" : "4");
}

void WindowModel::EnableMulDigits() {
  // Fixed digits apply only while multiplication is ticked and random digits are not.
  const bool fixed = IsChecked(MultiplicationCheck) && !IsChecked(MulRandomCheck);
  for (const Control control : {MulDigits1Box, MulDigits2Box, MulDigits1Spin, MulDigits2Spin,
                                MulTimesLabel, MulDigitsLabel}) {
    SetEnabled(control, fixed);
  }
}

void WindowModel::EnableDivDigits() {
  // Same rule as for multiplication: division ticked and random digits not ticked.
  const bool fixed = IsChecked(DivisionCheck) && !IsChecked(DivRandomCheck);
  for (const Control control :
       {DivDigits1Box, DivDigits2Box, DivDigits1Spin, DivDigits2Spin, DivByLabel, DivDigitsLabel}) {
    SetEnabled(control, fixed);
  }
}

void WindowModel::UpdateVerticalForms() {
  // Mixed exercises with division are never set out as vertical forms.
  if (IsChecked(MixedCheck) && IsChecked(DivisionCheck)) {
    if (IsChecked(VerticalFormsCheck)) {
      // Unticked directly without a reaction, then greyed. The box returns to enabled without its
      // tick.
      Mutable(VerticalFormsCheck).checked = false;
      Notify(VerticalFormsCheck);
    }
    SetEnabled(VerticalFormsCheck, false);
  } else {
    SetEnabled(VerticalFormsCheck, true);
  }
}

}  // namespace tandrel
