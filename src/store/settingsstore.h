#pragma once

#include "store/recordfile.h"
#include "store/settingsrecord.h"

// tset.txt, the workstation's own settings. The record stays loaded as the live settings buffer;
// every change is written back as record 1 at once. The file holds the access code, so it is kept
// readable and writable by its owner only.
class SettingsStore
{
public:
    int open(const QString& path);
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    RecordFile& file() { return m_file; }

    // Reads record 1 into the buffer; an empty file gives a blank record.
    void load();
    // Writes the buffer as record 1. 0 or a FileError number.
    [[nodiscard]] int save();
    SettingsRecord& record() { return m_record; }
    const SettingsRecord& record() const { return m_record; }

private:
    RecordFile m_file;
    SettingsRecord m_record = SettingsRecord::blank();
};
