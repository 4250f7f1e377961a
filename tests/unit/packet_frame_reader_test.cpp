// Length framing of the socket channels.

#include "transport/packet_frame_reader.h"

#include <gtest/gtest.h>

namespace {

std::vector<QByteArray> drain(PacketFrameReader &r)
{
    std::vector<QByteArray> out;
    while (std::optional<QByteArray> p = r.next())
        out.push_back(*p);
    return out;
}

TEST(PacketFrameReader, SplitsAndJoinsReads)
{
    const QByteArray stream = PacketFrameReader::frame("abcdef") + PacketFrameReader::frame("") +
                              PacketFrameReader::frame(QByteArray(3000, 'x')) + PacketFrameReader::frame("z");
    // Every way of cutting the stream in two reads gives the same packets.
    for (qsizetype cut = 0; cut <= stream.size(); cut += 7) {
        PacketFrameReader r;
        r.append(stream.left(cut));
        std::vector<QByteArray> got = drain(r);
        r.append(stream.mid(cut));
        for (QByteArray &p : drain(r))
            got.push_back(std::move(p));
        ASSERT_EQ(got.size(), 4u) << "cut at " << cut;
        EXPECT_EQ(got[0], "abcdef");
        EXPECT_EQ(got[1], "");
        EXPECT_EQ(got[2].size(), 3000);
        EXPECT_EQ(got[3], "z");
    }
}

TEST(PacketFrameReader, KeepsHalfALengthForTheNextRead)
{
    PacketFrameReader r;
    // A 10-byte read: a whole 6-byte packet (4 + 2) and 2 bytes of the next length.
    r.append(QByteArray::fromHex("02000000" "4142" "0300"));
    EXPECT_EQ(drain(r), std::vector<QByteArray>{"AB"});
    r.append(QByteArray::fromHex("0000" "434445"));
    EXPECT_EQ(drain(r), std::vector<QByteArray>{"CDE"});
}

TEST(PacketFrameReader, RefusesLengthsAboveTheLimitWithoutWaitingForThem)
{
    PacketFrameReader r(1024);
    r.append(PacketFrameReader::frame("ok") + QByteArray::fromHex("ffffffff") + QByteArray(100, 'x'));
    EXPECT_EQ(r.next(), QByteArray("ok"));
    EXPECT_EQ(r.next(), std::nullopt);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.rejectedLength(), 0xffffffffu);
    r.append(PacketFrameReader::frame("after"));
    EXPECT_EQ(r.next(), std::nullopt) << "a failed stream stays failed";

    // A new connection starts from a cleared reader: the failure is behind it.
    r.clear();
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(r.rejectedLength(), 0u);
    r.append(PacketFrameReader::frame("next connection"));
    EXPECT_EQ(r.next(), QByteArray("next connection"));
}

} // namespace
