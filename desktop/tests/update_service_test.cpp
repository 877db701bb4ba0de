// The update commands against a loopback update server, with the machine-facing steps recorded.
#include <glib.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>

#include "build_config.h"
#include "lib/commands/update_commands.h"
#include "platform/app.h"
#include "platform/updater/page_plugin.h"
#include "platform/updater/service.h"
#include "support/fake_app.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvanta;
using namespace quorvanta::platform::updater;
using commands::Json;

// Reads in binary so that package bytes and signatures arrive unchanged. A missing file records a
// test failure under its name, but the function still goes on and returns an empty string.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/update/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string base64(const std::string& bytes) {
  // GLib allocates the text, so it is copied into a std::string and then released with g_free.
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

using quorvanta::testing::FakeApp;

// What one request to the loopback server got: the route's answer decides the rest.
struct Seen {
  std::string path, accept, user_agent;
};

// A loopback HTTP server with one catch-all handler that looks the answer up by path for each
// request. Tests can therefore add or replace answers while it is listening, and an unknown path
// gets 404. The handler runs on the server's own threads, so routes_ and seen_ are only touched
// under mutex_.
class UpdateServer {
 public:
  UpdateServer() {
    server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.path, req.get_header_value("Accept"), req.get_header_value("User-Agent")});
      }
      // The answer is copied out under the lock and run after it is released, so a slow answer
      // cannot hold up route(), serve() or seen() on the test's thread.
      std::function<void(httplib::Response&)> route;
      {
        std::lock_guard lock(mutex_);
        auto it = routes_.find(req.path);
        if (it != routes_.end()) route = it->second;
      }
      if (route)
        route(res);
      else
        res.status = 404;
    });
    // Binding comes before the thread starts, so url() has a real port as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The loop after this waits until the server is running, so a very short test cannot call
    // stop() before listening has begun, which would leave join() waiting.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~UpdateServer() {
    // The flag must be set before stop() and join(). Some answers deliberately hang until they see
    // it, and the server thread cannot finish while one of its workers is still inside such an
    // answer.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void route(const std::string& path, std::function<void(httplib::Response&)> answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
  }
  void serve(const std::string& path, int status, std::string body, const char* type = "application/json") {
    // Captures by value because the answer outlives this call. Only the pointer of `type` is
    // copied, so it has to be a string literal or something that lives as long.
    route(path, [=](httplib::Response& res) {
      res.status = status;
      // A 204 response carries no content, so no body or type is set for it.
      if (status != 204) res.set_content(body, type);
    });
  }
  // Returns a copy made under the lock, so a test can walk through it while the server may still
  // be adding requests.
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  const std::atomic<bool>& stopping() const { return stopping_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::function<void(httplib::Response&)>> routes_;
  std::vector<Seen> seen_;
  std::atomic<bool> stopping_{false};
};

