/*
 * Reads preset catalogue files through the size-bounded reader and hands their text to the
 * catalogue parser. A failed read becomes a CatalogueLoad whose error says why, prefixed in
 * Chinese, and nothing is parsed.
 */
#include "stores/CatalogueFiles.h"

#include <QFileInfo>

#include <vector>

#include "files/ReadBoundedFile.h"

namespace tandrel::kinds {

namespace {

CatalogueLoad Unreadable(const FileRead& read) {
  CatalogueLoad load;
  load.error = "无法读取题目模板文件：" + read.error.toStdString();
  return load;
}

}  // namespace

CatalogueLoad LoadCatalogueFile(const QString& path) {
  const FileRead read = ReadBoundedFile(path, kCatalogueSizeLimit);
  if (!read.error.isEmpty()) return Unreadable(read);
  return ParseCatalogue(TextView(read.bytes));
}

CatalogueLoad LoadBuiltInCatalogue() {
  // The files' bytes stay here while the catalogue is read from them.
  std::vector<FileRead> reads;
  // Reserving the full count means `reads` never reallocates while `files` holds views into the
  // bytes of its earlier elements.
  reads.reserve(kBuiltInCataloguePaths.size());
  std::vector<CatalogueFile> files;
  for (const char* path : kBuiltInCataloguePaths) {
    const QString name = QString::fromLatin1(path);
    reads.push_back(ReadBoundedFile(name, kCatalogueSizeLimit));
    // The first built-in file that cannot be read ends the load, and none of the files is parsed.
    if (!reads.back().error.isEmpty()) return Unreadable(reads.back());
    // Each file is named by its file name alone, e.g. "presets-rj2.json" for
    // ":/tandrel/presets-rj2.json".
    files.push_back({QFileInfo(name).fileName().toStdString(), TextView(reads.back().bytes)});
  }
  return ParseCatalogues(files);
}

}  // namespace tandrel::kinds
