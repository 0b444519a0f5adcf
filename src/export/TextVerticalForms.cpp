#include "export/TextVerticalForms.h"

#include <algorithm>
#include <vector>

#include "export/TextPadding.h"

namespace tandrel::text {

namespace {

// What a blank shows in a vertical form: room to write a number into.
const QString kVerticalBlank = u'(' + QString(9, u' ') + u')';

bool IsBlank(const std::string& field) { return field == kBlankMarker; }

// Column calculations are written with a blank between the digits: "305" shows as "3 0 5".
QString SpreadText(const QString& field) {
  QString spread;
  spread.reserve(field.size() * 2);
  for (const QChar character : field) {
    spread += character;
    spread += u' ';
  }
  return WithoutTrailingBlanks(spread);
}

QString Shown(const std::string& field) {
  return IsBlank(field) ? kVerticalBlank : SpreadText(QString::fromStdString(field));
}

// A blank is moved one character to the right, so that its "(" clears the sign above it.
QString BlankShift(const std::string& field) {
  return IsBlank(field) ? QStringLiteral(" ") : QString();
}

// The widest of the exercise's numbers and signs as they are shown; the numbers behind the
// signs are right-aligned on it.
int OperandSpan(const Problem& problem) {
  qsizetype span = 0;
  for (int field = kFirstNumber; field <= kThirdNumber; ++field) {
    if (!problem[field].empty()) span = std::max(span, Shown(problem[field]).size());
  }
  return static_cast<int>(span);
}

// A + B × C and A + B ÷ C are worked top to bottom as B × C + A; the table keeps its order.
Problem InWorkingOrder(const Problem& problem, bool mixed) {
  const bool productAdded = problem[kFirstSign] == kPlus &&
                            (problem[kSecondSign] == kTimes || problem[kSecondSign] == kDivide);
  if (!mixed || !productAdded) return problem;
  Problem reordered = problem;
  reordered[kFirstNumber] = problem[kSecondNumber];
  reordered[kFirstSign] = problem[kSecondSign];
  reordered[kSecondNumber] = problem[kThirdNumber];
  reordered[kSecondSign] = kPlus;
  reordered[kThirdNumber] = problem[kFirstNumber];
  return reordered;
}

// Where the numbers of every piece end (`edge`) and how wide a piece is. The plain edge lies
// two thirds into the cell; a row that needs more room moves edge and width out together.
struct PieceGeometry {
  int edge = 0;
  int width = 0;
};

PieceGeometry RowGeometry(const std::vector<Problem>& row, const VerticalFormLayout& layout) {
  const int plainEdge = layout.cellWidth * 2 / 3;
  qsizetype needed = layout.expressionWidth + 2;
  for (const Problem& problem : row) {
    // The operator lines end one character earlier, and their sign stands before the span.
    needed = std::max({needed, Shown(problem[kFirstNumber]).size(),
                       static_cast<qsizetype>(OperandSpan(problem) + 2),
                       Shown(problem[kResult]).size()});
  }
  const int edge = std::max(plainEdge, static_cast<int>(needed));
  return {edge, layout.cellWidth + (edge - plainEdge)};
}

QString NumberPiece(const std::string& field, PieceGeometry geometry) {
  return LeftAligned(BlankShift(field) + RightAligned(Shown(field), geometry.edge), geometry.width);
}

// The sign is double-width on paper, so ending one character earlier puts the digits under
// those of the first number.
QString OperatorPiece(const std::string& sign, const std::string& field, int span,
                      PieceGeometry geometry) {
  const QString signedNumber = QString::fromStdString(sign) + RightAligned(Shown(field), span);
  return LeftAligned(BlankShift(field) + RightAligned(signedNumber, geometry.edge - 1),
                     geometry.width);
}

QString RulePiece(int expressionWidth, PieceGeometry geometry) {
  return LeftAligned(RightAligned(QString(expressionWidth + 2, u'-'), geometry.edge),
                     geometry.width);
}

void AppendIfNotEmpty(QStringList& lines, const QString& prefix, const QString& line) {
  const QString trimmed = WithoutTrailingBlanks(line);
  if (!trimmed.isEmpty()) lines << prefix + trimmed;
}

}  // namespace

QStringList VerticalFormBlock(std::span<const Problem> row, const VerticalFormLayout& layout) {
  std::vector<Problem> shown;
  shown.reserve(row.size());
  for (const Problem& problem : row) shown.push_back(InWorkingOrder(problem, layout.mixed));
  const PieceGeometry geometry = RowGeometry(shown, layout);

  QString first, second, third, rule, result;
  for (const Problem& problem : shown) {
    const int span = OperandSpan(problem);
    first += NumberPiece(problem[kFirstNumber], geometry) + u' ';
    second += OperatorPiece(problem[kFirstSign], problem[kSecondNumber], span, geometry);
    third += OperatorPiece(problem[kSecondSign], problem[kThirdNumber], span, geometry);
    rule += RulePiece(layout.expressionWidth, geometry) + u' ';
    result += NumberPiece(problem[kResult], geometry) + u' ';
  }

  QStringList lines;
  AppendIfNotEmpty(lines, {}, first);
  AppendIfNotEmpty(lines, {}, second);
  if (layout.operandCount == 3) AppendIfNotEmpty(lines, {}, third);
  AppendIfNotEmpty(lines, QStringLiteral(" "), rule);
  AppendIfNotEmpty(lines, {}, result);
  lines << QString() << QString();
  return lines;
}

}  // namespace tandrel::text
