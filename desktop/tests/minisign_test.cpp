/*
 * Runs update signatures through parsing and verification, checking what is accepted and, for
 * tampered input, the reason given. Fixture files are read as raw bytes, edited in memory where a
 * case needs damage, then wrapped in Base64, because both parse functions take a whole file in
 * that form. The parsed key and signature go to verify together with the data; it returns an empty
 * optional on success and a message on failure.
 */
#include "platform/updater/minisign.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace quorvanta::platform::updater;

// Binary mode keeps the bytes exact, which signatures depend on. A file that cannot be opened
// fails the test but still returns an empty string, so the caller runs on.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/update/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string base64(const std::string& bytes) {
  // GLib allocates the text, so it is copied into a std::string before g_free releases it.
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

// Changes the first match only. A fragment that is not found fails the test, since the case would
// otherwise run on an unedited file.
std::string replace(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string crlf(const std::string& text) {
  std::string out;
  for (char ch : text) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return out;
}

TEST(Minisign, VerifiesOnlyWhatTheConfiguredKeySigned) {
  const std::string installer = fixture("nsis.exe");
  // One flipped bit leaves the length as it was, so a size comparison could not catch the change.
  std::string flipped = installer;
  flipped[40] ^= 0x01;
  const std::string sig = fixture("nsis.exe.minisig");
  // After the split, index 1 holds the signature line and index 3 the global signature, which
  // covers the trusted comment. The damage cases below rely on these positions.
  std::string sig_lines[4];
  {
    std::size_t start = 0;
    for (auto& line : sig_lines) {
      auto nl = sig.find('\n', start);
      line = sig.substr(start, nl - start);
      start = nl + 1;
    }
  }
  struct Case {
    const char* name;
    std::string key;        // the key file
    std::string signature;  // the signature file
    std::string data;
    const char* error;  // a fragment of the failure; null: verifies
  };
  const std::string test_key = fixture("test.pub"), other_key = fixture("other.pub");
  for (const Case& c : {
           // The shortened lines have 60 and 40 characters, both multiples of four, so they are
           // still Base64 and must be refused for their length. "RX" also stays decodable: it
           // keeps the first byte "E" and turns the second from "D" (0x44) into "t" (0x74), an
           // algorithm that does not exist.
           Case{"prehashed ED", test_key, sig, installer, nullptr},
           Case{"legacy Ed", test_key, fixture("nsis.exe.legacy.minisig"), installer, nullptr},
           Case{"CRLF lines", test_key, crlf(sig), installer, nullptr},
           Case{"another key", test_key, fixture("nsis.exe.other.minisig"), installer, "not with the configured key"},
           Case{"another key, verified with it", other_key, fixture("nsis.exe.other.minisig"), installer, nullptr},
           Case{"flipped byte", test_key, sig, flipped, "does not match the downloaded file"},
           Case{"legacy, flipped byte", test_key, fixture("nsis.exe.legacy.minisig"), flipped, "does not match"},
           Case{"empty download", test_key, sig, "", "does not match"},
           Case{"trusted comment edited", test_key, replace(sig, "file:nsis.exe", "file:nsis.exe!"), installer,
                "trusted comment"},
           Case{"signature line cut short", test_key, replace(sig, sig_lines[1], sig_lines[1].substr(0, 60)), installer,
                "invalid signature"},
           Case{"global signature cut short", test_key, replace(sig, sig_lines[3], sig_lines[3].substr(0, 40)),
                installer, "invalid signature"},
           Case{"only two lines", test_key, sig_lines[0] + "\n" + sig_lines[1] + "\n", installer, "invalid signature"},
           Case{"signature line not Base64", test_key, replace(sig, sig_lines[1], "*" + sig_lines[1].substr(1)),
                installer, "not Base64"},
           Case{"unknown algorithm", test_key, replace(sig, sig_lines[1], "RX" + sig_lines[1].substr(2)), installer,
                "unknown signature algorithm"},
       }) {
    SCOPED_TRACE(c.name);
    auto key = parse_public_key_setting(base64(c.key));
    ASSERT_TRUE(key) << key.error();
    auto signature = parse_signature_setting(base64(c.signature));
    // A parse error and a verify error land in the same optional, so a case need not say which
    // stage refuses it.
    std::optional<std::string> failure = signature ? verify(*key, *signature, c.data) : signature.error();
    if (!c.error) {
      EXPECT_FALSE(failure) << *failure;
    } else {
      ASSERT_TRUE(failure);
      EXPECT_NE(failure->find(c.error), std::string::npos) << *failure;
    }
  }
}

TEST(Minisign, ReadsKeysAndSignaturesStrictly) {
  // The setting is Base64 of the whole key file; the manifest's signature, of the whole signature file.
  EXPECT_FALSE(parse_signature_setting(fixture("nsis.exe.minisig")));  // the file itself, not its Base64
  // Four Base64 characters are three bytes, so the rest still decodes, but the text now begins
  // with "rusted comment" and must be refused for its content.
  EXPECT_FALSE(parse_signature_setting(base64(fixture("nsis.exe.minisig")).substr(4)));
  EXPECT_FALSE(parse_signature_setting(base64(fixture("nsis.exe.minisig")) + "\n"));
  EXPECT_FALSE(parse_signature_setting(""));
  EXPECT_FALSE(parse_public_key_setting(base64("untrusted comment: x\nnot a key\n")));
  // A signature file is well-formed Base64 text too, yet it must not pass as a key.
  EXPECT_FALSE(parse_public_key_setting(base64(fixture("nsis.exe.minisig"))));
  EXPECT_FALSE(parse_public_key_setting("%%%"));

  auto key = parse_public_key_setting(base64(fixture("test.pub")));
  ASSERT_TRUE(key);
  auto sig = parse_signature_setting(base64(fixture("nsis.exe.minisig")));
  ASSERT_TRUE(sig);
  EXPECT_TRUE(sig->prehashed);
  EXPECT_EQ(sig->key_id, key->key_id);
  EXPECT_EQ(sig->trusted_comment, "file:nsis.exe");
}

TEST(Minisign, TheReleaseKeyIsAKey) {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/../../keys/update.pub.b64");
  // The extra parentheses stop this from being read as a function declaration.
  std::string setting((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!setting.empty() && (setting.back() == '\n' || setting.back() == '\r')) setting.pop_back();
  // 152 Base64 characters hold at most 114 bytes, the size of a two-line key file. A missing file
  // gives an empty setting and fails here.
  EXPECT_EQ(setting.size(), 152u);
  auto key = parse_public_key_setting(setting);
  ASSERT_TRUE(key) << key.error();
  // Not the test key: test signatures must never pass with the release build's key.
  auto sig = parse_signature_setting(base64(fixture("nsis.exe.minisig")));
  ASSERT_TRUE(sig);
  // True means that verify returned a failure, so this expects a refusal.
  EXPECT_TRUE(verify(*key, *sig, fixture("nsis.exe")));
}

}  // namespace
