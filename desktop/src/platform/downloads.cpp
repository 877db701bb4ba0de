#include "platform/downloads.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <stdio.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace quorvanta::platform::downloads {

std::string sanitize_name(std::string_view suggested) {
  // Both separators count: a name from the page may carry either.
  const auto slash = suggested.find_last_of("/\\");
  std::string_view last = slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
  std::string name;
  for (const char c : last) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/') continue;
    name += c;
  }
  const auto first = name.find_first_not_of(' ');
  name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (name.empty() || name == "." || name == "..") return "download";
  return name;
}

std::string numbered_name(std::string_view name, int n) {
  if (n <= 0) return std::string(name);
  const std::string suffix = " (" + std::to_string(n) + ")";
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string(name) + suffix;
  return std::string(name.substr(0, dot)) + suffix + std::string(name.substr(dot));
}

std::string download_directory() {
  std::string dir;
  if (const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); xdg && *xdg) {
    dir = xdg;
  } else {
    dir = std::string(g_get_home_dir()) + "/Downloads";
  }
  g_mkdir_with_parents(dir.c_str(), 0755);
  return dir;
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

void report(const Transfer& transfer, const std::string& why) {
  std::cerr << "Failed to save download " << transfer.name << ": " << why << std::endl;
}

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer) {
  auto* transfer = transfer_of(download);
  transfer->dir = download_directory();
  transfer->name = sanitize_name(suggested ? suggested : "");
  // The bytes go to a hidden file of our own first; it gets the page's name only once complete.
  std::string pattern = transfer->dir + "/.quorvanta-download-XXXXXX";
  const int fd = g_mkstemp(pattern.data());
  if (fd < 0) {
    transfer->failed = true;
    report(*transfer, std::strerror(errno));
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
  if (!transfer->failed) report(*transfer, error ? error->message : "unknown error");
  transfer->failed = true;
  if (!transfer->temp.empty()) g_unlink(transfer->temp.c_str());
}

void on_finished(WebKitDownload* download, gpointer) {
  auto* transfer = transfer_of(download);
  if (transfer->failed || transfer->temp.empty()) return;
  if (!place_file(transfer->dir, transfer->name, transfer->temp)) {
    report(*transfer, std::strerror(errno));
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
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace quorvanta::platform::downloads
