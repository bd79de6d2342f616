/*
 * Converts between JSON array text and vectors of integers or strings. Both readers go through
 * ParseArray, which settles whether the text is an array at all, and then check the elements one
 * by one. The first bad element rejects the whole list with a warning, so a caller never gets part
 * of a list. An empty array is a valid, empty list, while empty text is rejected as not JSON.
 */
#include "engine/settings/json_lists.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace lb {
namespace {

using nlohmann::json;

// Counted in bytes; a text of exactly 60 is quoted whole, and one of 61 loses its last byte to the
// dots.
constexpr size_t kQuotedTextLimit = 60;

// The text as it goes into a warning: quoted and cut short.
std::string Quote(std::string_view text) {
  if (text.size() <= kQuotedTextLimit) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kQuotedTextLimit)) + "...'";
}

void Reject(const char* what, std::string_view text, const std::string& reason) {
  log::Warning(std::string("[JsonLists] ") + what + " " + Quote(text) +
               " is not usable: " + reason);
}

std::optional<json> ParseArray(const char* what, std::string_view text) {
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before the type.
  json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    Reject(what, text, "not JSON");
    return std::nullopt;
  }
  if (!parsed.is_array()) {
    Reject(what, text, std::string("a JSON ") + parsed.type_name() + ", not an array");
    return std::nullopt;
  }
  return parsed;
}

// The index counts from 0, so the bad entry in [1,"a"] is reported as element 1.
std::string ElementReason(size_t index, const std::string& problem) {
  return "element " + std::to_string(index) + " " + problem;
}

}  // namespace

std::optional<std::vector<int32_t>> ParseIntList(std::string_view text) {
  constexpr const char* kWhat = "integer list";
  std::optional<json> array = ParseArray(kWhat, text);
  if (!array) return std::nullopt;
  std::vector<int32_t> values;
  values.reserve(array->size());
  for (size_t i = 0; i < array->size(); ++i) {
    const json& element = (*array)[i];
    // Tested first because is_number_integer is true for unsigned numbers as well. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (element.is_number_unsigned()) {
      const auto number = element.get<json::number_unsigned_t>();
      if (number > static_cast<json::number_unsigned_t>(std::numeric_limits<int32_t>::max())) {
        Reject(kWhat, text, ElementReason(i, "is out of the 32-bit range"));
        return std::nullopt;
      }
      values.push_back(static_cast<int32_t>(number));
    } else if (element.is_number_integer()) {
      const auto number = element.get<json::number_integer_t>();
      if (number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max()) {
        Reject(kWhat, text, ElementReason(i, "is out of the 32-bit range"));
        return std::nullopt;
      }
      values.push_back(static_cast<int32_t>(number));
    } else {
      // A number with a fraction or exponent lands here even when its value is whole: 3.0 is
      // rejected.
      Reject(kWhat, text,
             ElementReason(i, std::string("is a ") + element.type_name() + ", not an integer"));
      return std::nullopt;
    }
  }
  return values;
}

std::optional<std::vector<std::string>> ParseStringList(std::string_view text) {
  constexpr const char* kWhat = "string list";
  std::optional<json> array = ParseArray(kWhat, text);
  if (!array) return std::nullopt;
  std::vector<std::string> values;
  values.reserve(array->size());
  for (size_t i = 0; i < array->size(); ++i) {
    const json& element = (*array)[i];
    if (!element.is_string()) {
      Reject(kWhat, text,
             ElementReason(i, std::string("is a ") + element.type_name() + ", not a string"));
      return std::nullopt;
    }
    values.push_back(element.get<std::string>());
  }
  return values;
}

std::string WriteIntList(const std::vector<int32_t>& values) {
  return json(values).dump();
}

std::string WriteStringList(const std::vector<std::string>& values) {
  return json(values).dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
}

}  // namespace lb
