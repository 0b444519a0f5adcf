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

// The lines of a grid's row: a rule above it (the bracket's top over a long division's
// dividend), the row itself, a rule under it.
struct RowLines {
  QString above;
  QString line;
  QString below;
  bool hasAbove = false;
  bool hasBelow = false;
};

std::vector<RowLines> GridLines(const WrittenGrid& grid) {
  std::vector<RowLines> rows;
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const WrittenGridRow& row = grid.rows[r];
    RowLines& lines = rows.emplace_back();
    const bool dividend = grid.longDivision && static_cast<int>(r) == grid.bracketRow;
    if (dividend) {
      // The bracket's top over the dividend: "厂" as a rule from the bracket on.
      const int before = grid.bracketColumn * kPlaceColumns + 1;
      lines.above = QString(before, u' ') + QString(GridWidth(grid) - before, u'-');
      lines.hasAbove = true;
    }
    bool point = false;  // a decimal point takes the blank before the tenths
    for (int column = 0; column < grid.columns; ++column) {
      if (HasBracketAt(grid, column)) {
        lines.line += dividend ? QStringLiteral(" )") : QStringLiteral("  ");
      }
      const WrittenGridCell& cell = row.cells[static_cast<std::size_t>(column)];
      QString text = CellText(cell);
      if (point && text.startsWith(u' ')) text[0] = u'.';
      point = cell.pointAfter;
      lines.line += text;
    }
    if (row.ruleBelow) {
      lines.below = QString(GridWidth(grid), u'-');
      lines.hasBelow = true;
    }
  }
  return rows;
}

// The grids of an exercise side by side, in the order worked, each row of one grid on the line
// of the same row of the other.
QStringList ExerciseLines(const Exercise& exercise) {
  const std::vector<WrittenGrid> grids = WrittenGridsOf(exercise);
  std::vector<std::vector<RowLines>> gridLines;
  std::vector<int> lefts;
  std::size_t rows = 0;
  int width = 0;
  for (const WrittenGrid& grid : grids) {
    gridLines.push_back(GridLines(grid));
    lefts.push_back(width > 0 ? width + kStepGap : 0);
    width = lefts.back() + GridWidth(grid);
    rows = std::max(rows, grid.rows.size());
  }
  QStringList lines;
  for (std::size_t r = 0; r < rows; ++r) {
    QString above, line, below;
    bool hasAbove = false, hasBelow = false;
    for (std::size_t g = 0; g < gridLines.size(); ++g) {
      if (r >= gridLines[g].size()) continue;
      const RowLines& row = gridLines[g][r];
      above = PaddedTo(above, lefts[g]) + row.above;
      line = PaddedTo(line, lefts[g]) + row.line;
      below = PaddedTo(below, lefts[g]) + row.below;
      hasAbove = hasAbove || row.hasAbove;
      hasBelow = hasBelow || row.hasBelow;
    }
    if (hasAbove) lines << above;
    lines << line;
    if (hasBelow) lines << below;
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
