#pragma once

#include <QString>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "export/WorksheetWriter.h"
#include "generation/Outcome.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

// Everything that differs between the export formats, in one table: the window's export
// options, the command line's --format words and output extensions, and the export run choose
// a format's writer by reading it.
struct ExportFormat {
  ExportKind kind;
  const char* word;       // of --format and of sheet templates
  const char* extension;  // of its files, lower case, without the dot
  // Written by the desktop module, which the tandrel program loads only when a job needs it.
  bool needsDesktop;
  // The writer of a plain worksheet, or why the format cannot be had.
  Result<std::unique_ptr<WorksheetWriter>> (*makeWriter)(const GeneratedWorksheet& worksheet);
  // Copies of a sheet of sections: one file per copy, or, where this is empty, every copy in
  // one file by `saveCopies`.
  Status (*saveCopy)(const sections::SectionedSheet& copy, const QString& path);
  Status (*saveCopies)(const std::vector<sections::SectionedSheet>& copies,
                       sections::AnswerPlacement answerPlacement, const QString& path);
  // Each exercise of a copy labelled as this format prints it, or why that cannot be known.
  Result<sections::SheetLabels> (*labelCopy)(const sections::SectionedSheet& copy);
};

// Every format, in the order of ExportKind.
std::span<const ExportFormat> ExportFormats();
const ExportFormat& FormatOf(ExportKind kind);
// The format `word` names, or none.
const ExportFormat* FormatNamed(std::string_view word);
// The format of a file by its extension, in any case; none for another extension.
const ExportFormat* FormatOfPath(const QString& path);

}  // namespace tandrel
