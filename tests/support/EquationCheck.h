/*
 * Reads printed equation lines on its own and checks them in exact rational arithmetic. HoldsAt
 * splits a line at its single full-width equals sign. It evaluates each side, or each of a
 * proportion's four terms, with x replaced by a given value, then compares the results. Evaluation
 * turns the text into tokens with Tokens, which adds the implied multiplications, and then Parser
 * reads sums of products with brackets. ProportionExercise builds a four-term proportion Exercise
 * whose blank is the chosen term.
 */
#pragma once

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/Exercise.h"

namespace tandrel::test_support {

// A printed equation or solving line read apart from the program: "3x＋5－5＝20－5",
// "3(x＋2)÷3＝15÷3", "6x＝42×9", "3∶4＝x∶12", "0.5x＝3". A number, "x" or ")" right before "x"
// or "(" multiplies; a decimal and ÷ are exact (fractions); a proportion holds when its outer
// terms' product equals its inner terms'.
class EquationReader {
 public:
  // A rational number. Values built through Reduced keep bottom positive and in lowest terms; the
  // default is 0/1.
  struct Fraction {
    std::int64_t top = 0;
    std::int64_t bottom = 1;
  };

  // A whole number or a decimal as printed: "72", "3.25".
  static std::optional<Fraction> Number(std::string_view text) {
    // x is passed as 0/1 because a plain number holds no x. Only a single number token is
    // accepted: "3.25" gives 13/4, while "3＋1" gives three tokens and returns nothing.
    const std::optional<std::vector<Token>> tokens = Tokens(text, {});
    if (!tokens || tokens->size() != 1 || tokens->front().kind != Kind::Number) return std::nullopt;
    return tokens->front().value;
  }

  // Whole-number shortcut: x becomes x/1.
  static std::optional<bool> HoldsAt(const std::string& line, std::int64_t x) {
    return HoldsAt(line, Fraction{x, 1});
  }

  // Whether the line holds with x = `x`; nothing when it does not read as an equation.
  static std::optional<bool> HoldsAt(const std::string& line, Fraction x) {
    // The equals sign is the multi-byte full-width "＝". A line with none, or with two or more, is
    // not an equation.
    const std::size_t equals = line.find("＝");
    if (equals == std::string::npos || line.find("＝", equals + 1) != std::string::npos) {
      return std::nullopt;
    }
    const std::string left = line.substr(0, equals);
    const std::string right = line.substr(equals + std::string("＝").size());
    // A line is read as a proportion only when its left side contains "∶", and the right side must
    // then contain one too. For "3∶4＝x∶12" at x = 9, the outer terms give 3 × 12 = 36 and the
    // inner terms 4 × 9 = 36, so it holds. A second "∶" on one side is left inside a term, where
    // Tokens rejects it.
    const std::size_t ratio = left.find("∶");
    if (ratio != std::string::npos) {
      const std::size_t other = right.find("∶");
      if (other == std::string::npos) return std::nullopt;
      const auto a = Value(left.substr(0, ratio), x);
      const auto b = Value(left.substr(ratio + std::string("∶").size()), x);
      const auto c = Value(right.substr(0, other), x);
      const auto d = Value(right.substr(other + std::string("∶").size()), x);
      if (!a || !b || !c || !d) return std::nullopt;
      return Same(Times(*a, *d), Times(*b, *c));
    }
    const auto l = Value(left, x);
    const auto r = Value(right, x);
    if (!l || !r) return std::nullopt;
    return Same(*l, *r);
  }

 private:
  // Moves the sign to the top, then divides by std::gcd, which works on absolute values. For
  // example, (6, −4) becomes (−6, 4) and then −3/2. A zero gcd only occurs for 0/0, which is
  // turned into 0/1 so nothing divides by zero.
  static Fraction Reduced(std::int64_t top, std::int64_t bottom) {
    if (bottom < 0) top = -top, bottom = -bottom;
    const std::int64_t divisor = std::gcd(top, bottom);
    return divisor == 0 ? Fraction{0, 1} : Fraction{top / divisor, bottom / divisor};
  }
  static Fraction Times(Fraction a, Fraction b) {
    return Reduced(a.top * b.top, a.bottom * b.bottom);
  }
  // Compares by cross-multiplying, so the two fractions need not be reduced first.
  static bool Same(Fraction a, Fraction b) { return a.top * b.bottom == b.top * a.bottom; }

  enum class Kind { Number, Plus, Minus, Times, Divide, Open, Close };
  struct Token {
    Kind kind;
    Fraction value;
  };

