#include "app/WindowOptions.h"

#include <algorithm>
#include <array>

#include "generation/BoxLimits.h"
#include "generation/ChoiceTable.h"
#include "generation/Generation.h"
#include "generation/NumberText.h"
#include "kinds/KindForms.h"

namespace tandrel {

namespace {

using enum Control;

// PerRowBox, AddLimitBox and SubLimitBox change only through their spin buttons; a value the box
// would not keep gets the box's own fallback, as when the box is left holding it.
int BoxValue(int value, const BoxLimit& limit) {
  return KeptOnLeaving(value, limit) ? value : limit.onLeaving;
}

// "--add-limit": a choice's option as the line spells it.
QString Option(Choice choice) { return QStringLiteral("--") + QLatin1String(OptionOf(choice)); }

// A number box and the choice that sets it.
struct BoxRule {
  Control spinButton;
  Choice choice;
};
constexpr BoxRule kAddLimitRule{AddLimitSpin, Choice::AddLimit};
constexpr BoxRule kSubLimitRule{SubLimitSpin, Choice::SubLimit};
constexpr BoxRule kPerRowRule{PerRowSpin, Choice::PerRow};

// "提示: 选项 --count 的值 0 超出范围（1 到 1000），已改为 1000": what the window made of a
// value it would not keep.
void NoteCorrection(QStringList& corrections, Choice choice, const QString& given,
                    const std::string& shown, int minimum, int maximum) {
  const QString kept = QString::fromStdString(shown);
  if (kept == given) return;
  corrections << QStringLiteral("提示: 选项 %1 的值 %2 超出范围（%3 到 %4），已改为 %5")
                     .arg(Option(choice), given)
                     .arg(minimum)
                     .arg(maximum)
                     .arg(kept);
}

// Sets a spin button as the option asks and notes a value it did not keep.
bool SetSpin(WindowModel& window, Control spinButton, int value, Choice choice,
             QStringList& corrections) {
  if (!window.SetSpinValue(spinButton, value)) return false;
  const ControlState& spin = window.State(spinButton);
  const Control box = BuddyOf(spinButton).value_or(spinButton);
  NoteCorrection(corrections, choice, QString::number(value), window.Text(box), spin.minimum,
                 spin.maximum);
  return true;
}

// Sets a number box through its spin button as the option asks, with the box's fallback for
// a value out of its range, and notes the correction.
bool SetBox(WindowModel& window, const BoxRule& rule, int value, QStringList& corrections) {
  const BoxLimit& limit = *EntryOf(rule.choice).box;
  if (!window.SetSpinValue(rule.spinButton, BoxValue(value, limit))) return false;
  const Control box = BuddyOf(rule.spinButton).value_or(rule.spinButton);
  NoteCorrection(corrections, rule.choice, QString::number(value), window.Text(box),
                 kLowestBoxValue, limit.highest);
  return true;
}

QString Unusable(const QString& option) {
  return QStringLiteral("选项 %1 在当前的选择下不能使用").arg(option);
}
QString Unusable(Choice choice) { return Unusable(Option(choice)); }

Control FormatItem(ExportKind format) {
  switch (format) {
    case ExportKind::Text:
      return TextExportOption;
    case ExportKind::Workbook:
      return WorkbookExportOption;
    case ExportKind::Pdf:
      return PdfExportOption;
    case ExportKind::Docx:
      return DocxExportOption;
  }
  return WorkbookExportOption;
}

// A preset's blank and form as the line chooses them, with the reason for a choice the preset
// cannot take. A fill-in is practised in rows: a blank alone turns a preset's written or
// step-lines form to rows, and says so; a blank together with such a --form is refused.
std::optional<QString> ApplyPresetChoices(const GenerateRequest& request, WindowModel& window,
                                          QStringList& corrections) {
  const WindowPreset& preset = *window.ChosenPreset();
  const QString id = QString::fromStdString(preset.id);
  kinds::PresetOverrides overrides;
  if (request.formIndex) {
    overrides.form = kinds::kFormWords[static_cast<std::size_t>(*request.formIndex)].second;
  }
  if (request.blankIndex) {
    overrides.blank = kinds::kBlankWords[static_cast<std::size_t>(*request.blankIndex)].second;
  }
  const std::vector<kinds::ExerciseKind>& parts = preset.space.Parts();
  const auto workedBeneath = [](const kinds::ExerciseKind& kind) {
    return kinds::WorkedBeneath(kind.form);
  };
  const auto own = std::find_if(parts.begin(), parts.end(), workedBeneath);
  if (overrides.blank && *overrides.blank != kinds::BlankPlace::Result && !overrides.form &&
      own != parts.end()) {
    overrides.form = PracticeForm::Row;
    corrections << QStringLiteral("提示: 填空题以横式出题，题目模板“%1”的%2改为横式")
                       .arg(id, QString::fromStdString(kinds::FormName(own->form)));
  }
  const std::vector<kinds::ExerciseKind> chosen = kinds::Overridden(parts, overrides);
  if (const std::optional<std::string> problem = kinds::FormProblem(chosen)) {
    return QStringLiteral("题目模板“%1”不能这样出题：%2").arg(id, QString::fromStdString(*problem));
  }
  if (const auto worked = std::find_if(chosen.begin(), chosen.end(), workedBeneath);
      request.vertical && worked != chosen.end()) {
    return QStringLiteral(
               "选项 --vertical 只给横式的题加竖式，题目模板“%1”这里已是%2；要横式加竖式请用 "
               "--form rows --vertical")
        .arg(id, QString::fromStdString(kinds::FormName(worked->form)));
  }
  if (overrides.form && !window.ChoosePresetForm(*overrides.form))
    return Unusable(QStringLiteral("--form"));
  if (overrides.blank && !window.ChoosePresetBlank(*overrides.blank)) {
    return Unusable(Choice::Blank);
  }
  return std::nullopt;
}

// What only a preset takes, refused with the reason on the window's own options.
std::optional<QString> PresetOnly(const GenerateRequest& request) {
  if (request.formIndex) {
    return QStringLiteral(
        "选项 --form 只用于题目模板（--preset）；自己选的题型要竖式请用 --vertical");
  }
  const auto any = kinds::WordIndexOf(kinds::kBlankWords, kinds::BlankPlace::AnyNumber);
  if (request.blankIndex && static_cast<std::size_t>(*request.blankIndex) == *any) {
    return QStringLiteral("选项 --blank any（任一填空）只用于题目模板（--preset）");
  }
  return std::nullopt;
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
    if (!window.SelectEntry(PresetList, *entry)) return Unusable(QStringLiteral("--preset"));
    if (std::optional<QString> refused = ApplyPresetChoices(request, window, corrections)) {
      return refused;
    }
  } else if (std::optional<QString> refused = PresetOnly(request)) {
    return refused;
  }
  // A preset takes the place of the operations, which stay as they are unless asked for.
  const std::array operations{AdditionCheck, SubtractionCheck, MultiplicationCheck, DivisionCheck};
  for (std::size_t i = 0; i < operations.size() && (!request.preset || request.operationsGiven);
       ++i) {
    if (!window.SetChecked(operations[i], request.operations[i]))
      return Unusable(Choice::Operations);
  }

