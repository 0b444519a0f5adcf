/*
 * Turns one JSON action from the browser page into a change on a WindowModel, then answers with
 * the state of every page control as JSON. Act parses the action and routes it by its "control"
 * name: "blank" maps an index onto the window's group of blank options, and every other name goes
 * through a fixed name-to-Control table to be applied by the control's kind (check box, list or
 * number box). The model reports warnings through the Collected dialogs, which are emptied at the
 * start of each action and copied into the answer after the state. One PageWindow keeps one model
 * across calls, so actions build on each other in the order the page sends them.
 */
#include "web/PageWindow.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace tandrel::web {

namespace {

using Json = nlohmann::json;
using enum Control;

// Links a name the page uses to the window control it stands for; lookups compare the name
// exactly, with case.
struct PageControl {
  std::string_view name;  // the page's, as in its choices
  Control control;        // the window's
};

// The page offers the blank as a list; the window as a group of options in this order.
constexpr std::string_view kBlankList = "blank";
// Index i of the page's blank list selects kBlankOptions[i], so index 1 selects FirstBlankOption;
// this order must match the page's entries.
constexpr std::array kBlankOptions{CalculationOption, FirstBlankOption, SecondBlankOption,
                                   ThirdBlankOption, RandomBlankOption};

// Every named control apart from "blank". A name missing here makes the action answer done false,
// and every entry gets a state in every answer.
constexpr std::array kPageControls{
    PageControl{"add", AdditionCheck},
    PageControl{"addLimit", AddLimitBox},
    PageControl{"carry", CarryList},
    PageControl{"subtract", SubtractionCheck},
    PageControl{"subLimit", SubLimitBox},
    PageControl{"borrow", BorrowList},
    PageControl{"multiply", MultiplicationCheck},
    PageControl{"mulDigits1", MulDigits1Box},
    PageControl{"mulDigits2", MulDigits2Box},
    PageControl{"divide", DivisionCheck},
    PageControl{"divDigits1", DivDigits1Box},
    PageControl{"divDigits2", DivDigits2Box},
    PageControl{"divisionMode", DivisionModeList},
    PageControl{"mixed", MixedCheck},
    PageControl{"operands", OperandCountList},
    PageControl{"noRepeat", NoRepeatCheck},
    PageControl{"count", CountBox},
    PageControl{"perRow", PerRowBox},
    PageControl{"answers", AnswersCheck},
    PageControl{"start", StartButton},
};

// Linear search over the table, exact and case-sensitive; the first match wins.
std::optional<Control> ControlNamed(std::string_view name) {
  const auto found = std::find_if(kPageControls.begin(), kPageControls.end(),
                                  [name](const PageControl& page) { return page.name == name; });
  if (found == kPageControls.end()) return std::nullopt;
  return found->control;
}

// Only an integer "index" counts, so "1" as a string or 1.5 gives none and the list action is
// refused.
std::optional<int> IndexIn(const Json& action) {
  const auto found = action.find("index");
  if (found == action.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<int>();
}

// A number box's text as typed; digits only, as the window's key filter lets through.
std::optional<int> NumberIn(const Json& action) {
  // Accepts a JSON integer or a string; any other type, or no "value", gives none.
  const auto found = action.find("value");
  if (found == action.end()) return std::nullopt;
  if (found->is_number_integer()) return found->get<int>();
  if (!found->is_string()) return std::nullopt;
  const std::string text = found->get<std::string>();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars must use the whole text, so "12a", "" or " 12" fail, and so does a number past
  // int's range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ChooseBlank(WindowModel& model, const Json& action) {
  const std::optional<int> index = IndexIn(action);
  // Indices outside the five options are refused before the array is read, so index 5 gives false;
  // otherwise SelectOption's result decides.
  if (!index || *index < 0 || *index >= static_cast<int>(kBlankOptions.size())) return false;
  return model.SelectOption(kBlankOptions[static_cast<std::size_t>(*index)]);
}

// A number box changes as the window's do: the count as typed, the others through their spin
// buttons, which keep them in range.
bool SetBox(WindowModel& model, Control box, const Json& action) {
  // The count goes to EditText as raw text, so the model sees empty or partial text as the window
  // would; a JSON number is refused here.
  if (box == CountBox) {
    const auto found = action.find("value");
    if (found == action.end() || !found->is_string()) return false;
    return model.EditText(box, found->get<std::string>());
  }
  const std::optional<int> value = NumberIn(action);
  // Other boxes are set through their spin buddy; a value that is not a number returns false
  // without touching the model.
  return value && model.SetSpinValue(*BuddyOf(box), *value);
}

bool Apply(WindowModel& model, Control control, const Json& action) {
  // A check box needs a boolean "checked" and a list an integer "index"; buttons and other kinds
  // fall to default, so "start" cannot be pressed from the page.
  switch (KindOf(control)) {
    case ControlKind::CheckBox: {
      const auto checked = action.find("checked");
      return checked != action.end() && checked->is_boolean() &&
             model.SetChecked(control, checked->get<bool>());
    }
    case ControlKind::List: {
      const std::optional<int> index = IndexIn(action);
      return index && model.SelectEntry(control, *index);
    }
    case ControlKind::NumberBox:
      return SetBox(model, control, action);
    default:
      return false;
  }
}

Json StateJson(const WindowModel& model, Control control) {
  // Every control reports enabled, visible and tooltip; the switch adds the fields its kind has.
  const ControlState& state = model.State(control);
  Json shown = {{"enabled", model.IsUsable(control)},
                {"visible", model.IsVisible(control)},
                {"toolTip", state.toolTip}};
  switch (state.kind) {
    case ControlKind::CheckBox:
      shown["checked"] = state.checked;
      shown["caption"] = state.caption;
      break;
    case ControlKind::NumberBox:
      shown["text"] = state.text;
      break;
    case ControlKind::List:
      shown["entries"] = state.entries;
      shown["selected"] = state.selectedIndex;
      break;
    default:
      break;
  }
  return shown;
}

// The blank options as one list: the selected one, and which of them can be chosen.
Json BlankJson(const WindowModel& model) {
  // Parallel to kBlankOptions, so entry i says whether list index i can be chosen.
  Json usable = Json::array();
  for (const Control option : kBlankOptions) usable.push_back(model.IsUsable(option));
  const std::optional<int> selected = model.SelectedOption(CalculationOption);
  // Enabled follows the frame around the options, visibility the first option, and "selected" is
  // -1 when no option is chosen.
  return {{"enabled", model.IsUsable(Control::FormFrame)},
          {"visible", model.IsVisible(CalculationOption)},
          {"selected", selected.value_or(-1)},
          {"entriesEnabled", std::move(usable)}};
}

}  // namespace

// m_dialogs is declared before m_model, so it is already constructed when the model is given it.
PageWindow::PageWindow() : m_model(m_dialogs) {}

std::string PageWindow::Act(std::string_view actionJson) {
  // allow_exceptions is false, so malformed text yields a discarded value instead of throwing, and
  // the is_object test below rejects it.
  const Json action = Json::parse(actionJson, nullptr, false);
  // Each answer holds the messages of its own action alone.
  m_dialogs.shown.clear();
  Json answer;
  if (!action.is_object()) {
    answer["done"] = false;
    answer["error"] = "网页传来的操作不是一个 JSON 对象";
  } else if (const auto named = action.find("control"); named == action.end()) {
    answer["done"] = true;
  } else if (!named->is_string()) {
    answer["done"] = false;
  } else if (named->get<std::string>() == kBlankList) {
    answer["done"] = ChooseBlank(m_model, action);
  } else {
    const std::optional<Control> control = ControlNamed(named->get<std::string>());
    answer["done"] = control && Apply(m_model, *control, action);
  }
  // The state is built even after a refused action, so the page can always redraw from the model.
  Json controls = Json::object();
  for (const PageControl& page : kPageControls) {
    controls[std::string(page.name)] = StateJson(m_model, page.control);
  }
  controls[std::string(kBlankList)] = BlankJson(m_model);
  // Replaces the tooltip StateJson gave "start" with the model's reason why Start cannot be used
  // now.
  controls["start"]["toolTip"] = m_model.StartUnavailableReason();
  answer["controls"] = std::move(controls);
  Json messages = Json::array();
  // Messages keep the order the model showed them in during this action.
  for (const Message& message : m_dialogs.shown) {
    messages.push_back({{"title", message.title}, {"text", message.text}});
  }
  answer["messages"] = std::move(messages);
  return answer.dump();
}

}  // namespace tandrel::web