  // Turns text into tokens with x already replaced by its value. Any character that is not a
  // digit, ".", "x" or one of the listed signs makes the whole text unreadable. That includes
  // spaces, ASCII "+" and "-", and "∶".
  static std::optional<std::vector<Token>> Tokens(std::string_view text, Fraction x) {
    static const std::vector<std::pair<std::string_view, Kind>> kSigns{
        {"＋", Kind::Plus},  {"－", Kind::Minus}, {"×", Kind::Times},
        {"÷", Kind::Divide}, {"(", Kind::Open},   {")", Kind::Close}};
    std::vector<Token> tokens;
    // Used only for x. A number, another x or ")" before it adds an implied ×, so "3x" reads as 3
    // × x and "xx" as x × x.
    const auto operand = [&](Fraction value) {
      // A number, x or ")" before x or "(" multiplies.
      if (!tokens.empty() &&
          (tokens.back().kind == Kind::Number || tokens.back().kind == Kind::Close)) {
        tokens.push_back({Kind::Times, {}});
      }
      tokens.push_back({Kind::Number, value});
    };
    std::size_t i = 0;
    while (i < text.size()) {
      // Digits after a point multiply bottom by 10 each: "3.25" builds 325/100, which Reduced
      // turns into 13/4. A second point rejects the text, and a leading "." is not a digit, so it
      // falls through to the sign search and is rejected there.
      if (text[i] >= '0' && text[i] <= '9') {
        Fraction number{0, 1};
        bool point = false;
        while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
          if (text[i] == '.') {
            if (point) return std::nullopt;
            point = true;
            ++i;
            continue;
          }
          number.top = number.top * 10 + (text[i++] - '0');
          if (point) number.bottom *= 10;
        }
        // A literal number is pushed without the implied-× rule. So "x2" or ")2" leaves two
        // operands in a row, and Value rejects the leftover token.
        tokens.push_back({Kind::Number, Reduced(number.top, number.bottom)});
        continue;
      }
      if (text[i] == 'x') {
        operand(x);
        ++i;
        continue;
      }
      bool matched = false;
      for (const auto& [sign, kind] : kSigns) {
        if (text.substr(i, sign.size()) != sign) continue;
        // A "(" right after a number or ")" also gets an implied ×: "3(x＋2)" reads as 3 × (x ＋ 2).
        if (kind == Kind::Open && !tokens.empty() &&
            (tokens.back().kind == Kind::Number || tokens.back().kind == Kind::Close)) {
          tokens.push_back({Kind::Times, {}});
        }
        tokens.push_back({kind, {}});
        i += sign.size();
        matched = true;
        break;
      }
      if (!matched) return std::nullopt;
    }
    return tokens;
  }

  // Sum of products, left to right, brackets first.
  struct Parser {
    // Holds a reference, so the token vector must outlive the parser; Value keeps both in the same
    // scope.
    const std::vector<Token>& tokens;
    std::size_t at = 0;
    // Set on a missing operand, an unexpected token, a missing ")" or a zero divisor. Once it is
    // set, the returned value means nothing and Value discards it.
    bool failed = false;

    Fraction Sum() {
      Fraction value = Product();
      while (at < tokens.size() &&
             (tokens[at].kind == Kind::Plus || tokens[at].kind == Kind::Minus)) {
        const bool plus = tokens[at++].kind == Kind::Plus;
        const Fraction next = Product();
        // a/b ± c/d = (a·d ± c·b)/(b·d), reduced after each step. "＋" and "－" bind more loosely
        // than × and ÷ because Product is read first.
        value = Reduced(value.top * next.bottom + (plus ? 1 : -1) * next.top * value.bottom,
                        value.bottom * next.bottom);
      }
      return value;
    }
    Fraction Product() {
      Fraction value = Operand();
      while (at < tokens.size() &&
             (tokens[at].kind == Kind::Times || tokens[at].kind == Kind::Divide)) {
        const bool times = tokens[at++].kind == Kind::Times;
        const Fraction next = Operand();
        // Division multiplies by the reciprocal. A zero divisor would give a zero bottom, so it is
        // flagged here.
        if (!times && next.top == 0) failed = true;
        value =
            times ? Times(value, next) : Reduced(value.top * next.bottom, value.bottom * next.top);
      }
      return value;
    }
    // An operand is either a number token or a bracketed sum. There is no unary minus, so a side
    // starting with "－" fails.
    Fraction Operand() {
      if (at >= tokens.size()) {
        failed = true;
        return {};
      }
      const Token token = tokens[at++];
      if (token.kind == Kind::Number) return token.value;
      if (token.kind != Kind::Open) {
        failed = true;
        return {};
      }
      const Fraction inside = Sum();
      // The ")" is consumed only when present; otherwise failed is set and the bracket's value is
      // still returned to the caller.
      if (at >= tokens.size() || tokens[at++].kind != Kind::Close) failed = true;
      return inside;
    }
  };

  // Empty text, such as the left side of "＝5", gives nothing. So do tokens left over after a
  // complete sum, such as in "3)".
  static std::optional<Fraction> Value(const std::string& text, Fraction x) {
    const std::optional<std::vector<Token>> tokens = Tokens(text, x);
    if (!tokens || tokens->empty()) return std::nullopt;
    Parser parser{*tokens};
    const Fraction value = parser.Sum();
    if (parser.failed || parser.at != tokens->size()) return std::nullopt;
    return value;
  }
};

// A proportion of four terms, the one at `unknown` (0 to 3) the unknown x.
inline tandrel::Exercise ProportionExercise(const std::vector<std::int64_t>& terms, int unknown) {
  // unknown must index terms, because the answer is the term at that place. Each term becomes a
  // whole ExactNumber, the blank is the unknown's place, and the form is StepLines with a
  // Proportion equation shape.
  tandrel::Exercise exercise;
  for (const std::int64_t term : terms) exercise.numbers.push_back(ExactNumber::Whole(term));
  exercise.blank = unknown;
  exercise.value = ExerciseValue::Whole(terms[static_cast<std::size_t>(unknown)]);
  exercise.form = PracticeForm::StepLines;
  exercise.equation = Equation{EquationShape::Proportion};
  return exercise;
}

}  // namespace tandrel::test_support
