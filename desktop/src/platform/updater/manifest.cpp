/*
 * Turns the JSON body of a release manifest into a Manifest and later picks one download from it.
 * parse_manifest fills one of two shapes, `platforms` or `direct`, and select_download relies both
 * on that and on the entries having been checked during parsing. Error texts name the offending
 * field and, for a platform entry, its key.
 */
#include "platform/updater/manifest.h"

namespace quorvanta::platform::updater {
namespace {

using Json = nlohmann::ordered_json;

// A required text field; empty error when it is present and a string.
std::string read_text(const Json& object, const char* key, const char* where, std::string& out) {
  // `object` must already be known to be a JSON object. `where` is appended straight after the
  // field name, so it is either empty or starts with a blank.
  auto it = object.find(key);
  if (it == object.end()) return std::string("invalid release manifest: missing field `") + key + "`" + where;
  if (!it->is_string())
    return std::string("invalid release manifest: `") + key + "`" + where + " is " + it->type_name() +
           ", expected a string";
  out = it->get<std::string>();
  return {};
}

Expected<Download> read_download(const Json& object, const char* where) {
  if (!object.is_object())
    return Expected<Download>::failure(std::string("invalid release manifest: the entry") + where + " is " +
                                       object.type_name() + ", expected an object");
  Download d;
  if (auto e = read_text(object, "url", where, d.url); !e.empty()) return Expected<Download>::failure(e);
  if (auto e = read_text(object, "signature", where, d.signature); !e.empty()) return Expected<Download>::failure(e);
  return d;
}

}  // namespace

Expected<Manifest> parse_manifest(std::string_view body) {
  using Result = Expected<Manifest>;
  Json json;
  try {
    json = Json::parse(body);
  } catch (const Json::exception& e) {
    return Result::failure(e.what());  // the reader's own text
  }
  if (!json.is_object())
    return Result::failure(std::string("invalid release manifest: ") + json.type_name() + ", expected an object");

  Manifest m;
  if (auto e = read_text(json, "version", "", m.version_text); !e.empty()) return Result::failure(e);
  auto version = parse_version(m.version_text);
  if (!version) return Result::failure("invalid release manifest: `" + m.version_text + "` is not a semantic version");
  m.version = std::move(*version);

  // An absent field and an explicit null both leave `notes` empty; another type fails the whole
  // manifest.
  if (auto it = json.find("notes"); it != json.end() && !it->is_null()) {
    if (!it->is_string())
      return Result::failure(std::string("invalid release manifest: `notes` is ") + it->type_name() +
                             ", expected a string");
    m.notes = it->get<std::string>();
  }
  if (auto it = json.find("pub_date"); it != json.end() && !it->is_null()) {
    // A value that is not a string becomes nullopt here, so it ends in the same error as a
    // malformed date.
    auto date = it->is_string() ? parse_rfc3339(it->get_ref<const std::string&>()) : std::nullopt;
    if (!date) return Result::failure("invalid release manifest: `pub_date` is not an RFC 3339 date-time");
    m.pub_date = *date;
  }

  // The key's presence alone decides the shape, and top-level `url` and `signature` are then not
  // read. Unlike `notes`, a null here is an error; an empty object parses, but select_download
  // then fails for any key.
  if (auto it = json.find("platforms"); it != json.end()) {
    if (!it->is_object())
      return Result::failure(std::string("invalid release manifest: `platforms` is ") + it->type_name() +
                             ", expected an object");
    for (const auto& [key, entry] : it->items()) {
      // Every entry is checked, not just the one to be installed, so one malformed platform fails
      // the manifest. The temporary string behind c_str() lives until the call has returned.
      auto d = read_download(entry, (" of platform `" + key + "`").c_str());
      if (!d) return Result::failure(d.error());
    }
    // Copied, not moved, because `json` goes whole into `raw` below.
    m.platforms = *it;
  } else {
    auto d = read_download(json, "");
    if (!d) return Result::failure(d.error());
    m.direct = std::move(*d);
  }
  m.raw = std::move(json);
  return m;
}

Expected<Download> select_download(const Manifest& m, std::string_view key) {
  // A direct manifest answers whatever key is asked for.
  if (m.direct) return *m.direct;
  auto it = m.platforms.find(key);
  if (it == m.platforms.end())
    return Expected<Download>::failure("the platform `" + std::string(key) +
                                       "` was not found in the release manifest's `platforms`");
  // at() and get() find both strings because parse_manifest ran read_download on each entry.
  return Download{it->at("url").get<std::string>(), it->at("signature").get<std::string>()};
}

}  // namespace quorvanta::platform::updater
