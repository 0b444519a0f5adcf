#include "app/WindowAnswerLookup.h"

#include "app/SectionedSheetJobs.h"
#include "generation/Dialogs.h"
#include "generation/ProgressSink.h"
#include "sections/SheetGeneration.h"

namespace tandrel {

namespace {

// A rebuilt copy asks nothing: its checks were answered when it was first made. What they would
// say is kept for the reason of a refusal.
class QuietDialogs final : public Dialogs {
 public:
  void Show(const Message& message) override { m_said = message.text; }
  bool Ask(const Message& message) override {
    m_said = message.text;
    return true;
  }
  const std::string& Said() const { return m_said; }

 private:
  std::string m_said;
};

}  // namespace

WindowAnswerLookup::WindowAnswerLookup(const kinds::Catalogue* catalogue, QString journalPath)
    : m_catalogue(catalogue), m_journal(std::move(journalPath), catalogue) {}

AnswerLookup::Key WindowAnswerLookup::AnswerKey(const QString& sheetNumber) {
  const QString typed = sheetNumber.trimmed();
  if (!sections::CanonicalSheetNumber(typed.toStdString())) {
    return {{}, QStringLiteral("“%1”不是卷号：卷号是 8 个字母和数字，印在每页的页脚").arg(typed)};
  }
  SheetJournal::Found found = m_journal.Find(typed);
  if (!found.entry) {
    if (!found.problem.isEmpty()) return {{}, found.problem};
    return {{},
            QStringLiteral("卷号 %1 不在这台电脑的出题记录里（在别处出的题，请在那台电脑上查，"
                           "或用 tandrel answers 给出出题时的设置）")
                .arg(typed)};
  }
  return KeyOfCopy(std::move(found.plan), *found.entry);
}

// A file carries the plan of its copies, as `tandrel answers --from` reads it. A text file
// carries only the 卷号 it prints, which the journal knows on the machine that made it.
AnswerLookup::Key WindowAnswerLookup::AnswerKeyInFile(const QString& path,
                                                      const QString& sheetNumber) {
  const CopiesInFile file = ReadCopiesInFile(path, m_catalogue);
  if (file.sheets.empty()) {
    if (file.printedNumber.isEmpty()) return {{}, file.problem};
    Key remembered = AnswerKey(sheetNumber.isEmpty() ? file.printedNumber : sheetNumber);
    if (remembered.text.isEmpty()) remembered.error = file.problem;
    return remembered;
  }
  // The file chosen names its copy when it holds one; a number left in the box from an earlier
  // look-up does not refuse it.
  const QString typed = file.sheets.size() == 1 ? QString() : sheetNumber.trimmed();
  const Result<const JournalEntry*> chosen =
      ChosenCopy(file, typed, QStringLiteral("请先在卷号栏填上其中一个，再选这个文件"));
  if (!chosen) return {{}, QString::fromStdString(chosen.reason())};
  return KeyOfCopy(file.plan, **chosen);
}

AnswerLookup::Key WindowAnswerLookup::KeyOfCopy(sections::SheetPlan plan,
                                                const JournalEntry& copy) const {
  plan.copies = 1;
  plan.answers = true;
  QuietDialogs dialogs;
  NullProgress progress;
  const std::optional<std::vector<sections::SectionedSheet>> copies =
      sections::GenerateCopies(plan, m_catalogue, copy.seed, dialogs, progress);
  if (!copies || copies->empty()) {
    return {{},
            QStringLiteral("卷号 %1 的题目无法重新生成：%2")
                .arg(copy.sheetNumber, QString::fromStdString(dialogs.Said()))};
  }
  const Result<QString> key = AnswerKeyLines(copies->front());
  if (!key) return {{}, QString::fromStdString(key.reason())};
  return {*key, {}};
}

AnswerLookup::Recent WindowAnswerLookup::RecentSheets(int most) {
  const SheetJournal::Read read = m_journal.ReadAll();
  Recent recent;
  recent.problem = read.problem;
  for (auto entry = read.entries.rbegin();
       entry != read.entries.rend() && static_cast<int>(recent.sheets.size()) < most; ++entry) {
    recent.sheets.push_back({entry->sheetNumber, entry->made, entry->holds});
  }
  return recent;
}

}  // namespace tandrel
