#pragma once

#include "app/SheetJournal.h"
#include "kinds/Catalogue.h"
#include "ui/model/AnswerLookup.h"

namespace tandrel {

// The window's 查答案: a number is looked up in the journal of sheets made on this machine and
// its copy rebuilt, its key labelled as the copy's format prints it.
class WindowAnswerLookup final : public AnswerLookup {
 public:
  // `catalogue` may be null when none could be read: then no preset is known. Not owned.
  WindowAnswerLookup(const kinds::Catalogue* catalogue,
                     QString journalPath = SheetJournal::DefaultPath());

  Key AnswerKey(const QString& sheetNumber) override;
  Key AnswerKeyInFile(const QString& path, const QString& sheetNumber) override;
  Recent RecentSheets(int most) override;

 private:
  Key KeyOfCopy(sections::SheetPlan plan, const JournalEntry& copy) const;

  const kinds::Catalogue* m_catalogue;
  SheetJournal m_journal;
};

}  // namespace tandrel
