#pragma once

#include <QStringList>

#include <functional>

class DataSet;
class Feedback;

// The copy run of the backup screen: members.txt, tset.txt, resbook.txt and rtimes.txt between the
// program's folder and a backup folder. The data set is closed while the files are copied and opened
// again afterwards. A run copies the whole set or nothing: the files at the other end are replaced
// only once all four have been copied, and any failure leaves them as they were.
class BackupCopy
{
public:
    enum class Direction { Backup, Restore };

    BackupCopy(DataSet& data, Feedback& feedback);

    // Switches the busy pointer on and off as the run goes; the run works without one.
    void setPointer(std::function<void(bool busy)> pointer) { m_pointer = std::move(pointer); }

    // Copies the four files; true when the run went through and "Done" was shown. A restore asks
    // first. Whatever happens, the data set is open again afterwards.
    bool run(Direction direction, const QString& folder);
    // The files the last run copied: all four, or none.
    const QStringList& copied() const { return m_copied; }

    static const QStringList& files();
    // Removes what a killed backup or restore left in the program's folder.
    static void removeLeftovers(const QString& programFolder);

private:
    // True when the folder is the program's folder or the folder of the shared files.
    bool isWorkingFolder(const QString& folder) const;
    void setBusy(bool busy);
    // Tells the user something, with the normal pointer.
    void tell(const QString& text);

    DataSet& m_data;
    Feedback& m_feedback;
    std::function<void(bool)> m_pointer;
    bool m_busy = false;
    QStringList m_copied;
};
