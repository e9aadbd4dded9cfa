#pragma once

#include <unistd.h>
#include <utility>

// An open POSIX file descriptor, closed when the object goes. For the places that work on
// descriptors directly (opening without following links, relative to an open folder, refusing
// FIFOs), where QFile cannot say how a file is opened.
class KeldFileDescriptor {
public:
    explicit KeldFileDescriptor(int fd)
        : m_fd(fd) {}
    ~KeldFileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    KeldFileDescriptor(const KeldFileDescriptor&) = delete;
    KeldFileDescriptor& operator=(const KeldFileDescriptor&) = delete;

    // The descriptor; negative when the open it came from failed.
    int fd() const { return m_fd; }
    // Hands the descriptor over: it is no longer closed here.
    int release() { return std::exchange(m_fd, -1); }
    // Closes it now; false with errno set when the data written could not be kept.
    bool close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }

private:
    int m_fd;
};
