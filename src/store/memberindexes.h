#pragma once

#include <QtGlobal>

#include <array>
#include <cstring>
#include <vector>

struct MemberCodeEntry
{
    qint16 RecordNumber = 0;
    qint16 MemberCode = 0;
};

struct MemberNameEntry
{
    qint16 RecordNumber = 0;
    // The first five bytes of the stored last name, compared in character-code order.
    std::array<char, 5> NameKey{' ', ' ', ' ', ' ', ' '};
};

using MemberCodeIndex = std::vector<MemberCodeEntry>;
using MemberNameIndex = std::vector<MemberNameEntry>;

void sortCodeIndex(MemberCodeIndex& index);
void sortNameIndex(MemberNameIndex& index);
// Binary search of the sorted code index; the record number, or 0 when no member holds the code.
int findRecordOfCode(const MemberCodeIndex& index, int code);
