/*
 * Records the size and nanosecond change time of each data-set file, plus today's code, so that
 * two stamps can be compared field by field. A file that cannot be stat'ed keeps size -1 and time
 * 0.
 */
#include "web/datastamp.h"

#include "store/conversions.h"
#include "store/dataset.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

DataStamp::Paths DataStamp::pathsOf(const DataSet& data)
{
    return {QFile::encodeName(data.settingsPath()),
            QFile::encodeName(data.dataPath(QLatin1String(DataSet::MembersFile))),
            QFile::encodeName(data.dataPath(QLatin1String(DataSet::BookingsFile))),
            QFile::encodeName(data.dataPath(QLatin1String(DataSet::RestrictionsFile))),
            QFile::encodeName(data.dataPath(QLatin1String(DataSet::CartsFile)))};
}

DataStamp DataStamp::of(const Paths& paths, const Clock& clock)
{
    DataStamp stamp;
    for (size_t i = 0; i < stamp.m_files.size(); ++i) {
        struct stat info
        {
        };
        if (::stat(paths[i].constData(), &info) == 0)
            stamp.m_files[i] = {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    }
    stamp.m_today = Conversions::todayCode(clock);
    return stamp;
}

bool DataStamp::settledBefore(qint64 builtMs) const
{
    qint64 newestNs = 0;
    for (const FileState& file : m_files)
        newestNs = std::max(newestNs, file.changedNs);
    // Example: if the newest change is at 5,000,000,000 ns, that is 5000 ms; a build at 5101 ms
    // counts as settled, and one at 5100 ms does not.
    return builtMs - newestNs / 1000000 > 100;
}
