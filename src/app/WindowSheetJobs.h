#pragma once

#include <QString>

#include "app/SheetJournal.h"
#include "kinds/Catalogue.h"
#include "ui/model/SheetRun.h"

namespace tandrel {

// What the window's 分组 editor does with a sheet: its copies are drawn from the clock's seed
// and written into the window's output folder; its templates are the command line's sheet
// templates, checked against the same preset catalogue.
class WindowSheetJobs final : public SheetJobs {
 public:
  // `catalogue` may be null when none could be read: then no preset is known. Not owned. The
  // numbered copies made are remembered in the journal at `journalPath`.
  WindowSheetJobs(const kinds::Catalogue* catalogue, QString folder,
                  QString journalPath = SheetJournal::DefaultPath());

  // Later sheets are written into `folder`.
  void SetFolder(QString folder) { m_folder = std::move(folder); }

  std::optional<QString> MakeSheet(const sections::SheetPlan& plan, Dialogs& dialogs,
                                   ProgressSink& progress) override;
  std::optional<std::vector<sections::SectionedSheet>> MakeCopies(const sections::SheetPlan& plan,
                                                                  Dialogs& dialogs,
                                                                  ProgressSink& progress) override;
  ReadResult ReadTemplate(const QString& path) override;
  std::optional<std::string> WriteTemplate(const sections::SheetPlan& plan,
                                           const QString& path) override;

 private:
  const kinds::Catalogue* m_catalogue;
  QString m_folder;
  SheetJournal m_journal;
};

}  // namespace tandrel
