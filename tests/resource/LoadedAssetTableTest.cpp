#include "resource/LoadedAssetTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace RUDavado {
namespace {

using testing::ElementsAre;

List<std::string> NamesInOrder(const LoadedAssetTable& table) {
    List<std::string> names;
    for (const auto& [name, record] : table)
        names.Add(std::string(name));
    return names;
}

/// Names of many lengths: empty; about as long as an index slot holds, on both sides of that; about a line; and
/// longer than the table keeps in its own blocks.
std::string NameOf(int i) {
    if (i == 0)
        return {};
    const int padding = i % 2 == 0 ? i % 20 : i * 37 % 700;
    return std::string(static_cast<size_t>(padding), static_cast<char>('a' + i % 26)) + "Assets&Data&t" +
           std::to_string(i) + ".bytes";
}

// Removing from an open-addressed index moves later entries of a run back into the hole; a name that ends up beyond a
// hole is lost to look-ups. Thousands of random files and removals among few slots make long runs that wrap round;
// among many names the index and the entries' blocks reach the size at which they take large pages.
TEST(LoadedAssetTable, LookUpsWalksAndCountsAgreeWithAPlainMapThroughFilesAndRemovals) {
    struct Case {
        int names;
        int turns;
        int checkEvery;
    };
    for (const Case& test : {Case{600, 20'000, 1'000}, Case{60'000, 100'000, 50'000}}) {
        LoadedAssetTable table;
        struct Filed {
            int since;
            UEAsset* record;
        };
        std::map<std::string, Filed> expected;
        std::mt19937 random(36);
        for (int turn = 0; turn < test.turns; ++turn) {
            const std::string name = NameOf(static_cast<int>(random() % test.names));
            if (random() % 3 == 0) {
                EXPECT_EQ(table.Remove(name), expected.erase(name) == 1) << name;
            } else {
                const auto record = New<UEAsset>(name, nullptr);
                table.Set(name, record);
                expected.try_emplace(name, Filed{turn, nullptr}).first->second.record = record.Get();
            }
            if (turn % test.checkEvery == 0 || turn == test.turns - 1) {
                ASSERT_EQ(table.Count(), static_cast<int>(expected.size()));
                for (int i = 0; i < test.names; ++i) {
                    const std::string probe = NameOf(i);
                    const auto found = expected.find(probe);
                    ASSERT_EQ(table.Find(probe), found == expected.end() ? nullptr : found->second.record) << probe;
                    ASSERT_EQ(table.Contains(probe), found != expected.end());
                }
                std::map<int, std::string> order;
                for (const auto& [filed, at] : expected)
                    order.emplace(at.since, filed);
                List<std::string> names;
                for (const auto& [since, filed] : order)
                    names.Add(filed);
                ASSERT_EQ(NamesInOrder(table), names) << "walked in the order first filed";
            }
        }
        table.Clear();
        EXPECT_EQ(table.Count(), 0);
        EXPECT_FALSE(table.Find(NameOf(1)));
        EXPECT_TRUE(NamesInOrder(table).empty());
    }
}

TEST(LoadedAssetTable, FilingAgainReplacesTheRecordInPlaceAndAWalkSeesWhatIsFiledDuringIt) {
    LoadedAssetTable table;
    const auto first = New<UEAsset>("a", nullptr);
    const auto second = New<UEAsset>("a", nullptr);
    table.Set("a", first);
    table.Set("b", New<UEAsset>("b", nullptr));
    table.Set("a", second);
    EXPECT_EQ(table.Find("a"), second.Get());
    EXPECT_EQ(table.ValueOr("a"), second);
    EXPECT_EQ(first->ReferenceCount(), 1u) << "the table let the first record go";

    List<std::string> seen;
    for (const auto& [name, record] : table) {
        seen.Add(std::string(name));
        if (name == "b")
            table.Set("c", New<UEAsset>("c", nullptr));
    }
    EXPECT_THAT(seen, ElementsAre("a", "b", "c"));

    LoadedAssetTable moved = std::move(table);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(moved.Find("c"), moved.ValueOr("c").Get());
    EXPECT_THAT(NamesInOrder(moved), ElementsAre("a", "b", "c"));
}

} // namespace
} // namespace RUDavado
