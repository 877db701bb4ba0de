// Page downloads (an <a download> over a blob: or data: URL, or an answer the web view decides
// to download) saved into the user's download folder: never over an existing file, never
// outside that folder, and in full or not at all.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

typedef struct _WebKitWebContext WebKitWebContext;

namespace quorvanta::platform::downloads {

// The page's name reduced to a plain file name: its last path part, without '/', NUL or
// control characters, at most 255 bytes; "download" when nothing usable is left.
std::string sanitize_name(std::string_view suggested);

// "clientes.csv" with n = 2 gives "clientes (2).csv"; n = 0 gives the name itself. A name that
// would pass 255 bytes loses the end of its stem (at a UTF-8 boundary), never the number or
// the extension.
std::string numbered_name(std::string_view name, int n);

// The hidden files a download is written to before it gets its name.
inline constexpr char kTempPrefix[] = ".quorvanta-download-";

// Removes the hidden download files in `dir` that the running user owns and last wrote before
// `before` (a run that ended mid-download); returns how many went.
int remove_stale_temps(const std::string& dir, std::time_t before);

// The page event a failed save raises, with the file's name in `detail.name`.
inline constexpr char kFailedEvent[] = "quorvanta:download-failed";

// The XDG download directory, else ~/Downloads; created when missing.
std::string download_directory();

// Moves the finished file `temp` into `dir` under the first free form of `name`; an existing
// file is never replaced. Returns the final path, or nothing (with errno set) on failure.
std::optional<std::string> place_file(const std::string& dir, const std::string& name, const std::string& temp);

// Takes over every download of the context.
void attach(WebKitWebContext* context);

}  // namespace quorvanta::platform::downloads
