// Copies of a sheet of sections in one PDF: the layout measured, and the file read back.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "export/PdfLayout.h"
#include "export/SheetWriters.h"
#include "support/SectionedSheets.h"

namespace tandrel {
namespace {

using namespace test_support;
using pdf::LaidOutPage;
using pdf::PdfLayout;
using pdf::PlacedText;
using pdf::TextRole;
using sections::AnswerPlacement;
using sections::SectionedSheet;
using test_support::SectionChoice;
using test_support::SheetOf;
using test_support::ThreeSections;

constexpr double kTolerance = 0.01;  // points

// Builds the font once, on the first call, and every test shares it. The GUI application must
// exist first because fonts need it. When no Chinese family is found, the font is built from an
// empty family name.
const pdf::PdfFont& Font() {
  EnsureGuiApplication();
  static const pdf::PdfFont font(pdf::FindChineseFamily().value_or(QString()));
  return font;
}

// Two copies of a sheet, each with its own exercises and sheet number.
std::vector<SectionedSheet> Copies(const std::vector<SectionChoice>& choices, bool answers,
                                   bool renumberPerPage = false) {
  // The first copy keeps the sheet number SheetOf gives it, which the tests below expect to read
  // "卷号 K7M3Q9TX". The second copy is given its own number so that the two copies can be told
  // apart on every page.
  std::vector<SectionedSheet> copies{SheetOf(choices, 11), SheetOf(choices, 50)};
  copies[1].sheetNumber = "P4W8N2HC";
  for (SectionedSheet& copy : copies) {
    copy.answers = answers;
    copy.renumberPerPage = renumberPerPage;
  }
  return copies;
}

// The pointers point into page.texts, so they are valid only while the layout they came from
// lives.
std::vector<const PlacedText*> TextsOf(const LaidOutPage& page, TextRole role) {
  std::vector<const PlacedText*> texts;
  for (const PlacedText& text : page.texts) {
    if (text.role == role) texts.push_back(&text);
  }
  return texts;
}

// Anything but exactly one sheet number on a page yields a text such as "(0 numbers)". A wrong
// count then shows up as a readable mismatch in the failure message instead of as a crash.
QString SheetNumberOf(const LaidOutPage& page) {
  const auto numbers = TextsOf(page, TextRole::SheetNumber);
  return numbers.size() == 1 ? numbers.front()->text : QString("(%1 numbers)").arg(numbers.size());
}

// Every label ("7.") of the page with the top of its exercise line, top to bottom.
std::vector<std::pair<int, double>> LabelsOf(const LaidOutPage& page) {
  std::vector<std::pair<int, double>> labels;
  for (const PlacedText* label : TextsOf(page, TextRole::Label)) {
    // chopped(1) drops the trailing dot, so a label "7." becomes the number 7.
    labels.emplace_back(label->text.chopped(1).toInt(), label->bounds.top());
  }
  return labels;
}

// Covers all four combinations of answer placement and answers on or off, using two copies of
// three headed sections.
TEST(PdfSheets, CopiesStartOnNewPagesWithTheirAnswersWhereAsked) {
  const QString first = "卷号 K7M3Q9TX";
  const QString second = "卷号 P4W8N2HC";
  for (const AnswerPlacement placement :
       {AnswerPlacement::AfterEachCopy, AnswerPlacement::AfterAllCopies}) {
    for (const bool answers : {false, true}) {
      SCOPED_TRACE(
          std::string(placement == AnswerPlacement::AfterEachCopy ? "after each" : "after all") +
          (answers ? ", answers" : ", no answers"));
      const std::vector<SectionedSheet> copies = Copies(ThreeSections(), answers);
      const PdfLayout layout = pdf::LayOutSheets(copies, placement, Font());

      // The order of the pages: which copy, worksheet or answers.
      std::vector<std::pair<QString, bool>> order;
      for (const LaidOutPage& page : layout.pages)
        order.emplace_back(SheetNumberOf(page), page.answers);
      // Collapses neighbouring pages of the same copy and kind into one entry. For example, pages
      // (K,false),(K,false),(P,false) become (K,false),(P,false), so the check does not depend on
      // how many pages each part fills.
      std::vector<std::pair<QString, bool>> runs;  // consecutive pages of the same kind, once
      for (const auto& kind : order) {
        if (runs.empty() || runs.back() != kind) runs.push_back(kind);
      }
      // Without answers the two worksheets follow each other. AfterEachCopy puts each copy's
      // answers right behind its worksheet, and AfterAllCopies puts both answer parts after both
      // worksheets.
      std::vector<std::pair<QString, bool>> expected = {{first, false}, {second, false}};
      if (answers && placement == AnswerPlacement::AfterEachCopy) {
        expected = {{first, false}, {first, true}, {second, false}, {second, true}};
      } else if (answers) {
        expected = {{first, false}, {second, false}, {first, true}, {second, true}};
      }
      EXPECT_EQ(runs, expected);

      // A copy's worksheet pages are numbered on their own, and so are its answer pages; its
      // first page opens with its first heading.
      std::map<std::pair<QString, bool>, int> pagesOfCopy;
      // Counts the pages of each (copy, kind), which gives the "of N" total that each of its pages
      // must print.
      for (const auto& kind : order) ++pagesOfCopy[kind];
      std::map<std::pair<QString, bool>, int> seen;
      for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        const LaidOutPage& page = layout.pages[p];
        // n is the 1-based position of this page within its own copy and kind. For example, the
        // second answer page of a copy with three answer pages must print "答案 第 2 页 / 共 3 页".
        const int n = ++seen[order[p]];
        const QString expectedNumber =
            QString(page.answers ? "答案 " : "") +
            QString("第 %1 页 / 共 %2 页").arg(n).arg(pagesOfCopy[order[p]]);
        const bool numbered =
            std::any_of(page.texts.begin(), page.texts.end(),
                        [&](const PlacedText& t) { return t.text == expectedNumber; });
        EXPECT_TRUE(numbered) << "page " << p + 1 << " " << expectedNumber.toStdString();
        // Only the first worksheet page of each copy must open with the first heading. Every label
        // there must start below that heading's bottom, allowing kTolerance.
        if (n == 1 && !page.answers) {
          const auto headings = TextsOf(page, TextRole::SectionHeading);
          ASSERT_FALSE(headings.empty()) << "page " << p + 1;
          EXPECT_EQ(headings.front()->text, "一、口算（40题）");
          for (const auto& [label, top] : LabelsOf(page)) {
            EXPECT_GT(top, headings.front()->bounds.bottom() - kTolerance) << label;
          }
        }
      }
    }
  }
}

// A copy of one section without a heading says on every page what it practises, as a single
// worksheet does; a sheet of headed sections leaves that to its headings.
TEST(PdfSheets, ACopyOfOneSectionCarriesItsDescriptionOnEveryPage) {
  // Counts header texts that begin with the description mark. A page should carry exactly one of
  // them, or none.
  const auto descriptionsOn = [](const LaidOutPage& page) {
    return std::count_if(page.texts.begin(), page.texts.end(), [](const PlacedText& text) {
      return text.role == TextRole::Header && text.text.startsWith(QStringLiteral("【说明："));
    });
  };
  const PdfLayout single =
      pdf::LayOutSheets(Copies({{"", 80, 4}}, true), AnswerPlacement::AfterAllCopies, Font());
  // At least four pages ensures the description is checked on more than one page of each part.
  ASSERT_GE(single.pages.size(), 4U);
  for (const LaidOutPage& page : single.pages) EXPECT_EQ(descriptionsOn(page), 1);
  const PdfLayout headed =
      pdf::LayOutSheets(Copies(ThreeSections(), false), AnswerPlacement::AfterAllCopies, Font());
  for (const LaidOutPage& page : headed.pages) EXPECT_EQ(descriptionsOn(page), 0);
}

// Each heading on a line of its own, on the page of its section's first row, and every row of
// a section on one page; the numbers run through the sections of each copy.
TEST(PdfSheets, HeadingsStandAloneOnTheirLineAndRowsStayWhole) {
  std::vector<SectionChoice> sheet = ThreeSections();
  bool headingOpensAPage = false;
  // Longer and longer first sections bring the second heading to every place on a page.
  for (int count = 40; count <= 160; count += 4) {
    sheet[0].count = count;
    const std::vector<SectionedSheet> copies = Copies(sheet, true);
    // Only the first copy is laid out, so labels and headings map to a single run of page indices.
    const PdfLayout layout = pdf::LayOutSheets({copies[0]}, AnswerPlacement::AfterEachCopy, Font());
    SCOPED_TRACE("first section of " + std::to_string(count));

    std::map<int, int> pageOfNumber;
    std::map<std::pair<bool, QString>, int> headingPages;
    std::vector<int> worksheetNumbers;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      const LaidOutPage& page = layout.pages[p];
      const auto labels = LabelsOf(page);
      for (const auto& [label, top] : labels) {
        if (!page.answers) {
          // Worksheet labels are recorded in page order. The comparison with 1..total below
          // therefore checks that numbering runs on across sections without gaps or repeats.
          pageOfNumber[label] = static_cast<int>(p);
          worksheetNumbers.push_back(label);
        }
      }
      // Labels of every section have room for the sheet's largest number.
      for (const PlacedText& text : page.texts) {
        const QRectF& box = text.bounds;
        // Every placed text must lie inside the printable rectangle, with kTolerance of slack on
        // each edge.
        EXPECT_TRUE(box.left() >= layout.printable.left() - kTolerance &&
                    box.right() <= layout.printable.right() + kTolerance &&
                    box.top() >= layout.printable.top() - kTolerance &&
                    box.bottom() <= layout.printable.bottom() + kTolerance)
            << text.text.toStdString() << " leaves the printable area on page " << p + 1;
      }
      for (const PlacedText* heading : TextsOf(page, TextRole::SectionHeading)) {
        headingPages[{page.answers, heading->text}] = static_cast<int>(p);
        // Nothing of an exercise shares the heading's line.
        for (const PlacedText& text : page.texts) {
          // Header and footer texts may share a heading's height, so only exercise texts are
          // checked against it.
          if (&text == heading || text.role == TextRole::Header ||
              text.role == TextRole::SheetNumber) {
            continue;
          }
          // Two texts share a line when their vertical ranges overlap by more than kTolerance.
          // Edges that merely touch do not count.
          const bool sameLine = text.bounds.top() < heading->bounds.bottom() - kTolerance &&
                                heading->bounds.top() < text.bounds.bottom() - kTolerance;
          EXPECT_FALSE(sameLine) << heading->text.toStdString() << " beside "
                                 << text.text.toStdString();
        }
        // A row of exercises follows it on the page.
        const bool followed = std::any_of(labels.begin(), labels.end(), [&](const auto& label) {
          return label.second > heading->bounds.bottom() - kTolerance;
        });
        EXPECT_TRUE(followed) << heading->text.toStdString() << " ends page " << p + 1;
        // A heading whose top is within 120 points of the printable top, on a page after the
        // first, counts as opening a page. The first heading is excluded because it always opens
        // the sheet. At least one count in the loop must produce this case.
        if (heading->bounds.top() < layout.printable.top() + 120 && p > 0 &&
            heading->text != "一、口算（40题）") {
          headingOpensAPage = true;
        }
      }
    }
    // The second and third sections of ThreeSections hold 20 and 12 exercises, so with count 40
    // the worksheet numbers run from 1 to 72.
    const int total = count + 20 + 12;
    std::vector<int> all(static_cast<std::size_t>(total));
    for (int n = 1; n <= total; ++n) all[static_cast<std::size_t>(n - 1)] = n;
    EXPECT_EQ(worksheetNumbers, all);

    // Rows: 4, 3 and 4 across; the numbers of a row share a page.
    int first = 1;
    // Each heading must sit on the same worksheet page as its section's first number. headingPages
    // is keyed by (answers, text), so the answer-page copy of a heading does not overwrite it.
    for (const auto& section : copies[0].sections) {
      const int perRow = section.worksheet.settings.perRow;
      const int sectionCount = static_cast<int>(section.worksheet.exercises.size());
      EXPECT_EQ(headingPages.at({false, QString::fromStdString(section.heading)}),
                pageOfNumber.at(first));
      // This walks each row's first and last number. For example, the second section starts at 41
      // with 20 exercises, 3 across. Its rows are 41–43 and so on up to 59–60, where last is
      // min(62, 61) - 1 = 60.
      for (int row = first; row < first + sectionCount; row += perRow) {
        const int last = std::min(row + perRow, first + sectionCount) - 1;
        EXPECT_EQ(pageOfNumber.at(row), pageOfNumber.at(last)) << "row from " << row;
      }
      first += sectionCount;
    }
    // Three headings, each seen on worksheet and on answer pages, give six distinct keys.
    EXPECT_EQ(headingPages.size(), 6u);
  }
  EXPECT_TRUE(headingOpensAPage);
}

