#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/MemorySheet.h"
#include "export/Workbook.h"

namespace tandrel {

// The workbook held in memory until it is saved as an .xlsx file in one pass; tests read
// its sheets back directly.
class MemoryWorkbook final : public Workbook {
 public:
  MemorySheet& AddSheet() override;
  std::optional<std::string> SaveAs(const QString& path) const override;

  // Custom document properties, written in this order; none by default.
  void AddProperty(std::string name, std::string value) {
    m_properties.emplace_back(std::move(name), std::move(value));
  }
  const std::vector<std::pair<std::string, std::string>>& Properties() const {
    return m_properties;
  }

  int SheetCount() const { return static_cast<int>(m_sheets.size()); }
  // Sheet `index`, counted from 0 in the order they were added.
  const MemorySheet& SheetAt(int index) const;

 private:
  // Each sheet on its own, so that the references handed out stay valid as sheets are added.
  std::vector<std::unique_ptr<MemorySheet>> m_sheets;
  std::vector<std::pair<std::string, std::string>> m_properties;
};

}  // namespace tandrel
