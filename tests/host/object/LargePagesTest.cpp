#include "host/object/LargePages.h"

#include "support/MarkedPiece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace Host;

namespace {

using Piece = Testing::MarkedPiece;
using Testing::Intact;

struct Kind {
    const char* name;
    void* (*take)(size_t);
    void (*give)(void*, size_t) noexcept;
    /// Pieces up to this size come from the large pages; larger ones from the heap.
    size_t largest;
    size_t alignment;
    /// Takes many pieces of one size in one step, where the kind can.
    void (*takeMany)(size_t, void**, size_t) = nullptr;
};

TEST(LargePagesTest, PiecesOfEverySizeAreAlignedApartAndIntactWhileOthersComeAndGo) {
    const Kind kinds[] = {
        {"pieces", &LargePages::Take, &LargePages::Give, LargePages::kLargestPiece, 64},
        {"small pieces", &LargePages::TakeSmall, &LargePages::GiveSmall, LargePages::kLargestSmall,
         LargePages::kSmallUnit, &LargePages::TakeSmall},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Sizes across the units that pieces are cut in, and past the largest, which comes from the heap.
        std::mt19937 random(7);
        std::uniform_int_distribution<size_t> size(1, kind.largest + kind.largest / 4);
        std::vector<Piece> pieces;
        for (int round = 0; round < 4000; ++round) {
            if (!pieces.empty() && random() % 3 == 0) {
                const size_t index = random() % pieces.size();
                ASSERT_TRUE(Intact(pieces[index])) << round;
                kind.give(pieces[index].memory, pieces[index].bytes);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(index));
                continue;
            }
            const size_t bytes = round % 50 == 0 ? kind.largest : size(random);
            if (kind.takeMany && round % 7 == 0) {
                // Sometimes none, sometimes more than is left of the block being cut.
                std::vector<void*> many(random() % 400);
                kind.takeMany(bytes, many.data(), many.size());
                for (void* each : many) {
                    ASSERT_EQ(reinterpret_cast<uintptr_t>(each) % kind.alignment, 0u);
                    pieces.push_back(Testing::Marked(each, bytes, pieces.size()));
                }
                continue;
            }
            auto* memory = static_cast<std::byte*>(kind.take(bytes));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % kind.alignment, 0u);
            pieces.push_back(Testing::Marked(memory, bytes, round));
        }
        Testing::GiveBackIntact(pieces, kind.give);
    }
}

TEST(LargePagesTest, ListsKeepTheirItemsAsTheyGrow) {
    std::vector<int, LargePageAllocator<int>> numbers;
    for (int i = 0; i < 10000; ++i)
        numbers.push_back(i);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(numbers[static_cast<size_t>(i)], i);

    LargePageList<int> checked(numbers.begin(), numbers.end());
    EXPECT_EQ(checked.Count(), 10000);
    EXPECT_EQ(checked[9999], 9999);
    EXPECT_THROW(checked[10000], Error);
    EXPECT_THROW(checked[-1], Error);
}

} // namespace
