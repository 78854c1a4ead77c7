// The snapshot's text form byte for byte, and what its reader accepts and refuses.
#include "game/data/player_database.h"

#include <gtest/gtest.h>

#include <climits>

namespace orv {
namespace {

// Pins the JSON form of a player snapshot in both directions. ToJson has one exact output: fixed
// key order, no spaces and worlds in list order. FromJson is looser about layout, taking white
// space, keys in another order and escapes, but strict about content: each key must be present
// once, with the right type, and nothing may follow the object. Db fills in the optional world
// list, so the tables can tell an absent list from an empty one; both are written as [].
PlayerDatabase Db(int barrier, int heart, std::optional<std::vector<WorldData>> worlds) {
  PlayerDatabase db = PlayerDatabase::FromCounts(barrier, heart);
  db.worldsData = std::move(worlds);
  return db;
}

// One row serves both directions: text is the expected output for db and then the input that must
// read back to the same values.
struct TextCase {
  const char* name;
  PlayerDatabase db;
  std::string text;
};

TEST(PlayerDatabaseText, WritesTheExactBytes) {
  // Library has no progress and no essences but is still written, since an entry's presence
  // carries meaning of its own.
  std::vector<WorldData> six = {{"forest", 100, 10},  {"raincity", 88, 7}, {"graveyard", 51, 3},
                                {"library", 0, 0},    {"factory", 12, 1},  {"prison", 100, 10}};
  const TextCase cases[] = {
      {"empty", PlayerDatabase::Empty(), R"({"barrier":0,"heart":0,"worldsData":[]})"},
      {"counts only", PlayerDatabase::FromCounts(5, 7), R"({"barrier":5,"heart":7,"worldsData":[]})"},
      {"present but empty list", Db(0, 0, std::vector<WorldData>{}), R"({"barrier":0,"heart":0,"worldsData":[]})"},
      {"one world", Db(3, 1, std::vector<WorldData>{{"forest", 100, 10}}),
       R"({"barrier":3,"heart":1,"worldsData":[{"worldID":"forest","progress":100,"lightEssence":10}]})"},
      {"negative numbers", Db(-1, INT_MIN, std::vector<WorldData>{{"forest", -5, -2147483647}}),
       R"({"barrier":-1,"heart":-2147483648,"worldsData":[{"worldID":"forest","progress":-5,"lightEssence":-2147483647}]})"},
      {"absent world id", Db(0, 0, std::vector<WorldData>{{"", 1, 2}}),
       R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"","progress":1,"lightEssence":2}]})"},
      {"many worlds in list order", Db(INT_MAX, 2, six),
       R"({"barrier":2147483647,"heart":2,"worldsData":[)"
       R"({"worldID":"forest","progress":100,"lightEssence":10},)"
       R"({"worldID":"raincity","progress":88,"lightEssence":7},)"
       R"({"worldID":"graveyard","progress":51,"lightEssence":3},)"
       R"({"worldID":"library","progress":0,"lightEssence":0},)"
       R"({"worldID":"factory","progress":12,"lightEssence":1},)"
       R"({"worldID":"prison","progress":100,"lightEssence":10}]})"},
      {"escaped characters", Db(0, 0, std::vector<WorldData>{{"a\"b\\c\n\x01", 0, 0}}),
       R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"a\"b\\c\n\u0001","progress":0,"lightEssence":0}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.db.ToJson(), c.text);
    auto back = PlayerDatabase::FromJson(c.text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->barrier, c.db.barrier);
    EXPECT_EQ(back->heart, c.db.heart);
    // An absent list is written as [] and reads back as a present, empty one. Replacing an absent
    // list with an empty vector on both sides lets the two count as equal.
    EXPECT_EQ(back->worldsData.value_or(std::vector<WorldData>{}), c.db.worldsData.value_or(std::vector<WorldData>{}));
  }
  // The save tests build on this length: 39 bytes of text become a 48-byte encrypted file.
  EXPECT_EQ(PlayerDatabase::Empty().ToJson().size(), 39u);
}

// The same text appears inside the snapshot's list, so a change to this form changes the save file
// as well.
TEST(PlayerDatabaseText, EntryHasItsOwnForm) {
  EXPECT_EQ(WorldData("forest", 100, 10).ToJson(), R"({"worldID":"forest","progress":100,"lightEssence":10})");
}

TEST(PlayerDatabaseReader, AcceptsWhiteSpaceKeyOrderAndEscapes) {
  const struct {
    const char* text;
    int barrier, heart;
    std::vector<WorldData> worlds;
  } cases[] = {
      {" \t\r\n{ \"barrier\" : 1 ,\n \"heart\":2, \"worldsData\" : [ ] } \n", 1, 2, {}},
      {R"({"worldsData":[{"lightEssence":4,"worldID":"forest","progress":9}],"heart":2,"barrier":1})", 1, 2,
       {{"forest", 9, 4}}},
      {R"({"barrier":0,"heart":-0,"worldsData":[ { "worldID" : "a\u00e9\/" , "progress":1,"lightEssence":2 } ]})", 0, 0,
       {{"a\xC3\xA9/", 1, 2}}},
      {R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"\ud83d\ude00","progress":1,"lightEssence":2}]})", 0, 0,
       {{"\xF0\x9F\x98\x80", 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto db = PlayerDatabase::FromJson(c.text);
    ASSERT_TRUE(db.ok()) << db.error();
    EXPECT_EQ(db->barrier, c.barrier);
    EXPECT_EQ(db->heart, c.heart);
    // The list can be dereferenced here because text without worldsData is refused, so a
    // successful read has one.
    EXPECT_EQ(*db->worldsData, c.worlds);
  }
}

