#include "export/TextVerticalForms.h"

#include <algorithm>
#include <array>
#include <vector>

#include "export/TextPadding.h"
#include "generation/WorkedSteps.h"

namespace tandrel::text {

namespace {

// What a blank shows in a vertical form: room to write a number into.
const QString kVerticalBlank = u'(' + QString(9, u' ') + u')';

// Column calculations are written with a blank between the digits: "305" shows as "3 0 5".
QString SpreadText(const std::string& field) {
  const QString text = QString::fromStdString(field);
  QString spread;
  spread.reserve(text.size() * 2);
  for (const QChar character : text) {
    spread += character;
    spread += u' ';
  }
  return WithoutTrailingBlanks(spread);
}

// One field as the vertical form shows it, and whether it is the blank.
struct ShownField {
  QString text;
  bool blank = false;
};

ShownField Shown(const std::string& text, bool blank) {
  return blank ? ShownField{kVerticalBlank, true} : ShownField{SpreadText(text), false};
}

// An exercise as its vertical form shows it: the numbers with the signs between them (first
// number, first sign, second number, second sign, third number) and the result.
struct ShownExercise {
  std::array<ShownField, 5> fields;
  ShownField result;
  // The widest of the numbers and signs; the numbers behind the signs are right-aligned on it.
  qsizetype span = 0;
};

ShownExercise ShowExercise(const ColumnForm& form) {
  ShownExercise shown;
  for (std::size_t i = 0; i < shown.fields.size(); ++i) {
    const std::size_t index = i / 2;
    const bool sign = i % 2 == 1;
    const std::string text = sign ? FormSignText(form, index) : FormNumberText(form, index);
    shown.fields[i] = Shown(text, !sign && IsFormBlank(form, index));
    if (!text.empty()) shown.span = std::max(shown.span, shown.fields[i].text.size());
  }
  shown.result = Shown(ValueText(form.result.value), form.result.blank);
  return shown;
}

// The lines of forms under the row: one, or for mixed exercises one per worked step, each
// step a form of two numbers.
std::vector<std::vector<ShownExercise>> ShowRow(std::span<const Exercise> row,
                                                const VerticalFormLayout& layout) {
  if (!SetOutAsSteps(layout.mixed, layout.operandCount)) {
    std::vector<ShownExercise> shown;
    shown.reserve(row.size());
    for (const Exercise& exercise : row) shown.push_back(ShowExercise(ColumnFormOf(exercise)));
    return {shown};
  }
  std::vector<std::vector<ShownExercise>> steps(2);
  for (const Exercise& exercise : row) {
    const WorkedSteps worked = WorkOutSteps(exercise);
    for (std::size_t step = 0; step < steps.size(); ++step) {
      steps[step].push_back(ShowExercise(worked.steps[step]));
    }
  }
  return steps;
}

// Where the numbers of every piece end (`edge`) and how wide a piece is. The plain edge lies
// two thirds into the cell; a row that needs more room moves edge and width out together.
struct PieceGeometry {
  qsizetype edge = 0;
  qsizetype width = 0;
};

PieceGeometry RowGeometry(const std::vector<std::vector<ShownExercise>>& forms,
                          const VerticalFormLayout& layout) {
  const qsizetype plainEdge = layout.cellWidth * 2 / 3;
  qsizetype edge = std::max<qsizetype>(plainEdge, layout.expressionWidth + 2);
  for (const std::vector<ShownExercise>& line : forms) {
    for (const ShownExercise& exercise : line) {
      // The operator lines end one character earlier, and their sign stands before the span.
      edge = std::max(
          {edge, exercise.fields[0].text.size(), exercise.span + 2, exercise.result.text.size()});
    }
  }
  return {edge, layout.cellWidth + (edge - plainEdge)};
}

void AppendBlanks(QString& line, qsizetype count) {
  if (count > 0) line.resize(line.size() + count, u' ');
}

// One piece: the blank's shift, `text` right-aligned on `edge`, blanks up to the piece width.
void AppendPiece(QString& line, bool shifted, const QString& sign, const QString& text,
                 qsizetype edge, qsizetype width) {
  const qsizetype start = line.size();
  if (shifted) line += u' ';
  AppendBlanks(line, edge - sign.size() - text.size());
  line += sign;
  line += text;
  AppendBlanks(line, width - (line.size() - start));
}

void AppendNumberPiece(QString& line, const ShownField& field, PieceGeometry geometry) {
  AppendPiece(line, field.blank, {}, field.text, geometry.edge, geometry.width);
  line += u' ';
}

// The sign is double-width on paper, so ending one character earlier puts the digits under
// those of the first number.
void AppendOperatorPiece(QString& line, const ShownField& sign, const ShownField& number,
                         qsizetype span, PieceGeometry geometry) {
  QString aligned = number.text;
  if (aligned.size() < span) aligned.prepend(QString(span - aligned.size(), u' '));
  AppendPiece(line, number.blank, sign.text, aligned, geometry.edge - 1, geometry.width);
}

void AppendIfNotEmpty(QStringList& lines, const QString& prefix, const QString& line) {
  const QString trimmed = WithoutTrailingBlanks(line);
  if (!trimmed.isEmpty()) lines << prefix + trimmed;
}

// One line of forms: first number, the further numbers behind their signs, rule, result.
void AppendForms(QStringList& lines, const std::vector<ShownExercise>& forms, int operandCount,
                 PieceGeometry geometry, const QString& rule) {
  QString first, second, third, rules, result;
  for (const ShownExercise& exercise : forms) {
    AppendNumberPiece(first, exercise.fields[0], geometry);
    AppendOperatorPiece(second, exercise.fields[1], exercise.fields[2], exercise.span, geometry);
    AppendOperatorPiece(third, exercise.fields[3], exercise.fields[4], exercise.span, geometry);
    AppendPiece(rules, false, {}, rule, geometry.edge, geometry.width);
    rules += u' ';
    AppendNumberPiece(result, exercise.result, geometry);
  }
  AppendIfNotEmpty(lines, {}, first);
  AppendIfNotEmpty(lines, {}, second);
  if (operandCount == 3) AppendIfNotEmpty(lines, {}, third);
  AppendIfNotEmpty(lines, QStringLiteral(" "), rules);
  AppendIfNotEmpty(lines, {}, result);
}

}  // namespace

QStringList VerticalFormBlock(std::span<const Exercise> row, const VerticalFormLayout& layout) {
  const std::vector<std::vector<ShownExercise>> forms = ShowRow(row, layout);
  const PieceGeometry geometry = RowGeometry(forms, layout);
  const QString rule(layout.expressionWidth + 2, u'-');
  const int operandCount = forms.size() > 1 ? 2 : layout.operandCount;

  QStringList lines;
  for (std::size_t step = 0; step < forms.size(); ++step) {
    if (step > 0) lines << QString();
    AppendForms(lines, forms[step], operandCount, geometry, rule);
  }
  lines << QString() << QString();
  return lines;
}

}  // namespace tandrel::text
