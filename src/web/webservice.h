#pragma once

#include <QStringList>

// The program linkstar-web: reads its options, opens the data set of its current folder as a
// workstation does, with its own tset.txt set to member entry, and serves the members' pages.
namespace WebService {
// Runs until the program is ended; the exit code.
int run(const QStringList& arguments);
} // namespace WebService