// A heading of the longest kind stays within the margins, set smaller; a short one keeps its
// size.
TEST(PdfSheets, ALongHeadingIsSetSmallerToStayOnThePage) {
  std::vector<SectionChoice> sheet = ThreeSections();
  std::string longest;
  // Builds a heading of the greatest allowed length from one repeated character.
  for (int i = 0; i < sections::kMaxHeadingLength; ++i) longest += "练";
  sheet[1].heading = longest;
  const std::vector<SectionedSheet> copies = Copies(sheet, false);
  const PdfLayout layout = pdf::LayOutSheets({copies[0]}, AnswerPlacement::AfterEachCopy, Font());
  std::map<QString, double> sizes;
  for (const LaidOutPage& page : layout.pages) {
    for (const PlacedText* heading : TextsOf(page, TextRole::SectionHeading)) {
      // The map keeps the size last seen for each heading text. This is enough because a heading
      // keeps the same size wherever it appears.
      sizes[heading->text] = heading->size;
      EXPECT_LE(heading->bounds.right(), layout.printable.right() + kTolerance);
    }
  }
  ASSERT_EQ(sizes.size(), 3u);
  // The long heading must be set smaller than a short one, while the two short headings keep the
  // same size.
  EXPECT_LT(sizes.at(QString::fromStdString(longest)),
            sizes.at(QStringLiteral("一、口算（40题）")));
  EXPECT_EQ(sizes.at(QStringLiteral("一、口算（40题）")),
            sizes.at(QStringLiteral("三、竖式（12题）")));
}

