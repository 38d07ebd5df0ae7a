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
        names.Add(name);
    return names;
}

// Removing from an open-addressed index moves later entries of a run back into the hole; a name that ends up beyond a
// hole is lost to look-ups. Thousands of random files and removals among few slots make long runs that wrap round.
TEST(LoadedAssetTable, LookUpsWalksAndCountsAgreeWithAPlainMapThroughFilesAndRemovals) {
    LoadedAssetTable table;
    std::map<std::string, UEAsset*> expected;
    List<std::string> order;
    std::mt19937 random(36);
    for (int turn = 0; turn < 20'000; ++turn) {
        const std::string name = "Assets&Data&t" + std::to_string(random() % 600) + ".bytes";
        if (random() % 3 == 0) {
            EXPECT_EQ(table.Remove(name), expected.erase(name) == 1) << name;
            order.Remove(name);
        } else {
            const auto record = New<UEAsset>(name, nullptr);
            table.Set(name, record);
            if (!expected.contains(name))
                order.Add(name);
            expected[name] = record.Get();
        }
        if (turn % 1000 == 0 || turn == 19'999) {
            ASSERT_EQ(table.Count(), static_cast<int>(expected.size()));
            for (int i = 0; i < 600; ++i) {
                const std::string probe = "Assets&Data&t" + std::to_string(i) + ".bytes";
                const auto found = expected.find(probe);
                ASSERT_EQ(table.Find(probe), found == expected.end() ? nullptr : found->second) << probe;
                ASSERT_EQ(table.Contains(probe), found != expected.end());
            }
            ASSERT_EQ(NamesInOrder(table), order) << "walked in the order first filed";
        }
    }
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Find("Assets&Data&t1.bytes"));
    EXPECT_TRUE(NamesInOrder(table).empty());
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
        seen.Add(name);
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
