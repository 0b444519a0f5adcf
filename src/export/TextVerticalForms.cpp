#include "export/TextVerticalForms.h"

#include <algorithm>
#include <array>
#include <vector>

#include "export/TextPadding.h"

namespace tandrel::text {

namespace {

// What a blank shows in a vertical form: room to write a number into.
const QString kVerticalBlank = u'(' + QString(9, u' ') + u')';

bool IsBlank(const std::string& field) { return field == kBlankMarker; }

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

ShownField Shown(const std::string& field) {
  return IsBlank(field) ? ShownField{kVerticalBlank, true} : ShownField{SpreadText(field), false};
}

// An exercise as its vertical form shows it: fields 0 to 4 and the result.
struct ShownExercise {
  std::array<ShownField, 5> fields;
  ShownField result;
  // The widest of the numbers and signs; the numbers behind the signs are right-aligned on it.
  qsizetype span = 0;
};

// A + B × C and A + B ÷ C are worked top to bottom as B × C + A; the table keeps its order.
std::array<int, 5> WorkingOrder(const Problem& problem, bool mixed) {
  const bool productAdded = problem[kFirstSign] == kPlus &&
                            (problem[kSecondSign] == kTimes || problem[kSecondSign] == kDivide);
  if (mixed && productAdded) {
    return {kSecondNumber, kSecondSign, kThirdNumber, kFirstSign, kFirstNumber};
  }
  return {kFirstNumber, kFirstSign, kSecondNumber, kSecondSign, kThirdNumber};
}

ShownExercise ShowExercise(const Problem& problem, bool mixed) {
  ShownExercise shown;
  const std::array<int, 5> order = WorkingOrder(problem, mixed);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string& field = problem[order[i]];
    shown.fields[i] = Shown(field);
    if (!field.empty()) shown.span = std::max(shown.span, shown.fields[i].text.size());
  }
  shown.result = Shown(problem[kResult]);
  return shown;
}

// Where the numbers of every piece end (`edge`) and how wide a piece is. The plain edge lies
// two thirds into the cell; a row that needs more room moves edge and width out together.
struct PieceGeometry {
  qsizetype edge = 0;
  qsizetype width = 0;
};

PieceGeometry RowGeometry(const std::vector<ShownExercise>& row, const VerticalFormLayout& layout) {
  const qsizetype plainEdge = layout.cellWidth * 2 / 3;
  qsizetype edge = std::max<qsizetype>(plainEdge, layout.expressionWidth + 2);
  for (const ShownExercise& exercise : row) {
    // The operator lines end one character earlier, and their sign stands before the span.
    edge = std::max(
        {edge, exercise.fields[0].text.size(), exercise.span + 2, exercise.result.text.size()});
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

}  // namespace

QStringList VerticalFormBlock(std::span<const Problem> row, const VerticalFormLayout& layout) {
  std::vector<ShownExercise> shown;
  shown.reserve(row.size());
  for (const Problem& problem : row) shown.push_back(ShowExercise(problem, layout.mixed));
  const PieceGeometry geometry = RowGeometry(shown, layout);
  const QString rule(layout.expressionWidth + 2, u'-');

  QString first, second, third, rules, result;
  for (const ShownExercise& exercise : shown) {
    AppendNumberPiece(first, exercise.fields[0], geometry);
    AppendOperatorPiece(second, exercise.fields[1], exercise.fields[2], exercise.span, geometry);
    AppendOperatorPiece(third, exercise.fields[3], exercise.fields[4], exercise.span, geometry);
    AppendPiece(rules, false, {}, rule, geometry.edge, geometry.width);
    rules += u' ';
    AppendNumberPiece(result, exercise.result, geometry);
  }

  QStringList lines;
  AppendIfNotEmpty(lines, {}, first);
  AppendIfNotEmpty(lines, {}, second);
  if (layout.operandCount == 3) AppendIfNotEmpty(lines, {}, third);
  AppendIfNotEmpty(lines, QStringLiteral(" "), rules);
  AppendIfNotEmpty(lines, {}, result);
  lines << QString() << QString();
  return lines;
}

}  // namespace tandrel::text
