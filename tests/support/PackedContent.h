#pragma once

#include "support/EngineTest.h"

#include <map>
#include <ostream>

namespace Testing {

/// What is loaded at one moment: the host's loaded assets by kind ("template", "atlas", "font", "mesh", "material",
/// "texture", "clip", "sound", else the class's name), and each reference that the resource manager counts, by asset
/// name; what the web asset manager read from the packaged folder is "packaged:" and the file's name.
struct LoadedAssets {
    std::map<std::string, int> kinds;
    std::map<std::string, int> references;

    /// Now.
    static LoadedAssets Now();
    int Kind(const std::string& kind) const;
    /// 0 for an asset without a record.
    int References(const std::string& name) const;
    /// The same, but not counting the assets of that kind.
    LoadedAssets Without(const std::string& kind) const;

    bool operator==(const LoadedAssets&) const = default;
    friend void PrintTo(const LoadedAssets& loaded, std::ostream* out);
};

namespace Detail {

/// Makes the engine root of the fixture that is being built start in bundle mode.
struct BundleModeChoice {
    BundleModeChoice();
};

/// Packs the content and starts the resource manager, which is ready once `IsStarted` answers true.
void PackAndStart(const TestContent& content, const std::string& rules);
bool IsStarted();
/// Answers how many host assets are loaded afterwards.
int ReleasePass();
void EndBundleMode();

} // namespace Detail

/// An engine fixture whose content is packed by `davado-pack`'s own writer, and loaded by the resource manager in
/// bundle mode, where assets are really released. Add content as usual, then call `Pack` before anything loads it:
///
///     class Counts : public Packed<ActorTest> {};
///     TEST_F(Counts, ...) {
///         ASSERT_TRUE(Pack());
///         const LoadedAssets before = LoadedAssets::Now();
///         ...                                  // load, give back
///         FreeUnused();
///         EXPECT_EQ(LoadedAssets::Now(), before);
///
/// Only what `AddContent` gave is packed, with the engine's content, and there must be something; files of the app
/// folder are read as they lie.
template <class Fixture = EngineTest>
class Packed : private Detail::BundleModeChoice, public Fixture {
protected:
    ~Packed() override { Detail::EndBundleMode(); }

    /// Packs by the rules of a "pack.json" (none: a bundle for each folder), takes the loose files away, and starts the
    /// resource manager over the bundles. Answers whether it has started.
    bool Pack(const std::string& rules = "") const {
        Detail::PackAndStart(this->content, rules);
        return Fixture::RunUntil(&Detail::IsStarted, 100);
    }
    /// Release passes, as at scene exit, until nothing more goes: records without a reference, then every host asset
    /// that nothing holds, and what only those held.
    static void FreeUnused() {
        for (int loaded = -1, pass = 0; pass < 10; ++pass) {
            const int left = Detail::ReleasePass();
            Fixture::RunFrames(3);
            if (std::exchange(loaded, left) == left)
                break;
        }
    }
};

} // namespace Testing
