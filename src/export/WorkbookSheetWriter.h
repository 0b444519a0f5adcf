#pragma once

#include "export/Workbook.h"
#include "sections/SectionedSheet.h"

namespace tandrel::sections {

// One copy of a sheet of sections into `workbook`: the worksheet "题目列表", each section's
// heading in a row of its own merged across the page, then its rows of exercises (and vertical
// forms) as a single worksheet sets them, numbered from the section's first number; with
// answers, the answer key "答案" with the same headings. Every page shows the sheet number in
// its header. Pages break between rows, never after a heading, and hold no more than a page of
// the tallest kind of rows on the sheet.
void WriteWorkbookSheet(const SectionedSheet& sheet, Workbook& workbook);

}  // namespace tandrel::sections
