/*
 * Holds the one table of export formats and the lookups into it. Each entry supplies functions to
 * make a writer for a plain worksheet, to save sectioned copies, and to label exercises. Copies
 * are saved one file each through saveCopy, or all into one file through saveCopies. The adapters
 * here turn the optional-reason results of the text, workbook and PDF sheet savers into Status.
 * They also lift label functions that cannot fail into Result. The table is indexed by ExportKind,
 * and static_asserts check that order at compile time.
 */
#include "export/ExportFormats.h"

#include <QFileInfo>

#include <array>
#include <cassert>

#include "export/DocxWriter.h"
#include "export/PdfWriterMaker.h"
#include "export/SheetWriters.h"
#include "export/TextWorksheetWriter.h"
#include "export/WorkbookWriter.h"
#include "generation/ChoiceTable.h"

namespace tandrel {

namespace {

// Serves any writer constructible from the worksheet alone; the result is never a failure.
template <typename Writer>
Result<std::unique_ptr<WorksheetWriter>> Make(const GeneratedWorksheet& worksheet) {
  return std::unique_ptr<WorksheetWriter>(std::make_unique<Writer>(worksheet));
}

// The text, workbook and PDF writers of sheets give their failure as an optional reason.
Status AsStatus(const std::optional<std::string>& failure) {
  if (failure) return Failure{*failure};
  return Status::Ok();
}

Status SaveTextCopy(const sections::SectionedSheet& copy, const QString& path) {
  return AsStatus(sections::SaveTextSheet(copy, path));
}

Status SaveWorkbookCopy(const sections::SectionedSheet& copy, const QString& path) {
  return AsStatus(sections::SaveWorkbookSheet(copy, path));
}

Status SavePdfCopies(const std::vector<sections::SectionedSheet>& copies,
                     sections::AnswerPlacement answerPlacement, const QString& path) {
  return AsStatus(sections::SavePdfSheets(copies, answerPlacement, path));
}

// Fits a label function that cannot fail to labelCopy's Result signature. PDF's label function
// already returns a Result and is used directly.
template <sections::SheetLabels (*labels)(const sections::SectionedSheet&)>
Result<sections::SheetLabels> Always(const sections::SectionedSheet& copy) {
  return labels(copy);
}

// PDF sets saveCopies and leaves saveCopy null; the other three do the reverse. Entry i must have
// kind i.
constexpr std::array<ExportFormat, 4> kFormats{{
    {ExportKind::Text, words::kFormat[0], "txt", false, &Make<TextWorksheetWriter>, &SaveTextCopy,
     nullptr, &Always<&sections::TextSheetLabels>},
    {ExportKind::Workbook, words::kFormat[1], "xlsx", false, &Make<WorkbookWriter>,
     &SaveWorkbookCopy, nullptr, &Always<&sections::WorkbookSheetLabels>},
    {ExportKind::Pdf, words::kFormat[2], "pdf", true, &MakePdfWriter, nullptr, &SavePdfCopies,
     &sections::PdfSheetLabels},
    {ExportKind::Docx, words::kFormat[3], "docx", false, &Make<DocxWriter>,
     &sections::SaveDocxSheet, nullptr, &Always<&sections::DocxSheetLabels>},
}};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (static_cast<std::size_t>(kFormats[i].kind) != i) return false;
  }
  return true;
}
static_assert(InKindOrder(), "the formats are looked up by kind");
static_assert(kFormats.size() == words::kFormat.size());

}  // namespace

std::span<const ExportFormat> ExportFormats() { return kFormats; }

const ExportFormat& FormatOf(ExportKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  // The assert fires in debug builds for a kind outside the table. The check above guarantees the
  // index for every listed kind.
  assert(index < kFormats.size() && kFormats[index].kind == kind);
  return kFormats[index];
}

const ExportFormat* FormatNamed(std::string_view word) {
  for (const ExportFormat& format : kFormats) {
    // The match is exact and case-sensitive, unlike the extension match below.
    if (word == format.word) return &format;
  }
  return nullptr;
}

const ExportFormat* FormatOfPath(const QString& path) {
  // toLower makes "A.DOCX" match "docx". A name without a dot has an empty suffix, which matches
  // no format.
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const ExportFormat& format : kFormats) {
    if (suffix == QLatin1String(format.extension)) return &format;
  }
  return nullptr;
}

}  // namespace tandrel
