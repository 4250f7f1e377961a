#pragma once

// ExtentIndex: the extent of every row of a long list along its scroll axis, measured or
// estimated, with the offsets between them.
//
// A lazy list knows the extents of the rows it has built (measured) and guesses the others (the
// estimate: the list's item extent, or the average of what it measured). Rows live in blocks of
// a few hundred, each with the sum of its extents, so that the offset of a row, the row at an
// offset, and inserting, removing or moving a row cost a walk over the blocks plus one block, not
// a walk over the whole list. A hidden row (an invisible control) takes no space and no gap.

#include <cstddef>
#include <optional>
#include <vector>

class ExtentIndex {
public:
    // `count` rows, none measured.
    void reset(int count);
    int count() const { return count_; }

    // Rows not measured yet come in; rows go; a row moves with its extent.
    void insert(int row, int n = 1);
    void remove(int row, int n = 1);
    void move(int from, int to);

    // The row's measured extent, or that it is hidden.
    void setExtent(int row, double extent);
    void setHidden(int row);
    // Forgets every measurement (the rows are laid out under other constraints now).
    void forgetMeasurements();
    bool isMeasured(int row) const;
    // The rows known to be hidden (a walk over the blocks).
    int hiddenCount() const;

    // What an unmeasured row is taken to be, and the gap after each shown row but the last.
    void setEstimate(double estimate);
    double estimate() const { return estimate_; }
    void setGap(double gap);
    double gap() const { return gap_; }
    // The average extent of the measured rows, when there are any.
    std::optional<double> measuredAverage() const;

    // The row's extent (measured, else the estimate; 0 when hidden).
    double extentOf(int row) const;
    // Where the row starts: the extents and gaps of the rows before it.
    double offsetOf(int row) const;
    // The row that holds `offset` (the first for offsets before it, the last for offsets past
    // the end); -1 without rows.
    int rowAt(double offset) const;
    // The extent of all rows with the gaps between them.
    double total() const;

private:
    static constexpr float kUnknown = -1.0f;
    static constexpr float kHidden = -2.0f;
    static constexpr size_t kBlockRows = 512;

    struct Block {
        std::vector<float> extents;
        double measuredSum = 0;
        int measured = 0; // shown rows with an extent
        int hidden = 0;

        double sum(double estimate, double gap) const;
        void account(float value, int sign);
    };

    // The block holding `row`, and the row's index in it.
    std::pair<size_t, size_t> locate(int row) const;
    void split(size_t block);
    double slotOf(float value) const;

    std::vector<Block> blocks_;
    int count_ = 0;
    double estimate_ = 48;
    double gap_ = 0;
    double measuredSum_ = 0;
    int measured_ = 0;
};
