/*
 * Owns each added sheet separately and hands its caller a reference to it; saving passes the whole
 * workbook to the xlsx saver.
 */
#include "export/MemoryWorkbook.h"

#include <cassert>

#include "export/XlsxWorkbookSaver.h"

namespace tandrel {

MemorySheet& MemoryWorkbook::AddSheet() {
  return *m_sheets.emplace_back(std::make_unique<MemorySheet>());
}

std::optional<std::string> MemoryWorkbook::SaveAs(const QString& path) const {
  return SaveWorkbookAsXlsx(*this, path);
}

const MemorySheet& MemoryWorkbook::SheetAt(int index) const {
  // The index is checked only where asserts are enabled.
  assert(index >= 0 && index < SheetCount());
  return *m_sheets[static_cast<std::size_t>(index)];
}

}  // namespace tandrel
