#pragma once

#include <string>

namespace tandrel {

// The spreadsheet's own alignment codes, so that a sheet dump reads like the workbook.
enum class Alignment : int { Left = 2, Center = 3, Right = 4 };

struct Font {
  bool bold = false;
  double size = 11.0;  // points
  bool italic = false;

  friend bool operator==(const Font&, const Font&) = default;
};

// Margins in points, as a page layout dialog shows them.
struct PageSetup {
  double leftMargin = 0.0;
  double rightMargin = 0.0;
  double topMargin = 0.0;
  double bottomMargin = 0.0;
  double headerMargin = 0.0;
  double footerMargin = 0.0;
  bool centerHorizontally = false;
  // Printed as small as it takes for every column to fit across one page; as many pages tall
  // as the rows need.
  bool fitToPageWidth = false;

  friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// Codes that headers and footers may hold; any other "&" prints as it is.
inline constexpr const char* kPageNumberCode = "&P";
inline constexpr const char* kPageCountCode = "&N";
inline constexpr const char* kUnderlineCode = "&U";  // switches underlining on and off
inline constexpr const char* kBoldCode = "&B";       // switches bold on and off

// The few worksheet operations the workbook writer needs, nothing more. Rows and columns are
// numbered from 1 (column 1 is A), as a spreadsheet user counts them. Texts are UTF-8.
class Sheet {
 public:
  virtual ~Sheet() = default;

  virtual void SetName(const std::string& name) = 0;
  virtual void SetPageSetup(const PageSetup& setup) = 0;
  // Printed on every page; "\n" starts a second line.
  virtual void SetLeftHeader(const std::string& text) = 0;
  virtual void SetCenterFooter(const std::string& text) = 0;
  virtual void SetRightFooter(const std::string& text) = 0;

  // A width of 0 hides the column.
  virtual void SetColumnWidth(int column, double width) = 0;
  virtual void SetColumnFont(int column, const Font& font) = 0;
  virtual void SetColumnAlignment(int column, Alignment alignment) = 0;

  virtual void SetCellText(int row, int column, const std::string& text) = 0;
  // The cell keeps what is written into it as text, never as a number.
  virtual void SetCellTextFormat(int row, int column) = 0;
  virtual void SetCellAlignment(int row, int column, Alignment alignment) = 0;
  // The cell's own font instead of its column's.
  virtual void SetCellFont(int row, int column, const Font& font) = 0;
  // A thin rule along the top edge of the cell.
  virtual void SetCellTopBorder(int row, int column) = 0;
  // A thin rule along the left edge of the cell.
  virtual void SetCellLeftBorder(int row, int column) = 0;
  // A thin rule all round the cell: a cell to write a digit in.
  virtual void SetCellBox(int row, int column) = 0;
  // Cells `firstColumn` to `lastColumn` of `row` print as one cell, with the first cell's text
  // and format; the other cells of the range hold nothing.
  virtual void MergeCells(int row, int firstColumn, int lastColumn) = 0;

  virtual void SetRowHeight(int row, double points) = 0;
  // An empty row at `row`; that row and every row below it move down by one.
  virtual void InsertRow(int row) = 0;
  // A manual page break above `row`.
  virtual void SetPageBreak(int row) = 0;
};

}  // namespace tandrel
