#pragma once

#include <QByteArray>
#include <QString>

// The records of one data file put to work in memory, without a file: every whole record decoded and
// encoded again, entered in the index that covers its file and searched there, and taken through the
// booking rules beside the records of the sound data set. Aborts when a record does not survive
// encoding whole or an index loses a record; anything else (a crash, a hang, a sanitizer report) is
// the fuzzer's to find.
namespace RecordExercise {
void run(const QString& fileName, const QByteArray& bytes);
} // namespace RecordExercise
