#pragma once

#include <QByteArray>
#include <QString>

#include <map>

// The members' web PINs, kept beside the shared data files as one line per member: the member code
// and the PIN's Argon2id hash. Nobody but the file's owner may read it; every change writes a new
// file and renames it over the old one, so a reader never sees half a file.
class WebPinStore
{
public:
    static constexpr const char* FileName = "webpins.txt";

    explicit WebPinStore(const QString& path);

    // Hashes and stores a member's PIN. 0 or a FileError number.
    [[nodiscard]] int setPin(int memberCode, const QString& pin);
    // Whether the PIN is the member's; false for a member without a PIN. Takes as long either way.
    bool verify(int memberCode, const QString& pin) const;
    bool hasPin(int memberCode) const;

    // A new PIN of six random digits, for staff to hand to a member.
    static QString randomPin();
    // Four to twelve digits.
    static bool acceptable(const QString& pin);

    QString path() const { return m_path; }

private:
    std::map<int, QByteArray> readAll() const;
    [[nodiscard]] int writeAll(const std::map<int, QByteArray>& hashes) const;

    QString m_path;
};