// Runs the commands against a real service whose machine-facing hooks only record: launches go to
// launched_, program ends are counted in ended_, and files land in a folder of the test's own.
// Process id and test name make that folder unique, so test processes running side by side do not
// disturb each other's file counts.
class UpdateCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = fs::temp_directory_path() / ("qv-update-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, since the tests count the
    // entries in this folder.
    fs::remove_all(temp_);
    fs::create_directories(temp_);
    register_service();
  }
  void TearDown() override { fs::remove_all(temp_); }

  // Builds a service and registers it as "updater". Tests call it again to put a service with
  // other settings in place of the first. An empty endpoint or key is filled in from the fixture,
  // while transport, version, product name and stall time-out are set here whatever the caller
  // passes.
  void register_service(Settings overrides = {}) {
    Settings s = overrides;
    if (s.endpoint.empty()) s.endpoint = server_.url("/latest.json");
    if (s.pubkey.empty()) s.pubkey = base64(fixture("test.pub"));
    s.insecure_transport = true;
    s.current_version = std::string(config::kVersion);
    s.product_name = "Quorvanta";
    // One second keeps the tests with a stalled server short.
    s.stall_timeout_s = 1;
    if (overrides.max_download_bytes != Settings{}.max_download_bytes)
      s.max_download_bytes = overrides.max_download_bytes;
    ProcessHooks hooks;
    // Records the command line in place of starting it. No value means the installer started; a
    // text in launch_error_ is handed back as the reason it did not.
    hooks.launch = [this](const CommandLine& line) -> std::optional<std::string> {
      launched_.push_back(line);
      // The folder and the file must be in place when the installer starts.
      written_at_launch_ = files_written();
      return launch_error_;
    };
    hooks.program_args = [] { return std::vector<std::string>{"--flag", "two words"}; };
    // A fixed Windows folder makes the expected msiexec path the same on whichever machine the
    // tests run.
    hooks.system_root = [] { return std::optional<std::string>(R"(C:\Windows)"); };
    hooks.temp_root = [this] { return temp_; };
    // Counting in place of ending lets the install command return, so the test can look at its
    // outcome.
    hooks.end_program = [this] { ++ended_; };
    auto service = Service::create(std::move(s), std::move(hooks));
    ASSERT_TRUE(service) << service.error();
    app_.register_plugin("updater", std::make_shared<PagePlugin>(*service));
  }

  // A manifest offering the package at `path`, signed by `sig_fixture`.
  std::string manifest_for(const std::string& version, const std::string& sig_fixture,
                           const std::string& path = "/nsis.exe") {
    // The Linux entry is a decoy: its host can never resolve, so picking the wrong platform would
    // show up as a failed download. The signature field holds the whole signature file in Base64,
    // not just its signature line.
    Json m = {{"version", version},
              {"notes", "Notas"},
              {"pub_date", "2026-01-02T03:04:05Z"},
              {"platforms",
               {{"linux-x86_64", {{"url", "http://elsewhere.invalid/x"}, {"signature", "x"}}},
                {"windows-x86_64", {{"url", server_.url(path)}, {"signature", base64(fixture(sig_fixture))}}}}}};
    return m.dump();
  }
  // The fixture `file` at /`file`, or at `path`.
  void offer(const std::string& file, const std::string& sig_fixture, std::string path = "") {
    // Puts up a manifest for 0.2.0, newer than the running version, together with the package it
    // points at. A test that wants one thing broken calls this first and then replaces a single
    // route.
    if (path.empty()) path = "/" + file;
    server_.serve("/latest.json", 200, manifest_for("0.2.0", sig_fixture, path));
    // The server routes by the decoded path.
    gchar* route = g_uri_unescape_string(path.substr(0, path.find('?')).c_str(), nullptr);
    // The query is cut off and the escapes are resolved first, so "/Quorvanta%200.2.0%20setup.exe"
    // is served at "/Quorvanta 0.2.0 setup.exe". The manifest keeps the address as given.
    server_.serve(route, 200, fixture(file), "application/octet-stream");
    g_free(route);
  }

  // Counts folders as well as files, so one installer in its own folder gives 2, and 0 means that
  // not even an empty folder remains.
  std::size_t files_written() const {
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(temp_); it != fs::recursive_directory_iterator(); ++it) ++n;
    return n;
  }

  UpdateServer server_;
  FakeApp app_;
  fs::path temp_;
  std::vector<CommandLine> launched_;
  std::optional<std::string> launch_error_;
  std::size_t written_at_launch_ = 0;
  int ended_ = 0;
};

