#pragma once

// harbolt against the bare-Qt baseline (bare_baseline.h): the same column of Texts or red
// 20 × 20 Containers, made by harbolt from one patch and by plain QML, run after run in turns,
// in the same process and window size. Per element: the heap once rendered (harbolt's includes
// its control tree), the creation time (harbolt: making the elements from the control tree,
// without the patch itself; bare Qt: making the items) and the first frame (harbolt: from the
// patch's arrival), each with the ratio harbolt / bare Qt.

#include <vector>

struct BaselineRow {
    const char *element = "";
    int n = 0;
    double heap = 0, bareHeap = 0;             // bytes per element
    double creationUs = 0, bareCreationUs = 0; // per element
    double firstFrameMs = 0, bareFirstFrameMs = 0;
};

// Medians of runs of each side.
std::vector<BaselineRow> measureAgainstBaseline(const std::vector<int> &counts, int runs);
void printBaselineTable(const std::vector<BaselineRow> &rows, int runs);
