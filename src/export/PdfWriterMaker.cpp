#include "export/PdfWriterMaker.h"

#include "export/PdfWorksheetWriter.h"

namespace tandrel {

std::unique_ptr<WorksheetWriter> MakePdfWriter(const GeneratedWorksheet& worksheet) {
  return std::make_unique<PdfWorksheetWriter>(worksheet);
}

}  // namespace tandrel
