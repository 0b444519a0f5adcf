// Any file given to `tandrel answers --from`: the reader of the plan a worksheet carries finds a
// bounded record or says in Chinese why there is none, never both and never neither; and a
// record written into a PDF's metadata comes back from it unchanged.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "export/PlanRecord.h"

namespace {

// Text that XML can hold: the record of a real sheet is JSON of such text.
bool XmlText(const QByteArray& bytes) {
  const QString text = QString::fromUtf8(bytes);
  if (bytes.isEmpty() || text.toUtf8() != bytes) return false;
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if ((unit < 0x20 && unit != '\n' && unit != '\t') || unit == 0xFFFE || unit == 0xFFFF) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const char* name : {"fuzz.pdf", "fuzz.txt", "fuzz.bin"}) {
    const tandrel::RecordRead read = tandrel::PlanRecordIn(bytes, QString::fromLatin1(name));
    if (read.record.isEmpty() == read.problem.isEmpty()) __builtin_trap();
    if (read.record.size() > tandrel::kMaxRecordBytes) __builtin_trap();
  }
  if (XmlText(bytes)) {
    const QByteArray xmp = tandrel::PlanXmp(bytes);
    if (!xmp.startsWith("<?xpacket begin=") || !xmp.endsWith("<?xpacket end=\"w\"?>")) {
      __builtin_trap();
    }
    const QByteArray pdf = "%PDF-1.4\n" + xmp + "\n%%EOF";
    if (tandrel::PlanRecordIn(pdf, QStringLiteral("back.pdf")).record != bytes) __builtin_trap();
  }
  return 0;
}
