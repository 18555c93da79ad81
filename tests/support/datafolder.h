#pragma once

#include "store/dataset.h"
#include "support/recordingfeedback.h"

#include <QTemporaryDir>

#include <memory>

// A fresh data folder in a temporary directory with a data set opened on it.
class DataFolder
{
public:
    DataFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    DataSet& data() { return *m_data; }
    RecordingFeedback& feedback() { return m_feedback; }
    // Closes the data set and opens it again (a restart of the program).
    bool reopen();
    // Appends a member with the given code, names and class; returns its record number.
    int addMember(int code, const QString& lastName, const QString& firstName = QString(), int memberClass = 0);

private:
    QTemporaryDir m_dir;
    RecordingFeedback m_feedback;
    std::unique_ptr<DataSet> m_data;
};
