/*
 * Normalises the host directory before it is stored, and reopens the data set from the new folder
 * when the stored value has changed.
 */
#include "members/hostfolder.h"

#include "store/dataset.h"

#include <QDir>

QChar HostFolder::separator()
{
#ifdef Q_OS_WIN
    return u'\\';
#else
    return u'/';
#endif
}

QString HostFolder::withSeparator(const QString& hostDirectory)
{
    const QString value = hostDirectory.trimmed();
    if (value.isEmpty() || value.endsWith(u'\\') || value.endsWith(u'/'))
        return value;
    // A POSIX path begins with "/", which sorts before "A"; it names a folder all the same.
    const bool absolute = QDir::isAbsolutePath(DataSet::hostPrefixOf(value));
    // "Data" sorts after "A" and gets a separator; "." sorts before it and, not absolute, stays as
    // it is.
    if (value >= QLatin1String("A") || absolute)
        return value + separator();
    return value;
}

bool HostFolder::reopenIfChanged(DataSet& data, Feedback& feedback, const QString& before)
{
    // Compared trimmed, so blanks alone never reopen the data set.
    if (data.settings().HostDirectory.trimmed() == before.trimmed())
        return false;
    data.closeAll();
    data.open(feedback);
    return true;
}
