#pragma once

#include <QByteArray>
#include <QString>

namespace tandrel::pdf {

// The PDF names every glyph of an embedded font after the first character, in code order,
// that the font draws with it. Chinese fonts draw radicals such as ⻚ (U+2EDA) and ⽇
// (U+2F47) with the very glyphs of 页 and 日, so a reader of the file would take
// "第 1 页" for "第 1 ⻚". Rewrites the glyph names of the PDF's character maps from those
// radicals to the ideographs that `family` draws alike, in place, keeping every byte offset.
void NameGlyphsAfterIdeographs(QByteArray& pdf, const QString& family);

}  // namespace tandrel::pdf
