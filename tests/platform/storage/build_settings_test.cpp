/*
 * Checks that build settings load from a flat JSON object and are read back through getters that
 * test both presence and kind. Loading or parsing gives either a settings object or an error that
 * names the file, and each getter in turn gives a value or an error that names the key. The first
 * test runs on the file that ships with the game; the others parse small texts under a made-up
 * file name. Key and vector bytes are also held to the sizes the cipher asks for.
 */
#include "platform/storage/build_settings.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/storage/cipher.h"

namespace orv {
namespace {

// The path is joined by the compiler, so ORVALEN_SOURCE_DIR has to be a string literal.
const char* const kShipped = ORVALEN_SOURCE_DIR "/assets/settings/build.json";

TEST(BuildSettings, ShippedFileHoldsEverySettingTheGameReads) {
  auto settings = BuildSettings::Load(kShipped);
  ASSERT_TRUE(settings.ok()) << settings.error();
  const auto& s = settings.value();
  auto key = s.GetAsciiBytes("saveKey", Cipher::KeySize);
  auto iv = s.GetAsciiBytes("saveIv", Cipher::IvSize);
  ASSERT_TRUE(key.ok()) << key.error();
  ASSERT_TRUE(iv.ok()) << iv.error();
  for (auto c : iv.value()) EXPECT_TRUE(std::isalnum(c)) << "saveIv must be letters and digits";
  // A trial encryption shows that the cipher accepts this key and vector, beyond their having the
  // right length.
  EXPECT_TRUE(Cipher::Encrypt(ToBytes("{}"), key.value(), iv.value()).ok());
  for (const char* name : {"gamesServiceId", "adAppId", "adUnitId", "storeLink", "privacyLink"}) {
    auto v = s.GetString(name);
    ASSERT_TRUE(v.ok()) << v.error();
    EXPECT_FALSE(v.value().empty()) << name;
  }
  EXPECT_EQ(s.GetString("cloudSaveName").value(), "Orvalen");
}

TEST(BuildSettings, BrokenFilesAreRefusedNamingFileAndKey) {
  struct Row { const char* text; const char* expectedInError; };
  // Columns count from 1 and point at where the text ends: the second line of the second row has
  // 13 characters, so the error is at column 14. The last rows show that lists, fractions and
  // nested objects are refused while parsing, before any getter runs.
  const Row rows[] = {
      {"", "build.json: malformed JSON (parse error at line 1, column 1"},
      {"{\n  \"saveKey\": ", "build.json: malformed JSON (parse error at line 2, column 14"},
      {"[\"saveKey\"]", "build.json: expected a JSON object"},
      {"{\"storeLink\": null}", "build.json: key \"storeLink\": expected a text"},
      {"{\"adUnitId\": [1]}", "key \"adUnitId\""},
      {"{\"ratio\": 0.5}", "key \"ratio\""},
      {"{\"nested\": {\"a\": 1}}", "key \"nested\""},
  };
  for (const auto& r : rows) {
    auto s = BuildSettings::Parse(r.text, "assets/settings/build.json");
    ASSERT_FALSE(s.ok()) << r.text;
    EXPECT_NE(s.error().find(r.expectedInError), std::string::npos) << r.text << " -> " << s.error();
  }
  auto missing = BuildSettings::Load("/nonexistent/build.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("/nonexistent/build.json"), std::string::npos) << missing.error();
}

TEST(BuildSettings, GettersCheckPresenceAndKind) {
  auto parsed = BuildSettings::Parse(R"({"name": "Orvalen", "count": 3, "on": true, "key": "short"})", "b.json");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const auto& s = parsed.value();
  EXPECT_EQ(s.GetInt("count").value(), 3);
  EXPECT_TRUE(s.GetBool("on").value());
  // Text, integer and boolean results have different types, so each row keeps just the flag and a
  // copy of the message.
  struct Row { bool isOk; std::string error; const char* expected; };
  const Row rows[] = {
      {s.GetString("absent").ok(), s.GetString("absent").error(), "b.json: key \"absent\": missing"},
      {s.GetInt("name").ok(), s.GetInt("name").error(), "key \"name\": expected an integer"},
      {s.GetString("count").ok(), s.GetString("count").error(), "key \"count\": expected a text"},
      {s.GetBool("count").ok(), s.GetBool("count").error(), "key \"count\": expected a boolean"},
  };
  for (const auto& r : rows) {
    EXPECT_FALSE(r.isOk) << r.expected;
    EXPECT_NE(r.error.find(r.expected), std::string::npos) << r.error;
  }
}

TEST(BuildSettings, CipherSecretsMustHaveTheExactLengthAndStayOutOfMessages) {
  auto parsed = BuildSettings::Parse(
      R"({"short": "secret-value", "exact": "ABCDEFGH12345678", "accent": "ABCDEFGH1234567\u00e9", "ctl": "ABCDEFGH1234567\t"})",
      "b.json");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const auto& s = parsed.value();
  EXPECT_EQ(ToText(s.GetAsciiBytes("exact", 16).value()), "ABCDEFGH12345678");
  auto shortKey = s.GetAsciiBytes("short", 32);
  ASSERT_FALSE(shortKey.ok());
  EXPECT_NE(shortKey.error().find("key \"short\": expected 32"), std::string::npos) << shortKey.error();
  // The message may name the key and the expected length but must not contain the value.
  EXPECT_EQ(shortKey.error().find("secret-value"), std::string::npos) << "the secret leaked into the message";
  EXPECT_FALSE(s.GetAsciiBytes("accent", 16).ok()) << "16 characters but 17 bytes";
  EXPECT_FALSE(s.GetAsciiBytes("accent", 17).ok()) << "not ASCII";
  EXPECT_FALSE(s.GetAsciiBytes("ctl", 16).ok()) << "control character";
  EXPECT_FALSE(s.GetAsciiBytes("missing", 16).ok());
}

}  // namespace
}  // namespace orv
