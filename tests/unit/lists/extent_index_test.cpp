// ExtentIndex: offsets and rows at offsets over measured, estimated and hidden rows, through
// inserts, removes and moves that cross block boundaries.

#include "controls/lists/extent_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The same answers from a plain vector of extents (-1 unknown, -2 hidden).
struct Reference {
    // Each entry is one row's extent, where -1 means unmeasured (the estimate applies) and -2
    // means hidden.
    std::vector<double> rows;
    double estimate = 0, gap = 0;
    // A hidden row takes no space and no gap, and any other row takes its extent or the estimate
    // plus one gap: with estimate 20 and gap 4, an unmeasured row gives 24, a measured 12 gives
    // 16, and a hidden row gives 0.
    double slot(double v) const { return v == -2 ? 0 : (v >= 0 ? v : estimate) + gap; }
    double offsetOf(int row) const
    {
        double o = 0;
        for (int i = 0; i < row; ++i)
            o += slot(rows[size_t(i)]);
        return o;
    }
    // Every visible row adds one gap, so one gap is subtracted to leave gaps only between rows; if
    // there are no rows or all are hidden, none is subtracted. At the start of the test this gives
    // 1500 × 24 − 4 = 35996.
    double total() const
    {
        double o = offsetOf(int(rows.size()));
        for (double v : rows)
            if (v != -2)
                return o - gap;
        return o;
    }
};

void expectSame(const ExtentIndex &index, const Reference &ref)
{
    ASSERT_EQ(index.count(), int(ref.rows.size()));
    const int n = index.count();
    // The probes sit around row 512 and 512 rows from each end; probes that fall outside a short
    // list are skipped.
    for (int row : {0, 1, 511, 512, 513, 1000, n / 2 + 1, n - 513, n - 512, n - 2, n - 1}) {
        if (row < 0 || row >= index.count())
            continue;
        EXPECT_DOUBLE_EQ(index.offsetOf(row), ref.offsetOf(row)) << "row " << row;
        // Hidden rows have no height, so their offset belongs to the next row and is not probed. A
        // quarter unit past the start lands inside the row, not on its border.
        if (ref.slot(ref.rows[size_t(row)]) > 0) {
            EXPECT_EQ(index.rowAt(ref.offsetOf(row) + 0.25), row) << "row " << row;
        }
    }
    EXPECT_DOUBLE_EQ(index.total(), ref.total());
}

TEST(ExtentIndex, AnswersLikeAPlainListThroughEdits)
{
    ExtentIndex index;
    Reference ref;
    index.reset(1500);
    ref.rows.assign(1500, -1);
    index.setEstimate(20);
    ref.estimate = 20;
    index.setGap(4);
    ref.gap = 4;
    expectSame(index, ref);

    struct Edit {
        const char *what;
        void (*apply)(ExtentIndex &, Reference &);
    };
    const Edit edits[] = {
        {"measure across blocks",
         [](ExtentIndex &i, Reference &r) {
             for (int row = 500; row < 530; ++row) {
                 // Gives extents 10 to 16 to rows 500 to 529, which straddle row 512.
                 i.setExtent(row, row % 7 + 10);
                 r.rows[size_t(row)] = row % 7 + 10;
             }
         }},
        {"hide", [](ExtentIndex &i, Reference &r) { i.setHidden(512), r.rows[512] = -2; }},
        {"insert at the front",
         [](ExtentIndex &i, Reference &r) { i.insert(0, 3), r.rows.insert(r.rows.begin(), 3, -1.0); }},
        {"insert many into one block (it splits)",
         [](ExtentIndex &i, Reference &r) { i.insert(700, 1200), r.rows.insert(r.rows.begin() + 700, 1200, -1.0); }},
        {"remove measured rows",
         [](ExtentIndex &i, Reference &r) {
             i.remove(505, 10), r.rows.erase(r.rows.begin() + 505, r.rows.begin() + 515);
         }},
        {"move forward with its extent",
         [](ExtentIndex &i, Reference &r) {
             // Like the reference, the move takes the row out first and then puts it at index 2000
             // of the shortened list.
             i.move(510, 2000);
             const double v = r.rows[510];
             r.rows.erase(r.rows.begin() + 510);
             r.rows.insert(r.rows.begin() + 2000, v);
         }},
        {"move back",
         [](ExtentIndex &i, Reference &r) {
             i.move(2000, 1);
             const double v = r.rows[2000];
             r.rows.erase(r.rows.begin() + 2000);
             r.rows.insert(r.rows.begin() + 1, v);
         }},
        {"append at the end and measure there",
         [](ExtentIndex &i, Reference &r) {
             // Inserting at `count()` appends.
             i.insert(i.count(), 600), r.rows.insert(r.rows.end(), 600, -1.0);
             // Measures every seventh row among the last 520.
             for (int row = i.count() - 520; row < i.count(); row += 7) {
                 i.setExtent(row, 50);
                 r.rows[size_t(row)] = 50;
             }
         }},
        {"remove the last rows",
         [](ExtentIndex &i, Reference &r) { i.remove(i.count() - 3, 3), r.rows.resize(r.rows.size() - 3); }},
        {"new estimate", [](ExtentIndex &i, Reference &r) { i.setEstimate(33), r.estimate = 33; }},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.what);
        e.apply(index, ref);
        expectSame(index, ref);
    }
    // Measured rows average to the estimate a list takes at rest.
    ASSERT_TRUE(index.measuredAverage());
    index.forgetMeasurements();
    EXPECT_FALSE(index.measuredAverage());
    EXPECT_FALSE(index.isMeasured(1));
}

TEST(ExtentIndex, RowsAtOffsetsOutsideTheListAreTheEnds)
{
    ExtentIndex index;
    // An empty index answers -1 for any offset.
    EXPECT_EQ(index.rowAt(10), -1);
    index.reset(10);
    index.setEstimate(10);
    // Offsets before the start clamp to row 0 and offsets past the end clamp to the last row; ten
    // rows of 10 with no gap span 0 to 100, so 95 is in row 9.
    EXPECT_EQ(index.rowAt(-5), 0);
    EXPECT_EQ(index.rowAt(95), 9);
    EXPECT_EQ(index.rowAt(1000), 9);
    EXPECT_DOUBLE_EQ(index.total(), 100);
}

} // namespace
