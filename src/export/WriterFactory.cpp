#include "export/WriterFactory.h"

#include "export/ExportFormats.h"

namespace tandrel {

Result<std::unique_ptr<WorksheetWriter>> MakeWriter(const GeneratedWorksheet& worksheet) {
  return FormatOf(worksheet.settings.exportKind).makeWriter(worksheet);
}

}  // namespace tandrel
