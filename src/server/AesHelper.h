#pragma once
// The parameter cipher shared with the game server: AES-256 in CBC mode with PKCS7 padding,
// cipher text as standard Base64. The key text and the 16-byte initialisation vector are
// settings (ServerSettings); nothing here holds or logs a secret.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qam::Net {

class AesHelper {
 public:
  using Bytes = std::vector<uint8_t>;

  // Enciphers the bytes; the key must be 32 bytes and the vector 16. Empty text on a bad key.
  static std::string Encrypt(const Bytes& plain, std::string_view key, const Bytes& iv);
  // Nothing for text that is not Base64, not whole blocks, or badly padded.
  static std::optional<Bytes> Decrypt(std::string_view base64, std::string_view key,
                                      const Bytes& iv);
  // The same with the key and vector of the loaded settings; empty / nothing without them.
  static std::string EncodeParams(std::string_view text);
  static std::optional<std::string> DecodeParams(std::string_view base64);

  // The 32-byte key: the base text, then as many leading bytes of the vector as it needs.
  // Nothing when that does not make exactly 32 bytes.
  static std::optional<std::string> Key(std::string_view base, const Bytes& iv);
  static std::optional<std::string> Key();
  // The stored base text.
  static std::string GetSignatureSHA1Hash();
  // SHA-1 of the bytes as Base64.
  static std::string GetSHAHash(const Bytes& bytes);
  static const Bytes& IvBytes();

  static std::string Base64Encode(const uint8_t* data, size_t size);
  static std::optional<Bytes> Base64Decode(std::string_view text);
};

}  // namespace Qam::Net
