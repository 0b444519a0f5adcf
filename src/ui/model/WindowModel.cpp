#include "ui/model/WindowModel.h"

#include <algorithm>

#include "generation/BoxLimits.h"
#include "generation/Captions.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

using enum Control;

constexpr std::array kOption3Items{Option3_0, Option3_1, Option3_2, Option3_3, Option3_4};
constexpr std::array kOption2Items{Option2_0, Option2_1, Option2_2};
constexpr std::array kOperations{CheckA, CheckS, CheckMul, CheckDiv};

const char* const kWarningTitle = "警告";

struct BoxSetup {
  Control box;
  const BoxLimit& limit;
};

// The four number boxes with a key filter and a leaving check.
constexpr std::array<BoxSetup, 4> kNumberBoxes{{
    {Text1, kCountBox},
    {Text2, kPerRowBox},
    {Text3, kAddLimitBox},
    {Text4, kSubLimitBox},
}};

const BoxSetup* NumberBoxSetup(Control box) {
  for (const BoxSetup& setup : kNumberBoxes) {
    if (setup.box == box) return &setup;
  }
  return nullptr;
}

std::span<const Control> GroupOf(Control item) {
  if (std::find(kOption3Items.begin(), kOption3Items.end(), item) != kOption3Items.end()) {
    return kOption3Items;
  }
  return kOption2Items;
}

template <std::size_t N>
std::vector<std::string> Entries(const std::array<std::string_view, N>& texts) {
  return {texts.begin(), texts.end()};
}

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

bool PassesKeyFilter(int code) {
  return (code >= '0' && code <= '9') || code == kBackspaceKey || code == '-';
}

}  // namespace

WindowModel::WindowModel(Dialogs& dialogs, const SystemSettings& settings)
    : m_dialogs(dialogs), m_settings(settings) {
  for (const Control control : AllControls()) Mutable(control).kind = KindOf(control);

  const std::array<std::pair<Control, std::string_view>, 30> captions{{
      {Frame1, "类型"},
      {CheckA, kAdditionCaption},
      {Label7, "以内"},
      {CheckS, kSubtractionCaption},
      {Label8, "以内"},
      {CheckMul, kMultiplicationCaption},
      {Label2, "位数乘以"},
      {Label6, "位数"},
      {CheckDiv, kDivisionCaption},
      {Label10, "位数除以"},
      {Label9, "位数"},
      {CheckAS, kMixedCaption},
      {Frame4, "方式"},
      {Frame3, "范围"},
      {Label1, "出题数量："},
      {Label5, "题"},
      {Label3, "每行："},
      {Label4, "题"},
      {CheckNewPage, "每页题目重新计数"},
      {CheckNoRepeat, "题目不重复"},
      {ComboPreset, "题目模板："},
      {CmdSavePreset, "保存模板…"},
      {CmdRemovePreset, "删除模板"},
      {Frame2, "导出"},
      {CheckExp, "导出竖式"},
      {CheckAnswers, "附答案"},
      {CmdOK, "开始(&Y)"},
      {CmdPrint, "打印(&P)"},
      {CmdAbout, "关于(&B)"},
      {CmdExit, "退出(&X)"},
  }};
  for (const auto& [control, caption] : captions) Mutable(control).caption = caption;
  for (std::size_t i = 0; i < kOption3Items.size(); ++i) {
    Mutable(kOption3Items[i]).caption = kBlankCaptions[i];
  }
  for (std::size_t i = 0; i < kOption2Items.size(); ++i) {
    Mutable(kOption2Items[i]).caption = kExportCaptions[i];
  }
  Mutable(CheckMulRnd).caption = MulRandomCaption(settings.mulRandomDigits);
  Mutable(CheckDivRnd).caption = DivRandomCaption(settings.divRandomDigits);

  for (const BoxSetup& setup : kNumberBoxes) {
    Mutable(setup.box).text = Digits(setup.limit.initial);
    Mutable(setup.box).toolTip = "不可超过" + Digits(setup.limit.highest);
    Mutable(*BuddyOf(setup.box)).maximum = setup.limit.highest;
  }
  const std::array<std::pair<Control, int>, 4> digitBounds{{
      {TxtMul1, settings.mulDigits1Bound},
      {TxtMul2, settings.mulDigits2Bound},
      {TxtDiv1, settings.divDigits1Bound},
      {TxtDiv2, settings.divDigits2Bound},
  }};
  for (const auto& [box, bound] : digitBounds) {
    Mutable(box).text = "1";
    Mutable(*BuddyOf(box)).maximum = bound;
  }
  for (const Control control : AllControls()) {
    if (KindOf(control) == ControlKind::SpinButton) Mutable(control).minimum = 1;
  }

  Mutable(ComboAdd).entries = Entries(kCarryCaptions);
  Mutable(ComboSub).entries = Entries(kBorrowCaptions);
  Mutable(ComboDiv).entries = Entries(kDivisionModeCaptions);
  Mutable(Combo1).entries = Entries(kOperandCountCaptions);
  Mutable(ComboPreset).entries = {std::string(kCustomPresetCaption)};
  for (const Control list : {ComboAdd, ComboSub, ComboDiv, Combo1, ComboPreset}) {
    Mutable(list).selectedIndex = 0;
  }

  Mutable(CheckA).checked = true;
  Mutable(CheckNewPage).checked = true;
  Mutable(Option2_1).checked = true;
  Mutable(Option3_0).checked = true;
  Mutable(Option3_3).enabled = false;
  Mutable(CheckAS).enabled = false;
  Mutable(HScroll1).visible = false;
  Mutable(LabelPreset).visible = false;
  Mutable(CmdSavePreset).visible = false;
  Mutable(CmdRemovePreset).visible = false;
  Mutable(CmdRemovePreset).enabled = false;

  OnCheckA();
  OnCheckS();
  OnCheckMul();
  OnCheckDiv();
}

