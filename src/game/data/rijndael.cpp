/*
 * Turns text into cipher bytes and back in two layers. The public calls fetch the vector, run a
 * static helper and log a failure; the helpers check their input and pass failures up as a Result
 * without logging. The vector is read from the settings on each call, before text or key is looked
 * at, so a bad setting is reported first.
 */
#include "game/data/rijndael.h"

#include "platform/core/log.h"
#include "platform/storage/build_settings.h"
#include "platform/storage/cipher.h"

namespace orv {

Result<Bytes> Rijndael::Vector() const { return settings_.GetAsciiBytes("saveIv", Cipher::IvSize); }

std::optional<Bytes> Rijndael::Encrypt(std::string_view plainText, std::string_view key) {
  auto iv = Vector();
  if (!iv) {
    log_.Error("Error: " + iv.error());
    return std::nullopt;
  }
  auto bytes = EncryptStringToBytes(plainText, ToBytes(key), iv.value());
  if (!bytes) {
    log_.Error("Error: " + bytes.error());
    return std::nullopt;
  }
  log_.Info("Encrypt: ok");
  return std::move(bytes).value();
}

std::optional<std::string> Rijndael::Decrypt(std::span<const std::uint8_t> soup, std::string_view key) {
  auto iv = Vector();
  if (!iv) {
    log_.Error("Error: " + iv.error());
    return std::nullopt;
  }
  auto text = DecryptStringFromBytes(soup, ToBytes(key), iv.value());
  if (!text) {
    log_.Error("Error: " + text.error());
    return std::nullopt;
  }
  return std::move(text).value();
}

// Tests only for emptiness, not for the length of key or vector. The order of the tests decides
// which message is given when several are empty.
Result<Bytes> Rijndael::EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv) {
  if (plainText.empty()) return Result<Bytes>::Fail("plainText is empty");
  if (key.empty()) return Result<Bytes>::Fail("Key is empty");
  if (iv.empty()) return Result<Bytes>::Fail("IV is empty");
  return Cipher::Encrypt(ToBytes(plainText), key, iv);
}

Result<std::string> Rijndael::DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                                     std::span<const std::uint8_t> key,
                                                     std::span<const std::uint8_t> iv) {
  if (cipherText.empty()) return Result<std::string>::Fail("cipherText is empty");
  if (key.empty()) return Result<std::string>::Fail("Key is empty");
  if (iv.empty()) return Result<std::string>::Fail("IV is empty");
  auto plain = Cipher::Decrypt(cipherText, key, iv);
  if (!plain) return Result<std::string>::Fail(plain.error());
  std::string text = ToText(plain.value());
  // The snapshot reader expects '{' first and would refuse the mark. A text of just these three
  // bytes becomes empty and still counts as success.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return Result<std::string>::Ok(std::move(text));
}

}  // namespace orv
