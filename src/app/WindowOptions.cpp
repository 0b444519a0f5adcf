#include "app/WindowOptions.h"

#include <array>

namespace tandrel {

namespace {

using enum Control;

// Text2, Text3 and Text4 change only through their spin buttons; a value the box would not
// keep gets the box's own fallback, as when the box is left holding it.
int BoxValue(int value, int maximum, int fallback) {
  return value >= 1 && value <= maximum ? value : fallback;
}

QString Unusable(const char* option) {
  return QStringLiteral("选项 %1 在当前的选择下不能使用").arg(QLatin1String(option));
}

Control FormatItem(ExportKind format) {
  switch (format) {
    case ExportKind::Text:
      return Option2_0;
    case ExportKind::Workbook:
      return Option2_1;
    case ExportKind::Pdf:
      return Option2_2;
  }
  return Option2_1;
}

}  // namespace

std::optional<QString> ApplyToWindow(const GenerateRequest& request, WindowModel& window) {
  const std::array operations{CheckA, CheckS, CheckMul, CheckDiv};
  for (std::size_t i = 0; i < operations.size(); ++i) {
    if (!window.SetChecked(operations[i], request.operations[i])) return Unusable("--ops");
  }

  if (request.addLimit && !window.SetSpinValue(UpDownAdd, BoxValue(*request.addLimit, 100, 20))) {
    return Unusable("--add-limit");
  }
  if (request.carryIndex && !window.SelectEntry(ComboAdd, *request.carryIndex)) {
    return Unusable("--add-mode");
  }
  // The limit first, so that borrowing is judged against it as in the window.
  if (request.subLimit && !window.SetSpinValue(UpDownSub, BoxValue(*request.subLimit, 100, 10))) {
    return Unusable("--sub-limit");
  }
  if (request.borrowIndex && !window.SelectEntry(ComboSub, *request.borrowIndex)) {
    return Unusable("--sub-mode");
  }
  if (request.mulDigits && !(window.SetSpinValue(UpDownMul1, request.mulDigits->first) &&
                             window.SetSpinValue(UpDownMul2, request.mulDigits->second))) {
    return Unusable("--mul-digits");
  }
  if (request.mulRandom && !window.SetChecked(CheckMulRnd, true)) return Unusable("--mul-random");
  if (request.divDigits && !(window.SetSpinValue(UpDownDiv1, request.divDigits->first) &&
                             window.SetSpinValue(UpDownDiv2, request.divDigits->second))) {
    return Unusable("--div-digits");
  }
  if (request.divRandom && !window.SetChecked(CheckDivRnd, true)) return Unusable("--div-random");
  if (request.divisionIndex && !window.SelectEntry(ComboDiv, *request.divisionIndex)) {
    return Unusable("--div-mode");
  }
  // "三个数" before "混合运算", which it enables.
  if (request.operandCount && !window.SelectEntry(Combo1, *request.operandCount - 2)) {
    return Unusable("--numbers");
  }
  if (request.mixed && !window.SetChecked(CheckAS, true)) return Unusable("--mixed");

  const std::array blankItems{Option3_0, Option3_1, Option3_2, Option3_3, Option3_4};
  if (request.blankIndex &&
      !window.SelectOption(blankItems[static_cast<std::size_t>(*request.blankIndex)])) {
    return Unusable("--blank");
  }

  if (request.countText) {
    // Typed into the box, then Enter: leaving the box runs its check.
    if (!window.MoveFocus(Text1) || !window.EditText(Text1, request.countText->toStdString())) {
      return Unusable("--count");
    }
    window.EnterTab();
  }
  // After every choice that resets the count per row.
  if (request.perRow && !window.SetSpinValue(UpDown1, BoxValue(*request.perRow, 10, 4))) {
    return Unusable("--per-row");
  }
  if (request.renumberPages && !window.SetChecked(CheckNewPage, *request.renumberPages)) {
    return Unusable("--renumber-pages");
  }

  if (request.format && !window.SelectOption(FormatItem(*request.format))) {
    return Unusable("--format");
  }
  if (request.vertical && !window.SetChecked(CheckExp, true)) return Unusable("--vertical");
  if (request.answers && !window.SetChecked(CheckAnswers, true)) return Unusable("--answers");
  return std::nullopt;
}

}  // namespace tandrel
