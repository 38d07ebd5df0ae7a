/*
 * Pins the exact bytes that buffers, marshal streams, protocols and commands produce, and how the
 * pools lend storage and take it back. Expected values are hex text: `Hex` prints a buffer and
 * `FromHex` makes a stream to read from, so a mismatch shows the bytes themselves. The cases climb
 * from raw buffers through compact integers and fixed-width values to whole frames, then to the
 * pools that hold those frames. Two tests drive the same operations from Lua. Stubs and pools are
 * reached through static calls, so a test on pool totals compares with a reading taken beforehand
 * or needs an empty start.
 */
#include "net/Command.h"
#include "net/Hex.h"
#include "net/OctetsStreamPool.h"
#include "net/ProtocolDataPool.h"
#include "net/ProtocolList.h"
#include "net/common/OctetsStreamLE.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

namespace VORN::Common {
namespace {

using Testing::FromHex;
using Testing::Hex;
using Wire = Testing::HostTest;

TEST_F(Wire, OctetsGrowShareAndRefuseBadRanges) {
    const Ref<SharedBytes> array = New<SharedBytes>(Bytes{7, 8, 9});
    const Ref<Octets> octets = Octets::wrap(array);
    // Within the capacity a reserve keeps the storage, so the array stays shared.
    octets->reserve(3);
    // Writing through the Octets shows in `array`, which proves that the storage was not replaced.
    octets->set_byte(0, 1);
    EXPECT_EQ(array->Get(0), 1);
    // The source of the insert is the buffer itself and must be read as it was before: 01 08 09
    // goes in at 1 and gives 01 01 08 09 08 09. `erase` takes a half-open range, so (4, 5) drops
    // the single byte at 4.
    EXPECT_EQ(Hex(octets->insert(1, *octets).erase(4, 5)), "0101080909");
    // Six bytes did not fit the wrapped three, so the buffer moved to new storage of 16 and no
    // longer shares `array`.
    EXPECT_EQ(octets->get_capacity(), 16);

    // The range ends before it starts.
    EXPECT_THROW(octets->erase(3, 2), Error);
    // The size is 5, so position 5 would append and 6 lies past the end.
    EXPECT_THROW(octets->insert(6, Bytes{1}), Error);
    // Start plus count overflows an int, so a bounds check that simply added them could wrap round
    // and accept this.
    EXPECT_THROW(octets->replace(Bytes{1}, 1, INT32_MAX), Error);
    EXPECT_THROW(octets->resize(-1), Error);
    // Capacities grow to powers of two, and no power of two that fits an int reaches INT32_MAX.
    EXPECT_THROW(octets->reserve(INT32_MAX), Error);
    EXPECT_THROW(octets->get_buffer_ptr()->Read(17), Error);
    // A refused call leaves both the bytes and the size as they were.
    EXPECT_EQ(Hex(*octets), "0101080909");

    // The result is the difference of the first unequal bytes, taken unsigned: 0x02 - 0xff = 2 -
    // 255 = -253.
    EXPECT_EQ(FromHex("0102")->CompareTo(FromHex("01ff")), -253);
    // Sizes decide before contents do: 3 - 5 = -2, although ff is greater than 00.
    EXPECT_EQ(FromHex("ffffff")->CompareTo(FromHex("0000000000")), -2);
    EXPECT_FALSE(FromHex("0102")->Equals(FromHex("010203")));
    EXPECT_FALSE(FromHex("")->Equals(nullptr));
    // Wrapped storage keeps its own length, and a count cannot pass it.
    EXPECT_THROW(Octets::wrap(New<SharedBytes>(Bytes{1, 2, 3}), 4), Error);
    EXPECT_EQ(Octets::wrap(New<SharedBytes>(Bytes{1, 2, 3}), 2)->get_capacity(), 3);
    // A position equal to the size is allowed and appends.
    EXPECT_EQ(Hex(Octets(Bytes{7, 8}).insert(2, Bytes{9})), "070809");
    // A range of another's storage may reach past its count.
    EXPECT_EQ(Hex(Octets().replace(Octets(Bytes{1, 2}), 0, 4)), "01020000");

    // Growing copies only the bytes in use.
    Octets grown(16);
    // Fills the first storage with 255, so that stale bytes carried over into the larger one would
    // show.
    for (int i = 0; i < 16; ++i)
        grown.push_back(255);
    // After `clear` no byte is in use, so the new storage of 128 must be all zero.
    grown.clear().reserve(100);
    EXPECT_EQ(grown.get_capacity(), 128);
    EXPECT_TRUE(std::ranges::all_of(grown.get_buffer()->bytes, [](uint8_t b) { return b == 0; }));
    // The hash starts at 1 and becomes 31 * hash + byte for each byte: 31 + 1 = 32, then 32 * 31 +
    // 2 = 994.
    EXPECT_EQ(FromHex("0102")->GetHashCode(), 994);
    EXPECT_EQ(FromHex("ff")->GetHashCode(), 31 + 255) << "bytes count unsigned";
}

TEST_F(Wire, CompactFormsMatchTheirVectors) {
    // The leading bits give the width: below 0x40 one byte, below 0x4000 two bytes with 0x8000
    // added, below 0x20000000 four bytes with 0xC0000000 added, and from there on a byte e0
    // followed by the full four. The values sit on both sides of each border; 0x40, for one,
    // becomes 0x8000 + 0x40 = 8040.
    const std::pair<uint32_t, const char*> unsignedForms[] = {
        {0x3F, "3f"},         {0x40, "8040"},           {0x3FFF, "bfff"},
        {0x4000, "c0004000"}, {0x1FFFFFFF, "dfffffff"}, {0x20000000, "e020000000"},
        {~0u, "e0ffffffff"}};
    for (const auto& [value, hex] : unsignedForms) {
        EXPECT_EQ(Hex(OctetsStream().compact_uint32(value)), hex);
        EXPECT_EQ(FromHex(hex)->uncompact_uint32(), value);
    }
    // A signed value is written as a sign bit and a magnitude, which halves each range: -1 is 0x40
    // + 1 = 41, and -0x40 is 0x8000 + 0x2000 + 0x40 = a040. INT32_MIN needs its magnitude
    // 0x80000000 held unsigned, since it has no positive int32 counterpart.
    const std::pair<int32_t, const char*> signedForms[] = {
        {0, "00"},       {0x1FFF, "9fff"},      {0x2000, "c0002000"},        {0x10000000, "e010000000"}, {-1, "41"},
        {-0x40, "a040"}, {-0x2000, "d0002000"}, {-0x10000000, "f010000000"}, {INT32_MIN, "f080000000"}};
    for (const auto& [value, hex] : signedForms) {
        EXPECT_EQ(Hex(OctetsStream().compact_sint32(value)), hex);
        EXPECT_EQ(FromHex(hex)->uncompact_int32(), value);
    }
    // The writer gives 0x7F two bytes, yet the reader also takes the one-byte form and keeps its
    // 0x40 bit.
    EXPECT_EQ(FromHex("7f")->uncompact_uint32(), 0x7Fu);
    // The low bits of a five-byte form's first byte are ignored; the value is the four bytes
    // behind it.
    EXPECT_EQ(FromHex("ff00000001")->uncompact_uint32(), 1u);
    // A sign bit with magnitude zero reads as plain 0.
    EXPECT_EQ(FromHex("40")->uncompact_int32(), 0);
    // The unsigned reader keeps the bits that its writer never sets, and sizes are read with it.
    EXPECT_EQ(FromHex("a000")->uncompact_uint32(), 0x2000u);
    EXPECT_EQ(FromHex("d0000000")->uncompact_uint32(), 0x10000000u);
    // 0x41 is 65 to the unsigned reader but -1 to the signed one, so reading a size with the wrong
    // one would break on this input.
    EXPECT_EQ(FromHex("41" + std::string(130, '0'))->unmarshal_bytes().size(), 65u);
}

TEST_F(Wire, ReadsNeverPassTheEnd) {
    // Claims 0x7FFFFFFF bytes in a five-byte size, with only two bytes behind it.
    const Ref<OctetsStream> stream = FromHex("e07fffffff0102");
    EXPECT_THROW(stream->unmarshal_bytes(), MarshalException);
    EXPECT_THROW(stream->unmarshal_int(), MarshalException);
    // The first read consumed the size before it failed; the second needed four bytes, found two
    // and moved nothing.
    EXPECT_EQ(stream->get_position(), 5);
    // `set_position` takes any int without complaint, so the check must come with the read. The
    // stream holds 7 bytes, which makes 8 the first position past its end.
    for (const int position : {-1, 8, INT32_MAX}) {
        stream->set_position(position);
        EXPECT_THROW(stream->unmarshal_byte(), MarshalException);
    }
    // The size 0x80000000 turns negative when held in an int, and must still be refused.
    EXPECT_THROW(FromHex("e080000000")->unmarshal_Octets(), Error);
    // Promises four bytes of text and holds one.
    EXPECT_THROW(FromHex("0441")->unmarshal_string_double(), Error);

    // `Commit` drops the bytes already read only once 16384 of them have gathered: at 16383 the
    // size stays 16390, at 16384 it falls to 16390 - 16384 = 6.
    stream->resize(16390);
    stream->set_position(16383);
    EXPECT_EQ(stream->Commit().get_size(), 16390);
    stream->set_position(16384);
    EXPECT_EQ(stream->Commit().get_size(), 6);
}

/// A value of a fixed width: its bytes most significant first, and how it is written and read back.
struct FixedValue {
    const char* bytes;
    // Both functions take the base `MarshalStream`, so one entry drives either byte order through
    // the same calls.
    void (*write)(MarshalStream&);
    double (*read)(MarshalStream&);
    // Compared as a double, so a 64-bit result is rounded first: the largest unsigned value, 2^64
    // - 1, reads as 0x1p64.
    double value;
};

TEST_F(Wire, FixedWidthValuesKeepTheirBytesInBothOrders) {
    // The 64-bit writers take a double and clamp it: -1e300 becomes the smallest signed value,
    // 1e300 the largest of its type, a negative number 0 for the unsigned writer, and NaN 0.
    const FixedValue values[] = {
        {"80", [](MarshalStream& s) { s.marshal_sbyte(-128); },
         [](MarshalStream& s) { return 0.0 + s.unmarshal_sbyte(); }, -128},
        {"ff", [](MarshalStream& s) { s.marshal_byte(255); }, [](MarshalStream& s) { return 0.0 + s.unmarshal_byte(); },
         255},
        {"8001", [](MarshalStream& s) { s.marshal_ushort(0x8001); },
         [](MarshalStream& s) { return 0.0 + s.unmarshal_ushort(); }, 0x8001},
        {"80000001", [](MarshalStream& s) { s.marshal_uint(0x80000001); },
         [](MarshalStream& s) { return 0.0 + s.unmarshal_uint(); }, 0x80000001},
        {"3f800000", [](MarshalStream& s) { s.marshal_float(1); },
         [](MarshalStream& s) { return 0.0 + s.unmarshal_float(); }, 1},
        {"c000000000000000", [](MarshalStream& s) { s.marshal_double(-2); },
         [](MarshalStream& s) { return s.unmarshal_double(); }, -2},
        {"8000000000000000", [](MarshalStream& s) { s.marshal_long(-1e300); },
         [](MarshalStream& s) { return s.unmarshal_long(); }, -0x1p63},
        {"ffffffffffffffff", [](MarshalStream& s) { s.marshal_ulong(1e300); },
         [](MarshalStream& s) { return s.unmarshal_ulong(); }, 0x1p64},
        {"0000000000000000", [](MarshalStream& s) { s.marshal_ulong(-5); },
         [](MarshalStream& s) { return s.unmarshal_ulong(); }, 0},
        {"7fffffffffffffff", [](MarshalStream& s) { s.marshal_long(1e300); },
         [](MarshalStream& s) { return s.unmarshal_long(); }, 0x1p63},
        {"0000000000000000", [](MarshalStream& s) { s.marshal_long(std::nan("")); },
         [](MarshalStream& s) { return s.unmarshal_long(); }, 0},
    };
    for (const FixedValue& fixed : values) {
        const std::string big = fixed.bytes;
        std::string little;
        // Takes the hex digits in pairs from the end, which reverses bytes and not digits: 8001
        // becomes 0180.
        for (size_t i = big.size(); i > 0; i -= 2)
            little += big.substr(i - 2, 2);
        OctetsStream bigStream;
        OctetsStreamLE littleStream;
        fixed.write(bigStream);
        fixed.write(littleStream);
        EXPECT_EQ(Hex(bigStream), big);
        EXPECT_EQ(Hex(littleStream), little) << big;
        EXPECT_EQ(fixed.read(*FromHex(big)), fixed.value) << big;
        OctetsStreamLE littleBytes(*FromHex(little));
        EXPECT_EQ(fixed.read(littleBytes), fixed.value) << little;
        // A read that took too few bytes could still give the right value, so the end is checked
        // as well.
        EXPECT_TRUE(littleBytes.eos()) << little;
    }
}

TEST_F(Wire, SizedBytesWrittenFromTheStreamItselfOrReadIntoOctetsAreWhole) {
    // Writing the size grows the storage that the bytes are copied from.
    OctetsStream stream;
    // Leaves no room, so that the very next write has to grow the storage.
    while (stream.get_size() < stream.get_capacity())
        stream.push_back(static_cast<uint8_t>(stream.get_size()));
    const std::string bytes = Hex(stream);
    stream.marshal_Octets(stream);
    // The size is the one from before the call, 128, written as 0x8000 + 0x80 = 8080. Counting the
    // two size bytes as well would give 130.
    EXPECT_EQ(Hex(stream), bytes + "8080" + bytes);
    // A stream counts as all its bytes, however far it was read.
    const Ref<OctetsStream> read = FromHex("010203");
    // Moves the position to 1; the copy below still holds three bytes behind its size 03.
    read->unmarshal_byte();
    EXPECT_EQ(Hex(OctetsStream().marshal_Octets(*read)), "03010203");

    Octets into(Bytes{9, 9, 9});
    // Three bytes were there and two come in, so a leftover 09 would show if the old size
    // survived.
    FromHex("020102")->unmarshal_Octets(into);
    EXPECT_EQ(Hex(into), "0102") << "what it held is replaced";
}

TEST_F(Wire, MarksFollowResetCommitAndClone) {
    const Ref<OctetsStream> stream = FromHex("0102030405060708");
    // `set_position` moves the position alone and leaves the mark, as the later rollback to 10
    // shows.
    stream->set_position(5);
    const auto clone = As<OctetsStream>(stream->Clone());
    // The source set no mark at 5, so it is cloning that puts the copy's mark where the position
    // stands.
    EXPECT_EQ(clone->Rollback().get_position(), 5);
    EXPECT_EQ(Hex(*clone), Hex(*stream));

    // Past the spare, the unread tail moves to the front and the mark stays where it was.
    stream->resize(16390);
    stream->set_position(10);
    stream->Begin();
    stream->set_position(16384);
    EXPECT_EQ(stream->Commit().get_size(), 6);
    EXPECT_EQ(stream->get_position(), 0);
    // The mark is not shifted with the bytes: it answers 10 although only six bytes are left, so a
    // rollback across a `Commit` that moved bytes does not return to the old data.
    EXPECT_EQ(stream->Rollback().get_position(), 10);

    // The mark stands at 10 here, and `reset` has to clear it along with the size and the
    // position.
    stream->Begin().reset(false);
    EXPECT_EQ(stream->Rollback().get_position(), 0);
    EXPECT_TRUE(stream->eos());
}

TEST_F(Wire, ScriptsWriteAndReadBothByteOrders) {
    Testing::ScriptFixture lua;
    // The script writes the same values to both streams and reads them back in order. -1.9 is cut
    // to -1, and `0 / 0` is NaN, stored as 0. The zero character that ends "A中\0" is written but
    // trimmed on reading. The last byte, 2, is true to the little-endian stream and false to the
    // big-endian one. For `objects`, the stream is marshalled into itself, while a function and a
    // vector add nothing. `big`, `little` and `objects` are globals so that the C++ side can fetch
    // them afterwards.
    ASSERT_TRUE(lua.Run(R"(
        local Common = VORN.Common
        big, little = Common.OctetsStream.New(), Common.OctetsStreamLE.New()
        for _, stream in ipairs {big, little} do
            assert(stream:marshal(true):marshal(1):marshal("\0\9"):marshal_short(-2):marshal_long(-1.9) == stream)
            stream:marshal_ulong(0 / 0):marshal_string_double("A中\0"):marshal_string_single("é"):marshal_byte(2)
            assert(stream:unmarshal_boolean() and stream:unmarshal_double() == 1)
            assert(stream:Begin():unmarshal_bytes():ToText() == "\0\9")
            assert(stream:Rollback():unmarshal_Octets():Equals(Common.Octets.New("\0\9")))
            assert(stream:unmarshal_short() == -2 and stream:unmarshal_long() == -1 and stream:unmarshal_ulong() == 0)
            assert(stream:unmarshal_string_double() == "A中" and stream:unmarshal_string_single() == "é")
            assert(Common.Octets.New(stream:Clone():get_buffer_ptr(), 1):get_byte(0) == 2)
            assert(stream:unmarshal_boolean() == (stream == little) and stream:eos())
        end
        objects = Common.OctetsStream.New(Common.Octets.wrap("中", "GBK"))
        objects:marshal(VORN.KeepAlive.New()):marshal(objects):marshal(print):marshal(Host.Vector3(1, 2, 3))
        assert(Common.Octets.New(objects):get_size() == 7)
        assert(Common.OctetsStreamLE.New():marshal("中", "GBK"):get_size() == 6)
    )"));
    // -1 as eight ff bytes, then NaN as eight zero bytes; both read the same in either order.
    const std::string longs = std::string(16, 'f') + std::string(16, '0');
    // Sizes are compact here: 02 before 0009, 06 before the text and 01 before e9.
    EXPECT_EQ(Hex(*lua.Eval<Ref<Octets>>("big")), "013ff0000000000000020009fffe" + longs + "0641002d4e000001e902");
    // Sizes take four bytes in this order, as 06000000 does. The two-byte characters of the text,
    // 41002d4e, are the same as in the big-endian stream.
    EXPECT_EQ(Hex(*lua.Eval<Ref<Octets>>("little")),
              "01000000000000f03f020000000009feff" + longs + "0600000041002d4e000001000000e902");
    // d6d0 is the GBK text, 00 the keep-alive's code, and 03 d6d000 the stream's own three bytes
    // at that moment behind their size.
    EXPECT_EQ(Hex(*lua.Eval<Ref<Octets>>("objects")), "d6d00003d6d000");
    EXPECT_THAT(lua.ErrorOf("big:marshal(1, 2)"),
                testing::HasSubstr("invalid arguments to method: VORN.Common.OctetsStream.marshal"));
    // The loop read `big` to its end, so four more bytes are not there.
    EXPECT_THAT(lua.ErrorOf("big:unmarshal_int()"), testing::HasSubstr("MarshalException"));
}

TEST_F(Wire, ScriptsUseEveryOctetsOperation) {
    Testing::ScriptFixture lua;
    // Capacities go from 16 to 32 for 17 bytes, and a default buffer has 128. `reset(true)` drops
    // the storage, and the hash is then 0, where an empty buffer with storage has 1.
    // `SINGLE_CHARSET` is shared, so the script sets it back to Latin1 before it goes on.
    // `OctetsStreamLE.wrap` takes the bytes away from its source, and 00 00 00 01 then reads as
    // 0x01000000. Called on plain Octets, the `unmarshal_` methods read no size: "\3abc" comes
    // back as four bytes.
    ASSERT_TRUE(lua.Run(R"(
        local Common = VORN.Common
        local Octets = Common.Octets
        local a = Octets.New(16)
        a:reserve(17)
        assert(a:get_capacity() == 32 and a:get_size() == 0)
        assert(a:replace(Octets.New("\7\8")):insert(0, "\1\2\3"):erase(0, 1):push_back(9) == a)
        assert(a:get_bytes():ToText() == "\2\3\7\8\9" and a:get_buffer().Length == 32)
        local b = Octets.New()
        assert(a:swap(b) == a and a:get_capacity() == 128 and b:get_capacity() == 32)
        assert(b:CompareTo(Octets.New("\2\3\7\8\10")) == -1 and b:Equals(b:Clone()) and not b:Equals(a))
        assert(a:GetHashCode() == 1 and Octets.New("\1\2"):GetHashCode() == 994)
        a:reset(true)
        assert(a:GetHashCode() == 0 and a:get_capacity() == 0)
        a:reserve(0)
        assert(a:get_capacity() == 16 and a:GetHashCode() == 1)

        local text = Octets.New()
        text:set_string_double("AB")
        assert(text:get_size() == 4 and text:to_string_double() == "AB")
        assert(Octets.GetEncoding(true).Name == Octets.SINGLE_CHARSET.Name)
        Octets.SINGLE_CHARSET = Host.Encoding.Named("GBK")
        text:set_string_single("中")
        assert(text:get_size() == 2 and text:to_string_single() == "中")
        local chosen = Common.OctetsStream.New():marshal_string_single("中")
        assert(chosen:get_size() == 3 and chosen:unmarshal_string_single() == "中")
        Octets.SINGLE_CHARSET = Host.Encoding.Latin1
        assert(Octets.New("ab\0\0"):to_string_single() == "ab")
        assert(Octets.New("a\0\0\0"):to_string_double() == "a")

        local stream = Common.OctetsStream.New():marshal_int(1):marshal_Octets(Octets.New("xyz"))
        assert(not stream.isFromPool and stream:unmarshal_int() == 1 and stream:get_remain_size() == 4)
        local inner = stream:unmarshal_OctetsStream()
        assert(inner:get_position() == 0 and inner:unmarshal_byte() == 120 and stream:eos())
        assert(stream:Commit():get_size() == 8)
        local little = Common.OctetsStreamLE.wrap(stream)
        assert(stream:get_size() == 0 and little:unmarshal_int() == 0x01000000 and little:get_remain_size() == 4)
        assert(Octets.New("\1\0\0\0"):to_OctetsStreamLE():unmarshal_int() == 1)
        assert(Octets.New("\3abc"):unmarshal_OctetsStreamLE():get_size() == 4)
        assert(Octets.New("\3abc"):unmarshal_Octets():get_size() == 4)
        Octets.New("\1\200\3"):dump()
        Octets.main()
    )"));
    // The Lua escapes are decimal, so the dump lists the bytes 1, 200 and 3, unsigned, on one line
    // at the error level.
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "1 200 3 "), 1);
}

TEST_F(Wire, TheSelfDemonstrationPrintsItsCount) {
    // Capturing works on the process's standard output, hence the flush before the text is
    // fetched.
    testing::internal::CaptureStdout();
    Octets::main();
    std::fflush(stdout);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("size = 11\n"));
}

/// A protocol that answers a type of its own.
class Renamed : public Protocol {
public:
    // The number given to the base differs from the answer below, so the frame reveals which is
    // used: 70 encodes as 8046, 1 would be 01.
    Renamed() : Protocol(1) {}
    int getProtocolType() const override { return 70; }
};

/// A stub that cannot be copied.
class Uncopyable : public Protocol {
public:
    Uncopyable() : Protocol(9) {}
    // Throws to show that `Protocol::Create` catches a failing clone, logs its message and answers
    // null.
    Ref<Protocol> Clone() const override { throw Error("no copies"); }
};

TEST_F(Wire, TheBuiltInProtocolsEncodeToTheirFrames) {
    ProtocolList::RegisterProtocols();
    // A second stub for a type leaves the first.
    const Ref<PingCounter> other = New<PingCounter>();
    other->counter = 5;
    // Unlike `Command::Register`, a second registration here is ignored without an exception.
    Protocol::Register(116, other);
    const Ref<PingCounter> ping = As<PingCounter>(Protocol::Create(116));
    ping->counter = 1000;
    // 8074 is the type 116, 04 the payload's size, and 447a0000 the float 1000, most significant
    // byte first.
    EXPECT_EQ(Hex(*ping->Encode()), "807404447a0000");
    EXPECT_EQ(Hex(*ping->Encode()), "807404447a0000") << "encoded again";
    // 0 also shows that `other`, whose counter is 5, never became the stub.
    EXPECT_EQ(As<PingCounter>(Protocol::GetStub(116))->counter, 0) << "Create answers a copy of the stub";
    EXPECT_EQ(As<PingCounter>(ping->Clone())->counter, 1000);
    ping->Reset();
    EXPECT_EQ(ping->counter, 0);
    // `unmarshal` takes the payload alone, without the type and size that `Encode` puts before it.
    ping->unmarshal(*FromHex("447a0000"));
    EXPECT_EQ(ping->counter, 1000) << "read back";

    const Ref<KeepAlive> keepAlive = As<KeepAlive>(Protocol::Create(97));
    EXPECT_EQ(Hex(*keepAlive->Encode()), "80610100");
    keepAlive->code = -3;
    EXPECT_EQ(As<KeepAlive>(keepAlive->Clone())->code, -3);
    keepAlive->Reset();
    EXPECT_EQ(keepAlive->code, 0);
    // fd is read as a signed byte: 253 - 256 = -3.
    keepAlive->unmarshal(*FromHex("fd"));
    EXPECT_EQ(keepAlive->code, -3);
    // The limits are inclusive. 4 is the length of the whole frame 80610100, and 7 that of the
    // ping's frame.
    EXPECT_TRUE(keepAlive->SizePolicy(4) && keepAlive->SizePolicy(16) && !keepAlive->SizePolicy(17));
    EXPECT_TRUE(ping->SizePolicy(7) && ping->SizePolicy(64) && !ping->SizePolicy(65));

    EXPECT_EQ(Hex(*New<Renamed>()->Encode()), "804600") << "the type is the one the protocol answers";

    // No stub has this type, so the answer is null.
    EXPECT_FALSE(Protocol::Create(5));
    Protocol::Register(9, New<Uncopyable>());
    EXPECT_FALSE(Protocol::Create(9));
    EXPECT_TRUE(log.Contains("Create protocal error ! type = 9\nno copies"));
}

// A command whose payload is one 16-bit number.
class Move : public Command {
public:
    Move() : Command(7) {}
    // Leaves `steps` at 0, which is enough for decoding, since `unmarshal` sets it next.
    Ref<Command> Clone() const override { return New<Move>(); }
    // The type of `steps` picks the overload, so widening the field would change the payload's
    // width while `unmarshal` still reads two bytes.
    OctetsStream& marshal(OctetsStream& stream) const override { return stream.marshal(steps); }
    OctetsStream& unmarshal(OctetsStream& stream) override {
        steps = stream.unmarshal_short();
        return stream;
    }

