#include "generation/Equations.h"

#include <algorithm>
#include <cstddef>

#include "generation/ExactArithmetic.h"
#include "generation/WorkedSteps.h"

namespace tandrel {

namespace {

// A linear equation's left-hand side as the tree it is worked in: a leaf is a number's place,
// a step joins two nodes with a sign.
struct Node {
  int place = -1;  // a leaf's number place; -1 for a step
  Sign sign = Sign::None;
  int left = -1;
  int right = -1;
  bool bracketed = false;
};

class LeftSide {
 public:
  explicit LeftSide(const Exercise& exercise)
      : m_exercise(exercise),
        m_decimals(std::none_of(
            exercise.numbers.begin(), exercise.numbers.end(),
            [](const ExactNumber& number) { return number.kind == NumberKind::Fraction; })) {
    const auto sign = [&](int index) { return exercise.signs[static_cast<std::size_t>(index)]; };
    for (int place = 0; place < exercise.NumberCount(); ++place) m_nodes.push_back({place});
    if (exercise.NumberCount() == 2) {
      m_root = Join(0, sign(0), 1, false);
    } else if (SecondStepFirst(exercise)) {
      m_root = Join(0, sign(0), Join(1, sign(1), 2, BracketsAround(1, 2)), false);
    } else {
      m_root = Join(Join(0, sign(0), 1, BracketsAround(0, 1)), sign(1), 2, false);
    }
  }

  int Root() const { return m_root; }
  const Node& At(int node) const { return m_nodes[static_cast<std::size_t>(node)]; }
  bool IsLeaf(int node) const { return At(node).place >= 0; }

  bool HoldsUnknown(int node) const {
    const Node& n = At(node);
    if (n.place >= 0) return n.place == m_exercise.blank;
    return HoldsUnknown(n.left) || HoldsUnknown(n.right);
  }

  // The node's value, exact, written as a worked step writes it: 4.2－1.2 is "3", 3÷0.5 is "6";
  // among fractions, a fraction.
  ExactNumber Value(int node) const {
    const Node& n = At(node);
    if (n.place >= 0) return m_exercise.numbers[static_cast<std::size_t>(n.place)];
    const Result<ExactNumber> value = Apply(n.sign, Value(n.left), Value(n.right));
    // The generators keep every step of an equation they set within range.
    return value ? Simplest(*value, m_decimals) : ExactNumber::Whole(0);
  }

  // The node as written; `wrapped` keeps the brackets around it.
  std::string Text(int node, bool wrapped = true) const {
    const Node& n = At(node);
    if (n.place >= 0) {
      return n.place == m_exercise.blank
                 ? std::string(kUnknown)
                 : NumberText(m_exercise.numbers[static_cast<std::size_t>(n.place)]);
    }
    const std::string text = Product(n.left, n.sign, n.right);
    return n.bracketed && wrapped ? "(" + text + ")" : text;
  }

  // `left sign right`, a number times the unknown or a bracket holding it without its sign.
  std::string Product(int left, Sign sign, int right) const {
    const bool implicit = sign == Sign::Times && IsLeaf(left) && !HoldsUnknown(left) &&
                          HoldsUnknown(right) && (IsLeaf(right) || At(right).bracketed);
    return Text(left) + (implicit ? "" : SignText(sign)) + Text(right);
  }

 private:
  int Join(int left, Sign sign, int right, bool bracketed) {
    m_nodes.push_back({-1, sign, left, right, bracketed});
    return static_cast<int>(m_nodes.size()) - 1;
  }

  bool BracketsAround(int first, int last) const {
    for (const Brackets& brackets : m_exercise.brackets) {
      if (brackets.first == first && brackets.last == last) return true;
    }
    return false;
  }

