#include "ui/model/WindowChoicesLoader.h"

#include <array>
#include <utility>

#include "generation/NumberText.h"

namespace tandrel {

namespace {

using enum Control;

int Number(const std::string& text) { return static_cast<int>(RoundHalfEven(ReadNumber(text))); }

// Each of these does nothing when the control cannot be used now.
void Tick(WindowModel& window, Control box, bool ticked) {
  if (window.IsUsable(box)) window.SetChecked(box, ticked);
}

void Select(WindowModel& window, Control list, int index) {
  if (window.IsUsable(list) && window.SelectedIndex(list) != index) {
    window.SelectEntry(list, index);
  }
}

void Spin(WindowModel& window, Control spinButton, const std::string& text) {
  if (window.IsUsable(spinButton)) window.SetSpinValue(spinButton, Number(text));
}

constexpr std::array kOperations{CheckA, CheckS, CheckMul, CheckDiv};

void SetOperations(WindowModel& window, const WindowChoices& choices) {
  const std::array wanted{choices.add, choices.subtract, choices.multiply, choices.divide};
  for (std::size_t i = 0; i < kOperations.size(); ++i) Tick(window, kOperations[i], wanted[i]);
}

// Every row of "类型" gets its values, also the rows of operations left unticked: the window
// keeps them, and the digit boxes decide the per-row and Start even then. So the rows are
// opened first, by ticking every operation and clearing what disables a row's boxes.
void OpenEveryRow(WindowModel& window) {
  Select(window, Combo1, 0);  // unticks "混合运算", which refuses some modes
  for (const Control operation : kOperations) Tick(window, operation, true);
  Tick(window, CheckMulRnd, false);
  Tick(window, CheckDivRnd, false);
  Select(window, ComboAdd, 0);  // "一位数加法" disables the limit
}

void SetRows(WindowModel& window, const WindowChoices& choices) {
  Spin(window, UpDownAdd, choices.addLimitText);
  Select(window, ComboAdd, choices.carryIndex);
  // The limit before the mode: borrowing is judged against it.
  Spin(window, UpDownSub, choices.subLimitText);
  Select(window, ComboSub, choices.borrowIndex);
  Spin(window, UpDownMul1, choices.mulDigits1Text);
  Spin(window, UpDownMul2, choices.mulDigits2Text);
  Tick(window, CheckMulRnd, choices.mulRandom);
  Spin(window, UpDownDiv1, choices.divDigits1Text);
  Spin(window, UpDownDiv2, choices.divDigits2Text);
  Tick(window, CheckDivRnd, choices.divRandom);
  Select(window, ComboDiv, choices.divisionIndex);
}

void SetOwnOptions(WindowModel& window, const WindowChoices& choices) {
  OpenEveryRow(window);
  SetRows(window, choices);
  SetOperations(window, choices);
  // "三个数" before "混合运算", which it enables, and before the third blank.
  Select(window, Combo1, choices.operandIndex);
  Tick(window, CheckAS, choices.mixed);
  constexpr std::array kBlankItems{Option3_0, Option3_1, Option3_2, Option3_3, Option3_4};
  if (choices.blankIndex >= 0 && choices.blankIndex < static_cast<int>(kBlankItems.size())) {
    const Control item = kBlankItems[static_cast<std::size_t>(choices.blankIndex)];
    if (window.IsUsable(item)) window.SelectOption(item);
  }
  Tick(window, CheckNoRepeat, choices.noRepeat);
}

}  // namespace

std::optional<std::string> LoadChoicesIntoWindow(WindowModel& window, std::string_view presetId,
                                                 const WindowChoices& choices) {
  std::optional<int> presetEntry;
  if (!presetId.empty()) {
    presetEntry = window.PresetEntry(presetId);
    if (!presetEntry) return "未知的题目模板：" + std::string(presetId);
  }
  if (window.IsRunning()) return "正在生成题目，请稍候再编辑";
  Select(window, ComboPreset, 0);
  SetOwnOptions(window, choices);
  if (presetEntry) Select(window, ComboPreset, *presetEntry);
  // Typed into the count box, then Enter: leaving the box runs its check.
  if (window.MoveFocus(Text1) && window.EditText(Text1, choices.countText)) window.EnterTab();
  // After every choice that resets the count per row.
  Spin(window, UpDown1, choices.perRowText);
  Tick(window, CheckExp, choices.vertical);
  return std::nullopt;
}

}  // namespace tandrel
