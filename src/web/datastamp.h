#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

class Clock;
class DataSet;

// What the data set looks like from outside at one moment: the length and the time of the last
// change of each of its files, and today's date. Two equal stamps mean nobody has written since, so
// a page built from the files may be shown again as it is.
class DataStamp
{
public:
    using Paths = std::array<QByteArray, 5>;

    // The files of the data set: the settings and the four shared files.
    static Paths pathsOf(const DataSet& data);
    static DataStamp of(const Paths& paths, const Clock& clock);

    bool operator==(const DataStamp& other) const = default;
    // Whether a page built at the moment (ms since the epoch, the computer's clock) surely saw the
    // last change: file times advance in coarse ticks, so a change in the same tick as the build
    // could otherwise hide behind an equal stamp.
    bool settledBefore(qint64 builtMs) const;

private:
    struct FileState
    {
        qint64 size = -1;
        qint64 changedNs = 0;
        bool operator==(const FileState& other) const = default;
    };
    std::array<FileState, 5> m_files{};
    qint32 m_today = 0;
};
