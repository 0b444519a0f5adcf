#pragma once

#include <QByteArray>
#include <QDateTime>

#include <vector>

#include "export/DocxLayout.h"
#include "export/PlanRecord.h"
#include "generation/Outcome.h"

namespace tandrel::docx {

// The whole .docx file: `parts` with the package's fixed parts (content types, relationships,
// styles with the Chinese font, settings, font table, document properties) in one zip archive.
// `created` goes into the document properties; `properties`, when there are any, into its
// custom properties.
Result<QByteArray> PackDocx(const DocxParts& parts, const QDateTime& created,
                            const std::vector<DocumentProperty>& properties = {});

}  // namespace tandrel::docx
