/*
 * Exercises the list, ring and pool containers through small traced examples. Most list and ring
 * cases use letters, so that one string shows both content and order after a run of edits. Each
 * step starts from what the step before it left, so moving or dropping a line changes the expected
 * values further down. The pool case ends with four threads sharing one pool, where plain
 * unguarded counters show whether two of them ever held the same object.
 */
#include "core/containers/BufferedList.h"
#include "core/containers/CircularBuffer.h"
#include "core/containers/ListExtension.h"
#include "core/containers/ObjectPool.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace RUDavado;

namespace {

// Takes a mutable reference and reads through the container's own iteration, so the word shows the
// logical order and not the layout of the storage.
template <class Letters>
std::string Spell(Letters& letters) {
    std::string word;
    for (const char letter : letters)
        word += letter;
    return word;
}

TEST(BufferedList, EditsKeepTheOrderAndClearFreedSlots) {
    BufferedList<char> list;
    for (const char letter : std::string("aCbE"))
        list.Add(letter);
    list.Insert(1, 'D');
    // An index past the end appends: the list is now aDCbEc. The comparer only ranks lower case
    // before upper case, so the expected abcDCE also requires a stable sort.
    list.Insert(99, 'c');
    list.Sort([](char a, char b) { return (a < 'a') - (b < 'a'); });
    EXPECT_EQ(Spell(list), "abcDCE");

    EXPECT_EQ(list.RemoveAll([](char letter) { return letter == 'b' || letter == 'D'; }), 2);
    EXPECT_EQ(Spell(list), "acCE");
    // With four elements, -1 and 4 are both out of range and are ignored.
    list.RemoveAt(-1);
    list.RemoveAt(4);
    EXPECT_TRUE(list.Remove('a'));
    EXPECT_FALSE(list.Remove('a'));
    EXPECT_EQ(list.Pop(), 'E');
    // Two letters are left, and the four slots behind them must read zero; a removed element may
    // not linger in the storage.
    EXPECT_THAT(List<char>(list.buffer.begin(), list.buffer.begin() + 6), testing::ElementsAre('c', 'C', 0, 0, 0, 0));
    // Clearing keeps the storage; a comparer object sorts only the elements.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ToArray().size(), 32u);
    for (const char letter : std::string("cab"))
        list.Add(letter);
    struct ByLetter {
        int Compare(char a, char b) const { return a - b; }
    };
    list.Sort(ByLetter());
    EXPECT_EQ(Spell(list), "abc");
}

TEST(BufferedList, StorageAndScratchArraysGoByPowersOfTwo) {
    BufferedList<int> list;
    EXPECT_TRUE(list.ToApproximateArray().empty());
    list.MakeLargerThan(10);
    EXPECT_EQ(list.ToArray().size(), 32u);
    list.Add(7);
    EXPECT_EQ(list.ToApproximateArray().size(), 2u);
    list.Release();
    for (int i = 1; i <= 6; ++i)
        list.Add(i);
    const int* scratch = list.ToApproximateArray().data();
    list.Pop();
    const std::span<int> again = list.ToApproximateArray();
    // Six and five elements both round up to a scratch array of eight, so the same array comes
    // back. The slot that held 6 must be zeroed by then.
    EXPECT_EQ(again.data(), scratch);
    EXPECT_THAT(List<int>(again.begin(), again.end()), testing::ElementsAre(1, 2, 3, 4, 5, 0, 0, 0));
    EXPECT_EQ(list.ToArray().size(), 32u);
    list.MakeLargerThan(100);
    EXPECT_EQ(list.ToArray().size(), 128u);
    // A full storage doubles; beyond 65536 elements the storage itself stands in for a scratch array.
    BufferedList<int> many;
    for (int i = 0; i < 33; ++i)
        many.Add(i);
    EXPECT_EQ(many.ToArray().size(), 64u);
    while (many.Count() < 65)
        many.Add(0);
    EXPECT_EQ(many.ToArray().size(), 128u);
    many.MakeLargerThan(65536);
    while (many.Count() < 65536)
        many.Add(0);
    EXPECT_EQ(many.ToApproximateArray().size(), 65536u);
    EXPECT_NE(many.ToApproximateArray().data(), many.ToArray().data());
    many.Add(0);
    EXPECT_EQ(many.ToApproximateArray().data(), many.ToArray().data());

    // Room for a batch: at least four, at least double, and nothing while there is room enough.
    const struct Case {
        size_t capacity;
        int count, more;
        size_t grown;
    } cases[] = {{0, 0, 1, 4}, {10, 9, 30, 39}, {10, 9, 2, 20}, {10, 9, 1, 10}};
    // Nine elements plus 30 need 39, more than twice 10, so 39 wins; nine plus 2 need 11, so
    // doubling to 20 wins; nine plus 1 still fit in 10.
    for (const Case& batch : cases) {
        List<int> plain;
        plain.reserve(batch.capacity);
        plain.resize(batch.count);
        ListExtension::GrowIfMust(plain, batch.more);
        EXPECT_EQ(plain.capacity(), batch.grown) << batch.capacity << " " << batch.more;
    }
}

TEST(CircularBuffer, AddDropsTheOldestAndInsertTheNewest) {
    CircularBuffer<char> ring(3);
    for (const char letter : std::string("abcd"))
        ring.Add(letter);
    EXPECT_EQ(Spell(ring), "bcd");
    ring.Insert(1, 'x');
    ring.Set(0, 'y');
    EXPECT_EQ(Spell(ring), "ybx");
    // From ybx the steps give bx, zbx, zx and then zxe, so the ring has a free slot when z goes in
    // and nothing is pushed out.
    ring.RemoveAt(0);
    ring.Insert(0, 'z');
    ring.Remove('b');
    ring.Add('e');
    EXPECT_EQ(Spell(ring), "zxe");
    EXPECT_FALSE(ring.Remove('q'));
    ring.RemoveAt(0);
    ring.Add('f');
    EXPECT_EQ(Spell(ring), "xef");
    // Below its capacity an insert grows the ring, and reading stops at the newest element.
    CircularBuffer<char> roomy(4);
    roomy.Add('a');
    roomy.Add('b');
    roomy.Insert(0, 'x');
    EXPECT_EQ(Spell(roomy), "xab");
    // Index 3 lies within the capacity of 4 but past the three elements, and the bound is the
    // count.
    EXPECT_ANY_THROW(roomy[3]);
    EXPECT_ANY_THROW(roomy.Insert(4, 'q'));
    List<char> copy(5, '-');
    roomy.CopyTo(copy, 1);
    EXPECT_EQ(std::string(copy.begin(), copy.end()), "-xab-");

    EXPECT_ANY_THROW(ring[3]);
    EXPECT_ANY_THROW(CircularBuffer<char>(0));
    EXPECT_ANY_THROW(for (const char letter : ring) if (letter == 'e') ring.Add('g'));
    EXPECT_ANY_THROW(for (const char letter : ring) ring.Add(letter));
    // An Add during iteration makes the loop throw, while Clear lets it end quietly.
    EXPECT_NO_THROW(for ([[maybe_unused]] const char letter : ring) ring.Clear());
}

TEST(CircularBuffer, LetsGoOfWhatItRemoves) {
    CircularBuffer<Ref<Object>> ring(2);
    Weak<Object> newest;
    {
        const Ref<Object> held = New<Object>();
        newest = held;
        ring.Add(New<Object>());
        ring.Add(held);
    }
    // The block above has ended, so the ring holds the last strong reference; the weak one can
    // expire only if the freed slot is emptied too.
    ring.RemoveAt(1);
    EXPECT_FALSE(newest.Lock());
    EXPECT_EQ(ring.Count(), 1);
}

TEST(ObjectPool, RefusesADoubleReleaseAndNeverSharesAnObject) {
    struct Token : Object {
        int uses = 0;
    };
    const Testing::LogCapture log;
    ObjectPool<Token> pool;
    const Ref<Token> token = pool.Get();
    pool.Release(token);
    pool.Release(token);
    EXPECT_EQ(pool.Size(), 1);
    EXPECT_EQ(log.Count("already released to pool"), 1);
    // Only the object on top counts as released already, and the last released is handed out first.
    const Ref<Token> other = New<Token>();
    pool.Release(other);
    EXPECT_EQ(pool.Get(), other);
    pool.Release(other);
    // The top is now the other object, so the token goes in a second time: token, other, token.
    // The two Gets below take one of these entries off again before the threads start.
    pool.Release(token);
    EXPECT_EQ(pool.Size(), 3);
    pool.Get();
    EXPECT_EQ(pool.Get(), other);

    std::vector<std::jthread> workers;
    for (int worker = 0; worker < 4; ++worker) {
        workers.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                const Ref<Token> mine = pool.Get();
                ++mine->uses;
                pool.Release(mine);
            }
        });
    }
    // Clearing the vector joins the threads, so the counters are final before they are added up.
    workers.clear();
    int uses = 0;
    while (pool.Size() > 0)
        uses += pool.Get()->uses;
    EXPECT_EQ(uses, 4000);
}

} // namespace
