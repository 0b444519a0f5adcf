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

constexpr std::array kOperations{AdditionCheck, SubtractionCheck, MultiplicationCheck,
                                 DivisionCheck};

void SetOperations(WindowModel& window, const WindowChoices& choices) {
  const std::array wanted{choices.add, choices.subtract, choices.multiply, choices.divide};
  for (std::size_t i = 0; i < kOperations.size(); ++i) Tick(window, kOperations[i], wanted[i]);
}

// Every row of "类型" gets its values, also the rows of operations left unticked: the window
// keeps them, and the digit boxes decide the per-row and Start even then. So the rows are
// opened first, by ticking every operation and clearing what disables a row's boxes.
void OpenEveryRow(WindowModel& window) {
  Select(window, OperandCountList, 0);  // unticks "混合运算", which refuses some modes
  for (const Control operation : kOperations) Tick(window, operation, true);
  Tick(window, MulRandomCheck, false);
  Tick(window, DivRandomCheck, false);
  Select(window, CarryList, 0);  // "一位数加法" disables the limit
}

void SetRows(WindowModel& window, const WindowChoices& choices) {
  Spin(window, AddLimitSpin, choices.addLimitText);
  Select(window, CarryList, static_cast<int>(choices.carry));
  // The limit before the mode: borrowing is judged against it.
  Spin(window, SubLimitSpin, choices.subLimitText);
  Select(window, BorrowList, static_cast<int>(choices.borrow));
  Spin(window, MulDigits1Spin, choices.mul.first);
  Spin(window, MulDigits2Spin, choices.mul.second);
  Tick(window, MulRandomCheck, choices.mul.random);
  Spin(window, DivDigits1Spin, choices.div.first);
  Spin(window, DivDigits2Spin, choices.div.second);
  Tick(window, DivRandomCheck, choices.div.random);
  Select(window, DivisionModeList, static_cast<int>(choices.division));
}

void SetOwnOptions(WindowModel& window, const WindowChoices& choices) {
  OpenEveryRow(window);
  SetRows(window, choices);
  SetOperations(window, choices);
  // "三个数" before "混合运算", which it enables, and before the third blank.
  Select(window, OperandCountList, static_cast<int>(choices.operands));
  Tick(window, MixedCheck, choices.mixed);
  constexpr std::array kBlankItems{CalculationOption, FirstBlankOption, SecondBlankOption,
                                   ThirdBlankOption, RandomBlankOption};
  if (choices.blank) {
    const Control item = kBlankItems[static_cast<std::size_t>(*choices.blank)];
    if (window.IsUsable(item)) window.SelectOption(item);
  }
  Tick(window, NoRepeatCheck, choices.noRepeat);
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
  Select(window, PresetList, 0);
  SetOwnOptions(window, choices);
  if (presetEntry) Select(window, PresetList, *presetEntry);
  // Typed into the count box, then Enter: leaving the box runs its check.
  if (window.MoveFocus(CountBox) && window.EditText(CountBox, choices.countText)) window.EnterTab();
  // After every choice that resets the count per row.
  Spin(window, PerRowSpin, choices.perRowText);
  Tick(window, VerticalFormsCheck, choices.vertical);
  return std::nullopt;
}

}  // namespace tandrel
