#include "store/blockreader.h"

#include <algorithm>

void forEachRecord(const RecordFile& file, int first, int last, const std::function<bool(int, const char*)>& visit)
{
    constexpr int BlockBytes = 1 << 20;
    const int length = file.recordLength();
    const int perBlock = std::max(1, BlockBytes / length);
    for (int start = first; start <= last; start += perBlock) {
        const int wanted = std::min(perBlock, last - start + 1);
        const QByteArray block = file.readBlock(start, wanted);
        const int got = int(block.size() / length);
        for (int i = 0; i < got; ++i) {
            if (!visit(start + i, block.constData() + qint64(i) * length))
                return;
        }
        if (got < wanted)
            break;
    }
}
