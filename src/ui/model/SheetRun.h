#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "export/FileOpener.h"
#include "generation/Messages.h"
#include "sections/SectionedSheet.h"
#include "ui/model/RunInterfaces.h"

namespace tandrel {

class SheetEditor;

// What the 分组 editor asks of the program: making and writing a sheet, and keeping its plan
// in a template file. The program decides where sheets go and how the files are read.
class SheetJobs {
 public:
  virtual ~SheetJobs() = default;
  // Generates the copies of `plan` and writes them, reporting every exercise to `progress`;
  // checks, questions and failures go to `dialogs`. Returns the written file (with several
  // files, the first), or nothing when nothing was written.
  virtual std::optional<QString> MakeSheet(const sections::SheetPlan& plan, Dialogs& dialogs,
                                           ProgressSink& progress) = 0;
  // The copies of `plan` as MakeSheet draws them, written nowhere (for the print preview);
  // nothing when a check refused, which `dialogs` has shown.
  virtual std::optional<std::vector<sections::SectionedSheet>> MakeCopies(
      const sections::SheetPlan& plan, Dialogs& dialogs, ProgressSink& progress) = 0;

  struct ReadResult {
    std::optional<sections::SheetPlan> plan;
    std::string error;  // in Chinese, when there is no plan
  };
  virtual ReadResult ReadTemplate(const QString& path) = 0;
  // The reason in Chinese when the file could not be written.
  virtual std::optional<std::string> WriteTemplate(const sections::SheetPlan& plan,
                                                   const QString& path) = 0;
};

// The editor's "生成": refused with a message while the sheet has a problem; otherwise the
// observer sees the lock (over every exercise of every copy), the progress and the unlock
// however the run ends, and a written file goes to `opener`.
StartOutcome RunSheet(const SheetEditor& editor, SheetJobs& jobs, Dialogs& dialogs,
                      RunObserver& observer, FileOpener& opener);

}  // namespace tandrel
