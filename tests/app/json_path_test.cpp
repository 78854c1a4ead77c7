/*
 * Checks the two halves of a JSON assertion: JsonAt finds a value by a dotted path, and Compare
 * holds a found value against an expected one. Both return a result that carries either the value
 * or an error text, so a bad path or a meaningless comparison is told apart from a plain false.
 */
#include <gtest/gtest.h>

#include "app/json_path.h"

namespace orv {
namespace {

using Json = nlohmann::json;

TEST(JsonPath, FindsPartsAndNamesTheMissingOne) {
  const Json doc = Json::parse(R"({"position": [1, 2, 3], "worldsData": [{"progress": 40}], "flag": true})");
  // The letter y and a number address the same array: y is index 1 and gives 2, while index 2
  // gives 3.
  EXPECT_EQ(*JsonAt(doc, "position.y").value(), 2);
  EXPECT_EQ(*JsonAt(doc, "position.2").value(), 3);
  EXPECT_EQ(*JsonAt(doc, "worldsData.0.progress").value(), 40);

  // The texts are fragments looked for inside the error. The list holds one entry, so index 1 is
  // the first one past its end.
  const std::pair<const char*, const char*> bad[] = {
      {"speed", "no field \"speed\""},
      {"worldsData.1.progress", "worldsData: index 1 is past the end of a list of 1"},
      {"worldsData.first", "worldsData: \"first\" is not an index"},
      {"flag.x", "flag: \"x\" asked of a value that has no parts"},
      {"position..x", "empty segment"},
  };
  for (const auto& [path, error] : bad) {
    auto r = JsonAt(doc, path);
    ASSERT_FALSE(r.ok()) << path;
    EXPECT_NE(r.error().find(error), std::string::npos) << path << " gave: " << r.error();
  }
}

TEST(JsonPath, ComparesNumbersWithToleranceAndOtherValuesExactly) {
  struct Row {
    Json seen;
    const char* op;
    Json expected;
    bool result;
  };
  // A difference of 0.00001 counts as equal and 0.01 does not, and the ordering operators follow
  // suit: 10.00001 is >= 10 but not > 10. The tolerance also reaches numbers inside arrays, whose
  // lengths must still agree.
  const Row rows[] = {
      {0.1f, "==", 0.1, true},  // a float field against the decimal written in a scenario
      {10.00001, "==", 10, true},
      {10.01, "==", 10, false},
      {10.01, ">", 10, true},
      {10.00001, ">", 10, false},  // equal within tolerance is not greater
      {10.00001, ">=", 10, true},
      {3, "<", 3.5, true},
      {3, "<=", 2, false},
      {"Hero", "==", "Hero", true},
      {"Hero", "!=", "hero", true},
      {true, "==", false, false},
      {Json::array({1.0000001, 2}), "==", Json::array({1, 2}), true},
      {Json::array({1, 2}), "==", Json::array({1, 2, 0}), false},
      {nullptr, "==", nullptr, true},
      {"3", "==", 3, false},  // text is not a number
  };
  for (const auto& row : rows) {
    CompareOp op;
    // Stops here if the operator is unknown, since op has no value until the parse succeeds.
    ASSERT_TRUE(ParseCompareOp(row.op, op));
    auto r = Compare(row.seen, op, row.expected);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value(), row.result) << row.seen.dump() << " " << row.op << " " << row.expected.dump();
  }
  // Text may be tested for equality, but ordering it is an error and not a false result.
  auto ordered = Compare("abc", CompareOp::Less, "abd");
  ASSERT_FALSE(ordered.ok());
  EXPECT_NE(ordered.error().find("compares numbers only"), std::string::npos);
}

}  // namespace
}  // namespace orv
