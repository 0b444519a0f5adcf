/*
 * Keeps one workbook sheet in memory as the Sheet interface writes it. Column formats live in a
 * map, rows in a vector grown to the highest row touched, and cells in a per-row map keyed by
 * column. Page breaks are kept sorted, and merges in call order. Setters only record; StyleAt
 * combines a column's format with a cell's own. InsertRow shifts rows, breaks and merges together,
 * so each keeps pointing at the same content.
 */
#include "export/MemorySheet.h"

#include <algorithm>
#include <cassert>

namespace tandrel {

void MemorySheet::SetName(const std::string& name) { m_name = name; }

void MemorySheet::SetPageSetup(const PageSetup& setup) { m_pageSetup = setup; }

void MemorySheet::SetLeftHeader(const std::string& text) { m_leftHeader = text; }

void MemorySheet::SetCenterFooter(const std::string& text) { m_centerFooter = text; }
void MemorySheet::SetRightFooter(const std::string& text) { m_rightFooter = text; }

// Columns are 1-based. Width, font and alignment are stored in one ColumnFormat, so setting one
// leaves the others as they were.
void MemorySheet::SetColumnWidth(int column, double width) {
  assert(column >= 1);
  m_columns[column].width = width;
}

void MemorySheet::SetColumnFont(int column, const Font& font) {
  assert(column >= 1);
  m_columns[column].font = font;
}

void MemorySheet::SetColumnAlignment(int column, Alignment alignment) {
  assert(column >= 1);
  m_columns[column].alignment = alignment;
}

void MemorySheet::SetCellText(int row, int column, const std::string& text) {
  // Setting any part of a cell creates that cell and grows the rows up to it.
  TouchCell(row, column).text = text;
}

void MemorySheet::SetCellTextFormat(int row, int column) {
  TouchCell(row, column).format.textFormat = true;
}

void MemorySheet::SetCellAlignment(int row, int column, Alignment alignment) {
  TouchCell(row, column).format.alignment = alignment;
}

void MemorySheet::SetCellFont(int row, int column, const Font& font) {
  TouchCell(row, column).format.font = font;
}

void MemorySheet::SetCellTopBorder(int row, int column) {
  TouchCell(row, column).format.topBorder = true;
}

void MemorySheet::SetCellLeftBorder(int row, int column) {
  TouchCell(row, column).format.leftBorder = true;
}

void MemorySheet::SetCellBox(int row, int column) { TouchCell(row, column).format.box = true; }

void MemorySheet::MergeCells(int row, int firstColumn, int lastColumn) {
  assert(row >= 1 && firstColumn >= 1 && lastColumn > firstColumn);
  // Merging grows the rows to `row` even though it creates no cell.
  TouchRow(row);
  m_merges.push_back({row, firstColumn, lastColumn});
}

void MemorySheet::SetRowHeight(int row, double points) { TouchRow(row).height = points; }

void MemorySheet::InsertRow(int row) {
  assert(row >= 1);
  // Inserting at or before the last row shifts the later rows down; past the end no row is added.
  // Breaks and merges at or after `row` still move either way. With breaks {3,5}, InsertRow(4)
  // gives {3,6}.
  if (row <= RowCount()) m_rows.insert(m_rows.begin() + (row - 1), MemoryRow{});
  // A break belongs to the row that starts the page, so it moves down with that row.
  for (int& pageBreak : m_pageBreaks) {
    if (pageBreak >= row) ++pageBreak;
  }
  for (MergedCells& merge : m_merges) {
    if (merge.row >= row) ++merge.row;
  }
}

void MemorySheet::SetPageBreak(int row) {
  assert(row >= 1);
  const auto place = std::lower_bound(m_pageBreaks.begin(), m_pageBreaks.end(), row);
  // Keeps breaks sorted and unique: SetPageBreak(4) on {2,6} gives {2,4,6}, and a second 4 changes
  // nothing.
  if (place == m_pageBreaks.end() || *place != row) m_pageBreaks.insert(place, row);
}

double MemorySheet::ColumnWidth(int column) const {
  const auto found = m_columns.find(column);
  // A column given only a font or an alignment still reports the default width.
  if (found == m_columns.end() || !found->second.width) return kDefaultColumnWidth;
  return *found->second.width;
}

bool MemorySheet::StartsMerge(int row, int column) const {
  return std::any_of(m_merges.begin(), m_merges.end(), [&](const MergedCells& merge) {
    return merge.row == row && merge.firstColumn == column;
  });
}

std::optional<double> MemorySheet::RowHeight(int row) const {
  if (row < 1 || row > RowCount()) return std::nullopt;
  // Returns nullopt both for a row outside the sheet and for a row whose height was never set.
  return m_rows[static_cast<std::size_t>(row - 1)].height;
}

std::string MemorySheet::CellText(int row, int column) const {
  const MemoryCell* cell = FindCell(row, column);
  return cell ? cell->text : std::string();
}

bool MemorySheet::HasCell(int row, int column) const { return FindCell(row, column) != nullptr; }

CellStyle MemorySheet::StyleAt(int row, int column) const {
  // Font and alignment take the cell's value over the column's, and an unset cell alignment keeps
  // the column's. Borders and the text format come from the cell alone.
  CellStyle style;
  if (const auto found = m_columns.find(column); found != m_columns.end()) {
    if (found->second.font) style.font = *found->second.font;
    style.alignment = found->second.alignment;
  }
  if (const MemoryCell* cell = FindCell(row, column)) {
    if (cell->format.font) style.font = *cell->format.font;
    if (cell->format.alignment) style.alignment = cell->format.alignment;
    style.textFormat = cell->format.textFormat;
    style.topBorder = cell->format.topBorder;
    style.leftBorder = cell->format.leftBorder;
    style.box = cell->format.box;
  }
  return style;
}

MemoryRow& MemorySheet::TouchRow(int row) {
  assert(row >= 1);
  // Rows only ever grow here; nothing shrinks m_rows.
  if (row > RowCount()) m_rows.resize(static_cast<std::size_t>(row));
  return m_rows[static_cast<std::size_t>(row - 1)];
}

MemoryCell& MemorySheet::TouchCell(int row, int column) {
  assert(column >= 1);
  return TouchRow(row).cells[column];
}

const MemoryCell* MemorySheet::FindCell(int row, int column) const {
  // A read never creates a row or a cell, unlike TouchCell.
  if (row < 1 || row > RowCount()) return nullptr;
  const auto& cells = m_rows[static_cast<std::size_t>(row - 1)].cells;
  const auto found = cells.find(column);
  return found == cells.end() ? nullptr : &found->second;
}

}  // namespace tandrel
