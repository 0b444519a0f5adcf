/*
 * Builds a map from CJK radical code points to the ideographs that the given family draws with the
 * same glyph, by asking Qt's raw font for the glyph index of every character in both ranges. It
 * then scans the finished PDF's bfrange sections and overwrites each bracketed four-hex-digit
 * character name that is such a radical with its ideograph's code. The replacement is the same
 * length, so every byte offset in the file stays valid.
 */
#include "export/PdfTextMapping.h"

#include <QFont>
#include <QRawFont>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace tandrel::pdf {

namespace {

constexpr char16_t kFirstRadical = 0x2E80;  // CJK radicals supplement, then Kangxi radicals
constexpr char16_t kLastRadical = 0x2FDF;
constexpr char16_t kFirstIdeograph = 0x4E00;  // CJK unified ideographs
constexpr char16_t kLastIdeograph = 0x9FFF;

// The index in the result matches `first + i`, because each character in these ranges is a single
// UTF-16 unit. Glyph 0 means the font lacks the character. The counter is wider than char16_t so
// that `c <= last` would still end the loop if `last` were 0xFFFF.
std::vector<quint32> GlyphsOf(const QRawFont& font, char16_t first, char16_t last) {
  QString characters;
  for (char32_t c = first; c <= last; ++c) characters += QChar(char16_t(c));
  QList<quint32> glyphs = font.glyphIndexesForString(characters);
  return std::vector<quint32>(glyphs.begin(), glyphs.end());
}

// Every radical that the font draws with the glyph of an ideograph, to that ideograph.
std::unordered_map<char16_t, char16_t> IdeographsOfRadicals(const QString& family) {
  const QRawFont font = QRawFont::fromFont(QFont(family));
  std::unordered_map<char16_t, char16_t> ideographs;
  if (!font.isValid()) return ideographs;
  std::unordered_map<quint32, char16_t> ideographOfGlyph;
  const std::vector<quint32> glyphs = GlyphsOf(font, kFirstIdeograph, kLastIdeograph);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // emplace keeps the first ideograph seen for a glyph, so a glyph shared by several ideographs
    // maps to the lowest code point.
    if (glyphs[i] != 0) ideographOfGlyph.emplace(glyphs[i], char16_t(kFirstIdeograph + i));
  }
  const std::vector<quint32> radicals = GlyphsOf(font, kFirstRadical, kLastRadical);
  for (std::size_t i = 0; i < radicals.size(); ++i) {
    const auto found = ideographOfGlyph.find(radicals[i]);
    if (radicals[i] != 0 && found != ideographOfGlyph.end()) {
      ideographs.emplace(char16_t(kFirstRadical + i), found->second);
    }
  }
  return ideographs;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The character names of one "beginbfrange" … "endbfrange" section are the four-digit
// entries between "[" and "]"; the glyph numbers before them stay.
void RenameInSection(QByteArray& pdf, qsizetype begin, qsizetype end,
                     const std::unordered_map<char16_t, char16_t>& ideographs) {
  bool inNames = false;
  for (qsizetype i = begin; i < end; ++i) {
    const char c = pdf.at(i);
    if (c == '[') inNames = true;
    if (c == ']') inNames = false;
    // An entry must be '<', four characters and '>', with the '>' at i+5 still before the
    // section's end. For example, "<2EDA>" starting at i has its '>' at i+5.
    if (!inNames || c != '<' || i + 5 >= end || pdf.at(i + 5) != '>') continue;
    const QByteArray hex = pdf.mid(i + 1, 4);
    if (!std::all_of(hex.begin(), hex.end(), IsHexDigit)) continue;
    const auto found = ideographs.find(char16_t(hex.toUInt(nullptr, 16)));
    if (found == ideographs.end()) continue;
    // For example, 0x65E5 becomes "65e5", then "65E5". Padding to four digits keeps the
    // replacement exactly four bytes, so the PDF's length never changes.
    const QByteArray name = QByteArray::number(found->second, 16).toUpper().rightJustified(4, '0');
    pdf.replace(i + 1, 4, name);
  }
}

}  // namespace

void NameGlyphsAfterIdeographs(QByteArray& pdf, const QString& family) {
  const std::unordered_map<char16_t, char16_t> ideographs = IdeographsOfRadicals(family);
  // When the font is invalid or no radical shares a glyph with an ideograph, the bytes are left
  // untouched.
  if (ideographs.empty()) return;
  for (qsizetype begin = pdf.indexOf("beginbfrange"); begin >= 0;
       begin = pdf.indexOf("beginbfrange", begin + 1)) {
    const qsizetype end = pdf.indexOf("endbfrange", begin);
    // A section with no closing marker ends the scan, because later matches would run past it.
    if (end < 0) return;
    RenameInSection(pdf, begin, end, ideographs);
  }
}

}  // namespace tandrel::pdf
