#include "store/blockreader.h"

#include <algorithm>

void forEachRecord(const RecordFile& file, int first, int last, const std::function<bool(int, const char*)>& visit)
{
    constexpr int BlockBytes = 256 * 1024;
    const int length = file.recordLength();
    if (length <= 0 || last < first)
        return;
    // No larger than the walk needs: a small file is read without a large allocation.
    const int perBlock = std::min(std::max(1, BlockBytes / length), last - first + 1);
    // One buffer for the whole walk: fresh memory for every block would cost a page fault per page.
    QByteArray block(qint64(perBlock) * length, Qt::Uninitialized);
    for (int start = first; start <= last; start += perBlock) {
        const int wanted = std::min(perBlock, last - start + 1);
        const int got = file.readBlockInto(start, wanted, block.data());
        for (int i = 0; i < got; ++i) {
            if (!visit(start + i, block.constData() + qint64(i) * length))
                return;
        }
        if (got < wanted)
            break;
    }
}
