// Appends records to a shared file, as another workstation would: helper_appender <path> <count> <tag>.
// Each record is 8 bytes: the tag character, then the sequence number in 7 digits.
#include "store/recordfile.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    RecordFile file;
    if (file.open(QString::fromLocal8Bit(argv[1]), 8) != 0)
        return 3;
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        const QByteArray record = QByteArray(argv[3], 1) + QByteArray::number(i).rightJustified(7, '0');
        if (file.append(record) != 0)
            return 4;
    }
    return 0;
}
