#include "store/keyreader.h"

#include "store/blockreader.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Below this many bytes of records a walk reads in blocks: mapping costs more than it saves.
constexpr qint64 MapAtLeast = 1024 * 1024;
// The keys copied out of the mapping at a time, handed to visit outside the guarded copy.
constexpr int KeyBlockBytes = 64 * 1024;

// The mapping one thread is copying keys from, and where it goes back to when reading it fails.
struct Guard
{
    sigjmp_buf back;
    const char* begin = nullptr;
    const char* end = nullptr;
};

thread_local Guard* volatile t_guard = nullptr;
struct sigaction g_previous = {};

void onBusError(int signal, siginfo_t* info, void* context)
{
    Guard* guard = t_guard;
    const char* address = static_cast<const char*>(info->si_addr);
    if (guard && address >= guard->begin && address < guard->end)
        siglongjmp(guard->back, 1);
    // Not a key read: whoever handled the signal before handles it now.
    if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (!(g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    ::sigaction(SIGBUS, &g_previous, nullptr); // the fault repeats on return and takes its default course
}

void installBusErrorHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previous);
    });
}

// Copies the keys of n records from the mapping into out; the number copied before reading the
// mapping failed (n when it did not). Nothing but plain copies runs while the guard is set, so a
// bus error leaves no object half made.
int copyKeys(Guard& guard, const char* records, int n, int length, int keyLength, char* out)
{
    volatile int copied = 0;
    if (sigsetjmp(guard.back, 1) != 0) {
        t_guard = nullptr;
        return copied;
    }
    t_guard = &guard;
    std::atomic_signal_fence(std::memory_order_seq_cst); // no copy moves before the guard is set
    for (int i = 0; i < n; ++i) {
        std::memcpy(out + qint64(i) * keyLength, records + qint64(i) * length, std::size_t(keyLength));
        copied = i + 1;
    }
    std::atomic_signal_fence(std::memory_order_seq_cst); // nor after it is cleared
    t_guard = nullptr;
    return n;
}
} // namespace

void forEachRecordKey(const RecordFile& file, int first, int last, int keyLength,
                      const std::function<bool(int, const char*)>& visit)
{
    const int length = file.recordLength();
    const int fd = file.descriptor();
    struct stat info;
    if (length <= 0 || fd < 0 || first < 1 || last < first || ::fstat(fd, &info) != 0)
        return;
    // Only records wholly in the file now: a page past its end cannot be read.
    last = int(std::min<qint64>(last, info.st_size / length));
    if (last < first)
        return;
    const qint64 from = qint64(first - 1) * length;
    const qint64 pageSize = ::sysconf(_SC_PAGESIZE);
    const qint64 mapStart = from / pageSize * pageSize;
    const qint64 mapLength = qint64(last) * length - mapStart;
    void* mapped = qint64(last - first + 1) * length < MapAtLeast
                       ? MAP_FAILED
                       : ::mmap(nullptr, std::size_t(mapLength), PROT_READ, MAP_SHARED, fd, mapStart);
    if (mapped == MAP_FAILED) {
        forEachRecord(file, first, last, visit);
        return;
    }
    installBusErrorHandler();
    ::madvise(mapped, std::size_t(mapLength), MADV_WILLNEED);
    Guard guard;
    guard.begin = static_cast<const char*>(mapped);
    guard.end = guard.begin + mapLength;
    const char* records = guard.begin + (from - mapStart);
    keyLength = std::clamp(keyLength, 1, length);
    const int perBlock = std::min(std::max(1, KeyBlockBytes / keyLength), last - first + 1);
    QByteArray keys(qint64(perBlock) * keyLength, Qt::Uninitialized);
    for (int start = first; start <= last; start += perBlock) {
        const int wanted = std::min(perBlock, last - start + 1);
        const int got =
            copyKeys(guard, records + qint64(start - first) * length, wanted, length, keyLength, keys.data());
        bool more = true;
        for (int i = 0; i < got && more; ++i)
            more = visit(start + i, keys.constData() + qint64(i) * keyLength);
        if (!more || got < wanted)
            break;
    }
    ::munmap(mapped, std::size_t(mapLength));
}
