#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "generation/Outcome.h"
#include "kinds/Catalogue.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

// One numbered copy as the journal remembers it: enough to rebuild its answers from the 卷号
// alone.
struct JournalEntry {
  QString sheetNumber;  // as printed
  std::uint32_t seed = 0;
  QDateTime made;
  QString holds;  // what the copy practises, one line for the list of recent sheets
};

// The sheets made on this machine, newest last, in one JSON file in the user's data folder.
// The file is read whole with a bound on its size and only when it is a regular file, so a
// broken, huge or strange file gives a message instead of a hang; it is replaced whole by the
// worksheet save rule under a lock on "sheet-numbers.json.lock", and keeps only the newest
// kMaxEntries copies.
class SheetJournal {
 public:
  static constexpr int kMaxEntries = 5000;
  static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

  // `catalogue` checks the presets of the plans read back; may be null. Not owned.
  SheetJournal(QString path, const kinds::Catalogue* catalogue);
  // QStandardPaths::AppDataLocation's "sheet-numbers.json".
  static QString DefaultPath();

  struct Read {
    std::vector<JournalEntry> entries;
    QString problem;  // empty when the journal was read (or there is none yet)
  };
  Read ReadAll() const;

  // The entries of `copies` (all made from `plan`) added at the end. Returns why they could not
  // be remembered; the sheet itself is not affected.
  std::optional<QString> Remember(const std::vector<sections::SectionedSheet>& copies,
                                  const sections::SheetPlan& plan, const QDateTime& made) const;

  // The copy numbered `sheetNumber` (typed in any of its readings), the newest one remembered,
  // with its plan checked against the number.
  struct Found {
    std::optional<JournalEntry> entry;
    sections::SheetPlan plan;
    QString problem;  // the journal could not be read, or its entry is broken
  };
  Found Find(const QString& sheetNumber) const;

  const QString& Path() const { return m_path; }

 private:
  struct Raw {
    QJsonArray sheets;
    QString problem;
  };
  Raw ReadRaw() const;

  QString m_path;
  const kinds::Catalogue* m_catalogue;
};

// What a copy holds, in one line: each section's heading or description and its count.
QString SheetHolds(const sections::SectionedSheet& copy);

// The copies marked with `plan` as the journal keeps it, so that their files carry it.
void CarryPlan(std::vector<sections::SectionedSheet>& copies, const sections::SheetPlan& plan);

// The numbered copies a worksheet file says it holds (see export/PlanRecord.h), their plan
// checked against each number as the journal's are.
struct CopiesInFile {
  sections::SheetPlan plan;
  std::vector<JournalEntry> sheets;  // in the file's order; empty when `problem` is set
  QString printedNumber;             // a text file: the 卷号 it prints, which carries no plan
  QString problem;                   // in Chinese
};
CopiesInFile ReadCopiesInFile(const QString& path, const kinds::Catalogue* catalogue);

// The copy of `file` numbered `typed` (in any of its readings), or its only copy when nothing is
// typed. A file of several copies with nothing typed is refused, ending with `howToName`, which
// says where the command line or the window takes the number.
Result<const JournalEntry*> ChosenCopy(const CopiesInFile& file, const QString& typed,
                                       const QString& howToName);

}  // namespace tandrel
