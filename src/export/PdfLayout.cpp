#include "export/PdfLayout.h"

#include <QPageSize>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "export/PdfExerciseGeometry.h"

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
constexpr double kWritingLineDrop = 2.5;
constexpr double kWritingLineWidth = 0.6;
constexpr double kTolerance = 1e-6;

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

class PageBuilder {
 public:
  PageBuilder(const GeneratedWorksheet& worksheet, const PdfFont& font, QRectF printable)
      : m_worksheet(worksheet),
        m_font(font),
        m_printable(printable),
        m_description(Wrapped(
            QStringLiteral("【说明：") + Text(worksheet.descriptionText) + QStringLiteral("】"),
            printable.width(), kDescriptionSize, font)) {}

  double LineHeight(double size) const { return (m_font.Ascent() + m_font.Descent()) * size; }

  // The room left for exercises on a worksheet page and on an answer page.
  QRectF WorksheetArea() const { return Area(HeaderHeight(), RatingTop()); }
  QRectF AnswerArea() const { return Area(TitleHeight(), PageNumberTop()); }

  void AddWorksheetPage(std::vector<LaidOutPage>& pages) const {
    LaidOutPage& page = pages.emplace_back();
    AddHeaderLine(page);
    AddDescription(page, m_printable.top() + LineHeight(kHeaderSize) + kAfterHeader);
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

  // "【第 2 页】" before the answers of a worksheet page that numbers from 1 again.
  double HeadingHeight() const { return LineHeight(kHeadingSize) + kAfterHeading; }
  void AddHeading(LaidOutPage& page, int worksheetPage, double top) const {
    AddText(page, m_printable.left(), top, QStringLiteral("【第 %1 页】").arg(worksheetPage),
            kHeadingSize, true);
  }

  // "第 N 页 / 共 M 页" centred at the foot, once the number of pages is known.
  void AddPageNumbers(std::vector<LaidOutPage>& pages) const {
    const int total = static_cast<int>(pages.size());
    for (int n = 1; n <= total; ++n) {
      const QString text = QStringLiteral("第 %1 页 / 共 %2 页").arg(n).arg(total);
      const double left = m_printable.center().x() - m_font.Width(text) * kPageNumberSize / 2;
      AddText(pages[static_cast<std::size_t>(n - 1)], left, PageNumberTop(), text, kPageNumberSize,
              false);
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
  double HeaderHeight() const {
    return LineHeight(kHeaderSize) + kAfterHeader + DescriptionHeight();
  }
  double TitleHeight() const { return LineHeight(kTitleSize) + kAfterHeader + DescriptionHeight(); }
  double PageNumberTop() const { return m_printable.bottom() - LineHeight(kPageNumberSize); }
  double RatingTop() const {
    return PageNumberTop() - kAbovePageNumber - LineHeight(kRatingSize) - kAboveFooter;
  }

  // Adds a text with its top at `top` and its room as a block.
  void AddText(LaidOutPage& page, double left, double top, const QString& text, double size,
               bool bold) const {
    PlacedText placed;
    placed.baseline = QPointF(left, top + m_font.Ascent() * size);
    placed.text = text;
    placed.size = size;
    placed.bold = bold;
    placed.bounds = QRectF(left, top, m_font.Width(text, bold) * size, LineHeight(size));
    page.blocks.push_back(placed.bounds);
    page.texts.push_back(std::move(placed));
  }

  // "姓名：", "日期：", "开始时间：", "用时：", each followed by a line to write on; the
  // labels share the width of the page.
  void AddHeaderLine(LaidOutPage& page) const {
    const QStringList labels = Text(m_worksheet.headerLine).split(u' ', Qt::SkipEmptyParts);
    if (labels.isEmpty()) return;
    double labelsWidth = 0;
    for (const QString& label : labels) labelsWidth += m_font.Width(label) * kHeaderSize;
    const double writingWidth =
        std::max(0.0, (m_printable.width() - labelsWidth) / static_cast<double>(labels.size()));
    const double top = m_printable.top();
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
    const QStringList items = Text(m_worksheet.ratingLine).split(kGaps, Qt::SkipEmptyParts);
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

  const GeneratedWorksheet& m_worksheet;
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

class Paginator {
 public:
  Paginator(const GeneratedWorksheet& worksheet, const std::vector<PdfRow>& rows,
            const ExerciseGeometry& geometry, const PageBuilder& builder, Fit fit)
      : m_worksheet(worksheet),
        m_rows(rows),
        m_geometry(geometry),
        m_builder(builder),
        m_fit(fit),
        m_labels(worksheet.table.size()),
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
    const int lines = LinesOfRow(row.count, m_fit.columns);
    return (lines * m_geometry.LinePitch(forms) - m_geometry.TrailingGap(forms)) * m_fit.size;
  }

  // Places the row's exercises line by line, `columns` to a line; returns the top of the
  // next row.
  double PlaceRow(const PdfRow& row, double top, bool answerPage, LaidOutPage& page) const {
    const QRectF area = answerPage ? m_builder.AnswerArea() : m_builder.WorksheetArea();
    const double columnWidth = area.width() / m_fit.columns;
    const double pitch = m_geometry.LinePitch(!answerPage) * m_fit.size;
    for (int k = 0; k < row.count; ++k) {
      const int line = k / m_fit.columns;
      const int column = k % m_fit.columns;
      const int index = row.first + k;
      const QPointF topLeft(area.left() + column * columnWidth, top + line * pitch);
      m_geometry.Place(index, m_labels[static_cast<std::size_t>(index)], topLeft, m_fit.size,
                       answerPage, page);
    }
    return top + LinesOfRow(row.count, m_fit.columns) * pitch;
  }

  const GeneratedWorksheet& m_worksheet;
  const std::vector<PdfRow>& m_rows;
  const ExerciseGeometry& m_geometry;
  const PageBuilder& m_builder;
  Fit m_fit;
  std::vector<QString> m_labels;  // "7." as numbered on the worksheet
  std::vector<int> m_rowPages;    // the worksheet page of every row, from 1
};

}  // namespace

PdfLayout LayOutWorksheet(const GeneratedWorksheet& worksheet, const std::vector<PdfRow>& rows,
                          const PdfFont& font) {
  PdfLayout layout;
  const QSizeF paperMillimetres = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  layout.paper = paperMillimetres * kPointsPerMillimetre;
  const double margin = kMarginMillimetres * kPointsPerMillimetre;
  layout.printable = QRectF(QPointF(0, 0), layout.paper).adjusted(margin, margin, -margin, -margin);

  const PageBuilder builder(worksheet, font, layout.printable);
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

}  // namespace tandrel::pdf
