/*
 * Drives the updater through whole client runs against a local web server, then looks at what the
 * update folder really contains. A typical test publishes a release, calls Launch, pumps frames
 * until login, a finished update or a message box, and then compares the bundles asked for and the
 * files on disk. Several launches in one test stand for successive runs over one folder, so the
 * bundles, version.txt and progress.txt that one run leaves behind are the input of the next. The
 * fixture adds helpers that read the dialog's message box and serve answers without end, with an
 * atomic counter because the server sends while the test polls.
 */
#include "client/RUDavadoRoot.h"
#include "host/system/Device.h"
#include "host/text/Strings.h"
#include "host/toolkit/text/Label.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/web/UEWWWAssetMan.h"
#include "update/UECheckVersion.h"
#include "update/UEDLCFileMan.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateUtil.h"
#include "update/UpdateFixture.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/screens/DlgUpdate.h"
#include "update/screens/DlgUpdateMsgBox.h"

#include <fcntl.h>
#include <httplib.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Testing;
using namespace UE::Update;
namespace fs = std::filesystem;

namespace {

// Relative to the server's root. The tests overwrite this one file to offer an older, altered or
// damaged release while the bundles beside it stay as they were published.
constexpr char kManifest[] = "wexo/2_18/5/version.txt";

/// What the update folder holds, checked against the disk rather than the manifest it keeps.
class DiskTest : public UpdateFixture {
protected:
    // False when the request has not come within the limit, so callers assert it. Together with
    // server.Hold on the same name it stops a run at a known point: the bundle has been asked for,
    // but its answer is not in.
    bool AwaitRequest(const std::string& part) const {
        return RunUntil([&] { return !server.Requests(part).empty(); }, 20000);
    }

    // Hides the fixture's Installed() without arguments, which is why tests that compare the whole
    // folder must write UpdateFixture::Installed().
    std::string Installed(const std::string& name) const { return ReadFile(folders.DataPath("Update/" + name)); }

    // Looked up through UEUpdate::Get() on each call instead of being kept, so the helpers below
    // read the dialog that is current after a new Launch.
    static Handle<DlgUpdateMsgBoxSetting> Box() {
        return UEUpdate::Get()->UpdateDialog()->Wrapped<DlgUpdateSetting>()->MessageBox;
    }
    static bool IsBoxShown() { return Box()->OwnObject().ActiveInHierarchy(); }
    // A hidden box counts as empty text. Without that, the text left in a box that has been closed
    // could satisfy RunToBox.
    static std::string BoxText() { return IsBoxShown() ? Box()->_text->Text() : ""; }
    static std::string BottomNotice() {
        return UEUpdate::Get()->UpdateDialog()->Wrapped<DlgUpdateSetting>()->LabelBottomNotice->Text();
    }
    /// Runs until the box shows the text of `key`.
    static bool RunToBox(const std::string& key) {
        // Compares the translated text, not the key, so it sees what a player would read. False
        // when the limit passes first.
        return RunUntil([&] { return BoxText() == UEUpdateUtil::GetText(key); }, 20000);
    }

    /// Has the server answer a path that ends in `pathEnd` with pieces of `kPieceBytes` that never end.
    void StreamWithoutEnd(const std::string& pathEnd) {
        // A handler that returns false leaves the request to the server's ordinary answer, so the
        // rest of the release can still be fetched.
        server.Intercept([this, pathEnd](const httplib::Request& request, httplib::Response& response) {
            if (!request.path.ends_with(pathEnd))
                return false;
            // httplib calls the provider again for as long as it returns true and sink.done() has
            // not been called. This transfer therefore ends only when a write fails, which is when
            // the client has hung up.
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                const std::string piece(kPieceBytes, 'x');
                // Counted before the write, so the last piece is included even if the client did
                // not take it.
                streamed += kPieceBytes;
                return sink.write(piece.data(), piece.size());
            });
            return true;
        });
    }

    /// `RunToBox`, noting in `mostOnDisk` the most that the update folder held at once.
    bool RunToBoxWatchingTheDisk(const std::string& key) {
        // The folder is measured inside the predicate, so the peak is a sample taken once per
        // poll, and the poll that sees the box is measured too.
        return RunUntil(
            [&] {
                int64_t bytes = 0;
                // The update's worker deletes files while the walk runs.
                std::error_code gone;
                for (const auto& entry : fs::recursive_directory_iterator(folders.DataPath("Update"))) {
                    const uintmax_t size = entry.is_regular_file(gone) ? entry.file_size(gone) : 0;
                    // file_size answers with the largest uintmax_t when it fails, which would add
                    // -1 here, so a file that vanished between the two calls must count as 0.
                    bytes += gone ? 0 : static_cast<int64_t>(size);
                }
                mostOnDisk = std::max(mostOnDisk, bytes);
                return BoxText() == UEUpdateUtil::GetText(key);
            },
            20000);
    }

    // 65536 bytes. The disk bounds in the tests allow one such piece beyond the limit under test.
    static constexpr int64_t kPieceBytes = 64 << 10;
    std::atomic<int64_t> streamed = 0;
    int64_t mostOnDisk = 0;
};