// Strictness matters because an accepted snapshot is merged into the running record:
// half-understood text would raise real values. The merge relies on this reader to turn down the
// whole text when any part is wrong.
TEST(PlayerDatabaseReader, RefusesAnythingElse) {
  // Besides missing, unknown, repeated and mistyped keys, the rows probe number forms. 1e2 is
  // refused although it equals 100, because only plain integers count, and 2147483648 and
  // -2147483649 lie one step outside an int. Half of a surrogate pair cannot be turned into UTF-8,
  // and a raw newline is not allowed inside a JSON string. The last row starts with a byte-order
  // mark: this reader does not skip it, so it has to be removed earlier, as Rijndael's Decrypt
  // does.
  const char* cases[] = {
      "",
      " ",
      "null",
      "[]",
      "{}",
      R"({"barrier":0,"heart":0})",
      R"({"barrier":0,"worldsData":[]})",
      R"({"heart":0,"worldsData":[]})",
      R"({"barrier":0,"heart":0,"worldsData":null})",
      R"({"barrier":0,"heart":0,"worldsData":{}})",
      R"({"barrier":0,"heart":0,"worldsData":[],"extra":1})",
      R"({"barrier":0,"barrier":1,"heart":0,"worldsData":[]})",
      R"({"barrier":"0","heart":0,"worldsData":[]})",
      R"({"barrier":1.5,"heart":0,"worldsData":[]})",
      R"({"barrier":1e2,"heart":0,"worldsData":[]})",
      R"({"barrier":01,"heart":0,"worldsData":[]})",
      R"({"barrier":+1,"heart":0,"worldsData":[]})",
      R"({"barrier":2147483648,"heart":0,"worldsData":[]})",
      R"({"barrier":-2147483649,"heart":0,"worldsData":[]})",
      R"({"barrier":99999999999999999999999,"heart":0,"worldsData":[]})",
      R"({"barrier":true,"heart":0,"worldsData":[]})",
      R"({"barrier":0,"heart":0,"worldsData":[]}x)",
      R"({"barrier":0,"heart":0,"worldsData":[]}{})",
      R"({"barrier":0,"heart":0,"worldsData":[]},)",
      R"({"barrier":0,"heart":0,"worldsData":[],})",
      R"({"barrier":0,"heart":0,"worldsData":[1]})",
      R"({"barrier":0,"heart":0,"worldsData":[{}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"f","progress":1}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":1,"progress":1,"lightEssence":1}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":null,"progress":1,"lightEssence":1}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"f","progress":1,"lightEssence":1,"x":0}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"f","worldID":"g","progress":1,"lightEssence":1}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"f","progress":1,"lightEssence":1},]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"f","progress":1,"lightEssence":1}})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"f\x","progress":1,"lightEssence":1}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"\ud800","progress":1,"lightEssence":1}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"\udc00","progress":1,"lightEssence":1}]})",
      R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"\u12","progress":1,"lightEssence":1}]})",
      "{\"barrier\":0,\"heart\":0,\"worldsData\":[{\"worldID\":\"a\nb\",\"progress\":1,\"lightEssence\":1}]}",
      R"({'barrier':0,"heart":0,"worldsData":[]})",
      R"({"barrier":0,"heart":0,"worldsData":[])",
      R"({"barrier":0,"heart":0,"worldsData":[)",
      R"({"barrier")",
      "\xEF\xBB\xBF{\"barrier\":0,\"heart\":0,\"worldsData\":[]}",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto db = PlayerDatabase::FromJson(text);
    EXPECT_FALSE(db.ok());
  }
  // A NUL inside the text is not the end of it.
  EXPECT_FALSE(PlayerDatabase::FromJson(std::string_view("{\"barrier\":0,\"heart\":0,\"worldsData\":[]}\0", 40)).ok());
}

// These errors can end up in the log, and the player's data should not follow them there. The
// message therefore gives a path to the fault, with the entry's index counted from 0, and leaves
// out the value found.
TEST(PlayerDatabaseReader, MessagesSayWhereButNeverQuoteTheText) {
  // The progress value is a string where a number is needed, and its wording is distinct enough to
  // search for in the message.
  auto db = PlayerDatabase::FromJson(R"({"barrier":0,"heart":0,"worldsData":[{"worldID":"f","progress":"secret","lightEssence":1}]})");
  ASSERT_FALSE(db.ok());
  EXPECT_NE(db.error().find("\"worldsData\"[0].progress"), std::string::npos) << db.error();
  EXPECT_EQ(db.error().find("secret"), std::string::npos) << db.error();
}

}  // namespace
}  // namespace orv
