#include "export/PdfExerciseGeometry.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

#include "generation/WorkedSteps.h"

namespace tandrel::pdf {

namespace {

// Measures in ems of the exercise font.
constexpr double kLabelGap = 0.4;    // between "7." and the exercise
constexpr double kSignPad = 0.12;    // on each side of a sign
constexpr double kCirclePad = 0.35;  // on each side of a comparison's circle
// A comparison's circle is drawn larger than the text, centred on the digits' middle (this far
// above the baseline), so that a child can write the relation inside it.
constexpr double kCircleScale = 1.3;
constexpr double kDigitMiddle = 0.37;
constexpr double kGlyphMiddle = 0.38;   // of a full-width glyph, in its own ems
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
constexpr double kStepPitch = 2.0;      // the room of one step line, to write a step into
constexpr int kMostWorkingLines = 6;    // room under a long division, in lines
constexpr int kFewestBlankSlots = 2;    // digits a blank leaves room for, at least

// A written calculation's grid.
constexpr double kWrittenCell = 1.4;     // a cell, square: about 7 mm at the largest size
constexpr double kCarriesRow = 0.6;      // the low row for carries and borrows
constexpr double kWrittenRuleGap = 0.3;  // a rule between two rows, in the middle
constexpr double kBracketGap = 0.35;     // between a divisor and the dividend, the bracket in it
constexpr double kPointRoom = 0.4;       // between a decimal product's cells, to write its point

// Points, whatever the size.
constexpr double kRuleWidth = 0.8;

// A fraction prints stacked, its numerator over a bar over its denominator, each smaller than
// the line's digits; the bar at the digits' middle. A sheet with fractions keeps room for them
// above and below its lines and in its boxes.
constexpr double kFractionScale = 0.8;
constexpr double kFractionGap = 0.1;       // between the bar and each term
constexpr double kFractionPad = 0.1;       // the bar beyond the wider term, on each side
constexpr double kDigitHeight = 0.72;      // of a digit, above its baseline
constexpr double kFractionRise = 0.35;     // more room above the line
constexpr double kFractionDrop = 0.4;      // and below it
constexpr double kFractionBarWidth = 0.6;  // points

// Fractions in a printed text: "3/4", and a mixed number's "1又1/2", whose whole part stands
// beside its fraction.
const QRegularExpression& FractionPattern() {
  static const QRegularExpression pattern(QStringLiteral("(?:(\\d+)又)?(\\d+)/(\\d+)"));
  return pattern;
}

bool HasFraction(const QString& text) { return text.contains(u'/'); }

// A text cut into what prints on the line and the fractions that print stacked.
struct TextPiece {
  QString text;  // on the line
  QString numerator;
  QString denominator;
  bool Stacked() const { return !numerator.isEmpty(); }
};

std::vector<TextPiece> PiecesOf(const QString& text) {
  std::vector<TextPiece> pieces;
  qsizetype from = 0;
  QRegularExpressionMatchIterator matches = FractionPattern().globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const QString before = text.mid(from, match.capturedStart() - from) + match.captured(1);
    if (!before.isEmpty()) pieces.push_back({before, {}, {}});
    pieces.push_back({{}, match.captured(2), match.captured(3)});
    from = match.capturedEnd();
  }
  if (from < text.size()) pieces.push_back({text.mid(from), {}, {}});
  return pieces;
}

double FractionWidth(const PdfFont& font, const TextPiece& piece, bool bold) {
  return std::max(font.Width(piece.numerator, bold), font.Width(piece.denominator, bold)) *
             kFractionScale +
         2 * kFractionPad;
}

// How wide a text prints, its fractions stacked.
double PrintedWidth(const PdfFont& font, const QString& text, bool bold = false) {
  if (!HasFraction(text)) return font.Width(text, bold);
  double width = 0;
  for (const TextPiece& piece : PiecesOf(text)) {
    width += piece.Stacked() ? FractionWidth(font, piece, bold) : font.Width(piece.text, bold);
  }
  return width;
}

bool IsSignField(int field) {
  return field == kFirstSign || field == kSecondSign || field == kEquals;
}

// Printed as textbooks write a remainder: 7……2.
constexpr std::string_view kPrintedRemainder = "……";

QString RemainderMark() {
  return QString::fromUtf8(kPrintedRemainder.data(),
                           static_cast<qsizetype>(kPrintedRemainder.size()));
}

QString Printed(const ExerciseValue& value) {
  return QString::fromStdString(ValueText(value, kPrintedRemainder));
}

// A part of the exercise line as printed.
QString LineText(const Exercise& exercise, int part) {
  if (part == kResult && !exercise.comparison) return Printed(exercise.value);
  return QString::fromStdString(PartText(exercise, part));
}

// A part of the exercise line as the worksheet prints it: a comparison's circle in place of
// its relation.
QString SheetText(const Exercise& exercise, int part) {
  if (part == kEquals && IsBlankPart(exercise, part)) return QString::fromUtf8(kCompareCircle);
  return LineText(exercise, part);
}

// How wide a part of the line prints on the worksheet: a comparison's circle drawn larger.
double SheetWidth(const PdfFont& font, const Exercise& exercise, int field) {
  const double width = PrintedWidth(font, SheetText(exercise, field));
  return IsSignField(field) && IsBlankPart(exercise, field) ? width * kCircleScale : width;
}

// Room on each side of a sign; a comparison's circle leaves room to read the sides apart.
double SignPad(const GeneratedWorksheet& worksheet, int field) {
  const bool circle =
      std::any_of(worksheet.exercises.begin(), worksheet.exercises.end(),
                  [field](const Exercise& exercise) { return IsBlankPart(exercise, field); });
  return circle ? kCirclePad : kSignPad;
}

// The left-hand side of the exercise's line in one piece, "(36＋12)×2".
QString Expression(const Exercise& exercise) {
  return QString::fromStdString(ExpressionText(exercise));
}

// The brackets printed against a place of the line: before it and after it.
struct PlaceBrackets {
  QString opening;
  QString closing;
};
PlaceBrackets BracketsAt(const Exercise& exercise, int place) {
  const std::string marked = Bracketed(exercise, place, "|");
  const std::size_t mark = marked.find('|');
  return {QString::fromStdString(marked.substr(0, mark)),
          QString::fromStdString(marked.substr(mark + 1))};
}

FormItem ItemOf(const FormEntry& entry) {
  ExerciseValue lead = entry.value;
  lead.remainder.reset();
  FormItem item{Printed(lead), QString(), entry.blank};
  if (entry.value.remainder) item.tail = Printed(entry.value).mid(item.lead.size());
  return item;
}

FormItem NumberItem(const ColumnForm& form, std::size_t index) {
  return index < form.numbers.size() ? ItemOf(form.numbers[index]) : FormItem{};
}

// The three numbers and the result of a form.
using FormItems = std::array<FormItem, 4>;
constexpr std::size_t kResultItem = 3;
FormItems ItemsOf(const ColumnForm& form) {
  return {NumberItem(form, 0), NumberItem(form, 1), NumberItem(form, 2), ItemOf(form.result)};
}

QString SignOf(const ColumnForm& form, std::size_t index) {
  return QString::fromStdString(FormSignText(form, index));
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
int PartialProducts(const ColumnForm& form, int numbers) {
  if (numbers != 2 || form.signs.empty() || form.signs[0] != Sign::Times) return 0;
  const auto digits = static_cast<int>(NumberItem(form, 1).lead.size());
  return digits >= 2 ? digits : 0;
}

// A division of two numbers is set out as long division: the divisor left of the bracket,
// the dividend under it, the quotient above.
bool IsLongDivision(const ColumnForm& form, int numbers) {
  return numbers == 2 && !form.signs.empty() && form.signs[0] == Sign::Divide;
}

// Each digit of the quotient takes a line for its product and one for what is left.
int WorkingLines(const ColumnForm& form) {
  const auto quotient = static_cast<int>(ItemOf(form.result).lead.size());
  return std::min(kMostWorkingLines, 2 * std::max(1, quotient));
}

double RowHeightOf(const WrittenGridRow& row) {
  return row.kind == WrittenRow::Carries ? kCarriesRow : kWrittenCell;
}

double GridHeight(const WrittenGrid& grid) {
  double height = 0;
  for (const WrittenGridRow& row : grid.rows) {
    height += RowHeightOf(row) + (row.ruleBelow ? kWrittenRuleGap : 0);
  }
  return height;
}

double GridWidth(const WrittenGrid& grid) {
  return grid.columns * kWrittenCell + (grid.longDivision ? kBracketGap : 0);
}

// From the grid's left edge; a long division's dividend stands clear of its divisor.
double ColumnLeft(const WrittenGrid& grid, int column) {
  const bool afterBracket = grid.longDivision && column >= grid.bracketColumn;
  return column * kWrittenCell + (afterBracket ? kBracketGap : 0);
}

// A sum or difference of decimals: a row to write a number with decimals in shows its point
// under the given numbers' points, between the units cell `column` and the tenths.
bool PointAfterCell(const WrittenGrid& grid, const WrittenGridRow& row, int column) {
  const int units = grid.columns - 1 - grid.fractionDigits;
  if (grid.fractionDigits == 0 || column != units) return false;
  const auto writes = [&](int at) {
    return row.cells[static_cast<std::size_t>(at)].kind == WrittenCell::Write;
  };
  return writes(units) && writes(units + 1);
}

// A product of decimals: its factors' points printed, the product's cells stand a little apart
// so that the child can put its point where the places counted say.
bool LeavesProductPoint(const WrittenGrid& grid, const WrittenGridRow& row) {
  if (grid.fractionDigits != 0 || row.kind != WrittenRow::Result) return false;
  return std::any_of(grid.rows.begin(), grid.rows.end(), [](const WrittenGridRow& given) {
    return std::any_of(given.cells.begin(), given.cells.end(),
                       [](const WrittenGridCell& cell) { return cell.pointAfter; });
  });
}

bool IsWritten(const Exercise& exercise) { return !WrittenGridsOf(exercise).empty(); }

bool AnyWritten(const GeneratedWorksheet& worksheet) {
  return std::any_of(worksheet.exercises.begin(), worksheet.exercises.end(), IsWritten);
}

// A box of the line "(  )……(  )" for a quotient or a remainder.
double RemainderBox(const PdfFont& font, const QString& answer) {
  return std::max(font.Width(QStringLiteral("00"), true), font.Width(answer, true)) + 2 * kBoxPad;
}

QString WholeText(const ExactNumber& number) { return QString::fromStdString(NumberText(number)); }

std::vector<int> LineFields(int operandCount) {
  if (operandCount == 3) return {0, 1, 2, 3, 4, 5, 6};
  return {kFirstNumber, kFirstSign, kSecondNumber, kEquals, kResult};
}

// Whether any exercise of the sheet prints a fraction: on its line, in its answer or its steps.
bool AnyFraction(const GeneratedWorksheet& worksheet) {
  return std::any_of(worksheet.exercises.begin(), worksheet.exercises.end(),
                     [](const Exercise& exercise) {
                       for (int part = 0; part < kRowPartCount; ++part) {
                         if (HasFraction(QString::fromStdString(PartText(exercise, part)))) {
                           return true;
                         }
                       }
                       for (const std::string& step : StepLineTexts(exercise)) {
                         if (HasFraction(QString::fromStdString(step))) return true;
                       }
                       return false;
                     });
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
  // A text whose fractions print stacked.
  void AddPrinted(double x, double baseline, const QString& text, TextRole role,
                  bool bold = false) {
    if (!HasFraction(text)) {
      AddText(x, baseline, text, role, bold);
      return;
    }
    for (const TextPiece& piece : PiecesOf(text)) {
      if (!piece.Stacked()) {
        AddText(x, baseline, piece.text, role, bold);
        x += m_font.Width(piece.text, bold);
        continue;
      }
      const double width = FractionWidth(m_font, piece, bold);
      const double bar = baseline - kDigitMiddle;
      const auto term = [&](const QString& digits, double termBaseline) {
        const double termWidth = m_font.Width(digits, bold) * kFractionScale;
        AddSmallText(x + (width - termWidth) / 2, termBaseline, digits, role, bold);
      };
      term(piece.numerator, bar - kFractionGap);
      term(piece.denominator, bar + kFractionGap + kDigitHeight * kFractionScale);
      m_page.rules.push_back(
          {QLineF(At(x + kFractionPad / 2, bar), At(x + width - kFractionPad / 2, bar)),
           kFractionBarWidth});
      x += width;
    }
  }
  void AddPrintedEndingAt(double right, double baseline, const QString& text, TextRole role) {
    AddPrinted(right - PrintedWidth(m_font, text), baseline, text, role);
  }
  void AddFrame(double left, double top, double right, double bottom) {
    m_page.frames.push_back({Rect(left, top, right, bottom)});
  }
  void AddRule(double left, double right, double y) {
    m_page.rules.push_back({QLineF(At(left, y), At(right, y)), kRuleWidth});
  }
  // Centred in the field from `left`, `width` wide.
  void AddCentredText(double left, double width, double baseline, const QString& text,
                      TextRole role, bool bold = false) {
    AddText(left + (width - m_font.Width(text, bold)) / 2, baseline, text, role, bold);
  }
  // `text` `scale` times the size, centred in the field and on the middle of the digits.
  void AddScaledText(double left, double width, double baseline, const QString& text, TextRole role,
                     double scale) {
    const double textWidth = m_font.Width(text) * scale;
    const double x = left + (width - textWidth) / 2;
    const double y = baseline - kDigitMiddle + kGlyphMiddle * scale;
    PlacedText placed;
    placed.baseline = At(x, y);
    placed.text = text;
    placed.size = m_size * scale;
    placed.role = role;
    // The glyph's em square, which a full-width glyph is drawn within, rather than the font's
    // line, which would reach beyond the exercise's own.
    placed.bounds =
        Rect(x, y - (kGlyphMiddle + 0.5) * scale, x + textWidth, y + (0.5 - kGlyphMiddle) * scale);
    m_page.texts.push_back(std::move(placed));
  }
  // Upright, at `x` from `top` down to `bottom`.
  void AddUprightRule(double x, double top, double bottom) {
    m_page.rules.push_back({QLineF(At(x, top), At(x, bottom)), kRuleWidth});
  }

 private:
  // A term of a stacked fraction, at the fraction's scale.
  void AddSmallText(double x, double baseline, const QString& text, TextRole role, bool bold) {
    PlacedText placed;
    placed.baseline = At(x, baseline);
    placed.text = text;
    placed.size = m_size * kFractionScale;
    placed.bold = bold;
    placed.role = role;
    placed.bounds = Rect(x, baseline - m_font.Ascent() * kFractionScale,
                         x + m_font.Width(text, bold) * kFractionScale,
                         baseline + m_font.Descent() * kFractionScale);
    m_page.texts.push_back(std::move(placed));
  }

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
      m_forms(SetsOutColumnForms(worksheet.exercises, worksheet.settings.vertical) ||
              AnyWritten(worksheet)),
      m_columnForms(SetsOutColumnForms(worksheet.exercises, worksheet.settings.vertical)),
      m_written(AnyWritten(worksheet)),
      m_allWritten(std::all_of(worksheet.exercises.begin(), worksheet.exercises.end(), IsWritten)),
      m_steps(SetOutAsSteps(worksheet.settings.mixed, worksheet.settings.operandCount)),
      m_operandCount(worksheet.settings.operandCount == 3 ? 3 : 2),
      m_formNumbers(m_steps ? 2 : m_operandCount),
      m_stepLines(StepLineCount(worksheet.exercises)),
      m_fractions(AnyFraction(worksheet)) {
  MeasureLine(worksheet, largestNumber > 0 ? largestNumber : worksheet.settings.problemCount);
  if (m_columnForms) MeasureForm(worksheet);
  if (m_written) MeasureWritten(worksheet);
}

double ExerciseGeometry::CellHeight() const {
  const double room = m_fractions ? kFractionRise + kFractionDrop : 0;
  return m_font.Ascent() + m_font.Descent() + room;
}

double ExerciseGeometry::LineBaseline() const {
  return m_font.Ascent() + (m_fractions ? kFractionRise : 0);
}

double ExerciseGeometry::BoxAbove() const { return kBoxAbove + (m_fractions ? kFractionRise : 0); }

double ExerciseGeometry::BoxBelow() const { return kBoxBelow + (m_fractions ? kFractionDrop : 0); }

double ExerciseGeometry::ColumnWidth() const {
  const double form = m_forms ? m_formLeft + m_formWidth : 0;
  return std::max(m_cellWidth, form) + kColumnGap;
}

double ExerciseGeometry::LinePitch(bool withForms) const {
  if (withForms && m_forms) return CellHeight() + kFormGap + FormHeight() + kAfterFormGap;
  return CellHeight() + StepRoom() + kLineGap;
}

double ExerciseGeometry::StepRoom() const { return m_stepLines * StepPitch(); }

double ExerciseGeometry::StepPitch() const {
  return kStepPitch + (m_fractions ? kFractionRise + kFractionDrop : 0);
}

double ExerciseGeometry::TrailingGap(bool withForms) const {
  return withForms && m_forms ? kAfterFormGap : kLineGap;
}

bool ExerciseGeometry::LineHasForms(int first, int count, bool withForms) const {
  if (!withForms || !LinesDiffer()) return withForms;
  for (int index = first; index < first + count; ++index) {
    if (IsWritten(ExerciseAt(index))) return true;
  }
  return false;
}

double ExerciseGeometry::FormHeight() const {
  if (!m_columnForms) return m_writtenHeight;
  const double line = m_font.Ascent() + m_font.Descent();
  const double column =
      (m_formNumbers - 1) * kFormPitch + line + 2 * kRuleGap + PartialProductRoom() + line;
  const double longDivision = line + 2 * kRuleGap + line + m_workingLines * kFormPitch;
  return std::max({column, m_workingLines > 0 ? longDivision : 0.0, m_writtenHeight});
}

double ExerciseGeometry::PartialProductRoom() const {
  return m_partialProducts > 0 ? m_partialProducts * kFormPitch + kRuleGap : 0;
}

const Exercise& ExerciseGeometry::ExerciseAt(int index) const {
  return m_worksheet.exercises[static_cast<std::size_t>(index)];
}

std::vector<ColumnForm> ExerciseGeometry::FormsOf(int index) const {
  const Exercise& exercise = ExerciseAt(index);
  if (exercise.form == PracticeForm::Written) return {};
  if (exercise.form == PracticeForm::WorkedSteps) {
    const WorkedSteps worked = WorkOutSteps(exercise);
    return {worked.steps[0], worked.steps[1]};
  }
  return {ColumnFormOf(exercise)};
}

// Label, then every field in a column as wide as its widest entry; a blank is as wide as the
// widest answer that any blank of its field holds, so that every box can hold its answer.
void ExerciseGeometry::MeasureLine(const GeneratedWorksheet& worksheet, int largestNumber) {
  const int labelDigits = static_cast<int>(QString::number(std::max(1, largestNumber)).size());
  m_labelWidth = labelDigits * WidestDigit(m_font) + m_font.Width(QStringLiteral("."));

  // A quotient and remainder written apart have their own boxes, and on the answer page one
  // box as wide: the other results' boxes need not be.
  m_boxWidth.fill(m_font.Width(QStringLiteral("00"), true));
  m_apartWidth = 0;
  for (const Exercise& exercise : worksheet.exercises) {
    const bool apart = WritesRemainderApart(exercise);
    double& box =
        apart ? m_apartWidth : m_boxWidth[static_cast<std::size_t>(PartOfPlace(exercise.blank))];
    box = std::max(
        box, PrintedWidth(m_font, QString::fromStdString(AnswerText(exercise, kPrintedRemainder)),
                          true));
  }
  for (double& box : m_boxWidth) box += 2 * kBoxPad;
  m_apartWidth += 2 * kBoxPad;
  for (const Exercise& exercise : worksheet.exercises) {
    if (!WritesRemainderApart(exercise)) continue;
    const double apart = RemainderBox(m_font, WholeText(exercise.value.number)) +
                         m_font.Width(RemainderMark()) +
                         RemainderBox(m_font, WholeText(*exercise.value.remainder));
    m_apartWidth = std::max(m_apartWidth, apart);
  }

  double x = m_labelWidth + kLabelGap;
  for (const int field : LineFields(m_operandCount)) {
    const auto k = static_cast<std::size_t>(field);
    double width = 0;
    for (const Exercise& exercise : worksheet.exercises) {
      // A comparison's circle stands where the "=" does, as wide as the sign.
      const bool blank = IsBlankPart(exercise, field) && !IsSignField(field);
      width = std::max(width,
                       blank ? BlankWidth(exercise, field) : SheetWidth(m_font, exercise, field));
    }
    if (IsSignField(field)) width += 2 * SignPad(worksheet, field);
    m_fieldLeft[k] = x;
    m_fieldWidth[k] = width;
    x += width;
  }
  m_cellWidth = std::max(x, LongestStepLines(worksheet));
}

// Four numbers do not fit the columns of three, an equation is one text: their cell reaches as
// far as the line and its worked steps, answers in bold.
double ExerciseGeometry::LongestStepLines(const GeneratedWorksheet& worksheet) const {
  double right = 0;
  for (const Exercise& exercise : worksheet.exercises) {
    if (!WrittenWhole(exercise)) continue;
    right = std::max(right, PrintedWidth(m_font, Expression(exercise)));
    const std::vector<std::string> steps = StepLineTexts(exercise, kPrintedRemainder);
    for (std::size_t step = 0; step < steps.size(); ++step) {
      const QString lead = QString::fromStdString(StepLineLead(exercise, step));
      right = std::max(right, m_font.Width(lead) +
                                  PrintedWidth(m_font, QString::fromStdString(steps[step]), true));
    }
  }
  return right > 0 ? m_fieldLeft[kFirstNumber] + right : 0;
}

// The numbers right-aligned on one units edge with the "...2" of a quotient beyond it, and
// room on the left for the sign in front of the widest number. A blank leaves room for as
// many digits as the longest answer of its kind.
void ExerciseGeometry::MeasureForm(const GeneratedWorksheet& worksheet) {
  m_formLeft = m_labelWidth + kLabelGap;
  const double digit = WidestDigit(m_font);
  int operandSlots = kFewestBlankSlots;
  int resultSlots = kFewestBlankSlots;
  std::vector<ColumnForm> forms;
  for (std::size_t i = 0; i < worksheet.exercises.size(); ++i) {
    for (ColumnForm& form : FormsOf(static_cast<int>(i))) forms.push_back(std::move(form));
  }
  for (const ColumnForm& form : forms) {
    for (const std::size_t sign : {0u, 1u}) {
      m_widestSign = std::max(m_widestSign, m_font.Width(SignOf(form, sign)));
    }
    const FormItems items = ItemsOf(form);
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (!items[k].blank) continue;
      int& blankDigits = k == kResultItem ? resultSlots : operandSlots;
      blankDigits = std::max(blankDigits, static_cast<int>(items[k].lead.size()));
    }
  }
  m_operandBlank = operandSlots * digit + kBlankPad;
  m_resultBlank = resultSlots * digit + kBlankPad;
  m_signRoom = m_widestSign + kSignGap;

  m_numbersWidth = m_operandBlank;
  for (const ColumnForm& form : forms) {
    const FormItems items = ItemsOf(form);
    for (std::size_t k = 0; k < items.size(); ++k) {
      m_numbersWidth = std::max(m_numbersWidth, FormNumberWidth(items[k], k == kResultItem));
    }
    m_tailWidth = std::max(m_tailWidth, m_font.Width(items[kResultItem].tail));
  }
  for (const ColumnForm& form : forms) {
    m_partialProducts = std::max(m_partialProducts, PartialProducts(form, m_formNumbers));
  }
  for (const ColumnForm& form : forms) {
    if (!IsLongDivision(form, m_formNumbers)) continue;
    m_workingLines = std::max(m_workingLines, WorkingLines(form));
    m_divisorRoom =
        std::max(m_divisorRoom, FormNumberWidth(NumberItem(form, 1), false) + 2 * kBracketPad);
  }
  m_leftRoom = std::max(m_signRoom, m_divisorRoom);
  m_oneFormWidth = m_leftRoom + m_numbersWidth + m_tailWidth + kFormRightPad;
  m_formWidth = m_steps ? 2 * m_oneFormWidth + kStepGap : m_oneFormWidth;
}

// The grids of each exercise side by side, the widest and the tallest setting the room of all.
void ExerciseGeometry::MeasureWritten(const GeneratedWorksheet& worksheet) {
  m_formLeft = m_labelWidth + kLabelGap;
  for (const Exercise& exercise : worksheet.exercises) {
    double width = 0;
    for (const WrittenGrid& grid : WrittenGridsOf(exercise)) {
      if (width > 0) width += kStepGap;
      width += GridWidth(grid);
      m_writtenHeight = std::max(m_writtenHeight, GridHeight(grid));
    }
    m_writtenWidth = std::max(m_writtenWidth, width);
  }
  m_formWidth = std::max(m_formWidth, m_writtenWidth);
}

// A blank's box on the exercise line, with the brackets beside it.
double ExerciseGeometry::BoxWidth(const Exercise& exercise, int field) const {
  if (field == kResult && WritesRemainderApart(exercise)) return m_apartWidth;
  return m_boxWidth[static_cast<std::size_t>(field)];
}

double ExerciseGeometry::BlankWidth(const Exercise& exercise, int field) const {
  const double box = BoxWidth(exercise, field);
  if (field == kResult) return box;
  const PlaceBrackets brackets = BracketsAt(exercise, field / 2);
  return box + m_font.Width(brackets.opening) + m_font.Width(brackets.closing);
}

// How far a number of the column calculation reaches left of the units edge.
double ExerciseGeometry::FormNumberWidth(const FormItem& item, bool isResult) const {
  if (item.blank) return isResult ? m_resultBlank : m_operandBlank;
  return m_font.Width(item.lead);
}

void ExerciseGeometry::Place(int index, const QString& label, QPointF topLeft, double size,
                             bool answerPage, LaidOutPage& page) const {
  const Exercise& exercise = ExerciseAt(index);
  Placer at(topLeft, size, m_font, page);
  const double baseline = LineBaseline();
  at.AddTextEndingAt(m_labelWidth, baseline, label, TextRole::Label);

  const bool stepLines = SetOutAsStepLines(exercise);
  // Worked in step lines, the exercise is written as one expression, as a child copies it,
  // not spread over the columns that line up the rows of a sheet; the steps give the result.
  if (stepLines) {
    at.AddPrinted(m_fieldLeft[kFirstNumber], baseline, Expression(exercise), TextRole::Number);
  } else {
    // Only a mix of exercises (a review sheet) has lines of two numbers among lines of three:
    // those take their "=" straight after their second number, not after an empty column.
    const bool closeUp = m_operandCount == 3 && exercise.NumberCount() == 2;
    const double skipped = closeUp ? m_fieldWidth[kSecondSign] + m_fieldWidth[kThirdNumber] : 0;
    for (const int field : LineFields(m_operandCount)) {
      if (closeUp && (field == kSecondSign || field == kThirdNumber)) continue;
      const double shift = field == kEquals || field == kResult ? skipped : 0;
      const double left = m_fieldLeft[static_cast<std::size_t>(field)] - shift;
      const double width = m_fieldWidth[static_cast<std::size_t>(field)];
      const QString text = LineText(exercise, field);
      if (IsSignField(field) && IsBlankPart(exercise, field)) {
        // A comparison: the circle to write the relation into, on an answer page the relation.
        if (answerPage) {
          at.AddCentredText(left, width, baseline, text, TextRole::Answer, true);
        } else {
          at.AddScaledText(left, width, baseline, SheetText(exercise, field), TextRole::Sign,
                           kCircleScale);
        }
      } else if (IsSignField(field)) {
        at.AddText(left + (width - m_font.Width(text)) / 2, baseline, text, TextRole::Sign);
      } else if (field == kResult && !answerPage && WritesRemainderApart(exercise)) {
        PlaceRemainderBlanks(exercise, left, topLeft, size, page);
      } else if (IsBlankPart(exercise, field)) {
        // Numbers end on the right of their column, the result starts on the left of its own.
        // A bracket stands against the box as against a number.
        const double box = BoxWidth(exercise, field);
        const PlaceBrackets brackets = BracketsAt(exercise, field / 2);
        const double boxLeft =
            field == kResult ? left : left + width - box - m_font.Width(brackets.closing);
        at.AddFrame(boxLeft, baseline - BoxAbove(), boxLeft + box, baseline + BoxBelow());
        if (field != kResult) {
          at.AddTextEndingAt(boxLeft, baseline, brackets.opening, TextRole::Number);
          at.AddText(boxLeft + box, baseline, brackets.closing, TextRole::Number);
        }
        if (answerPage) {
          const QString answer = Printed(Answer(exercise));
          const double answerLeft = boxLeft + (box - PrintedWidth(m_font, answer, true)) / 2;
          at.AddPrinted(answerLeft, baseline, answer, TextRole::Answer, true);
        }
      } else if (field == kResult) {
        at.AddPrinted(left, baseline, text, TextRole::Number);
      } else {
        at.AddPrintedEndingAt(left + width, baseline, text, TextRole::Number);
      }
    }
  }

  PlacedExercise placed;
  placed.exercise = index;
  placed.cell = at.Rect(0, 0, m_cellWidth, CellHeight());
  if (stepLines) PlaceStepLines(exercise, topLeft, size, answerPage, page, placed);
  if (m_forms && !answerPage) PlaceForm(index, topLeft, size, page, placed);
  page.exercises.push_back(placed);
}

// One line per step under the exercise line, "＝" (an equation's "解：") under its first number
// and room to write after it; on an answer page the worked step follows it.
void ExerciseGeometry::PlaceStepLines(const Exercise& exercise, QPointF topLeft, double size,
                                      bool answerPage, LaidOutPage& page,
                                      PlacedExercise& placed) const {
  Placer at(topLeft, size, m_font, page);
  const double left = m_fieldLeft[kFirstNumber];
  const std::vector<std::string> texts = StepLineTexts(exercise, kPrintedRemainder);
  for (std::size_t step = 0; step < texts.size(); ++step) {
    const double top = CellHeight() + static_cast<double>(step) * StepPitch();
    const double baseline =
        top + StepPitch() - m_font.Descent() - (m_fractions ? kFractionDrop : 0);
    const QString lead = QString::fromStdString(StepLineLead(exercise, step));
    if (!lead.trimmed().isEmpty()) at.AddText(left, baseline, lead, TextRole::StepLine);
    if (answerPage) {
      at.AddPrinted(left + m_font.Width(lead), baseline, QString::fromStdString(texts[step]),
                    TextRole::StepLine, true);
    }
    placed.stepLines.push_back(at.Rect(left, top, m_cellWidth, top + StepPitch()));
  }
}

// The forms of the exercise side by side, in the order they are worked.
void ExerciseGeometry::PlaceForm(int index, QPointF topLeft, double size, LaidOutPage& page,
                                 PlacedExercise& placed) const {
  if (ExerciseAt(index).form == PracticeForm::Written) {
    PlaceWritten(index, topLeft, size, page, placed);
    return;
  }
  if (!m_columnForms) return;
  const double top = CellHeight() + kFormGap;
  double left = m_formLeft;
  for (const ColumnForm& form : FormsOf(index)) {
    placed.forms.push_back(PlaceOneForm(form, left, topLeft, size, page));
    left += m_oneFormWidth + kStepGap;
  }
  const Placer at(topLeft, size, m_font, page);
  placed.form = at.Rect(m_formLeft, top, m_formLeft + m_formWidth, top + FormHeight());
}

// The sign stands in front of the widest number of its form; the rule runs under all of it,
// result included.
PlacedForm ExerciseGeometry::PlaceOneForm(const ColumnForm& form, double left, QPointF topLeft,
                                          double size, LaidOutPage& page) const {
  const FormItems items = ItemsOf(form);
  Placer at(topLeft, size, m_font, page);
  const double top = CellHeight() + kFormGap;
  const double right = left + m_oneFormWidth;
  const double units = left + m_leftRoom + m_numbersWidth;

  double span = 0;
  for (int number = 0; number < m_formNumbers; ++number) {
    span = std::max(span, FormNumberWidth(items[static_cast<std::size_t>(number)], false));
  }
  const double signLeft = units - span - m_signRoom;

  const auto addNumber = [&](const FormItem& item, double baseline, bool isResult) {
    if (item.blank) {
      const double boxRight = units + kBlankPad + (isResult ? m_tailWidth : 0);
      at.AddFrame(units - FormNumberWidth(item, isResult), baseline - kBoxAbove, boxRight,
                  baseline + kBoxBelow);
      return;
    }
    at.AddTextEndingAt(units, baseline, item.lead, TextRole::FormNumber);
    at.AddText(units, baseline, item.tail, TextRole::FormTail);
  };
  const FormItem& result = items[kResultItem];
  if (IsLongDivision(form, m_formNumbers)) {
    // The quotient over the dividend, on the bracket's top line, the divisor at its left.
    const double ruleY = top + m_font.Ascent() + m_font.Descent() + kRuleGap;
    const double dividendBaseline = ruleY + kRuleGap + m_font.Ascent();
    const double strokeX = units - m_numbersWidth - kBracketPad;
    addNumber(result, top + m_font.Ascent(), true);
    at.AddRule(strokeX, right - kFormRightPad / 2, ruleY);
    at.AddUprightRule(strokeX, ruleY, dividendBaseline + m_font.Descent());
    addNumber(items[0], dividendBaseline, false);
    const double divisorRight = strokeX - kBracketPad;
    const FormItem& divisor = items[1];
    if (divisor.blank) {
      at.AddFrame(divisorRight - m_operandBlank, dividendBaseline - kBoxAbove, divisorRight,
                  dividendBaseline + kBoxBelow);
    } else {
      at.AddTextEndingAt(divisorRight, dividendBaseline, divisor.lead, TextRole::Divisor);
    }
    return {at.Rect(left, top, right, top + FormHeight()), at.At(units, 0).x()};
  }
  const auto addSign = [&](const QString& text, double baseline) {
    at.AddText(signLeft + (m_widestSign - m_font.Width(text)) / 2, baseline, text,
               TextRole::FormSign);
  };

  // Line k holds number k, behind sign k − 1 from the second line on.
  double baseline = top + m_font.Ascent();
  for (int line = 0; line < m_formNumbers; ++line) {
    const auto k = static_cast<std::size_t>(line);
    baseline = top + m_font.Ascent() + line * kFormPitch;
    if (line > 0) addSign(SignOf(form, k - 1), baseline);
    addNumber(items[k], baseline, false);
  }
  double ruleY = baseline + m_font.Descent() + kRuleGap;
  const double ruleLeft = std::min(signLeft, units - FormNumberWidth(result, true));
  at.AddRule(ruleLeft, right - kFormRightPad / 2, ruleY);
  if (PartialProducts(form, m_formNumbers) > 0) {
    ruleY += PartialProductRoom();
    at.AddRule(ruleLeft, right - kFormRightPad / 2, ruleY);
  }
  addNumber(result, ruleY + kRuleGap + m_font.Ascent(), true);

  return {at.Rect(left, top, right, top + FormHeight()), at.At(units, 0).x()};
}

}  // namespace tandrel::pdf

namespace tandrel::pdf {

// "(  )……(  )": the quotient's box, the mark, the remainder's box.
void ExerciseGeometry::PlaceRemainderBlanks(const Exercise& exercise, double left, QPointF topLeft,
                                            double size, LaidOutPage& page) const {
  Placer at(topLeft, size, m_font, page);
  const double baseline = LineBaseline();
  const QString mark = RemainderMark();
  const double quotient = RemainderBox(m_font, WholeText(exercise.value.number));
  const double remainder = RemainderBox(m_font, WholeText(*exercise.value.remainder));
  at.AddFrame(left, baseline - kBoxAbove, left + quotient, baseline + kBoxBelow);
  at.AddText(left + quotient, baseline, mark, TextRole::Sign);
  const double remainderLeft = left + quotient + m_font.Width(mark);
  at.AddFrame(remainderLeft, baseline - kBoxAbove, remainderLeft + remainder, baseline + kBoxBelow);
}

// The grids side by side, in the order worked; an exercise set out on its line alone has none.
void ExerciseGeometry::PlaceWritten(int index, QPointF topLeft, double size, LaidOutPage& page,
                                    PlacedExercise& placed) const {
  const std::vector<WrittenGrid> grids = WrittenGridsOf(ExerciseAt(index));
  if (grids.empty()) return;
  double left = m_formLeft;
  for (std::size_t step = 0; step < grids.size(); ++step) {
    placed.forms.push_back(
        PlaceGrid(grids[step], index, static_cast<int>(step), left, topLeft, size, page));
    left += GridWidth(grids[step]) + kStepGap;
  }
  const double top = CellHeight() + kFormGap;
  const Placer at(topLeft, size, m_font, page);
  placed.form = at.Rect(m_formLeft, top, m_formLeft + m_writtenWidth, top + m_writtenHeight);
}

// Row after row of cells; a digit or sign centred in its cell; a rule between the rows that
// have one; a long division's bracket over the dividend and at its left.
PlacedForm ExerciseGeometry::PlaceGrid(const WrittenGrid& grid, int index, int step, double left,
                                       QPointF topLeft, double size, LaidOutPage& page) const {
  Placer at(topLeft, size, m_font, page);
  const double top = CellHeight() + kFormGap;
  const double right = left + GridWidth(grid);
  double y = top;
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const WrittenGridRow& row = grid.rows[r];
    const double height = RowHeightOf(row);
    const double baseline = y + (height + m_font.Ascent() - m_font.Descent()) / 2;
    const double inset = LeavesProductPoint(grid, row) ? kPointRoom / 2 : 0;
    for (int column = 0; column < grid.columns; ++column) {
      const WrittenGridCell& cell = row.cells[static_cast<std::size_t>(column)];
      if (cell.kind == WrittenCell::Empty) continue;
      const double cellLeft = left + ColumnLeft(grid, column);
      const double boxInset = cell.kind == WrittenCell::Write ? inset : 0;
      page.cells.push_back(
          {at.Rect(cellLeft + boxInset, y, cellLeft + kWrittenCell - boxInset, y + height), index,
           step, static_cast<int>(r), row.kind, cell.kind, grid.PlaceOf(column)});
      if (cell.kind == WrittenCell::Given) {
        const QString text = QString::fromStdString(cell.text);
        const bool digit = text.front().isDigit();
        const bool divisor = row.kind == WrittenRow::Dividend && column < grid.bracketColumn;
        const TextRole role =
            !digit ? TextRole::FormSign : (divisor ? TextRole::Divisor : TextRole::FormNumber);
        at.AddText(cellLeft + (kWrittenCell - m_font.Width(text)) / 2, baseline, text, role);
      }
      if (cell.kind == WrittenCell::Given ? cell.pointAfter : PointAfterCell(grid, row, column)) {
        // A decimal point on the line between the units and the tenths.
        const QString point = QStringLiteral(".");
        at.AddText(cellLeft + kWrittenCell - m_font.Width(point) / 2, baseline, point,
                   TextRole::FormNumber);
      }
    }
    if (grid.longDivision && static_cast<int>(r) == grid.bracketRow) {
      const double stroke = left + ColumnLeft(grid, grid.bracketColumn) - kBracketGap / 2;
      at.AddRule(stroke, right, y);
      at.AddUprightRule(stroke, y, y + height);
    }
    y += height;
    if (row.ruleBelow) {
      at.AddRule(left, right, y + kWrittenRuleGap / 2);
      y += kWrittenRuleGap;
    }
  }
  return {at.Rect(left, top, right, top + GridHeight(grid)), at.At(right, 0).x()};
}

}  // namespace tandrel::pdf
