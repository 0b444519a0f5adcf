#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel::docx {

// Small builders of WordprocessingML: runs, paragraphs, table cells and rows. Sizes are in
// points as callers think of them and written in the units the format takes (half-points for
// fonts, twentieths of a point for lengths).

// `text` safe inside an element or an attribute in quotes: the five special characters as
// entities, and characters that XML 1.0 cannot hold at all left out.
std::string EscapeXml(std::string_view text);

// Twentieths of a point, rounded.
int Twips(double points);

struct RunStyle {
  double size = 12.0;  // points
  bool bold = false;
  bool underline = false;
  double letterSpacing = 0;  // points added after every character
  bool boxed = false;        // a box around the run: a blank among other text
};

// One run of text; spaces at either end are kept.
std::string Run(std::string_view text, const RunStyle& style);
// A text cut into what prints on the line and the fractions that print stacked: "3/4", and a
// mixed number's "1又1/2", whose whole part stands beside its fraction.
struct TextPiece {
  std::string_view text;  // on the line; a mixed number's whole part
  std::string_view numerator;
  std::string_view denominator;
  bool Stacked() const { return !numerator.empty(); }
};
std::vector<TextPiece> SplitFractions(std::string_view text);

// `text` as runs, its fractions stacked as the textbook writes them: each an Office Math
// fraction, numerator over a bar over denominator, a mixed number's whole part beside it. A text
// without fractions is exactly Run's.
std::string RunsStackingFractions(std::string_view text, const RunStyle& style);
// The math elements need their namespace declared on the document's root element.
inline constexpr const char* kMathNamespace =
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";
bool HoldsMath(std::string_view xml);

// A field that Word and other programs fill in when they lay the page out ("PAGE", "NUMPAGES").
std::string FieldRun(std::string_view instruction, const RunStyle& style);
// A run that only moves on to the next tab stop.
std::string TabRun();

enum class Align { Left, Center, Right };

struct ParagraphStyle {
  Align align = Align::Left;
  double lineHeight = 0;  // points, exactly; 0: as the font needs
  bool keepWithNext = false;
  std::string tabs{};  // <w:tabs> contents, from TabStop
  // A box drawn around the paragraph, this far in from the edges of its cell: a blank to write
  // in, apart from its neighbours.
  double boxInset = -1;    // points; below 0: no box
  double rightIndent = 0;  // points kept free at the right, without a box
};
std::string TabStop(std::string_view kind, double position);

std::string Paragraph(const std::string& runs, const ParagraphStyle& style = {});
// A paragraph that ends the page: what follows starts on the next one. It takes almost no room
// on the page it opens.
std::string PageBreak();

// Which edges of a cell have a thin rule.
struct Edges {
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;
  static Edges Box() { return {true, true, true, true}; }
};

struct Cell {
  double width = 0;  // points
  int span = 1;      // grid columns the cell covers
  std::string paragraph{};
  Edges edges{};
  bool top = false;  // its content at the top, not in the middle
};

// A row of cells, exactly `height` points tall, never split across pages.
std::string TableRow(const std::vector<Cell>& cells, double height);
// A table of fixed column widths, centred between the margins or at the left.
std::string Table(const std::vector<double>& columnWidths, const std::string& rows,
                  bool centred = true);

}  // namespace tandrel::docx
