/*
 * Writes and reads the plan record. The record is compact JSON holding a version, the plan of the
 * first copy that has both a plan and a sheet number, and the number and seed of each such copy.
 * For writing, PlanProperties splits the record into pieces that fit in a property, for Office
 * packages, and PlanXmp wraps it in an XMP packet, for PDF. For reading, PlanRecordIn chooses by
 * the file's leading bytes: the XMP of a PDF, the custom-properties part of a zip package opened
 * with libzip, or a text file's printed 卷号. Each result is a record, a printed number, or a
 * problem text in Chinese.
 */
#include "export/PlanRecord.h"

#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <memory>

#include "files/ReadBoundedFile.h"

namespace tandrel {

namespace {

constexpr int kRecordVersion = 1;
// A spreadsheet program keeps at most 255 characters of a property's value.
constexpr qsizetype kPropertyBytes = 255;
constexpr const char* kPropertyPrefix = "Tandrel plan ";
constexpr const char* kXmpNamespace = "urn:tandrel:sheet-plan:1/";
constexpr const char* kXmpElement = "plan";
constexpr const char* kRdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// A character's bytes in UTF-8 are never split between two properties.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

}  // namespace

QByteArray PlanRecord(std::span<const sections::SectionedSheet> copies) {
  QJsonObject plan;
  QJsonArray sheets;
  for (const sections::SectionedSheet& copy : copies) {
    // A copy without a plan or a sheet number is left out entirely; only the first qualifying
    // copy's plan is stored.
    if (copy.planJson.empty() || copy.sheetNumber.empty()) continue;
    if (plan.isEmpty())
      plan = QJsonDocument::fromJson(QByteArray::fromStdString(copy.planJson)).object();
    QJsonObject sheet;
    sheet.insert(QStringLiteral("number"), QString::fromStdString(copy.sheetNumber));
    sheet.insert(QStringLiteral("seed"), static_cast<qint64>(copy.seed));
    sheets.append(sheet);
  }
  // When no copy qualifies, the record is empty, and no property or XMP packet is written for it.
  if (plan.isEmpty()) return {};
  QJsonObject record;
  record.insert(QStringLiteral("version"), kRecordVersion);
  record.insert(QStringLiteral("plan"), plan);
  record.insert(QStringLiteral("sheets"), sheets);
  return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

std::vector<DocumentProperty> PlanProperties(const QByteArray& record) {
  std::vector<DocumentProperty> properties;
  qsizetype start = 0;
  while (start < record.size()) {
    qsizetype end = std::min(start + kPropertyBytes, record.size());
    while (end < record.size() && end > start + 1 && ContinuesCharacter(record[end])) --end;
    // Pieces are named with the prefix followed by 1, 2, 3 and so on, which FromPackage reads back
    // in order.
    properties.emplace_back(kPropertyPrefix + std::to_string(properties.size() + 1),
                            record.mid(start, end - start).toStdString());
    start = end;
  }
  return properties;
}

QByteArray PlanXmp(const QByteArray& record) {
  if (record.isEmpty()) return {};
  const QString rdf = QLatin1String(kRdfNamespace);
  QByteArray packet;
  QXmlStreamWriter writer(&packet);
  writer.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
  writer.writeNamespace(rdf, QStringLiteral("rdf"));
  writer.writeNamespace(QLatin1String(kXmpNamespace), QStringLiteral("tandrel"));
  writer.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
  writer.writeStartElement(rdf, QStringLiteral("RDF"));
  writer.writeStartElement(rdf, QStringLiteral("Description"));
  writer.writeAttribute(rdf, QStringLiteral("about"), QString());
  writer.writeTextElement(QLatin1String(kXmpNamespace), QLatin1String(kXmpElement),
                          QString::fromUtf8(record));
  writer.writeEndDocument();
  // The writer starts its buffer afresh, so the packet's wrapper goes round it afterwards.
  return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n" + packet +
         "\n<?xpacket end=\"w\"?>";
}

namespace {

// The fields are the record, the printed number and the problem, in that order; a found record
// carries no problem.
RecordRead Found(QByteArray record) { return {std::move(record), {}, {}}; }

RecordRead Missing(const QString& path) {
  return {{},
          {},
          QStringLiteral("文件“%1”里没有出题设置：只有 Tandrel 写出的带卷号的题目文件"
                         "（PDF、Excel、Word）才带着它")
              .arg(Native(path))};
}

RecordRead Broken(const QString& path) {
  return {{}, {}, QStringLiteral("文件“%1”里的出题设置已损坏").arg(Native(path))};
}

// The record inside the first XMP packet of a PDF; Qt writes the packet unpacked.
RecordRead FromPdf(const QByteArray& bytes, const QString& path) {
  const qsizetype start = bytes.indexOf("<x:xmpmeta");
  const qsizetype end = start < 0 ? -1 : bytes.indexOf("</x:xmpmeta>", start);
  // Either marker missing means the file has no XMP, which is reported as missing, not as broken.
  if (end < 0) return Missing(path);
  // The 12 is the length of "</x:xmpmeta>", so the slice includes the closing tag and parses as a
  // whole element.
  QXmlStreamReader reader(bytes.mid(start, end - start + 12));
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.namespaceUri() == QLatin1String(kXmpNamespace) &&
        reader.name() == QLatin1String(kXmpElement)) {
      const QByteArray record = reader.readElementText().toUtf8();
      // A read error or an oversized record counts as broken.
      if (reader.hasError() || record.size() > kMaxRecordBytes) return Broken(path);
      return Found(record);
    }
  }
  // A parse error without the element means the packet is damaged; a well-formed packet without it
  // means there is no record.
  if (reader.hasError()) return Broken(path);
  return Missing(path);
}

struct ArchiveClose {
  // zip_discard closes the archive without writing any changes, which suits a read-only archive.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryClose {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// The custom properties part of an Office package; nothing when it has none.
std::optional<QByteArray> CustomPart(const QByteArray& bytes, bool& broken) {
  zip_error_t error;
  zip_error_init(&error);
  // With freep set to 0, libzip does not free the QByteArray's data, so `bytes` must outlive the
  // archive, which it does inside this function.
  zip_source_t* source = zip_source_buffer_create(
      bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
  std::unique_ptr<zip_t, ArchiveClose> archive(
      source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
  zip_error_fini(&error);
  if (!archive) {
    // When opening fails, the archive does not own the source, so it is freed here.
    if (source) zip_source_free(source);
    broken = true;
    return std::nullopt;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  // A package without a custom-properties part has no record, but it is not damaged.
  if (zip_stat(archive.get(), "docProps/custom.xml", 0, &stat) != 0) return std::nullopt;
  // A part that claims to unpack to more than a record can be is not unpacked at all.
  if ((stat.valid & ZIP_STAT_SIZE) == 0 ||
      stat.size > static_cast<zip_uint64_t>(kMaxRecordBytes) * 2) {
    broken = true;
    return std::nullopt;
  }
  std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(archive.get(), stat.index, 0));
  QByteArray part(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
  if (!entry ||
      zip_fread(entry.get(), part.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
    broken = true;
    return std::nullopt;
  }
  return part;
}

// The record's pieces among the package's custom properties, joined in their order.
RecordRead FromPackage(const QByteArray& bytes, const QString& path) {
  bool broken = false;
  const std::optional<QByteArray> part = CustomPart(bytes, broken);
  if (broken) return Broken(path);
  if (!part) return Missing(path);
  // A std::map orders the pieces by their number, whatever order they have in the XML.
  std::map<int, QByteArray> pieces;
  QXmlStreamReader reader(*part);
  QString name;
  while (!reader.atEnd()) {
    reader.readNext();
    if (!reader.isStartElement()) continue;
    if (reader.name() == QLatin1String("property")) {
      // The property element only names the piece; its value comes from the next start element
      // inside it.
      name = reader.attributes().value(QLatin1String("name")).toString();
    } else if (name.startsWith(QLatin1String(kPropertyPrefix))) {
      bool ok = false;
      const int index = name.mid(static_cast<qsizetype>(qstrlen(kPropertyPrefix))).toInt(&ok);
      // A name whose suffix is not a number is skipped. Clearing the name ensures only the first
      // value element of each property is read, and a repeated number overwrites the earlier
      // piece.
      if (ok) pieces[index] = reader.readElementText().toUtf8();
      name.clear();
    }
  }
  if (reader.hasError()) return Broken(path);
  QByteArray record;
  int expected = 1;
  for (const auto& [index, piece] : pieces) {
    // The numbers must run 1, 2, 3 and so on without a gap; for example, pieces 1 and 3 fail when
    // 3 meets the expected 2.
    if (index != expected++) return Broken(path);
    record += piece;
  }
  if (record.size() > kMaxRecordBytes) return Broken(path);
  // A package whose properties hold no pieces has no record.
  if (record.isEmpty()) return Missing(path);
  return Found(record);
}

// A text file prints its 卷号 on the header line, in GBK.
RecordRead FromText(const QByteArray& bytes, const QString& path) {
  QStringDecoder fromGbk("GBK");
  // Only the first 4096 bytes are decoded, since the 卷号 is printed on the header line.
  const QString head = fromGbk.decode(bytes.left(4096));
  // The pattern is eight digits or capital letters after "卷号：", with optional whitespace in
  // between.
  static const QRegularExpression kPrinted(QStringLiteral("卷号：\\s*([0-9A-Z]{8})"));
  RecordRead read;
  read.printedNumber = kPrinted.match(head).captured(1);
  // A text file never yields a record, so the problem is always set; when a number is found, it is
  // appended after a space.
  read.problem =
      QStringLiteral(
          "文本文件“%1”不能暗中带着出题设置，只印着卷号%2；请在出题的电脑上用 "
          "tandrel answers 卷号 查答案，或在别的电脑上给出卷号和出题时的 --sheet "
          "模板或出题的选项")
          .arg(Native(path),
               read.printedNumber.isEmpty() ? QString() : QStringLiteral(" ") + read.printedNumber);
  return read;
}

}  // namespace

RecordRead ReadPlanRecord(const QString& path) {
  const FileRead read = ReadBoundedFile(path, kMaxFileBytes);
  // A read error of the bounded file is passed on as the problem.
  if (!read.error.isEmpty()) return {{}, {}, read.error};
  return PlanRecordIn(read.bytes, path);
}

RecordRead PlanRecordIn(const QByteArray& bytes, const QString& path) {
  // "%PDF-" starts every PDF file, and "PK\x03\x04" starts a zip archive, which is the container
  // of the Office formats.
  if (bytes.startsWith("%PDF-")) return FromPdf(bytes, path);
  if (bytes.startsWith("PK\x03\x04")) return FromPackage(bytes, path);
  // Any other file is read as a text worksheet only when it is one or prints a 卷号.
  RecordRead text = FromText(bytes, path);
  // A file that is neither a PDF nor a zip package, prints no 卷号 and is not named .txt (in any
  // case) is reported as having no record.
  if (text.printedNumber.isEmpty() &&
      QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0) {
    return Missing(path);
  }
  return text;
}

}  // namespace tandrel
