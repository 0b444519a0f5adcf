#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tandrel {

// The JSON files people write by hand (the preset catalogue, sheet templates, saved presets)
// are read here, without a toolkit, so that the browser reads them as the desktop does.

// A JSON text read into a document, or the line and the reason, in Chinese, where reading
// stopped. Strings are UTF-8; an object's keys come sorted and a repeated key keeps its last
// value. Nesting deeper than 1024 brackets is refused.
struct JsonRead {
  nlohmann::json document;
  int errorLine = 0;   // counted from 1; 0 when the text was read
  std::string reason;  // "对象缺少右花括号 }"; empty when the text was read
};
JsonRead ReadJson(std::string_view text);

// The checks read a document leniently: a value absent or of another type reads as empty (no
// text, no list, no fields), so that each check names the field it expected in its own words.

// The value of `key` in `object`; null when `object` is not an object or has no such key.
const nlohmann::json* MemberOf(const nlohmann::json& object, std::string_view key);
inline bool Has(const nlohmann::json& object, std::string_view key) {
  return MemberOf(object, key) != nullptr;
}
// The list, the object or the text that `value` holds, or an empty one.
const nlohmann::json& ArrayOf(const nlohmann::json* value);
const nlohmann::json& ObjectOf(const nlohmann::json* value);
std::string TextOf(const nlohmann::json* value);
inline const nlohmann::json& ArrayOf(const nlohmann::json& value) { return ArrayOf(&value); }
inline const nlohmann::json& ObjectOf(const nlohmann::json& value) { return ObjectOf(&value); }
inline std::string TextOf(const nlohmann::json& value) { return TextOf(&value); }
inline bool IsNumber(const nlohmann::json* value) { return value && value->is_number(); }
inline bool BoolOf(const nlohmann::json* value, bool fallback) {
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}
// The number that `value` holds, or `fallback`.
double NumberOf(const nlohmann::json* value, double fallback);

// `value` as one line of JSON: strings in UTF-8 with only the characters JSON requires
// escaped, which is how the program has always written its files.
std::string CompactJson(const nlohmann::json& value);

}  // namespace tandrel
