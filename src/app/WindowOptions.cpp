#include "app/WindowOptions.h"

#include <array>

#include "generation/BoxLimits.h"
#include "generation/Generation.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

using enum Control;

// Text2, Text3 and Text4 change only through their spin buttons; a value the box would not
// keep gets the box's own fallback, as when the box is left holding it.
int BoxValue(int value, const BoxLimit& limit) {
  return value >= kLowestBoxValue && value <= limit.highest ? value : limit.onLeaving;
}

struct BoxRule {
  Control spinButton;
  const char* option;
  const BoxLimit& limit;
};
constexpr BoxRule kAddLimitRule{UpDownAdd, "--add-limit", kAddLimitBox};
constexpr BoxRule kSubLimitRule{UpDownSub, "--sub-limit", kSubLimitBox};
constexpr BoxRule kPerRowRule{UpDown1, "--per-row", kPerRowBox};

// "提示: 选项 --count 的值 0 超出范围（1 到 1000），已改为 1000": what the window made of a
// value it would not keep.
void NoteCorrection(QStringList& corrections, const char* option, const QString& given,
                    const std::string& shown, int minimum, int maximum) {
  const QString kept = QString::fromStdString(shown);
  if (kept == given) return;
  corrections << QStringLiteral("提示: 选项 %1 的值 %2 超出范围（%3 到 %4），已改为 %5")
                     .arg(QLatin1String(option), given)
                     .arg(minimum)
                     .arg(maximum)
                     .arg(kept);
}

// Sets a spin button as the option asks and notes a value it did not keep.
bool SetSpin(WindowModel& window, Control spinButton, int value, const char* option,
             QStringList& corrections) {
  if (!window.SetSpinValue(spinButton, value)) return false;
  const ControlState& spin = window.State(spinButton);
  const Control box = BuddyOf(spinButton).value_or(spinButton);
  NoteCorrection(corrections, option, QString::number(value), window.Text(box), spin.minimum,
                 spin.maximum);
  return true;
}

