/*
 * Keeps a JSON journal of generated sheet numbers with their seeds and plans, and reads the plan
 * record carried in a written file, so a sheet number can be traced back to the settings that made
 * it. Remember appends one entry per copy while holding a lock file, then drops the oldest entries
 * beyond kMaxEntries. Find scans the journal newest first and returns the first matching entry
 * whose plan yields the recorded seed again. ReadCopiesInFile and ChosenCopy do the same for the
 * copies recorded in one output file. Every recorded plan is reparsed and checked by CheckedPlan
 * before it is returned.
 */
#include "app/SheetJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "export/PlanRecord.h"
#include "files/PlatformFiles.h"
#include "files/ReadBoundedFile.h"
#include "files/SaveWholeFile.h"
#include "sections/SheetGeneration.h"
#include "stores/SheetTemplateFiles.h"

namespace tandrel {

namespace {

constexpr int kJournalVersion = 1;
// Summaries longer than this are cut to 199 characters plus an ellipsis, so they end at exactly
// 200.
constexpr qsizetype kMaxHoldsLength = 200;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QString Unusable(const QString& why) {
  return QStringLiteral("出题记录无法使用，卷号不能从中查找或记下（题目文件不受影响）：") + why;
}

// The seed is stored as a JSON number and the time as ISO text, which is the form EntryOf reads
// back.
QJsonObject EntryObject(const sections::SectionedSheet& copy, std::uint32_t seed,
                        const QJsonObject& plan, const QDateTime& made) {
  QJsonObject entry;
  entry.insert(QStringLiteral("number"), QString::fromStdString(copy.sheetNumber));
  entry.insert(QStringLiteral("seed"), static_cast<qint64>(seed));
  entry.insert(QStringLiteral("made"), made.toString(Qt::ISODate));
  entry.insert(QStringLiteral("holds"), SheetHolds(copy));
  entry.insert(QStringLiteral("plan"), plan);
  return entry;
}

// An entry of the journal holds its plan; one of a file's record shares the record's.
std::optional<JournalEntry> EntryOf(const QJsonValue& value, bool holdsPlan = true) {
  const QJsonObject object = value.toObject();
  const QJsonValue number = object.value(QLatin1String("number"));
  const QJsonValue seed = object.value(QLatin1String("seed"));
  if (!number.isString() || !seed.isDouble() ||
      (holdsPlan && !object.value(QLatin1String("plan")).isObject())) {
    return std::nullopt;
  }
  JournalEntry entry;
  entry.sheetNumber = number.toString();
  entry.seed = static_cast<std::uint32_t>(seed.toInteger());
  entry.made = QDateTime::fromString(object.value(QLatin1String("made")).toString(), Qt::ISODate);
  entry.holds = object.value(QLatin1String("holds")).toString();
  return entry;
}

}  // namespace

// Each section is named by its heading, or by its worksheet description when the heading is empty,
// and followed by its problem count. Sections are joined with a full-width semicolon.
QString SheetHolds(const sections::SectionedSheet& copy) {
  QStringList parts;
  for (const sections::SheetSection& section : copy.sections) {
    const QString name = section.heading.empty()
                             ? QString::fromStdString(section.worksheet.descriptionText)
                             : QString::fromStdString(section.heading);
    parts << QStringLiteral("%1（%2题）")
                 .arg(name.trimmed())
                 .arg(section.worksheet.settings.problemCount);
  }
  QString holds = parts.join(QStringLiteral("；"));
  // For example, a 250-character summary keeps its first 199 characters and then the ellipsis.
  if (holds.size() > kMaxHoldsLength) holds = holds.left(kMaxHoldsLength - 1) + u'…';
  return holds;
}

void CarryPlan(std::vector<sections::SectionedSheet>& copies, const sections::SheetPlan& plan) {
  // The plan is serialised once and the same JSON is stored in every copy.
  const std::string json = sections::SheetTemplateJson(plan);
  for (sections::SectionedSheet& copy : copies) copy.planJson = json;
}

namespace {

// The plan a record or a journal entry holds, checked against the number and seed it gives.
std::optional<sections::SheetPlan> CheckedPlan(const QJsonObject& planObject,
                                               const JournalEntry& entry,
                                               const kinds::Catalogue* catalogue, QString& error) {
  // The plan object is turned back into text and parsed as a template, so a recorded plan goes
  // through the same checks as a --sheet file. It is accepted only if its number yields exactly
  // the recorded seed under that plan. `error` receives the parse error and stays empty when the
  // only fault is a seed mismatch.
  const QByteArray planText = QJsonDocument(planObject).toJson();
  const sections::TemplateLoad load = sections::ParseSheetTemplate(TextView(planText), catalogue);
  error = QString::fromStdString(load.error);
  if (!load.error.empty() ||
      sections::SeedOfSheetNumber(entry.sheetNumber.toStdString(), load.plan) != entry.seed) {
    return std::nullopt;
  }
  return load.plan;
}

}  // namespace

// An empty record returns only printedNumber and the read problem. One bad sheet entry, or an
// entry beyond kMaxCopies, discards every sheet found so far and reports the file's settings as
// wrong. All entries share the record's one plan, so found.plan is the plan checked against the
// last entry.
CopiesInFile ReadCopiesInFile(const QString& path, const kinds::Catalogue* catalogue) {
  const RecordRead read = ReadPlanRecord(path);
  CopiesInFile found;
  found.printedNumber = read.printedNumber;
  found.problem = read.problem;
  if (read.record.isEmpty()) return found;
  const QJsonObject record = QJsonDocument::fromJson(read.record).object();
  const QJsonObject planObject = record.value(QLatin1String("plan")).toObject();
  QString error;
  for (const QJsonValue& value : record.value(QLatin1String("sheets")).toArray()) {
    std::optional<JournalEntry> entry = EntryOf(value, false);
    std::optional<sections::SheetPlan> plan =
        entry ? CheckedPlan(planObject, *entry, catalogue, error) : std::nullopt;
    if (!plan || found.sheets.size() >= sections::kMaxCopies) {
      found.sheets.clear();
      found.problem = QStringLiteral("文件“%1”里的出题设置有误%2")
                          .arg(Native(path), error.isEmpty() ? QString() : u'：' + error);
      return found;
    }
    found.plan = std::move(*plan);
    found.sheets.push_back(std::move(*entry));
  }
  // A record whose sheets array is missing or empty is reported the same way.
  if (found.sheets.empty()) {
    found.problem = QStringLiteral("文件“%1”里的出题设置有误").arg(Native(path));
  }
  return found;
}

SheetJournal::SheetJournal(QString path, const kinds::Catalogue* catalogue)
    : m_path(std::move(path)), m_catalogue(catalogue) {}

// AppDataLocation is derived from the application and organisation names set on QCoreApplication.
QString SheetJournal::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/sheet-numbers.json");
}

