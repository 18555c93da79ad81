#include "store/settingsstore.h"

#include <QFile>

#include <sys/stat.h>

int SettingsStore::open(const QString& path)
{
    const int error = m_file.open(path, SettingsRecord::Length, 0600);
    if (error == 0)
        ::chmod(QFile::encodeName(path).constData(), 0600); // a file from an older copy may be wider open
    return error;
}

void SettingsStore::load()
{
    QByteArray bytes;
    m_record = m_file.read(1, bytes) ? SettingsRecord::decode(bytes) : SettingsRecord::blank();
}

int SettingsStore::save()
{
    // Record 1 is the settings whatever file holds them: under the lock, one restored in place of
    // the open file is written, not the file left behind.
    RecordFile::Lock lock(m_file);
    return m_file.write(1, m_record.encode());
}
