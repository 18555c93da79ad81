#include "store/memberindexes.h"

#include "store/indexsort.h"

void sortCodeIndex(MemberCodeIndex& index)
{
    indexSort(index, [](const MemberCodeEntry& a, const MemberCodeEntry& b) { return a.MemberCode > b.MemberCode; });
}

void sortNameIndex(MemberNameIndex& index)
{
    indexSort(index, [](const MemberNameEntry& a, const MemberNameEntry& b) {
        return std::memcmp(a.NameKey.data(), b.NameKey.data(), 5) > 0; // memcmp compares unsigned bytes
    });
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
