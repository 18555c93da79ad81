#pragma once

#include <utility>
#include <vector>

// The one in-place shell sort of the three indexes. Each pass bubbles entries a gap apart and
// shrinks its range to the last swap; equal keys are never swapped with each other, which fixes
// the order of entries with equal keys.
template <typename Entry, typename Greater> void indexSort(std::vector<Entry>& entries, Greater greater)
{
    const std::size_t n = entries.size();
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        std::size_t limit = n - gap;
        for (;;) {
            std::size_t lastSwap = 0;
            for (std::size_t i = 1; i <= limit; ++i) {
                if (greater(entries[i - 1], entries[i - 1 + gap])) {
                    std::swap(entries[i - 1], entries[i - 1 + gap]);
                    lastSwap = i;
                }
            }
            if (lastSwap == 0)
                break;
            limit = lastSwap;
        }
    }
}