  if (request.addLimit && !SetBox(window, kAddLimitRule, *request.addLimit, corrections)) {
    return Unusable(Choice::AddLimit);
  }
  if (request.carryIndex && !window.SelectEntry(CarryList, *request.carryIndex)) {
    return Unusable(Choice::AddMode);
  }
  // The limit first, so that borrowing is judged against it as in the window.
  if (request.subLimit && !SetBox(window, kSubLimitRule, *request.subLimit, corrections)) {
    return Unusable(Choice::SubLimit);
  }
  if (request.borrowIndex && !window.SelectEntry(BorrowList, *request.borrowIndex)) {
    return Unusable(Choice::SubMode);
  }
  if (request.mul.digits && !(SetSpin(window, MulDigits1Spin, request.mul.digits->first,
                                      Choice::MulDigits, corrections) &&
                              SetSpin(window, MulDigits2Spin, request.mul.digits->second,
                                      Choice::MulDigits, corrections))) {
    return Unusable(Choice::MulDigits);
  }
  if (request.mul.random && !window.SetChecked(MulRandomCheck, true))
    return Unusable(Choice::MulRandom);
  if (request.div.digits && !(SetSpin(window, DivDigits1Spin, request.div.digits->first,
                                      Choice::DivDigits, corrections) &&
                              SetSpin(window, DivDigits2Spin, request.div.digits->second,
                                      Choice::DivDigits, corrections))) {
    return Unusable(Choice::DivDigits);
  }
  if (request.div.random && !window.SetChecked(DivRandomCheck, true))
    return Unusable(Choice::DivRandom);
  if (request.divisionIndex && !window.SelectEntry(DivisionModeList, *request.divisionIndex)) {
    return Unusable(Choice::DivMode);
  }
  // "三个数" before "混合运算", which it enables.
  if (request.operandCount &&
      !window.SelectEntry(OperandCountList, OperandsOf(*request.operandCount))) {
    return Unusable(Choice::Numbers);
  }
  if (request.mixed && !window.SetChecked(MixedCheck, true)) return Unusable(Choice::Mixed);

