#include "export/PdfExerciseGeometry.h"

#include <algorithm>
#include <utility>

#include "generation/WorkedSteps.h"

namespace tandrel::pdf {

namespace {

// Measures in ems of the exercise font.
constexpr double kLabelGap = 0.4;       // between "7." and the exercise
constexpr double kSignPad = 0.12;       // on each side of a sign
constexpr double kBoxPad = 0.3;         // between a box and the widest answer in it
constexpr double kBoxAbove = 0.95;      // box top above the baseline
constexpr double kBoxBelow = 0.22;      // box bottom below the baseline
constexpr double kColumnGap = 1.0;      // between two exercises side by side
constexpr double kLineGap = 0.9;        // between exercise lines without column calculations
constexpr double kFormGap = 0.35;       // between an exercise line and its column calculation
constexpr double kAfterFormGap = 1.1;   // below a column calculation
constexpr double kFormPitch = 1.45;     // between the lines of a column calculation
constexpr double kSignGap = 0.3;        // between a sign and the widest number
constexpr double kRuleGap = 0.15;       // above and below the rule
constexpr double kBlankPad = 0.2;       // a blank's box beyond its digits
constexpr double kFormRightPad = 0.25;  // room right of the units digit or the tail
constexpr double kStepGap = 0.8;        // between the forms of two worked steps
constexpr double kBracketPad = 0.25;    // on each side of a long division's bracket
constexpr int kMostWorkingLines = 6;    // room under a long division, in lines
constexpr int kFewestBlankSlots = 2;    // digits a blank leaves room for, at least

// Points, whatever the size.
constexpr double kRuleWidth = 0.8;

bool IsBlank(const std::string& field) { return field == kBlankMarker; }
bool IsSignField(int field) {
  return field == kFirstSign || field == kSecondSign || field == kEquals;
}

// Printed as textbooks write a remainder: 7……2.
const QString kPrintedRemainder = QStringLiteral("……");

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8).replace(QLatin1String(kRemainderSeparator),
                                              kPrintedRemainder);
}

// "7……2" is the quotient "7" and the tail "……2"; other texts have no tail.
std::pair<QString, QString> SplitRemainder(const QString& result) {
  const qsizetype at = result.indexOf(kPrintedRemainder);
  if (at < 0) return {result, QString()};
  return {result.left(at), result.mid(at)};
}

double WidestDigit(const PdfFont& font) {
  double widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    widest = std::max(widest, font.Width(QString(QLatin1Char(digit))));
  }
  return widest;
}

// A product by a factor of two or more digits is worked one partial product per digit of
// that factor, written between two rules.
int PartialProducts(const Problem& filled, int numbers) {
  if (numbers != 2 || filled[kFirstSign] != kTimes) return 0;
  const auto digits = static_cast<int>(filled[kSecondNumber].size());
  return digits >= 2 ? digits : 0;
}

// A division of two numbers is set out as long division: the divisor left of the bracket,
// the dividend under it, the quotient above.
bool IsLongDivision(const Problem& form, int numbers) {
  return numbers == 2 && form[kFirstSign] == kDivide;
}

// Each digit of the quotient takes a line for its product and one for what is left.
int WorkingLines(const Problem& filled) {
  const auto quotient = static_cast<int>(SplitRemainder(Text(filled[kResult])).first.size());
  return std::min(kMostWorkingLines, 2 * std::max(1, quotient));
}

std::vector<int> LineFields(int operandCount) {
  if (operandCount == 3) return {0, 1, 2, 3, 4, 5, 6};
  return {kFirstNumber, kFirstSign, kSecondNumber, kEquals, kResult};
}

// Turns positions in ems from an exercise's top left corner into placed items on the page.
class Placer {
 public:
  Placer(QPointF origin, double size, const PdfFont& font, LaidOutPage& page)
      : m_origin(origin), m_size(size), m_font(font), m_page(page) {}

