#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "generation/Outcome.h"
#include "sections/SectionedSheet.h"

namespace tandrel::sections {

// The writers of sectioned sheets. Each writes its file whole or not at all and returns the
// reason in Chinese (UTF-8) when it could not be written.

// One copy as a text file: the heading of each section on a line of its own.
std::optional<std::string> SaveTextSheet(const SectionedSheet& sheet, const QString& path);
// The answer key of one copy as its text file ends, from the title with the sheet number on:
// each heading and the rows with every blank filled in; lines end in CR LF. The sections'
// worksheets must carry their answers.
QString TextAnswerKey(const SectionedSheet& sheet);
// The same key with every exercise labelled as `labels` says it is printed: where every page
// numbers from 1 and the sheet has several pages, each page's answers under "【第 N 页】".
QString TextAnswerKey(const SectionedSheet& sheet, const SheetLabels& labels);
// Whether a key of `labels` names the page of each exercise: where every page numbers from 1
// and the copy has more than one page, a number alone does not find its exercise.
bool KeyNamesPages(const SectionedSheet& sheet, const SheetLabels& labels);
// The key in one line of plain words, for a QR code and a teacher's key: "卷号 X 1.12 2.35 …",
// "第2页" before the answers of each page where the key names pages.
QString CompactAnswerKey(const SectionedSheet& sheet, const SheetLabels& labels);
// Each exercise's number as the text file prints it; a text file has no pages.
SheetLabels TextSheetLabels(const SectionedSheet& sheet);
// One copy as a workbook: each heading in a merged row.
std::optional<std::string> SaveWorkbookSheet(const SectionedSheet& sheet, const QString& path);
// Each exercise's page and number as the workbook prints them.
SheetLabels WorkbookSheetLabels(const SectionedSheet& sheet);
// As the PDF prints them; the reason in Chinese when its fonts cannot be read.
Result<SheetLabels> PdfSheetLabels(const SectionedSheet& sheet);
// All copies in one PDF, each copy starting on a new page, the answer keys after each copy or
// after all of them.
std::optional<std::string> SavePdfSheets(const std::vector<SectionedSheet>& copies,
                                         AnswerPlacement answerPlacement, const QString& path);

}  // namespace tandrel::sections
