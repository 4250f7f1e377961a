/*
 * Keeps per-row extents in blocks, each caching its measured sum and its counts of measured and
 * hidden rows, so a whole block is summed without visiting its rows. The index-wide measured_ and
 * measuredSum_ feed measuredAverage. Edits locate the row, rewrite its slot and update both the
 * block's and the index-wide tallies; insert splits a block that has grown too large. Queries add
 * up whole blocks through Block::sum and then step through the one block that holds the target.
 */
#include "extent_index.h"

#include <algorithm>

// For example, 4 rows with 2 measured summing 100, 1 hidden, estimate 48 and gap 10 give 100 +
// 1×48 + 3×10 = 178.
double ExtentIndex::Block::sum(double estimate, double gap) const
{
    const int unknown = int(extents.size()) - measured - hidden;
    return measuredSum + unknown * estimate + (int(extents.size()) - hidden) * gap;
}

// Sign +1 adds the value to the tallies and −1 takes it out; kUnknown changes nothing. Callers
// take out the old value before adding the new one.
void ExtentIndex::Block::account(float value, int sign)
{
    if (value == kHidden) {
        hidden += sign;
    } else if (value >= 0) {
        measured += sign;
        measuredSum += sign * double(value);
    }
}

void ExtentIndex::reset(int count)
{
    blocks_.clear();
    count_ = std::max(0, count);
    measuredSum_ = 0;
    measured_ = 0;
    // Full blocks with the remainder last: 1100 rows give blocks of 512, 512 and 76.
    for (int done = 0; done < count_; done += int(kBlockRows)) {
        Block b;
        b.extents.assign(std::min(kBlockRows, size_t(count_ - done)), kUnknown);
        blocks_.push_back(std::move(b));
    }
}

std::pair<size_t, size_t> ExtentIndex::locate(int row) const
{
    size_t r = size_t(std::max(0, row));
    // Rows past half the count are found from the end; row == count_ gives the place after the
    // last row. With blocks 512, 512, 76, row 1090 has fromEnd 10 ≤ 76, which gives block 2 at
    // index 66.
    if (r > size_t(count_) / 2 && r <= size_t(count_)) {
        // From the end: rows edited near the end (appended rows) cost a block or two.
        size_t fromEnd = size_t(count_) - r;
        for (size_t b = blocks_.size(); b-- > 0;) {
            const size_t size = blocks_[b].extents.size();
            if (fromEnd <= size)
                return {b, size - fromEnd};
            fromEnd -= size;
        }
    }
    for (size_t b = 0; b < blocks_.size(); ++b) {
        if (r < blocks_[b].extents.size())
            return {b, r};
        r -= blocks_[b].extents.size();
    }
    // Past the end: after the last row of the last block.
    return blocks_.empty() ? std::pair<size_t, size_t>{0, 0}
                           : std::pair<size_t, size_t>{blocks_.size() - 1, blocks_.back().extents.size()};
}

void ExtentIndex::split(size_t block)
{
    Block &b = blocks_[block];
    // Only a block longer than 2 × kBlockRows is halved, and its tallies move value by value to
    // the new tail.
    if (b.extents.size() <= 2 * kBlockRows)
        return;
    Block tail;
    const size_t half = b.extents.size() / 2;
    tail.extents.assign(b.extents.begin() + std::ptrdiff_t(half), b.extents.end());
    b.extents.resize(half);
    for (float v : tail.extents) {
        b.account(v, -1);
        tail.account(v, 1);
    }
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(block) + 1, std::move(tail));
}

void ExtentIndex::insert(int row, int n)
{
    if (n <= 0)
        return;
    row = std::clamp(row, 0, count_);
    // After reset(0) there is no block, and the empty one added here lets locate return {0, 0}.
    if (blocks_.empty())
        blocks_.emplace_back();
    auto [b, i] = locate(row);
    auto &extents = blocks_[b].extents;
    extents.insert(extents.begin() + std::ptrdiff_t(i), size_t(n), kUnknown);
    count_ += n;
    split(b);
}

void ExtentIndex::remove(int row, int n)
{
    // The same index is removed again and again because later rows shift down. Only measured
    // values leave the index-wide tallies. An emptied block is dropped.
    for (; n > 0 && row >= 0 && row < count_; --n) {
        auto [b, i] = locate(row);
        Block &block = blocks_[b];
        const float v = block.extents[i];
        block.account(v, -1);
        if (v >= 0) {
            --measured_;
            measuredSum_ -= v;
        }
        block.extents.erase(block.extents.begin() + std::ptrdiff_t(i));
        if (block.extents.empty())
            blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
        --count_;
    }
}

