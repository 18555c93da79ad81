#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The data files a change can write. Their numbers are stored in the journal.
enum class JournalFile : quint8 { Members = 1, Bookings = 2, Carts = 3, Restrictions = 4, Settings = 5 };

// One record write of a change: what the record held before and what it holds after.
struct JournalImage
{
    JournalFile file = JournalFile::Members;
    // The settings file's own path (a workstation's tset.txt is not in the shared folder); empty for
    // the shared files, which every workstation finds under the same name in the data folder.
    QString path;
    qint32 recordNumber = 0;
    // False for an append: the record was beyond the end of the file.
    bool existed = false;
    QByteArray before;
    QByteArray after;
};

// The bytes of one journal entry, all numbers little-endian:
//   "LSJ1", u32 payload length, payload, u64 FNV-1a hash of the payload.
// The payload is u32 image count, then per image: u8 file, u8 existed, u16 path length, the path in
// UTF-8, u32 record number, u32 record length, the before image, the after image.
namespace JournalEntry {
QByteArray encode(const std::vector<JournalImage>& images);
// The images of a whole, undamaged entry; nothing for a torn, truncated or foreign one.
std::optional<std::vector<JournalImage>> decode(const QByteArray& bytes);
// The entry at the start of a journal file, as long as its header says: what follows it is left over
// from longer entries before it.
QByteArray leading(const QByteArray& journal);
} // namespace JournalEntry
