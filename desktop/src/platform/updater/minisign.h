// minisign public keys and signatures, verified with libsodium (Ed25519, BLAKE2b-512).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/updater/expected.h"

namespace quorvanta::platform::updater {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;  // "ED": the signature covers the BLAKE2b-512 of the file; "Ed": the file itself
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};  // covers the signature and the trusted comment
};

// The key file's text: an untrusted comment line, then the Base64 key line.
Expected<PublicKey> parse_public_key_file(std::string_view text);
// The build setting: Base64 of that file.
Expected<PublicKey> parse_public_key_setting(std::string_view base64);

// The signature file's text: untrusted comment, signature, trusted comment, global signature.
Expected<Signature> parse_signature_file(std::string_view text);
// As the manifest carries it: Base64 of that file.
Expected<Signature> parse_signature_setting(std::string_view base64);

// Empty when `data` is what `key` signed, with the trusted comment as signed; else the reason.
std::optional<std::string> verify(const PublicKey& key, const Signature& signature, std::string_view data);

// The file a trusted comment names ("file:<name>", one of its tab-separated fields), if any.
std::optional<std::string> signed_file_name(std::string_view trusted_comment);

}  // namespace quorvanta::platform::updater
