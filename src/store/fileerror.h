#pragma once

#include <QString>

// Error numbers of the file layer, as the messages of the system show them ("Error Number " + number).
namespace FileError {
constexpr int None = 0;
constexpr int Overflow = 6; // a record number beyond 32767
constexpr int BadFileName = 52;
constexpr int DeviceIo = 57;
constexpr int BadRecordLength = 59;
constexpr int BadRecordNumber = 63; // the record's file was replaced since it was read
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;

// Maps an errno value of a failed system call to one of the numbers above.
int fromErrno(int error);
// The sentence shown to a user for an error met while saving data.
QString describe(int error);
// "<what> Not Saved! " and the sentence of the error: what a screen says when its save did not land.
QString notSaved(const QString& what, int error);
} // namespace FileError
