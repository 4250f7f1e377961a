#pragma once

// Small helpers of the rendering benchmark: heap in use, medians, elapsed times, and the figures
// of one first frame.

#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <vector>

inline size_t heapInUse()
{
    return mallinfo2().uordblks;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One column of n elements, from nothing to its first rendered frame. Heap figures are bytes
// per element.
struct FirstFrame {
    double treeMs = 0;       // the control tree from the patch (none for bare Qt items)
    double elementsMs = 0;   // making the elements
    double firstFrameMs = 0; // everything, up to the first rendered frame
    double heap = 0;         // once rendered
    double treeHeap = 0;     // the control tree alone
};