// Only a regular file of bounded size is read: a named pipe would hold the program, a huge
// file its memory.
SheetJournal::Raw SheetJournal::ReadRaw() const {
  // A journal that does not exist reads as empty with no problem, so the first Remember creates
  // it. Any other read error, a parse error, or a `sheets` value that is not an array makes the
  // journal unusable.
  const FileRead read = ReadBoundedFile(m_path, kMaxBytes);
  if (read.code == std::errc::no_such_file_or_directory) return {};
  if (!read.error.isEmpty()) return {{}, Unusable(read.error)};
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(read.bytes, &error);
  const QJsonValue sheets = document.object().value(QLatin1String("sheets"));
  if (error.error != QJsonParseError::NoError || !sheets.isArray()) {
    return {{}, Unusable(QStringLiteral("文件已损坏：") + Native(m_path))};
  }
  return {sheets.toArray(), {}};
}

// Entries rejected by EntryOf are skipped without comment; `problem` reports only faults of the
// file as a whole.
SheetJournal::Read SheetJournal::ReadAll() const {
  const Raw raw = ReadRaw();
  Read read{{}, raw.problem};
  for (const QJsonValue& value : raw.sheets) {
    if (std::optional<JournalEntry> entry = EntryOf(value)) read.entries.push_back(*entry);
  }
  return read;
}

