/*
 * Runs AES-256-CBC over a whole buffer through OpenSSL's EVP calls. Encrypt and Decrypt check the
 * sizes first and then share Run, which sets up a context, updates it once and finishes it, in
 * that order. Each call makes its own context; what calls share is OpenSSL's error queue, which
 * TakeOpenSslError empties after a failure.
 */
#include "platform/storage/cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

namespace orv {

namespace {

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// The library's reason for the latest failure, and an empty queue for the next caller.
std::string TakeOpenSslError(const char* what) {
  unsigned long code = ERR_get_error();
  std::string message = std::string("cipher: ") + what;
  if (code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    message += " (" + std::string(buffer) + ")";
  }
  // ERR_get_error removes one entry, the oldest; the rest are dropped here so that a later failure
  // does not report them.
  ERR_clear_error();
  return message;
}

Status CheckKeyAndIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  // EVP takes bare pointers and reads 32 key bytes and 16 vector bytes, so a shorter span would be
  // read past its end.
  if (key.size() != Cipher::KeySize)
    return Status::Fail("cipher: key must be " + std::to_string(Cipher::KeySize) + " bytes, got " +
                        std::to_string(key.size()));
  if (iv.size() != Cipher::IvSize)
    return Status::Fail("cipher: initialisation vector must be " + std::to_string(Cipher::IvSize) +
                        " bytes, got " + std::to_string(iv.size()));
  return Status::Ok();
}

// One pass of EVP over the whole input; `encrypt` picks the direction. Padding is EVP's default PKCS#7.
Result<Bytes> Run(bool encrypt, std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                  std::span<const std::uint8_t> iv) {
  using R = Result<Bytes>;
  // EVP lengths are int; staying one block below INT_MAX lets both the input length and the padded
  // output length fit.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - Cipher::BlockSize) return R::Fail("cipher: input too large");
  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return R::Fail(TakeOpenSslError("cannot create context"));
  const int init = encrypt ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data())
                           : EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
  if (init != 1) return R::Fail(TakeOpenSslError("cannot set up AES-256-CBC"));

  // Padding adds at most one block, so this is room enough in both directions; the surplus is cut
  // off at the end.
  Bytes out(input.size() + Cipher::BlockSize);
  int written = 0;
  const int inLen = static_cast<int>(input.size());
  const int update = encrypt ? EVP_EncryptUpdate(ctx.get(), out.data(), &written, input.data(), inLen)
                             : EVP_DecryptUpdate(ctx.get(), out.data(), &written, input.data(), inLen);
  if (update != 1) return R::Fail(TakeOpenSslError(encrypt ? "encryption failed" : "decryption failed"));
  // Encrypting 20 bytes, update writes 16 and final the padded last block, 32 in all. Decrypting
  // those 32, update writes 16 and holds the last block back; final strips 12 padding bytes and
  // writes 4.
  int tail = 0;
  const int final = encrypt ? EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail)
                            : EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail);
  if (final != 1) {
    // Wipe what was decrypted so far: it is garbage at best and part of the plaintext at worst.
    OPENSSL_cleanse(out.data(), out.size());
    return R::Fail(TakeOpenSslError(encrypt ? "encryption failed" : "bad padding (wrong key or corrupted data)"));
  }
  out.resize(static_cast<std::size_t>(written + tail));
  return R::Ok(std::move(out));
}

}  // namespace

Result<Bytes> Cipher::Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv) {
  if (auto s = CheckKeyAndIv(key, iv); !s) return Result<Bytes>::Fail(s.error());
  return Run(true, plain, key, iv);
}

Result<Bytes> Cipher::Decrypt(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv) {
  if (auto s = CheckKeyAndIv(key, iv); !s) return Result<Bytes>::Fail(s.error());
  // Empty needs its own test because 0 % 16 is 0; Encrypt gives at least one block, even for an
  // empty plaintext.
  if (cipherText.empty() || cipherText.size() % BlockSize != 0)
    return Result<Bytes>::Fail("cipher: ciphertext length " + std::to_string(cipherText.size()) +
                               " is not a positive multiple of " + std::to_string(BlockSize));
  return Run(false, cipherText, key, iv);
}

}  // namespace orv
