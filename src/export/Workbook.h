#pragma once

#include <QString>

#include <optional>
#include <string>

#include "export/Sheet.h"

namespace tandrel {

// A workbook of named worksheets, saved in one go. The sheets stay in the order they were
// added; the first one is the sheet a spreadsheet program shows on opening.
class Workbook {
 public:
  virtual ~Workbook() = default;

  // A new, empty worksheet behind the others. It belongs to the workbook and lives as long
  // as the workbook does.
  virtual Sheet& AddSheet() = 0;

  // Writes the workbook to `path`, whole or not at all. Returns the reason in Chinese
  // (UTF-8) when it could not be written.
  virtual std::optional<std::string> SaveAs(const QString& path) const = 0;
};

}  // namespace tandrel