TEST_F(DiskTest, ThePackageCheckEmptiesOnlyTheFolderItselfAndTellsASmallClient) {
    Launch();
    const std::string folder = folders.DataPath("Check/");
    folders.WriteData("Check/old.bundle", "old");
    folders.WriteData("Check/kept/inside.bundle", "kept");
    // A small client's package manifest has both its separation and its version 0, and so has a missing one. A
    // missing or damaged one changes nothing in the folder.
    const std::tuple<const char*, const char*, bool, bool> packages[] = {
        {"missing.txt", nullptr, true, false},
        {"damaged.txt", "1\n", true, false},
        {"a.txt", "1\n0 5 18 False 0 2\n0\n0\n", false, true},
        {"b.txt", "1\n0 5 0 False 0 2\n0\n0\n", true, true},
    };
    // One check begun again forgets what the last one told.
    const auto check = New<UEDLCFileMan>(false);
    for (const auto& [name, manifest, isSmall, isCopied] : packages) {
        if (manifest)
            folders.WritePackaged(name, manifest);
        ASSERT_TRUE(check->BeginCheckFile(folder, name));
        ASSERT_TRUE(RunUntil([&] { return check->IsFinished(); }));
        EXPECT_EQ(check->IsSmallClient, isSmall) << name;
        EXPECT_EQ(fs::exists(folder + name), isCopied) << name;
        EXPECT_EQ(fs::exists(folder + "old.bundle"), !isCopied) << name;
        // The packaged manifest is let go once it has been read.
        if (manifest) {
            // The asset must still be found among the loaded ones; it is only its reference count
            // that has gone back to 0.
            const Ref<UEAsset> packaged = RUDavadoRoot::ResMgr()->WWWMan()->GetLoadedAsset(name);
            ASSERT_TRUE(packaged) << name;
            EXPECT_EQ(packaged->GetReference(), 0) << name;
        }
    }
    // Checked after two rounds that emptied the folder, so the subfolder has outlived both.
    EXPECT_EQ(ReadFile(folder + "kept/inside.bundle"), "kept");
}

TEST_F(DiskTest, FilesThatAreMissingOrDamagedOnDiskAreFetchedAgain) {
    const Files files = FiveBundles();
    Publish(files);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    const std::string release = ReadFile(server.root.Path(kManifest));

    // One file is gone and one has the wrong length, while the server still offers the installed
    // release. Only a look at the disk can find these two.
    fs::remove(folders.DataPath("Update/2.bundle"));
    folders.WriteData("Update/4.bundle", "short");
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(BundlesAsked(), "2 4");
    EXPECT_EQ(UpdateFixture::Installed(), files);
    EXPECT_EQ(Installed("version.txt"), release);

    // The mended folder needs nothing more, so this run goes straight to login without asking for
    // a bundle.
    Launch();
    ASSERT_TRUE(RunToLogin());
    EXPECT_EQ(BundlesAsked(), "");

    // A release of version 0 is no installed one to mend.
    const std::string unnumbered = Text::Replace(release, "\n1 5 18 ", "\n0 5 18 ");
    // Guards the rest of the test: if the replacement matched nothing, the steps below would
    // repeat the ordinary case and prove nothing about version 0.
    ASSERT_NE(unnumbered, release);
    server.root.Write(kManifest, unnumbered);
    // The same text on both sides means there is no newer release, so the missing 2.bundle is the
    // only thing that could cause a request.
    folders.WriteData("Update/version.txt", unnumbered);
    fs::remove(folders.DataPath("Update/2.bundle"));
    Launch();
    ASSERT_TRUE(RunToLogin());
    EXPECT_EQ(BundlesAsked(), "");
}

