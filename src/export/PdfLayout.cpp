#include "export/PdfLayout.h"

#include <QPageSize>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

#include "export/PdfExerciseGeometry.h"
#include "export/QrCode.h"
#include "export/SheetWriters.h"

namespace tandrel::pdf {

namespace {

constexpr double kMarginMillimetres = 15;
constexpr double kPointsPerMillimetre = 72 / 25.4;

// Font sizes in points.
constexpr double kHeaderSize = 12;
constexpr double kDescriptionSize = 11;
constexpr double kRatingSize = 12;
constexpr double kPageNumberSize = 9;
constexpr double kTitleSize = 16;
constexpr double kHeadingSize = 11;
constexpr double kSectionHeadingSize = 13;
// The exercises get the largest size up to this that fits; PerRow exercises side by side
// are kept down to the smaller size, below which the row is set on several lines instead.
constexpr double kLargestExerciseSize = 15;
constexpr double kSmallestReadableSize = 10;
constexpr double kSizeStep = 0.25;

// Points between the parts of a page.
constexpr double kAfterHeader = 6;
constexpr double kAfterDescription = 12;
constexpr double kAboveFooter = 12;
constexpr double kAboveFooterRule = 4;
constexpr double kAbovePageNumber = 6;
constexpr double kAfterHeading = 4;
constexpr double kBeforeSectionHeading = 10;  // when the heading follows rows on its page
constexpr double kAfterSectionHeading = 6;
constexpr double kWritingLineDrop = 2.5;
constexpr double kWritingLineWidth = 0.6;
constexpr double kTolerance = 1e-6;
// A QR code for a phone camera held over paper: modules of at least 0.6 mm, the code at least
// 30 mm across, a quiet zone of four modules, below the last row it follows.
constexpr double kQrModule = 0.6 * kPointsPerMillimetre;
constexpr double kQrSide = 30.0 * kPointsPerMillimetre;
constexpr int kQrQuietModules = 4;
constexpr double kQrCaptionSize = 9.0;
constexpr double kQrCaptionGap = 8.0;
// The teacher's key: answers in numbers only, in lines a little apart for a pen to tick.
constexpr double kKeySize = 10.5;
constexpr double kKeyLeading = 1.35;
constexpr double kAfterKeyCopy = 6.0;
// Answers stand apart, so that "1.3" reads as exercise 1, answer 3.
const QString kKeyGap = QStringLiteral("   ");

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

int LinesOfRow(int exercises, int columns) { return (exercises + columns - 1) / columns; }

// Breaks `text` into lines no wider than `width` points at `size`, between any two
// characters, except that a closing mark never starts a line: the character before it goes
// down with it.
QStringList WrappedAnywhere(const QString& text, double width, double size, const PdfFont& font) {
  static const QString kNoLineStart = QStringLiteral(")）、，,。】");
  QStringList lines;
  QString line;
  for (const QChar character : text) {
    if (!line.isEmpty() && font.Width(line + character) * size > width) {
      QString carried;
      if (kNoLineStart.contains(character) && line.size() > 1) {
        carried = line.right(1);
        line.chop(1);
      }
      lines << line;
      line = carried;
    }
    line += character;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// The phrases of a description, each ending with the mark after it: "加法(…)、".
QStringList Phrases(const QString& text) {
  static const QString kPhraseEnds = QStringLiteral("：、，,；");
  QStringList phrases;
  QString phrase;
  for (const QChar character : text) {
    phrase += character;
    if (kPhraseEnds.contains(character)) {
      phrases << phrase;
      phrase.clear();
    }
  }
  if (!phrase.isEmpty()) phrases << phrase;
  return phrases;
}

// Breaks `text` into lines no wider than `width` points at `size` between its phrases, so
// that no word is cut in two; only a phrase wider than a whole line breaks inside.
QStringList Wrapped(const QString& text, double width, double size, const PdfFont& font) {
  const auto fits = [&](const QString& line) { return font.Width(line) * size <= width; };
  QStringList lines;
  QString line;
  for (const QString& phrase : Phrases(text)) {
    if (fits(line + phrase)) {
      line += phrase;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    line = phrase;
    if (fits(line)) continue;
    QStringList pieces = WrappedAnywhere(line, width, size, font);
    line = pieces.takeLast();
    lines << pieces;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// The texts every page of a worksheet repeats.
struct PageTexts {
  std::string headerLine;
  std::string ratingLine;
  QString description;  // under the header line; none when empty
  QString sheetNumber;  // "卷号 …" at the foot; none when empty
  QString title;        // centred over the header line; none when empty
};

PageTexts TextsOf(const GeneratedWorksheet& worksheet) {
  return {worksheet.headerLine,
          worksheet.ratingLine,
          QStringLiteral("【说明：") + Text(worksheet.descriptionText) + QStringLiteral("】"),
          {},
          {}};
}

class PageBuilder {
 public:
  PageBuilder(PageTexts texts, const PdfFont& font, QRectF printable)
      : m_texts(std::move(texts)),
        m_font(font),
        m_printable(printable),
        m_description(
            m_texts.description.isEmpty()
                ? QStringList()
                : Wrapped(m_texts.description, printable.width(), kDescriptionSize, font)) {}

  double LineHeight(double size) const { return (m_font.Ascent() + m_font.Descent()) * size; }

  // The room left for exercises on a worksheet page and on an answer page.
  QRectF WorksheetArea() const { return Area(HeaderHeight(), RatingTop()); }
  QRectF AnswerArea() const { return Area(TitleHeight(), PageNumberTop()); }

  // The first page of a numbered copy also shows its 卷号 beside the name, so that a sheet
  // handed in says which key checks it: at the end of the title line when it fits beside the
  // title, which leaves the header's five blanks their room to write, else of the header line.
  void AddWorksheetPage(std::vector<LaidOutPage>& pages, bool firstOfCopy = false) const {
    LaidOutPage& page = pages.emplace_back();
    QString number = firstOfCopy ? m_texts.sheetNumber : QString();
    if (!m_texts.title.isEmpty()) {
      const double width = m_font.Width(m_texts.title, true) * kTitleSize;
      AddText(page, m_printable.center().x() - width / 2, m_printable.top(), m_texts.title,
              kTitleSize, true);
      const double numberWidth = m_font.Width(number) * kHeaderSize;
      if (!number.isEmpty() && width / 2 + kHeaderSize + numberWidth <= m_printable.width() / 2) {
        const double top = m_printable.top() + LineHeight(kTitleSize) - LineHeight(kHeaderSize);
        AddText(page, m_printable.right() - numberWidth, top, number, kHeaderSize, false,
                TextRole::HeaderNumber);
        number.clear();
      }
    }
    AddHeaderLine(page, number);
    AddDescription(page, HeaderTop() + LineHeight(kHeaderSize) + kAfterHeader);
    AddRatingLine(page);
  }

  void AddAnswerPage(std::vector<LaidOutPage>& pages) const {
    LaidOutPage& page = pages.emplace_back();
    page.answers = true;
    const QString title = QStringLiteral("答案");
    const double width = m_font.Width(title, true) * kTitleSize;
    const double left = m_printable.center().x() - width / 2;
    AddText(page, left, m_printable.top(), title, kTitleSize, true);
    AddDescription(page, m_printable.top() + LineHeight(kTitleSize) + kAfterHeader);
  }

  // The QR code's modules filled dark in `square`, a caption to its left saying what it holds.
  void AddQr(LaidOutPage& page, const QrCode& qr, const QRectF& square) const {
    const double module = square.width() / qr.size;
    for (int y = 0; y < qr.size; ++y) {
      // A run of dark modules is one rectangle, so that no seam shows between them.
      for (int x = 0; x < qr.size;) {
        if (!qr.Dark(x, y)) {
          ++x;
          continue;
        }
        int end = x;
        while (end < qr.size && qr.Dark(end, y)) ++end;
        page.fills.emplace_back(square.left() + x * module, square.top() + y * module,
                                (end - x) * module, module);
        x = end;
      }
    }
    page.blocks.push_back(square);
    const QString caption = QStringLiteral("手机扫码核对答案");
    const double width = m_font.Width(caption, false) * kQrCaptionSize;
    AddText(page, square.left() - kQrCaptionGap - width,
            square.center().y() - LineHeight(kQrCaptionSize) / 2, caption, kQrCaptionSize, false);
  }

  // A line of the teacher's key with its top at `top`.
  void AddKeyLine(LaidOutPage& page, double top, const QString& text, TextRole role) const {
    AddText(page, m_printable.left(), top, text, kKeySize, role == TextRole::SheetNumber, role);
  }
  double KeyLineHeight() const { return LineHeight(kKeySize) * kKeyLeading; }
  double KeyWidth(const QString& text, bool bold) const {
    return m_font.Width(text, bold) * kKeySize;
  }

  // "【第 2 页】" before the answers of a worksheet page that numbers from 1 again.
  double HeadingHeight() const { return LineHeight(kHeadingSize) + kAfterHeading; }
  void AddHeading(LaidOutPage& page, int worksheetPage, double top) const {
    AddText(page, m_printable.left(), top, QStringLiteral("【第 %1 页】").arg(worksheetPage),
            kHeadingSize, true);
  }

  // A section's heading on a line of its own, `gap` points below `top`.
  double SectionHeadingHeight(double gap) const {
    return gap + LineHeight(kSectionHeadingSize) + kAfterSectionHeading;
  }
  // A heading wider than the page is set smaller, so that it stays one line within the margins.
  void AddSectionHeading(LaidOutPage& page, const QString& heading, double top, double gap) const {
    const double width = m_font.Width(heading, true) * kSectionHeadingSize;
    const double size = width > m_printable.width()
                            ? kSectionHeadingSize * m_printable.width() / width
                            : kSectionHeadingSize;
    AddText(page, m_printable.left(), top + gap, heading, size, true, TextRole::SectionHeading);
  }

  // "第 N 页 / 共 M 页" centred at the foot, once the number of pages is known.
  void AddPageNumbers(std::vector<LaidOutPage>& pages) const {
    std::vector<std::size_t> all(pages.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    AddPageNumbers(pages, all);
  }
  // The same over the pages at `numbered`, in their order, after `prefix`; the sheet number
  // beside them.
  void AddPageNumbers(std::vector<LaidOutPage>& pages, const std::vector<std::size_t>& numbered,
                      const QString& prefix = {}) const {
    const int total = static_cast<int>(numbered.size());
    for (int n = 1; n <= total; ++n) {
      LaidOutPage& page = pages[numbered[static_cast<std::size_t>(n - 1)]];
      const QString text = prefix + QStringLiteral("第 %1 页 / 共 %2 页").arg(n).arg(total);
      const double left = m_printable.center().x() - m_font.Width(text) * kPageNumberSize / 2;
      AddText(page, left, PageNumberTop(), text, kPageNumberSize, false);
      if (m_texts.sheetNumber.isEmpty()) continue;
      const double width = m_font.Width(m_texts.sheetNumber) * kPageNumberSize;
      AddText(page, m_printable.right() - width, PageNumberTop(), m_texts.sheetNumber,
              kPageNumberSize, false, TextRole::SheetNumber);
    }
  }

 private:
  QRectF Area(double topPart, double bottomLimit) const {
    const double top = m_printable.top() + topPart;
    return QRectF(m_printable.left(), top, m_printable.width(), bottomLimit - top);
  }
  double DescriptionHeight() const {
    return static_cast<double>(m_description.size()) * LineHeight(kDescriptionSize) +
           kAfterDescription;
  }
  // The header line stands under the title, when there is one.
  double HeaderTop() const {
    return m_printable.top() +
           (m_texts.title.isEmpty() ? 0 : LineHeight(kTitleSize) + kAfterHeader);
  }
  double HeaderHeight() const {
    return HeaderTop() - m_printable.top() + LineHeight(kHeaderSize) + kAfterHeader +
           DescriptionHeight();
  }
  double TitleHeight() const { return LineHeight(kTitleSize) + kAfterHeader + DescriptionHeight(); }
  double PageNumberTop() const { return m_printable.bottom() - LineHeight(kPageNumberSize); }
  double RatingTop() const {
    return PageNumberTop() - kAbovePageNumber - LineHeight(kRatingSize) - kAboveFooter;
  }

  // Adds a text with its top at `top` and its room as a block.
  void AddText(LaidOutPage& page, double left, double top, const QString& text, double size,
               bool bold, TextRole role = TextRole::Header) const {
    PlacedText placed;
    placed.baseline = QPointF(left, top + m_font.Ascent() * size);
    placed.text = text;
    placed.size = size;
    placed.bold = bold;
    placed.role = role;
    placed.bounds = QRectF(left, top, m_font.Width(text, bold) * size, LineHeight(size));
    page.blocks.push_back(placed.bounds);
    page.texts.push_back(std::move(placed));
  }

  // "姓名：", "日期：", "开始时间：", "用时：", each followed by a line to write on; the
  // labels share the width of the page, or what `sheetNumber` leaves of it at the right.
  void AddHeaderLine(LaidOutPage& page, const QString& sheetNumber) const {
    const QStringList labels = Text(m_texts.headerLine).split(u' ', Qt::SkipEmptyParts);
    if (labels.isEmpty()) return;
    const double top = HeaderTop();
    double labelsWidth = 0;
    for (const QString& label : labels) labelsWidth += m_font.Width(label) * kHeaderSize;
    if (!sheetNumber.isEmpty()) {
      const double numberWidth = m_font.Width(sheetNumber) * kHeaderSize;
      AddText(page, m_printable.right() - numberWidth, top, sheetNumber, kHeaderSize, false,
              TextRole::HeaderNumber);
      labelsWidth += numberWidth + kHeaderSize;
    }
    const double writingWidth =
        std::max(0.0, (m_printable.width() - labelsWidth) / static_cast<double>(labels.size()));
    const double lineY = top + m_font.Ascent() * kHeaderSize + kWritingLineDrop;
    double x = m_printable.left();
    for (const QString& label : labels) {
      AddText(page, x, top, label, kHeaderSize, false);
      x += m_font.Width(label) * kHeaderSize;
      const double gap = std::min(writingWidth / 4, kHeaderSize);
      if (writingWidth > gap) {
        page.rules.push_back(
            {QLineF(x + 2, lineY, x + writingWidth - gap, lineY), kWritingLineWidth});
      }
      x += writingWidth;
    }
  }

  void AddDescription(LaidOutPage& page, double top) const {
    for (const QString& line : m_description) {
      AddText(page, m_printable.left(), top, line, kDescriptionSize, false);
      top += LineHeight(kDescriptionSize);
    }
  }

  // "○ 你真棒", "○ 还不错", "○ 要加油", each centred in a third of the width, under a rule.
  void AddRatingLine(LaidOutPage& page) const {
    static const QRegularExpression kGaps(QStringLiteral(" {2,}"));
    const QStringList items = Text(m_texts.ratingLine).split(kGaps, Qt::SkipEmptyParts);
    const double top = RatingTop() + kAboveFooter;
    const double ruleY = top - kAboveFooterRule;
    page.rules.push_back(
        {QLineF(m_printable.left(), ruleY, m_printable.right(), ruleY), kWritingLineWidth});
    const double share = m_printable.width() / std::max<double>(1, items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
      const double width = m_font.Width(items[i]) * kRatingSize;
      const double left = m_printable.left() + share * static_cast<double>(i) + (share - width) / 2;
      AddText(page, left, top, items[i], kRatingSize, false);
    }
  }

  PageTexts m_texts;
  const PdfFont& m_font;
  QRectF m_printable;
  QStringList m_description;
};

struct Fit {
  int columns = 1;
  double size = 0;
};

// The largest size (up to the largest wanted) at which `columns` exercises side by side fit
// across the area, and the tallest row fits on a page, also on the answer pages.
double SizeFor(int columns, int widestRow, const ExerciseGeometry& geometry,
               const QRectF& worksheetArea, const QRectF& answerArea, bool answers) {
  const int lines = LinesOfRow(widestRow, columns);
  const auto rowHeight = [&](bool forms) {
    return lines * geometry.LinePitch(forms) - geometry.TrailingGap(forms);
  };
  double size =
      std::min(kLargestExerciseSize, worksheetArea.width() / columns / geometry.ColumnWidth());
  size = std::min(size, worksheetArea.height() / rowHeight(true));
  if (answers) size = std::min(size, answerArea.height() / rowHeight(false));
  return std::floor(size / kSizeStep) * kSizeStep;
}

// PerRow side by side when that leaves the exercises readable. Otherwise as many across as
// stay readable, the exercises then flowing on from line to line so that pages fill; when no
// number of columns is readable, the one that gives the largest size.
Fit ChooseFit(int widestRow, const ExerciseGeometry& geometry, const QRectF& worksheetArea,
              const QRectF& answerArea, bool answers) {
  Fit best;
  for (int columns = widestRow; columns >= 1; --columns) {
    const Fit fit{columns, SizeFor(columns, columns, geometry, worksheetArea, answerArea, answers)};
    if (fit.size >= kSmallestReadableSize) return fit;
    if (fit.size > best.size) best = fit;
  }
  return best;
}

// The lines the exercises stand on: the run's rows when a whole row fits across, otherwise
// `columns` exercises to a line, one after the other, whatever row they came in.
std::vector<PdfRow> LinesOf(const std::vector<PdfRow>& rows, int columns) {
  const bool rowsFit = std::all_of(rows.begin(), rows.end(),
                                   [&](const PdfRow& row) { return row.count <= columns; });
  if (rowsFit || rows.empty()) return rows;
  std::vector<PdfRow> lines;
  const int end = rows.back().first + rows.back().count;
  for (int first = rows.front().first; first < end; first += columns) {
    lines.push_back({first, std::min(columns, end - first)});
  }
  return lines;
}

// The pitch of each line of the row, `fit.columns` exercises to a line; a line without a
// written calculation needs no room for one.
std::vector<double> LinePitchesOf(const PdfRow& row, const ExerciseGeometry& geometry, Fit fit,
                                  bool forms) {
  std::vector<double> pitches;
  for (int first = row.first; first < row.first + row.count; first += fit.columns) {
    const int count = std::min(fit.columns, row.first + row.count - first);
    pitches.push_back(geometry.LinePitch(geometry.LineHasForms(first, count, forms)));
  }
  return pitches;
}

double RowHeightOf(const PdfRow& row, const ExerciseGeometry& geometry, Fit fit, bool forms) {
  const int lines = LinesOfRow(row.count, fit.columns);
  if (!geometry.LinesDiffer() || !forms) {
    return (lines * geometry.LinePitch(forms) - geometry.TrailingGap(forms)) * fit.size;
  }
  const std::vector<double> pitches = LinePitchesOf(row, geometry, fit, forms);
  const int lastFirst = row.first + (lines - 1) * fit.columns;
  const bool lastHasForms =
      geometry.LineHasForms(lastFirst, row.first + row.count - lastFirst, forms);
  const double total = std::accumulate(pitches.begin(), pitches.end(), 0.0);
  return (total - geometry.TrailingGap(lastHasForms)) * fit.size;
}

// Places the row's exercises line by line, `fit.columns` to a line across `area`, each
// numbered by its label; returns the top of the next row.
double PlaceRowOf(const ExerciseGeometry& geometry, Fit fit, const std::vector<QString>& labels,
                  const PdfRow& row, double top, const QRectF& area, bool answerPage,
                  LaidOutPage& page) {
  const double columnWidth = area.width() / fit.columns;
  if (geometry.LinesDiffer() && !answerPage) {
    double lineTop = top;
    const std::vector<double> pitches = LinePitchesOf(row, geometry, fit, true);
    for (int k = 0; k < row.count; ++k) {
      const int line = k / fit.columns;
      if (k > 0 && k % fit.columns == 0) {
        lineTop += pitches[static_cast<std::size_t>(line - 1)] * fit.size;
      }
      const int index = row.first + k;
      const QPointF topLeft(area.left() + (k % fit.columns) * columnWidth, lineTop);
      geometry.Place(index, labels[static_cast<std::size_t>(index)], topLeft, fit.size, answerPage,
                     page);
    }
    return lineTop + pitches.back() * fit.size;
  }
  const double pitch = geometry.LinePitch(!answerPage) * fit.size;
  for (int k = 0; k < row.count; ++k) {
    const int line = k / fit.columns;
    const int column = k % fit.columns;
    const int index = row.first + k;
    const QPointF topLeft(area.left() + column * columnWidth, top + line * pitch);
    geometry.Place(index, labels[static_cast<std::size_t>(index)], topLeft, fit.size, answerPage,
                   page);
  }
  return top + LinesOfRow(row.count, fit.columns) * pitch;
}

class Paginator {
 public:
  Paginator(const GeneratedWorksheet& worksheet, const std::vector<PdfRow>& rows,
            const ExerciseGeometry& geometry, const PageBuilder& builder, Fit fit)
      : m_worksheet(worksheet),
        m_rows(rows),
        m_geometry(geometry),
        m_builder(builder),
        m_fit(fit),
        m_labels(worksheet.exercises.size()),
        m_rowPages(rows.size()) {}

  void LayOutWorksheetPages(std::vector<LaidOutPage>& pages) {
    const QRectF area = m_builder.WorksheetArea();
    const bool renumber = m_worksheet.settings.renumberPerPage;
    double y = area.bottom();  // the first row opens the first page
    int counter = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
      const PdfRow& row = m_rows[r];
      if (pages.empty() || y + RowHeight(row, true) > area.bottom() + kTolerance) {
        m_builder.AddWorksheetPage(pages);
        y = area.top();
        if (renumber) counter = 0;
      }
      for (int i = row.first; i < row.first + row.count; ++i) {
        ++counter;
        m_labels[static_cast<std::size_t>(i)] = QString::number(renumber ? counter : i + 1) + u'.';
      }
      m_rowPages[r] = static_cast<int>(pages.size());
      y = PlaceRow(row, y, false, pages.back());
    }
    if (pages.empty()) m_builder.AddWorksheetPage(pages);
  }

  // The answers, row by row as on the worksheet and numbered the same; where the numbers
  // start again on every page, each worksheet page's answers get a heading.
  void LayOutAnswerPages(std::vector<LaidOutPage>& pages) {
    const QRectF area = m_builder.AnswerArea();
    const bool headings =
        m_worksheet.settings.renumberPerPage && !m_rowPages.empty() && m_rowPages.back() > 1;
    double y = area.bottom();
    bool opened = false;
    int headedPage = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
      const PdfRow& row = m_rows[r];
      const bool heading = headings && m_rowPages[r] != headedPage;
      const double needed = (heading ? m_builder.HeadingHeight() : 0) + RowHeight(row, false);
      if (!opened || y + needed > area.bottom() + kTolerance) {
        m_builder.AddAnswerPage(pages);
        opened = true;
        y = area.top();
      }
      if (heading) {
        m_builder.AddHeading(pages.back(), m_rowPages[r], y);
        headedPage = m_rowPages[r];
        y += m_builder.HeadingHeight();
      }
      y = PlaceRow(row, y, true, pages.back());
    }
  }

 private:
  double RowHeight(const PdfRow& row, bool forms) const {
    return RowHeightOf(row, m_geometry, m_fit, forms);
  }

  double PlaceRow(const PdfRow& row, double top, bool answerPage, LaidOutPage& page) const {
    const QRectF area = answerPage ? m_builder.AnswerArea() : m_builder.WorksheetArea();
    return PlaceRowOf(m_geometry, m_fit, m_labels, row, top, area, answerPage, page);
  }

  const GeneratedWorksheet& m_worksheet;
  const std::vector<PdfRow>& m_rows;
  const ExerciseGeometry& m_geometry;
  const PageBuilder& m_builder;
  Fit m_fit;
  std::vector<QString> m_labels;  // "7." as numbered on the worksheet
  std::vector<int> m_rowPages;    // the worksheet page of every row, from 1
};

// The rows of a worksheet in the export run's row loop: PerRow exercises to a row.
std::vector<PdfRow> RowsOf(const GeneratedWorksheet& worksheet) {
  std::vector<PdfRow> rows;
  const int count = static_cast<int>(worksheet.exercises.size());
  const int perRow = std::max(1, worksheet.settings.perRow);
  for (int first = 0; first < count; first += perRow) {
    rows.push_back({first, std::min(perRow, count - first)});
  }
  return rows;
}

// One copy of a sheet of sections: each section with its own measures and number of columns,
// all at the size the tightest section allows, one after the other down the pages. A section's
// heading stands on a line of its own and always on the page of the section's first row.
class SectionedPaginator {
 public:
  SectionedPaginator(const sections::SectionedSheet& sheet, const PdfFont& font,
                     const PageBuilder& builder)
      : m_sheet(sheet), m_builder(builder) {
    m_sections.reserve(sheet.sections.size());
    // Every label has room for the largest number on the sheet, so labels line up.
    int largestNumber = 1;
    for (const sections::SheetSection& source : sheet.sections) {
      const int count = static_cast<int>(source.worksheet.exercises.size());
      largestNumber = std::max(largestNumber, source.firstNumber + count - 1);
    }
    double size = kLargestExerciseSize;
    for (const sections::SheetSection& source : sheet.sections) {
      Section& section = m_sections.emplace_back(source, font, largestNumber);
      section.fit = FitOf(section);
      size = std::min(size, section.fit.size);
    }
    for (Section& section : m_sections) {
      section.fit.size = size;
      section.lines = LinesOf(RowsOf(section.source.worksheet), section.fit.columns);
      section.labels.resize(section.source.worksheet.exercises.size());
      section.printed.resize(section.source.worksheet.exercises.size());
      section.linePages.resize(section.lines.size());
    }
  }

  // Each exercise's page and number as printed; after LayOutWorksheetPages.
  sections::SheetLabels Labels() const {
    sections::SheetLabels labels;
    for (const Section& section : m_sections) labels.push_back(section.printed);
    return labels;
  }

  double ExerciseSize() const { return m_sections.empty() ? 0 : m_sections.front().fit.size; }
  int Columns() const { return m_sections.empty() ? 0 : m_sections.front().fit.columns; }

  // Appends the copy's worksheet pages; returns how many.
  int LayOutWorksheetPages(std::vector<LaidOutPage>& pages) {
    const QRectF area = m_builder.WorksheetArea();
    const bool continuous = m_sheet.numbering == sections::Numbering::Continuous;
    double y = area.bottom();
    int counter = 0;
    m_worksheetPages = 0;
    const auto newPage = [&] {
      m_builder.AddWorksheetPage(pages, m_worksheetPages == 0);
      ++m_worksheetPages;
      y = area.top();
      if (m_sheet.renumberPerPage) counter = 0;
    };
    for (Section& section : m_sections) {
      if (!(m_sheet.renumberPerPage && continuous)) counter = section.source.firstNumber - 1;
      for (std::size_t r = 0; r < section.lines.size(); ++r) {
        const PdfRow& line = section.lines[r];
        const bool heading = r == 0 && !section.source.heading.empty();
        const double rowHeight = RowHeightOf(line, section.geometry, section.fit, true);
        const double headingRoom =
            heading ? m_builder.SectionHeadingHeight(GapAbove(y, area, false)) : 0;
        if (m_worksheetPages == 0 || y + headingRoom + rowHeight > area.bottom() + kTolerance) {
          newPage();
        }
        if (heading) y = PlaceSectionHeading(section, y, GapAbove(y, area, false), pages.back());
        for (int i = line.first; i < line.first + line.count; ++i) {
          section.labels[static_cast<std::size_t>(i)] = QString::number(++counter) + u'.';
          section.printed[static_cast<std::size_t>(i)] = {m_worksheetPages, counter};
        }
        section.linePages[r] = m_worksheetPages;
        y = PlaceRowOf(section.geometry, section.fit, section.labels, line, y, area, false,
                       pages.back());
      }
    }
    if (m_worksheetPages == 0) newPage();
    m_worksheetBottom = y;
    return m_worksheetPages;
  }

  // Where the last worksheet page's rows end.
  double WorksheetBottom() const { return m_worksheetBottom; }

  // Appends the copy's answer pages, section by section with their headings, numbered as on
  // the worksheet; where every page numbers from 1, each worksheet page's answers get a heading.
  // Returns where the last page's rows end.
  double LayOutAnswerPages(std::vector<LaidOutPage>& pages) const {
    const QRectF area = m_builder.AnswerArea();
    const bool pageHeadings = m_sheet.renumberPerPage && m_worksheetPages > 1;
    double y = area.bottom();
    bool opened = false;
    int headedPage = 0;
    for (const Section& section : m_sections) {
      for (std::size_t r = 0; r < section.lines.size(); ++r) {
        const PdfRow& line = section.lines[r];
        const bool pageHeading = pageHeadings && section.linePages[r] != headedPage;
        const bool heading = r == 0 && !section.source.heading.empty();
        const double needed =
            (pageHeading ? m_builder.HeadingHeight() : 0) +
            (heading ? m_builder.SectionHeadingHeight(GapAbove(y, area, pageHeading)) : 0) +
            RowHeightOf(line, section.geometry, section.fit, false);
        if (!opened || y + needed > area.bottom() + kTolerance) {
          m_builder.AddAnswerPage(pages);
          opened = true;
          y = area.top();
        }
        if (pageHeading) {
          m_builder.AddHeading(pages.back(), section.linePages[r], y);
          headedPage = section.linePages[r];
          y += m_builder.HeadingHeight();
        }
        if (heading) {
          y = PlaceSectionHeading(section, y, GapAbove(y, area, pageHeading), pages.back());
        }
        y = PlaceRowOf(section.geometry, section.fit, section.labels, line, y, area, true,
                       pages.back());
      }
    }
    return y;
  }

 private:
  struct Section {
    Section(const sections::SheetSection& section, const PdfFont& font, int largestNumber)
        : source(section), geometry(section.worksheet, font, largestNumber) {}
    const sections::SheetSection& source;
    ExerciseGeometry geometry;
    Fit fit;
    std::vector<PdfRow> lines;
    std::vector<QString> labels;  // "7." as numbered on the worksheet
    std::vector<int> linePages;   // the copy's worksheet page of every line, from 1
    std::vector<sections::ExerciseLabel> printed;  // each exercise's page and number
  };

  // The section's own fit, with room on a page for its heading above its tallest row and, on
  // an answer page, for a page heading as well.
  Fit FitOf(const Section& section) const {
    const double heading = m_builder.SectionHeadingHeight(0);
    const QRectF worksheetArea = m_builder.WorksheetArea().adjusted(0, heading, 0, 0);
    const QRectF answerArea =
        m_builder.AnswerArea().adjusted(0, heading + m_builder.HeadingHeight(), 0, 0);
    int widestRow = 1;
    for (const PdfRow& row : RowsOf(section.source.worksheet)) {
      widestRow = std::max(widestRow, row.count);
    }
    return ChooseFit(widestRow, section.geometry, worksheetArea, answerArea, m_sheet.answers);
  }

  // Room above a section's heading: none at the top of a page or under a page heading.
  static double GapAbove(double y, const QRectF& area, bool underPageHeading) {
    return !underPageHeading && y > area.top() + kTolerance ? kBeforeSectionHeading : 0;
  }

  // The heading `gap` points below `top`; returns the top of the row under it.
  double PlaceSectionHeading(const Section& section, double top, double gap,
                             LaidOutPage& page) const {
    m_builder.AddSectionHeading(page, Text(section.source.heading), top, gap);
    return top + m_builder.SectionHeadingHeight(gap);
  }

  const sections::SectionedSheet& m_sheet;
  const PageBuilder& m_builder;
  std::vector<Section> m_sections;
  int m_worksheetPages = 0;
  double m_worksheetBottom = 0;
};

// A copy's QR code of its answer key below the rows that end at `bottom` on the last of
// `copyPages` when it fits there, else on a page of its own (an answer page or a worksheet page
// as `answerPages` says). Returns whether it took a page of its own.
bool PlaceQr(std::vector<LaidOutPage>& pages, std::vector<std::size_t>& copyPages,
             const PageBuilder& builder, const QrCode& qr, double bottom, bool answerPages) {
  const QRectF area = answerPages ? builder.AnswerArea() : builder.WorksheetArea();
  const double module = std::max(kQrModule, kQrSide / qr.size);
  const double side = module * qr.size;
  const double quiet = kQrQuietModules * module;
  double top = bottom + quiet;
  bool added = false;
  if (copyPages.empty() || top + side + quiet > area.bottom() + kTolerance) {
    if (answerPages) {
      builder.AddAnswerPage(pages);
    } else {
      builder.AddWorksheetPage(pages);
    }
    copyPages.push_back(pages.size() - 1);
    top = area.top() + quiet;
    added = true;
  }
  builder.AddQr(pages[copyPages.back()], qr, QRectF(area.right() - quiet - side, top, side, side));
  return added;
}

QRectF SetPaper(PdfLayout& layout) {
  const QSizeF paperMillimetres = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  layout.paper = paperMillimetres * kPointsPerMillimetre;
  const double margin = kMarginMillimetres * kPointsPerMillimetre;
  layout.printable = QRectF(QPointF(0, 0), layout.paper).adjusted(margin, margin, -margin, -margin);
  return layout.printable;
}

// A copy of one section says what it practises as a single worksheet does; the sections of a
// longer sheet say it in their headings.
PageTexts TextsOf(const sections::SectionedSheet& sheet) {
  const bool any = !sheet.sections.empty();
  const bool single = sheet.sections.size() == 1 && sheet.sections.front().heading.empty();
  return {any ? sheet.sections.front().worksheet.headerLine : HeaderLine(),
          any ? sheet.sections.front().worksheet.ratingLine : RatingLine(),
          single ? TextsOf(sheet.sections.front().worksheet).description : QString(),
          sheet.sheetNumber.empty() ? QString() : QStringLiteral("卷号 ") + Text(sheet.sheetNumber),
          Text(sheet.title)};
}

// The words of a copy's compact key wrapped into lines no wider than `width`.
std::vector<QString> WrappedKey(const QStringList& words, double width,
                                const PageBuilder& builder) {
  std::vector<QString> lines;
  QString line;
  for (const QString& word : words) {
    const QString longer = line.isEmpty() ? word : line + kKeyGap + word;
    if (!line.isEmpty() && builder.KeyWidth(longer, false) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines.push_back(line);
  return lines;
}

// The teacher's key after all copies: each copy's "卷号 X" in bold and its answers in numbers
// only ("1.12 2.35 …"), on as few answer pages as they fill; a copy's 卷号 never ends a page.
void LayOutTeachersKey(const std::vector<sections::SectionedSheet>& copies,
                       const std::vector<sections::SheetLabels>& labels, const PdfFont& font,
                       const QRectF& printable, std::vector<LaidOutPage>& pages) {
  const PageBuilder builder(PageTexts{HeaderLine(), RatingLine(), QString(), QString(), QString()},
                            font, printable);
  const QRectF area = builder.AnswerArea();
  const double line = builder.KeyLineHeight();
  std::vector<std::size_t> keyPages;
  double y = area.bottom();
  const auto makeRoom = [&](double needed) {
    if (!keyPages.empty() && y + needed <= area.bottom() + kTolerance) return;
    builder.AddAnswerPage(pages);
    keyPages.push_back(pages.size() - 1);
    y = area.top();
  };
  for (std::size_t c = 0; c < copies.size(); ++c) {
    if (!copies[c].answers) continue;
    const QStringList words = sections::CompactAnswerKey(copies[c], labels[c]).split(u' ');
    makeRoom(2 * line);
    builder.AddKeyLine(pages.back(), y, words.mid(0, 2).join(u' '), TextRole::SheetNumber);
    y += line;
    for (const QString& text : WrappedKey(words.mid(2), area.width(), builder)) {
      makeRoom(line);
      builder.AddKeyLine(pages.back(), y, text, TextRole::Header);
      y += line;
    }
    y += kAfterKeyCopy;
  }
  builder.AddPageNumbers(pages, keyPages, QStringLiteral("答案 "));
}

}  // namespace

PdfLayout LayOutWorksheet(const GeneratedWorksheet& worksheet, const std::vector<PdfRow>& rows,
                          const PdfFont& font) {
  PdfLayout layout;
  SetPaper(layout);

  const PageBuilder builder(TextsOf(worksheet), font, layout.printable);
  const ExerciseGeometry geometry(worksheet, font);
  int widestRow = 1;
  for (const PdfRow& row : rows) widestRow = std::max(widestRow, row.count);
  const bool answers = worksheet.settings.answers;
  const Fit fit =
      ChooseFit(widestRow, geometry, builder.WorksheetArea(), builder.AnswerArea(), answers);
  layout.columns = fit.columns;
  layout.exerciseSize = fit.size;

  const std::vector<PdfRow> lines = LinesOf(rows, fit.columns);
  Paginator paginator(worksheet, lines, geometry, builder, fit);
  paginator.LayOutWorksheetPages(layout.pages);
  layout.worksheetPages = static_cast<int>(layout.pages.size());
  if (answers) paginator.LayOutAnswerPages(layout.pages);
  builder.AddPageNumbers(layout.pages);
  return layout;
}

PdfLayout LayOutSheets(const std::vector<sections::SectionedSheet>& copies,
                       sections::AnswerPlacement answerPlacement, const PdfFont& font) {
  PdfLayout layout;
  const QRectF printable = SetPaper(layout);
  struct Copy {
    std::unique_ptr<PageBuilder> builder;
    std::unique_ptr<SectionedPaginator> paginator;
    std::vector<std::size_t> pages;        // indices into the layout's pages: the worksheet's
    std::vector<std::size_t> answerPages;  // and the answer key's
  };
  std::vector<Copy> laidOut;
  laidOut.reserve(copies.size());
  // The copy's answer key as a QR code, when it asks for one and the key fits one.
  const auto qrOf = [](const Copy& copy, const sections::SectionedSheet& sheet) {
    return EncodeQr(sections::CompactAnswerKey(sheet, copy.paginator->Labels()).toUtf8());
  };
  const auto answerPages = [&](Copy& copy, const sections::SectionedSheet& sheet) {
    if (!sheet.answers) return;
    const std::size_t first = layout.pages.size();
    const double bottom = copy.paginator->LayOutAnswerPages(layout.pages);
    for (std::size_t i = first; i < layout.pages.size(); ++i) copy.answerPages.push_back(i);
    if (sheet.answerQr != sections::AnswerQr::AnswerPages) return;
    if (const std::optional<QrCode> qr = qrOf(copy, sheet)) {
      PlaceQr(layout.pages, copy.answerPages, *copy.builder, *qr, bottom, true);
    }
  };
  for (const sections::SectionedSheet& sheet : copies) {
    Copy& copy = laidOut.emplace_back();
    copy.builder = std::make_unique<PageBuilder>(TextsOf(sheet), font, printable);
    copy.paginator = std::make_unique<SectionedPaginator>(sheet, font, *copy.builder);
    const std::size_t first = layout.pages.size();
    layout.worksheetPages += copy.paginator->LayOutWorksheetPages(layout.pages);
    layout.copyLabels.push_back(copy.paginator->Labels());
    for (std::size_t i = first; i < layout.pages.size(); ++i) copy.pages.push_back(i);
    if (sheet.answerQr == sections::AnswerQr::Sheet) {
      if (const std::optional<QrCode> qr = qrOf(copy, sheet)) {
        if (PlaceQr(layout.pages, copy.pages, *copy.builder, *qr, copy.paginator->WorksheetBottom(),
                    false)) {
          ++layout.worksheetPages;
        }
      }
    }
    if (answerPlacement == sections::AnswerPlacement::AfterEachCopy) answerPages(copy, sheet);
  }
  if (answerPlacement == sections::AnswerPlacement::AfterAllCopies) {
    for (std::size_t c = 0; c < copies.size(); ++c) answerPages(laidOut[c], copies[c]);
  }
  if (answerPlacement == sections::AnswerPlacement::TeachersKey) {
    LayOutTeachersKey(copies, layout.copyLabels, font, printable, layout.pages);
  }
  // A copy handed out alone counts its own pages; its answer pages, wherever they are, count
  // theirs.
  for (const Copy& copy : laidOut) {
    copy.builder->AddPageNumbers(layout.pages, copy.pages);
    copy.builder->AddPageNumbers(layout.pages, copy.answerPages, QStringLiteral("答案 "));
  }
  if (!laidOut.empty()) {
    layout.exerciseSize = laidOut.front().paginator->ExerciseSize();
    layout.columns = laidOut.front().paginator->Columns();
  }
  return layout;
}

}  // namespace tandrel::pdf
