#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "export/PdfLayout.h"
#include "export/WorksheetWriter.h"

namespace tandrel {

// The print-ready worksheet: A4 pages with the header, the description, the exercises in
// rows (optionally each with its column calculation) and the rating line, each page
// numbered; with the answers option, answer pages after them. The pages are laid out whole
// when saving, then painted into a PDF held in memory and saved at once, with the Chinese
// font embedded. `worksheet` must outlive the writer.
class PdfWorksheetWriter final : public WorksheetWriter {
 public:
  // Prints with the Chinese font found on this system.
  explicit PdfWorksheetWriter(const GeneratedWorksheet& worksheet);
  // Prints with `family`; none stands for a system without a Chinese font.
  PdfWorksheetWriter(const GeneratedWorksheet& worksheet, std::optional<QString> family);

  void BeginRow() override;
  void AddExercise(int exerciseIndex) override;
  void EndRow(int exercisesInRow) override;
  std::optional<std::string> Save(const QString& path) override;

  // The pages of the rows handed over so far, with the font to paint them in: what Save
  // writes, for a printer too. The reason in Chinese when they cannot be laid out.
  struct Pages {
    std::optional<pdf::PdfFont> font;
    pdf::PdfLayout layout;
    std::optional<std::string> failure;
  };
  Pages LayOutPages() const;

  // The rows as the row loop handed them over.
  const std::vector<pdf::PdfRow>& rows() const { return m_rows; }

 private:
  const GeneratedWorksheet& m_worksheet;
  std::optional<QString> m_family;
  bool m_familyGiven = false;
  std::vector<pdf::PdfRow> m_rows;
};

// The PDF file of a worksheet laid out by LayOutWorksheet; the reason in Chinese when it
// cannot be made.
struct PdfDocument {
  QByteArray bytes;
  std::optional<std::string> failure;
};
// `xmp`, when not empty, is the document's XMP metadata packet.
PdfDocument MakePdfDocument(const pdf::PdfLayout& layout, const pdf::PdfFont& font,
                            const QByteArray& xmp = {});

}  // namespace tandrel