std::optional<QString> SheetJournal::Remember(const std::vector<sections::SectionedSheet>& copies,
                                              const sections::SheetPlan& plan,
                                              const QDateTime& made) const {
  // The folder is created first because the lock file lives beside the journal.
  if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
    return Unusable(QStringLiteral("无法建立文件夹：") + Native(QFileInfo(m_path).absolutePath()));
  }
  // Programs making sheets at once add their copies one after the other, each to what the
  // other left.
  const QString lockPath = m_path + QStringLiteral(".lock");
  platform::FileLock lock;
  // The read, append and save below all happen after the lock is acquired, so runs at the same
  // time add to each other's entries instead of overwriting them.
  if (const std::error_code failed = lock.Acquire(lockPath)) {
    return Unusable(QString::fromStdString(SaveFailureReason(failed, lockPath)));
  }
  Raw raw = ReadRaw();
  // A journal that cannot be read is left as it is: replacing it would lose what it holds.
  if (!raw.problem.isEmpty()) return raw.problem;
  // Every entry of this batch stores the same plan as its template JSON object.
  const QJsonObject planObject =
      QJsonDocument::fromJson(QByteArray::fromStdString(sections::SheetTemplateJson(plan)))
          .object();
  for (const sections::SectionedSheet& copy : copies) {
    // A copy whose number does not map back to a seed under the plan is left out of the journal.
    // After appending, the oldest entries are removed from the front until kMaxEntries remain.
    const std::optional<std::uint32_t> seed = sections::SeedOfSheetNumber(copy.sheetNumber, plan);
    if (seed) raw.sheets.append(EntryObject(copy, *seed, planObject, made));
  }
  while (raw.sheets.size() > kMaxEntries) raw.sheets.removeFirst();
  // The whole file is rewritten in compact form under the current version number.
  QJsonObject document;
  document.insert(QStringLiteral("version"), kJournalVersion);
  document.insert(QStringLiteral("sheets"), raw.sheets);
  if (std::optional<QString> failure =
          SaveWholeFileReason(m_path, QJsonDocument(document).toJson(QJsonDocument::Compact))) {
    return Unusable(*failure);
  }
  return std::nullopt;
}

// A typed number with no canonical form returns an empty Found without reading the journal. If a
// matching entry's plan fails, the problem is noted and the scan continues, and a later good match
// clears that note. Example: if entries 5 and 2 both match and entry 5's plan fails, entry 2 is
// returned with no problem.
SheetJournal::Found SheetJournal::Find(const QString& sheetNumber) const {
  const std::optional<std::string> canonical =
      sections::CanonicalSheetNumber(sheetNumber.toStdString());
  if (!canonical) return {};
  const Raw raw = ReadRaw();
  Found found;
  found.problem = raw.problem;
  for (qsizetype i = raw.sheets.size() - 1; i >= 0; --i) {
    std::optional<JournalEntry> entry = EntryOf(raw.sheets[i]);
    if (!entry || entry->sheetNumber.toStdString() != *canonical) continue;
    const QJsonObject planObject = raw.sheets[i].toObject().value(QLatin1String("plan")).toObject();
    QString error;
    std::optional<sections::SheetPlan> plan = CheckedPlan(planObject, *entry, m_catalogue, error);
    if (!plan) {
      found.problem = QStringLiteral("出题记录 %1 里卷号 %2 的设置有误：%3")
                          .arg(Native(m_path), entry->sheetNumber, error);
      continue;
    }
    found.entry = std::move(entry);
    found.plan = std::move(*plan);
    found.problem.clear();
    return found;
  }
  return found;
}

namespace {

QString NumbersOf(const std::vector<JournalEntry>& sheets) {
  QStringList numbers;
  for (const JournalEntry& sheet : sheets) numbers << sheet.sheetNumber;
  return numbers.join(u'、');
}

}  // namespace

// With nothing typed, a file holding one copy picks that copy; a file with more copies is refused
// with their numbers followed by howToName. A typed number is canonicalised first, and one with no
// canonical form matches nothing and is refused with the file's numbers.
Result<const JournalEntry*> ChosenCopy(const CopiesInFile& file, const QString& typed,
                                       const QString& howToName) {
  if (typed.isEmpty()) {
    if (file.sheets.size() == 1) return &file.sheets.front();
    return Failure{QStringLiteral("这个文件里有 %1 份题目（卷号 %2），%3")
                       .arg(file.sheets.size())
                       .arg(NumbersOf(file.sheets), howToName)
                       .toStdString()};
  }
  const std::optional<std::string> canonical = sections::CanonicalSheetNumber(typed.toStdString());
  for (const JournalEntry& sheet : file.sheets) {
    if (canonical && sheet.sheetNumber.toStdString() == *canonical) return &sheet;
  }
  return Failure{QStringLiteral("这个文件里没有卷号“%1”的题目，它有：%2")
                     .arg(typed, NumbersOf(file.sheets))
                     .toStdString()};
}

}  // namespace tandrel