  QPointF At(double x, double y) const { return m_origin + QPointF(x * m_size, y * m_size); }
  QRectF Rect(double left, double top, double right, double bottom) const {
    return QRectF(At(left, top), At(right, bottom));
  }

  void AddText(double x, double baseline, const QString& text, TextRole role, bool bold = false) {
    if (text.isEmpty()) return;
    PlacedText placed;
    placed.baseline = At(x, baseline);
    placed.text = text;
    placed.size = m_size;
    placed.bold = bold;
    placed.role = role;
    placed.bounds = Rect(x, baseline - m_font.Ascent(), x + m_font.Width(text, bold),
                         baseline + m_font.Descent());
    m_page.texts.push_back(std::move(placed));
  }
  // Right-aligned on `right`.
  void AddTextEndingAt(double right, double baseline, const QString& text, TextRole role) {
    AddText(right - m_font.Width(text), baseline, text, role);
  }
  void AddFrame(double left, double top, double right, double bottom) {
    m_page.frames.push_back({Rect(left, top, right, bottom)});
  }
  void AddRule(double left, double right, double y) {
    m_page.rules.push_back({QLineF(At(left, y), At(right, y)), kRuleWidth});
  }
  // Upright, at `x` from `top` down to `bottom`.
  void AddUprightRule(double x, double top, double bottom) {
    m_page.rules.push_back({QLineF(At(x, top), At(x, bottom)), kRuleWidth});
  }

 private:
  QPointF m_origin;
  double m_size;
  const PdfFont& m_font;
  LaidOutPage& m_page;
};

}  // namespace

ExerciseGeometry::ExerciseGeometry(const GeneratedWorksheet& worksheet, const PdfFont& font,
                                   int largestNumber)
    : m_worksheet(worksheet),
      m_font(font),
      m_forms(worksheet.settings.vertical),
      m_steps(SetOutAsSteps(worksheet.settings.mixed, worksheet.settings.operandCount)),
      m_operandCount(worksheet.settings.operandCount == 3 ? 3 : 2),
      m_formNumbers(m_steps ? 2 : m_operandCount) {
  MeasureLine(worksheet, largestNumber > 0 ? largestNumber : worksheet.settings.problemCount);
  if (m_forms) MeasureForm(worksheet);
}

double ExerciseGeometry::CellHeight() const { return m_font.Ascent() + m_font.Descent(); }

double ExerciseGeometry::ColumnWidth() const {
  const double form = m_forms ? m_formLeft + m_formWidth : 0;
  return std::max(m_cellWidth, form) + kColumnGap;
}

double ExerciseGeometry::LinePitch(bool withForms) const {
  if (withForms && m_forms) return CellHeight() + kFormGap + FormHeight() + kAfterFormGap;
  return CellHeight() + kLineGap;
}

double ExerciseGeometry::TrailingGap(bool withForms) const {
  return withForms && m_forms ? kAfterFormGap : kLineGap;
}

double ExerciseGeometry::FormHeight() const {
  const double line = m_font.Ascent() + m_font.Descent();
  const double column =
      (m_formNumbers - 1) * kFormPitch + line + 2 * kRuleGap + PartialProductRoom() + line;
  const double longDivision = line + 2 * kRuleGap + line + m_workingLines * kFormPitch;
  return std::max(column, m_workingLines > 0 ? longDivision : 0.0);
}

double ExerciseGeometry::PartialProductRoom() const {
  return m_partialProducts > 0 ? m_partialProducts * kFormPitch + kRuleGap : 0;
}

const std::string& ExerciseGeometry::Answer(int index) const {
  static const std::string none;
  const auto at = static_cast<std::size_t>(index);
  return at < m_worksheet.answers.size() ? m_worksheet.answers[at] : none;
}

