// A loopback HTTPS server with a certificate of its own, made for it, that nothing trusts.
#pragma once

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorvanta::testing {

// The constructor returns once the server is accepting, and the destructor ends it and deletes its
// files. A client that checks certificates should fail in the handshake and leave requests() at 0.
class UntrustedTlsServer {
 public:
  UntrustedTlsServer() {
    // Together with the process id, this gives each server a directory of its own, even when tests
    // run in parallel.
    static std::atomic<int> made{0};
    dir_ =
        std::filesystem::temp_directory_path() / ("qv-tls-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(dir_);
    const std::string cert = (dir_ / "cert.pem").string(), key = (dir_ / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " 2>/dev/null";
    // Needs the openssl command on the path.
    if (std::system(make.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    // Runs on the server's threads while a test reads the count, hence the atomic.
    auto count = [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content("{}", "application/json");
    };
    server_->Get(".*", count);
    server_->Post(".*", count);
    server_->Put(".*", count);
    server_->Patch(".*", count);
    server_->Delete(".*", count);
    // Binding comes before the thread starts, so the port is known by the time origin() is called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~UntrustedTlsServer() {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server_->stop();
    thread_.join();
    std::filesystem::remove_all(dir_);
  }
  std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
  // Requests that got past the handshake.
  int requests() const { return requests_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> requests_{0};
};

}  // namespace quorvanta::testing
