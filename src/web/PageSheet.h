#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generation/Outcome.h"
#include "generation/WorksheetSettings.h"

namespace tandrel::web {

// The browser page's way into the core. The page sends its choices as JSON, named after the
// window's controls and holding their texts as typed; the core runs them the way the window's
// Start does, so the same choices and seed make the same sheet as `tandrel generate`.

struct PageRequest {
  WindowChoices choices;
  std::optional<std::uint64_t> seed;  // none: a seed from the clock
  bool answerYes = false;             // a question is answered 确定, as with --yes
};

// The request of a JSON object such as
//   {"add": true, "addLimit": "20", "carry": 1, "count": "100", "perRow": "4", "seed": "7"}.
// What it does not name keeps the window's start-up state; a box's text is settled as leaving
// the box settles it. A failure says what is wrong, in Chinese.
Result<PageRequest> ReadPageRequest(std::string_view json);

// The sheet of a request, as JSON: its exercises (each line's seven parts, which part is the
// blank, the answer), the description, header and rating lines, the exercises per row and the
// seed; or why none was made ("refusal", "question"). "messages" holds whatever the run showed.
std::string MakeSheetJson(std::string_view requestJson);

// What the page shows of the core: the captions of the window's lists and options and the
// number boxes' limits, as JSON.
std::string PageFactsJson();

}  // namespace tandrel::web
