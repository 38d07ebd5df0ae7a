#include "resource/LoadedAssetTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>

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

/// Names of `length` bytes whose standard hashes agree in their lowest ten bits and their highest six, which place a
/// name in an index of up to 1,024 slots and tag it there; they differ from one another in a few bytes at `at`.
List<std::string> NamesPlacedAlike(size_t length, size_t at, int count) {
    constexpr size_t kPlaceAndTag = (size_t{1} << 10) - 1 | ~(~size_t{0} >> 6);
    const auto key = [](std::string_view name) { return std::hash<std::string_view>{}(name)&kPlaceAndTag; };
    const size_t wanted = key("Assets&Resources&Data&a");
    List<std::string> names;
    std::string name(length, 'n');
    for (uint32_t variant = 0; names.Count() < count && variant < (1u << 24); ++variant) {
        for (size_t i = 0; i < 4 && at + i < length; ++i)
            name[at + i] = static_cast<char>('A' + (variant >> (6 * i) & 63));
        if (key(name) == wanted)
            names.Add(name);
    }
    return names;
}

// A probe passes names by the bits of their hash and compares the rest: names that share those bits, their length and
// all but a few bytes, on either side of what a slot holds itself, must each find their own record, and those not
// filed none, through removals, refilings and growth of the index.
TEST(LoadedAssetTable, NamesThatShareTheirPlaceTagAndLengthFindOnlyTheirOwnRecords) {
    struct Case {
        size_t length;
        size_t differAt;
    };
    List<std::string> names{"Assets&Resources&Data&a"};
    for (const Case& test : {Case{4, 0}, Case{23, 19}, Case{38, 0}, Case{39, 35}, Case{39, 0}, Case{40, 36},
                             Case{40, 20}, Case{41, 37}, Case{64, 20}, Case{300, 296}, Case{300, 0}}) {
        const List<std::string> alike = NamesPlacedAlike(test.length, test.differAt, 3);
        ASSERT_EQ(alike.Count(), 3) << test.length;
        names.AddRange(alike);
    }
    // And names that differ only in their last byte or their length, or hold a zero byte.
    for (const std::string& stem : {std::string(39, 's'), std::string(40, 'u'), std::string(100, 'v')})
        names.AddRange({stem, stem + stem[0], stem + 't', stem.substr(1) + 't', std::string(stem).append(1, '\0')});
    names.AddRange({std::string("a\0b", 3), std::string("a\0c", 3), ""});
    ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), static_cast<size_t>(names.Count()));

    LoadedAssetTable table;
    std::map<std::string, Ref<UEAsset>> filed;
    List<std::string> others;
    const auto check = [&](const std::string& when) {
        ASSERT_EQ(table.Count(), static_cast<int>(filed.size()) + others.Count()) << when;
        for (const std::string& name : names) {
            const auto found = filed.find(name);
            const UEAsset* expected = found == filed.end() ? nullptr : found->second.Get();
            ASSERT_EQ(table.Find(name), expected) << when << ": " << testing::PrintToString(name);
            ASSERT_EQ(table.ValueOr(name).Get(), expected) << when;
            ASSERT_EQ(table.Contains(name), expected != nullptr) << when;
        }
    };
    const auto file = [&](const std::string& name) {
        filed[name] = New<UEAsset>(name, nullptr);
        table.Set(name, filed[name]);
    };
    for (int i = 0; i < names.Count(); i += 2)
        file(names[i]);
    check("every other filed");
    for (int i = 1; i < names.Count(); i += 2)
        file(names[i]);
    check("all filed");
    for (int i = 0; i < names.Count(); i += 3) {
        EXPECT_TRUE(table.Remove(names[i]));
        filed.erase(names[i]);
    }
    EXPECT_FALSE(table.Remove(names[0])) << "removed already";
    check("a third removed");
    for (int i = names.Count() - 1; i >= 0; i -= 3)
        file(names[i]);
    check("some refiled, others filed again in their place");
    // The index grows past the size up to which all of them share a place.
    for (int i = 0; i < 3'000; ++i) {
        others.Add(NameOf(i + 1));
        table.Set(others.back(), New<UEAsset>(others.back(), nullptr));
    }
    check("among thousands");
    for (const std::string& other : std::exchange(others, {}))
        EXPECT_TRUE(table.Remove(other));
    for (int i = 0; i < names.Count(); i += 2) {
        table.Remove(names[i]);
        filed.erase(names[i]);
    }
    check("the others and every other removed");
}

// Each manager has tables of its own, which may hold the same names, and a manager's release moves its tables out.
TEST(LoadedAssetTable, TablesOfTheSameNamesAnswerEachItsOwnAlsoWhenMovedOrMadeAgainInTheSamePlace) {
    const List<std::string> names{"Assets&Resources&Data&a", std::string(39, 'x'), std::string(40, 'x'),
                                  std::string(200, 'x')};
    const auto fill = [&](LoadedAssetTable& table, List<Ref<UEAsset>>& records) {
        records.Clear();
        for (const std::string& name : names) {
            records.Add(New<UEAsset>(name, nullptr));
            table.Set(name, records.back());
        }
    };
    std::optional<LoadedAssetTable> first(std::in_place), second(std::in_place);
    List<Ref<UEAsset>> firstRecords, secondRecords;
    fill(*first, firstRecords);
    fill(*second, secondRecords);
    for (int turn = 0; turn < 2; ++turn) {
        for (int i = 0; i < names.Count(); ++i) {
            EXPECT_EQ(first->Find(names[i]), firstRecords[i].Get()) << i;
            EXPECT_EQ(second->Find(names[i]), secondRecords[i].Get()) << i;
        }
    }

    // A manager's release takes its tables' contents and leaves them empty; another's tables keep theirs.
    const LoadedAssetTable taken = std::exchange(*first, LoadedAssetTable());
    for (int i = 0; i < names.Count(); ++i) {
        EXPECT_FALSE(first->Find(names[i])) << i;
        EXPECT_EQ(taken.Find(names[i]), firstRecords[i].Get()) << i;
        EXPECT_EQ(second->Find(names[i]), secondRecords[i].Get()) << i;
    }
    // What a table held goes when it takes another's.
    *second = std::move(*first);
    second->Set(names[3], secondRecords[3]);
    EXPECT_EQ(secondRecords[0]->ReferenceCount(), 1u);
    EXPECT_EQ(second->Find(names[3]), secondRecords[3].Get());
    EXPECT_FALSE(second->Find(names[0]));
    EXPECT_EQ(taken.Find(names[0]), firstRecords[0].Get());

    // A table made where another was answers what it holds, not what the one before did.
    for (int turn = 0; turn < 2; ++turn) {
        first.emplace();
        EXPECT_FALSE(first->Find(names[0]));
        fill(*first, secondRecords);
        for (int i = 0; i < names.Count(); ++i)
            EXPECT_EQ(first->Find(names[i]), secondRecords[i].Get()) << i;
        first->Clear();
        EXPECT_FALSE(first->Find(names[2]));
        first->Set(names[2], secondRecords[0]);
        EXPECT_EQ(first->Find(names[2]), secondRecords[0].Get());
    }
}

} // namespace
} // namespace RUDavado
