/*
 * Describes every window control in one constexpr table indexed by the Control enum, giving its
 * name, its kind and the frame it sits in. A static_assert checks at compile time that row i
 * describes control i, which lets InfoOf index the table directly. Beside it sit the pairs of
 * number box and spin button and the Tab order. The public functions answer from these tables, and
 * ControlFromName is the one that searches rather than indexes.
 */
#include "ui/model/Control.h"

#include <algorithm>

namespace tandrel {

namespace {

// `frame` is empty for controls that stand on the window itself, the frames among them.
struct ControlInfo {
  Control control;
  std::string_view name;
  ControlKind kind;
  std::optional<Control> frame;
};

using enum Control;
using Kind = ControlKind;

// Rows must follow the enum's declaration order and number exactly kControlCount. A missing row
// would be value-initialized with control 0 and fail the assert below.
constexpr std::array<ControlInfo, kControlCount> kControls{{
    {OperationFrame, "Frame1", Kind::Frame, {}},
    {AdditionCheck, "CheckA", Kind::CheckBox, OperationFrame},
    {AddLimitBox, "Text3", Kind::NumberBox, OperationFrame},
    {AddLimitSpin, "UpDownAdd", Kind::SpinButton, OperationFrame},
    {AddLimitLabel, "Label7", Kind::Label, OperationFrame},
    {CarryList, "ComboAdd", Kind::List, OperationFrame},
    {SubtractionCheck, "CheckS", Kind::CheckBox, OperationFrame},
    {SubLimitBox, "Text4", Kind::NumberBox, OperationFrame},
    {SubLimitSpin, "UpDownSub", Kind::SpinButton, OperationFrame},
    {SubLimitLabel, "Label8", Kind::Label, OperationFrame},
    {BorrowList, "ComboSub", Kind::List, OperationFrame},
    {MultiplicationCheck, "CheckMul", Kind::CheckBox, OperationFrame},
    {MulDigits1Box, "TxtMul1", Kind::NumberBox, OperationFrame},
    {MulDigits1Spin, "UpDownMul1", Kind::SpinButton, OperationFrame},
    {MulTimesLabel, "Label2", Kind::Label, OperationFrame},
    {MulDigits2Box, "TxtMul2", Kind::NumberBox, OperationFrame},
    {MulDigits2Spin, "UpDownMul2", Kind::SpinButton, OperationFrame},
    {MulDigitsLabel, "Label6", Kind::Label, OperationFrame},
    {MulRandomCheck, "CheckMulRnd", Kind::CheckBox, OperationFrame},
    {DivisionCheck, "CheckDiv", Kind::CheckBox, OperationFrame},
    {DivDigits1Box, "TxtDiv1", Kind::NumberBox, OperationFrame},
    {DivDigits1Spin, "UpDownDiv1", Kind::SpinButton, OperationFrame},
    {DivByLabel, "Label10", Kind::Label, OperationFrame},
    {DivDigits2Box, "TxtDiv2", Kind::NumberBox, OperationFrame},
    {DivDigits2Spin, "UpDownDiv2", Kind::SpinButton, OperationFrame},
    {DivDigitsLabel, "Label9", Kind::Label, OperationFrame},
    {DivRandomCheck, "CheckDivRnd", Kind::CheckBox, OperationFrame},
    {DivisionModeList, "ComboDiv", Kind::List, OperationFrame},
    {MixedCheck, "CheckAS", Kind::CheckBox, OperationFrame},
    {OperandCountList, "Combo1", Kind::List, OperationFrame},
    {RunProgressBar, "HScroll1", Kind::ProgressBar, OperationFrame},
    {PresetRulesLabel, "LabelPresetRules", Kind::Label, OperationFrame},
    {FormFrame, "Frame4", Kind::Frame, {}},
    {CalculationOption, "Option3_0", Kind::OptionButton, FormFrame},
    {FirstBlankOption, "Option3_1", Kind::OptionButton, FormFrame},
    {SecondBlankOption, "Option3_2", Kind::OptionButton, FormFrame},
    {ThirdBlankOption, "Option3_3", Kind::OptionButton, FormFrame},
    {RandomBlankOption, "Option3_4", Kind::OptionButton, FormFrame},
    {NoRepeatCheck, "CheckNoRepeat", Kind::CheckBox, FormFrame},
    {PresetBlankList, "ComboPresetBlank", Kind::List, FormFrame},
    {PresetFormList, "ComboPresetForm", Kind::List, FormFrame},
    {RangeFrame, "Frame3", Kind::Frame, {}},
    {CountLabel, "Label1", Kind::Label, RangeFrame},
    {CountBox, "Text1", Kind::NumberBox, RangeFrame},
    {CountSpin, "UpDown2", Kind::SpinButton, RangeFrame},
    {CountUnitLabel, "Label5", Kind::Label, RangeFrame},
    {PerRowLabel, "Label3", Kind::Label, RangeFrame},
    {PerRowBox, "Text2", Kind::NumberBox, RangeFrame},
    {PerRowSpin, "UpDown1", Kind::SpinButton, RangeFrame},
    {PerRowUnitLabel, "Label4", Kind::Label, RangeFrame},
    {RenumberCheck, "CheckNewPage", Kind::CheckBox, RangeFrame},
    {ExportFrame, "Frame2", Kind::Frame, {}},
    {TextExportOption, "Option2_0", Kind::OptionButton, ExportFrame},
    {WorkbookExportOption, "Option2_1", Kind::OptionButton, ExportFrame},
    {PdfExportOption, "Option2_2", Kind::OptionButton, ExportFrame},
    {DocxExportOption, "Option2_3", Kind::OptionButton, ExportFrame},
    {VerticalFormsCheck, "CheckExp", Kind::CheckBox, ExportFrame},
    {AnswersCheck, "CheckAnswers", Kind::CheckBox, ExportFrame},
    {PresetList, "ComboPreset", Kind::List, {}},
    {PresetLabel, "LabelPreset", Kind::Label, {}},
    {SavePresetButton, "CmdSavePreset", Kind::Button, {}},
    {RemovePresetButton, "CmdRemovePreset", Kind::Button, {}},
    {StartButton, "CmdOK", Kind::Button, {}},
    {PrintButton, "CmdPrint", Kind::Button, {}},
    {AboutButton, "CmdAbout", Kind::Button, {}},
    {ExitButton, "CmdExit", Kind::Button, {}},
}};

// Compares each row's control with its index. If two rows were swapped, row 1 would hold control 2
// and compilation would stop.
constexpr bool TableFollowsDeclarationOrder() {
  for (int i = 0; i < kControlCount; ++i) {
    if (static_cast<int>(kControls[static_cast<std::size_t>(i)].control) != i) return false;
  }
  return true;
}
static_assert(TableFollowsDeclarationOrder());

// Each number box paired with the spin button that steps it. BuddyOf searches these pairs in both
// directions.
constexpr std::array<std::pair<Control, Control>, 8> kSpinButtons{{
    {CountBox, CountSpin},
    {PerRowBox, PerRowSpin},
    {AddLimitBox, AddLimitSpin},
    {SubLimitBox, SubLimitSpin},
    {MulDigits1Box, MulDigits1Spin},
    {MulDigits2Box, MulDigits2Spin},
    {DivDigits1Box, DivDigits1Spin},
    {DivDigits2Box, DivDigits2Spin},
}};

// The export frame's controls and the buttons in the order they stand, left to right.
constexpr std::array kTabOrder{
    AdditionCheck,
    AddLimitBox,
    CarryList,
    SubtractionCheck,
    SubLimitBox,
    BorrowList,
    DivisionCheck,
    OperandCountList,
    MixedCheck,
    CalculationOption,
    FirstBlankOption,
    SecondBlankOption,
    ThirdBlankOption,
    RandomBlankOption,
    CountBox,
    PerRowBox,
    RenumberCheck,
    TextExportOption,
    WorkbookExportOption,
    PdfExportOption,
    DocxExportOption,
    VerticalFormsCheck,
    AnswersCheck,
    StartButton,
    PrintButton,
    AboutButton,
    ExitButton,
    MulDigits1Spin,
    MulDigits1Box,
    MultiplicationCheck,
    MulDigits2Box,
    MulDigits2Spin,
    MulRandomCheck,
    DivDigits2Box,
    DivDigits1Box,
    DivDigits1Spin,
    DivDigits2Spin,
    DivRandomCheck,
    DivisionModeList,
    AddLimitSpin,
    SubLimitSpin,
    PerRowSpin,
    CountSpin,
    // Added after the window's own controls, so that Enter keeps its old way through them.
    PresetList,
    SavePresetButton,
    RemovePresetButton,
    NoRepeatCheck,
    PresetBlankList,
    PresetFormList,
};

// Control{i} makes each enum value from its integer, so the array lists every control from 0 to
// kControlCount - 1 in declaration order.
constexpr std::array<Control, kControlCount> MakeAllControls() {
  std::array<Control, kControlCount> all{};
  for (int i = 0; i < kControlCount; ++i) all[static_cast<std::size_t>(i)] = Control{i};
  return all;
}
constexpr std::array<Control, kControlCount> kAllControls = MakeAllControls();

// Indexes without a search. This relies on the table order that the static_assert proves.
const ControlInfo& InfoOf(Control control) { return kControls[static_cast<std::size_t>(control)]; }

}  // namespace

std::string_view ControlName(Control control) { return InfoOf(control).name; }

// A linear, case-sensitive search over every row. For example, "CheckA" gives AdditionCheck, while
// "checka" or an unknown name gives nullopt.
std::optional<Control> ControlFromName(std::string_view name) {
  const auto found = std::find_if(kControls.begin(), kControls.end(),
                                  [name](const ControlInfo& info) { return info.name == name; });
  if (found == kControls.end()) return std::nullopt;
  return found->control;
}

ControlKind KindOf(Control control) { return InfoOf(control).kind; }

std::optional<Control> FrameOf(Control control) { return InfoOf(control).frame; }

// A box yields its spin button and a spin button its box. For example, CountSpin gives CountBox,
// and a control in no pair gives nullopt.
std::optional<Control> BuddyOf(Control control) {
  for (const auto& [box, spinButton] : kSpinButtons) {
    if (box == control) return spinButton;
    if (spinButton == control) return box;
  }
  return std::nullopt;
}

// Both spans view constexpr arrays with static storage, so they stay valid for the whole run.
std::span<const Control> TabOrder() { return kTabOrder; }

std::span<const Control> AllControls() { return kAllControls; }

}  // namespace tandrel