void ExtentIndex::move(int from, int to)
{
    if (from == to || from < 0 || from >= count_ || to < 0 || to >= count_)
        return;
    auto [b, i] = locate(from);
    const float v = blocks_[b].extents[i];
    // Removing first and then inserting at `to` leaves the row at index `to` in the final order;
    // its measurement or hidden mark is restored afterwards.
    remove(from);
    insert(to);
    if (v == kHidden)
        setHidden(to);
    else if (v >= 0)
        setExtent(to, v);
}

void ExtentIndex::setExtent(int row, double extent)
{
    if (row < 0 || row >= count_)
        return;
    auto [b, i] = locate(row);
    Block &block = blocks_[b];
    float &slot = block.extents[i];
    // The old measurement leaves both tallies first, so measuring a row again never counts it
    // twice. A negative extent is stored as 0.
    if (slot >= 0) {
        --measured_;
        measuredSum_ -= slot;
    }
    block.account(slot, -1);
    slot = float(std::max(0.0, extent));
    block.account(slot, 1);
    ++measured_;
    measuredSum_ += slot;
}

void ExtentIndex::setHidden(int row)
{
    if (row < 0 || row >= count_)
        return;
    auto [b, i] = locate(row);
    Block &block = blocks_[b];
    float &slot = block.extents[i];
    // A hidden row leaves the measured tallies, so measuredAverage ignores it.
    if (slot >= 0) {
        --measured_;
        measuredSum_ -= slot;
    }
    block.account(slot, -1);
    slot = kHidden;
    block.account(slot, 1);
}

void ExtentIndex::forgetMeasurements()
{
    // The row count and block sizes stay the same; only values and tallies reset.
    for (Block &b : blocks_) {
        std::fill(b.extents.begin(), b.extents.end(), kUnknown);
        b.measuredSum = 0;
        b.measured = 0;
        b.hidden = 0;
    }
    measuredSum_ = 0;
    measured_ = 0;
}

bool ExtentIndex::isMeasured(int row) const
{
    if (row < 0 || row >= count_)
        return false;
    auto [b, i] = locate(row);
    // A hidden row counts as measured here.
    return blocks_[b].extents[i] != kUnknown;
}

void ExtentIndex::setEstimate(double estimate)
{
    estimate_ = std::max(0.0, estimate);
}

void ExtentIndex::setGap(double gap)
{
    gap_ = std::max(0.0, gap);
}

std::optional<double> ExtentIndex::measuredAverage() const
{
    if (measured_ <= 0)
        return std::nullopt;
    return measuredSum_ / measured_;
}

double ExtentIndex::slotOf(float value) const
{
    if (value == kHidden)
        return 0;
    // A shown row's space, with its gap after it.
    return (value >= 0 ? double(value) : estimate_) + gap_;
}

double ExtentIndex::extentOf(int row) const
{
    if (row < 0 || row >= count_)
        return 0;
    auto [b, i] = locate(row);
    const float v = blocks_[b].extents[i];
    return v == kHidden ? 0 : v >= 0 ? double(v) : estimate_;
}

double ExtentIndex::offsetOf(int row) const
{
    double offset = 0;
    // Whole blocks are added by sum, then rows one by one inside the block holding the row. With
    // estimate 48, gap 10 and no measurements, offsetOf(3) = 174.
    size_t r = size_t(std::clamp(row, 0, count_));
    for (const Block &b : blocks_) {
        if (r < b.extents.size()) {
            for (size_t i = 0; i < r; ++i)
                offset += slotOf(b.extents[i]);
            return offset;
        }
        offset += b.sum(estimate_, gap_);
        r -= b.extents.size();
    }
    return offset;
}

// With slots of 58, offset 120 passes rows 0 and 1 (116) and stops at row 2 because 4 < 58.
// Negative offsets give row 0, and offsets at or past the end give the last row. A hidden row's
// zero slot is never landed on.
int ExtentIndex::rowAt(double offset) const
{
    if (count_ == 0)
        return -1;
    int row = 0;
    for (const Block &b : blocks_) {
        const double sum = b.sum(estimate_, gap_);
        if (offset >= sum) {
            offset -= sum;
            row += int(b.extents.size());
            continue;
        }
        for (float v : b.extents) {
            const double slot = slotOf(v);
            if (offset < slot)
                return row;
            offset -= slot;
            ++row;
        }
        // Reached only when rounding leaves offset past this block's rows.
        return std::min(row, count_ - 1);
    }
    return count_ - 1;
}

double ExtentIndex::total() const
{
    double sum = 0;
    int hidden = 0;
    for (const Block &b : blocks_) {
        sum += b.sum(estimate_, gap_);
        hidden += b.hidden;
    }
    // No gap after the last shown row.
    return count_ > hidden ? sum - gap_ : sum;
}

int ExtentIndex::hiddenCount() const
{
    int n = 0;
    for (const Block &b : blocks_)
        n += b.hidden;
    return n;
}
