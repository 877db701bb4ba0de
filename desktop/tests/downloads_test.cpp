#include "platform/downloads.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace quorvanta::platform::downloads;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "qv-downloads-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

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
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(sanitize_name(given), expected) << given;
}

TEST(DownloadNames, NumberBeforeTheExtension) {
  EXPECT_EQ(numbered_name("clientes.csv", 0), "clientes.csv");
  EXPECT_EQ(numbered_name("clientes.csv", 1), "clientes (1).csv");
  EXPECT_EQ(numbered_name("backup.tar.gz", 2), "backup.tar (2).gz");
  EXPECT_EQ(numbered_name("LEIAME", 3), "LEIAME (3)");
  EXPECT_EQ(numbered_name(".env", 1), ".env (1)");
}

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

TEST(PlaceFile, FailsWithoutTheFile) {
  TempDir dir;
  EXPECT_FALSE(place_file(dir.path.string(), "x.csv", (dir.path / "missing").string()).has_value());
  EXPECT_FALSE(fs::exists(dir.path / "x.csv"));
}