TEST_F(DiskTest, WhenAnEarlierRunFetchedEveryFileNothingIsAskedOnACarrierNetwork) {
    InstallAfresh({{"1.bundle", "old"}});
    const Files next{{"1.bundle", "new"}, {"2.bundle", "two"}};
    Publish(next);
    // An earlier run fetched and recorded every file, and ended before it saved the manifest.
    std::string recorded;
    // Builds the progress file from the server's own manifest. A file's line has four fields split
    // by colons, and the first and third are kept: "1.bundle:3:<digest>:0" becomes
    // "1.bundle:<digest>". The lines at the head do not split into four and are passed over.
    for (const std::string& line : Text::Split(ReadFile(server.root.Path(kManifest)), '\n')) {
        const List<std::string> fields = Text::Split(line, ':');
        if (fields.Count() == 4 && next.contains(fields[0])) {
            folders.WriteData("Update/" + fields[0], next.at(fields[0]));
            recorded += fields[0] + ":" + fields[2] + "\n";
        }
    }
    folders.WriteData("Update/progress.txt", "1 2\n2\n" + recorded);
    // Set before the launch so that the whole run sees it. With every file already recorded and on
    // disk there is nothing to fetch, and so nothing to ask the player about.
    Device::Facts().reachability = Reachability::Carrier;
    Launch();
    ASSERT_TRUE(RunToLogin());
    EXPECT_FALSE(IsBoxShown());
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_EQ(UpdateFixture::Installed(), next);
    // The progress file belongs to an unfinished update, so reaching login has to clear it away.
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/progress.txt")));
}

TEST_F(DiskTest, ANameSpoiledOnTheWayCostsNoFileForGood) {
    Publish(FiveBundles());
    Launch();
    ASSERT_TRUE(RunThroughUpdate());

    Files second = FiveBundles();
    second["1.bundle"] = std::string(1000, 'z');
    Publish(second);
    const std::string release = ReadFile(server.root.Path(kManifest));
    // To the updater this reads as two changes: 3.bundle has been dropped, and a new 3.bundlf is
    // to be fetched. The second cannot succeed, and the first must wait for it.
    server.root.Write(kManifest, Text::Replace(release, "3.bundle", "3.bundlf"));
    Launch();
    // The old file is dropped only once the downloads are over, and its spoiled name is on no server.
    ASSERT_TRUE(RunToBox("ERR_DOWNLOAD_FAILED"));
    EXPECT_TRUE(fs::exists(folders.DataPath("Update/3.bundle")));
    EXPECT_EQ(BottomNotice(), "");

    server.root.Write(kManifest, release);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    // Nothing is asked for because the failed run already brought in the new 1.bundle, and
    // 3.bundle was never deleted.
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_EQ(UpdateFixture::Installed(), second);
    EXPECT_TRUE(RunToLogin());
}

TEST_F(DiskTest, AnOlderManifestAfterAnUnfinishedUpdateRestoresItsRelease) {
    const Files first = FiveBundles(1000, 'a');
    Publish(first);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    const std::string firstRelease = ReadFile(server.root.Path(kManifest));

    // Files of the same sizes, so that only the progress file tells them apart.
    Publish(FiveBundles(1000, 'k'));
    // Held before the launch, so the run stops with files 1 to 3 replaced and file 4 asked for but
    // not received.
    server.Hold("4.bundle");
    Launch();
    ASSERT_TRUE(AwaitRequest("4.bundle"));
    // Proves that the folder really is a mixture of two releases before the older manifest comes
    // back.
    EXPECT_EQ(Installed("1.bundle"), std::string(1000, 'k'));

    server.root.Write(kManifest, firstRelease);
    Launch();
    // Hold without a name lets the held answers go. It follows Launch so that the new run has
    // begun before the interrupted one could get its bundle.
    server.Hold();
    ASSERT_TRUE(RunThroughUpdate());
    // Files 4 and 5 are still release 1's: an outdated file is only replaced once its new copy is in.
    EXPECT_EQ(BundlesAsked(), "1 2 3");
    EXPECT_EQ(UpdateFixture::Installed(), first);
    EXPECT_EQ(Installed("version.txt"), firstRelease);
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/progress.txt")));
    EXPECT_TRUE(RunToLogin());
}

