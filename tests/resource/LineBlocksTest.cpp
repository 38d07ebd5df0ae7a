/*
 * Checks the allocator LineBlocks and the asset records by filling memory with known content and
 * looking later whether it is unchanged. The first test mixes many takes and gives on one thread,
 * the second covers whole allocations around the large page size, and the third makes and frees
 * UEAsset records on several threads. Memory goes back with the same size it was taken with, so
 * each piece carries its size along.
 */
#include "resource/LineBlocks.h"
#include "resource/UEAsset.h"

#include "support/MarkedPiece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace RUDavado {
namespace {

using Piece = Testing::MarkedPiece;
using Testing::Intact;

// The blocks serve pieces of one to eight lines from lists of each size and longer ones from the heap; the blocks
// grow to the size of a large page, and a piece that does not fit in what is left of one starts the next.
TEST(LineBlocks, PiecesOfEverySizeStartLinesLieApartAndStayIntactWhileOthersComeAndGo) {
    // With the first limit the random sizes stay within eight lines; with the second they are
    // drawn up to 700 bytes.
    for (const size_t largest : {size_t{8 * LineBlocks::kLineBytes}, size_t{700}}) {
        SCOPED_TRACE(largest);
        LineBlocks blocks;
        std::mt19937 random(11);
        std::uniform_int_distribution<size_t> size(1, largest);
        std::vector<Piece> pieces;
        for (int round = 0; round < 60'000; ++round) {
            // About one round in three gives a piece back, so the number held grows by roughly a
            // third of the rounds, to some 20,000 at the end.
            if (!pieces.empty() && random() % 3 == 0) {
                const size_t index = random() % pieces.size();
                ASSERT_TRUE(Intact(pieces[index])) << round;
                blocks.Give(pieces[index].memory, pieces[index].bytes);
                // The last piece fills the gap, which keeps removal cheap; the order of the pieces
                // does not matter.
                pieces[index] = pieces.back();
                pieces.pop_back();
                continue;
            }
            // Every 97th round that takes a piece asks for whole lines exactly, one to nine of
            // them. Round 97 gives 1 + 7 = 8 lines and round 485 gives 1 + 8 = 9, just past the
            // lists.
            const size_t bytes = round % 97 == 0 ? LineBlocks::kLineBytes * (1 + round % 9) : size(random);
            auto* memory = static_cast<std::byte*>(blocks.Take(bytes));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % LineBlocks::kLineBytes, 0u) << bytes;
            pieces.push_back(Testing::Marked(memory, bytes, round));
        }
        const auto give = [&](void* memory, size_t bytes) { blocks.Give(memory, bytes); };
        Testing::GiveBackIntact(pieces, give);
        // What was given back serves again, intact.
        for (int i = 0; i < 1000; ++i) {
            auto* memory = static_cast<std::byte*>(blocks.Take(LineBlocks::kLineBytes * 2));
            pieces.push_back(Testing::Marked(memory, LineBlocks::kLineBytes * 2, i));
        }
        // Only the thousand pieces just taken go back here; those before them were returned above
        // and must not be given twice.
        Testing::GiveBackIntact(std::span(pieces).last(1000), give);
    }
}

TEST(LineBlocks, WholeMemoryOfEverySizeStartsALineAndHoldsAllOfIt) {
    constexpr size_t kLargePage = size_t{2} << 20;
    for (const size_t bytes :
         {size_t{64}, size_t{4096}, kLargePage - 64, kLargePage, kLargePage + 64, 3 * kLargePage}) {
        auto* memory = static_cast<std::byte*>(LineBlocks::AllocateWhole(bytes));
        ASSERT_TRUE(memory) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % LineBlocks::kLineBytes, 0u) << bytes;
        std::memset(memory, 5, bytes);
        EXPECT_TRUE(Intact({memory, bytes, std::byte{5}})) << bytes;
        LineBlocks::FreeWhole(memory, bytes);
    }
    // Freeing null must be accepted.
    LineBlocks::FreeWhole(nullptr, kLargePage);
}

// Any thread may make or free an asset's record, whose memory all records share.
TEST(LineBlocks, RecordsMadeAndFreedOnSeveralThreadsAtOnceStayIntact) {
    constexpr int kThreads = 4;
    constexpr int kTurns = 5'000;
    constexpr size_t kHeld = 64;
    std::atomic<int> damaged = 0;
    // Each thread fills its names with its own letter, such as 'c' for thread 2, so a foreign
    // letter reveals memory shared by mistake. Damage is counted in an atomic and checked after
    // the join.
    const auto work = [&](int thread) {
        std::vector<Ref<UEAsset>> held;
        for (int turn = 0; turn < kTurns; ++turn) {
            if (held.size() == kHeld || (turn % 3 == 0 && !held.empty())) {
                const size_t index = static_cast<size_t>(turn * 7 + thread) % held.size();
                // A reference to the slot and not a copy, so the name must be checked before the
                // slot is overwritten.
                const Ref<UEAsset>& record = held[index];
                damaged += record->AssetName != std::string(record->AssetName.size(), static_cast<char>('a' + thread));
                held[index] = held.back();
                held.pop_back();
            }
            // Lengths run from 1 to 90 and start over, so records with names of many sizes are
            // alive at once.
            held.push_back(New<UEAsset>(std::string(1 + turn % 90, static_cast<char>('a' + thread)), nullptr));
        }
    };
    std::vector<std::thread> threads;
    for (int thread = 1; thread < kThreads; ++thread)
        threads.emplace_back(work, thread);
    // The main thread does the work of thread 0, so only three more are started.
    work(0);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, 0);
}

} // namespace
} // namespace RUDavado
