/*
 * Walks a dotted path down a JSON tree, one segment per level, and compares the value found with
 * an expected one. Both forms of JsonAt share one template, so const and mutable lookups follow
 * the same rules. Compare settles equality first, for values of any kind, and lets only numbers
 * through to the ordering operators, under the same tolerance.
 */
#include "app/json_path.h"

#include <algorithm>
#include <cmath>

namespace orv {

using Json = nlohmann::json;

bool ParseCompareOp(const std::string& t, CompareOp& out) {
  static const std::pair<const char*, CompareOp> ops[] = {
      {"==", CompareOp::Equal}, {"!=", CompareOp::NotEqual},    {"<", CompareOp::Less},
      {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual}};
  for (const auto& [text, op] : ops)
    if (t == text) {
      out = op;
      return true;
    }
  return false;
}

const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
  }
  return "?";
}

namespace {
// The result points into root, so it holds only while that tree lives and is not restructured. An
// empty path fails, as does a leading, trailing or doubled dot, since each leaves an empty
// segment.
template <class J>
Result<J*> Walk(J& root, const std::string& path) {
  J* at = &root;
  std::string walked;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    const std::string seg = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // walked holds only the segments already resolved, so a path "a.b" that fails at b reports "a:
    // " and then the reason.
    auto missing = [&](const std::string& why) {
      return Result<J*>::Fail((walked.empty() ? "" : walked + ": ") + why);
    };
    if (seg.empty()) return missing("empty segment in \"" + path + "\"");
    if (at->is_object()) {
      auto it = at->find(seg);
      if (it == at->end()) return missing("no field \"" + seg + "\"");
      at = &*it;
    } else if (at->is_array()) {
      size_t index = 0;
      if (seg == "x" || seg == "y" || seg == "z" || seg == "w") {
        // Subtracting 'x' gives 0, 1 and 2 for x, y and z; w sorts before x, so it needs its own
        // case.
        index = seg == "w" ? 3 : static_cast<size_t>(seg[0] - 'x');
      } else if (std::all_of(seg.begin(), seg.end(), [](char c) { return c >= '0' && c <= '9'; }) && seg.size() < 10) {
        // At most nine digits get here, so stoul stays in range and cannot throw.
        index = std::stoul(seg);
      } else {
        return missing("\"" + seg + "\" is not an index of a list");
      }
      if (index >= at->size())
        return missing("index " + seg + " is past the end of a list of " + std::to_string(at->size()));
      at = &(*at)[index];
    } else {
      return missing("\"" + seg + "\" asked of a value that has no parts");
    }
    walked += (walked.empty() ? "" : ".") + seg;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return Result<J*>::Ok(at);
}

// Up to magnitude 1 the tolerance is a flat 1e-4; above that it grows, so 20000 and 20001 are
// equal (a difference of 1 against 2.0001 allowed).
bool NumbersEqual(double a, double b) {
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-4 * scale;
}

bool Equal(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return NumbersEqual(a.get<double>(), b.get<double>());
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Equal(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    // With equal sizes, finding each key of a in b proves the key sets match; without this, extra
    // keys in b would go unnoticed.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !Equal(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}
}  // namespace

Result<const Json*> JsonAt(const Json& root, const std::string& path) { return Walk<const Json>(root, path); }
Result<Json*> JsonAt(Json& root, const std::string& path) { return Walk<Json>(root, path); }

Result<bool> Compare(const Json& seen, CompareOp op, const Json& expected) {
  if (op == CompareOp::Equal) return Result<bool>::Ok(Equal(seen, expected));
  if (op == CompareOp::NotEqual) return Result<bool>::Ok(!Equal(seen, expected));
  if (!seen.is_number() || !expected.is_number())
    return Result<bool>::Fail(std::string(CompareOpText(op)) + " compares numbers only, and the value is " + seen.dump());
  const double a = seen.get<double>(), b = expected.get<double>();
  // Ordering honours the tolerance too: 5.0001 against 5 is within about 0.0005, so > fails while
  // >= and <= both hold.
  const bool eq = NumbersEqual(a, b);
  switch (op) {
    case CompareOp::Less: return Result<bool>::Ok(a < b && !eq);
    case CompareOp::LessEqual: return Result<bool>::Ok(a < b || eq);
    case CompareOp::Greater: return Result<bool>::Ok(a > b && !eq);
    case CompareOp::GreaterEqual: return Result<bool>::Ok(a > b || eq);
    default: return Result<bool>::Ok(false);
  }
}

}  // namespace orv
