// JSON type used across the engine, with a compact writer and a parser that reports instead of throwing.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace gx {

// Ordered so that written files keep the key order authors and diffs expect.
using Json = nlohmann::ordered_json;

// No whitespace, keys in insertion order, integers as plain digits.
std::string writeCompact(const Json& j);

// Deeper than any file we write (an object tree of 64 levels is about 130); outside input past it is refused.
constexpr std::size_t kMaxJsonDepth = 512;

// nullopt on malformed input or input nested deeper than kMaxJsonDepth, with the reason in *error when given.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// How many texts parseJson has been given in this process: a path that should parse nothing can be held to it.
std::size_t parseJsonCalls();

}  // namespace gx
