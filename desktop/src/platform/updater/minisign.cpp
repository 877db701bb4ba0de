/*
 * Parses minisign keys and signatures and checks data against them. The setting parsers undo an
 * outer Base64 layer and pass the text to the file parsers, which decode the inner lines into
 * fixed-size arrays. verify then requires equal key ids, a valid signature over the data or its
 * digest, and a valid global signature over that signature and the trusted comment.
 * signed_file_name checks nothing itself, so its answer is backed by the key only once verify has
 * succeeded for the same comment.
 */
#include "platform/updater/minisign.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "text/base64.h"

namespace quorvanta::platform::updater {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

bool sodium_ready() {
  // sodium_init() returns 1 when the library was already initialised, so only a negative result is
  // a failure. The static runs it once, even if threads arrive together.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The returned views point into `text`, which must outlive them. Blank lines are kept, so fixed
// line indexes hold, but a final newline adds no line: a\r\nb\n gives a and b.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

std::string hex_id(const KeyId& id) {
  // minisign shows the id as a little-endian 64-bit number.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The last byte is the most significant, so the bytes 01 02 03 04 05 06 07 08 print as
  // 0807060504030201.
  for (int i = 7; i >= 0; --i) {
    out += kHex[id[i] >> 4];
    out += kHex[id[i] & 15];
  }
  return out;
}

}  // namespace

Expected<PublicKey> parse_public_key_file(std::string_view text) {
  using Result = Expected<PublicKey>;
  auto lines = split_lines(text);
  if (lines.size() < 2 || lines[0].substr(0, kUntrusted.size()) != kUntrusted)
    return Result::failure("invalid public key: expected an untrusted comment line and a key line");
  auto raw = text::base64_decode(lines[1]);
  if (!raw) return Result::failure("invalid public key: the key line is not Base64");
  // 42 bytes are 2 of algorithm, 8 of key id and 32 of key, which gives the offsets 2 and 10
  // below. The size test keeps both copies in bounds.
  if (raw->size() != 42 || raw->compare(0, 2, "Ed") != 0)
    return Result::failure("invalid public key: not an Ed25519 minisign key");
  PublicKey key;
  std::memcpy(key.key_id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

Expected<PublicKey> parse_public_key_setting(std::string_view base64) {
  auto text = text::base64_decode(base64);
  if (!text) return Expected<PublicKey>::failure("invalid public key: the setting is not Base64");
  return parse_public_key_file(*text);
}

Expected<Signature> parse_signature_file(std::string_view text) {
  using Result = Expected<Signature>;
  auto lines = split_lines(text);
  if (lines.size() < 4 || lines[0].substr(0, kUntrusted.size()) != kUntrusted ||
      lines[2].substr(0, kTrusted.size()) != kTrusted)
    return Result::failure(
        "invalid signature: expected an untrusted comment, a signature, a trusted comment and a global signature");
  Signature sig;
  auto raw = text::base64_decode(lines[1]);
  if (!raw) return Result::failure("invalid signature: the signature line is not Base64");
  // 2 bytes of algorithm, 8 of key id and 64 of signature make 74.
  if (raw->size() != 74) return Result::failure("invalid signature: the signature line has the wrong length");
  // Only the case of the second letter separates the two modes, so the comparison must stay
  // case-sensitive.
  if (raw->compare(0, 2, "ED") == 0)
    sig.prehashed = true;
  else if (raw->compare(0, 2, "Ed") != 0)
    return Result::failure("invalid signature: unknown signature algorithm");
  std::memcpy(sig.key_id.data(), raw->data() + 2, 8);
  std::memcpy(sig.signature.data(), raw->data() + 10, 64);
  // Stored without its prefix, because the global signature covers only the text after it.
  sig.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  auto global = text::base64_decode(lines[3]);
  if (!global || global->size() != 64)
    return Result::failure("invalid signature: the global signature is not 64 bytes of Base64");
  std::memcpy(sig.global_signature.data(), global->data(), 64);
  return sig;
}

Expected<Signature> parse_signature_setting(std::string_view base64) {
  auto text = text::base64_decode(base64);
  if (!text) return Expected<Signature>::failure("invalid signature: the text is not Base64");
  return parse_signature_file(*text);
}

std::optional<std::string> signed_file_name(std::string_view comment) {
  constexpr std::string_view kFile = "file:";
  // The first matching field wins: for timestamp:1, a tab and file:app.exe, the first field is
  // skipped and the second gives app.exe. A bare file: gives an empty string, not nullopt.
  while (true) {
    const std::size_t tab = comment.find('\t');
    std::string_view field = comment.substr(0, tab);
    if (field.starts_with(kFile)) return std::string(field.substr(kFile.size()));
    if (tab == std::string_view::npos) return std::nullopt;
    comment.remove_prefix(tab + 1);
  }
}

// Success is the empty optional, so a result that tests true is the failure.
std::optional<std::string> verify(const PublicKey& key, const Signature& sig, std::string_view data) {
  if (!sodium_ready()) return "signature verification is unavailable: libsodium failed to start";
  // A matching id proves nothing by itself; this test gives a wrong key its own message before the
  // signature checks.
  if (sig.key_id != key.key_id)
    return "the signature was made with key " + hex_id(sig.key_id) + ", not with the configured key " +
           hex_id(key.key_id);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  unsigned char digest[crypto_generichash_BYTES_MAX];
  if (sig.prehashed) {
    // The maximum output length, 64 bytes, without a key makes this BLAKE2b-512. `bytes` then
    // points into `digest`, which is declared outside the block so that it lives until the check
    // below.
    crypto_generichash(digest, sizeof digest, bytes, data.size(), nullptr, 0);
    bytes = digest;
  }
  std::size_t length = sig.prehashed ? sizeof digest : data.size();
  if (crypto_sign_verify_detached(sig.signature.data(), bytes, length, key.key.data()) != 0)
    return std::string("the signature does not match the downloaded file");
  // The global signature covers the 64 raw signature bytes followed by the comment. The explicit
  // length keeps zero bytes inside the signature from cutting the string short.
  std::string signed_comment(reinterpret_cast<const char*>(sig.signature.data()), sig.signature.size());
  signed_comment += sig.trusted_comment;
  if (crypto_sign_verify_detached(sig.global_signature.data(),
                                  reinterpret_cast<const unsigned char*>(signed_comment.data()), signed_comment.size(),
                                  key.key.data()) != 0)
    return std::string("the signature's trusted comment does not match its global signature");
  return std::nullopt;
}

}  // namespace quorvanta::platform::updater