TEST_F(UpdateCommands, CheckAnswersTheReleaseInfo) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string answer;  // the JSON answer, or "error: <text>" (a fragment for the reader's messages)
  };
  const std::string pkg = server_.url("/pkg");
  // A manifest in the flat form, with address and signature at the top level and no `platforms`.
  // With no fields given, the comma is left out too, so the text stays valid JSON.
  auto release = [&](const std::string& fields) {
    return R"({"url":")" + pkg + R"(","signature":"c2ln")" + (fields.empty() ? "" : "," + fields) + "}";
  };
  const std::string none = R"({"available":false,"current_version":"0.1.0","version":null,"body":null,"date":null})";
  // Versions compare by SemVer precedence: 0.1.0-rc.1 comes before 0.1.0 and 0.1.0+1 equals it, so
  // neither is offered, while 0.1.1-rc.1+7 is. An older release without an entry for this platform
  // is still "nothing newer", not an error, so the version is judged before a download is picked.
  // Dates are rewritten, not passed through: 09:30:00.250 becomes 9:30:00.25, and a whole second
  // gets ".0".
  for (
      const Case& c : {
          Case{
              "newer release", 200,
              release(R"("version":"0.2.0","notes":"Correções","pub_date":"2025-03-07T14:05:09Z")"),
              R"({"available":true,"current_version":"0.1.0","version":"0.2.0","body":"Correções","date":"2025-03-07 14:05:09.0 +00:00:00"})"},
          Case{
              "offset west, fraction", 200, release(R"("version":"1.0.0","pub_date":"2025-03-07T09:30:00.250-03:00")"),
              R"({"available":true,"current_version":"0.1.0","version":"1.0.0","body":null,"date":"2025-03-07 9:30:00.25 -03:00:00"})"},
          Case{"no pub_date, null notes", 200, release(R"("version":"0.1.1","notes":null)"),
               R"({"available":true,"current_version":"0.1.0","version":"0.1.1","body":null,"date":null})"},
          Case{
              "platforms entry", 200, manifest_for("0.1.1-rc.1+7", "nsis.exe.minisig"),
              R"({"available":true,"current_version":"0.1.0","version":"0.1.1-rc.1+7","body":"Notas","date":"2026-01-02 3:04:05.0 +00:00:00"})"},
          Case{"equal version", 200, release(R"("version":"0.1.0","pub_date":"2025-03-07T14:05:09Z")"), none},
          Case{"equal but for build metadata", 200, release(R"("version":"0.1.0+1")"), none},
          Case{"pre-release of this version", 200, release(R"("version":"0.1.0-rc.1")"), none},
          Case{"older", 200, release(R"("version":"0.0.9")"), none},
          Case{"older, no platform for us", 200, R"({"version":"0.0.1","platforms":{}})", none},
          Case{"204", 204, "", none},
          Case{"404", 404, "{}", "error: Could not fetch a valid release JSON from the remote"},
          Case{"500", 500, release(R"("version":"9.0.0")"),
               "error: Could not fetch a valid release JSON from the remote"},
          Case{"not JSON", 200, "<html>", "error: [json.exception.parse_error.101] parse error at line 1, column 1"},
          Case{"not an object", 200, "[1,2]", "error: invalid release manifest: array, expected an object"},
          Case{"no version", 200, release(""), "error: invalid release manifest: missing field `version`"},
          Case{"version not SemVer", 200, release(R"("version":"v0.2")"),
               "error: invalid release manifest: `v0.2` is not a semantic version"},
          Case{"version a number", 200, release(R"("version":2)"),
               "error: invalid release manifest: `version` is number, expected a string"},
          Case{"bad pub_date", 200, release(R"("version":"0.2.0","pub_date":"yesterday")"),
               "error: invalid release manifest: `pub_date` is not an RFC 3339 date-time"},
          Case{"no download", 200, R"({"version":"0.2.0"})", "error: invalid release manifest: missing field `url`"},
          Case{"platforms not an object", 200, R"({"version":"0.2.0","platforms":[]})",
               "error: invalid release manifest: `platforms` is array, expected an object"},
          Case{"entry without signature", 200, R"({"version":"0.2.0","platforms":{"windows-x86_64":{"url":"u"}}})",
               "error: invalid release manifest: missing field `signature` of platform `windows-x86_64`"},
          Case{"no entry for us", 200,
               R"({"version":"0.2.0","platforms":{"darwin-aarch64":{"url":"u","signature":"s"}}})",
               "error: the platform `windows-x86_64` was not found in the release manifest's `platforms`"},
      }) {
    SCOPED_TRACE(c.name);
    server_.serve("/latest.json", c.status, c.body);
    auto outcome = commands::check_for_updates(app_);
    if (c.answer.starts_with("error: ")) {
      ASSERT_FALSE(outcome.ok) << outcome.value.dump();
      // 7 is the length of "error: ". Only the start is compared, because the JSON reader's
      // message goes on after the part given in the table.
      EXPECT_TRUE(outcome.error.starts_with(c.answer.substr(7))) << outcome.error;
    } else {
      ASSERT_TRUE(outcome.ok) << outcome.error;
      EXPECT_EQ(outcome.value.dump(), c.answer);
    }
  }
  // A check asks for the manifest and nothing else, even when it finds a newer release with a
  // package address.
  for (const auto& seen : server_.seen()) {
    EXPECT_EQ(seen.path, "/latest.json");
    EXPECT_EQ(seen.accept, "application/json");
    EXPECT_EQ(seen.user_agent, "quorvanta-updater/" + std::string(config::kVersion));
  }
  EXPECT_TRUE(launched_.empty());
}

