#pragma once

#include <QPagedPaintDevice>

#include "export/PdfFont.h"
#include "export/PdfLayout.h"

namespace tandrel::pdf {

// Paints the laid-out pages on `device`, a PDF writer or a printer, one device page per page of
// the layout, on A4 portrait paper. Returns false when the device cannot be painted on.
bool PaintLayout(const PdfLayout& layout, const PdfFont& font, QPagedPaintDevice& device);

}  // namespace tandrel::pdf
