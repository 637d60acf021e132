/*
 * Reads and writes a socket, plain or TLS, within a deadline and until told to stop. Fill refills
 * the buffer, read hands it out against the byte allowance, and waiting happens in Await.
 * AllowTime and AllowBytes must come first: the deadline starts in the past and the allowance at
 * 0.
 */
#include "online/BoundedStream.h"

#include <fcntl.h>
#include <poll.h>

namespace online {

BoundedStream::BoundedStream(socket_t socket, SSL* tls, std::function<bool()> isStopping)
    : socket_(socket), tls_(tls), isStopping_(std::move(isStopping)) {
    // All waiting is Await's: OpenSSL would otherwise block in the middle of a record.
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
}

void BoundedStream::Linger(Clock::duration limit) {
    ::shutdown(socket_, SHUT_WR);
    AllowTime(limit);
    // Fill does not count against the allowance, so input is drained even when that is used up.
    while (Fill()) {
    }
}

bool BoundedStream::is_readable() const {
    return !unread_.empty() || Await(POLLIN);
}

bool BoundedStream::is_writable() const {
    return Await(POLLOUT);
}

// Refills only an empty buffer, since Fill overwrites it. With 10 bytes allowed and 16 asked for,
// at most 10 are returned.
ssize_t BoundedStream::read(char* bytes, std::size_t size) {
    if (allowance_ == 0 || (unread_.empty() && !Fill())) return 0;
    const std::size_t count = unread_.copy(bytes, std::min(size, allowance_));
    unread_.remove_prefix(count);
    allowance_ -= count;
    return static_cast<ssize_t>(count);
}

// May send less than asked: of 40000 bytes, at most 16384 go out in one call. A TLS retry must
// repeat the same bytes and length, as this loop does.
ssize_t BoundedStream::write(const char* bytes, std::size_t size) {
    const int chunk = static_cast<int>(std::min<std::size_t>(size, kChunkBytes));
    while (Await(POLLOUT)) {
        const ssize_t count =
            tls_ ? SSL_write(tls_, bytes, chunk) : ::send(socket_, bytes, chunk, MSG_NOSIGNAL);
        if (count > 0) return count;
        if (!ShouldRetry(count)) break;
    }
    return -1;
}

bool BoundedStream::Fill() {
    char* const bytes = buffer_.data();
    while (Await(POLLIN)) {
        const ssize_t count =
            tls_ ? SSL_read(tls_, bytes, kChunkBytes) : ::recv(socket_, bytes, kChunkBytes, 0);
        if (count > 0) {
            unread_ = {bytes, static_cast<std::size_t>(count)};
            return true;
        }
        if (!ShouldRetry(count)) break;
    }
    return false;
}

bool BoundedStream::ShouldRetry(ssize_t result) const {
    if (!tls_) return result < 0 && (errno == EAGAIN || errno == EINTR);
    const int error = SSL_get_error(tls_, static_cast<int>(result));
    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
}

// Waits in slices so that isStopping_ is asked about every 100 ms. A hang-up also counts as ready;
// the next read or write then reports it.
bool BoundedStream::Await(short event) const {
    constexpr int kSliceMilliseconds = 100;
    pollfd request{socket_, event, 0};
    while (Clock::now() < deadline_) {
        if (::poll(&request, 1, kSliceMilliseconds) > 0) return true;
        if (isStopping_()) break;
    }
    return false;
}

}  // namespace online
