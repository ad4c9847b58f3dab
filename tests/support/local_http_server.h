#pragma once
// A one-connection-at-a-time HTTP server on 127.0.0.1 for the Wine tests of the HTTP adapter:
// it reads a request and then answers with fixed bytes, says nothing, or sends some bytes
// and goes silent, holding the connection until the test ends it.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace orvane_test {

class LocalHttpServer {
 public:
  enum class Way { Answer, Silent, StallAfterSending, Drip };

  // `bytes`: the whole answer (Answer), or what goes out before the silence (StallAfterSending),
  // or the headers before one byte of body every 100 ms (Drip).
  LocalHttpServer(Way way, std::string bytes) : way_(way), bytes_(std::move(bytes)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, 4);
    int size = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    ending_ = true;
    closesocket(listener_);  // ends a waiting accept
    thread_.join();
    WSACleanup();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::uint16_t port() const { return port_; }
  int requests() const { return requests_.load(); }

 private:
  void Serve() {
    while (!ending_) {
      SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) return;
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const int got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, got);
      }
      ++requests_;
      if (way_ != Way::Silent) send(client, bytes_.data(), static_cast<int>(bytes_.size()), 0);
      if (way_ == Way::Drip) {
        while (!ending_ && send(client, "x", 1, 0) == 1) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      // Holds the connection, saying nothing more, until the test ends.
      while (way_ != Way::Answer && !ending_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      closesocket(client);
    }
  }

  Way way_;
  std::string bytes_;
  SOCKET listener_ = INVALID_SOCKET;
  std::uint16_t port_ = 0;
  std::atomic<bool> ending_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace orvane_test
