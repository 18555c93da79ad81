#pragma once

#include <QStringList>

#include <functional>

class DataSet;
class Feedback;

// The copy run of the backup screen: members.txt, tset.txt, resbook.txt and rtimes.txt, in this
// order, from the program's folder into a backup folder, or back from it. The data set is closed
// while the files are copied and opened again afterwards. A file reaches its destination whole or
// not at all: it is copied under a temporary name beside its target and renamed over it when complete.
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
    // The files the last run copied, in order.
    const QStringList& copied() const { return m_copied; }

    static const QStringList& files();
    // Copies a file to a temporary name in the target's folder and renames it over the target.
    // 0, or the errno value of the step that failed (the target is then as it was).
    static int copyFile(const QString& from, const QString& to);

private:
    enum class Step { Next, Stop };
    Step reactTo(int error, const QString& from, const QString& name);
    void setBusy(bool busy);
    // Tells the user something, with the normal pointer.
    void tell(const QString& text);

    DataSet& m_data;
    Feedback& m_feedback;
    std::function<void(bool)> m_pointer;
    bool m_busy = false;
    QStringList m_copied;
};
