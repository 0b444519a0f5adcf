#include "ui/model/Control.h"

#include <algorithm>

namespace tandrel {

namespace {

struct ControlInfo {
  Control control;
  std::string_view name;
  ControlKind kind;
  std::optional<Control> frame;
};

using enum Control;
using Kind = ControlKind;

constexpr std::array<ControlInfo, kControlCount> kControls{{
    {Frame1, "Frame1", Kind::Frame, {}},
    {CheckA, "CheckA", Kind::CheckBox, Frame1},
    {Text3, "Text3", Kind::NumberBox, Frame1},
    {UpDownAdd, "UpDownAdd", Kind::SpinButton, Frame1},
    {Label7, "Label7", Kind::Label, Frame1},
    {ComboAdd, "ComboAdd", Kind::List, Frame1},
    {CheckS, "CheckS", Kind::CheckBox, Frame1},
    {Text4, "Text4", Kind::NumberBox, Frame1},
    {UpDownSub, "UpDownSub", Kind::SpinButton, Frame1},
    {Label8, "Label8", Kind::Label, Frame1},
    {ComboSub, "ComboSub", Kind::List, Frame1},
    {CheckMul, "CheckMul", Kind::CheckBox, Frame1},
    {TxtMul1, "TxtMul1", Kind::NumberBox, Frame1},
    {UpDownMul1, "UpDownMul1", Kind::SpinButton, Frame1},
    {Label2, "Label2", Kind::Label, Frame1},
    {TxtMul2, "TxtMul2", Kind::NumberBox, Frame1},
    {UpDownMul2, "UpDownMul2", Kind::SpinButton, Frame1},
    {Label6, "Label6", Kind::Label, Frame1},
    {CheckMulRnd, "CheckMulRnd", Kind::CheckBox, Frame1},
    {CheckDiv, "CheckDiv", Kind::CheckBox, Frame1},
    {TxtDiv1, "TxtDiv1", Kind::NumberBox, Frame1},
    {UpDownDiv1, "UpDownDiv1", Kind::SpinButton, Frame1},
    {Label10, "Label10", Kind::Label, Frame1},
    {TxtDiv2, "TxtDiv2", Kind::NumberBox, Frame1},
    {UpDownDiv2, "UpDownDiv2", Kind::SpinButton, Frame1},
    {Label9, "Label9", Kind::Label, Frame1},
    {CheckDivRnd, "CheckDivRnd", Kind::CheckBox, Frame1},
    {ComboDiv, "ComboDiv", Kind::List, Frame1},
    {CheckAS, "CheckAS", Kind::CheckBox, Frame1},
    {Combo1, "Combo1", Kind::List, Frame1},
    {HScroll1, "HScroll1", Kind::ProgressBar, Frame1},
    {Frame4, "Frame4", Kind::Frame, {}},
    {Option3_0, "Option3_0", Kind::OptionButton, Frame4},
    {Option3_1, "Option3_1", Kind::OptionButton, Frame4},
    {Option3_2, "Option3_2", Kind::OptionButton, Frame4},
    {Option3_3, "Option3_3", Kind::OptionButton, Frame4},
    {Option3_4, "Option3_4", Kind::OptionButton, Frame4},
    {CheckNoRepeat, "CheckNoRepeat", Kind::CheckBox, Frame4},
    {Frame3, "Frame3", Kind::Frame, {}},
    {Label1, "Label1", Kind::Label, Frame3},
    {Text1, "Text1", Kind::NumberBox, Frame3},
    {UpDown2, "UpDown2", Kind::SpinButton, Frame3},
    {Label5, "Label5", Kind::Label, Frame3},
    {Label3, "Label3", Kind::Label, Frame3},
    {Text2, "Text2", Kind::NumberBox, Frame3},
    {UpDown1, "UpDown1", Kind::SpinButton, Frame3},
    {Label4, "Label4", Kind::Label, Frame3},
    {CheckNewPage, "CheckNewPage", Kind::CheckBox, Frame3},
    {Frame2, "Frame2", Kind::Frame, {}},
    {Option2_0, "Option2_0", Kind::OptionButton, Frame2},
    {Option2_1, "Option2_1", Kind::OptionButton, Frame2},
    {Option2_2, "Option2_2", Kind::OptionButton, Frame2},
    {CheckExp, "CheckExp", Kind::CheckBox, Frame2},
    {CheckAnswers, "CheckAnswers", Kind::CheckBox, Frame2},
    {ComboPreset, "ComboPreset", Kind::List, {}},
    {LabelPreset, "LabelPreset", Kind::Label, {}},
    {CmdSavePreset, "CmdSavePreset", Kind::Button, {}},
    {CmdRemovePreset, "CmdRemovePreset", Kind::Button, {}},
    {CmdOK, "CmdOK", Kind::Button, {}},
    {CmdPrint, "CmdPrint", Kind::Button, {}},
    {CmdAbout, "CmdAbout", Kind::Button, {}},
    {CmdExit, "CmdExit", Kind::Button, {}},
}};

constexpr bool TableFollowsDeclarationOrder() {
  for (int i = 0; i < kControlCount; ++i) {
    if (static_cast<int>(kControls[static_cast<std::size_t>(i)].control) != i) return false;
  }
  return true;
}
static_assert(TableFollowsDeclarationOrder());

constexpr std::array<std::pair<Control, Control>, 8> kSpinButtons{{
    {Text1, UpDown2},
    {Text2, UpDown1},
    {Text3, UpDownAdd},
    {Text4, UpDownSub},
    {TxtMul1, UpDownMul1},
    {TxtMul2, UpDownMul2},
    {TxtDiv1, UpDownDiv1},
    {TxtDiv2, UpDownDiv2},
}};

// The export frame's controls and the buttons in the order they stand, left to right.
constexpr std::array kTabOrder{
    CheckA,
    Text3,
    ComboAdd,
    CheckS,
    Text4,
    ComboSub,
    CheckDiv,
    Combo1,
    CheckAS,
    Option3_0,
    Option3_1,
    Option3_2,
    Option3_3,
    Option3_4,
    Text1,
    Text2,
    CheckNewPage,
    Option2_0,
    Option2_1,
    Option2_2,
    CheckExp,
    CheckAnswers,
    CmdOK,
    CmdPrint,
    CmdAbout,
    CmdExit,
    UpDownMul1,
    TxtMul1,
    CheckMul,
    TxtMul2,
    UpDownMul2,
    CheckMulRnd,
    TxtDiv2,
    TxtDiv1,
    UpDownDiv1,
    UpDownDiv2,
    CheckDivRnd,
    ComboDiv,
    UpDownAdd,
    UpDownSub,
    UpDown1,
    UpDown2,
    // Added after the window's own controls, so that Enter keeps its old way through them.
    ComboPreset,
    CmdSavePreset,
    CmdRemovePreset,
    CheckNoRepeat,
};

constexpr std::array<Control, kControlCount> MakeAllControls() {
  std::array<Control, kControlCount> all{};
  for (int i = 0; i < kControlCount; ++i) all[static_cast<std::size_t>(i)] = Control{i};
  return all;
}
constexpr std::array<Control, kControlCount> kAllControls = MakeAllControls();

const ControlInfo& InfoOf(Control control) { return kControls[static_cast<std::size_t>(control)]; }

}  // namespace

std::string_view ControlName(Control control) { return InfoOf(control).name; }

std::optional<Control> ControlFromName(std::string_view name) {
  const auto found = std::find_if(kControls.begin(), kControls.end(),
                                  [name](const ControlInfo& info) { return info.name == name; });
  if (found == kControls.end()) return std::nullopt;
  return found->control;
}

ControlKind KindOf(Control control) { return InfoOf(control).kind; }

std::optional<Control> FrameOf(Control control) { return InfoOf(control).frame; }

std::optional<Control> BuddyOf(Control control) {
  for (const auto& [box, spinButton] : kSpinButtons) {
    if (box == control) return spinButton;
    if (spinButton == control) return box;
  }
  return std::nullopt;
}

std::span<const Control> TabOrder() { return kTabOrder; }

std::span<const Control> AllControls() { return kAllControls; }

}  // namespace tandrel
