// Rijndael: encrypts the record's text for the save file and decrypts it back (AES-256-CBC, PKCS#7,
// no header), with the vector `saveIv` from the build settings. Made fresh for each use; it only
// observes the settings and the log it is given, which must outlive it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/storage/bytes.h"

namespace orv {

class BuildSettings;
class Log;

class Rijndael {
 public:
  Rijndael(const BuildSettings& settings, Log& log) : settings_(settings), log_(log) {}

  // The UTF-8 bytes of `plainText` encrypted with the ASCII bytes of `key` (32 characters). Logs
  // "Encrypt: ok"; on failure logs "Error: <message>" and answers none. Never logs text or key.
  std::optional<Bytes> Encrypt(std::string_view plainText, std::string_view key);
  // The text that `soup` decrypts to (a leading UTF-8 byte-order mark dropped); on failure (bad length,
  // bad padding, wrong key, empty input) logs "Error: <message>" and answers none.
  std::optional<std::string> Decrypt(std::span<const std::uint8_t> soup, std::string_view key);

 private:
  static Result<Bytes> EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> key,
                                            std::span<const std::uint8_t> iv);
  static Result<std::string> DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                                    std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> iv);
  Result<Bytes> Vector() const;

  const BuildSettings& settings_;
  Log& log_;
};

}  // namespace orv
