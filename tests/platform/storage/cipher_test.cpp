/*
 * Checks AES-256 encryption in CBC mode with PKCS#7 padding. Results are compared with a published
 * vector and with the openssl tool, then with the cipher's own decryption. Both directions return
 * a result that is tested with ok() before its value or error is read. The remaining tests cover
 * wrong key and vector sizes and damaged data, which must come back as errors that say what was
 * wrong.
 */
#include "platform/storage/cipher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "temp_dir.h"

namespace orv {
namespace {

// Two digits make one byte: "0a1f" gives 10 and 31. An odd last digit is ignored, and a pair that
// does not start with a number makes std::stoi throw.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Comparing as hex keeps failure messages readable. The high four bits come first, so 31 is
// written "1f".
std::string ToHex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

struct Vector {
  Bytes key, iv, plain, cipher;
};

// The published CBC-AES256 vector (four blocks, no padding), kept in the project's test data.
Vector LoadKnownAnswer() {
  const std::string text = test::ReadFile(ORVALEN_SOURCE_DIR "/tests/platform/storage/data/aes-256-cbc-sp800-38a.json");
  // With exceptions turned off, bad JSON gives a discarded value and this returns an empty Vector.
  // Absent fields also become empty, and the size checks in the first test catch both.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {};
  return {FromHex(doc.value("key", "")), FromHex(doc.value("iv", "")), FromHex(doc.value("plaintext", "")),
          FromHex(doc.value("ciphertext", ""))};
}

// Bytes depend only on their index, so a second call with the same size gives the expected
// plaintext again. Values wrap at 256: index 9 gives 279 + 5 = 284, stored as 28. As 31 is odd, no
// value repeats within 256 bytes.
Bytes Pattern(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 31 + 5);
  return b;
}

TEST(Cipher, MatchesTheKnownAnswerVectorAndAddsOnePaddingBlock) {
  const Vector v = LoadKnownAnswer();
  ASSERT_EQ(v.key.size(), 32u);
  ASSERT_EQ(v.iv.size(), 16u);
  ASSERT_EQ(v.plain.size(), 64u);
  ASSERT_EQ(v.cipher.size(), 64u);

  auto out = Cipher::Encrypt(v.plain, v.key, v.iv);
  ASSERT_TRUE(out.ok()) << out.error();
  // The vector has no padding; PKCS#7 on a whole number of blocks appends one full block of 0x10,
  // which leaves the first four cipher blocks exactly as published.
  ASSERT_EQ(out.value().size(), 80u);
  EXPECT_EQ(ToHex(Bytes(out.value().begin(), out.value().begin() + 64)), ToHex(v.cipher));

  auto back = Cipher::Decrypt(out.value(), v.key, v.iv);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value(), v.plain);
}

// Independent check against the openssl command line, including the padding block the vector lacks.
TEST(Cipher, AgreesWithTheOpensslCommandLine) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl not on PATH";
  const Vector v = LoadKnownAnswer();
  test::TempDir tmp;
  // The sizes cover empty input, both sides of a block boundary, whole blocks and a longer uneven
  // length.
  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 64u, 100u}) {
    const Bytes plain = Pattern(n);
    const auto in = tmp.Path() / "plain.bin";
    const auto out = tmp.Path() / "cipher.bin";
    test::WriteFile(in, std::string(plain.begin(), plain.end()));
    // openssl takes the key and vector as hex and applies PKCS#7 padding by default, so whole
    // outputs can be compared.
    const std::string command = "openssl enc -aes-256-cbc -K " + ToHex(v.key) + " -iv " + ToHex(v.iv) + " -in '" +
                                in.string() + "' -out '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string expected = test::ReadFile(out);
    auto ours = Cipher::Encrypt(plain, v.key, v.iv);
    ASSERT_TRUE(ours.ok()) << ours.error();
    EXPECT_EQ(ToHex(ours.value()), ToHex(Bytes(expected.begin(), expected.end()))) << n << " bytes";
  }
}

TEST(Cipher, PaddingAlwaysAddsOneToSixteenBytes) {
  const Vector v = LoadKnownAnswer();
  struct Row { std::size_t plain, cipher; };
  // The size goes up to the next multiple of 16 and never stays the same: 39 becomes 48, but 48
  // becomes 64. Decryption relies on there being at least one padding byte to read.
  const Row rows[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {39, 48}, {47, 48}, {48, 64}};
  for (const auto& r : rows) {
    EXPECT_EQ(Cipher::PaddedSize(r.plain), r.cipher) << r.plain;
    auto out = Cipher::Encrypt(Pattern(r.plain), v.key, v.iv);
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(out.value().size(), r.cipher) << r.plain;
    auto back = Cipher::Decrypt(out.value(), v.key, v.iv);
    ASSERT_TRUE(back.ok()) << r.plain << ": " << back.error();
    EXPECT_EQ(back.value(), Pattern(r.plain));
  }
}

