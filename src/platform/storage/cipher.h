// Cipher: AES-256-CBC with PKCS#7 padding over whole buffers in memory, as the save file uses it.
// Stateless; the caller owns the key and vector (they come from the build settings, never from code).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/result.h"
#include "platform/storage/bytes.h"

namespace orv {

class Cipher {
 public:
  static constexpr std::size_t KeySize = 32;    // bytes, AES-256
  static constexpr std::size_t IvSize = 16;     // bytes, one block
  static constexpr std::size_t BlockSize = 16;

  // Any plaintext, empty included; the answer is PaddedSize(plain.size()) bytes.
  // Fails only on a key or vector of the wrong size (or a failure inside the crypto library).
  static Result<Bytes> Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> iv);
  // Fails on a wrong key or vector size, a length that is not a positive multiple of the block, and bad
  // padding (which is what a wrong key or corrupted bytes usually give). Messages never hold key or data.
  static Result<Bytes> Decrypt(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> iv);

  // PKCS#7 always adds 1 to 16 bytes: the next multiple of 16 strictly above `plainSize`.
  static constexpr std::size_t PaddedSize(std::size_t plainSize) { return (plainSize / BlockSize + 1) * BlockSize; }
};

}  // namespace orv
