#include "store/memberindexes.h"

#include "store/indexsort.h"

void sortCodeIndex(MemberCodeIndex& index)
{
    indexSort(index, [](const MemberCodeEntry& a, const MemberCodeEntry& b) { return a.MemberCode > b.MemberCode; });
}

void sortNameIndex(MemberNameIndex& index)
{
    // The sort runs on one 64-bit word per entry: the five key bytes above the record number. Only the
    // key bits are compared, so the entries move exactly as they would as structures, only faster.
    std::vector<quint64> packed;
    packed.reserve(index.size());
    for (const MemberNameEntry& entry : index) {
        quint64 word = 0;
        for (char c : entry.NameKey)
            word = (word << 8) | quint8(c);
        packed.push_back((word << 16) | quint16(entry.RecordNumber));
    }
    indexSort(packed, [](quint64 a, quint64 b) { return (a >> 16) > (b >> 16); });
    for (std::size_t i = 0; i < index.size(); ++i) {
        index[i].RecordNumber = qint16(packed[i] & 0xFFFF);
        for (int k = 4; k >= 0; --k)
            index[i].NameKey[k] = char((packed[i] >> (16 + 8 * (4 - k))) & 0xFF);
    }
}

int findRecordOfCode(const MemberCodeIndex& index, int code)
{
    int low = 1;
    int high = int(index.size());
    while (high >= low) {
        const int mid = (low + high) / 2;
        const int entryCode = index[mid - 1].MemberCode;
        if (entryCode == code)
            return index[mid - 1].RecordNumber;
        if (entryCode > code)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return 0;
}
