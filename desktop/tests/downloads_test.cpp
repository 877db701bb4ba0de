/*
 * Tests how a download gets its name and its place on disk, working on real files in a throwaway
 * folder. A suggested name first goes through `sanitize_name`; `numbered_name` then adds a number
 * when that name is taken, and `place_file` moves the finished temporary file to the first free
 * name. `remove_stale_temps` clears what earlier runs left behind. Two rules run through the
 * tests: a name never exceeds 255 bytes, and an existing file is never overwritten.
 */
#include "platform/downloads.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quorvanta::platform::downloads;

namespace {

// Owns a fresh folder for one test and deletes it with all its contents at the end of the scope,
// also when an ASSERT leaves the test early.
struct TempDir {
  fs::path path;
  TempDir() {
    // `mkdtemp` writes the chosen name over the X's, so it needs a buffer of its own that it may
    // change.
    std::string pattern = (fs::temp_directory_path() / "qv-downloads-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

// The stream is a temporary, so the file is flushed and closed before the function returns and the
// next step sees all its bytes.
void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

// Everything up to the last slash or backslash goes, then control characters and outer spaces. If
// nothing usable is left, as with `..`, `dir/` or an empty name, the result is `download`. The
// case with a NUL gives its length of 10, because a plain literal would end at that NUL. The C1
// controls take two bytes each in UTF-8 and must go as whole characters.
TEST(DownloadNames, KeepOnlyAPlainFileName) {
  const std::pair<std::string, std::string> cases[] = {
      {"clientes_42.csv", "clientes_42.csv"},
      {"../../etc/passwd", "passwd"},
      {"/tmp/x/relatorio.pdf", "relatorio.pdf"},
      {"C:\\Users\\ana\\cliente-7.json", "cliente-7.json"},
      {std::string("a\0b\n\x1f\x7f.csv", 10), "ab.csv"},
      {"..", "download"},
      {"dir/", "download"},
      {"", "download"},
      {"  espaços.txt ", "espaços.txt"},
      {"relatorio\n2026.html", "relatorio2026.html"},
      {"c1\u0085\u009f.txt", "c1.txt"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(sanitize_name(given), expected) << given;
}

// The stem gives way, never the number or the extension. With `.csv` 251 bytes are left for it
// (251 + 4 = 255); with ` (12).csv` 246 are left (246 + 9 = 255). For the two-byte letter, 125 of
// them and `.pdf` make 254 bytes; one more would make 256.
TEST(DownloadNames, ALongNameIsShortenedToFitWithItsNumberAndExtension) {
  const auto repeat = [](const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  };
  struct Case {
    std::string name;
    int n;
    std::string expected;
  };
  const Case cases[] = {
      {std::string(300, 'a') + ".csv", 0, std::string(251, 'a') + ".csv"},
      {std::string(300, 'a') + ".csv", 12, std::string(246, 'a') + " (12).csv"},
      {std::string(250, 'y') + ".csv", 1, std::string(247, 'y') + " (1).csv"},
      // Cut before a two-byte letter rather than through it.
      {repeat("\u00e3", 200) + ".pdf", 0, repeat("\u00e3", 125) + ".pdf"},
      // A tail too long for an extension is part of the stem.
      {"x." + std::string(300, 'e'), 1, "x." + std::string(249, 'e') + " (1)"},
  };
  for (const auto& c : cases) {
    // A number is added after sanitizing, so a name already cut to the limit has to be shortened a
    // second time.
    const std::string got = c.n == 0 ? sanitize_name(c.name) : numbered_name(sanitize_name(c.name), c.n);
    EXPECT_EQ(got, c.expected) << c.name.size() << " bytes, n " << c.n;
    EXPECT_LE(got.size(), 255u);
  }
}

// The name has 254 bytes and fits as it is, but the second save needs ` (1)` and would reach 258.
// Without shortening the stem again, the file system would refuse it.
TEST(PlaceFile, ALongNameIsSavedTwice) {
  TempDir dir;
  const std::string name = sanitize_name(std::string(250, 'y') + ".csv");
  for (const std::string bytes : {"first", "second"}) {
    const fs::path temp = dir.path / ".part";
    write(temp, bytes);
    const auto placed = place_file(dir.path.string(), name, temp.string());
    ASSERT_TRUE(placed.has_value()) << std::strerror(errno);
    EXPECT_EQ(read(*placed), bytes);
  }
}

TEST(StaleTemps, OnlyOurHiddenFilesFromBeforeTheRunGo) {
  TempDir dir;
  const std::time_t start = std::time(nullptr);
  // Sets the modification time after the file is made, since writing would reset it. The flag
  // makes it act on a symlink itself and not on its target.
  const auto at = [](const fs::path& file, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  };
  write(dir.path / ".quorvanta-download-old1", "x");
  at(dir.path / ".quorvanta-download-old1", start - 3600);
  write(dir.path / ".quorvanta-download-now1", "x");
  at(dir.path / ".quorvanta-download-now1", start + 1);
  write(dir.path / "relatorio.csv", "x");
  at(dir.path / "relatorio.csv", start - 3600);
  write(dir.path / "target", "kept");
  fs::create_symlink(dir.path / "target", dir.path / ".quorvanta-download-link");
  at(dir.path / ".quorvanta-download-link", start - 3600);
  fs::create_directory(dir.path / ".quorvanta-download-dir");
  // Another account's file in a folder both may write to stays theirs (only root can make one).
  write(dir.path / ".quorvanta-download-theirs", "x");
  const bool root = geteuid() == 0;
  if (root) ASSERT_EQ(chown((dir.path / ".quorvanta-download-theirs").c_str(), 65534, 65534), 0);
  at(dir.path / ".quorvanta-download-theirs", start - 3600);

  // `old1` goes in either case. Without root the chown is skipped, so the `theirs` file belongs to
  // this user, is old and goes too, which makes two.
  EXPECT_EQ(remove_stale_temps(dir.path.string(), start), root ? 1 : 2);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path)) left.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted to match the sorted list
  // below.
  std::sort(left.begin(), left.end());
  std::vector<std::string> want = {".quorvanta-download-dir",
                                   ".quorvanta-download-link",
                                   ".quorvanta-download-now1",
                                   ".quorvanta-download-theirs",
                                   "relatorio.csv",
                                   "target"};
  if (!root) std::erase(want, ".quorvanta-download-theirs");
  EXPECT_EQ(left, want);
  // A folder that does not exist counts as nothing removed.
  EXPECT_EQ(remove_stale_temps((dir.path / "missing").string(), start), 0);
}

// The number goes before the last dot only, so `backup.tar.gz` becomes `backup.tar (2).gz`. A
// leading dot starts no extension: `.env` is all stem. Number 0 leaves the name unchanged.
TEST(DownloadNames, NumberBeforeTheExtension) {
  EXPECT_EQ(numbered_name("clientes.csv", 0), "clientes.csv");
  EXPECT_EQ(numbered_name("clientes.csv", 1), "clientes (1).csv");
  EXPECT_EQ(numbered_name("backup.tar.gz", 2), "backup.tar (2).gz");
  EXPECT_EQ(numbered_name("LEIAME", 3), "LEIAME (3)");
  EXPECT_EQ(numbered_name(".env", 1), ".env (1)");
}

// `clientes.csv` and number 1 are taken, so the first file lands on number 2 and the next on
// number 3. The first content holds a NUL and a 0xff byte to show that bytes arrive unchanged, and
// the temporary file must be gone after each placing.
TEST(PlaceFile, NeverReplacesAnExistingFile) {
  TempDir dir;
  write(dir.path / "clientes.csv", "old");
  write(dir.path / "clientes (1).csv", "older");
  for (const std::string bytes : {std::string("a;b\r\n\0\xff", 7), std::string("second")}) {
    const fs::path temp = dir.path / ".part";
    write(temp, bytes);
    const auto placed = place_file(dir.path.string(), "clientes.csv", temp.string());
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(read(*placed), bytes);
    EXPECT_FALSE(fs::exists(temp));
  }
  EXPECT_EQ(read(dir.path / "clientes.csv"), "old");
  EXPECT_EQ(read(dir.path / "clientes (1).csv"), "older");
  EXPECT_EQ(read(dir.path / "clientes (2).csv"), std::string("a;b\r\n\0\xff", 7));
  EXPECT_EQ(read(dir.path / "clientes (3).csv"), "second");
}

// A failed placing must not leave an empty `x.csv` behind, so the folder is checked as well as the
// result.
TEST(PlaceFile, FailsWithoutTheFile) {
  TempDir dir;
  EXPECT_FALSE(place_file(dir.path.string(), "x.csv", (dir.path / "missing").string()).has_value());
  EXPECT_FALSE(fs::exists(dir.path / "x.csv"));
}