TEST(PdfSheets, NumbersStartAgainInEachSectionOrOnEachPage) {
  const std::vector<SectionChoice> choices = ThreeSections();
  {
    SCOPED_TRACE("per section");
    // With per-section numbering the labels restart at 1 in each section: 1–40, then 1–20, then
    // 1–12.
    const SectionedSheet sheet = SheetOf(choices, 11, sections::Numbering::PerSection);
    const PdfLayout layout = pdf::LayOutSheets({sheet}, AnswerPlacement::AfterEachCopy, Font());
    std::vector<int> numbers;
    for (const LaidOutPage& page : layout.pages) {
      for (const auto& [label, top] : LabelsOf(page)) numbers.push_back(label);
    }
    std::vector<int> expected;
    for (const int count : {40, 20, 12}) {
      for (int n = 1; n <= count; ++n) expected.push_back(n);
    }
    EXPECT_EQ(numbers, expected);
  }
  {
    SCOPED_TRACE("per page");
    SectionedSheet sheet = SheetOf(choices, 11);
    sheet.renumberPerPage = true;
    const PdfLayout layout = pdf::LayOutSheets({sheet}, AnswerPlacement::AfterEachCopy, Font());
    // At least two worksheet pages are needed for a restart at each page to be observable.
    ASSERT_GT(layout.worksheetPages, 1);
    for (const LaidOutPage& page : layout.pages) {
      const auto labels = LabelsOf(page);
      for (std::size_t i = 0; i < labels.size(); ++i) {
        // Labels come in page order, so on each page they must read 1, 2, 3… with no gaps.
        EXPECT_EQ(labels[i].first, static_cast<int>(i) + 1);
      }
    }
  }
}