TEST_F(DiskTest, AFetchedFileThatVanishesIsFetchedInTheRunThatSeesItGone) {
    const Files files = FiveBundles();
    Publish(files);
    server.Hold("4.bundle");
    Launch();
    ASSERT_TRUE(AwaitRequest("4.bundle"));
    // The progress file has 2.bundle as fetched, but the file is now gone, so the next run may not
    // rely on the record alone. Files 1 and 3 are recorded and present, which leaves 2, 4 and 5 to
    // ask for.
    fs::remove(folders.DataPath("Update/2.bundle"));

    Launch();
    server.Hold();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(log.Contains("A file that the last update fetched is gone: 2.bundle"));
    EXPECT_EQ(BundlesAsked(), "2 4 5");
    EXPECT_EQ(UpdateFixture::Installed(), files);
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/progress.txt")));
}

TEST_F(DiskTest, ARollbackAfterAnUnfinishedUpdateLeavesNoFileOfTheOtherRelease) {
    const Files first = FiveBundles(1000, 'a');
    // The first round only adds a file and leaves the last one unfinished, so the rollback needs
    // no download. The second also replaces 1.bundle before the cut, and the rollback has to fetch
    // the old one back.
    for (const bool isFileReplaced : {false, true}) {
        SCOPED_TRACE(isFileReplaced);
        const std::string firstRelease = InstallAfresh(first);

        // The next release adds a file, listed first, and changes the last; the update is cut while it fetches that.
        Files second = first;
        second["0.bundle"] = "new in the next release";
        second["5.bundle"] = std::string(1000, 'z');
        if (isFileReplaced)
            second["1.bundle"] = std::string(1000, 'y');
        Publish(second);
        server.Hold("5.bundle");
        Launch();
        ASSERT_TRUE(AwaitRequest("5.bundle"));
        // Without this check the missing 0.bundle at the end could simply mean that it had never
        // arrived.
        ASSERT_TRUE(fs::exists(folders.DataPath("Update/0.bundle")));

        server.root.Write(kManifest, firstRelease);
        Launch();
        server.Hold();
        ASSERT_TRUE(RunThroughUpdate());
        EXPECT_EQ(BundlesAsked(), isFileReplaced ? "1" : "");
        EXPECT_EQ(UpdateFixture::Installed(), first);
        EXPECT_FALSE(fs::exists(folders.DataPath("Update/progress.txt")));
        EXPECT_TRUE(RunToLogin());
    }
}

// The progress file notes a file before its download, and a run may end before the download arrives: then what is at
// that name is not the update's, and the rollback leaves it alone.
TEST_F(DiskTest, APlayersFileAtANameThatAnUnfinishedUpdateNeverFetchedOutlivesTheRollback) {
    const Files first = FiveBundles();
    const std::string firstRelease = InstallAfresh(first);
    folders.WriteData("Update/New1.bundle", "the player's own");
    Files second = first;
    second["New1.bundle"] = "new in the next release";
    Publish(second);
    server.Intercept([](const httplib::Request& request, httplib::Response& response) {
        if (!request.path.ends_with("/New1.bundle"))
            return false;
        response.status = 404;
        return true;
    });
    Launch();
    // A second request shows that the first try is over and has failed, so the name has been
    // recorded while no file of the update has arrived under it.
    ASSERT_TRUE(RunUntil([&] { return server.Requests("New1.bundle").size() >= 2; }));
    ASSERT_TRUE(Text::Contains(Installed("progress.txt"), "New1.bundle:"));

    // The file stays missing on the server until the client has gone.
    server.root.Write(kManifest, firstRelease);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed("New1.bundle"), "the player's own");
    // The comparison covers the whole folder, so the player's file has to be part of what is
    // expected.
    Files kept = first;
    kept["New1.bundle"] = "the player's own";
    EXPECT_EQ(UpdateFixture::Installed(), kept);
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/progress.txt")));
}

