#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tandrel {

// Every control of the main window, named for what it is; ControlName gives the object name
// the window's widgets carry ("CheckA", "Option3_0"). The items of the two option groups, the
// blank options and the export options, are controls of their own.
enum class Control : int {
  // "类型": one row per operation, then the number count and the progress bar.
  OperationFrame,
  AdditionCheck,
  AddLimitBox,
  AddLimitSpin,
  AddLimitLabel,
  CarryList,
  SubtractionCheck,
  SubLimitBox,
  SubLimitSpin,
  SubLimitLabel,
  BorrowList,
  MultiplicationCheck,
  MulDigits1Box,
  MulDigits1Spin,
  MulTimesLabel,
  MulDigits2Box,
  MulDigits2Spin,
  MulDigitsLabel,
  MulRandomCheck,
  DivisionCheck,
  DivDigits1Box,
  DivDigits1Spin,
  DivByLabel,
  DivDigits2Box,
  DivDigits2Spin,
  DivDigitsLabel,
  DivRandomCheck,
  DivisionModeList,
  MixedCheck,
  OperandCountList,
  RunProgressBar,
  PresetRulesLabel,  // a chosen preset's rules, in place of the operations
  // "方式": the exercise form.
  FormFrame,
  CalculationOption,
  FirstBlankOption,
  SecondBlankOption,
  ThirdBlankOption,
  RandomBlankOption,
  NoRepeatCheck,
  PresetBlankList,  // a chosen preset's blank and form, in place of the options
  PresetFormList,
  // "范围": count and layout.
  RangeFrame,
  CountLabel,
  CountBox,
  CountSpin,
  CountUnitLabel,
  PerRowLabel,
  PerRowBox,
  PerRowSpin,
  PerRowUnitLabel,
  RenumberCheck,
  // "导出": export kind, vertical forms and the answer key.
  ExportFrame,
  TextExportOption,
  WorkbookExportOption,
  PdfExportOption,
  DocxExportOption,
  VerticalFormsCheck,
  AnswersCheck,
  // Above the frames: the preset choice ("题目模板") and what the chosen preset gives.
  PresetList,
  PresetLabel,
  SavePresetButton,
  RemovePresetButton,
  // Buttons below the frames.
  StartButton,
  PrintButton,
  AboutButton,
  ExitButton,
};

inline constexpr int kControlCount = static_cast<int>(Control::ExitButton) + 1;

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
