/*
 * Runs an update from manifest to started installer. create() validates the settings once, so the
 * other methods can use the parsed key and the current version without checking again. check()
 * turns the manifest into an Update, download() fetches the file it names and returns the bytes
 * only after the signature checks, and install() writes them to a fresh private folder and
 * launches them. The service keeps no state between calls: the Update and the bytes pass through
 * the caller.
 */
#include "platform/updater/service.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "text/ascii.h"

namespace quorvanta::platform::updater {
namespace {

constexpr const char* kNotFetched = "Could not fetch a valid release JSON from the remote";

std::string user_agent(const Settings& s) { return "quorvanta-updater/" + s.current_version; }

bool is_https(std::string_view url) { return text::ascii_istarts_with(url, "https://"); }

std::string os_error(int err) { return std::strerror(err); }

// Writes `bytes` into a new file that nobody else can have opened; errno on failure.
int write_new_file(const std::filesystem::path& path, const std::string& bytes, mode_t mode) {
  // O_EXCL makes the call fail with EEXIST when the name is already there, even as a symbolic
  // link, rather than write through it.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return errno;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write() may take only part of the bytes, so the loop goes on from `done`; a signal that
    // interrupts it before anything is written just means another try.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, as close() may overwrite errno.
      int err = errno;
      ::close(fd);
      return err;
    }
    done += static_cast<std::size_t>(n);
  }
  // close() can still report a write error that was held back, so the file counts as written only
  // after it succeeds.
  if (::close(fd) != 0) return errno;
  return 0;
}

// The last segment of the URL's path, percent-decoded ("" when it does not decode).
std::string url_file_name(std::string_view url) {
  if (auto scheme = url.find("://"); scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  // The query and fragment go before the search for the last slash, since they may hold slashes
  // themselves.
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.rfind('/');
  const std::string segment(slash == std::string_view::npos ? std::string_view() : url.substr(slash + 1));
  // An encoded slash (%2F) makes the decoding fail, so a decoded name stays a single path segment.
  gchar* decoded = g_uri_unescape_string(segment.c_str(), "/");
  std::string name = decoded ? decoded : "";
  g_free(decoded);
  return name;
}

}  // namespace

std::string installer_file_name(const std::string& product, const std::string& version, InstallerKind kind) {
  return product + "-" + version + "-installer" + extension(kind);
}

// Refuses bad settings up front: a non-https endpoint unless insecure transport is on, a current
// version that does not parse, or an unusable key. Only a missing temp_root hook is filled in
// here.
Expected<std::shared_ptr<Service>> Service::create(Settings settings, ProcessHooks hooks) {
  using Result = Expected<std::shared_ptr<Service>>;
  if (!settings.insecure_transport && !is_https(settings.endpoint))
    return Result::failure("the update endpoint must use https: " + settings.endpoint);
  auto current = parse_version(settings.current_version);
  if (!current) return Result::failure("the program's version is not a semantic version: " + settings.current_version);
  auto key = parse_public_key_setting(settings.pubkey);
  if (!key) return Result::failure(key.error());
  if (!hooks.temp_root) hooks.temp_root = [] { return std::filesystem::temp_directory_path(); };
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<Service>(new Service(std::move(settings), std::move(hooks), *key));
}

Expected<std::optional<Update>> Service::check(const CheckOptions& options) const {
  using Result = Expected<std::optional<Update>>;
  http::Request request;
  request.url = settings_.endpoint;
  request.headers = {{"Accept", "application/json"}};
  request.headers.insert(request.headers.end(), options.headers.begin(), options.headers.end());
  request.user_agent = user_agent(settings_);
  request.https_only = !settings_.insecure_transport;
  request.connect_timeout_ms = settings_.connect_timeout_ms;
  request.low_speed_limit_s = settings_.stall_timeout_s;
  // A positive timeout from the caller wins; zero or less falls back to the configured one.
  request.timeout_ms = options.timeout_ms > 0 ? options.timeout_ms : settings_.manifest_timeout_ms;
  request.max_body_bytes = settings_.max_manifest_bytes;

  auto result = http::perform(request);
  if (!result.response) return Result::failure(result.error);
  const auto& response = *result.response;
  // 204 is the server's way to say there is no update, so it has to be handled before the 2xx body
  // is parsed as a manifest.
  if (response.status == 204) return std::optional<Update>();
  if (response.status < 200 || response.status > 299) return Result::failure(kNotFetched);

  auto manifest = parse_manifest(response.body);
  if (!manifest) return Result::failure(manifest.error());
  // Validated by create().
  auto current = *parse_version(settings_.current_version);
  // Only a strictly higher version counts. With 1.2.0 running, neither 1.2.0-rc.1 nor 1.2.0+5 is
  // offered, as the first ranks lower and the second equal.
  if (compare(manifest->version, current) <= 0) return std::optional<Update>();
  auto download = select_download(*manifest);
  if (!download) return Result::failure(download.error());
  return std::optional<Update>(Update{settings_.current_version, std::move(*manifest), std::move(*download)});
}