  const std::array blankItems{CalculationOption, FirstBlankOption, SecondBlankOption,
                              ThirdBlankOption, RandomBlankOption};
  if (!request.preset && request.blankIndex &&
      !window.SelectOption(blankItems[static_cast<std::size_t>(*request.blankIndex)])) {
    return Unusable(Choice::Blank);
  }

  if (request.countText) {
    // Typed into the box, then Enter: leaving the box runs its check.
    if (!window.MoveFocus(CountBox) ||
        !window.EditText(CountBox, request.countText->toStdString())) {
      return Unusable(Choice::Count);
    }
    window.EnterTab();
    NoteCorrection(corrections, Choice::Count, *request.countText, window.Text(CountBox),
                   kLowestBoxValue, kCountBox.highest);
  }
  // After every choice that resets the count per row.
  if (request.perRow && !SetBox(window, kPerRowRule, *request.perRow, corrections)) {
    return Unusable(Choice::PerRow);
  }
  if (request.renumberPages && !window.SetChecked(RenumberCheck, *request.renumberPages)) {
    return Unusable(Choice::RenumberPages);
  }
  if (request.noRepeat && !window.SetChecked(NoRepeatCheck, true))
    return Unusable(Choice::NoRepeat);

  if (request.format && !window.SelectOption(FormatItem(*request.format))) {
    return Unusable(Choice::Format);
  }
  if (request.vertical && !window.SetChecked(VerticalFormsCheck, true))
    return Unusable(Choice::Vertical);
  if (request.answers && !window.SetChecked(AnswersCheck, true)) return Unusable(Choice::Answers);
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
    const kinds::PresetOverrides overrides = window.ChosenOverrides();
    if (overrides.form) {
      request.formIndex = static_cast<int>(*kinds::WordIndexOf(kinds::kFormWords, *overrides.form));
    }
    if (overrides.blank) {
      request.blankIndex =
          static_cast<int>(*kinds::WordIndexOf(kinds::kBlankWords, *overrides.blank));
    }
  } else {
    request.operationsGiven = true;
    request.operations = {window.IsChecked(AdditionCheck), window.IsChecked(SubtractionCheck),
                          window.IsChecked(MultiplicationCheck), window.IsChecked(DivisionCheck)};
    request.operandCount = CountOf(window.Selected<Operands>(OperandCountList));
    request.mixed = ticked(MixedCheck);
    if (window.IsUsable(AddLimitBox)) request.addLimit = number(AddLimitBox);
    if (window.IsUsable(CarryList)) request.carryIndex = window.SelectedIndex(CarryList);
    if (window.IsUsable(SubLimitBox)) request.subLimit = number(SubLimitBox);
    if (window.IsUsable(BorrowList)) request.borrowIndex = window.SelectedIndex(BorrowList);
    if (window.IsUsable(MulDigits1Box))
      request.mul.digits = std::pair{number(MulDigits1Box), number(MulDigits2Box)};
    request.mul.random = ticked(MulRandomCheck);
    if (window.IsUsable(DivDigits1Box))
      request.div.digits = std::pair{number(DivDigits1Box), number(DivDigits2Box)};
    request.div.random = ticked(DivRandomCheck);
    if (window.IsUsable(DivisionModeList))
      request.divisionIndex = window.SelectedIndex(DivisionModeList);
    request.blankIndex = window.SelectedOption(CalculationOption);
    request.noRepeat = ticked(NoRepeatCheck);
  }
  request.countText = QString::fromStdString(window.Text(CountBox));
  request.perRow = number(PerRowBox);
  request.renumberPages = window.IsChecked(RenumberCheck);
  request.format = window.Choices().exportKind;
  request.vertical = ticked(VerticalFormsCheck);
  request.answers = ticked(AnswersCheck);
  return request;
}

}  // namespace tandrel
