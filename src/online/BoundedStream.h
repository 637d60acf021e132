#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <functional>
#include <string_view>

namespace online {

// A connection that reads as ended once its allowance of bytes or of time is used up. httplib's own streams
// have neither, and would let the other side fill the memory with headers, overflow the stack with one long
// line, or hold a thread by sending a byte a second.
class BoundedStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // `tls` is null for a plain connection. A wait ends soon after `isStopping` turns true.
    BoundedStream(socket_t socket, SSL* tls, std::function<bool()> isStopping);

    void AllowTime(Clock::duration time) { deadline_ = Clock::now() + time; }
    void AllowBytes(std::size_t bytes) { allowance_ = bytes; }
    // Stops writing and discards the input. Closing with input unread resets the connection, and the other
    // side would never see why it was refused.
    void Linger(Clock::duration limit);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* bytes, std::size_t size) override;
    ssize_t write(const char* bytes, std::size_t size) override;
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_; }

private:
    // One whole TLS record, so that OpenSSL holds nothing back where poll cannot see it.
    static constexpr int kChunkBytes = 16 << 10;

    bool Fill();
    bool Await(short event) const;
    bool ShouldRetry(ssize_t result) const;

    socket_t socket_;
    SSL* tls_;
    std::function<bool()> isStopping_;
    Clock::time_point deadline_;
    std::size_t allowance_ = 0;
    std::array<char, kChunkBytes> buffer_;
    std::string_view unread_;
};

}  // namespace online