// The first page of each copy shows its 卷号 beside the name, beside the title when it leaves
// room; nothing of the header meets another text or leaves the page, and the exercises start
// below it, however long the title.
TEST(PdfSheets, TheNumberStandsBesideTheNameOnEachCopysFirstPageWhateverTheTitle) {
  // A title of the greatest allowed length, beside an empty and a short one, tests whether the
  // number still fits beside it.
  const std::string longest(static_cast<std::size_t>(sections::kMaxTitleLength), 'W');
  for (const std::string& title : {std::string(), std::string("期末复习"), longest}) {
    SCOPED_TRACE(title);
    std::vector<SectionedSheet> copies = Copies(ThreeSections(), false);
    for (SectionedSheet& copy : copies) copy.title = title;
    const PdfLayout layout = pdf::LayOutSheets(copies, AnswerPlacement::AfterAllCopies, Font());
    std::set<QString> numbered;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      const LaidOutPage& page = layout.pages[p];
      const auto number = TextsOf(page, TextRole::HeaderNumber);
      const QString foot = SheetNumberOf(page);
      // The footer's sheet number identifies the copy. insert succeeds only the first time that
      // number is met, which marks the copy's first page, the only page that carries the header
      // number.
      const bool first = numbered.insert(foot).second;
      ASSERT_EQ(number.size(), first ? 1U : 0U) << p + 1;
      std::vector<const PlacedText*> header = TextsOf(page, TextRole::Header);
      header.insert(header.end(), number.begin(), number.end());
      double headerBottom = 0;
      for (const PlacedText* text : header) {
        // Texts whose top lies below the printable centre belong to the foot and are left out of
        // the header checks.
        if (text->bounds.top() > layout.printable.center().y()) continue;  // the foot
        headerBottom = std::max(headerBottom, text->bounds.bottom());
        EXPECT_TRUE(layout.printable.contains(text->bounds)) << text->text.toStdString();
        for (const PlacedText* other : header) {
          EXPECT_TRUE(other == text || !other->bounds.intersects(text->bounds))
              << text->text.toStdString() << " meets " << other->text.toStdString();
        }
      }
      if (first) {
        EXPECT_EQ(number.front()->text, foot);
      }
      // Every label must start below the lowest header text. headerBottom stays 0 on pages without
      // a header, so those pages check nothing here.
      for (const auto& [label, top] : LabelsOf(page)) EXPECT_GT(top, headerBottom) << label;
    }
    // Exactly two footer numbers mean both copies were found.
    EXPECT_EQ(numbered.size(), 2U);
  }
}

