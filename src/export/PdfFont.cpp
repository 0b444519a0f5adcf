/*
 * Chooses a Chinese font family and measures text in it at a large pixel size without hinting,
 * dividing each measure down to a font of one point. The constructor builds the regular and bold
 * measuring fonts and their metrics. Width caches each string's width per weight, and At gives the
 * family at a real point size for painting.
 */
#include "export/PdfFont.h"

#include <QFontDatabase>

namespace tandrel::pdf {

namespace {

// Measures are taken at this pixel size and divided down to one point.
constexpr int kMeasuringSize = 1000;

QFont MeasuringFont(const QString& family, bool bold) {
  QFont font(family);
  font.setPixelSize(kMeasuringSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

std::optional<QString> ChooseChineseFamily(const QStringList& installed,
                                           const QStringList& simplifiedChinese) {
  // The two named families win in this order, even when the Simplified Chinese list names others
  // first.
  for (const char* preferred : {"Noto Sans CJK SC", "Noto Serif CJK SC"}) {
    if (installed.contains(QLatin1String(preferred))) return QString::fromLatin1(preferred);
  }
  if (!simplifiedChinese.isEmpty()) return simplifiedChinese.front();
  return std::nullopt;
}

std::optional<QString> FindChineseFamily() {
  return ChooseChineseFamily(QFontDatabase::families(),
                             QFontDatabase::families(QFontDatabase::SimplifiedChinese));
}

// Members are initialised in declaration order, so each metrics object is built from a font that
// is already set up.
PdfFont::PdfFont(const QString& family)
    : m_family(family),
      m_regular(MeasuringFont(family, false)),
      m_bold(MeasuringFont(family, true)),
      m_regularMetrics(m_regular),
      m_boldMetrics(m_bold),
      m_ascent(m_regularMetrics.ascent() / kMeasuringSize),
      m_descent(m_regularMetrics.descent() / kMeasuringSize) {}

double PdfFont::Width(const QString& text, bool bold) const {
  QHash<QString, double>& widths = bold ? m_boldWidths : m_regularWidths;
  const auto known = widths.constFind(text);
  if (known != widths.constEnd()) return *known;
  const QFontMetricsF& metrics = bold ? m_boldMetrics : m_regularMetrics;
  // For example, an advance of 556 pixels at size 1000 stores 0.556, which a caller multiplies by
  // 12 to get about 6.7 points.
  return widths[text] = metrics.horizontalAdvance(text) / kMeasuringSize;
}

QFont PdfFont::At(double points, bool bold) const {
  QFont font(m_family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace tandrel::pdf
