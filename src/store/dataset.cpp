/*
 * Finds, opens and closes one workstation's data files. open runs a fixed order: settings come
 * first because their host directory decides every dataPath. Then come members, with the guests
 * member seeded into an empty file, bookings, carts and restrictions. The record-count check, the
 * journal, purge clean-up and the indexes follow. A reported error ends the sequence with m_open
 * still false. closeAll detaches every file from the journal before closing the journal and then
 * the stores.
 */
#include "store/dataset.h"

#include "store/conversions.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "store/purgeleftovers.h"

#include <QDir>
#include <QFileInfo>

DataSet::DataSet(const QString& programFolder)
    : m_programFolder(programFolder)
    , m_workstation(programFolder)
{
}

QString DataSet::settingsPath() const
{
    // Always in the program folder, never under the host prefix.
    return QDir(m_programFolder).filePath(QLatin1String(SettingsFile));
}

QString DataSet::hostPrefixOf(const QString& hostDirectory)
{
    QString prefix = hostDirectory.trimmed();
#ifndef Q_OS_WIN
    // Backslashes from a Windows-style path become '/', so "\\server\golf\" reads as
    // "//server/golf/".
    prefix.replace(u'\\', u'/');
#endif
    const bool absolute =
        prefix.startsWith(u'/') || prefix.startsWith(QLatin1String("//")) ||
        (prefix.size() >= 3 && prefix[0].isLetter() && prefix[1] == u':' && (prefix[2] == u'\\' || prefix[2] == u'/'));
    // A relative prefix sorting before "1", such as "0data", ".\" or "-", counts as none;
    // "shared/" and "D:/golf/" are kept.
    if (prefix.isEmpty() || (!absolute && prefix < QLatin1String("1")))
        return QString();
    return prefix;
}

QString DataSet::hostPrefix() const
{
    return hostPrefixOf(m_settings.record().HostDirectory);
}

QString DataSet::dataPath(const QString& fileName) const
{
    const QString prefix = hostPrefix();
    // The prefix is joined with no separator added: "D:/golf/" gives "D:/golf/members.txt". A
    // relative result is resolved against the program folder.
    const QString path = prefix + fileName;
    return QDir::isAbsolutePath(path) ? path : QDir(m_programFolder).filePath(path);
}

bool DataSet::reportOpenError(int error, Feedback& feedback) const
{
    switch (error) {
    case FileError::None:
    // These two codes return false and the sequence carries on.
    case FileError::BadRecordLength:
        return false;
    case FileError::BadFileName:
    case FileError::PathFileAccess:
    case FileError::PathNotFound:
        feedback.attention(QStringLiteral("Wrong Path! Enter New Path in Default Settings"));
        return true;
    default:
        feedback.attention(QStringLiteral("Error Number ") + QString::number(error));
        return true;
    }
}

int DataSet::createGuestsMember()
{
    // Written as record 1 with the reserved guest code; its code then goes into the settings,
    // which are saved. The error of whichever step failed is returned.
    MemberRecord guests = MemberRecord::blank();
    guests.MemberCode = Conversions::GuestCode;
    guests.FirstName = QStringLiteral("ALL  ");
    guests.LastName = QStringLiteral("GUESTS");
    guests.MemberClass = 5;
    if (const int error = m_members.write(1, guests))
        return error;
    settings().GuestEntryNumber = guests.MemberCode;
    return m_settings.save();
}

QString DataSet::notOpenMessage()
{
    return QStringLiteral("The data files are not open. Set the data folder in Setup \u203A Default Settings.");
}

bool DataSet::requireOpen(Feedback& feedback) const
{
    if (!m_open)
        feedback.attention(notOpenMessage());
    return m_open;
}

bool DataSet::open(Feedback& feedback)
{
    m_open = false;
    if (reportOpenError(m_settings.open(settingsPath()), feedback))
        return false;
    m_settings.load();

    if (reportOpenError(m_members.open(dataPath(QLatin1String(MembersFile))), feedback))
        return false;
    // Only a members file with no records gets the guests member.
    if (m_members.count() == 0 && reportOpenError(createGuestsMember(), feedback))
        return false;

    if (reportOpenError(m_bookings.open(dataPath(QLatin1String(BookingsFile))), feedback) ||
        reportOpenError(m_carts.open(dataPath(QLatin1String(CartsFile))), feedback) ||
        reportOpenError(m_restrictions.open(dataPath(QLatin1String(RestrictionsFile))), feedback))
        return false;

    // Counts are 16-bit in the format: a larger file is an overflow.
    if (m_members.count() > RecordFile::MaxRecords || m_bookings.count() > RecordFile::MaxRecords ||
        m_restrictions.count() > RecordFile::MaxRecords) {
        // Overflow is not among the path cases, so it shows as "Error Number" with its code.
        reportOpenError(FileError::Overflow, feedback);
        return false;
    }
    // Every file is open by now, so the journal can attach to each, and recovery runs before the
    // indexes read anything.
    openJournal();
    // What a purge stopped part-way left beside the files it was rebuilding.
    for (RecordFile* file : {&m_members.file(), &m_bookings.file(), &m_restrictions.file()})
        PurgeLeftovers::remove(*file);
    // Built last, so they reflect the files as recovery and clean-up left them.
    m_members.buildIndexes();
    m_bookings.buildDayIndex();
    m_open = true;
    return true;
}

RecordFile* DataSet::fileOf(JournalFile file, const QString& path)
{
    switch (file) {
    case JournalFile::Members:
        return &m_members.file();
    case JournalFile::Bookings:
        return &m_bookings.file();
    case JournalFile::Carts:
        return &m_carts.file();
    case JournalFile::Restrictions:
        return &m_restrictions.file();
    case JournalFile::Settings:
        // Only this workstation's own tset.txt.
        return QFileInfo(path) == QFileInfo(settingsPath()) ? &m_settings.file() : nullptr;
    }
    return nullptr;
}

void DataSet::openJournal()
{
    // The journal sits in the folder that holds members.txt, the shared host directory.
    const QString folder = QFileInfo(dataPath(QLatin1String(MembersFile))).absolutePath();
    // When opening fails, no file gets the journal and recovery is skipped, but open still goes
    // on.
    if (m_journal.open(folder, [this](JournalFile file, const QString& path) { return fileOf(file, path); }) != 0)
        return;
    m_members.file().attachJournal(&m_journal, JournalFile::Members);
    m_bookings.file().attachJournal(&m_journal, JournalFile::Bookings);
    m_carts.file().attachJournal(&m_journal, JournalFile::Carts);
    m_restrictions.file().attachJournal(&m_journal, JournalFile::Restrictions);
    m_settings.file().attachJournal(&m_journal, JournalFile::Settings);
    // A change another program (or this workstation's last run) left half written is completed now,
    // before anything is read from the files.
    if (m_journal.recoverAbandoned() > 0)
        m_settings.load();
}

void DataSet::closeAll()
{
    // Cleared first, so isOpen is false while the files close.
    m_open = false;
    for (RecordFile* file :
         {&m_members.file(), &m_bookings.file(), &m_carts.file(), &m_restrictions.file(), &m_settings.file()})
        file->attachJournal(nullptr, JournalFile::Members);
    m_journal.close();
    m_settings.close();
    m_members.close();
    m_bookings.close();
    m_carts.close();
    m_restrictions.close();
}
