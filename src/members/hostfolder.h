#pragma once

#include <QString>

class DataSet;
class Feedback;

// The host directory as the settings keep it, and what a change of it sets off.
namespace HostFolder {
// The separator a stored host directory ends with on this platform.
QChar separator();
// The value to store for a host directory: trimmed, with the separator added to a folder name
// (one that sorts at or after "A", or an absolute path) that does not end with one yet. A blank or
// relative "." value is kept as it is, since it stands for the program's own folder.
QString withSeparator(const QString& hostDirectory);
// When the stored host directory now differs (trimmed) from the one before, closes every data file
// and opens the data set from the new folder. True when the data set was reopened.
bool reopenIfChanged(DataSet& data, Feedback& feedback, const QString& before);
} // namespace HostFolder