void WindowModel::SetListener(WindowModelListener* listener) { m_listener = listener; }

// --- State ---

const ControlState& WindowModel::State(Control control) const {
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

bool WindowModel::IsUsable(Control control) const {
  if (!IsEnabled(control) || !IsVisible(control)) return false;
  const std::optional<Control> frame = FrameOf(control);
  return !frame || (IsEnabled(*frame) && IsVisible(*frame));
}

std::optional<int> WindowModel::SelectedOption(Control firstItem) const {
  const std::span<const Control> group = GroupOf(firstItem);
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (IsChecked(group[i])) return static_cast<int>(i);
  }
  return std::nullopt;
}

WindowChoices WindowModel::Choices() const {
  WindowChoices choices;
  choices.add = IsChecked(CheckA);
  choices.subtract = IsChecked(CheckS);
  choices.multiply = IsChecked(CheckMul);
  choices.divide = IsChecked(CheckDiv);
  choices.mixed = IsChecked(CheckAS);
  choices.operands = Selected<Operands>(Combo1);
  choices.carry = Selected<CarryMode>(ComboAdd);
  choices.borrow = Selected<BorrowMode>(ComboSub);
  choices.division = Selected<DivisionMode>(ComboDiv);
  choices.countText = Text(Text1);
  choices.perRowText = Text(Text2);
  choices.addLimitText = Text(Text3);
  choices.subLimitText = Text(Text4);
  choices.mulDigits1Text = Text(TxtMul1);
  choices.mulDigits2Text = Text(TxtMul2);
  choices.divDigits1Text = Text(TxtDiv1);
  choices.divDigits2Text = Text(TxtDiv2);
  choices.mulRandom = IsChecked(CheckMulRnd);
  choices.divRandom = IsChecked(CheckDivRnd);
  choices.mulRandomDigits = m_settings.mulRandomDigits;
  choices.divRandomDigits = m_settings.divRandomDigits;
  if (const std::optional<int> blank = SelectedOption(Option3_0)) {
    choices.blank = static_cast<BlankMode>(*blank);
  } else {
    choices.blank = std::nullopt;
  }
  choices.exportKind = ExportKindOf(SelectedOption(Option2_0).value_or(1));
  choices.vertical = IsChecked(CheckExp);
  choices.renumberPerPage = IsChecked(CheckNewPage);
  choices.answers = IsChecked(CheckAnswers);
  choices.noRepeat = IsChecked(CheckNoRepeat);
  return choices;
}

// --- Changes made by the program ---

void WindowModel::Notify(Control control) {
  if (m_listener) m_listener->ControlChanged(control);
}