    int16_t steps = 0;
};

TEST_F(Wire, CommandsDecodeThroughTheirStubs) {
    Command::Register(7, New<Move>());
    EXPECT_THROW(Command::Register(7, New<Move>()), Error);
    // 07 is the type, 02 the payload's size and 0105 the steps. Encoding what was decoded gives
    // the same bytes.
    EXPECT_EQ(Hex(*Command::Decode(*FromHex("07020105"))->Encode()), "07020105");
    EXPECT_EQ(As<Move>(Command::GetStub(7))->steps, 0) << "the stub decodes nothing itself";
    // An unknown type is logged and answered with null, not thrown.
    EXPECT_FALSE(Command::Decode(*FromHex("0800")));
    EXPECT_TRUE(log.Contains("Command type 8 not found"));

    // Input that runs out: inside the payload, in a payload too short for the command, and before the type.
    for (const char* cut : {"070201", "0700"}) {
        EXPECT_FALSE(Command::Decode(*FromHex(cut))) << cut;
        EXPECT_EQ(log.Count("Command decode error, type 7"), 1) << cut;
        // The count of 1 above is per input, so each round starts with an empty log.
        log.Clear();
    }
    // The type could not be read, so the message names 0.
    EXPECT_FALSE(Command::Decode(Octets()));
    EXPECT_TRUE(log.Contains("Command decode error, type 0"));
}

TEST_F(Wire, ThePoolReusesStorageThatNobodyElseHolds) {
    Octets payload;
    // With the two bytes of type 1000 this makes exactly 128, the size of the pool's bucket.
    payload.resize(126);
    const Ref<OctetsStream> first = OctetsStreamPool::Get(1000, payload);
    // Weak, because a strong reference would itself count as a holder and keep the storage from
    // being reused.
    const Weak<SharedBytes> storage = first->get_buffer();
    // Leaves the size at 4 and the position at 2, which the next user of the storage must not see.
    first->marshal_int(1).unmarshal_short();
    const int64_t idle = OctetsStreamPool::IdleBytes();
    OctetsStreamPool::Release(first);
    EXPECT_EQ(OctetsStreamPool::IdleBytes(), idle + 128);
    // Released again, after more was written to it, it gives the pool nothing.
    first->marshal_int(1);
    OctetsStreamPool::Release(first);
    EXPECT_EQ(OctetsStreamPool::IdleBytes(), idle + 128);
    EXPECT_FALSE(log.Contains("not create from pool"));

    const Ref<OctetsStream> second = OctetsStreamPool::Get(1000, payload);
    EXPECT_EQ(OctetsStreamPool::IdleBytes(), idle);
    EXPECT_TRUE(second->eos() && second->get_position() == 0);
    // From here the test holds the storage too, so after the next release the pool must not lend
    // it again.
    const Ref<SharedBytes> held = second->get_buffer();
    EXPECT_EQ(held, storage);
    OctetsStreamPool::Release(second);

    const Ref<OctetsStream> third = OctetsStreamPool::Get(1000, payload);
    EXPECT_NE(third->get_buffer(), held);
    // `marshal_Octets` adds a two-byte size that the bucket does not count: 2 + 2 + 126 = 130
    // outgrows 128. The storage becomes 256, and the pool refuses it with a message.
    third->compact_uint32(1000).marshal_Octets(payload);
    OctetsStreamPool::Release(third);
    EXPECT_TRUE(log.Contains("not create from pool, count = 256"));

    // A reset leaves it a stream of the pool.
    const Ref<OctetsStream> reset = OctetsStreamPool::Get(1000, payload);
    const int64_t before = OctetsStreamPool::IdleBytes();
    reset->reset(false);
    OctetsStreamPool::Release(reset);
    EXPECT_EQ(OctetsStreamPool::IdleBytes(), before + 128);

    // A stream of the script's own is left as it is.
    const Ref<OctetsStream> own = New<OctetsStream>();
    own->marshal_int(1).unmarshal_short();
    OctetsStreamPool::Release(own);
    EXPECT_EQ(own->get_size(), 4);
    EXPECT_EQ(own->get_position(), 2);
}

TEST_F(Wire, APoolBucketCountsTheTypesCompactFormAndThePayload) {
    // The bucket is the smallest power of two that holds the compact type and the payload, without
    // the payload's own size. Type 63 takes one byte, so 1 + 127 = 128; type 64 takes two, and 129
    // needs 256.
    const struct {
        uint32_t type;
        int payload;
        int bucket;
    } cases[] = {
        {5, 100, 128},           {1000, 126, 128},        {63, 127, 128},     {64, 127, 256},
        {0x3FFF, 126, 128},      {0x4000, 124, 128},      {0x4000, 125, 256}, {0x1FFF'FFFF, 124, 128},
        {0x2000'0000, 123, 128}, {0x2000'0000, 124, 256}, {1, 5000, 8192},
    };
    for (const auto& [type, payload, bucket] : cases) {
        Octets bytes;
        bytes.resize(payload);
        EXPECT_EQ(OctetsStreamPool::GetOctetsStreamLength(type, bytes), bucket) << type << ", " << payload;
    }
}

TEST_F(Wire, ThePoolsDumpTheirBucketsAndTheirRecordsGoBackEmpty) {
    Octets large;
    large.resize(60000);
    const Ref<OctetsStream> stream = OctetsStreamPool::Get(1000, large);
    const Ref<OctetsStream> other = OctetsStreamPool::Get(1000, large);
    // Writes 2 + 4 + 60000 = 60006 bytes, which stay within the bucket of 65536, so both streams
    // can go back.
    for (const Ref<OctetsStream>& frame : {stream, other})
        frame->compact_uint32(1000).marshal_Octets(large);
    OctetsStreamPool::Release(other);
    const Ref<RUDavado::UESession::ProtocolData> record = RUDavado::ProtocolDataPool::Get();
    record->prtclID = 1000;
    record->prtclStream = stream;
    // Releasing the record also releases the stream it carries and clears its fields, so the next
    // user finds neither.
    RUDavado::ProtocolDataPool::Release(record);
    // Both this total and the single bucket in the dump need a pool that was empty when the test
    // began.
    EXPECT_EQ(OctetsStreamPool::IdleCount(), 2) << "the record's stream went back";
    const Ref<RUDavado::UESession::ProtocolData> again = RUDavado::ProtocolDataPool::Get();
    EXPECT_EQ(again, record);
    EXPECT_EQ(again->prtclID, 0u);
    EXPECT_FALSE(again->prtclStream);

    OctetsStreamPool::Dump();
    // Two buffers of 65536 bytes make 131072, or 128kb.
    EXPECT_TRUE(
        log.Contains("----------OctetsStreamPoolInfo----------\nsize:65536\tcount:2 \n\n PoolMemorySize : 128kb"));
}

} // namespace
} // namespace VORN::Common
