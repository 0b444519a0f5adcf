#pragma once

#include <QByteArray>
#include <QDateTime>

#include "export/DocxLayout.h"
#include "generation/Outcome.h"

namespace tandrel::docx {

// The whole .docx file: `parts` with the package's fixed parts (content types, relationships,
// styles with the Chinese font, settings, font table, document properties) in one zip archive.
// `created` goes into the document properties.
Result<QByteArray> PackDocx(const DocxParts& parts, const QDateTime& created);

}  // namespace tandrel::docx
