#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tandrel {

// Every control of the main window, under the name the window gives it. The items of the two
// option groups are controls of their own: Option3_0 is item 0 of the group Option3.
enum class Control : int {
  // "类型": one row per operation, then the number count and the progress bar.
  Frame1,
  CheckA,
  Text3,
  UpDownAdd,
  Label7,
  ComboAdd,
  CheckS,
  Text4,
  UpDownSub,
  Label8,
  ComboSub,
  CheckMul,
  TxtMul1,
  UpDownMul1,
  Label2,
  TxtMul2,
  UpDownMul2,
  Label6,
  CheckMulRnd,
  CheckDiv,
  TxtDiv1,
  UpDownDiv1,
  Label10,
  TxtDiv2,
  UpDownDiv2,
  Label9,
  CheckDivRnd,
  ComboDiv,
  CheckAS,
  Combo1,
  HScroll1,
  // "方式": the exercise form.
  Frame4,
  Option3_0,
  Option3_1,
  Option3_2,
  Option3_3,
  Option3_4,
  CheckNoRepeat,
  // "范围": count and layout.
  Frame3,
  Label1,
  Text1,
  UpDown2,
  Label5,
  Label3,
  Text2,
  UpDown1,
  Label4,
  CheckNewPage,
  // "导出": export kind, vertical forms and the answer key.
  Frame2,
  Option2_0,
  Option2_1,
  Option2_2,
  CheckExp,
  CheckAnswers,
  // Above the frames: the preset choice ("题目模板") and what the chosen preset gives.
  ComboPreset,
  LabelPreset,
  CmdSavePreset,
  CmdRemovePreset,
  // Buttons below the frames.
  CmdOK,
  CmdPrint,
  CmdAbout,
  CmdExit,
};

inline constexpr int kControlCount = static_cast<int>(Control::CmdExit) + 1;

enum class ControlKind {
  Frame,
  CheckBox,
  NumberBox,
  SpinButton,
  Label,
  List,
  OptionButton,
  Button,
  ProgressBar,
};

// The name of the control in the window ("CheckA", "Option3_0"), also its object name.
std::string_view ControlName(Control control);
std::optional<Control> ControlFromName(std::string_view name);

ControlKind KindOf(Control control);

// The frame that holds the control; nothing for the frames and the buttons below them.
std::optional<Control> FrameOf(Control control);

// For a number box its spin button and for a spin button its number box.
std::optional<Control> BuddyOf(Control control);

// The window's tab order; Enter in a number box moves on along it.
std::span<const Control> TabOrder();

// All controls, in declaration order.
std::span<const Control> AllControls();

}  // namespace tandrel
