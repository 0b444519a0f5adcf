/*
 * Turns a plain worksheet, or a sheet of sections, into a DocxSheet description. It lays that
 * description out with LayOutDocx, packs the parts into a zip with PackDocx and writes the bytes
 * with SaveWholeFile. Both kinds of sheet meet in SaveDocx. DocumentOf builds the sectioned
 * description, so saving and labelling a sectioned sheet go through the same layout. DocxWriter
 * ignores the row calls and does all its work in Save.
 */
#include "export/DocxWriter.h"

#include <QDateTime>

#include "export/DocxLayout.h"
#include "export/DocxPackage.h"
#include "export/PlanRecord.h"
#include "export/WorkbookLayout.h"
#include "files/SaveWholeFile.h"

namespace tandrel {

namespace {

Status SaveDocx(const docx::DocxSheet& sheet, const QString& path,
                const std::vector<DocumentProperty>& properties = {}) {
  // The clock is read once per save, and that moment becomes the document's creation time in its
  // properties.
  const Result<QByteArray> bytes =
      docx::PackDocx(docx::LayOutDocx(sheet), QDateTime::currentDateTime(), properties);
  // A packing failure returns before anything at `path` is touched.
  if (!bytes) return bytes.status();
  // SaveWholeFile reports failure as an optional reason, which is wrapped here into a Failure
  // status.
  if (const std::optional<std::string> failure = SaveWholeFile(path, *bytes)) {
    return Failure{*failure};
  }
  return Status::Ok();
}

}  // namespace

// Turns the Status into the optional reason that WorksheetWriter::Save returns: nullopt means the
// file was written.
std::optional<std::string> DocxWriter::Save(const QString& path) {
  const Status saved = SaveDocxWorksheet(m_worksheet, path);
  if (!saved) return saved.reason();
  return std::nullopt;
}

Status SaveDocxWorksheet(const GeneratedWorksheet& worksheet, const QString& path) {
  docx::DocxSheet sheet;
  // A plain worksheet is a single group with no heading, numbered from 1.
  sheet.groups.push_back({&worksheet, {}, 1});
  sheet.header = WorkbookLeftHeader(worksheet.headerLine, worksheet.descriptionText);
  sheet.answerHeader = AnswerSheetLeftHeader(worksheet.descriptionText);
  sheet.ratingLine = worksheet.ratingLine;
  sheet.answers = worksheet.settings.answers;
  sheet.renumberPerPage = worksheet.settings.renumberPerPage;
  // No document properties are passed here, unlike SaveDocxSheet.
  return SaveDocx(sheet, path);
}

namespace sections {

namespace {

docx::DocxSheet DocumentOf(const SectionedSheet& sheet) {
  docx::DocxSheet document;
  for (const SheetSection& section : sheet.sections) {
    document.groups.push_back({&section.worksheet, section.heading, section.firstNumber});
  }
  // A sheet with no sections has no first worksheet, so the header and the rating line fall back
  // to a default HeaderLine and RatingLine.
  const GeneratedWorksheet* first =
      sheet.sections.empty() ? nullptr : &sheet.sections.front().worksheet;
  document.header =
      SectionedLeftHeader(first ? first->headerLine : HeaderLine(), sheet.sheetNumber, sheet.title);
  document.answerHeader = SectionedAnswerLeftHeader(sheet.sheetNumber);
  document.ratingLine = first ? first->ratingLine : RatingLine();
  document.answers = sheet.answers;
  document.renumberPerPage = sheet.renumberPerPage;
  // Numbers run on through the sections only where every page numbers its exercises from 1 and
  // the sheet counts through its sections, as in the workbook.
  document.groupsNumberThemselves =
      !(sheet.renumberPerPage && sheet.numbering == Numbering::Continuous);
  return document;
}

}  // namespace

Status SaveDocxSheet(const SectionedSheet& sheet, const QString& path) {
  // PlanRecord gets a span of just this sheet, and its properties go into the document's custom
  // properties.
  return SaveDocx(DocumentOf(sheet), path, PlanProperties(PlanRecord({&sheet, 1})));
}

SheetLabels DocxSheetLabels(const SectionedSheet& sheet) {
  // Runs the same DocumentOf and layout as SaveDocxSheet, so the labels match what the saved file
  // prints, but nothing is packed or written.
  return docx::LayOutDocx(DocumentOf(sheet)).labels;
}

}  // namespace sections

}  // namespace tandrel
