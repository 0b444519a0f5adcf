/*
 * Tests the built-in exercise catalogue and the JSON parser that builds catalogues. BuiltIn loads
 * the catalogue once, and every BuiltInCatalogue test reads its presets from that shared copy. The
 * larger tests draw a thousand exercises per preset with fixed seeds. They check each draw against
 * the test_support readers (Holds, Trivial, Regrouped, EquationReader) rather than against values
 * the generator worked out itself. UnitRules and RevisedVolumes pair preset ids or id prefixes
 * with predicates over drawn exercises, which a single loop then applies. The CatalogueFile tests
 * write JSON by hand and check that each fault yields an error naming both the preset and the
 * problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "generation/Equations.h"
#include "generation/NumberText.h"
#include "generation/WorkedSteps.h"
#include "kinds/Comparisons.h"
#include "kinds/ExerciseSpace.h"
#include "kinds/IndependentCheck.h"
#include "kinds/KindForms.h"
#include "kinds/KindWorksheet.h"
#include "stores/CatalogueFiles.h"
#include "support/EquationCheck.h"

namespace tandrel::kinds {
namespace {

// The function-local static loads the catalogue only on the first call. The EXPECT runs on every
// call, so a load error is reported in every test that uses the catalogue, and those tests then
// work on whatever catalogue came back.
const Catalogue& BuiltIn() {
  static const CatalogueLoad load = LoadBuiltInCatalogue();
  EXPECT_EQ(load.error, "");
  return load.catalogue;
}

// For the one edition filtered on below, and only its older books (Revision::Old), each of the
// eight terms must have at least three presets and exactly one revision sheet.
TEST(BuiltInCatalogue, CoversEveryTermFromGradeOneToFour) {
  const Catalogue& catalogue = BuiltIn();
  for (const char* term : {"一年级上册", "一年级下册", "二年级上册", "二年级下册", "三年级上册",
                           "三年级下册", "四年级上册", "四年级下册"}) {
    SCOPED_TRACE(term);
    // This counts matching presets, not distinct units, so two presets of one unit add two.
    int units = 0;
    int revisionSheets = 0;
    for (const Preset& preset : catalogue.presets) {
      if (preset.edition != "人教版" || preset.revision != Revision::Old || preset.term != term) {
        continue;
      }
      ++units;
      // A revision sheet is recognised only by its unit text; exactly one per term is allowed.
      if (preset.unit == "期末复习") ++revisionSheets;
    }
    EXPECT_GE(units, 3);
    EXPECT_EQ(revisionSheets, 1);
  }
  // These names are searched across every preset of every edition and revision, not only the
  // edition filtered above.
  for (const char* name : {"9加几",
                           "8、7、6加几",
                           "5、4、3、2加几",
                           "十几减9",
                           "十几减8、7、6",
                           "十几减5、4、3、2",
                           "整十数加减整十数",
                           "100以内进位加法（笔算）",
                           "100以内退位减法（笔算）",
                           "连加连减",
                           "加减混合",
                           "表内乘法（2~6）",
                           "表内乘法（7、8、9）",
                           "乘加乘减",
                           "用2~6的乘法口诀求商",
                           "用7、8、9的乘法口诀求商",
                           "有余数的除法",
                           "几百几十加减几百几十",
                           "多位数乘一位数（笔算）",
                           "两位数乘两位数（笔算）",
                           "除数是一位数的除法（笔算）",
                           "三位数乘两位数（笔算）",
                           "除数是两位数的除法（笔算，商是两位数）"}) {
    // The name must match exactly; a preset whose name only contains the text does not count.
    EXPECT_TRUE(std::any_of(catalogue.presets.begin(), catalogue.presets.end(),
                            [name](const Preset& preset) { return preset.name == name; }))
        << name;
  }
  // Find returns null for an unknown id, and the ASSERT stops the test before that pointer is
  // used.
  const Preset* nine = catalogue.Find("rj-1a-9-plus");
  ASSERT_NE(nine, nullptr);
  // The expected title joins edition and term, then " · ", then unit, a full-width colon and the
  // preset name.
  EXPECT_EQ(nine->Title(), "人教版一年级上册 · 20以内的进位加法：9加几");
  // 9 + 2 … 9 + 9 and 2 + 9 … 8 + 9.
  EXPECT_EQ(nine->Space().Count(), 15u);
}

// Each edition's presets are keyed by edition, generation, grade and term ("bsd-2a-…" for
// 北师大版二年级上册, "bsd2-2a-…" for its 新版), and its units stand where its own textbooks put
// them, not where 人教版 does.
TEST(BuiltInCatalogue, EachEditionKeysItsUnitsByGradeAndTerm) {
  // Maps each edition to its id prefix. An edition missing from this map fails the ASSERT below at
  // its first preset.
  const std::map<std::string, std::string> prefixes{
      {"人教版", "rj"}, {"北师大版", "bsd"}, {"苏教版", "sj"}};
  // A term's index in this list sets the grade and half used in the id. For example, index 3 gives
  // grade 3/2+1 = 2 and, being odd, "b-", so an older-book key reads like "bsd-2b-".
  const std::vector<std::string> terms{"一年级上册", "一年级下册", "二年级上册", "二年级下册",
                                       "三年级上册", "三年级下册", "四年级上册", "四年级下册",
                                       "五年级上册", "五年级下册", "六年级上册", "六年级下册"};
  // Collects, per edition, the terms its older books cover. Revised presets are left out because
  // they need not reach every term.
  std::map<std::string, std::set<std::string>> termsOf;
  for (const Preset& preset : BuiltIn().presets) {
    SCOPED_TRACE(preset.id);
    ASSERT_TRUE(prefixes.contains(preset.edition));
    const auto term = std::find(terms.begin(), terms.end(), preset.term);
    ASSERT_NE(term, terms.end());
    const auto index = term - terms.begin();
    const bool revised = preset.revision == Revision::New;
    // A revised preset inserts "2" before the hyphen. So "bsd2-2a-" marks the revised books and
    // "bsd-2a-" the older ones for the same grade and term.
    const std::string key = prefixes.at(preset.edition) + (revised ? "2-" : "-") +
                            std::to_string(index / 2 + 1) + (index % 2 == 0 ? "a-" : "b-");
    EXPECT_TRUE(preset.id.starts_with(key)) << key;
    if (!revised) termsOf[preset.edition].insert(preset.term);
  }
  // Every edition's older books calculate in every term, from whole numbers to fractions and
  // proportions; the revised ones hold the volumes published so far.
  for (const auto& [edition, prefix] : prefixes) {
    SCOPED_TRACE(edition);
    // operator[] creates an empty set for an edition that has no older presets, so every one of
    // its terms fails here instead of the lookup throwing.
    for (const std::string& term : terms) EXPECT_TRUE(termsOf[edition].contains(term)) << term;
  }
  // A preset id paired with the term and unit it must be filed under.
  struct Placed {
    const char* id;
    const char* term;
    const char* unit;
  };
  // Each row pins one preset to the place its own edition gives it. A preset moved to another term
  // or unit fails here even though its id still matches the prefix test above.
  for (const Placed& row :
       std::vector<Placed>{{"bsd-1b-add-carry", "一年级下册", "加与减（三）"},
                           {"bsd-2a-divide-2-5", "二年级上册", "分一分与除法"},
                           {"bsd-3a-brackets", "三年级上册", "混合运算"},
                           {"bsd-4a-square-brackets", "四年级上册", "运算律"},
                           {"bsd-4b-equation-add-sub", "四年级下册", "认识方程"},
                           {"bsd-4b-decimal-times", "四年级下册", "小数乘法"},
                           {"bsd-5a-recurring", "五年级上册", "小数除法"},
                           {"bsd-5b-fraction-different", "五年级下册", "分数加减法"},
                           {"bsd-5b-divide-by-fraction", "五年级下册", "分数除法"},
                           {"bsd-6a-fraction-four-operations", "六年级上册", "分数混合运算"},
                           {"bsd-6a-ratio-simplify", "六年级上册", "比的认识"},
                           {"bsd-6b-proportion", "六年级下册", "比例"},
                           {"sj-1b-add-carry", "一年级下册", "100以内的加法和减法（二）"},
                           {"sj-2a-divide-2-6", "二年级上册", "表内除法（一）"},
                           {"sj-3b-brackets", "三年级下册", "混合运算"},
                           {"sj-4a-square-brackets", "四年级上册", "整数四则混合运算"},
                           {"sj-4b-laws", "四年级下册", "运算律"},
                           {"sj-5a-quotient-round-2", "五年级上册", "小数乘法和除法"},
                           {"sj-5b-equation-brackets", "五年级下册", "简易方程"},
                           {"sj-5b-fraction-mixed", "五年级下册", "分数加法和减法"},
                           {"sj-6a-ratio-simplify", "六年级上册", "分数除法"},
                           {"sj-6a-fraction-four-operations", "六年级上册", "分数四则混合运算"},
                           {"rj-5a-equation-brackets", "五年级上册", "简易方程"},
                           {"rj-6b-proportion", "六年级下册", "比例"}}) {
    SCOPED_TRACE(row.id);
    const Preset* preset = BuiltIn().Find(row.id);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->term, row.term);
    EXPECT_EQ(preset->unit, row.unit);
  }
}

// Decimals, fractions, percentages and ratios are read apart by ExactCatalogueTest: the checks
// here work whole numbers.
bool HasExactKinds(const Preset& preset) {
  // True when any part has exact set. Callers skip the whole preset, not just that part.
  return std::any_of(preset.parts.begin(), preset.parts.end(),
                     [](const ExerciseKind& kind) { return kind.exact.has_value(); });
}

// Builds a repeat-detection key from every number slot, all three signs, the first nested value
// (or -1 when there is none) and the grouping. Two exercises count as the same only when all nine
// entries match.
std::vector<std::int64_t> Key(const Exercise& exercise) {
  const std::int64_t nested = exercise.nested.empty() ? -1 : exercise.nested.front().first;
  return {exercise.numbers[0],
          exercise.numbers[1],
          exercise.numbers[2],
          exercise.numbers[3],
          static_cast<int>(exercise.signs[2]),
          nested,
          static_cast<int>(exercise.signs[0]),
          static_cast<int>(exercise.signs[1]),
          static_cast<int>(exercise.brackets)};
}

// 1000 exercises of every preset, each checked by the independent reading of its kind, the
// table's result against the independently worked value, and no repeat before the preset's
// exercises are used up.
TEST(BuiltInCatalogue, EveryPresetKeepsEveryRuleOverAThousandExercises) {
  // Each whole-number preset is drawn with the same seed, so a failure reproduces on the same
  // exercise index.
  for (const Preset& preset : BuiltIn().presets) {
    SCOPED_TRACE(preset.id);
    if (HasExactKinds(preset)) continue;
    const ExerciseSpace space = preset.Space();
    // Only four numbers may be too many to count: then every one of the thousand is new.
    const bool fourNumbers = space.Parts().front().numbers.size() == 4;
    // Apart from the four-number case, a missing count fails at the next ASSERT, because such a
    // space could not show when its exercises run out.
    const std::optional<std::uint64_t> count =
        fourNumbers ? space.Count().value_or(1000) : space.Count();
    ASSERT_TRUE(count.has_value());
    ASSERT_GT(*count, 0u);
    RandomSource random(2024);
    const std::vector<DrawnExercise> drawn = space.Draw(1000, random);
    ASSERT_EQ(drawn.size(), 1000u);
    // Filling uses the same RandomSource that drew the exercises, so the printed exercises follow
    // from the seed as well.
    const std::vector<tandrel::Exercise> filled = FillExercises(drawn, space.Parts(), random);
    ASSERT_EQ(filled.size(), drawn.size());
    std::set<std::vector<std::int64_t>> seen;
    // Beyond the count, a kind that keeps trivial exercises to a share repeats its plain ones
    // before every trivial one has come.
    std::size_t fresh = std::min<std::uint64_t>(1000, *count);
    // When the space holds fewer than 1000, only exercises that may not repeat early are counted.
    // These are the non-trivial ones, plus every exercise of a kind without a trivialShare. For
    // example, a 15-exercise space with no share gives fresh = 15, as long as its parts share no
    // keys.
    if (*count < 1000) {
      std::set<std::vector<std::int64_t>> plain;
      for (const ExerciseKind& kind : space.Parts()) {
        for (const Exercise& exercise : CollectExercises(kind)) {
          if (!kind.trivialShare || !test_support::Trivial(exercise)) plain.insert(Key(exercise));
        }
      }
      fresh = plain.size();
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Exercise& exercise = drawn[i].exercise;
      std::int64_t value = 0;
      std::int64_t remainder = 0;
      // Holds rereads the exercise against its kind's rules without the generator and writes out
      // the value and any remainder. A false return stops this preset at index i.
      ASSERT_TRUE(test_support::Holds(space.Parts()[drawn[i].part], exercise, &value, &remainder))
          << i;
      // A division with a remainder prints as quotient, "..." and remainder. For example, a
      // quotient of 7 with remainder 2 must print as Digits(7) followed by "..." and Digits(2).
      const std::string expected =
          Digits(value) + (remainder != 0 ? "..." + Digits(remainder) : std::string());
      ASSERT_EQ(ValueText(filled[i].value), expected) << i;
      // The bracket prints against the first number of the step worked first.
      if (exercise.numberCount == 4) {
        // WrittenFour writes the exercise with ASCII signs. Each one is swapped for the program's
        // printed sign so the whole expression can be compared character for character.
        std::string written = test_support::WrittenFour(exercise);
        for (const auto& [ascii, sign] : {std::pair{'+', kPlus}, std::pair{'-', kMinus},
                                          std::pair{'*', kTimes}, std::pair{'/', kDivide}}) {
          for (std::size_t at = written.find(ascii); at != std::string::npos;
               at = written.find(ascii)) {
            written.replace(at, 1, sign);
          }
        }
        ASSERT_EQ(ExpressionText(filled[i]), written) << i;
      }
      // Grouping::Last brackets the last two numbers, so its opening bracket sits on the second
      // number. Every other grouping opens on the first number.
      const int opening = exercise.brackets == Grouping::Last ? kSecondNumber : kFirstNumber;
      // The number's printed part starts with "(" exactly when the exercise has brackets. This
      // catches both a missing bracket and a stray one.
      ASSERT_EQ(PartText(filled[i], opening).starts_with('('), exercise.brackets != Grouping::None)
          << i;
      // A proportion sets the kind's numbers out as its terms (EquationsHoldAtTheirSolutions).
      const bool proportion =
          filled[i].equation && filled[i].equation->shape == EquationShape::Proportion;
      // Apart from proportions, each printed number must equal the drawn whole number in the same
      // slot.
      for (int n = 0; n < exercise.numberCount && !proportion; ++n) {
        ASSERT_EQ(filled[i].numbers[static_cast<std::size_t>(n)],
                  ExactNumber::Whole(exercise.numbers[static_cast<std::size_t>(n)]))
            << i;
      }
      // Only the first fresh draws must be unique; after that the space may have run out and
      // repeats are allowed.
      if (i < fresh) {
        ASSERT_TRUE(seen.insert(Key(exercise)).second) << "repeat at " << i;
      }
    }
  }
}

// A thousand exercises of a preset, each with its worked value.
struct DrawnWithValue {
  // The drawn exercise with the value and remainder that Holds worked out independently. Both stay
  // 0 if Holds fails.
  Exercise exercise;
  std::int64_t value = 0;
  std::int64_t remainder = 0;
};

std::vector<DrawnWithValue> ThousandOf(const Preset& preset) {
  const ExerciseSpace space = preset.Space();
  // Seed 77 differs from the seed used in the thousand-exercise test, so these predicates see a
  // different sample of each preset.
  RandomSource random(77);
  std::vector<DrawnWithValue> drawn;
  for (const DrawnExercise& item : space.Draw(1000, random)) {
    // Only the exercise is given here; Holds fills in value and remainder on the next line. EXPECT
    // is used instead of ASSERT so a failing draw is still kept and checked by the caller's rule.
    DrawnWithValue worked{item.exercise};
    EXPECT_TRUE(test_support::Holds(space.Parts()[item.part], item.exercise, &worked.value,
                                    &worked.remainder));
    drawn.push_back(worked);
  }
  return drawn;
}

// Inclusive at both ends: Between(11, 11, 19) holds.
bool Between(std::int64_t value, std::int64_t low, std::int64_t high) {
  return value >= low && value <= high;
}
// The second sign is checked only when the exercise has more than two numbers. This lets a rule
// with a default second sign of Add also accept one-step exercises.
bool Signs(const Exercise& e, Operation first, Operation second = Operation::Add) {
  return e.signs[0] == first && (e.numberCount == 2 || e.signs[1] == second);
}
// Counts the columns Regrouped marks for a sum (add true) or a difference of the two numbers. Zero
// means no column regroups.
std::size_t RegroupedColumns(std::int64_t left, std::int64_t right, bool add) {
  const std::vector<bool> columns = test_support::Regrouped(left, right, add);
  return static_cast<std::size_t>(std::count(columns.begin(), columns.end(), true));
}

// What each unit's exercises look like in the textbook, checked on a thousand drawn ones:
// every exercise keeps `every`; `some`, when given, is met by at least one (a number or form
// the unit must not leave out).
struct UnitRule {
  // Preset id, followed by the unit that preset must be filed under.
  const char* id;
  const char* unit;
  std::function<bool(const DrawnWithValue&)> every;
  // An empty some means there is nothing that must turn up; the test then starts with seen set to
  // true.
  std::function<bool(const DrawnWithValue&)> some;
};

std::vector<UnitRule> UnitRules() {
  using O = Operation;
  // Shorthand for the i-th drawn number, so a predicate can read like n(d, 0) <= 10.
  const auto n = [](const DrawnWithValue& d, int i) {
    return d.exercise.numbers[static_cast<std::size_t>(i)];
  };
  return {
      {"rj-1a-within-10",
       "6~10的认识和加减法",
       [n](const auto& d) { return n(d, 0) <= 10 && n(d, 1) <= 10 && d.value <= 10; },
       {}},
      {"rj-1a-chain-10", "6~10的认识和加减法",
       [n](const auto& d) {
         // Both signs must match (all additions or all subtractions). Every number stays within
         // ten, and some chain must start at 10.
         return n(d, 0) <= 10 && d.value <= 10 && d.exercise.signs[0] == d.exercise.signs[1];
       },
       [n](const auto& d) { return n(d, 0) == 10; }},
      {"rj-1a-mixed-10", "6~10的认识和加减法",
       [](const auto& d) { return d.exercise.signs[0] != d.exercise.signs[1]; },
       [n](const auto& d) { return n(d, 0) == 10; }},
      {"rj-1a-teen-plain",
       "11~20各数的认识",
       [n](const auto& d) {
         // A teen and a one-step result within 11 to 19, with no regrouped column. For example,
         // 12+5=17 passes, while 15−7 regroups its units and fails.
         return Between(n(d, 0), 11, 19) && Between(d.value, 11, 19) &&
                RegroupedColumns(n(d, 0), n(d, 1), d.exercise.signs[0] == O::Add) == 0;
       },
       {}},
      {"rj-2a-add-carry",
       "100以内的加法和减法（二）",
       [n](const auto& d) {
         // Every sum must carry in at least one column and stay within 100, so 23+45 is never
         // drawn.
         return RegroupedColumns(n(d, 0), n(d, 1), true) >= 1 && d.value <= 100;
       },
       {}},
      {"rj-2a-times-2-6", "表内乘法（一）",
       [n](const auto& d) {
         // Both factors are at most 6, and the larger is at least 2, which rules out 1×1. The some
         // check requires a 6 to appear as a factor.
         return Signs(d.exercise, O::Multiply) && n(d, 0) <= 6 && n(d, 1) <= 6 &&
                std::max(n(d, 0), n(d, 1)) >= 2;
       },
       [n](const auto& d) { return n(d, 0) == 6 || n(d, 1) == 6; }},
      {"rj-2a-times-plus",
       "表内乘法（一）",
       [n](const auto& d) {
         // A product of two factors from 2 to 6, followed by the second step, with the result kept
         // within 100.
         return d.exercise.signs[0] == O::Multiply && Between(n(d, 0), 2, 6) &&
                Between(n(d, 1), 2, 6) && d.value <= 100;
       },
       {}},
      {"rj-2a-times-7-9",
       "表内乘法（二）",
       [n](const auto& d) {
         // The larger factor must be 7, 8 or 9, so products only from the earlier tables are
         // excluded.
         return std::max(n(d, 0), n(d, 1)) >= 7 && std::max(n(d, 0), n(d, 1)) <= 9;
       },
       {}},
      {"rj-2b-divide-2-6",
       "表内除法（一）",
       [n](const auto& d) {
         // An exact division by 2 to 6 with a quotient of 1 to 6, for example 30÷5=6.
         return Between(n(d, 1), 2, 6) && Between(d.value, 1, 6) && d.remainder == 0;
       },
       {}},
      {"rj-2b-divide-7-9", "表内除法（二）",
       [n](const auto& d) {
         // Either the divisor or the quotient reaches 7, and both stay within 9. The some check
         // needs a divisor below 7, such as 42÷6=7, so the unit's facts are reached from both
         // sides.
         return std::max(n(d, 1), d.value) >= 7 && n(d, 1) <= 9 && d.value <= 9 && d.remainder == 0;
       },
       [n](const auto& d) { return n(d, 1) < 7; }},
      {"rj-2b-mixed",
       "混合运算",
       [](const auto& d) { return !test_support::Trivial(d.exercise) && d.value <= 100; },
       {}},
      // Products from the times tables only: 13×(40−37) is not one.
      {"rj-2b-brackets", "混合运算",
       [n](const auto& d) {
         // When the first sign multiplies, the first number is one factor and value divided by it
         // is the other. For example, 3×(10−4)=18 gives 18/3=6, within the tables.
         const auto& signs = d.exercise.signs;
         if (signs[0] == O::Multiply) return n(d, 0) <= 9 && d.value / n(d, 0) <= 9;
         // When the product comes second, the third number is the factor checked against the
         // table.
         if (signs[1] == O::Multiply) return n(d, 2) <= 9 && d.value / n(d, 2) <= 9;
         return true;
       },
       [](const auto& d) { return d.exercise.signs[0] == O::Multiply; }},
      {"rj-2b-same-level",
       "混合运算",
       [n](const auto& d) {
         // Times-then-divide keeps its intermediate product within 81. Divide-then-times keeps its
         // dividend within 81. For example, 8×9÷6 has product 72.
         const bool timesThenDivide =
             Signs(d.exercise, O::Multiply, O::Divide) && n(d, 0) * n(d, 1) <= 81;
         const bool divideThenTimes = Signs(d.exercise, O::Divide, O::Multiply) && n(d, 0) <= 81;
         return (timesThenDivide || divideThenTimes) && d.value <= 81;
       },
       {}},
      {"rj-2b-hundreds", "万以内数的认识",
       [n](const auto& d) { return n(d, 0) % 100 == 0 && n(d, 1) % 100 == 0 && d.value <= 10000; },
       [n](const auto& d) { return n(d, 0) % 1000 == 0 && n(d, 1) < 1000; }},
      {"rj-3a-hundreds-tens",
       "万以内的加法和减法（一）",
       [n](const auto& d) { return n(d, 0) % 100 != 0 && n(d, 1) % 100 != 0 && n(d, 1) % 10 == 0; },
       {}},
      {"rj-3a-add-three-digit-plain",
       "万以内的加法和减法（二）",
       [n](const auto& d) { return RegroupedColumns(n(d, 0), n(d, 1), true) == 0; },
       {}},
      {"rj-3a-add-three-digit-once", "万以内的加法和减法（二）",
       [n](const auto& d) {
         // Exactly one regrouped column with a sum within 999. The some check needs the units to
         // add below 10, such as 254+163, so the carry must fall in the tens or hundreds.
         return RegroupedColumns(n(d, 0), n(d, 1), true) == 1 && d.value <= 999;
       },
       [n](const auto& d) { return (n(d, 0) % 10 + n(d, 1) % 10) < 10; }},
      {"rj-3a-add-four-digit-sum",
       "万以内的加法和减法（二）",
       [](const auto& d) { return Between(d.value, 1000, 1998); },
       {}},
      {"rj-3a-sub-three-digit-plain",
       "万以内的加法和减法（二）",
       [n](const auto& d) { return RegroupedColumns(n(d, 0), n(d, 1), false) == 0 && d.value > 0; },
       {}},
      {"rj-3a-sub-zero-middle",
       "万以内的加法和减法（二）",
       [n](const auto& d) {
         // A three-digit minuend with a 0 in its tens digit and at least two regrouped columns.
         // For example, 305−128 borrows across the 0.
         return n(d, 0) / 10 % 10 == 0 && Between(n(d, 0), 100, 999) &&
                RegroupedColumns(n(d, 0), n(d, 1), false) >= 2;
       },
       {}},
      {"rj-3a-sub-three-digit-once",
       "万以内的加法和减法（二）",
       [n](const auto& d) { return RegroupedColumns(n(d, 0), n(d, 1), false) == 1; },
       {}},
      {"rj-3a-times-one-digit-mental", "多位数乘一位数",
       [n](const auto& d) {
         // The first factor is a whole number of tens and the second a single digit from 2 to 9.
         // The some check needs a first factor of at least 100, such as 300×3.
         return (n(d, 0) % 10 == 0 || n(d, 0) % 100 == 0) && Between(n(d, 1), 2, 9);
       },
       [n](const auto& d) { return n(d, 0) >= 100; }},
      // One table fact worked on tens or hundreds: 560÷8 from 56÷8, never 830÷2 or 440÷8.
      {"rj-3b-divide-mental", "除数是一位数的除法",
       [n](const auto& d) {
         // The quotient is either a whole ten from 10 to 90 or a whole hundred, with an exact
         // divisor from 2 to 9. So 420÷6=70 passes, while a quotient such as 415 fails both tests.
         const bool tens = d.value % 10 == 0 && Between(d.value, 10, 90);
         return Between(n(d, 1), 2, 9) && d.remainder == 0 && (tens || d.value % 100 == 0);
       },
       [](const auto& d) { return d.value >= 100; }},
      {"rj-3b-times-two-digit-mental",
       "两位数乘两位数",
       [n](const auto& d) { return n(d, 1) % 10 == 0 && n(d, 0) < 100; },
       {}},
      {"rj-4a-divide-two-digit-mental",
       "除数是两位数的除法",
       [n](const auto& d) {
         // Whole tens divided by whole tens, exactly, with a one-digit quotient from 2 to 9. For
         // example, 240÷30=8.
         return n(d, 0) % 10 == 0 && n(d, 1) % 10 == 0 && Between(d.value, 2, 9) &&
                d.remainder == 0;
       },
       {}},
      {"rj-4b-add-laws", "运算定律",
       [n](const auto& d) {
         // Two additions in which either the second and third numbers, or the first and third,
         // make a whole hundred. The some check needs the first-and-third pairing, such as
         // 64+27+36, so reordering is practised and not only regrouping.
         return Signs(d.exercise, O::Add, O::Add) &&
                ((n(d, 1) + n(d, 2)) % 100 == 0 || (n(d, 0) + n(d, 2)) % 100 == 0);
       },
       [n](const auto& d) { return (n(d, 1) + n(d, 2)) % 100 != 0; }},
      {"rj-4b-sub-laws",
       "运算定律",
       [n](const auto& d) {
         // Two subtractions whose subtrahends make a whole hundred, for example 500−63−37.
         return Signs(d.exercise, O::Subtract, O::Subtract) && (n(d, 1) + n(d, 2)) % 100 == 0;
       },
       {}},
      {"rj-4b-div-laws",
       "运算定律",
       [n](const auto& d) {
         // The two divisors multiply to a whole hundred, and the quotient times both divisors
         // gives back the dividend, so the chain divides exactly. For example, 3200÷25÷4=32.
         return Signs(d.exercise, O::Divide, O::Divide) && (n(d, 1) * n(d, 2)) % 100 == 0 &&
                d.value * n(d, 1) * n(d, 2) == n(d, 0);
       },
       {}},
      {"rj-4b-mul-commute",
       "运算定律",
       [n](const auto& d) {
         // The first and third factors make a whole hundred, as in 25×7×4, so moving them together
         // is worth it.
         return Signs(d.exercise, O::Multiply, O::Multiply) && (n(d, 0) * n(d, 2)) % 100 == 0;
       },
       {}},
  };
}

// For each rule: the preset exists, sits in its unit, every one of a thousand draws keeps every,
// and at least one draw meets some.
TEST(BuiltInCatalogue, EveryUnitDrawsWhatItsTextbookExercisesShow) {
  for (const UnitRule& rule : UnitRules()) {
    SCOPED_TRACE(rule.id);
    const Preset* preset = BuiltIn().Find(rule.id);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->unit, rule.unit);
    bool seen = !rule.some;
    for (const DrawnWithValue& drawn : ThousandOf(*preset)) {
      const auto& n = drawn.exercise.numbers;
      // The message prints three number slots even for two-number exercises, to show the failing
      // draw.
      ASSERT_TRUE(rule.every(drawn)) << n[0] << " " << n[1] << " " << n[2];
      if (rule.some && rule.some(drawn)) seen = true;
    }
    EXPECT_TRUE(seen);
  }
}

// The revised books (新版) moved units between terms, and their presets follow: on a thousand
// drawn exercises of each whole-number preset of a volume ("bsd2-1a-"), every one keeps
// `every` and some one meets `some`; the volume's kinds are read for what it must hold
// (`someKind`) or leave out (`noKind`).
struct RevisedVolume {
  // An id prefix that selects every preset of one revised volume, such as "bsd2-1a-".
  const char* prefix;
  std::function<bool(const DrawnWithValue&)> every;
  std::function<bool(const DrawnWithValue&)> some;
  // Read over the kinds, not over drawn exercises. At least one kind of the volume must meet
  // someKind, and noKind must hold for none of them. Either may be empty to skip that check.
  std::function<bool(const ExerciseKind&)> someKind;
  std::function<bool(const ExerciseKind&)> noKind;
};

std::vector<RevisedVolume> RevisedVolumes() {
  using O = Operation;
  // Shorthand for the i-th drawn number.
  const auto n = [](const DrawnWithValue& d, int i) {
    return d.exercise.numbers[static_cast<std::size_t>(i)];
  };
  // True only for a one-step exercise of exactly two numbers with the given sign.
  const auto two = [](const DrawnWithValue& d, O sign) {
    return d.exercise.numberCount == 2 && d.exercise.signs[0] == sign;
  };
  // 9＋4, 13－5: what 20以内的进位加法 and 退位减法 practise.
  const auto pastTen = [n, two](const DrawnWithValue& d) {
    // Two one-digit addends that cross ten, for example 8+5=13.
    return two(d, O::Add) && n(d, 0) <= 9 && n(d, 1) <= 9 && d.value > 10;
  };
  const auto backPastTen = [n, two](const DrawnWithValue& d) {
    // A teen less a single digit larger than the teen's units, which forces a borrow. For example,
    // in 15−7 the 7 is larger than 5.
    return two(d, O::Subtract) && Between(n(d, 0), 11, 19) && n(d, 1) <= 9 &&
           n(d, 1) > n(d, 0) % 10;
  };
  // Every number of the exercise and its value must stay within top. For example, within(d, 10)
  // rejects 6+7 because its value is 13.
  const auto within = [n](const DrawnWithValue& d, std::int64_t top) {
    for (int i = 0; i < d.exercise.numberCount; ++i) {
      if (n(d, i) > top) return false;
    }
    return d.value <= top;
  };
  // A written-form kind of a single addition whose second number starts at 10 or more, that is, a
  // two-digit sum set out in columns.
  const auto writtenTwoDigitSum = [](const ExerciseKind& kind) {
    return kind.form == PracticeForm::Written && kind.steps.size() == 1 &&
           kind.steps[0] == std::vector{O::Add} && kind.numbers[1].range.low >= 10;
  };
  // Any kind made of a single division step, whatever its numbers.
  const auto divides = [](const ExerciseKind& kind) {
    return kind.steps.size() == 1 && kind.steps[0] == std::vector{O::Divide};
  };
  const auto equation = [](const ExerciseKind& kind) { return kind.equation.has_value(); };
  // An empty function skips that check. With both every and some empty, the volume's exercises are
  // not drawn at all; only its kinds are read.
  return {
      // 北师大版 and 苏教版 count only to 10 (苏教版 to 十几加减几) in 一上; carrying past ten
      // waits for 一下.
      {"bsd2-1a-", [within](const auto& d) { return within(d, 10); }, {}, {}, {}},
      {"sj2-1a-",
       [within, pastTen, backPastTen](const auto& d) {
         // Teens are allowed, but no exercise may cross ten in either direction.
         return within(d, 19) && !pastTen(d) && !backPastTen(d);
       },
       [n](const auto& d) { return n(d, 0) == 10; },
       {},
       {}},
      {"bsd2-1b-", {}, pastTen, {}, {}},
      {"sj2-1b-", {}, backPastTen, {}, {}},
      // 人教版 writes two-digit sums in columns in 一下, divides by the tables in 二上, adds
      // three-digit numbers in 二下 and puts brackets in 三上.
      {"rj2-1b-", [within](const auto& d) { return within(d, 100); }, {}, writtenTwoDigitSum, {}},
      {"rj2-2a-", {}, [two](const auto& d) { return two(d, O::Divide) && d.value <= 9; }, {}, {}},
      {"rj2-2b-", {}, [n](const auto& d) { return n(d, 0) >= 100 && n(d, 1) >= 100; }, {}, {}},
      {"rj2-3a-", {}, [](const auto& d) { return d.exercise.brackets != Grouping::None; }, {}, {}},
      // 多位数乘两位数 takes in 两位数乘两位数; no two-digit divisors in this volume.
      {"rj2-4a-", {}, [n](const auto& d) { return n(d, 0) < 100 && n(d, 1) > 10; }, {}, divides},
      {"bsd2-4a-", {}, {}, {}, divides},
      // No 解方程 and no 比 in the revised 五上 and 六上.
      {"rj2-5a-", {}, {}, {}, equation},
      {"sj2-5a-", {}, {}, {}, equation},
      {"rj2-6a-",
       {},
       {},
       {},
       [](const ExerciseKind& kind) { return kind.exact && kind.exact->ratio; }},
  };
}

TEST(BuiltInCatalogue, RevisedVolumesHoldTheUnitsTheirBooksMovedThere) {
  // Each volume must match at least one preset. Its flags begin true for any check left empty, so
  // only checks that were set can fail.
  for (const RevisedVolume& volume : RevisedVolumes()) {
    SCOPED_TRACE(volume.prefix);
    bool seen = !volume.some;
    bool kindSeen = !volume.someKind;
    int presets = 0;
    for (const Preset& preset : BuiltIn().presets) {
      if (!preset.id.starts_with(volume.prefix)) continue;
      SCOPED_TRACE(preset.id);
      ++presets;
      // Every preset under a revised prefix must carry Revision::New; an older preset that shares
      // the prefix fails here.
      EXPECT_EQ(preset.revision, Revision::New);
      for (const ExerciseKind& kind : preset.parts) {
        // noKind is checked on every part of every matching preset, exact ones included.
        if (volume.noKind) {
          EXPECT_FALSE(volume.noKind(kind));
        }
        if (volume.someKind && volume.someKind(kind)) kindSeen = true;
      }
      // Presets with exact kinds are read only through the kind checks above. Drawing happens only
      // when there is a predicate for it to feed.
      if (HasExactKinds(preset) || !(volume.every || volume.some)) continue;
      for (const DrawnWithValue& drawn : ThousandOf(preset)) {
        const auto& n = drawn.exercise.numbers;
        // With no every check, each draw passes, and the loop only looks for some.
        ASSERT_TRUE(!volume.every || volume.every(drawn)) << n[0] << " " << n[1] << " " << n[2];
        if (volume.some && volume.some(drawn)) seen = true;
      }
    }
    EXPECT_GT(presets, 0);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(kindSeen);
  }
}

// Units practised both ways have a preset for each, told apart by name.
TEST(BuiltInCatalogue, MentalAndWrittenPresetsOfOneUnitAreNamedApart) {
  // Each pair is the mental and the written preset of one unit. Both must be filed under the same
  // unit, and their names must contain 口算 and 笔算 respectively.
  for (const auto& [mental, written] : std::vector<std::pair<const char*, const char*>>{
           {"rj-3a-times-one-digit-mental", "rj-3a-times-one-digit"},
           {"rj-3b-divide-mental", "rj-3b-divide-one-digit"},
           {"rj-3b-times-two-digit-mental", "rj-3b-times-two-digit"},
           {"rj-4a-three-by-two-mental", "rj-4a-three-by-two"},
           {"rj-4a-divide-two-digit-mental", "rj-4a-divide-two-digit-1"}}) {
    SCOPED_TRACE(mental);
    const Preset* byHeart = BuiltIn().Find(mental);
    const Preset* onPaper = BuiltIn().Find(written);
    ASSERT_TRUE(byHeart != nullptr && onPaper != nullptr);
    EXPECT_EQ(byHeart->unit, onPaper->unit);
    EXPECT_NE(byHeart->name.find("口算"), std::string::npos) << byHeart->name;
    EXPECT_NE(onPaper->name.find("笔算"), std::string::npos) << onPaper->name;
  }
}

// Only a unit about them (0的运算) may draw trivial exercises freely; every other kind that can
// draw one declares a share, and a thousand exercises of it keep that share.
TEST(BuiltInCatalogue, TrivialExercisesKeepToTheirKindsShare) {
  // Skipped: revision sheets, the one preset whose name is 0的运算, and presets with exact kinds.
  for (const Preset& preset : BuiltIn().presets) {
    if (preset.unit == "期末复习" || preset.name == "0的运算" || HasExactKinds(preset)) continue;
    for (std::size_t part = 0; part < preset.parts.size(); ++part) {
      SCOPED_TRACE(preset.id + " part " + std::to_string(part + 1));
      const ExerciseKind& kind = preset.parts[part];
      // A kind without a trivialShare must contain no trivial exercise at all. This is checked by
      // walking every exercise it can make.
      if (!kind.trivialShare) {
        // A space too large to walk cannot show it has none: it must declare a share.
        ASSERT_TRUE(Enumerable(kind));
        const std::vector<Exercise> all = CollectExercises(kind);
        EXPECT_EQ(std::count_if(all.begin(), all.end(), test_support::Trivial), 0);
        continue;
      }
      // Draws from a space of this one kind, so the share is measured for the kind, not diluted by
      // its preset's other parts.
      RandomSource random(303);
      const std::vector<DrawnExercise> drawn = ExerciseSpace({kind}).Draw(1000, random);
      ASSERT_EQ(drawn.size(), 1000u);
      // Counted with the same Trivial reader that the unit rules use.
      const auto trivial = std::count_if(drawn.begin(), drawn.end(), [](const DrawnExercise& d) {
        return test_support::Trivial(d.exercise);
      });
      // The share of a thousand, rounded down; never more, since every kind has enough plain
      // exercises to fill the rest.
      EXPECT_LE(trivial, static_cast<long>(*kind.trivialShare * 1000 + 1e-9));
    }
  }
}

// The value of a written side, worked left to right as a child reads a one-step expression.
std::int64_t SideValue(const std::vector<ExactNumber>& numbers, const std::vector<Sign>& signs) {
  // Works strictly left to right on the numbers' units, ignoring precedence. For example, 2+3×4
  // gives 20. It only fits a side of one step, or steps written in working order.
  std::int64_t value = numbers.at(0).units;
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    const std::int64_t next = numbers[i].units;
    switch (signs.at(i - 1)) {
      case Sign::Plus:
        value += next;
        break;
      case Sign::Minus:
        value -= next;
        break;
      case Sign::Times:
        value *= next;
        break;
      case Sign::Divide:
        // A division must come out exact; otherwise the comparison test is reading a side it
        // cannot value.
        EXPECT_EQ(value % next, 0);
        value /= next;
        break;
      // Neither a missing sign nor a ratio sign can occur between two numbers of a compared side.
      case Sign::None:
      case Sign::Ratio:
        ADD_FAILURE();
        break;
    }
  }
  return value;
}

// Gives the full-width relation sign the printed answer must show. For example, 7 and 9 give "＜".
const char* RelationBetween(std::int64_t left, std::int64_t right) {
  if (left == right) return "＝";
  return left > right ? "＞" : "＜";
}

// Over each comparison preset: the relation the key prints holds between the two sides as
// written, the right side keeps to its rule, every relation comes up and "＝" often enough to
// be worth thinking about; the sheet shows the circle and stays in rows.
TEST(BuiltInCatalogue, ComparisonsHoldTheirRelation) {
  // within is the largest difference allowed between the two sides. rightNumbers is 1 when the
  // right side is a number and 2 when it is an expression.
  struct Case {
    const char* id;
    std::int64_t within;
    std::size_t rightNumbers;
  };
  const std::vector<Case> cases{
      {"rj-1a-compare", 2, 1},        {"rj-1b-compare", 2, 1},
      {"rj-1b-compare-100", 10, 1},   {"rj-2a-compare-times", 9, 2},
      {"rj-2b-compare-divide", 3, 2}, {"rj-2b-compare-divide-divide", 2, 2}};
  // The first part of each preset is the kind whose result rule and compare settings are checked
  // below.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.id);
    const auto preset = std::find_if(BuiltIn().presets.begin(), BuiltIn().presets.end(),
                                     [&row](const Preset& p) { return p.id == row.id; });
    ASSERT_NE(preset, BuiltIn().presets.end());
    const ExerciseKind& kind = preset->parts.at(0);
    // Vertical is requested on purpose: a comparison sheet must ignore it and stay in rows.
    WorksheetSettings layout;
    layout.problemCount = 30;
    layout.vertical = true;
    std::map<std::string, int> relations;
    std::set<std::string> lefts;
    int sheets = 0;
    // Ten sheets from seeds 1 to 10. Odd seeds force the written form on every part and even seeds
    // keep the preset's own forms, and both must still come out as rows.
    for (std::uint64_t seed = 1; seed <= 10; ++seed, ++sheets) {
      // Vertical forms asked of the sheet, or a written form of the kind: rows all the same.
      const ExerciseSpace space =
          seed % 2 == 0 ? preset->Space()
                        : ExerciseSpace(WithForm(preset->parts, PracticeForm::Written));
      // Each sheet has 30 exercises, so the ten sheets give the 300 relations counted below.
      const GeneratedWorksheet sheet = KindWorksheet(space, preset->name, layout, seed);
      EXPECT_TRUE(sheet.descriptionText.ends_with(",比较大小"));
      EXPECT_FALSE(sheet.settings.vertical);
      // Left sides are compared for repeats within one sheet only; the set is cleared before each
      // sheet.
      lefts.clear();
      for (const tandrel::Exercise& exercise : sheet.exercises) {
        ASSERT_TRUE(exercise.comparison.has_value());
        const Comparison& right = *exercise.comparison;
        ASSERT_EQ(right.numbers.size(), row.rightNumbers);
        const std::int64_t leftValue = SideValue(exercise.numbers, exercise.signs);
        const std::int64_t rightValue = SideValue(right.numbers, right.signs);
        // The two sides stay close, so the relation needs working out rather than a glance. For
        // example, within 2 allows 8+5 against 14 but not against 20.
        EXPECT_LE(std::abs(leftValue - rightValue), row.within);
        // A number is one the unit knows: within the kind's results.
        if (row.rightNumbers == 1 && kind.result) {
          EXPECT_TRUE(kind.result->Holds(rightValue)) << rightValue;
        }
        // The printed answer is the relation the independently worked values give.
        EXPECT_EQ(AnswerText(exercise), RelationBetween(leftValue, rightValue));
        // The equals slot of the printed exercise holds the relation rather than a value.
        EXPECT_EQ(PartText(exercise, kEquals), AnswerText(exercise));
        EXPECT_EQ(exercise.form, PracticeForm::Row);
        // The right side must not repeat the left expression exactly; otherwise every such
        // exercise would be "＝" with nothing to work.
        EXPECT_FALSE(right.numbers == exercise.numbers && right.signs == exercise.signs);
        ++relations[AnswerText(exercise)];
        std::string left;
        // Builds the printed left side from the parts numbered kFirstNumber through kSecondNumber.
        for (int part = kFirstNumber; part <= kSecondNumber; ++part)
          left += PartText(exercise, part);
        EXPECT_TRUE(lefts.insert(left).second) << "repeat " << left;
      }
    }
    // Every left-hand side finds a right-hand side.
    RandomSource random(7);
    // Every exercise the kind can make must have at least one right side that DrawComparison can
    // find, so no left side is left without a partner.
    for (const Exercise& left : CollectExercises(kind)) {
      std::int64_t value = 0;
      ASSERT_TRUE(test_support::Holds(kind, left, &value));
      EXPECT_TRUE(DrawComparison(*kind.compare, left, value, kind.result, random).has_value())
          << Key(left).at(0) << " " << Key(left).at(1);
    }
    // Each exercise counts toward exactly one relation, so the three counts sum to 30 exercises
    // per sheet over the sheets drawn.
    const int total = relations["＞"] + relations["＜"] + relations["＝"];
    EXPECT_EQ(total, 30 * sheets);
    // With 300 relations, "＞" and "＜" each need more than 30 and "＝" more than 50, so none of the
    // three is rare.
    for (const char* relation : {"＞", "＜"})
      EXPECT_GT(relations[relation], total / 10) << relation;
    EXPECT_GT(relations["＝"], total / 6);
  }
}

// Wraps preset text (one preset, or several joined by commas) in a single edition and term, so a
// test can supply just the preset.
CatalogueLoad ParseOnePreset(const std::string& preset) {
  const std::string json = R"({"editions": [{"edition": "人教版", "terms": [{"term": "一年级上册",
      "presets": [)" + preset +
                           "]}]}]}";
  return ParseCatalogue(json);
}

// Every equation preset: 1000 exercises, each printed equation holding at its answer and at no
// other number near it, every solving line holding too, the last one the answer, read apart
// from the program; the sheet solves them under "解：" and says so.
TEST(BuiltInCatalogue, EquationsHoldAtTheirSolutions) {
  int presets = 0;
  for (const Preset& preset : BuiltIn().presets) {
    // Only presets whose every part is an equation kind are checked; a preset that mixes in other
    // kinds is skipped.
    const bool equations = std::all_of(preset.parts.begin(), preset.parts.end(),
                                       [](const ExerciseKind& kind) { return kind.equation; });
    if (!equations) continue;
    SCOPED_TRACE(preset.id);
    ++presets;
    WorksheetSettings layout;
    layout.problemCount = 1000;
    // Seed 7 and the preset's full title, with 1000 exercises on one sheet.
    const GeneratedWorksheet sheet = KindWorksheet(preset.Space(), preset.Title(), layout, 7);
    ASSERT_EQ(sheet.exercises.size(), 1000u);
    // The first part's proportion flag sets the wording for the whole sheet.
    EXPECT_TRUE(sheet.descriptionText.ends_with(
        preset.parts.front().equation->proportion ? ",解比例" : ",解方程"));
    for (const tandrel::Exercise& exercise : sheet.exercises) {
      ASSERT_TRUE(exercise.equation.has_value());
      ASSERT_TRUE(SetOutAsStepLines(exercise));
      using test_support::EquationReader;
      // The solution is the number in the blank's slot, read as printed text, so the reader parses
      // exactly what the child sees.
      const std::string solution =
          NumberText(exercise.numbers.at(static_cast<std::size_t>(exercise.blank)));
      // value() throws if the printed solution does not parse, which ends this test with an error.
      const EquationReader::Fraction x = EquationReader::Number(solution).value();
      const std::string equation = EquationText(exercise);
      ASSERT_EQ(EquationReader::HoldsAt(equation, x), true) << equation;
      // x+1 is built as a fraction: (top+bottom)/bottom. For example, x = 3/4 gives 7/4. The
      // equation must fail there, so it cannot hold at every number.
      ASSERT_EQ(EquationReader::HoldsAt(equation, {x.top + x.bottom, x.bottom}), false) << equation;
      const std::vector<std::string> lines = StepLineTexts(exercise);
      // Each solving line must also hold at the solution, so no step of the working can be false.
      for (const std::string& line : lines) {
        ASSERT_EQ(EquationReader::HoldsAt(line, x), true) << equation << " " << line;
      }
      // The working ends with "x＝" and the printed solution, and that line is also the printed
      // answer.
      ASSERT_EQ(lines.back(), "x＝" + solution) << equation;
      ASSERT_EQ(AnswerText(exercise), lines.back());
    }
  }
  // At least six equation presets must be found; this catches a filter that silently matched
  // nothing.
  EXPECT_GE(presets, 6);
}

// Each case is a preset with one fault. The load must fail, the error must name the preset by id
// and state the problem, and no presets may be kept.
TEST(CatalogueFile, ABrokenEntryIsAnErrorThatNamesIt) {
  // The shared opening of each broken preset; every case completes the object with its own fields
  // and closing brace.
  const std::string head = R"({"id": "broken", "unit": "单元", "name": "名称", )";
  struct Case {
    const char* name;
    std::string preset;
    const char* problem;
  };
  // Each problem text is matched as a substring of the error. A case therefore passes as long as
  // the message contains it, whatever other text is around it.
  const std::vector<Case> cases{
      {"unknown_sign",
       head +
           R"("kind": {"signs": [["*"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "运算符号“*”无效"},
      {"numbers_do_not_fit_steps",
       head + R"("kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 9}]}})",
       "numbers 需要比 signs 多一项"},
      {"range_upside_down",
       head +
           R"("kind": {"signs": [["+"]], "numbers": [{"from": 9, "to": 1}, {"from": 1, "to": 9}]}})",
       "from 大于 to"},
      {"quotient_in_steps_of_nothing",
       head +
           R"("kind": {"signs": [["÷"]], "numbers": [{"from": 1, "to": 81}, {"from": 1, "to": 9}], "quotient": {"from": 1, "to": 9, "multipleOf": 0}}})",
       "multipleOf 要大于 0"},
      {"misspelt_rule",
       head +
           R"("kind": {"signs": [["+"]], "carr": {"units": "must"}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "未知的字段“carr”"},
      {"unknown_rule_value",
       head +
           R"("kind": {"signs": [["+"]], "carry": {"units": "always"}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "units 的值“always”无效"},
      {"remainder_without_division",
       head +
           R"("kind": {"signs": [["×"]], "remainder": "must", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "余数只能用于两个数的除法"},
      {"number_too_large",
       head +
           R"("kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 90000000}, {"from": 1, "to": 9}]}})",
       "需要 0 到 1000000 之间的整数"},
      {"four_numbers_in_rows",
       head +
           R"("kind": {"signs": [["+"], ["+"], ["+"]], "brackets": "a(bc)d", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "四个数的题只用脱式计算"},
      {"four_numbers_written",
       head +
           R"("form": "vertical", "kind": {"signs": [["+"], ["+"], ["+"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "四个数的题只用脱式计算"},
      {"square_inside_round",
       head +
           R"("form": "steps", "kind": {"signs": [["+"], ["+"], ["+"]], "brackets": "([ab]c)d", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "小括号要写在中括号里面"},
      {"square_alone",
       head +
           R"("form": "steps", "kind": {"signs": [["+"], ["+"], ["+"]], "brackets": "[ab]cd", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "中括号要括住一对小括号"},
      {"letters_out_of_order",
       head +
           R"("form": "steps", "kind": {"signs": [["+"], ["+"], ["+"]], "brackets": "[b(ac)]d", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "brackets 需要用 a、b、c、d 按顺序"},
      {"unknown_brackets",
       head +
           R"("kind": {"signs": [["+"], ["×"]], "brackets": "middle", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "brackets 的值“middle”无效，可用：first、last"},
      {"brackets_with_two_numbers",
       head +
           R"("kind": {"signs": [["+"]], "brackets": "first", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "brackets 只能用于三个数的题"},
      {"no_kind", head + R"("unitless": 1})", "未知的字段“unitless”"},
      {"share_above_one",
       head +
           R"("kind": {"signs": [["+"]], "trivialShare": 1.5, "numbers": [{"from": 0, "to": 9}, {"from": 0, "to": 9}]}})",
       "trivialShare 需要 0 到 1 之间的数"},
      {"round_pair_of_two_numbers",
       head +
           R"("kind": {"signs": [["+"]], "roundPair": {"numbers": [1, 2], "multipleOf": 10}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "roundPair 需要三个数的题里的两个位置"},
      {"round_pair_out_of_place",
       head +
           R"("kind": {"signs": [["+"], ["+"]], "roundPair": {"numbers": [2, 4], "multipleOf": 10}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "roundPair 需要三个数的题里的两个位置"},
      {"leaving_out_every_number",
       head +
           R"("kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 9, "notMultipleOf": 1}, {"from": 1, "to": 9}]}})",
       "notMultipleOf 至少是 2"},
      {"compare_with_one_number_of_an_expression",
       head +
           R"("kind": {"signs": [["+"]], "compare": {"within": 2, "signs": ["×"], "numbers": [{"from": 1, "to": 9}]}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "compare 右边是算式时需要 signs 和两个 numbers"},
      {"compare_within_nothing",
       head +
           R"("kind": {"signs": [["+"]], "compare": {"within": 0}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "within 至少是 1"},
      {"compare_as_a_word",
       head +
           R"("kind": {"signs": [["+"]], "compare": "number", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "compare 需要一个对象"},
      {"compare_with_a_blank",
       head +
           R"("kind": {"signs": [["+"]], "blank": "anyNumber", "compare": {"within": 2}, "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "compare 的题比较的是得数"},
      {"mix_of_a_missing_preset", head + R"("mix": ["nowhere"]})", "mix 里的“nowhere”不存在"},
      {"unknown_form",
       head +
           R"("form": "column", "kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "form 的值“column”无效，可用：rows、vertical、steps"},
      {"steps_with_two_numbers",
       head +
           R"("kind": {"signs": [["+"]], "form": "steps", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "脱式计算要分步计算，只能用于三个数的题（或带括号的题）"},
      {"preset_steps_reach_a_two_number_part", head + R"("form": "steps", "parts": [
           {"signs": [["+"], ["-"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]},
           {"signs": [["+"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}]})",
       "只能用于三个数的题"},
      {"blank_at_a_missing_third_number",
       head +
           R"("kind": {"signs": [["+"]], "blank": "third", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "空在第三个数，但这里的题只有两个数"},
      {"fill_in_written_in_columns",
       head +
           R"("form": "vertical", "kind": {"signs": [["+"]], "blank": "second", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "填空题只以横式出题，竖式计算只用于计算题"},
      {"equation_in_rows",
       head +
           R"("kind": {"equation": "linear", "form": "rows", "signs": [["+"]], "blank": "first", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "解方程、解比例写成“解：”和解题步骤"},
      {"equation_without_an_unknown",
       head +
           R"("kind": {"equation": "linear", "signs": [["+"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "未知数 x 要放在一个数的位置"},
      {"equation_unknown_outside_the_first_step",
       head +
           R"("kind": {"equation": "linear", "signs": [["×"], ["+", "×"]], "blank": "third", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "x 要在先算的一步里"},
      {"proportion_of_a_sum",
       head +
           R"("kind": {"equation": "a:b=x:c", "signs": [["+"], ["÷"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "解比例的题型要写 signs [[\"×\"], [\"÷\"]]"},
      {"unknown_equation_shape",
       head +
           R"("kind": {"equation": "a:b", "signs": [["×"], ["÷"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "equation 的值“a:b”无效"},
      {"missing_name",
       R"({"id": "broken", "unit": "单元", "kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}})",
       "缺少文字字段“name”"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const CatalogueLoad load = ParseOnePreset(row.preset);
    // The message names the preset by its id, which is "broken" in every case.
    EXPECT_TRUE(load.error.find("题目模板“broken”") != std::string::npos) << load.error;
    EXPECT_TRUE(load.error.find(row.problem) != std::string::npos) << load.error;
    // One broken preset rejects the whole load, so no partial catalogue is returned.
    EXPECT_TRUE(load.catalogue.presets.empty());
  }
}

TEST(CatalogueFile, NotJsonAndRepeatedIdsAreErrors) {
  // Truncated JSON fails before any preset is read, with a message that starts with the parse
  // error.
  EXPECT_TRUE(ParseCatalogue("{ \"editions\": [").error.starts_with("题目模板文件不是有效的 JSON"));
  // A misspelt "presets" leaves editions with nothing in them (found by fuzz_preset_files).
  EXPECT_TRUE(
      ParseCatalogue(
          R"({"editions": [{"edition": "人教版", "terms": [{"term": "一年级上册", "prese-s": []}]}]})")
          .error.find("没有题目模板") != std::string::npos);
  // A valid preset. Pasting it twice in one term gives two presets with the same id.
  const std::string nine =
      R"({"id": "twice", "unit": "u", "name": "n", "kind": {"signs": [["+"]], "numbers": [{"only": [9]}, {"from": 1, "to": 9}]}})";
  EXPECT_TRUE(ParseOnePreset(nine + "," + nine).error.find("id 与前面的题目模板重复") !=
              std::string::npos);
  // Several files read as one: an error names its file, and an id is unique across them.
  const std::string edition =
      R"({"editions": [{"edition": "北师大版", "terms": [{"term": "一年级上册", "presets": [)" +
      nine + "]}]}]}";
  // Across several files, the error is prefixed with the name of the file that failed and a
  // full-width colon.
  EXPECT_TRUE(ParseCatalogues({{"presets.json", edition}, {"presets-sj.json", "{ \"editions\": ["}})
                  .error.starts_with("presets-sj.json：题目模板文件不是有效的 JSON"));
  // Ids are unique across all files, not only within one file.
  EXPECT_TRUE(ParseCatalogues({{"presets.json", edition}, {"presets-bsd.json", edition}})
                  .error.find("id 与前面的题目模板重复") != std::string::npos);
  // A single valid file loads with no error and exactly one preset.
  const CatalogueLoad both = ParseCatalogues({{"presets.json", edition}});
  EXPECT_EQ(both.error, "");
  EXPECT_EQ(both.catalogue.presets.size(), 1u);
}

// The form of a preset reaches its kinds without one of their own and every exercise they
// make; the blank stands at the number the kind names; a revision sheet keeps its sources' forms.
TEST(CatalogueFile, FormsAndBlanksReachTheExercises) {
  // The columns preset sets vertical, and its second part overrides that with steps. The second
  // preset puts a blank in rows, plain sets no form, and review mixes columns in while setting
  // steps itself.
  const std::string json = R"({"editions": [{"edition": "人教版", "terms": [{"term": "四年级下册",
    "presets": [
      {"id": "columns", "unit": "u", "name": "n", "form": "vertical", "parts": [
        {"signs": [["+"]], "numbers": [{"from": 10, "to": 99}, {"from": 10, "to": 99}]},
        {"signs": [["+"], ["×"]], "form": "steps",
         "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]}]},
      {"id": "second", "unit": "u", "name": "n", "form": "rows",
       "kind": {"signs": [["-"]], "blank": "second", "numbers": [{"from": 10, "to": 19}, {"from": 1, "to": 9}]}},
      {"id": "plain", "unit": "u", "name": "n",
       "kind": {"signs": [["+"]], "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]}},
      {"id": "review", "unit": "期末复习", "name": "n", "form": "steps", "mix": ["columns"]}]}]}]})";
  const CatalogueLoad load = ParseCatalogue(json);
  ASSERT_EQ(load.error, "");
  struct Case {
    const char* id;
    // One form per part, where nullopt means the part has no form of its own.
    std::vector<std::optional<PracticeForm>> forms;  // of the parts
    std::string description;
    // The index of the blank number, or -1 for none.
    int blank;
  };
  // The review entry expects its source's forms, not the steps it names itself. The plain entry's
  // part keeps no form of its own.
  const std::vector<Case> cases{
      {"columns", {PracticeForm::Written, PracticeForm::StepLines}, "竖式计算、脱式计算", -1},
      {"second", {PracticeForm::Row}, "填空题", 1},
      {"plain", {std::nullopt}, "计算题", -1},
      {"review", {PracticeForm::Written, PracticeForm::StepLines}, "竖式计算、脱式计算", -1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.id);
    const Preset* preset = load.catalogue.Find(row.id);
    ASSERT_NE(preset, nullptr);
    ASSERT_EQ(preset->parts.size(), row.forms.size());
    for (std::size_t i = 0; i < row.forms.size(); ++i)
      EXPECT_EQ(preset->parts[i].form, row.forms[i]);
    WorksheetSettings layout;
    layout.problemCount = 30;
    layout.vertical = true;  // the sheet's vertical forms give way to a kind's own form
    const GeneratedWorksheet sheet = KindWorksheet(preset->Space(), "T", layout, 7);
    EXPECT_EQ(sheet.descriptionText, "T," + row.description);
    for (const tandrel::Exercise& exercise : sheet.exercises) {
      // A three-number exercise comes from the last part, and any other from the first. This works
      // because the presets here hold at most one part of each size.
      const std::optional<PracticeForm> own =
          row.forms[exercise.numbers.size() == 3 ? row.forms.size() - 1 : 0];
      // A kind's own form wins unless it is Row or missing; then the sheet's vertical setting
      // applies. For example, the plain preset's nullopt expects Vertical.
      const PracticeForm expected =
          own && *own != PracticeForm::Row ? *own : PracticeForm::Vertical;
      EXPECT_EQ(exercise.form, expected);
      EXPECT_EQ(exercise.blank, row.blank);
    }
  }
}

// Another edition is one more block of data.
TEST(CatalogueFile, AnotherEditionNeedsOnlyData) {
  const std::string json = R"({"editions": [
    {"edition": "北师大版", "terms": [{"term": "二年级上册", "presets": [
      {"id": "bsd-2a-times-2-5", "unit": "2~5的乘法口诀", "name": "2~5的乘法口诀",
       "parts": [{"signs": [["×"]], "numbers": [{"from": 2, "to": 5}, {"from": 1, "to": 9}]},
                 {"signs": [["×"]], "numbers": [{"from": 1, "to": 9}, {"from": 2, "to": 5}]}]},
      {"id": "bsd-2a-review", "unit": "期末复习", "name": "复习", "mix": ["bsd-2a-times-2-5"]}]}]}]})";
  const CatalogueLoad load = ParseCatalogue(json);
  ASSERT_EQ(load.error, "");
  // The preset is found by id from a second edition's data alone, with no code added for that
  // edition.
  const Preset* preset = load.catalogue.Find("bsd-2a-times-2-5");
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->Title(), "北师大版二年级上册 · 2~5的乘法口诀：2~5的乘法口诀");
  // 4 × 9 + 9 × 4 less the 16 products of two factors from 2 to 5.
  EXPECT_EQ(preset->Space().Count(), 56u);
  // The revision sheet only mixes in the one preset, so it has the same 56 exercises.
  EXPECT_EQ(load.catalogue.Find("bsd-2a-review")->Space().Count(), 56u);
}

// A revised edition (新版) is an edition of its own in the lists, beside its older books, and
// its sheets say so; the older books' sheets stay as they were, and an edition of one
// generation keeps its plain name.
TEST(CatalogueFile, EachGenerationOfAnEditionIsListedApart) {
  // Builds one edition block. The revision text, including its trailing comma, is inserted before
  // "terms", or left empty to omit the field.
  const auto edition = [](const std::string& name, const std::string& revision,
                          const std::string& id) {
    return R"({"edition": ")" + name + "\", " + revision +
           R"( "terms": [{"term": "一年级上册", "presets": [
      {"id": ")" +
           id + R"(", "unit": "加法", "name": "9加几", "kind": {"signs": [["+"]],
       "numbers": [{"only": [9]}, {"from": 2, "to": 9}]}}]}]})";
  };
  // One edition appears as both an older and a revised generation, and a second edition appears
  // only as older books.
  const std::string editions = edition("人教版", "", "rj") + ',' +
                               edition("人教版", R"("revision": "新版",)", "rj2") + ',' +
                               edition("苏教版", R"("revision": "旧版",)", "sj");
  const CatalogueLoad load = ParseCatalogue(R"({"editions": [)" + editions + "]}");
  ASSERT_EQ(load.error, "");
  struct Listed {
    const char* id;
    const char* caption;
    const char* title;
  };
  // Where an edition has two generations, each caption names its generation, but only the revised
  // one's title does. The edition with a single generation keeps its plain name in both, even
  // though it sets "旧版".
  for (const Listed& row :
       {Listed{"rj", "人教版（旧版）", "人教版一年级上册 · 加法：9加几"},
        Listed{"rj2", "人教版（新版）", "人教版（新版）一年级上册 · 加法：9加几"},
        Listed{"sj", "苏教版", "苏教版一年级上册 · 加法：9加几"}}) {
    SCOPED_TRACE(row.id);
    const Preset* preset = load.catalogue.Find(row.id);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(load.catalogue.EditionCaption(*preset), row.caption);
    EXPECT_EQ(preset->Title(), row.title);
  }
  // A revision value other than the two allowed ones is an error naming the edition, and the whole
  // message must match exactly.
  const CatalogueLoad misspelt =
      ParseCatalogue(R"({"editions": [)" + edition("人教版", R"("revision": "新",)", "rj") + "]}");
  EXPECT_EQ(misspelt.error, "版本“人教版”：revision 只能是“旧版”或“新版”");
}

}  // namespace
}  // namespace tandrel::kinds