std::vector<ExerciseGeometry::FormSource> ExerciseGeometry::FormsOf(int index) const {
  const Problem& problem = m_worksheet.table[static_cast<std::size_t>(index)];
  if (m_steps) {
    const WorkedSteps worked = WorkOutSteps(problem, Answer(index));
    return {{worked.steps[0], worked.answered[0]}, {worked.steps[1], worked.answered[1]}};
  }
  FormSource form{problem, problem};
  for (std::string& field : form.filled.fields) {
    if (IsBlank(field)) field = Answer(index);
  }
  return {form};
}

// Label, then every field in a column as wide as its widest entry; a blank is as wide as the
// widest answer that any blank of its field holds, so that every box can hold its answer.
void ExerciseGeometry::MeasureLine(const GeneratedWorksheet& worksheet, int largestNumber) {
  const int labelDigits = static_cast<int>(QString::number(std::max(1, largestNumber)).size());
  m_labelWidth = labelDigits * WidestDigit(m_font) + m_font.Width(QStringLiteral("."));

  m_boxWidth.fill(m_font.Width(QStringLiteral("00"), true));
  for (std::size_t i = 0; i < worksheet.table.size(); ++i) {
    const double answer = m_font.Width(Text(Answer(static_cast<int>(i))), true);
    for (const int field : {kFirstNumber, kSecondNumber, kThirdNumber, kResult}) {
      if (!IsBlank(worksheet.table[i][field])) continue;
      double& box = m_boxWidth[static_cast<std::size_t>(field)];
      box = std::max(box, answer);
    }
  }
  for (double& box : m_boxWidth) box += 2 * kBoxPad;

  double x = m_labelWidth + kLabelGap;
  for (const int field : LineFields(m_operandCount)) {
    const auto k = static_cast<std::size_t>(field);
    double width = 0;
    for (const Problem& problem : worksheet.table) {
      const bool blank = IsBlank(problem[field]);
      width = std::max(width, blank ? m_boxWidth[k] : m_font.Width(Text(problem[field])));
    }
    if (IsSignField(field)) width += 2 * kSignPad;
    m_fieldLeft[k] = x;
    m_fieldWidth[k] = width;
    x += width;
  }
  m_cellWidth = x;
}

// The numbers right-aligned on one units edge with the "...2" of a quotient beyond it, and
// room on the left for the sign in front of the widest number. A blank leaves room for as
// many digits as the longest answer of its kind.
void ExerciseGeometry::MeasureForm(const GeneratedWorksheet& worksheet) {
  m_formLeft = m_labelWidth + kLabelGap;
  const double digit = WidestDigit(m_font);
  int operandSlots = kFewestBlankSlots;
  int resultSlots = kFewestBlankSlots;
  std::vector<FormSource> forms;
  for (std::size_t i = 0; i < worksheet.table.size(); ++i) {
    for (FormSource& form : FormsOf(static_cast<int>(i))) forms.push_back(std::move(form));
  }
  for (const FormSource& form : forms) {
    for (const int field : {kFirstSign, kSecondSign}) {
      m_widestSign = std::max(m_widestSign, m_font.Width(Text(form.shown[field])));
    }
    for (const int field : {kFirstNumber, kSecondNumber, kThirdNumber, kResult}) {
      if (!IsBlank(form.shown[field])) continue;
      int& blankDigits = field == kResult ? resultSlots : operandSlots;
      const QString quotient = SplitRemainder(Text(form.filled[field])).first;
      blankDigits = std::max(blankDigits, static_cast<int>(quotient.size()));
    }
  }
  m_operandBlank = operandSlots * digit + kBlankPad;
  m_resultBlank = resultSlots * digit + kBlankPad;
  m_signRoom = m_widestSign + kSignGap;

  m_numbersWidth = m_operandBlank;
  for (const FormSource& form : forms) {
    for (const int field : {kFirstNumber, kSecondNumber, kThirdNumber, kResult}) {
      m_numbersWidth =
          std::max(m_numbersWidth, FormNumberWidth(form.shown[field], field == kResult));
    }
    const bool resultBlank = IsBlank(form.shown[kResult]);
    const QString result = Text(resultBlank ? form.filled[kResult] : form.shown[kResult]);
    m_tailWidth = std::max(m_tailWidth, m_font.Width(SplitRemainder(result).second));
  }
  for (const FormSource& form : forms) {
    m_partialProducts = std::max(m_partialProducts, PartialProducts(form.filled, m_formNumbers));
  }
  for (const FormSource& form : forms) {
    if (!IsLongDivision(form.shown, m_formNumbers)) continue;
    m_workingLines = std::max(m_workingLines, WorkingLines(form.filled));
    m_divisorRoom = std::max(m_divisorRoom,
                             FormNumberWidth(form.shown[kSecondNumber], false) + 2 * kBracketPad);
  }
  m_leftRoom = std::max(m_signRoom, m_divisorRoom);
  m_oneFormWidth = m_leftRoom + m_numbersWidth + m_tailWidth + kFormRightPad;
  m_formWidth = m_steps ? 2 * m_oneFormWidth + kStepGap : m_oneFormWidth;
}

