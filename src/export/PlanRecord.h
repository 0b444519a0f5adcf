#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sections/SectionedSheet.h"

namespace tandrel {

// A file of numbered copies carries the plan they were made from, so that `tandrel answers
// --from FILE` rebuilds their answers on a machine without the journal of the one that made
// them: {"version":1,"plan":{…as a sheet template…},"sheets":[{"number":"…","seed":…},…]}, the
// plan and seeds as the journal keeps them. A PDF carries it in its XMP metadata, a workbook
// and a Word document in their custom document properties. A text file cannot carry it
// unseen; it prints only the 卷号.

// The record of `copies` (all of one plan); empty when none carries its plan, as copies put
// together by hand do.
QByteArray PlanRecord(std::span<const sections::SectionedSheet> copies);

// The record as custom document properties ("Tandrel plan 1", "Tandrel plan 2", …), each value
// short enough for the 255 characters a spreadsheet program allows; none for an empty record.
using DocumentProperty = std::pair<std::string, std::string>;
std::vector<DocumentProperty> PlanProperties(const QByteArray& record);

// The record as a PDF's XMP metadata packet; empty for an empty record.
QByteArray PlanXmp(const QByteArray& record);

// The record a file carries, read within bounds whatever the file holds.
struct RecordRead {
  QByteArray record;      // the record's JSON; empty when the file carries none
  QString printedNumber;  // a text file: the 卷号 printed on its first line, if any
  QString problem;        // why nothing was found, in Chinese; empty when `record` is set
};
// The file may be a PDF, a workbook, a Word document or a text file; it is read only when it
// is a regular file of at most kMaxFileBytes, and a part of an archive only up to
// kMaxRecordBytes.
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
inline constexpr qint64 kMaxRecordBytes = 1024 * 1024;
RecordRead ReadPlanRecord(const QString& path);
// The same for a file's bytes already read; `path` names it in the messages and, for a file of
// no known kind, says by its extension whether it is a text file.
RecordRead PlanRecordIn(const QByteArray& bytes, const QString& path);

}  // namespace tandrel
