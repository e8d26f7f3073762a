/*
 * Turns parameter text into enciphered Base64 and back, using OpenSSL. EncodeParams and
 * DecodeParams fetch the key and vector from the settings and pass them to Encrypt and Decrypt,
 * which check the sizes, run the cipher and convert to or from Base64. Failures are not thrown or
 * logged: they come back as an empty string when enciphering and as no value when deciphering. The
 * other functions build a key of the right length and hash bytes.
 */
#include "src/server/AesHelper.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>

#include "engine/core/Log.h"
#include "src/server/ServerSettings.h"

namespace Qam::Net {

namespace {

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes both as bare pointers and reads 32 and 16 bytes from them, so a shorter value
// would be read past its end.
bool Usable(std::string_view key, const AesHelper::Bytes& iv) {
  return key.size() == 32 && iv.size() == 16;
}

}  // namespace

std::string AesHelper::Base64Encode(const uint8_t* data, size_t size) {
  // Every started group of 3 bytes takes 4 characters: 5 bytes give 8. EVP_EncodeBlock also writes
  // a closing zero, which falls on the string's own terminator.
  std::string out(4 * ((size + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data,
                          static_cast<int>(size));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<AesHelper::Bytes> AesHelper::Base64Decode(std::string_view text) {
  // The upper bound, 67,108,864 characters, keeps the length within the int that OpenSSL takes.
  if (text.size() % 4 != 0 || text.size() > (1u << 26)) return std::nullopt;
  // EVP_DecodeBlock by itself skips white space at the ends; this loop refuses such text instead.
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '+' || c == '/' || c == '=';
    if (!ok) return std::nullopt;
  }
  Bytes out(3 * (text.size() / 4));
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock keeps the bytes of the padding; take them off.
  size_t pad = 0;
  // Four characters always decode to 3 bytes, so "TWE=" gives 3 with 1 to drop, and "TQ==" gives 3
  // with 2 to drop. Empty text gives an empty vector.
  if (!text.empty() && text.back() == '=') pad = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

std::string AesHelper::Encrypt(const Bytes& plain, std::string_view key, const Bytes& iv) {
  if (!Usable(key, iv)) return {};
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return {};
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes become 16, and 16 become 32.
  Bytes out(plain.size() + 16);
  int n1 = 0, n2 = 0;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()), iv.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out.data(), &n1, plain.data(),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
    return {};
  return Base64Encode(out.data(), static_cast<size_t>(n1 + n2));
}

std::optional<AesHelper::Bytes> AesHelper::Decrypt(std::string_view base64, std::string_view key,
                                                   const Bytes& iv) {
  if (!Usable(key, iv)) return std::nullopt;
  auto cipher = Base64Decode(base64);
  // Padded cipher text has at least one block, even for an empty message, so an empty or uneven
  // length is refused before the cipher starts.
  if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  Bytes out(cipher->size() + 16);
  int n1 = 0, n2 = 0;
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()), iv.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out.data(), &n1, cipher->data(),
                        static_cast<int>(cipher->size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
    return std::nullopt;
  // The true length is known only after the final step has checked and removed the padding: 32
  // cipher bytes with 12 of padding leave 20.
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

std::optional<std::string> AesHelper::Key(std::string_view base, const Bytes& iv) {
  std::string key(base);
  if (key.size() < 32) {
    size_t need = 32 - key.size();
    // A 24-byte base takes the first 8 bytes of a 16-byte vector. A base under 16 bytes would need
    // more than such a vector has and gives nothing; one over 32 is not cut but refused below.
    if (need > iv.size()) return std::nullopt;
    key.append(reinterpret_cast<const char*>(iv.data()), need);
  }
  if (key.size() != 32) return std::nullopt;
  return key;
}

// Takes the key as the settings hold it; the derivation above is not run here.
std::optional<std::string> AesHelper::Key() { return ServerSettings::Current().key; }

const AesHelper::Bytes& AesHelper::IvBytes() { return ServerSettings::Current().iv; }

std::string AesHelper::GetSignatureSHA1Hash() { return ServerSettings::Current().keyBase; }

std::string AesHelper::GetSHAHash(const Bytes& bytes) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(bytes.data(), bytes.size(), digest);
  // The 20 digest bytes become 28 characters.
  return Base64Encode(digest, sizeof digest);
}

// An empty result means failure, since even empty text enciphers to one padded block, 24
// characters long.
std::string AesHelper::EncodeParams(std::string_view text) {
  auto key = Key();
  if (!key) return {};
  return Encrypt(Bytes(text.begin(), text.end()), *key, IvBytes());
}

// Check for a value, not for emptiness: an enciphered empty text is a valid answer and comes back
// as an empty string.
std::optional<std::string> AesHelper::DecodeParams(std::string_view base64) {
  auto key = Key();
  if (!key) return std::nullopt;
  auto bytes = Decrypt(base64, *key, IvBytes());
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace Qam::Net
