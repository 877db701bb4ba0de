#include "platform/downloads.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib/gstdio.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

namespace quorvanta::platform::downloads {

namespace {

// The longest file name the usual Linux file systems take, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
// Only a short tail after the last dot counts as an extension worth keeping whole.
constexpr std::size_t kMaxExtensionBytes = 32;

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `text` cut to at most `limit` bytes, never inside a UTF-8 sequence.
std::string_view cut(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && continuation(text[end])) --end;
  // Not UTF-8 at all: the byte limit alone.
  return text.substr(0, end == 0 ? limit : end);
}

}  // namespace

std::string sanitize_name(std::string_view suggested) {
  // Both separators count: a name from the page may carry either.
  const auto slash = suggested.find_last_of("/\\");
  std::string_view last = slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
  std::string name;
  for (const char c : last) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || byte == '/') continue;
    // U+0080 to U+009F, the C1 controls, are 0xC2 0x80-0x9F in UTF-8.
    if (byte >= 0x80 && byte <= 0x9f && !name.empty() && static_cast<unsigned char>(name.back()) == 0xC2) {
      name.pop_back();
      continue;
    }
    name += c;
  }
  const auto first = name.find_first_not_of(' ');
  name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
  name = numbered_name(name, 0);
  if (name.empty() || name == "." || name == "..") return "download";
  return name;
}

std::string numbered_name(std::string_view name, int n) {
  const std::string suffix = n <= 0 ? "" : " (" + std::to_string(n) + ")";
  const auto dot = name.rfind('.');
  const bool has_extension = dot != std::string_view::npos && dot != 0 && name.size() - dot <= kMaxExtensionBytes;
  const std::string_view stem = has_extension ? name.substr(0, dot) : name;
  const std::string_view extension = has_extension ? name.substr(dot) : std::string_view();
  // A name too long for the file system loses the end of its stem; number and extension stay.
  return std::string(cut(stem, kMaxNameBytes - suffix.size() - extension.size())) + suffix + std::string(extension);
}

namespace {

std::string download_directory_path() {
  if (const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); xdg && *xdg) return xdg;
  return std::string(g_get_home_dir()) + "/Downloads";
}

}  // namespace

std::string download_directory() {
  std::string dir = download_directory_path();
  g_mkdir_with_parents(dir.c_str(), 0755);
  return dir;
}

int remove_stale_temps(const std::string& dir, std::time_t before) {
  DIR* listing = opendir(dir.c_str());
  if (!listing) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(listing)) {
    if (std::strncmp(entry->d_name, kTempPrefix, std::strlen(kTempPrefix)) != 0) continue;
    struct stat info {};
    // Only our own regular files, never what a link points at, nor another account's file in a
    // folder it shares with us.
    if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != geteuid())
      continue;
    if (info.st_mtime >= before) continue;
    if (unlinkat(dirfd(listing), entry->d_name, 0) == 0) ++removed;
  }
  closedir(listing);
  return removed;
}

std::optional<std::string> place_file(const std::string& dir, const std::string& name, const std::string& temp) {
  for (int n = 0; n < 10000; ++n) {
    const std::string target = dir + "/" + numbered_name(name, n);
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
    // A file system without RENAME_NOREPLACE: link() refuses an existing target just the same.
    if (link(temp.c_str(), target.c_str()) == 0) {
      unlink(temp.c_str());
      return target;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

namespace {

struct Transfer {
  std::string dir;
  std::string name;
  std::string temp;
  bool failed = false;
};

Transfer* transfer_of(WebKitDownload* download) {
  return static_cast<Transfer*>(g_object_get_data(G_OBJECT(download), "quorvanta-transfer"));
}

// On standard error, and to the page, which tells the user the file was not saved.
void report(WebKitDownload* download, const Transfer& transfer, const std::string& why) {
  std::cerr << "Failed to save download " << transfer.name << ": " << why << std::endl;
  WebKitWebView* view = webkit_download_get_web_view(download);
  if (!view) return;
  const nlohmann::json detail = {{"name", transfer.name}};
  const std::string script = "window.dispatchEvent(new CustomEvent('" + std::string(kFailedEvent) +
                             "', { detail: " + detail.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                             " }));";
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer) {
  auto* transfer = transfer_of(download);
  transfer->dir = download_directory();
  transfer->name = sanitize_name(suggested ? suggested : "");
  // The bytes go to a hidden file of our own first; it gets the page's name only once complete.
  std::string pattern = transfer->dir + "/" + kTempPrefix + "XXXXXX";
  const int fd = g_mkstemp(pattern.data());
  if (fd < 0) {
    transfer->failed = true;
    report(download, *transfer, std::strerror(errno));
    webkit_download_cancel(download);
    return TRUE;
  }
  close(fd);
  transfer->temp = pattern;
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, transfer->temp.c_str());
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  auto* transfer = transfer_of(download);
  if (!transfer->failed) report(download, *transfer, error ? error->message : "unknown error");
  transfer->failed = true;
  if (!transfer->temp.empty()) g_unlink(transfer->temp.c_str());
}

void on_finished(WebKitDownload* download, gpointer) {
  auto* transfer = transfer_of(download);
  if (transfer->failed || transfer->temp.empty()) return;
  if (!place_file(transfer->dir, transfer->name, transfer->temp)) {
    report(download, *transfer, std::strerror(errno));
    g_unlink(transfer->temp.c_str());
  }
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_object_set_data_full(G_OBJECT(download), "quorvanta-transfer", new Transfer{},
                         [](gpointer data) { delete static_cast<Transfer*>(data); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), nullptr);
}

}  // namespace

void attach(WebKitWebContext* context) {
  // What an earlier run left when it ended mid-download: anything written before this run began.
  remove_stale_temps(download_directory_path(), std::time(nullptr));
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace quorvanta::platform::downloads
