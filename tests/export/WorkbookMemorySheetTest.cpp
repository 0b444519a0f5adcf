/*
 * Tests for the in-memory sheet and workbook models. InsertRow must move everything at or below
 * the inserted row down by one and leave earlier rows alone. That covers cells, row heights, cell
 * styles, merged ranges and page breaks. A cell's style starts from its column's settings, and the
 * cell's own settings win over them. Page breaks stay sorted without duplicates. A sheet reference
 * returned by AddSheet must stay usable while more sheets are added.
 */
#include <gtest/gtest.h>

#include <string>

#include "export/MemorySheet.h"
#include "export/MemoryWorkbook.h"

namespace tandrel {
namespace {

TEST(MemorySheet, InsertedRowPushesCellsHeightsAndBreaksBelowIt) {
  MemorySheet sheet;
  sheet.SetCellText(1, 1, "one");
  sheet.SetCellText(2, 1, "two");
  sheet.SetRowHeight(2, 26.0);
  sheet.SetCellText(3, 2, "three");
  sheet.SetCellTopBorder(3, 2);
  sheet.SetPageBreak(2);
  sheet.SetPageBreak(3);

  // The old row 2 ("two", height 26) becomes row 3, and row 3 becomes row 4. A break on the
  // inserted row moves too, so breaks 2 and 3 become 3 and 4.
  sheet.InsertRow(2);

  EXPECT_EQ(sheet.RowCount(), 4);
  EXPECT_EQ(sheet.CellText(1, 1), "one");
  EXPECT_FALSE(sheet.HasCell(2, 1));
  EXPECT_EQ(sheet.RowHeight(2), std::nullopt);
  EXPECT_EQ(sheet.CellText(3, 1), "two");
  EXPECT_EQ(sheet.RowHeight(3), 26.0);
  EXPECT_EQ(sheet.CellText(4, 2), "three");
  EXPECT_TRUE(sheet.StyleAt(4, 2).topBorder);
  EXPECT_FALSE(sheet.StyleAt(3, 2).topBorder);
  EXPECT_EQ(sheet.PageBreaks(), (std::vector<int>{3, 4}));
}

TEST(MemorySheet, InsertBelowTheLastRowMovesOnlyLaterBreaks) {
  MemorySheet sheet;
  sheet.SetCellText(2, 1, "kept");
  sheet.SetPageBreak(2);
  sheet.SetPageBreak(6);

  // Row 4 lies past the last row, 2, so RowCount stays 2. Break 2 sits above the insert and stays,
  // while break 6 becomes 7.
  sheet.InsertRow(4);

  EXPECT_EQ(sheet.RowCount(), 2);
  EXPECT_EQ(sheet.CellText(2, 1), "kept");
  EXPECT_EQ(sheet.PageBreaks(), (std::vector<int>{2, 7}));
}

TEST(MemorySheet, CellStyleIsItsColumnsWithItsOwnSettingsOnTop) {
  MemorySheet sheet;
  sheet.SetColumnFont(3, Font{true, 9.0, true});
  sheet.SetColumnAlignment(3, Alignment::Center);
  sheet.SetCellText(1, 3, "a");
  // Row 2 sets only alignment and text format and keeps the column's font. Row 3 sets only the
  // font and keeps the column's Center alignment.
  sheet.SetCellAlignment(2, 3, Alignment::Right);
  sheet.SetCellTextFormat(2, 3);
  sheet.SetCellFont(3, 3, Font{false, 12.0, false});

  EXPECT_EQ(sheet.StyleAt(1, 3),
            (CellStyle{Font{true, 9.0, true}, Alignment::Center, false, false}));
  EXPECT_EQ(sheet.StyleAt(2, 3), (CellStyle{Font{true, 9.0, true}, Alignment::Right, true, false}));
  EXPECT_EQ(sheet.StyleAt(3, 3),
            (CellStyle{Font{false, 12.0, false}, Alignment::Center, false, false}));
  // Another column keeps the defaults.
  EXPECT_EQ(sheet.StyleAt(1, 4), CellStyle{});
}

// The writer keeps the first sheet while it adds the answer sheet behind it.
TEST(MemoryWorkbook, SheetsKeepTheirOrderAndStayUsableAsMoreAreAdded) {
  MemoryWorkbook workbook;
  Sheet& first = workbook.AddSheet();
  first.SetName("题目列表");
  for (int i = 0; i < 8; ++i) workbook.AddSheet().SetName("sheet " + std::to_string(i));
  // Writing through `first` after eight more AddSheet calls checks that the workbook's growth left
  // the reference valid.
  first.SetCellText(1, 1, "still here");

  ASSERT_EQ(workbook.SheetCount(), 9);
  EXPECT_EQ(workbook.SheetAt(0).Name(), "题目列表");
  EXPECT_EQ(workbook.SheetAt(0).CellText(1, 1), "still here");
  EXPECT_EQ(workbook.SheetAt(8).Name(), "sheet 7");
}

TEST(MemorySheet, MergedCellsMoveDownWithTheirRow) {
  MemorySheet sheet;
  sheet.SetCellText(2, 1, "一、口算");
  sheet.MergeCells(2, 1, 36);
  sheet.MergeCells(5, 1, 18);

  // The merge on row 2 stays put and the one on row 5 moves to 6. StartsMerge is true only at a
  // range's first cell, so (2,2) inside a range is false.
  sheet.InsertRow(3);

  EXPECT_EQ(sheet.Merges(), (std::vector<MergedCells>{{2, 1, 36}, {6, 1, 18}}));
  EXPECT_TRUE(sheet.StartsMerge(2, 1));
  EXPECT_TRUE(sheet.StartsMerge(6, 1));
  EXPECT_FALSE(sheet.StartsMerge(5, 1));
  EXPECT_FALSE(sheet.StartsMerge(2, 2));
}

TEST(MemorySheet, PageBreaksStaySortedAndUnique) {
  MemorySheet sheet;
  // Row 53 is given twice and out of order.
  for (const int row : {53, 27, 53, 79}) sheet.SetPageBreak(row);
  EXPECT_EQ(sheet.PageBreaks(), (std::vector<int>{27, 53, 79}));
}

}  // namespace
}  // namespace tandrel