// How far a number of the column calculation reaches left of the units edge.
double ExerciseGeometry::FormNumberWidth(const std::string& field, bool isResult) const {
  if (IsBlank(field)) return isResult ? m_resultBlank : m_operandBlank;
  return m_font.Width(SplitRemainder(Text(field)).first);
}

void ExerciseGeometry::Place(int index, const QString& label, QPointF topLeft, double size,
                             bool answerPage, LaidOutPage& page) const {
  const Problem& problem = m_worksheet.table[static_cast<std::size_t>(index)];
  Placer at(topLeft, size, m_font, page);
  const double baseline = m_font.Ascent();
  at.AddTextEndingAt(m_labelWidth, baseline, label, TextRole::Label);

  for (const int field : LineFields(m_operandCount)) {
    const double left = m_fieldLeft[static_cast<std::size_t>(field)];
    const double width = m_fieldWidth[static_cast<std::size_t>(field)];
    const QString text = Text(problem[field]);
    if (IsSignField(field)) {
      at.AddText(left + (width - m_font.Width(text)) / 2, baseline, text, TextRole::Sign);
    } else if (IsBlank(problem[field])) {
      // Numbers end on the right of their column, the result starts on the left of its own.
      const double box = m_boxWidth[static_cast<std::size_t>(field)];
      const double boxLeft = field == kResult ? left : left + width - box;
      at.AddFrame(boxLeft, baseline - kBoxAbove, boxLeft + box, baseline + kBoxBelow);
      if (answerPage) {
        const QString answer = Text(Answer(index));
        const double answerLeft = boxLeft + (box - m_font.Width(answer, true)) / 2;
        at.AddText(answerLeft, baseline, answer, TextRole::Answer, true);
      }
    } else if (field == kResult) {
      at.AddText(left, baseline, text, TextRole::Number);
    } else {
      at.AddTextEndingAt(left + width, baseline, text, TextRole::Number);
    }
  }

  PlacedExercise placed;
  placed.exercise = index;
  placed.cell = at.Rect(0, 0, m_cellWidth, CellHeight());
  if (m_forms && !answerPage) PlaceForm(index, topLeft, size, page, placed);
  page.exercises.push_back(placed);
}

// The forms of the exercise side by side, in the order they are worked.
void ExerciseGeometry::PlaceForm(int index, QPointF topLeft, double size, LaidOutPage& page,
                                 PlacedExercise& placed) const {
  const double top = CellHeight() + kFormGap;
  double left = m_formLeft;
  for (const FormSource& form : FormsOf(index)) {
    placed.forms.push_back(PlaceOneForm(form, left, topLeft, size, page));
    left += m_oneFormWidth + kStepGap;
  }
  const Placer at(topLeft, size, m_font, page);
  placed.form = at.Rect(m_formLeft, top, m_formLeft + m_formWidth, top + FormHeight());
}