Expected<std::string> Service::download(const Update& update) const {
  using Result = Expected<std::string>;
  // Parsed before the request, so a malformed signature costs no transfer.
  auto signature = parse_signature_setting(update.download.signature);
  if (!signature) return Result::failure(signature.error());

  http::Request request;
  request.url = update.download.url;
  request.headers = {{"Accept", "application/octet-stream"}};
  request.user_agent = user_agent(settings_);
  request.https_only = !settings_.insecure_transport;
  request.connect_timeout_ms = settings_.connect_timeout_ms;
  request.low_speed_limit_s = settings_.stall_timeout_s;
  // Unlike check(), this sets no timeout_ms; the connect and stall limits and the size cap are
  // what it passes on.
  request.max_body_bytes = settings_.max_download_bytes;
  auto result = http::perform(request);
  if (!result.response) {
    // A status that arrived before the body failed still decides the answer.
    if (result.head && (result.head->status < 200 || result.head->status > 299))
      return Result::failure("Download request failed with status: " + std::to_string(result.head->status));
    return Result::failure(result.error);
  }
  if (result.response->status < 200 || result.response->status > 299)
    return Result::failure("Download request failed with status: " + std::to_string(result.response->status));

  // The body is handed on only past this point; a failed check returns its error text and drops
  // the bytes.
  if (auto bad = verify(key_, *signature, result.response->body)) return Result::failure(*bad);
  // A signed older package under a newer version's manifest is still not that version.
  if (auto named = signed_file_name(signature->trusted_comment)) {
    // The comparison uses the decoded name: a URL ending in "/App%201.exe?x=1" gives "App 1.exe".
    const std::string pointed = url_file_name(update.download.url);
    if (*named != pointed)
      return Result::failure("the signature is for the file " + *named + ", not for " + pointed +
                             ", the file the manifest points at");
  }
  return std::move(result.response->body);
}

// Does not check the signature itself, so `bytes` must be what download() returned for the same
// update. The installer's kind comes from the bytes, not from the URL.
std::optional<std::string> Service::install(const Update& update, std::string bytes) const {
  auto installer = detect_installer(std::move(bytes));
  if (!installer) return installer.error();

  std::error_code ec;
  std::string pattern = (hooks_.temp_root() / (settings_.product_name + "-update-XXXXXX")).string();
  // mkdtemp() replaces the X's inside `pattern`, so the folder's path can be read from it only
  // after this call.
  if (!::mkdtemp(pattern.data())) return os_error(errno);  // made with mode 0700
  const std::filesystem::path folder = pattern;
  const std::filesystem::path file =
      folder / installer_file_name(settings_.product_name, update.manifest.version_text, installer->kind);
  const bool exe = installer->kind == InstallerKind::Nsis;
  // The NSIS file is itself the program to run and needs the execute bit; the MSI file is only
  // named on a command line.
  if (int err = write_new_file(file, installer->bytes, exe ? 0700 : 0600)) {
    // The error_code overload keeps a failed clean-up from throwing, and `err` still holds the
    // reason that is reported.
    std::filesystem::remove_all(folder, ec);
    return os_error(err);
  }

  const auto args = hooks_.program_args ? hooks_.program_args() : std::vector<std::string>{};
  const auto line =
      exe ? nsis_command_line(file.string(), args)
          : msi_command_line(file.string(), args, hooks_.system_root ? hooks_.system_root() : std::nullopt);
  // `launch` is called without a check for being set, so hooks must keep one. After a successful
  // start the folder stays, because the installer is running from it.
  if (auto failed = hooks_.launch(line)) {
    std::filesystem::remove_all(folder, ec);
    return failed;
  }
  // Reached only once the installer has started. If the hook is unset or returns, the caller sees
  // success.
  if (hooks_.end_program) hooks_.end_program();
  return std::nullopt;
}

std::optional<std::string> Service::download_and_install(const Update& update) const {
  auto bytes = download(update);
  if (!bytes) return bytes.error();
  return install(update, std::move(*bytes));
}

}  // namespace quorvanta::platform::updater
