#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tandrel::pdf {

// The Chinese family to print with: Noto Sans CJK SC, else Noto Serif CJK SC, else any
// installed family that writes Simplified Chinese. Nothing when none is installed.
std::optional<QString> ChooseChineseFamily(const QStringList& installed,
                                           const QStringList& simplifiedChinese);
// The same choice among the fonts of this system; needs a QGuiApplication.
std::optional<QString> FindChineseFamily();

// A family's measures, in points for a font of one point: every measure of the page scales
// with the font size, so one set of measures serves every size. Measured on a large font
// without hinting, so the figures hold for any device resolution.
class PdfFont {
 public:
  explicit PdfFont(const QString& family);

  const QString& family() const { return m_family; }
  double Width(const QString& text, bool bold = false) const;
  double Ascent() const { return m_ascent; }
  double Descent() const { return m_descent; }

  // The family at `points`, for painting on any device.
  QFont At(double points, bool bold) const;

 private:
  QString m_family;
  QFont m_regular;
  QFont m_bold;
  QFontMetricsF m_regularMetrics;
  QFontMetricsF m_boldMetrics;
  double m_ascent = 0;
  double m_descent = 0;
  // A worksheet measures the same numbers and signs over and over.
  mutable QHash<QString, double> m_regularWidths;
  mutable QHash<QString, double> m_boldWidths;
};

}  // namespace tandrel::pdf
