/*
 * Stores members' web PINs as Argon2id hash strings in a text file, one line per member holding
 * the code and the hash. Every operation reads the whole file into a map. setPin changes one entry
 * while holding a lock file shared with other writers, then writes the whole map to a temporary
 * file that is flushed and renamed over the old one. Verification checks against a decoy hash when
 * a member has no entry, and libsodium is initialised once, on first use.
 */
#include "store/webpinstore.h"

#include "store/fileerror.h"

#include <QFile>
#include <QLockFile>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Costs chosen for a server that checks a PIN now and then and must stay small in memory.
constexpr unsigned long long HashPasses = 2;
// 19 × 1024 × 1024 = 19,922,944 bytes of memory for each hash or check.
constexpr size_t HashMemory = 19 * 1024 * 1024;

bool sodiumReady()
{
    // Initialised once; if that fails, hashing, checking and random PINs all refuse.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray hashOf(const QString& pin)
{
    const QByteArray secret = pin.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Any failure returns an empty array, which setPin reports as a device error.
    if (!sodiumReady() || crypto_pwhash_str_alg(out, secret.constData(), secret.size(), HashPasses, HashMemory,
                                                crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QByteArray();
    // The hash string ends with a NUL inside the buffer, so this copies it up to that terminator.
    return QByteArray(out);
}

// A hash no PIN matches, checked when a member has none, so that the answer takes the usual time.
const QByteArray& decoyHash()
{
    static const QByteArray decoy = hashOf(QStringLiteral("no PIN stands behind this hash"));
    return decoy;
}

int writeWhole(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes; the loop resumes after what was taken and
        // retries a call interrupted by a signal.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileError::fromErrno(errno);
        }
        done += n;
    }
    // Flushed before writeAll renames the file, so the new name does not point at unwritten data.
    return ::fsync(fd) == 0 ? FileError::None : FileError::fromErrno(errno);
}
} // namespace

WebPinStore::WebPinStore(const QString& path)
    : m_path(path)
{
}

std::map<int, QByteArray> WebPinStore::readAll() const
{
    std::map<int, QByteArray> hashes;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return hashes;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype blank = line.indexOf(' ');
        bool ok = false;
        // A line without a space gives blank = -1 and is skipped, while 1042 followed by a space
        // and a hash gives code 1042. A later line for the same code replaces an earlier one.
        const int code = line.left(blank).toInt(&ok);
        if (blank > 0 && ok)
            hashes[code] = line.mid(blank + 1);
    }
    return hashes;
}

int WebPinStore::writeAll(const std::map<int, QByteArray>& hashes) const
{
    QByteArray bytes;
    // The map is ordered, so the lines come out in ascending member code.
    for (const auto& [code, hash] : hashes)
        bytes += QByteArray::number(code) + ' ' + hash + '\n';
    const QByteArray target = QFile::encodeName(m_path);
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileError::fromErrno(errno);
    // The mode passed to open applies only when the file is created, so fchmod also narrows a
    // temporary left over from an earlier failed write.
    int error = ::fchmod(fd, 0600) == 0 ? writeWhole(fd, bytes) : FileError::fromErrno(errno);
    if (::close(fd) != 0 && error == FileError::None)
        error = FileError::fromErrno(errno);
    if (error == FileError::None && ::rename(temporary.constData(), target.constData()) != 0)
        error = FileError::fromErrno(errno);
    // On any failure the old file stays in place and the temporary is removed.
    if (error != FileError::None)
        ::unlink(temporary.constData());
    return error;
}

int WebPinStore::setPin(int memberCode, const QString& pin)
{
    // The PIN is hashed before the lock is taken, so the slow hash does not hold up other writers.
    const QByteArray hash = hashOf(pin);
    if (hash.isEmpty())
        return FileError::DeviceIo;
    // The workstations and the web service both change the file: one at a time.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.lock())
        return FileError::PermissionDenied;
    // The file is read under the lock, so a PIN another writer stored meanwhile is kept.
    std::map<int, QByteArray> hashes = readAll();
    hashes[memberCode] = hash;
    return writeAll(hashes);
}

bool WebPinStore::verify(int memberCode, const QString& pin) const
{
    if (!sodiumReady())
        return false;
    const std::map<int, QByteArray> hashes = readAll();
    const auto found = hashes.find(memberCode);
    // Without an entry the check still runs against the decoy, and the result is then forced to
    // false below.
    const QByteArray& hash = found == hashes.end() ? decoyHash() : found->second;
    const QByteArray secret = pin.toUtf8();
    const bool match = crypto_pwhash_str_verify(hash.constData(), secret.constData(), secret.size()) == 0;
    return match && found != hashes.end();
}

bool WebPinStore::hasPin(int memberCode) const
{
    return readAll().count(memberCode) > 0;
}

QString WebPinStore::randomPin()
{
    if (!sodiumReady())
        return QString();
    // A uniform draw from 0 to 999999, zero-padded to six digits: 4217 gives "004217".
    return QStringLiteral("%1").arg(randombytes_uniform(1000000), 6, 10, QLatin1Char('0'));
}

bool WebPinStore::acceptable(const QString& pin)
{
    if (pin.size() < 4 || pin.size() > 12)
        return false;
    for (const QChar c : pin) {
        // Only ASCII digits pass, so a six-digit randomPin always qualifies.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