void WindowModel::SetEnabled(Control control, bool enabled) {
  if (State(control).enabled == enabled) return;
  Mutable(control).enabled = enabled;
  Notify(control);
}

void WindowModel::SetVisible(Control control, bool visible) {
  if (State(control).visible == visible) return;
  Mutable(control).visible = visible;
  Notify(control);
}

void WindowModel::SetText(Control control, std::string text) {
  if (State(control).text == text) return;
  Mutable(control).text = std::move(text);
  Notify(control);
}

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

void WindowModel::ChangeOption(Control item) {
  if (IsChecked(item)) return;
  MarkOption(item);
  RunReaction(item);
}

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
  if (KindOf(checkBox) != ControlKind::CheckBox || !IsUsable(checkBox)) return false;
  Mutable(checkBox).checked = !IsChecked(checkBox);
  Notify(checkBox);
  RunReaction(checkBox);
  return true;
}

bool WindowModel::SetChecked(Control checkBox, bool checked) {
  if (KindOf(checkBox) != ControlKind::CheckBox || !IsUsable(checkBox)) return false;
  if (IsChecked(checkBox) == checked) return true;
  return ClickCheckBox(checkBox);
}

bool WindowModel::SelectEntry(Control list, int index) {
  if (KindOf(list) != ControlKind::List || !IsUsable(list)) return false;
  if (index < 0 || index >= static_cast<int>(State(list).entries.size())) return false;
  if (SelectedIndex(list) != index) {
    Mutable(list).selectedIndex = index;
    Notify(list);
  }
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
  const std::string text = Digits(std::clamp(value, spin.minimum, spin.maximum));
  if (Text(box) == text) return true;
  SetText(box, text);
  OnSpinChanged(spinButton);
  return true;
}

bool WindowModel::FilterKey(int code) {
  if (!NumberBoxSetup(m_focus)) return true;
  if (code == kEnterKey) {
    EnterTab();
    return false;
  }
  return PassesKeyFilter(code);
}

void WindowModel::TypeKey(int code) {
  const Control box = m_focus;
  if (!FilterKey(code) || box != Text1 || !IsUsable(box)) return;
  std::string text = Text(box);
  if (code == kBackspaceKey) {
    if (!text.empty()) text.pop_back();
  } else {
    text += static_cast<char>(code);
  }
  SetText(box, std::move(text));
}

void WindowModel::TypeText(std::string_view characters) {
  for (const char c : characters) TypeKey(static_cast<unsigned char>(c));
}

bool WindowModel::EditText(Control box, std::string text) {
  // Only the exercise count takes typing; the other boxes change through their spin buttons.
  if (box != Text1 || !IsUsable(box)) return false;
  SetText(box, std::move(text));
  return true;
}

bool WindowModel::MoveFocus(Control control) {
  if (!CanTakeFocus(control) || !IsUsable(control)) return false;
  if (control == m_focus) return true;
  LeaveBox(m_focus);
  m_focus = control;
  if (m_listener) m_listener->FocusMoved(control);
  return true;
}

void WindowModel::EnterTab() { MoveFocus(NextInTabOrder(m_focus)); }

Control WindowModel::NextInTabOrder(Control control) const {
  const std::span<const Control> order = TabOrder();
  const auto found = std::find(order.begin(), order.end(), control);
  const std::size_t start = found == order.end() ? order.size() - 1 : found - order.begin();
  for (std::size_t step = 1; step <= order.size(); ++step) {
    const Control next = order[(start + step) % order.size()];
    if (IsUsable(next)) return next;
  }
  return control;
}

void WindowModel::LeaveBox(Control box) {
  const BoxSetup* setup = NumberBoxSetup(box);
  if (!setup) return;
  const double number = NumberIn(box);
  if (number <= 0 || number > setup->limit.highest) SetText(box, Digits(setup->limit.onLeaving));
  // The subtraction limit decides whether borrowing is possible, so it is checked again.
  if (box == Text4) OnComboSub();
}

// --- Reactions ---

