#pragma once

// Small helpers of the rendering benchmark: heap in use, resident memory, medians, elapsed times,
// and the figures of one first frame.

#include <QElapsedTimer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

inline size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The process's resident memory (the heap, the QML engine's own memory, which malloc does not
// see, caches and code pages), from /proc; 0 where it cannot be read. Only the first column made
// in a process says much: later ones reuse the pages that earlier ones freed.
inline size_t residentBytes()
{
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return read == 2 ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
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
    double layoutMs = 0;     // the frame's polish: the layout of what was made
    double firstFrameMs = 0; // everything, up to the first rendered frame
    double heap = 0;         // once rendered
    double treeHeap = 0;     // the control tree alone
    double resident = 0;     // growth of the resident memory (see residentBytes)
};
