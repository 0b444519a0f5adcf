#include "export/PdfPainter.h"

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <map>
#include <utility>

namespace tandrel::pdf {

namespace {

constexpr double kFrameWidth = 0.6;  // points
// A written calculation's cells to write in: light, so that the child's digits stand out.
constexpr double kCellLineWidth = 0.4;
constexpr int kCellGrey = 150;

// Draws in layout points on a device that counts in its own dots.
class PagePainter {
 public:
  PagePainter(QPainter& painter, const PdfFont& font, QPointF deviceOrigin, double dotsPerPoint)
      : m_painter(painter), m_font(font), m_origin(deviceOrigin), m_scale(dotsPerPoint) {}

  void Paint(const LaidOutPage& page) {
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::black);
    for (const QRectF& fill : page.fills) {
      m_painter.drawRect(QRectF(Map(fill.topLeft()), Map(fill.bottomRight())));
    }
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(Qt::black, kFrameWidth * m_scale));
    for (const PlacedFrame& frame : page.frames) {
      m_painter.drawRect(QRectF(Map(frame.rect.topLeft()), Map(frame.rect.bottomRight())));
    }
    m_painter.setPen(QPen(QColor(kCellGrey, kCellGrey, kCellGrey), kCellLineWidth * m_scale));
    for (const PlacedCell& cell : page.cells) {
      if (cell.kind != WrittenCell::Write) continue;
      m_painter.drawRect(QRectF(Map(cell.rect.topLeft()), Map(cell.rect.bottomRight())));
    }
    for (const PlacedRule& rule : page.rules) {
      m_painter.setPen(QPen(Qt::black, rule.width * m_scale));
      m_painter.drawLine(QLineF(Map(rule.line.p1()), Map(rule.line.p2())));
    }
    m_painter.setPen(Qt::black);
    for (const PlacedText& text : page.texts) {
      m_painter.setFont(FontAt(text.size, text.bold));
      if (text.role == TextRole::SheetNumber || text.role == TextRole::HeaderNumber) {
        PaintInRuns(text);
      } else {
        m_painter.drawText(Map(text.baseline), text.text);
      }
    }
  }

 private:
  // Digits shaped among Latin letters take glyphs that the PDF's text map does not name, so a
  // reader of the file would lose them; each run of digits is drawn on its own, where it keeps
  // the font's own digits.
  void PaintInRuns(const PlacedText& text) {
    qsizetype start = 0;
    while (start < text.text.size()) {
      const bool digits = text.text.at(start).isDigit();
      qsizetype end = start;
      while (end < text.text.size() && text.text.at(end).isDigit() == digits) ++end;
      const QPointF at =
          text.baseline + QPointF(m_font.Width(text.text.left(start), text.bold) * text.size, 0);
      m_painter.drawText(Map(at), text.text.mid(start, end - start));
      start = end;
    }
  }

  QPointF Map(QPointF point) const { return (point - m_origin) * m_scale; }

  // The font is resolved against the device's resolution, so a size in points prints true.
  const QFont& FontAt(double size, bool bold) {
    const std::pair<long, bool> key{std::lround(size * 100), bold};
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) found = m_fonts.emplace(key, m_font.At(size, bold)).first;
    return found->second;
  }

  QPainter& m_painter;
  const PdfFont& m_font;
  QPointF m_origin;
  double m_scale;
  std::map<std::pair<long, bool>, QFont> m_fonts;
};

}  // namespace

bool PaintLayout(const PdfLayout& layout, const PdfFont& font, QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  // A printer may keep margins of its own: its origin is the corner of what it can print.
  const QPointF origin = device.pageLayout().paintRect(QPageLayout::Point).topLeft();
  PagePainter pages(painter, font, origin, device.logicalDpiX() / 72.0);
  for (std::size_t i = 0; i < layout.pages.size(); ++i) {
    if (i > 0 && !device.newPage()) return false;
    pages.Paint(layout.pages[i]);
  }
  return painter.end();
}

}  // namespace tandrel::pdf