void WindowModel::RunReaction(Control control) {
  switch (control) {
    case CheckA:
      return OnCheckA();
    case CheckS:
      return OnCheckS();
    case CheckMul:
      return OnCheckMul();
    case CheckDiv:
      return OnCheckDiv();
    case CheckMulRnd:
      return OnCheckMulRnd();
    case CheckDivRnd:
      return OnCheckDivRnd();
    case ComboAdd:
      return OnComboAdd();
    case ComboSub:
      return OnComboSub();
    case ComboDiv:
      return OnComboDiv();
    case CheckAS:
      return OnCheckAS();
    case Combo1:
      return OnCombo1();
    case ComboPreset:
      return OnComboPreset();
    case Option3_0:
    case Option3_1:
    case Option3_2:
    case Option3_3:
    case Option3_4:
      return AdjustPerRow();
    default:
      return;  // the export choices, the answer key and the page numbering have no reaction
  }
}

void WindowModel::OnCheckA() {
  const bool ticked = IsChecked(CheckA);
  for (const Control control : {UpDownAdd, Text3, Label7, ComboAdd}) SetEnabled(control, ticked);
  ApplyMixedRule();
  ApplyStartRule();
  AdjustPerRow();
}

void WindowModel::OnCheckS() {
  const bool ticked = IsChecked(CheckS);
  for (const Control control : {UpDownSub, Text4, Label8, ComboSub}) SetEnabled(control, ticked);
  ApplyMixedRule();
  ApplyStartRule();
  AdjustPerRow();
}

void WindowModel::OnCheckMul() {
  ApplyMixedRule();
  ApplyStartRule();
  EnableMulDigits();
  SetEnabled(CheckMulRnd, IsChecked(CheckMul));
  AdjustPerRow();
}

void WindowModel::OnCheckDiv() {
  SetEnabled(ComboDiv, IsChecked(CheckDiv));
  ApplyMixedRule();
  ApplyStartRule();
  EnableDivDigits();
  SetEnabled(CheckDivRnd, IsChecked(CheckDiv));
  UpdateVerticalForms();
  OnComboDiv();
  AdjustPerRow();
}

void WindowModel::OnCheckMulRnd() {
  EnableMulDigits();
  AdjustPerRow();
}

void WindowModel::OnCheckDivRnd() {
  EnableDivDigits();
  AdjustPerRow();
}

void WindowModel::OnComboAdd() {
  const bool oneDigit = Selected<CarryMode>(ComboAdd) == CarryMode::OneDigit;
  if (oneDigit && IsChecked(CheckA) && IsChecked(CheckAS)) {
    m_dialogs.Show({MessageIcon::Critical, kWarningTitle,
                    EntryText(ComboAdd, CarryMode::OneDigit) + "暂不支持混合运算...！"});
    ChangeSelection(ComboAdd, EntryOf(CarryMode::RandomCarry));
  }
  const bool limitApplies = Selected<CarryMode>(ComboAdd) != CarryMode::OneDigit;
  SetEnabled(UpDownAdd, limitApplies);
  SetEnabled(Text3, limitApplies);
}

void WindowModel::OnComboSub() {
  if (!IsChecked(CheckS)) return;
  if (Selected<BorrowMode>(ComboSub) == BorrowMode::Borrow && NumberIn(Text4) <= 10) {
    m_dialogs.Show({MessageIcon::Critical, kWarningTitle, "10以内无法做有退位减法...！"});
    ChangeSelection(ComboSub, EntryOf(BorrowMode::NoBorrow));
  }
}

void WindowModel::OnComboDiv() {
  if (IsChecked(CheckDiv)) {
    const DivisionMode division = Selected<DivisionMode>(ComboDiv);
    if (division == DivisionMode::Exact) {
      for (const Control item : {Option3_1, Option3_2, Option3_4}) SetEnabled(item, true);
      if (ThreeNumbers()) SetEnabled(Option3_3, true);
    } else if (IsChecked(CheckAS)) {
      m_dialogs.Show({MessageIcon::Critical, kWarningTitle,
                      EntryText(ComboDiv, division) + "除法暂不支持混合运算...！"});
      ChangeSelection(ComboDiv, EntryOf(DivisionMode::Exact));
      AdjustPerRow();
      return;
    } else {
      // A remainder cannot be written into a blank, so only calculations remain.
      ChangeOption(Option3_0);
      for (const Control item : {Option3_1, Option3_2, Option3_3, Option3_4}) {
        SetEnabled(item, false);
      }
    }
  }
  AdjustPerRow();
}

