/*
 * Checks how a downloaded update becomes an installer and how that installer is started. Downloads
 * are recognised by their content, not by a file name, and may be wrapped in a ZIP archive; the
 * result is the kind and the installer's bytes, or an error. The command-line tests then compare
 * the program and the parameter text for both kinds. A small splitter written here checks that
 * quoted arguments come back unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/updater/command_line.h"
#include "platform/updater/installer.h"

namespace {

using namespace quorvanta::platform::updater;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/update/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UpdateInstaller, ToldFromTheContent) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<InstallerKind> kind;  // none: refused
    std::string error_or_content;       // the refusal, or the installer's bytes
  };
  const std::string nsis = fixture("nsis.exe"), msi = fixture("package.msi");
  // Two bytes, "MZ" in capitals, are enough for an NSIS installer. An MSI needs its full
  // eight-byte signature, so seven bytes are refused. For archives the expected bytes are those of
  // the installer inside, not of the ZIP, and a member path that leaves the folder has an error of
  // its own.
  for (const Case& c : {
           Case{"NSIS", nsis, InstallerKind::Nsis, nsis},
           Case{"bare MZ", "MZ", InstallerKind::Nsis, "MZ"},
           Case{"MSI", msi, InstallerKind::Msi, msi},
           Case{"ZIP holding an exe beside a text", fixture("nsis.zip"), InstallerKind::Nsis, nsis},
           Case{"ZIP holding an msi in a folder", fixture("msi.zip"), InstallerKind::Msi, msi},
           Case{"ZIP without installer", fixture("no-installer.zip"), std::nullopt, "invalid updater binary format"},
           Case{"ZIP climbing out", fixture("climb.zip"), std::nullopt,
                "the update archive holds a path outside its folder: ../../Quorvanta-setup.exe"},
           Case{"PK but no archive", "PK\x03\x04 broken", std::nullopt, "invalid updater binary format"},
           Case{"script", fixture("plain.bin"), std::nullopt, "invalid updater binary format"},
           Case{"MSI signature cut short", msi.substr(0, 7), std::nullopt, "invalid updater binary format"},
           Case{"empty", "", std::nullopt, "invalid updater binary format"},
           Case{"lower-case mz", "mz", std::nullopt, "invalid updater binary format"},
       }) {
    SCOPED_TRACE(c.name);
    auto installer = detect_installer(c.bytes);
    if (!c.kind) {
      ASSERT_FALSE(installer);
      EXPECT_EQ(installer.error(), c.error_or_content);
      continue;
    }
    ASSERT_TRUE(installer) << installer.error();
    EXPECT_EQ(installer->kind, *c.kind);
    EXPECT_EQ(installer->bytes, c.error_or_content);
  }
}

TEST(UpdateInstaller, DamagedArchiveMemberIsRefused) {
  std::string zip = fixture("nsis.zip");
  // Corrupt the compressed data of the installer member (after its local header and name).
  auto at = zip.find("Quorvanta_0.2.0_x64-setup.exe");
  ASSERT_NE(at, std::string::npos);
  // The name is 29 characters long, so offset 40 lies 11 bytes past its end. The first match is
  // the one in the local header; the archive's directory repeats the name further on.
  zip[at + 40] ^= 0x55;
  auto installer = detect_installer(zip);
  ASSERT_FALSE(installer);
}

TEST(UpdateInstaller, CommandLines) {
  struct Case {
    const char* name;
    CommandLine line;
    std::string program;
    std::string parameters;
  };
  // The arguments cover a space, a backslash at the end, inner quotes and an empty string, which
  // must appear as "" or it would be lost.
  const std::vector<std::string> none, args = {"--flag", "two words", R"(C:\dir\)", R"(say "hi")", ""};
  // For an MSI the arguments are quoted twice: first each one as for NSIS, then the whole list as
  // a property value, where each quote is doubled. So a"b becomes "a\"b", then ""a\""b"", and the
  // quotes round the value make it """a\""b""". With SYSTEMROOT the program is a full path,
  // without it the bare name msiexec.exe.
  for (
      const Case& c : {
          Case{"NSIS, no arguments", nsis_command_line("/tmp/u/Q-0.2.0-installer.exe", none),
               "/tmp/u/Q-0.2.0-installer.exe", "/P /UPDATE /R /ARGS"},
          Case{"NSIS, arguments quoted", nsis_command_line("/tmp/u/i.exe", args), "/tmp/u/i.exe",
               R"(/P /UPDATE /R /ARGS "--flag" "two words" "C:\dir\\" "say \"hi\"" "")"},
          Case{"MSI under SYSTEMROOT", msi_command_line(R"(C:\Temp\Q 1\i.msi)", none, std::string(R"(C:\Windows)")),
               R"(C:\Windows\System32\msiexec.exe)",
               R"(/i "C:\Temp\Q 1\i.msi" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS="")"},
          Case{
              "MSI without SYSTEMROOT", msi_command_line("/tmp/u/i.msi", {"--flag", "two words"}, std::nullopt),
              "msiexec.exe",
              R"(/i "/tmp/u/i.msi" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS="""--flag"" ""two words""")"},
          Case{"MSI, a quote inside an argument", msi_command_line("i.msi", {R"(a"b)"}, std::nullopt), "msiexec.exe",
               R"(/i "i.msi" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS="""a\""b""")"},
      }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.line.program, c.program);
    EXPECT_EQ(c.line.parameters(), c.parameters);
  }
}

TEST(UpdateInstaller, QuotingRoundTripsThroughTheWindowsSplitter) {
  // The splitting rules of the Windows C runtime, for one quoted argument.
  auto split_one = [](const std::string& quoted) {
    std::string out;
    // Starts after the opening quote, and the loop stops before the closing one. Backslashes are
    // only counted at first, because their meaning depends on what follows.
    std::size_t i = 1, backslashes = 0;
    for (; i + 1 < quoted.size(); ++i) {
      char c = quoted[i];
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      // Before a quote, each pair of backslashes stands for one, and an odd one left over makes
      // the quote literal. Five and a quote give two backslashes and a quote.
      if (c == '"') {
        out.append(backslashes / 2, '\\');
        // An even count means that the quote would end the argument early. The marker returned
        // matches none of the arguments, so the comparison fails.
        if (backslashes % 2 == 0) return std::string("<unescaped quote>");
        out += '"';
      } else {
        // Before any other character, backslashes stand for themselves.
        out.append(backslashes, '\\');
        out += c;
      }
      backslashes = 0;
    }
    // Those before the closing quote are paired too: "end\\" reads as end\.
    out.append(backslashes / 2, '\\');
    return out;
  };
  for (const char* arg : {"", "plain", "two words", R"(a\b)", R"(a\\"b)", R"(end\)", R"(end\\)", R"(\"\")", "\t"}) {
    const std::string quoted = quote_windows_arg(arg);
    // The splitter skips the outer characters without looking at them, so they are checked here
    // first.
    ASSERT_EQ(quoted.front(), '"');
    ASSERT_EQ(quoted.back(), '"');
    EXPECT_EQ(split_one(quoted), arg) << quoted;
  }
}

}  // namespace