// Sets a number box through its spin button as the option asks, with the box's fallback for
// a value out of its range, and notes the correction.
bool SetBox(WindowModel& window, const BoxRule& rule, int value, QStringList& corrections) {
  if (!window.SetSpinValue(rule.spinButton, BoxValue(value, rule.limit))) {
    return false;
  }
  const Control box = BuddyOf(rule.spinButton).value_or(rule.spinButton);
  NoteCorrection(corrections, rule.option, QString::number(value), window.Text(box),
                 kLowestBoxValue, rule.limit.highest);
  return true;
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

std::optional<QString> ApplyToWindow(const GenerateRequest& request, WindowModel& window,
                                     QStringList& corrections) {
  if (request.preset) {
    const std::optional<int> entry = window.PresetEntry(request.preset->toStdString());
    if (!entry) {
      return QStringLiteral(
                 "未知的题目模板：%1（tandrel generate --list-presets 列出所有题目模板）")
          .arg(*request.preset);
    }
    if (!window.SelectEntry(ComboPreset, *entry)) return Unusable("--preset");
  }
  // A preset takes the place of the operations, which stay as they are unless asked for.
  const std::array operations{CheckA, CheckS, CheckMul, CheckDiv};
  for (std::size_t i = 0; i < operations.size() && (!request.preset || request.operationsGiven);
       ++i) {
    if (!window.SetChecked(operations[i], request.operations[i])) return Unusable("--ops");
  }

  if (request.addLimit && !SetBox(window, kAddLimitRule, *request.addLimit, corrections)) {
    return Unusable("--add-limit");
  }
  if (request.carryIndex && !window.SelectEntry(ComboAdd, *request.carryIndex)) {
    return Unusable("--add-mode");
  }
  // The limit first, so that borrowing is judged against it as in the window.
  if (request.subLimit && !SetBox(window, kSubLimitRule, *request.subLimit, corrections)) {
    return Unusable("--sub-limit");
  }
  if (request.borrowIndex && !window.SelectEntry(ComboSub, *request.borrowIndex)) {
    return Unusable("--sub-mode");
  }
  if (request.mulDigits &&
      !(SetSpin(window, UpDownMul1, request.mulDigits->first, "--mul-digits", corrections) &&
        SetSpin(window, UpDownMul2, request.mulDigits->second, "--mul-digits", corrections))) {
    return Unusable("--mul-digits");
  }
  if (request.mulRandom && !window.SetChecked(CheckMulRnd, true)) return Unusable("--mul-random");
  if (request.divDigits &&
      !(SetSpin(window, UpDownDiv1, request.divDigits->first, "--div-digits", corrections) &&
        SetSpin(window, UpDownDiv2, request.divDigits->second, "--div-digits", corrections))) {
    return Unusable("--div-digits");
  }
  if (request.divRandom && !window.SetChecked(CheckDivRnd, true)) return Unusable("--div-random");
  if (request.divisionIndex && !window.SelectEntry(ComboDiv, *request.divisionIndex)) {
    return Unusable("--div-mode");
  }
  // "三个数" before "混合运算", which it enables.
  if (request.operandCount && !window.SelectEntry(Combo1, OperandsOf(*request.operandCount))) {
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
    NoteCorrection(corrections, "--count", *request.countText, window.Text(Text1), kLowestBoxValue,
                   kCountBox.highest);
  }
  // After every choice that resets the count per row.
  if (request.perRow && !SetBox(window, kPerRowRule, *request.perRow, corrections)) {
    return Unusable("--per-row");
  }
  if (request.renumberPages && !window.SetChecked(CheckNewPage, *request.renumberPages)) {
    return Unusable("--renumber-pages");
  }
  if (request.noRepeat && !window.SetChecked(CheckNoRepeat, true)) return Unusable("--no-repeat");

  if (request.format && !window.SelectOption(FormatItem(*request.format))) {
    return Unusable("--format");
  }
  if (request.vertical && !window.SetChecked(CheckExp, true)) return Unusable("--vertical");
  if (request.answers && !window.SetChecked(CheckAnswers, true)) return Unusable("--answers");
  return std::nullopt;
}

GenerateRequest RequestFromWindow(const WindowModel& window) {
  GenerateRequest request;
  const auto number = [&window](Control box) {
    return static_cast<int>(RoundHalfEven(ReadNumber(window.Text(box))));
  };
  const auto ticked = [&window](Control box) {
    return window.IsUsable(box) && window.IsChecked(box);
  };
  if (const WindowPreset* preset = window.ChosenPreset()) {
    request.preset = QString::fromStdString(preset->id);
  } else {
    request.operationsGiven = true;
    request.operations = {window.IsChecked(CheckA), window.IsChecked(CheckS),
                          window.IsChecked(CheckMul), window.IsChecked(CheckDiv)};
    request.operandCount = CountOf(window.Selected<Operands>(Combo1));
    request.mixed = ticked(CheckAS);
    if (window.IsUsable(Text3)) request.addLimit = number(Text3);
    if (window.IsUsable(ComboAdd)) request.carryIndex = window.SelectedIndex(ComboAdd);
    if (window.IsUsable(Text4)) request.subLimit = number(Text4);
    if (window.IsUsable(ComboSub)) request.borrowIndex = window.SelectedIndex(ComboSub);
    if (window.IsUsable(TxtMul1)) request.mulDigits = std::pair{number(TxtMul1), number(TxtMul2)};
    request.mulRandom = ticked(CheckMulRnd);
    if (window.IsUsable(TxtDiv1)) request.divDigits = std::pair{number(TxtDiv1), number(TxtDiv2)};
    request.divRandom = ticked(CheckDivRnd);
    if (window.IsUsable(ComboDiv)) request.divisionIndex = window.SelectedIndex(ComboDiv);
    request.blankIndex = window.SelectedOption(Option3_0);
    request.noRepeat = ticked(CheckNoRepeat);
  }
  request.countText = QString::fromStdString(window.Text(Text1));
  request.perRow = number(Text2);
  request.renumberPages = window.IsChecked(CheckNewPage);
  request.format = window.Choices().exportKind;
  request.vertical = ticked(CheckExp);
  request.answers = ticked(CheckAnswers);
  return request;
}

}  // namespace tandrel
