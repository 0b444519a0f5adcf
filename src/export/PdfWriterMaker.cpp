/*
 * Wraps a new PdfWorksheetWriter, which uses the system's Chinese font, as a successful result.
 */
#include "export/PdfWriterMaker.h"

#include "export/PdfWorksheetWriter.h"

namespace tandrel {

Result<std::unique_ptr<WorksheetWriter>> MakePdfWriter(const GeneratedWorksheet& worksheet) {
  return std::unique_ptr<WorksheetWriter>(std::make_unique<PdfWorksheetWriter>(worksheet));
}

}  // namespace tandrel
