/*
 * Picks the writer for the worksheet's export kind. The text and workbook writers are built here
 * directly, while PDF goes through MakePdfWriter, which returns a Result of its own and so may
 * fail.
 */
#include "export/WriterFactory.h"

#include "export/PdfWriterMaker.h"
#include "export/TextWorksheetWriter.h"
#include "export/WorkbookWriter.h"

namespace tandrel {

Result<std::unique_ptr<WorksheetWriter>> MakeWriter(const GeneratedWorksheet& worksheet) {
  switch (worksheet.settings.exportKind) {
    case ExportKind::Text:
      return std::unique_ptr<WorksheetWriter>(std::make_unique<TextWorksheetWriter>(worksheet));
    case ExportKind::Workbook:
      return std::unique_ptr<WorksheetWriter>(std::make_unique<WorkbookWriter>(worksheet));
    case ExportKind::Pdf:
      return MakePdfWriter(worksheet);
  }
  // This is reached only for a kind that none of the three cases matches.
  return Failure{"这种导出格式暂不可用"};
}

}  // namespace tandrel
