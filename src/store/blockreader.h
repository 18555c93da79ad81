#pragma once

#include "store/recordfile.h"

#include <functional>

// Walks records first..last of a file in large blocks, handing each record's bytes to visit until it
// returns false.
void forEachRecord(const RecordFile& file, int first, int last, const std::function<bool(int, const char*)>& visit);