void WindowModel::OnCheckAS() {
  OnComboAdd();
  OnComboDiv();
  const bool mixed = IsChecked(CheckAS);
  const bool addition = mixed || IsChecked(CheckA);
  for (const Control control : {UpDownAdd, Text3, ComboAdd}) SetEnabled(control, addition);
  const bool subtraction = mixed || IsChecked(CheckS);
  for (const Control control : {UpDownSub, Text4, ComboSub}) SetEnabled(control, subtraction);
  if (mixed && !AnyOperationTicked()) {
    for (const Control operation : kOperations) ChangeChecked(operation, true);
  }
  UpdateVerticalForms();
  ApplyStartRule();
}

void WindowModel::OnCombo1() {
  if (ThreeNumbers()) {
    SetEnabled(Option3_3, true);
    SetText(Text1, Digits(kCountBox.initial));
    SetEnabled(CheckAS, true);
  } else {
    SetEnabled(Option3_3, false);
    if (IsChecked(Option3_3)) ChangeOption(Option3_0);
    SetText(Text1, Digits(kCountBox.initial));
    SetEnabled(CheckAS, false);
    ChangeChecked(CheckAS, false);
  }
  AdjustPerRow();
  OnComboDiv();
}

void WindowModel::OnSpinChanged(Control spinButton) {
  if (spinButton == UpDownDiv1 || spinButton == UpDownDiv2) {
    AdjustPerRow();
    ApplyStartRule();
  } else if (spinButton == UpDownMul1 || spinButton == UpDownMul2) {
    AdjustPerRow();
  }
}

// --- Shared rules ---

bool WindowModel::ThreeNumbers() const { return Selected<Operands>(Combo1) == Operands::Three; }

bool WindowModel::AnyOperationTicked() const {
  return std::any_of(kOperations.begin(), kOperations.end(),
                     [this](Control operation) { return IsChecked(operation); });
}

double WindowModel::NumberIn(Control box) const { return ReadNumber(Text(box)); }

void WindowModel::ApplyStartRule() {
  // The dividend may not have fewer digits than the divisor, even while division is unticked.
  // Printing runs the same generation, so it follows Start.
  const std::string reason = StartUnavailableReason();
  for (const Control button : {CmdOK, CmdPrint}) {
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
  if (!AnyOperationTicked()) return "无法开始：没有选择运算";
  if (NumberIn(TxtDiv1) < NumberIn(TxtDiv2)) {
    return "无法开始：被除数的位数（" + Text(TxtDiv1) + "）小于除数的位数（" + Text(TxtDiv2) + "）";
  }
  return {};
}

void WindowModel::ApplyMixedRule() { SetEnabled(CheckAS, AnyOperationTicked() && ThreeNumbers()); }

void WindowModel::AdjustPerRow() {
  // Wider exercises leave room for three per row only.
  const bool wide = NumberIn(TxtDiv1) >= 3 || NumberIn(TxtDiv2) >= 3 || NumberIn(TxtMul1) >= 3 ||
                    NumberIn(TxtMul2) >= 3 || ThreeNumbers() || IsChecked(Option3_4) ||
                    IsChecked(CheckMulRnd) || IsChecked(CheckDivRnd) ||
                    Selected<DivisionMode>(ComboDiv) != DivisionMode::Exact;
  SetText(Text2, wide ? "3" : "4");
}

void WindowModel::EnableMulDigits() {
  const bool fixed = IsChecked(CheckMul) && !IsChecked(CheckMulRnd);
  for (const Control control : {TxtMul1, TxtMul2, UpDownMul1, UpDownMul2, Label2, Label6}) {
    SetEnabled(control, fixed);
  }
}

void WindowModel::EnableDivDigits() {
  const bool fixed = IsChecked(CheckDiv) && !IsChecked(CheckDivRnd);
  for (const Control control : {TxtDiv1, TxtDiv2, UpDownDiv1, UpDownDiv2, Label10, Label9}) {
    SetEnabled(control, fixed);
  }
}

void WindowModel::UpdateVerticalForms() {
  // Mixed exercises with division are never set out as vertical forms.
  if (IsChecked(CheckAS) && IsChecked(CheckDiv)) {
    if (IsChecked(CheckExp)) {
      Mutable(CheckExp).checked = false;
      Notify(CheckExp);
    }
    SetEnabled(CheckExp, false);
  } else {
    SetEnabled(CheckExp, true);
  }
}

}  // namespace tandrel