TEST_F(UpdateCommands, TransportFailuresAnswerTheClientsText) {
  // A server that stops answering is given up on.
  server_.route("/latest.json", [this](httplib::Response& res) {
    // The answer begins and then hangs with one byte sent, so connecting succeeds and only the
    // stall time-out can end the request. Returning false after the server is told to stop lets
    // its worker finish.
    res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
      sink.write("{", 1);
      while (!server_.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return false;
    });
  });
  auto outcome = commands::check_for_updates(app_);
  ASSERT_FALSE(outcome.ok);
  // The wording comes from the HTTP client, so the test only asks that there is some.
  EXPECT_FALSE(outcome.error.empty());

  // Nothing listens there.
  Settings unreachable;
  unreachable.endpoint = "http://127.0.0.1:1/latest.json";
  // Replaces the service from SetUp, so the next check uses the new endpoint.
  register_service(unreachable);
  outcome = commands::check_for_updates(app_);
  ASSERT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.error.empty());
}

// The whole path for each package kind: check, download, verify, unpack if zipped, write, launch,
// end the program. A zipped installer has to lead to the same command line and the same bytes as
// the bare one.
TEST_F(UpdateCommands, InstallStartsTheVerifiedInstallerAndEndsTheProgram) {
  struct Case {
    const char* file;
    std::string program;     // "<written>" stands for the written installer
    std::string parameters;  // likewise
    const char* extension;
  };
  // An NSIS installer is run directly and gets the program's arguments after /ARGS. An MSI goes
  // through msiexec, where the arguments sit inside one quoted property and each inner quote is
  // doubled: "--flag" becomes ""--flag"", and the property's own opening quote makes it three.
  for (const Case& c : {
           Case{"nsis.exe", "<written>", R"(/P /UPDATE /R /ARGS "--flag" "two words")", ".exe"},
           Case{"nsis.zip", "<written>", R"(/P /UPDATE /R /ARGS "--flag" "two words")", ".exe"},
           Case{"package.msi", R"(C:\Windows\System32\msiexec.exe)",
                R"(/i "<written>" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS="""--flag"" ""two words""")",
                ".msi"},
           Case{"msi.zip", R"(C:\Windows\System32\msiexec.exe)",
                R"(/i "<written>" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS="""--flag"" ""two words""")",
                ".msi"},
       }) {
    SCOPED_TRACE(c.file);
    launched_.clear();
    ended_ = 0;
    offer(c.file, std::string(c.file) + ".minisig");
    auto outcome = commands::install_update_and_restart(app_);
    ASSERT_EQ(launched_.size(), 1u) << outcome.error;
    // The private folder and the installer in it, as counted by the launch hook at the moment of
    // launch.
    EXPECT_EQ(written_at_launch_, 2u);
    EXPECT_EQ(ended_, 1);

    // One new private folder holding the installer under its kind's extension.
    std::vector<fs::path> written;
    for (const auto& e : fs::recursive_directory_iterator(temp_))
      if (e.is_regular_file() && e.path().extension() == c.extension) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    const fs::path file = written.back();
    EXPECT_EQ(file.filename().string(), std::string("Quorvanta-0.2.0-installer") + c.extension);
    // Masked to the permission bits, this must be exactly 0700: the owner has full access, group
    // and others none.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The extension is turned into a std::string so that the text is compared, not two pointers.
    EXPECT_EQ(content, fixture(c.extension == std::string(".exe") ? "nsis.exe" : "package.msi"));

    auto expand = [&](std::string s) {
      auto at = s.find("<written>");
      // 9 is the length of "<written>". A text without the placeholder, such as the msiexec path,
      // comes back unchanged.
      return at == std::string::npos ? s : s.replace(at, 9, file.string());
    };
    EXPECT_EQ(launched_[0].program, expand(c.program));
    EXPECT_EQ(launched_[0].parameters(), expand(c.parameters));
    // Each case must start with an empty folder, or the next counts of 2 entries and 1 installer
    // would be wrong.
    fs::remove_all(file.parent_path());
  }
  for (const auto& seen : server_.seen()) {
    if (seen.path != "/latest.json") {
      EXPECT_EQ(seen.accept, "application/octet-stream");
    }
  }
}

// A good signature is not enough: the file name it carries must equal the last part of the package
// address. An older release's signed installer therefore cannot be offered under a newer file
// name.
TEST_F(UpdateCommands, ThePackageMustBeTheFileItsSignatureNames) {
  struct Case {
    const char* signature;
    const char* path;   // where the manifest points
    std::string error;  // empty: installed
  };
  // The name is compared after the query is dropped and percent escapes are resolved, and case
  // counts, so nsis.exe does not match Nsis.exe. A "+" in a path stays a plus:
  // "Quorvanta+0.2.0+setup.exe" is not the name with spaces, while the "%20" form is. An equal
  // name elsewhere in the path, as in "nsis.exe.old/", does not help.
  const Case cases[] = {
      {"nsis.exe.older.minisig", "/Quorvanta-0.2.0-setup.exe",
       "the signature is for the file Quorvanta-0.0.9-setup.exe, not for Quorvanta-0.2.0-setup.exe, the file the "
       "manifest points at"},
      {"nsis.exe.older.minisig", "/releases/Quorvanta-0.0.9-setup.exe?channel=beta", ""},
      {"nsis.exe.minisig", "/releases/nsis.exe.old/Nsis.exe",
       "the signature is for the file nsis.exe, not for Nsis.exe"},
      {"nsis.exe.spaced.minisig", "/Quorvanta%200.2.0%20setup.exe", ""},
      {"nsis.exe.spaced.minisig", "/Quorvanta+0.2.0+setup.exe", "the signature is for the file Quorvanta 0.2.0"},
      {"nsis.exe.legacy.minisig", "/nsis.exe", ""},
      {"nsis.exe.unnamed.minisig", "/anything.bin", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.signature) + " at " + c.path);
    launched_.clear();
    ended_ = 0;
    offer("nsis.exe", c.signature, c.path);
    auto outcome = commands::install_update_and_restart(app_);
    if (c.error.empty()) {
      EXPECT_EQ(launched_.size(), 1u) << outcome.error;
      EXPECT_EQ(ended_, 1);
      // Removes the installed files so that a later refused case can expect a count of 0.
      for (const auto& e : fs::directory_iterator(temp_)) fs::remove_all(e.path());
      continue;
    }
    ASSERT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.starts_with(c.error)) << outcome.error;
    EXPECT_TRUE(launched_.empty());
    EXPECT_EQ(ended_, 0);
    EXPECT_EQ(files_written(), 0u);
  }
}

// Each case breaks one step between manifest and launch. Whatever the step, the command must fail
// with a text, leave no file or folder behind and not end the program.
TEST_F(UpdateCommands, InstallRefusesAndKeepsTheProgramRunning) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string error;  // a prefix of the answer
  };
  const std::string nsis = fixture("nsis.exe");
  std::string flipped = nsis;
  // Changes one bit and keeps the length, so only checking the content against the signature can
  // notice it.
  flipped[50] ^= 0x20;
  std::string edited = fixture("nsis.exe.minisig");
  // Both texts are 13 characters and only the trusted comment changes. The signature over the
  // package itself still holds, so the second signature, which covers the comment, has to catch
  // this.
  edited.replace(edited.find("file:nsis.exe"), 13, "file:nsis.EXE");
  for (const Case& c : std::vector<Case>{
           {"another key", [&] { offer("nsis.exe", "nsis.exe.other.minisig"); }, "the signature was made with key"},
           {"flipped byte",
            [&] {
              // The signature and manifest stay good; only the package route is replaced
              // afterwards.
              offer("nsis.exe", "nsis.exe.minisig");
              server_.serve("/nsis.exe", 200, flipped, "application/octet-stream");
            },
            "the signature does not match the downloaded file"},
           {"edited trusted comment",
            [&] {
              offer("nsis.exe", "nsis.exe.minisig");
              // The offered manifest is rebuilt with only the signature field changed, so the
              // refusal can come from nothing else.
              Json m = Json::parse(manifest_for("0.2.0", "nsis.exe.minisig"));
              m["platforms"]["windows-x86_64"]["signature"] = base64(edited);
              server_.serve("/latest.json", 200, m.dump());
            },
            "the signature's trusted comment does not match"},
           {"signature not Base64",
            [&] {
              offer("nsis.exe", "nsis.exe.minisig");
              Json m = Json::parse(manifest_for("0.2.0", "nsis.exe.minisig"));
              m["platforms"]["windows-x86_64"]["signature"] = "not base64!";
              server_.serve("/latest.json", 200, m.dump());
            },
            "invalid signature"},
           {"download 404",
            [&] {
              offer("nsis.exe", "nsis.exe.minisig");
              server_.serve("/nsis.exe", 404, "gone", "text/plain");
            },
            "Download request failed with status: 404"},
           {"download 503",
            [&] {
              offer("nsis.exe", "nsis.exe.minisig");
              server_.serve("/nsis.exe", 503, "", "text/plain");
            },
            "Download request failed with status: 503"},
           {"signed, but no installer", [&] { offer("plain.bin", "plain.bin.minisig"); },
            "invalid updater binary format"},
           {"signed ZIP without installer", [&] { offer("no-installer.zip", "no-installer.zip.minisig"); },
            "invalid updater binary format"},
           {"signed ZIP climbing out", [&] { offer("climb.zip", "climb.zip.minisig"); },
            "the update archive holds a path outside its folder"},
           {"installer cannot start",
            [&] {
              offer("nsis.exe", "nsis.exe.minisig");
              launch_error_ = "Exec format error";
            },
            "Exec format error"},
           {"endless download",
            [&] {
              offer("nsis.exe", "nsis.exe.minisig");
              Settings small;
              // A limit of 1 MiB against an answer that never ends. Blocks of 64 KiB reach it
              // after 16 writes, so the case ends quickly and without an announced length to go
              // by.
              small.max_download_bytes = 1 << 20;
              register_service(small);
              server_.route("/nsis.exe", [](httplib::Response& res) {
                res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                  static const std::string block(64 << 10, 'x');
                  return sink.write(block.data(), block.size());
                });
              });
            },
            ""},
           {"download stalls",
            [&] {
              offer("nsis.exe", "nsis.exe.minisig");
              server_.route("/nsis.exe", [this](httplib::Response& res) {
                res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                  // Two bytes arrive and then nothing, so the download has started well and must
                  // be given up by the stall time-out.
                  sink.write("MZ", 2);
                  while (!server_.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  return false;
                });
              });
            },
            ""},
       }) {
    SCOPED_TRACE(c.name);
    launched_.clear();
    launch_error_.reset();
    ended_ = 0;
    // Runs before arrange() so that the small download limit of one case does not carry over into
    // the next, while a case can still register its own service.
    register_service();
    c.arrange();
    auto outcome = commands::install_update_and_restart(app_);
    ASSERT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.starts_with(c.error)) << outcome.error;
    // The two cases with an empty expected prefix pass the check above with any text, so this is
    // the one that counts for them.
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(ended_, 0);
    EXPECT_EQ(files_written(), 0u) << "nothing is left behind";
    // The launch hook records the command line before it reports the failure, so that case does
    // have an entry.
    if (std::string(c.name) != "installer cannot start") {
      EXPECT_TRUE(launched_.empty());
    }
  }
}

// The endpoint is https, so the service can be created, but the manifest it is handed points at an
// http package. The update is put together by hand because a check against this endpoint could not
// succeed.
TEST_F(UpdateCommands, WithoutInsecureTransportPlainHttpDownloadsAreRefused) {
  offer("nsis.exe", "nsis.exe.minisig");
  Settings secure{"https://127.0.0.1:1/latest.json", base64(fixture("test.pub")), false, "0.1.0", "Quorvanta"};
  auto service = Service::create(secure, {});
  ASSERT_TRUE(service) << service.error();
  auto manifest = parse_manifest(manifest_for("0.2.0", "nsis.exe.minisig"));
  ASSERT_TRUE(manifest);
  Update update{"0.1.0", *manifest, *select_download(*manifest)};
  ASSERT_TRUE(update.download.url.starts_with("http://"));
  auto bytes = (*service)->download(update);
  EXPECT_FALSE(bytes);
  // The package is on offer and would have been delivered, so an empty list shows that the refusal
  // came before any request was sent.
  EXPECT_TRUE(server_.seen().empty());
}

// The manifest offers the version already running, so install ends after the check and answers
// JSON null, which counts as success.
TEST_F(UpdateCommands, InstallWithNothingNewerAnswersNullWithoutDownloading) {
  server_.serve("/latest.json", 200, manifest_for("0.1.0", "nsis.exe.minisig"));
  auto outcome = commands::install_update_and_restart(app_);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_TRUE(outcome.value.is_null());
  for (const auto& seen : server_.seen()) {
    EXPECT_NE(seen.path, "/nsis.exe");
  }
  EXPECT_TRUE(launched_.empty());
}

// The page works in steps: check answers a `rid`, and download, install and close name the update
// by it. The service keeps the state between calls, so the order of the calls below matters.
TEST_F(UpdateCommands, PageApiServesCheckDownloadInstallAndClose) {
  auto service = std::dynamic_pointer_cast<PagePlugin>(app_.plugin("updater"));
  // One call through the plugin, answered from the worker pool.
  auto call = [&](std::string_view command, Json args) {
    // Shared because the responder may be called on a worker thread and keeps its own hold on the
    // promise. A promise takes a single value, so this also relies on a command answering once.
    auto answer = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto responder = std::make_shared<platform::Responder>([answer](bool ok, std::string payload) {
      answer->set_value({ok, std::move(payload)});
    });
    EXPECT_TRUE(service->handle(command, args, responder)) << command;
    auto future = answer->get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready) << command;
    return future.get();
  };
  // A command the plugin does not know is turned down by the return value, without touching the
  // responder, so null will do here.
  EXPECT_FALSE(service->handle("set_title", Json::object(), nullptr));

  server_.serve("/latest.json", 200, manifest_for("0.1.0", "nsis.exe.minisig"));
  EXPECT_EQ(call("check", Json::object()), std::make_pair(true, std::string("null")));

  offer("nsis.exe", "nsis.exe.minisig");
  auto [ok, text] = call("check", {{"headers", {{"X-Channel", "beta"}}}, {"timeout", 5000}});
  ASSERT_TRUE(ok) << text;
  Json meta = Json::parse(text);
  EXPECT_EQ(meta["available"], true);
  EXPECT_EQ(meta["currentVersion"], "0.1.0");
  EXPECT_EQ(meta["version"], "0.2.0");
  EXPECT_EQ(meta["date"], "2026-01-02 3:04:05.0 +00:00:00");
  EXPECT_EQ(meta["body"], "Notas");
  EXPECT_EQ(meta["rawJson"].dump(), manifest_for("0.2.0", "nsis.exe.minisig"));  // as the server wrote it
  const Json rid = {{"rid", meta["rid"]}};

  // Install works on bytes fetched by an earlier download with the same rid; it does not fetch
  // them itself.
  EXPECT_EQ(call("install", rid), std::make_pair(false, std::string("the update has not been downloaded")));
  EXPECT_EQ(call("download", {{"rid", 999}}),
            std::make_pair(false, std::string("the update resource 999 does not exist")));
  EXPECT_EQ(call("download", Json::object()).first, false);
  EXPECT_EQ(call("download", rid), std::make_pair(true, Json{{"contentLength", fixture("nsis.exe").size()}}.dump()));
  EXPECT_TRUE(launched_.empty());

  // A successful install ends the program; with the test's ending hook it answers afterwards.
  EXPECT_EQ(call("install", rid).first, true);
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(ended_, 1);

  EXPECT_EQ(call("close", rid), std::make_pair(true, std::string("null")));
  // After close the rid is no longer known, although the same download worked before.
  EXPECT_EQ(call("download", rid).first, false);

  // A time-out past any long is clamped, not converted; checks never closed are not all kept.
  std::vector<Json> rids;
  for (int i = 0; i < 20; ++i) {
    auto [checked, answer] = call("check", {{"timeout", 1e300}});
    ASSERT_TRUE(checked) << answer;
    rids.push_back(Json::parse(answer)["rid"]);
  }
  // Twenty checks were left open. The oldest has been dropped to make room, and the newest can
  // still be downloaded.
  EXPECT_EQ(call("download", {{"rid", rids.front()}}).second,
            "the update resource " + rids.front().dump() + " does not exist");
  EXPECT_EQ(call("download", {{"rid", rids.back()}}).first, true);
}

// Without a registered plugin both commands answer an error. Registering with the build's settings
// is only checked for its result; no request is made.
TEST(UpdateRegistration, TheBuildSettingsRegisterTheServiceAndTheCommandsNeedIt) {
  FakeApp bare;
  auto outcome = commands::check_for_updates(bare);
  EXPECT_EQ(outcome.error, "the update service is not available");
  outcome = commands::install_update_and_restart(bare);
  EXPECT_EQ(outcome.error, "the update service is not available");

  commands::register_updater_plugin(bare);
  EXPECT_NE(std::dynamic_pointer_cast<PagePlugin>(bare.plugin("updater")), nullptr);
}

TEST(UpdateRegistration, RefusesSettingsItCannotServe) {
  struct Case {
    const char* name;
    Settings settings;
  };
  const std::string key = base64(fixture("test.pub"));
  // Each case spoils one setting and keeps the others usable, so the refusal can be put down to
  // that one.
  for (const Case& c : {
           Case{"plain http without the insecure setting", {"http://127.0.0.1/latest.json", key, false, "0.1.0", "Q"}},
           Case{"a key that is not a key", {"https://example.invalid/latest.json", "AAAA", false, "0.1.0", "Q"}},
           Case{"a version that is not SemVer", {"https://example.invalid/latest.json", key, false, "0.1", "Q"}},
       }) {
    EXPECT_FALSE(Service::create(c.settings, {})) << c.name;
  }
  // The scheme is matched without regard to case, so "HTTPS" passes as a secure endpoint.
  EXPECT_TRUE(Service::create({"HTTPS://example.invalid/latest.json", key, false, "0.1.0", "Q"}, {}));
}

}  // namespace
