/*
 * Carries out the sectioned-sheet editor's jobs. Copies are generated from a clock seed and marked
 * with their plan. They are then exported into the window's folder and recorded in the journal, so
 * a copy's answers can later be rebuilt from its number. Templates are loaded and saved through
 * the shared template files and checked against the same catalogue.
 */
#include "app/WindowSheetJobs.h"

#include <QDateTime>

#include "export/ExportRun.h"
#include "export/SheetExport.h"
#include "generation/Generation.h"
#include "sections/SheetGeneration.h"
#include "stores/SheetTemplateFiles.h"

namespace tandrel {

WindowSheetJobs::WindowSheetJobs(const kinds::Catalogue* catalogue, QString folder,
                                 QString journalPath)
    : m_catalogue(catalogue),
      m_folder(std::move(folder)),
      m_journal(std::move(journalPath), catalogue) {}

// Returns the path of the first written file, or nothing when generation or export stopped. A
// journal failure is only shown as a notice, and the written files stay.
std::optional<QString> WindowSheetJobs::MakeSheet(const sections::SheetPlan& plan, Dialogs& dialogs,
                                                  ProgressSink& progress) {
  const std::optional<std::vector<sections::SectionedSheet>> copies =
      MakeCopies(plan, dialogs, progress);
  if (!copies) return std::nullopt;
  // The file name comes from the export kind and the current time.
  const QString path = DefaultOutputPath(plan.exportKind, QDateTime::currentDateTime(), m_folder);
  // Several copies of a text file or workbook make several files; the first is opened.
  const std::optional<std::vector<QString>> written =
      sections::ExportSheets(*copies, plan, path, dialogs, progress);
  if (!written || written->empty()) return std::nullopt;
  // The journal is written only after the export wrote at least one file, so only copies that were
  // written are recorded.
  if (const std::optional<QString> problem =
          m_journal.Remember(*copies, plan, QDateTime::currentDateTime())) {
    dialogs.Show({MessageIcon::Information, "提示", problem->toStdString()});
  }
  return written->front();
}

std::optional<std::vector<sections::SectionedSheet>> WindowSheetJobs::MakeCopies(
    const sections::SheetPlan& plan, Dialogs& dialogs, ProgressSink& progress) {
  // Cut to 32 bits, the width JournalEntry keeps, so the seed can rebuild the copy.
  const auto seed = static_cast<std::uint32_t>(SeedFromClock());
  std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, m_catalogue, seed, dialogs, progress);
  // Marks each copy with the plan so the exported files carry it and ReadCopiesInFile can rebuild
  // them.
  if (copies) CarryPlan(*copies, plan);
  return copies;
}

SheetJobs::ReadResult WindowSheetJobs::ReadTemplate(const QString& path) {
  const sections::TemplateLoad load = sections::LoadSheetTemplate(path, m_catalogue);
  // Any load error wins, and the plan is then dropped.
  if (!load.error.empty()) return {std::nullopt, load.error};
  return {load.plan, {}};
}

std::optional<std::string> WindowSheetJobs::WriteTemplate(const sections::SheetPlan& plan,
                                                          const QString& path) {
  if (const std::optional<QString> error = sections::SaveSheetTemplate(plan, path)) {
    return error->toStdString();
  }
  return std::nullopt;
}

}  // namespace tandrel
