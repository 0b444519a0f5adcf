#include "export/TextWrittenForms.h"

#include <algorithm>
#include <vector>

#include "export/TextPadding.h"
#include "generation/WrittenForm.h"

namespace tandrel::text {

namespace {

// Every place takes two columns on paper: a blank and its digit, or a double-width sign.
constexpr int kPlaceColumns = 2;
constexpr int kStepGap = 2;  // between the grids of two steps

// Columns on paper: a character beyond ASCII (a sign, a Chinese character) prints double-width
// in GBK.
int PaperWidth(const QString& text) {
  int width = 0;
  for (const QChar character : text) width += character.unicode() < 0x80 ? 1 : 2;
  return width;
}

QString PaddedTo(const QString& text, int paperWidth) {
  const int missing = paperWidth - PaperWidth(text);
  return missing > 0 ? text + QString(missing, u' ') : text;
}

QString CellText(const WrittenGridCell& cell) {
  switch (cell.kind) {
    case WrittenCell::Given: {
      const QString text = QString::fromStdString(cell.text);
      return PaperWidth(text) >= kPlaceColumns ? text : u' ' + text;
    }
    case WrittenCell::Write:
      return QStringLiteral(" _");
    case WrittenCell::Room:
    case WrittenCell::Empty:
      break;
  }
  return QStringLiteral("  ");
}

// A long division's bracket: two columns between the divisor and the dividend.
bool HasBracketAt(const WrittenGrid& grid, int column) {
  return grid.longDivision && column == grid.bracketColumn;
}

int GridWidth(const WrittenGrid& grid) {
  return grid.columns * kPlaceColumns + (grid.longDivision ? kPlaceColumns : 0);
}

// The grid's lines, each as wide as the grid on paper.
QStringList GridLines(const WrittenGrid& grid) {
  QStringList lines;
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const WrittenGridRow& row = grid.rows[r];
    const bool dividend = grid.longDivision && static_cast<int>(r) == grid.bracketRow;
    if (dividend) {
      // The bracket's top over the dividend: "厂" as a rule from the bracket on.
      const int before = grid.bracketColumn * kPlaceColumns + 1;
      lines << QString(before, u' ') + QString(GridWidth(grid) - before, u'-');
    }
    QString line;
    for (int column = 0; column < grid.columns; ++column) {
      if (HasBracketAt(grid, column))
        line += dividend ? QStringLiteral(" )") : QStringLiteral("  ");
      line += CellText(row.cells[static_cast<std::size_t>(column)]);
    }
    lines << line;
    if (row.ruleBelow) lines << QString(GridWidth(grid), u'-');
  }
  return lines;
}

// The grids of an exercise side by side, in the order worked.
QStringList ExerciseLines(const Exercise& exercise) {
  QStringList lines;
  int width = 0;
  for (const WrittenGrid& grid : WrittenGridsOf(exercise)) {
    const QStringList gridLines = GridLines(grid);
    const int left = width > 0 ? width + kStepGap : 0;
    while (lines.size() < gridLines.size()) lines << QString();
    for (qsizetype k = 0; k < gridLines.size(); ++k) {
      lines[k] = PaddedTo(lines[k], left) + gridLines[k];
    }
    width = left + GridWidth(grid);
  }
  return lines;
}

}  // namespace

bool HasWrittenForm(std::span<const Exercise> row) {
  return std::any_of(row.begin(), row.end(),
                     [](const Exercise& exercise) { return !WrittenGridsOf(exercise).empty(); });
}

QStringList WrittenFormBlock(std::span<const Exercise> row, const WrittenFormLayout& layout) {
  std::vector<QStringList> pieces;
  int pieceWidth = layout.cellWidth + layout.signsInCell;
  qsizetype height = 0;
  for (const Exercise& exercise : row) {
    QStringList& piece = pieces.emplace_back(ExerciseLines(exercise));
    for (QString& line : piece) {
      line.prepend(QString(layout.indent, u' '));
      pieceWidth = std::max(pieceWidth, PaperWidth(line) + kStepGap);
    }
    height = std::max(height, piece.size());
  }
  QStringList lines;
  for (qsizetype k = 0; k < height; ++k) {
    QString line;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      const QString text = k < pieces[p].size() ? pieces[p][k] : QString();
      line += p + 1 < pieces.size() ? PaddedTo(text, pieceWidth) : text;
    }
    lines << WithoutTrailingBlanks(line);
  }
  lines << QString() << QString();
  return lines;
}

}  // namespace tandrel::text
