/*
 * Packs laid-out WordprocessingML into a Word (.docx) package, held entirely in memory. PackDocx
 * wraps the document, header and footer strings from DocxParts with the package's fixed parts:
 * content types, relationships, styles, settings, font table and document properties. Two flags,
 * answers and custom properties, decide both which parts are written and which ones ContentTypes
 * and the relationship builders declare, so the two lists stay in step. Zip writes each part
 * deflated through libzip into a buffer source, closes the archive, then reads the buffer back as
 * a QByteArray. Any libzip failure comes back as a Failure that wraps libzip's error text.
 */
#include "export/DocxPackage.h"

#include <zip.h>

#include <memory>
#include <string>
#include <vector>

#include "export/DocxXml.h"

namespace tandrel::docx {

namespace {

// The font of every run: Noto Sans CJK SC, which the font table lets a program replace by 宋体
// (SimSun) where it is missing.
constexpr const char* kFont = "Noto Sans CJK SC";

constexpr const char* kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string ContentTypes(bool answers, bool customProperties) {
  std::string types =
      std::string(kXmlDeclaration) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  // The type is only the suffix after the officedocument prefix; for example,
  // "wordprocessingml.styles+xml" becomes
  // "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml".
  const auto part = [&](const char* name, const char* type) {
    types += std::string("<Override PartName=\"") + name +
             "\" ContentType=\"application/vnd.openxmlformats-officedocument." + type + "\"/>";
  };
  part("/word/document.xml", "wordprocessingml.document.main+xml");
  part("/word/styles.xml", "wordprocessingml.styles+xml");
  part("/word/settings.xml", "wordprocessingml.settings+xml");
  part("/word/fontTable.xml", "wordprocessingml.fontTable+xml");
  part("/word/header1.xml", "wordprocessingml.header+xml");
  if (answers) part("/word/header2.xml", "wordprocessingml.header+xml");
  part("/word/footer1.xml", "wordprocessingml.footer+xml");
  part("/docProps/app.xml", "extended-properties+xml");
  if (customProperties) part("/docProps/custom.xml", "custom-properties+xml");
  // The core properties type sits under the package namespace rather than the officedocument
  // prefix, so it is written in full instead of through part.
  types +=
      "<Override PartName=\"/docProps/core.xml\" "
      "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>";
  return types + "</Types>";
}

constexpr const char* kRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The type is a suffix joined to kRelationshipType; for example, "styles" yields
// ".../officeDocument/2006/relationships/styles".
std::string Relationship(const char* id, const char* type, const char* target) {
  return std::string("<Relationship Id=\"") + id + "\" Type=\"" + kRelationshipType + type +
         "\" Target=\"" + target + "\"/>";
}

std::string Relationships(const std::string& entries) {
  return std::string(kXmlDeclaration) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
         entries + "</Relationships>";
}

// These are the package-level relationships. Core properties use the package namespace's own
// relationship type, so rId2 is spelled out instead of going through Relationship. rId4 exists
// only when there are custom properties.
std::string PackageRelationships(bool customProperties) {
  return Relationships(
      Relationship("rId1", "officeDocument", "word/document.xml") +
      "<Relationship Id=\"rId2\" "
      "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
      "core-properties\" Target=\"docProps/core.xml\"/>" +
      Relationship("rId3", "extended-properties", "docProps/app.xml") +
      (customProperties ? Relationship("rId4", "custom-properties", "docProps/custom.xml")
                        : std::string()));
}

// Targets are relative to word/. The ids are fixed strings, so anything in document.xml that
// refers to a header or footer must use the same spelling.
std::string DocumentRelationships(bool answers) {
  std::string entries = Relationship("rIdStyles", "styles", "styles.xml") +
                        Relationship("rIdSettings", "settings", "settings.xml") +
                        Relationship("rIdFonts", "fontTable", "fontTable.xml") +
                        Relationship("rIdHeader", "header", "header1.xml") +
                        Relationship("rIdFooter", "footer", "footer1.xml");
  if (answers) entries += Relationship("rIdAnswerHeader", "header", "header2.xml");
  return Relationships(entries);
}

// Sets the defaults every run and paragraph inherits. The one font fills all four script slots;
// w:sz is in half-points, so 24 means 12 pt. Paragraphs get no space before or after, and table
// cells get 20 dxa (twentieths of a point, so 1 pt) left and right with none above or below.
std::string Styles() {
  const std::string font = kFont;
  return std::string(kXmlDeclaration) +
         "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" +
         font + "\" w:hAnsi=\"" + font + "\" w:eastAsia=\"" + font + "\" w:cs=\"" + font +
         "\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/><w:lang w:val=\"zh-CN\" "
         "w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing "
         "w:before=\"0\" w:after=\"0\"/></w:pPr></w:pPrDefault></w:docDefaults>"
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
         "w:val=\"Normal\"/></w:style>"
         "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name "
         "w:val=\"Normal Table\"/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar>"
         "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"20\" w:type=\"dxa\"/><w:bottom w:w=\"0\" "
         "w:type=\"dxa\"/><w:right w:w=\"20\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
         "</w:styles>";
}

// The default tab stop of 420 dxa is 21 pt.
std::string Settings() {
  return std::string(kXmlDeclaration) +
         "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"420\"/>"
         "<w:characterSpacingControl w:val=\"doNotCompress\"/><w:compat><w:compatSetting "
         "w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" "
         "w:val=\"15\"/></w:compat></w:settings>";
}

std::string FontTable() {
  return std::string(kXmlDeclaration) +
         "<w:fonts xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:font w:name=\"" +
         kFont +
         "\"><w:altName w:val=\"宋体\"/><w:charset w:val=\"86\"/><w:family w:val=\"swiss\"/>"
         "<w:pitch w:val=\"variable\"/></w:font><w:font w:name=\"宋体\"><w:altName "
         "w:val=\"SimSun\"/><w:charset w:val=\"86\"/><w:family w:val=\"auto\"/><w:pitch "
         "w:val=\"variable\"/></w:font></w:fonts>";
}

// The timestamp is converted to UTC before formatting, so the ISO string ends in Z as W3CDTF
// expects. The same stamp serves as both created and modified.
std::string CoreProperties(const QDateTime& created) {
  const std::string when = created.toUTC().toString(Qt::ISODate).toStdString();
  return std::string(kXmlDeclaration) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>题目列表</dc:title>"
         "<dc:creator>Tandrel</dc:creator><dc:language>zh-CN</dc:language>"
         "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
         when + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + when +
         "</dcterms:modified></cp:coreProperties>";
}

std::string AppProperties() {
  return std::string(kXmlDeclaration) +
         "<Properties "
         "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
         "<Application>Tandrel</Application></Properties>";
}

// Text properties, numbered from 2 as the format wants.
std::string CustomProperties(const std::vector<DocumentProperty>& properties) {
  // Every property shares the same fmtid, and names and values go through EscapeXml. For example,
  // three properties get pids 2, 3 and 4.
  std::string xml =
      std::string(kXmlDeclaration) +
      "<Properties "
      "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
      "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";
  int id = 2;
  for (const auto& [name, value] : properties) {
    xml += "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" +
           std::to_string(id++) + "\" name=\"" + EscapeXml(name) + "\"><vt:lpwstr>" +
           EscapeXml(value) + "</vt:lpwstr></property>";
  }
  return xml + "</Properties>";
}

// ---------------------------------------------------------------------------------------------
// The archive, built in memory with libzip.

struct SourceRelease {
  // Lets a unique_ptr drop its reference to a libzip source.
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipSource = std::unique_ptr<zip_source_t, SourceRelease>;

// An archive that is not closed is discarded: nothing half-built is kept.
struct ArchiveDiscard {
  // zip_discard frees the archive without writing anything to its source.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ArchiveDiscard>;

Failure PackingFailure(const char* what) {
  return Failure{std::string("Word 文件无法生成（") + what + "）"};
}

struct Part {
  const char* name;
  std::string contents;
};

// Adds one entry, deflated and stamped with modified. zip_source_buffer is called with freep 0, so
// the source points into part.contents without copying it; libzip reads those bytes only at
// zip_close, so the Part must outlive that call.
Status AddPart(zip_t* archive, const Part& part, time_t modified) {
  zip_source_t* source = zip_source_buffer(archive, part.contents.data(), part.contents.size(), 0);
  if (source == nullptr) return PackingFailure(zip_strerror(archive));
  const zip_int64_t index = zip_file_add(archive, part.name, source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);  // not taken by the archive
    return PackingFailure(zip_strerror(archive));
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  // By this point the archive owns the source, so it is not freed here; discarding the archive
  // releases it.
  if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 0) != 0 ||
      zip_file_set_mtime(archive, entry, modified, 0) != 0) {
    return PackingFailure(zip_strerror(archive));
  }
  return Status::Ok();
}

// Takes the error from the source itself, since once the archive is closed there is no archive
// left to ask.
Failure SourceFailure(zip_source_t* source) {
  return PackingFailure(zip_error_strerror(zip_source_error(source)));
}

// The whole contents of an open source.
Result<QByteArray> ReadOpenSource(zip_source_t* source) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The size has to be known up front to allocate the byte array in one go; a source that cannot
  // report its size counts as a failure.
  if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    return SourceFailure(source);
  }
  // The array is left uninitialized because the read fills all of it, and a short read is treated
  // as a failure.
  QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
  if (zip_source_read(source, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
    return SourceFailure(source);
  }
  return bytes;
}

// The bytes a closed archive left in its buffer.
Result<QByteArray> ReadBack(zip_source_t* buffer) {
  if (zip_source_open(buffer) != 0) return SourceFailure(buffer);
  Result<QByteArray> bytes = ReadOpenSource(buffer);
  // A failing close is reported only when the read succeeded, so a read failure keeps its own
  // reason.
  if (zip_source_close(buffer) != 0 && bytes) return SourceFailure(buffer);
  return bytes;
}

Result<QByteArray> Zip(const std::vector<Part>& parts, time_t modified) {
  zip_error_t error;
  zip_error_init(&error);
  // This empty, writable buffer source is where the archive writes its bytes. If the function
  // returns early, ZipSource frees it.
  ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) {
    const Failure failure = PackingFailure(zip_error_strerror(&error));
    zip_error_fini(&error);
    return failure;
  }
  // ZIP_TRUNCATE starts a new, empty archive in the buffer.
  ZipArchive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (!archive) {
    const Failure failure = PackingFailure(zip_error_strerror(&error));
    zip_error_fini(&error);
    return failure;
  }
  zip_error_fini(&error);
  // The archive took our reference to the buffer; take one back to read the bytes after closing.
  zip_source_keep(buffer.get());
  // On the first failing part, the function returns and ZipArchive discards the half-built
  // archive.
  for (const Part& part : parts) {
    if (const Status added = AddPart(archive.get(), part, modified); !added)
      return Failure{added.reason()};
  }
  // zip_close is where the entries are actually compressed into the buffer. If it fails, the
  // archive is still open and ZipArchive discards it.
  if (zip_close(archive.get()) != 0) return PackingFailure(zip_strerror(archive.get()));
  archive.release();  // closed, and freed by zip_close
  // The reference taken back by zip_source_keep keeps the buffer alive here; ZipSource drops it
  // when the function returns.
  return ReadBack(buffer.get());
}

}  // namespace

