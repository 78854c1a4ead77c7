// Dotted paths into JSON ("position.x", "worldsData.0.progress") and the comparisons of scenario
// `expect` lines. Vectors are dumped as arrays, so "position.x" also reads element 0 of an array of
// two or three numbers (x, y, z) as the dump shows positions.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace orv {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

bool ParseCompareOp(const std::string& text, CompareOp& out);
const char* CompareOpText(CompareOp op);

// The value at `path` (segments split by '.'); an object key, an array index, or x/y/z of an array.
// The error names the first segment that is not there.
Result<const nlohmann::json*> JsonAt(const nlohmann::json& root, const std::string& path);
Result<nlohmann::json*> JsonAt(nlohmann::json& root, const std::string& path);

// Numbers compare numerically with a tolerance of 1e-4 relative to the larger magnitude (at least
// 1e-4 absolute), since fields are floats; == and != also compare text, bools, null, arrays and
// objects (element by element, numbers with the same tolerance). Ordering needs two numbers.
Result<bool> Compare(const nlohmann::json& seen, CompareOp op, const nlohmann::json& expected);

}  // namespace orv
