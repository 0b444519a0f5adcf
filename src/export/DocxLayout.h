#pragma once

#include <string>
#include <vector>

#include "generation/Generation.h"
#include "sections/SectionedSheet.h"

namespace tandrel::docx {

// A run of exercises that share a table's columns: a whole worksheet, or a section of a sheet.
struct DocxGroup {
  const GeneratedWorksheet* worksheet = nullptr;
  std::string heading;  // above its first row; empty: none
  int firstNumber = 1;  // the number its first exercise carries
};

// What one Word document prints. The header texts use the workbook's header codes ("&U" for
// underlining, "\n" between lines), so every format prints the same words.
struct DocxSheet {
  std::vector<DocxGroup> groups;
  std::string header;        // of the worksheet's pages
  std::string answerHeader;  // of the answer pages
  std::string ratingLine;
  bool answers = false;
  bool renumberPerPage = true;
  // Each group numbers from its own first number; otherwise numbers run on through the groups.
  bool groupsNumberThemselves = false;
};

// The parts of the document that depend on the worksheet, as WordprocessingML.
struct DocxParts {
  std::string document;
  std::string header;
  std::string answerHeader;  // empty without answers
  std::string footer;
  sections::SheetLabels labels;  // by group: each exercise's page and number as printed
};

// Lays the sheet out on A4 portrait pages: every page a table of numbered exercises, with their
// vertical forms beneath when asked, blanks as boxes; the answer key from a new page on. Pages
// are filled here, with explicit page breaks, so that renumbering per page and the answer key's
// "【第 N 页】" headings refer to the pages that print.
DocxParts LayOutDocx(const DocxSheet& sheet);

}  // namespace tandrel::docx
