#pragma once

#include <csignal>
#include <sys/resource.h>

// While alive, no file of this process may grow past a limit (RLIMIT_FSIZE), as when the disk of
// the data folder is full: a write that would is cut short and fails with EFBIG. Only the soft limit
// is lowered, so it can be lifted again.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        const struct rlimit limit = {bytes, m_before.rlim_max};
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return m_active; }

private:
    struct rlimit m_before = {};
    bool m_active = false;
};