TEST(PdfSheets, FileCarriesTheSheetNumberAndHeadingsOnEveryPage) {
  const std::vector<SectionedSheet> copies = Copies(ThreeSections(), true);
  QTemporaryDir folder;
  const QString path = folder.filePath("copies.pdf");
  EnsureGuiApplication();
  // SavePdfSheets returns no message on success. The same copies are laid out again so that the
  // page count and sheet numbers read back can be compared with the layout.
  ASSERT_EQ(sections::SavePdfSheets(copies, AnswerPlacement::AfterAllCopies, path), std::nullopt);
  const PdfLayout layout = pdf::LayOutSheets(copies, AnswerPlacement::AfterAllCopies, Font());

  const QStringList pages = PdfPages(path);
  ASSERT_EQ(pages.size(), static_cast<qsizetype>(layout.pages.size()));
  std::map<QString, int> headingCount;
  for (qsizetype p = 0; p < pages.size(); ++p) {
    const QString page = Squeezed(pages[p]);
    // Both the page text and the expected number go through Squeezed, so they are compared in the
    // same form.
    const QString number = Squeezed(SheetNumberOf(layout.pages[static_cast<std::size_t>(p)]));
    EXPECT_TRUE(page.contains(number)) << p + 1 << ": " << pages[p].right(300).toStdString();
    EXPECT_TRUE(page.contains("卷号")) << p + 1;
    for (const char* heading : {"一、口算（40题）", "二、填空（20题）", "三、竖式（12题）"}) {
      headingCount[heading] += static_cast<int>(page.count(Squeezed(heading)));
    }
  }
  // On the worksheet and on the answer pages of both copies.
  for (const auto& [heading, count] : headingCount) EXPECT_EQ(count, 4) << heading.toStdString();
}

TEST(PdfSheets, AMissingFolderLeavesNoFile) {
  EnsureGuiApplication();
  QTemporaryDir folder;
  const QString path = folder.filePath("gone/copies.pdf");
  const std::optional<std::string> failure = sections::SavePdfSheets(
      Copies(ThreeSections(), false), AnswerPlacement::AfterAllCopies, path);
  ASSERT_TRUE(failure);
  // rfind with position 0 matches only at the start, so this checks that the message begins with
  // the missing-folder text.
  EXPECT_EQ(failure->rfind("文件夹不存在：", 0), 0u) << *failure;
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace tandrel
