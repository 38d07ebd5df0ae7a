/*
 * Checks the ciphers, digests and MPPC compression against known vectors, hand-built bit streams
 * and a long generated stream. Securities are made by name or number, keyed with `SetParameter`,
 * then fed through `Update`; digests and the bare compressor finish with `Final`. Much of what is
 * tested is state that lasts between calls: the RC4 key stream, the hash so far, the compression
 * history and a token cut between two chunks. The helpers in the middle build codes bit by bit, so
 * the compressor and decompressor are each held to something other than one another.
 */
#include "host/math/Random.h"
#include "net/Hex.h"
#include "net/security/CompressARCFourSecurity.h"
#include "net/security/DecompressARCFourSecurity.h"
#include "net/security/MD5Hash.h"

namespace VORN::Common::Security {
namespace {

using Compress = CompressARCFourSecurity::Compress;
using Decompress = DecompressARCFourSecurity::Decompress;
using Testing::FromHex;
using Testing::Hex;

// Copies the chars byte for byte with no encoding, so keys such as \xAA stay as they are.
Ref<Octets> Ascii(const std::string& text) {
    return New<Octets>(Bytes(text.begin(), text.end()));
}

Ref<Security> Keyed(const std::string& kind, const Ref<Octets>& key) {
    const Ref<Security> security = Security::Create(kind);
    security->SetParameter(*key);
    return security;
}

// Keys an existing object and hands back the same reference, so the result lives only as long as
// the argument.
const Ref<Security>& Keyed(const Ref<Security>& security, const std::string& key) {
    security->SetParameter(*Ascii(key));
    return security;
}

TEST(Securities, MatchThePublishedVectors) {
    const Ref<Security> rc4 = Keyed("ArcFourSecurity", Ascii("Key"));
    EXPECT_EQ(Hex(rc4->Update(*Ascii("Plai"))), "bbf316e8");
    // The key stream runs on across calls: "Plai" and "ntext" together give the ciphertext of
    // "Plaintext" in one piece.
    EXPECT_EQ(Hex(rc4->Update(*Ascii("ntext"))), "d940af0ad3");

    // The 80-byte key is longer than MD5's 64-byte block, so HMAC hashes it first; the four-byte
    // key is padded instead.
    const std::array<std::string, 3> rfc2202[] = {
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(80, '\xAA'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        // A key of one block is used as it is.
        {std::string(64, '\x0B'), "Hi There", "9901fb2cc405836204730f2a3d553855"},
    };
    for (const auto& [key, data, digest] : rfc2202) {
        const Ref<Security> hmac = Keyed("4", Ascii(key));
        hmac->Update(*Ascii(data));
        // Finishing a clone shows that it carries the data hashed so far as well as the key.
        EXPECT_EQ(Hex(hmac->Clone()->Final(*Ascii(""))), digest);
    }
    EXPECT_EQ(Security::Create("")->type, Security::NULLSECURITY);
    // An unknown number gives the null kind, not an exception.
    EXPECT_EQ(Security::Create(9)->type, Security::NULLSECURITY);
}

TEST(Securities, EachKindIsMadeByItsNameOrNumberAndEachWithStateIsItsOwn) {
    // Names match in any letter case, and a number may be given as text.
    const std::pair<const char*, Security::Kind> kinds[] = {
        {"random", Security::RANDOM},
        {"1", Security::NULLSECURITY},
        {"ArcFourSecurity", Security::ARCFOURSECURITY},
        {"2", Security::ARCFOURSECURITY},
        {"MD5HASH", Security::MD5HASH},
        {"hmac_md5hash", Security::HMAC_MD5HASH},
        {"COMPRESSARCFOURSECURITY", Security::COMPRESSARCFOURSECURITY},
        {"6", Security::DECOMPRESSARCFOURSECURITY},
    };
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(Security::Create(name)->type, kind) << name;

    // Two ciphers of one key give the same key stream, however their calls interleave.
    const Ref<Security> first = Keyed("ARCFOURSECURITY", Ascii("Key"));
    const Ref<Security> second = Keyed("ARCFOURSECURITY", Ascii("Key"));
    EXPECT_EQ(Hex(first->Update(*Ascii("Plai"))), "bbf316e8");
    EXPECT_EQ(Hex(second->Update(*Ascii("Plai"))), "bbf316e8");
    const Ref<Security> md5 = Security::Create("MD5HASH");
    md5->Update(*Ascii("abc"));
    // Made while `md5` already holds "abc", so a shared hash state would change this digest.
    EXPECT_EQ(Hex(Security::Create("MD5HASH")->Final(*Ascii(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(md5->Final(*Ascii(""))), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Securities, KeepTheStateThatTheirUsersRelyOn) {
    // An RC4 clone takes the permutation of its key and starts its key stream afresh.
    EXPECT_EQ(Hex(Keyed("2", Ascii("Key"))->Clone()->Update(*Ascii("Plai"))), "bbf316e8");
    // Keying a used cipher again starts its key stream afresh too.
    const Ref<Security> rekeyed = Keyed("2", Ascii("Key"));
    rekeyed->Update(*Ascii("Plaintext"));
    EXPECT_EQ(Hex(Keyed(rekeyed, "Key")->Update(*Ascii("Plai"))), "bbf316e8");

    // A digest ends its input, and hashes only the bytes in use.
    const Ref<Security> md5 = Security::Create("MD5HASH");
    md5->Update(*Ascii("abc"));
    EXPECT_EQ(Hex(md5->Final(*Ascii(""))), "900150983cd24fb0d6963f7d28e17f72");
    // The digest of no input at all, so the "abc" finished above left nothing behind.
    EXPECT_EQ(Hex(md5->Final(*Ascii(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(*MD5Hash::Digest(*Ascii("abc"))), "900150983cd24fb0d6963f7d28e17f72");

    // The random kind fills the whole storage, beyond the count.
    Octets nonce(128);
    // The size is 16 and the storage 128, which leaves 112 bytes past the count to look at.
    Security::Create("RANDOM")->Update(nonce.resize(16));
    EXPECT_EQ(nonce.get_size(), 16);
    // 112 random bytes that all come out zero are too unlikely to matter.
    EXPECT_FALSE(
        std::ranges::all_of(std::span(nonce.get_buffer()->bytes).subspan(16), [](uint8_t b) { return b == 0; }));
}

TEST(Mppc, MatchesItsVectorsInBothDirections) {
    // A byte below 0x80 is a 0 and seven bits, a higher one 10 and seven bits. A block ends with
    // 1111000000, then zeros up to a whole byte: 41 gives 01000001 1111000000 000000 = 41f000. In
    // the third row the second "abc" is a copy of offset 3 and length 3, 1111 000011 0.
    for (const auto& [plain, packed] : {std::pair("41", "41f000"),
                                        {"ff", "bff800"},
                                        {"616263616263", "616263f0de00"},
                                        {"6161616161616161", "61f06fc0"},
                                        {"", ""}}) {
        EXPECT_EQ(Hex(Compress().Final(*FromHex(plain))), packed);
        EXPECT_EQ(Hex(Decompress().Update(*FromHex(packed))), plain);
    }
    Compress compress;
    compress.Final(*Ascii("hello world"));
    // The history outlives `Final`: the second text is one copy of offset 11 and length 11, 1111
    // 001011 110 011, then the end marker.
    EXPECT_EQ(Hex(compress.Final(*Ascii("hello world"))), "f2f3f000");
}

TEST(Mppc, TheCompressorKeepsWhatDoesNotFillTheHistoryAndRestartsItWhenFull) {
    // A literal 61, a copy of offset 1 and length 8191, the end marker and padding.
    const std::string fullHistory = "61f07ffbfffc00";
    const std::string a8192(8192, 'a');

    Compress pending;
    // Six bytes do not fill the history of 8192, so `Update` holds them back until `Final`.
    EXPECT_EQ(pending.Update(*Ascii("abcabc")).get_size(), 0);
    EXPECT_EQ(Hex(pending.Final(*Ascii(""))), "616263f0de00");
    EXPECT_EQ(pending.Final(*Ascii("")).get_size(), 0);

    Compress filled;
    // The last byte fills the history, so the block is written at once and `Final` has nothing to
    // add.
    EXPECT_EQ(Hex(filled.Update(*Ascii(a8192))), fullHistory);
    EXPECT_EQ(filled.Final(*Ascii("")).get_size(), 0);

    const std::pair<std::string, std::string> finals[] = {
        {a8192, fullHistory + "f000"},               // nothing pending after the full history: an empty block
        {a8192 + "aaa", fullHistory + "616161f000"}, // no copy reaches back over the restart
    };
    for (const auto& [plain, packed] : finals)
        EXPECT_EQ(Hex(Compress().Final(*Ascii(plain))), packed) << plain.size();
}

TEST(Mppc, TheDecompressorWaitsForEightBitsBehindEachToken) {
    // Each pair is a chunk and what it lets out. In the first row 41 is a whole literal but waits
    // until f0 brings eight more bits. In the last, the copy takes 11 of the 16 bits of f0de, and
    // the five behind it are too few until 00 arrives.
    const std::vector<std::pair<const char*, const char*>> calls[] = {
        {{"41", ""}, {"f0", "41"}, {"00", ""}, {"42f000", "42"}},
        {{"bf", ""}, {"f8", ""}, {"00", "ff"}},                 // a high literal cut after its first byte
        {{"616263f0", "616263"}, {"de", ""}, {"00", "616263"}}, // a copy waits for the byte behind it
    };
    for (const auto& chunks : calls) {
        Decompress decompress;
        for (const auto& [chunk, decoded] : chunks)
            EXPECT_EQ(Hex(decompress.Update(*FromHex(chunk))), decoded) << chunk;
        // A token still waiting for bits is not an error.
        EXPECT_FALSE(decompress.IsCorrupt());
    }
}

TEST(Mppc, ClonesCarryTheCompressionStateAndANewKeyLeavesIt) {
    // A clone's cipher starts its key stream afresh, so both sides take a new key after cloning.
    const Ref<Security> server = Keyed("COMPRESSARCFOURSECURITY", Ascii("key"));
    // Copies the output, since the buffer given to `Update` is gone once the statement ends.
    const Ref<Octets> first = New<Octets>(server->Update(*Ascii("hello world")).get_bytes());
    const Ref<Security> serverCopy = server->Clone();
    for (const Ref<Security>& encoder : {server, serverCopy})
        Keyed(encoder, "next");
    const Bytes second = server->Update(*Ascii("hello world")).get_bytes();
    EXPECT_TRUE(serverCopy->Update(*Ascii("hello world")).get_bytes() == second);
    Octets plainSecond(second);
    // RC4 undoes itself under the same key and shows the compressed form: a copy of offset 11,
    // which is possible only if the history survived the new key.
    EXPECT_EQ(Hex(Keyed("ARCFOURSECURITY", Ascii("next"))->Update(plainSecond)), "f2f3f000");

    const Ref<Security> client = Keyed("DECOMPRESSARCFOURSECURITY", Ascii("key"));
    EXPECT_EQ(client->Update(*first).get_size(), 11);
    const Ref<Security> clientCopy = client->Clone();
    // Both are keyed before either decodes, so that a cipher which they shared would show.
    for (const Ref<Security>& decoder : {client, clientCopy})
        Keyed(decoder, "next");
    for (const Ref<Security>& decoder : {client, clientCopy}) {
        // Each decoder gets bytes of its own, so nothing the first does to its input reaches the
        // second.
        Octets wire(second);
        EXPECT_EQ(Hex(decoder->Update(wire)), Hex(*Ascii("hello world")));
    }
}

/// `count` bits of `value` as text, most significant first.
std::string Bits(uint32_t value, int count) {
    std::string bits;
    for (int bit = count - 1; bit >= 0; --bit)
        bits += (value >> bit & 1) ? '1' : '0';
    return bits;
}

// The codes as the format's tables give them, apart from the code under test.
std::string LiteralBits(uint8_t byte) {
    // 0xff becomes 10 1111111, nine bits; 0x41 stays at eight.
    return byte < 0x80 ? "0" + Bits(byte, 7) : "10" + Bits(byte & 0x7F, 7);
}

std::string CopyBits(uint32_t offset, uint32_t length) {
    // Each range counts from its own start, so offset 64 is 1110 and eight zeros, and offset 320
    // is 110 and thirteen zeros. `length` must be at least 3, as no shorter copy has a code.
    std::string bits = offset < 64    ? "1111" + Bits(offset, 6)
                       : offset < 320 ? "1110" + Bits(offset - 64, 8)
                                      : "110" + Bits(offset - 320, 13);
    if (length == 3)
        return bits + "0";
    // `top` is the place of the highest set bit, given in unary before the bits below it. Length 7
    // has top 2 and gives 1 0 11; length 8 has top 3 and gives 11 0 000.
    const int top = static_cast<int>(std::bit_width(length)) - 1;
    return bits + std::string(top - 1, '1') + "0" + Bits(length - (1u << top), top);
}

Ref<Octets> Packed(std::string bits) {
    // Pads with zeros up to a whole byte, as the compressor does behind its end marker.
    bits.resize((bits.size() + 7) / 8 * 8, '0');
    const auto packed = New<Octets>();
    for (size_t i = 0; i < bits.size(); i += 8)
        packed->push_back(static_cast<uint8_t>(std::stoi(bits.substr(i, 8), nullptr, 2)));
    return packed;
}

TEST(Mppc, EachOffsetAndLengthCodeBeginsWhereTheTablesSay) {
    // Up to 382 bytes, this repeats no three bytes, and its first byte never comes again.
    const auto prefix = [](uint32_t size) {
        Bytes bytes;
        // The first 255 bytes rise by one and the rest by two, from 2 at index 255 to 254 at index
        // 381, so no run of three can match. The second formula never gives 0, which leaves the
        // first byte unique; index 382 would start again at 2.
        for (uint32_t i = 0; i < size; ++i)
            bytes.Add(static_cast<uint8_t>(i < 255 ? i : (2 * (i - 255) + 1) % 254 + 1));
        return bytes;
    };
    // Offsets and lengths lie on the borders of their codes: 63 and 64, 319 and 320, 7 and 8, 15
    // and 16. The last case ends exactly at 8000 + 192 = 8192, a full history. From offset 1000 on
    // the prefix repeats, so the compressor would find copies in it, and only decoding is checked.
    const std::tuple<uint32_t, uint32_t, bool> cases[] = {
        {63, 3, true},       {64, 4, true},       {319, 7, true},     {320, 8, true},
        {320, 15, true},     {381, 16, true},     {1000, 31, false},  {2000, 32, false},
        {4000, 4095, false}, {4000, 4096, false}, {8000, 192, false},
    };
    for (const auto& [offset, length, isCompressorsChoice] : cases) {
        const Bytes earlier = prefix(offset);
        std::string bits;
        for (const uint8_t byte : earlier)
            bits += LiteralBits(byte);
        // The offset equals the prefix's size, so the copy starts at its first byte; the ten bits
        // after it are the end marker.
        bits += CopyBits(offset, length) + "1111000000";
        Bytes plain = earlier;
        // With offset 4000 and length 4096 the copy runs into bytes it has just produced, so they
        // must be added one at a time.
        for (uint32_t i = 0; i < length; ++i)
            plain.Add(plain[i]);

        const Ref<Octets> packed = Packed(bits);
        EXPECT_TRUE(Decompress().Update(*New<Octets>(packed->get_bytes())).get_bytes() == plain) << offset;
        if (isCompressorsChoice)
            EXPECT_EQ(Hex(Compress().Final(*New<Octets>(plain))), Hex(*packed)) << offset << " " << length;
    }
}

TEST(Mppc, AStreamSurvivesHistoryRestartsAndBeingCutAnywhere) {
    // A fixed seed makes each run use the same data.
    RandomStream random(1);
    const Ref<Security> server = Keyed("COMPRESSARCFOURSECURITY", Ascii("key"));
    Bytes plain;
    Octets wire;
    // 8192 fills the history exactly. 1 and 8190 then stop one byte short of the next end, 3
    // crosses it, and 20000 spans more than two histories.
    for (const int size : {8192, 1, 8190, 3, 20000, 500}) {
        const int start = plain.Count();
        while (plain.Count() < start + size) {
            // The inner draw picks the upper bound as a power of two, so short distances come up
            // far more often than long ones, which reach back about as far as the history.
            const int back = random.Range(1, 1 << random.Range(1, 13));
            for (int length = random.Range(0, 1 << random.Range(1, 12)); length > 0 && back <= plain.Count(); --length)
                plain.Add(plain[plain.Count() - back]);
            for (int length = random.Range(1, 20); length > 0; --length)
                plain.Add(static_cast<uint8_t>(random.Next()));
        }
        // Copies and literals may overshoot, so the piece is cut to its exact size before it is
        // compressed.
        plain.resize(start + size);
        wire.Append(server->Update(*New<Octets>(plain, start, size)).View());
    }
    // Without copies the wire would be longer than the plain bytes, so this shows that matches are
    // found.
    EXPECT_LT(wire.get_size(), plain.Count());

    // Pieces of 1, 2 and 7 bytes cut tokens at many places, so the cipher, the unread bits and the
    // history must all carry over between calls.
    for (const int piece : {1, 2, 7, 1000, wire.get_size()}) {
        const Ref<Security> client = Keyed("DECOMPRESSARCFOURSECURITY", Ascii("key"));
        Octets decoded;
        for (int at = 0; at < wire.get_size(); at += piece)
            decoded.Append(client->Update(*New<Octets>(wire, at, std::min(piece, wire.get_size() - at))).View());
        EXPECT_TRUE(decoded.get_bytes() == plain) << piece;
    }
}

TEST(Mppc, StopsForGoodAtATokenThatNoCompressorWrites) {
    // The number counts the bytes decoded before the bad token. In the first row the copy's offset
    // is 2 with one byte known; in the third, 2 + 8191 = 8193 passes the history's 8192.
    const std::pair<const char*, int> cases[] = {
        {"41f0800000", 1},              // a copy from before the start
        {"41f07fff0000", 1},            // an over-long length code
        {"4141f07ffbffc000", 2},        // a copy past the history's end
        {"41f07ffbffd04000", 8192},     // a literal past it
        {"61f07ffbffeffe00", 8192},     // a high literal past it
        {"61f07ffbfffc00f05e00", 8192}, // a copy from before the history's restart
    };
    for (const auto& [packed, goodBytes] : cases) {
        Decompress decompress;
        // What came before the bad token is still handed out.
        EXPECT_EQ(decompress.Update(*FromHex(packed)).get_size(), goodBytes) << packed;
        EXPECT_TRUE(decompress.IsCorrupt()) << packed;
        // A fresh decompressor would turn 41f000 into 41; after an error even a valid block gives
        // nothing.
        EXPECT_EQ(decompress.Update(*FromHex("41f000")).get_size(), 0);
    }
}

} // namespace
} // namespace VORN::Common::Security
