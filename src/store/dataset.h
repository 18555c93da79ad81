#pragma once

#include "store/bookingstore.h"
#include "store/cartstore.h"
#include "store/memberstore.h"
#include "store/restrictionstore.h"
#include "store/settingsstore.h"
#include "store/workstationsettings.h"
#include "store/writeaheadjournal.h"

#include <QString>

class Feedback;

// The open data files of one workstation: its own tset.txt in the program's folder and the shared
// members.txt, resbook.txt, carts.txt and rtimes.txt in the host directory, with their indexes.
class DataSet
{
public:
    // programFolder holds tset.txt; it is the program's current folder.
    explicit DataSet(const QString& programFolder);

    // The start-up sequence: settings, first run, the shared files, the indexes. A file error is
    // reported through feedback and ends the sequence early (files opened so far stay open).
    bool open(Feedback& feedback);
    void closeAll();
    // The whole sequence succeeded and no close-all came since.
    bool isOpen() const { return m_open; }
    // Says, when the data set is not open, that the data files are not open and where to set the
    // folder; the command that asks then does nothing. True when open.
    bool requireOpen(Feedback& feedback) const;
    static QString notOpenMessage();

    SettingsRecord& settings() { return m_settings.record(); }
    [[nodiscard]] int saveSettings() { return m_settings.save(); }
    void reloadSettings() { m_settings.load(); }
    // The settings of this workstation that tset.txt has no room for.
    WorkstationSettings& workstation() { return m_workstation; }

    MemberStore& members() { return m_members; }
    BookingStore& bookings() { return m_bookings; }
    RestrictionStore& restrictions() { return m_restrictions; }
    CartStore& carts() { return m_carts; }

    // Every record write of the data files goes through it; a change of several records that must land
    // together is a WriteAheadJournal::Transaction on it.
    WriteAheadJournal& journal() { return m_journal; }

    QString programFolder() const { return m_programFolder; }
    QString settingsPath() const;
    // The folder prefix of the shared files as the settings name it (empty = the program's folder).
    QString hostPrefix() const;
    QString dataPath(const QString& fileName) const;

    // The prefix a stored host directory stands for: empty when blank or when it sorts before "1",
    // unless it is an absolute path; backslashes read as "/" on this platform.
    static QString hostPrefixOf(const QString& hostDirectory);

    static constexpr const char* SettingsFile = "tset.txt";
    static constexpr const char* MembersFile = "members.txt";
    static constexpr const char* BookingsFile = "resbook.txt";
    static constexpr const char* CartsFile = "carts.txt";
    static constexpr const char* RestrictionsFile = "rtimes.txt";

private:
    bool reportOpenError(int error, Feedback& feedback) const;
    int createGuestsMember();
    void openJournal();
    RecordFile* fileOf(JournalFile file, const QString& path);

    QString m_programFolder;
    // Before the stores: their files refer to it until they are closed.
    WriteAheadJournal m_journal;
    SettingsStore m_settings;
    WorkstationSettings m_workstation;
    MemberStore m_members;
    BookingStore m_bookings;
    CartStore m_carts;
    RestrictionStore m_restrictions;
    bool m_open = false;
};