// Answers are detected from a non-empty answerHeader, which DocxParts leaves empty without them.
// Custom properties are written only when at least one property is given.
Result<QByteArray> PackDocx(const DocxParts& parts, const QDateTime& created,
                            const std::vector<DocumentProperty>& properties) {
  const bool answers = !parts.answerHeader.empty();
  const bool custom = !properties.empty();
  // [Content_Types].xml is the first entry in the archive, followed by the package relationships.
  std::vector<Part> files{
      {"[Content_Types].xml", ContentTypes(answers, custom)},
      {"_rels/.rels", PackageRelationships(custom)},
      {"docProps/core.xml", CoreProperties(created)},
      {"docProps/app.xml", AppProperties()},
      {"word/document.xml", parts.document},
      {"word/_rels/document.xml.rels", DocumentRelationships(answers)},
      {"word/styles.xml", Styles()},
      {"word/settings.xml", Settings()},
      {"word/fontTable.xml", FontTable()},
      {"word/header1.xml", parts.header},
      {"word/footer1.xml", parts.footer},
  };
  if (answers) files.push_back({"word/header2.xml", parts.answerHeader});
  if (custom) files.push_back({"docProps/custom.xml", CustomProperties(properties)});
  // Every entry's modification time is set to the creation time, in whole seconds since the epoch.
  return Zip(files, static_cast<time_t>(created.toSecsSinceEpoch()));
}

}  // namespace tandrel::docx
