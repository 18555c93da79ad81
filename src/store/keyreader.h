#pragma once

#include "store/recordfile.h"

#include <functional>

// Walks the first keyLength bytes of records first..last, handing each record's key bytes to visit
// until it returns false: what an index needs of a record, without reading the rest of it. A long
// walk reads the file mapped, so that only a few bytes of each record are copied instead of all of
// them; a short one, or a file that cannot be mapped, is read in blocks. A file cut short elsewhere
// while mapped, or a network share failing under the mapping, ends the walk as a short read would.
void forEachRecordKey(const RecordFile& file, int first, int last, int keyLength,
                      const std::function<bool(int, const char*)>& visit);
