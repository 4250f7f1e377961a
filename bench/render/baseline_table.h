#pragma once

// harbolt against the bare-Qt baseline (bare_baseline.h): the same column of Texts, red 20 × 20
// Containers or red Containers holding a Text, made by harbolt from one patch and by plain QML,
// run after run in turns, in the same process and window size. Per element: the heap once
// rendered (harbolt's includes its control tree), the creation time (harbolt: making the
// elements from the control tree, without the patch itself; bare Qt: making the items) and the
// first frame (harbolt: from the patch's arrival), each with the ratio harbolt / bare Qt.
//
// The resident memory per element needs a fresh process for each column (a process reuses the
// pages that an earlier column freed): the benchmark starts itself again with "--one <column>
// <count>" for each, which makes that one column, renders it once and prints its figures.

#include "bench_measure.h"

#include <QString>

#include <optional>
#include <string>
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

// One column, made once in this process: "text", "container", "container-text" (harbolt) or the
// same names after "bare-" (bare Qt). Nothing for an unknown name.
std::optional<FirstFrame> measureColumnOnce(const std::string &column, int n);
// Prints the figures of measureColumnOnce on one line, for the process that started this one.
void printColumnFigures(const FirstFrame &f);

// The resident memory per element of each column against its bare twin, each column in a
// process of its own (`program` is this benchmark), medians of `runs` processes.
void printResidentTable(const QString &program, int n, int runs);