TEST_F(DiskTest, AFileThatArrivesSpoiledCostsTheInstalledReleaseNothing) {
    Publish({{"a.bundle", "one"}, {"b.bundle", "two"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());

    const Files second{{"a.bundle", "uno"}, {"b.bundle", "dos"}};
    Publish(second);
    server.Intercept([](const httplib::Request& request, httplib::Response& response) {
        if (!request.path.ends_with("/a.bundle"))
            return false;
        // As long as the published "uno", so the length gives nothing away and the digest alone
        // refuses it.
        response.body = "xxx";
        return true;
    });
    // Long enough that the refused try is over and the next one has not begun.
    UEHttpDownLoadMan::retryPause = 600000;
    Launch();
    const std::string temporary = folders.DataPath("Update/tmpasyndownload");
    // Waits for both signs, since the message in the log does not by itself tell that the
    // temporary file has been deleted.
    EXPECT_TRUE(RunUntil([&] { return log.Contains("md5 is not match") && !fs::exists(temporary); }, 5000));
    EXPECT_EQ(Installed("a.bundle"), "one");

    // The pause is a static value, so it has to be short again before the next launch or that run
    // would inherit the long one.
    UEHttpDownLoadMan::retryPause = 1;
    server.Intercept({});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(UpdateFixture::Installed(), second);
    EXPECT_TRUE(RunToLogin());
}

TEST_F(DiskTest, AFileOfAnotherLengthThanItsManifestGivesItIsRefusedRatherThanFetchedAtEveryStart) {
    const Files files{{"a.bundle", "one"}, {"b.bundle", "two"}};
    Publish(files);
    // Longer than the file, and within the whole release.
    const std::string honest = ReadFile(server.root.Path(kManifest));
    // Only the length is changed. The digest still fits the three bytes that the server sends, so
    // a check of the digest alone would let the file through.
    server.root.Write(kManifest, Text::Replace(honest, "a.bundle:3:", "a.bundle:4:"));
    Launch();
    ASSERT_TRUE(RunToBox("ERR_VERIFY_VERSION"));
    EXPECT_TRUE(log.Contains("is 3 bytes long, not the 4 that its manifest gives it"));
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/a.bundle")));

    server.root.Write(kManifest, honest);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(UpdateFixture::Installed(), files);
    // One more start after the honest release shows that the refusal left nothing behind that
    // would cause another download.
    Launch();
    ASSERT_TRUE(RunToLogin());
    EXPECT_EQ(BundlesAsked(), "");
}

TEST_F(DiskTest, ADroppedFileIsNotDeletedThroughALink) {
    Publish({{"a.bundle", "one"}, {"sub/b.bundle", "two"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    const std::string outside = folders.WriteData("elsewhere/b.bundle", "precious");
    fs::remove_all(folders.DataPath("Update/sub"));
    // Update/sub now leads to a folder that holds a file of the same name. Deleting the dropped
    // Update/sub/b.bundle by its plain path would therefore remove the file outside.
    fs::create_directory_symlink(fs::path(outside).parent_path(), folders.DataPath("Update/sub"));

    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(ReadFile(outside), "precious");
    EXPECT_EQ(UpdateFixture::Installed(), (Files{{"a.bundle", "one"}}));
    EXPECT_TRUE(RunToLogin());
}

TEST_F(DiskTest, AnItemThatCannotBeStoredIsRefusedWithItsRealCause) {
    // The folder is reached through a link to a place so deep that a name which fits the link does not fit there.
    std::string deep = "deep";
    // Parts of 200 characters stay below the 255 that a Linux file name may have. The loop ends at
    // 4 + 18 * 201 = 3622 characters.
    while (deep.size() < 3600)
        deep += "/" + std::string(200, 'd');
    fs::create_directories(folders.DataPath(deep));
    fs::create_directory_symlink(folders.DataPath(deep), folders.DataPath("Update"));
    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    fs::create_directory_symlink(folders.DataPath(""), folders.DataPath(deep + "/out"));

    // Each part is a legal name by itself and the whole fits behind the short link. Behind the
    // real folder it comes to at least 3622 + 501 = 4123 characters, more than the 4096 of a Linux
    // path.
    const std::string tooDeep = std::string(250, 'p') + "/" + std::string(250, 'q');
    // The first name is given its length of 10 because a string built from the literal alone would
    // end at the NUL, after "a".
    const std::pair<std::string, std::string> cases[] = {
        {std::string("a\0b.bundle", 10), "the folder cannot store its name, which holds a NUL: a\\0b.bundle"},
        {tooDeep, "its place in the folder cannot be found (File name too long): " + tooDeep},
        {"out/b.bundle", "a link leads its path out of the folder: out/b.bundle"},
    };
    for (const auto& [name, cause] : cases) {
        SCOPED_TRACE(cause);
        server.root.Write(kManifest, "1\n2 5 18 False 0 2\n3\n1\n" + name + ":3:0123456789abcdef0123456789abcdef:0\n");
        // The refusal of the case before would otherwise end the wait below at once.
        log.Clear();
        Launch();
        ASSERT_TRUE(RunUntil([&] { return log.Contains("A manifest item is refused"); }));
        EXPECT_TRUE(log.Contains("A manifest item is refused because " + cause)) << log.Errors();
        EXPECT_EQ(Installed("a.bundle"), "one");
    }
}

TEST_F(DiskTest, AWaitThatCannotEndByItselfSaysWhy) {
    // Each row pairs the text expected in the box with a change to the server. The order matters:
    // the second row deletes the manifest and the third publishes a new one. In the third, "two"
    // is as long as the published "one", so only the digest is wrong.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"ERR_PACKAGE", [&] { server.root.Write(kManifest, "2\n1 5 18 False 0 2\n0\n0\n"); }},
        {"ERR_GET_ADDR", [&] { fs::remove(server.root.Path(kManifest)); }},
        {"ERR_VERIFY_VERSION",
         [&] {
             Publish({{"a.bundle", "one"}});
             server.Intercept([](const httplib::Request& request, httplib::Response& response) {
                 if (!request.path.ends_with(".bundle"))
                     return false;
                 response.body = "two";
                 return true;
             });
         }},
    };
    for (const auto& [key, setUp] : cases) {
        SCOPED_TRACE(key);
        setUp();
        Launch();
        ASSERT_TRUE(RunToBox(key));
        EXPECT_EQ(BottomNotice(), "");
    }
}

TEST_F(DiskTest, AManifestWithoutEndFillsNoDiskAndTheBoxSaysSoUntilTheServerIsHonest) {
    constexpr int64_t kLimit = 1 << 20;
    Publish({{"a.bundle", "one"}});
    StreamWithoutEnd("/version.txt");
    Launch(kMainland, fmt::format("ManifestBytesLimit:{}", kLimit));
    ASSERT_TRUE(RunToBoxWatchingTheDisk("ERR_VERIFY_VERSION"));
    EXPECT_GE(log.Count("version.txt is longer than the update takes a manifest to be (1048576 bytes, "
                        "ManifestBytesLimit)"),
              5);
    // More than 5242880 bytes in all: the tries really read up to the limit and were not turned
    // away at their start.
    EXPECT_GT(streamed, 5 * kLimit);
    // Each try is cut off within a piece of the transfer past the limit, and goes from the disk when it fails.
    EXPECT_LE(mostOnDisk, kLimit + kPieceBytes) << streamed;
    EXPECT_EQ(BundlesAsked(), "");

    // There is no new launch here: the run that shows the box has to go on by itself once the
    // server answers honestly.
    server.Intercept({});
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(RunUntil([] { return !IsBoxShown(); }));
    EXPECT_EQ(UpdateFixture::Installed(), (Files{{"a.bundle", "one"}}));
}

TEST_F(DiskTest, ABundleWithoutEndIsCutOffAtTheSizeThatItsManifestGivesIt) {
    Publish({{"a.bundle", "one"}});
    // With three bytes published, even the first piece of 65536 is far past the declared size, so
    // the manifest's length and not a general limit has to end each try.
    StreamWithoutEnd("/a.bundle");
    Launch();
    ASSERT_TRUE(RunToBoxWatchingTheDisk("ERR_VERIFY_VERSION"));
    EXPECT_GE(log.Count("a.bundle is longer than its manifest says (3 bytes)"), 5);
    // Each try ends within the first piece of the transfer; the manifest lies beside it.
    EXPECT_LE(mostOnDisk, kPieceBytes + 4096) << streamed;

    server.Intercept({});
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(UpdateFixture::Installed(), (Files{{"a.bundle", "one"}}));
}

TEST_F(DiskTest, AManifestOfAHundredThousandFilesIsTakenAndOneWithoutEndIsNot) {
    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    // A later release as large as a large game's, with paths of 200 characters: 24.7 MB, below the default limit.
    const List<std::string> published = Text::Split(ReadFile(server.root.Path(kManifest)), '\n');
    List<std::string> head = Text::Split(published[1], ' ');
    // A version above the published one, so that a manifest which is accepted answers that an
    // update is needed.
    head[0] = "99";
    std::string large = fmt::format("{}\n{}\n0\n100000\n", published[0], Text::Join(head, " "));
    // Each line has 201 characters of path, 11 for the size and its colons, 32 of digest and 3 at
    // the end: 247 in all, or 24.7 million for the whole list. That is below the 33554432 bytes
    // named in the log message further down.
    for (int i = 0; i < 100000; ++i)
        large += fmt::format("Assets/{}/{:06}.bundle:123456789:{:032x}:0\n", std::string(180, 'p'), i, i);
    ASSERT_GT(large.size(), 24'000'000u);
    // Shared with the server, which may still answer after the test has returned.
    const auto shared = std::make_shared<const std::string>(std::move(large));

    for (const bool isEndless : {false, true}) {
        SCOPED_TRACE(isEndless);
        server.Intercept([isEndless, shared](const httplib::Request& request, httplib::Response& response) {
            if (!request.path.ends_with("/version.txt"))
                return false;
            if (isEndless) {
                // The same text is sent over and over. One copy fits the limit and the second
                // passes it, at 49.4 million bytes.
                response.set_chunked_content_provider("text/plain", [shared](size_t, httplib::DataSink& sink) {
                    return sink.write(shared->data(), shared->size());
                });
            } else {
                response.set_content(*shared, "text/plain");
            }
            return true;
        });
        const auto check = New<UECheckVersion>();
        std::string answer;
        // The answer is compared directly after Start, with no frames run in between, so the
        // callback has to come before Start returns.
        check->Start([&](bool needUpdate, bool mandatory) { answer = fmt::format("{} {}", needUpdate, mandatory); });
        EXPECT_EQ(answer, isEndless ? "false false" : "true false");
        // The log is not cleared between the rounds; the 0 of the first round shows that the large
        // but finite manifest raised no complaint.
        EXPECT_EQ(log.Count("(33554432 bytes, ManifestBytesLimit)"), isEndless ? 1 : 0);
    }
}

TEST_F(DiskTest, AFolderThatCannotBeWrittenAsksToCheckTheFreeSpace) {
    const std::string folder = folders.DataPath("Update");
    fs::create_directories(folder);
    // Even root cannot write into an immutable folder.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    ioctl(descriptor, FS_IOC_GETFLAGS, &flags);
    // Works on the open descriptor, so the same handle that sets the flag can take it away again.
    const auto setFlags = [&](int value) { return ioctl(descriptor, FS_IOC_SETFLAGS, &value) == 0; };
    if (!setFlags(flags | FS_IMMUTABLE_FL)) {
        close(descriptor);
        GTEST_SKIP() << "The file system here has no immutable folders.";
    }
    Publish({{"a.bundle", "one"}});
    Launch();
    // Kept in a variable, not asserted here: a failed assertion would leave the test at once, and
    // the folder would stay immutable and could not be removed.
    const bool isTold = RunToBox("ERR_CANNOT_ACCESS");
    setFlags(flags);
    close(descriptor);
    EXPECT_TRUE(isTold);
    EXPECT_EQ(BottomNotice(), "");
}

} // namespace