// The sign stands in front of the widest number of its form; the rule runs under all of it,
// result included.
PlacedForm ExerciseGeometry::PlaceOneForm(const FormSource& form, double left, QPointF topLeft,
                                          double size, LaidOutPage& page) const {
  const Problem& shown = form.shown;
  const Problem& filled = form.filled;
  Placer at(topLeft, size, m_font, page);
  const double top = CellHeight() + kFormGap;
  const double right = left + m_oneFormWidth;
  const double units = left + m_leftRoom + m_numbersWidth;

  double span = 0;
  for (int number = 0; number < m_formNumbers; ++number) {
    span = std::max(span, FormNumberWidth(shown[PlaceField(number)], false));
  }
  const double signLeft = units - span - m_signRoom;

  const auto addNumber = [&](const std::string& field, double baseline, bool isResult) {
    if (IsBlank(field)) {
      const double boxRight = units + kBlankPad + (isResult ? m_tailWidth : 0);
      at.AddFrame(units - FormNumberWidth(field, isResult), baseline - kBoxAbove, boxRight,
                  baseline + kBoxBelow);
      return;
    }
    const auto [quotient, tail] = SplitRemainder(Text(field));
    at.AddTextEndingAt(units, baseline, quotient, TextRole::FormNumber);
    at.AddText(units, baseline, tail, TextRole::FormTail);
  };
  if (IsLongDivision(shown, m_formNumbers)) {
    // The quotient over the dividend, on the bracket's top line, the divisor at its left.
    const double ruleY = top + m_font.Ascent() + m_font.Descent() + kRuleGap;
    const double dividendBaseline = ruleY + kRuleGap + m_font.Ascent();
    const double strokeX = units - m_numbersWidth - kBracketPad;
    addNumber(shown[kResult], top + m_font.Ascent(), true);
    at.AddRule(strokeX, right - kFormRightPad / 2, ruleY);
    at.AddUprightRule(strokeX, ruleY, dividendBaseline + m_font.Descent());
    addNumber(shown[kFirstNumber], dividendBaseline, false);
    const double divisorRight = strokeX - kBracketPad;
    const std::string& divisor = shown[kSecondNumber];
    if (IsBlank(divisor)) {
      at.AddFrame(divisorRight - m_operandBlank, dividendBaseline - kBoxAbove, divisorRight,
                  dividendBaseline + kBoxBelow);
    } else {
      at.AddTextEndingAt(divisorRight, dividendBaseline, Text(divisor), TextRole::Divisor);
    }
    return {at.Rect(left, top, right, top + FormHeight()), at.At(units, 0).x()};
  }
  const auto addSign = [&](const std::string& sign, double baseline) {
    const QString text = Text(sign);
    at.AddText(signLeft + (m_widestSign - m_font.Width(text)) / 2, baseline, text,
               TextRole::FormSign);
  };

  const std::array<std::pair<int, int>, 3> lines{
      {{-1, kFirstNumber}, {kFirstSign, kSecondNumber}, {kSecondSign, kThirdNumber}}};
  double baseline = top + m_font.Ascent();
  for (int line = 0; line < m_formNumbers; ++line) {
    const auto [sign, number] = lines[static_cast<std::size_t>(line)];
    baseline = top + m_font.Ascent() + line * kFormPitch;
    if (sign >= 0) addSign(shown[sign], baseline);
    addNumber(shown[number], baseline, false);
  }
  double ruleY = baseline + m_font.Descent() + kRuleGap;
  const double ruleLeft = std::min(signLeft, units - FormNumberWidth(shown[kResult], true));
  at.AddRule(ruleLeft, right - kFormRightPad / 2, ruleY);
  if (PartialProducts(filled, m_formNumbers) > 0) {
    ruleY += PartialProductRoom();
    at.AddRule(ruleLeft, right - kFormRightPad / 2, ruleY);
  }
  addNumber(shown[kResult], ruleY + kRuleGap + m_font.Ascent(), true);

  return {at.Rect(left, top, right, top + FormHeight()), at.At(units, 0).x()};
}

}  // namespace tandrel::pdf
