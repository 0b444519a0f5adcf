#include "export/WriterFactory.h"

#include "export/PdfWriterMaker.h"
#include "export/TextWorksheetWriter.h"
#include "export/WorkbookWriter.h"

namespace tandrel {

std::unique_ptr<WorksheetWriter> MakeWriter(const GeneratedWorksheet& worksheet) {
  switch (worksheet.settings.exportKind) {
    case ExportKind::Text:
      return std::make_unique<TextWorksheetWriter>(worksheet);
    case ExportKind::Workbook:
      return std::make_unique<WorkbookWriter>(worksheet);
    case ExportKind::Pdf:
      return MakePdfWriter(worksheet);
  }
  return nullptr;
}

}  // namespace tandrel
