#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/Sheet.h"

namespace tandrel {

// What a column sets for all its cells.
struct ColumnFormat {
  std::optional<double> width;
  std::optional<Font> font;
  std::optional<Alignment> alignment;
};

// What a cell sets for itself, on top of its column.
struct CellFormat {
  std::optional<Font> font;
  std::optional<Alignment> alignment;
  bool textFormat = false;
  bool topBorder = false;
  bool leftBorder = false;
  bool box = false;
};

struct MemoryCell {
  std::string text;
  CellFormat format;
};

struct MemoryRow {
  std::optional<double> height;
  std::map<int, MemoryCell> cells;  // by column
};

// Cells of one row that print as one.
struct MergedCells {
  int row = 0;
  int firstColumn = 0;
  int lastColumn = 0;

  friend bool operator==(const MergedCells&, const MergedCells&) = default;
};

// How a cell shows: its column's font and alignment, overridden by the cell's own.
struct CellStyle {
  Font font;
  std::optional<Alignment> alignment;  // none: the spreadsheet's general alignment
  bool textFormat = false;
  bool topBorder = false;
  bool leftBorder = false;
  bool box = false;  // thin rules all round

  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// One worksheet of a workbook held in memory (MemoryWorkbook); tests read it back directly.
class MemorySheet final : public Sheet {
 public:
  void SetName(const std::string& name) override;
  void SetPageSetup(const PageSetup& setup) override;
  void SetLeftHeader(const std::string& text) override;
  void SetCenterFooter(const std::string& text) override;
  void SetRightFooter(const std::string& text) override;
  void SetColumnWidth(int column, double width) override;
  void SetColumnFont(int column, const Font& font) override;
  void SetColumnAlignment(int column, Alignment alignment) override;
  void SetCellText(int row, int column, const std::string& text) override;
  void SetCellTextFormat(int row, int column) override;
  void SetCellAlignment(int row, int column, Alignment alignment) override;
  void SetCellFont(int row, int column, const Font& font) override;
  void SetCellTopBorder(int row, int column) override;
  void SetCellLeftBorder(int row, int column) override;
  void SetCellBox(int row, int column) override;
  void MergeCells(int row, int firstColumn, int lastColumn) override;
  void SetRowHeight(int row, double points) override;
  void InsertRow(int row) override;
  void SetPageBreak(int row) override;

  const std::string& Name() const { return m_name; }
  const PageSetup& GetPageSetup() const { return m_pageSetup; }
  const std::string& LeftHeader() const { return m_leftHeader; }
  const std::string& CenterFooter() const { return m_centerFooter; }
  const std::string& RightFooter() const { return m_rightFooter; }

  const std::map<int, ColumnFormat>& Columns() const { return m_columns; }
  // The column's width; the spreadsheet's default when it was never set.
  double ColumnWidth(int column) const;

  // Rows 1 to RowCount(), any of which may be empty.
  const std::vector<MemoryRow>& Rows() const { return m_rows; }
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  std::optional<double> RowHeight(int row) const;
  // Empty when the cell holds nothing.
  std::string CellText(int row, int column) const;
  bool HasCell(int row, int column) const;
  CellStyle StyleAt(int row, int column) const;

  // Rows with a manual page break above them, in ascending order.
  const std::vector<int>& PageBreaks() const { return m_pageBreaks; }

  // The merged ranges, in the order they were merged.
  const std::vector<MergedCells>& Merges() const { return m_merges; }
  // True when the cell is the first of a merged range.
  bool StartsMerge(int row, int column) const;

  static constexpr double kDefaultColumnWidth = 8.43;

 private:
  MemoryRow& TouchRow(int row);
  MemoryCell& TouchCell(int row, int column);
  const MemoryCell* FindCell(int row, int column) const;

  std::string m_name;
  PageSetup m_pageSetup;
  std::string m_leftHeader;
  std::string m_centerFooter;
  std::string m_rightFooter;
  std::map<int, ColumnFormat> m_columns;
  std::vector<MemoryRow> m_rows;  // row r at index r - 1
  std::vector<int> m_pageBreaks;
  std::vector<MergedCells> m_merges;
};

}  // namespace tandrel
