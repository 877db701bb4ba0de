/*
 * Tells a package's kind from its leading bytes and returns that kind with the installer's bytes.
 * An executable or MSI passes through whole, while a ZIP goes to from_zip, which checks the entry
 * names, picks the first installer by suffix and inflates it into memory. Failures come back as
 * error text, and the two closers release the libzip handles on whichever return is taken.
 */
#include "platform/updater/installer.h"

#include <zip.h>

#include <memory>
#include <string_view>

#include "text/ascii.h"

namespace quorvanta::platform::updater {
namespace {

constexpr std::string_view kMsiMagic{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr const char* kInvalidFormat = "invalid updater binary format";

// An absolute name or a ".." component would land outside the folder the archive unpacks into.
bool climbs_out(std::string_view name) {
  // The colon test catches drive forms such as C:\x and C:x.
  if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) return true;
  std::size_t start = 0;
  while (start <= name.size()) {
    // Both slash kinds separate components, and whole components are compared: a/../b is refused,
    // while a..b passes.
    auto end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

Expected<Installer> from_zip(const std::string& bytes) {
  using Result = Expected<Installer>;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip reads it in place, so `bytes` has to outlive
  // the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return Result::failure(kInvalidFormat);
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    // An opened archive owns its source; only after a failed open is the source still ours to
    // free.
    zip_source_free(source);
    zip_error_fini(&error);
    return Result::failure(kInvalidFormat);
  }
  zip_error_fini(&error);

  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  zip_int64_t chosen = -1;
  InstallerKind kind = InstallerKind::Nsis;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    // The loop goes on after a member is chosen, so a bad path anywhere rejects the archive,
    // although only one member is extracted.
    if (!name || climbs_out(name))
      return Result::failure("the update archive holds a path outside its folder: " + std::string(name ? name : ""));
    if (chosen < 0 && (text::ascii_iends_with(name, ".exe") || text::ascii_iends_with(name, ".msi"))) {
      chosen = i;
      kind = text::ascii_iends_with(name, ".msi") ? InstallerKind::Msi : InstallerKind::Nsis;
    }
  }
  if (chosen < 0) return Result::failure(kInvalidFormat);

  zip_stat_t st;
  zip_stat_init(&st);
  // The declared size is bounded before a buffer of that size is allocated; exactly 512 MiB still
  // passes.
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(chosen), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
      st.size > kMaxInstallerBytes)
    return Result::failure("the installer in the update archive is too large or unreadable");
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(chosen), 0));
  if (!file) return Result::failure(std::string("the update archive cannot be read: ") + zip_strerror(archive.get()));
  std::string out(static_cast<std::size_t>(st.size), '\0');
  zip_int64_t got = zip_fread(file.get(), out.data(), out.size());
  // libzip checks the member's CRC once it has been read to its end.
  char probe;
  // The extra read must return 0: a positive count means the member is longer than declared, a
  // negative one that reading failed, as on a CRC mismatch.
  if (got != static_cast<zip_int64_t>(out.size()) || zip_fread(file.get(), &probe, 1) != 0)
    return Result::failure("the installer in the update archive is damaged");
  return Installer{kind, std::move(out)};
}

}  // namespace

Expected<Installer> detect_installer(std::string bytes) {
  std::string_view head(bytes);
  // substr clamps to the length, so input shorter than a signature, even empty input, compares
  // unequal and reaches the failure below.
  if (head.substr(0, 2) == "MZ") return Installer{InstallerKind::Nsis, std::move(bytes)};
  if (head.substr(0, kMsiMagic.size()) == kMsiMagic) return Installer{InstallerKind::Msi, std::move(bytes)};
  if (head.substr(0, 2) == "PK") return from_zip(bytes);
  return Expected<Installer>::failure(kInvalidFormat);
}

const char* extension(InstallerKind kind) { return kind == InstallerKind::Msi ? ".msi" : ".exe"; }

}  // namespace quorvanta::platform::updater