TEST(Cipher, SameInputGivesSameBytesAndTextSurvivesRoundTrip) {
  // The cipher needs exactly 32 key bytes; ten digits and the letters a to v make 32.
  const Bytes key = ToBytes("0123456789abcdefghijklmnopqrstuv");
  const Bytes iv = ToBytes("ABCDEFGH12345678");
  const Bytes text = ToBytes("{\"barrier\":5,\"heart\":5,\"worldsData\":[{\"worldID\":\"forest\"}]} \xc3\xa9");
  auto a = Cipher::Encrypt(text, key, iv);
  auto b = Cipher::Encrypt(text, key, iv);
  ASSERT_TRUE(a.ok() && b.ok());
  // Nothing random goes into the output: key, vector and text decide it completely.
  EXPECT_EQ(a.value(), b.value());
  EXPECT_NE(Bytes(a.value().begin(), a.value().begin() + 16), Bytes(text.begin(), text.begin() + 16));
  EXPECT_EQ(Cipher::Decrypt(a.value(), key, iv).value(), text);
}

TEST(Cipher, WrongKeyOrVectorSizesAreFailures) {
  // The data is one whole block, so Decrypt cannot refuse it for its length and the error has to
  // come from the key or vector.
  const Bytes good32(32, 1), good16(16, 2), data(16, 3);
  struct Row { Bytes key, iv; const char* expectedInError; };
  const Row rows[] = {
      {Bytes(31, 1), good16, "key"}, {Bytes(33, 1), good16, "key"}, {Bytes(), good16, "key"},
      {good32, Bytes(15, 2), "vector"}, {good32, Bytes(), "vector"}, {good32, Bytes(32, 2), "vector"},
  };
  for (const auto& r : rows) {
    auto e = Cipher::Encrypt(data, r.key, r.iv);
    auto d = Cipher::Decrypt(data, r.key, r.iv);
    ASSERT_FALSE(e.ok());
    ASSERT_FALSE(d.ok());
    EXPECT_NE(e.error().find(r.expectedInError), std::string::npos) << e.error();
    EXPECT_NE(d.error().find(r.expectedInError), std::string::npos) << d.error();
  }
}

TEST(Cipher, CorruptedCiphertextFailsCleanly) {
  const Bytes key(32, 7), iv(16, 9);
  const Bytes good = Cipher::Encrypt(Pattern(32), key, iv).value();  // 48 bytes, last block all padding
  ASSERT_EQ(good.size(), 48u);
  struct Row { const char* name; Bytes data; const char* expectedInError; };
  // Each call changes a fresh copy, so the rows do not affect one another. Masks act on the pad
  // value 0x10: 0xff turns it into 0xef, and 0x10 turns it into 0. Byte 20 changes plain byte 36
  // to 0x11 while the last byte still says 16, so the check has to compare the whole padding.
  auto flipped = [&](std::size_t at, std::uint8_t mask) { Bytes b = good; b[at] ^= mask; return b; };
  const Row rows[] = {
      {"empty", {}, "length"},
      {"truncated to 39 bytes", Bytes(good.begin(), good.begin() + 39), "length"},
      {"one byte short", Bytes(good.begin(), good.end() - 1), "length"},
      // CBC: flipping a byte of block 2 flips the same byte of plain block 3, here the pad byte 0x10.
      {"pad byte set to 0xef", flipped(31, 0xff), "padding"},
      {"pad byte set to 0x00", flipped(31, 0x10), "padding"},
      {"pad bytes disagree", flipped(20, 0x01), "padding"},
  };
  for (const auto& r : rows) {
    auto out = Cipher::Decrypt(r.data, key, iv);
    EXPECT_FALSE(out.ok()) << r.name;
    EXPECT_NE(out.error().find(r.expectedInError), std::string::npos) << r.name << ": " << out.error();
  }
  // A wrong key cannot give back the plaintext; it usually fails on the padding.
  auto wrongKey = Cipher::Decrypt(good, Bytes(32, 8), iv);
  // Garbage can end in valid padding by chance, for instance in a single 0x01 about once in 256
  // keys. Success is therefore accepted as long as the bytes differ.
  EXPECT_TRUE(!wrongKey.ok() || wrongKey.value() != Pattern(32));
}

}  // namespace
}  // namespace orv