  const Exercise& m_exercise;
  bool m_decimals;  // no number is a fraction: a worked value whose decimal ends is written so
  std::vector<Node> m_nodes;
  int m_root = -1;
};

Sign Inverse(Sign sign) {
  switch (sign) {
    case Sign::Plus:
      return Sign::Minus;
    case Sign::Minus:
      return Sign::Plus;
    case Sign::Times:
      return Sign::Divide;
    case Sign::Divide:
      return Sign::Times;
    case Sign::Ratio:
    case Sign::None:
      break;
  }
  return Sign::None;
}

std::string Line(const std::string& left, const std::string& right) {
  return left + kEqual + right;
}

// Undoes the outermost step of `node` = `value`, both sides alike, and writes what is left.
void UndoStep(const LeftSide& side, int node, const ExactNumber& value,
              std::vector<std::string>& lines) {
  const Node& step = side.At(node);
  const bool unknownLeft = side.HoldsUnknown(step.left);
  const int inner = unknownLeft ? step.left : step.right;
  const int other = unknownLeft ? step.right : step.left;
  const std::string whole = side.Text(node, false);
  const std::string number = side.Text(other);
  const std::string worked = NumberText(value);
  const std::string undo = SignText(Inverse(step.sign));
  if (unknownLeft || step.sign == Sign::Plus || step.sign == Sign::Times) {
    lines.push_back(Line(whole + undo + number, worked + undo + number));
  } else {
    // 20－x＝9: the unknown goes to the other side first, 9＋x＝20, then 9 is taken away.
    const std::string moved = side.Text(inner);
    const bool implicit =
        step.sign == Sign::Divide && (side.IsLeaf(inner) || side.At(inner).bracketed);
    const std::string joined = worked + (implicit ? "" : undo) + moved;
    lines.push_back(Line(whole + undo + moved, worked + undo + moved));
    lines.push_back(Line(joined, number));
    const std::string away = SignText(step.sign == Sign::Minus ? Sign::Minus : Sign::Divide);
    lines.push_back(Line(joined + away + worked, number + away + worked));
  }
  lines.push_back(Line(side.Text(inner, false), NumberText(side.Value(inner))));
}

std::vector<std::string> LinearLines(const Exercise& exercise) {
  const LeftSide side(exercise);
  std::vector<std::string> lines;
  int node = side.Root();
  while (!side.IsLeaf(node)) {
    UndoStep(side, node, side.Value(node), lines);
    const Node& step = side.At(node);
    node = side.HoldsUnknown(step.left) ? step.left : step.right;
  }
  return lines;
}

std::string Term(const Exercise& exercise, int place) {
  if (place == exercise.blank) return kUnknown;
  return NumberText(exercise.numbers[static_cast<std::size_t>(place)]);
}

// The outer terms' product equals the inner terms': the unknown's partner is its coefficient.
std::vector<std::string> ProportionLines(const Exercise& exercise) {
  const int unknown = exercise.blank;
  const int partner = 3 - unknown;
  std::vector<int> others;
  for (int place = 0; place < 4; ++place) {
    if (place != unknown && place != partner) others.push_back(place);
  }
  const std::string product = Term(exercise, others[0]) + kTimes + Term(exercise, others[1]);
  const std::string coefficient = Term(exercise, partner);
  return {Line(coefficient + kUnknown, product), Line(kUnknown, product + kDivide + coefficient),
          SolutionText(exercise)};
}

}  // namespace

std::string EquationText(const Exercise& exercise) {
  if (exercise.equation && exercise.equation->shape == EquationShape::Proportion) {
    return Term(exercise, 0) + kRatio + Term(exercise, 1) + kEqual + Term(exercise, 2) + kRatio +
           Term(exercise, 3);
  }
  const LeftSide side(exercise);
  return Line(side.Text(side.Root()), ValueText(exercise.value));
}

std::string SolutionText(const Exercise& exercise) {
  return Line(kUnknown, ValueText(Answer(exercise)));
}

std::vector<std::string> SolvingLines(const Exercise& exercise) {
  if (exercise.equation && exercise.equation->shape == EquationShape::Proportion) {
    return ProportionLines(exercise);
  }
  return LinearLines(exercise);
}

bool UnknownWorkedFirst(const Exercise& exercise) {
  if (exercise.NumberCount() != 3) return exercise.NumberCount() == 2;
  const LeftSide side(exercise);
  const Node& root = side.At(side.Root());
  return !side.IsLeaf(side.HoldsUnknown(root.left) ? root.left : root.right);
}

}  // namespace tandrel
