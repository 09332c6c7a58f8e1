/*
 * Checks how the calendar picks its data folder, help file and rescue folder, and whether it runs
 * portable. chooseCalendarFolders is given the program's folder with two flags, plus the user's
 * XDG data home and home folder. locateCalendarFolders gathers those facts from the disk through a
 * FileSystem and reaches the same choices. In every case here the rescue folder lies under the
 * user's own folder, even for a portable copy, and every data path ends with a slash.
 */
#include "main/data_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "main/file_system.h"
#include "support/temp_folder.h"

namespace kelmora {
namespace {

using testing::TempFolder;

// No XDG data home is given, so the own folder falls back to home plus .local/share/kelmora, which
// is kOwn.
const UserFolders kUser{"", "/home/aki"};
constexpr const char* kOwn = "/home/aki/.local/share/kelmora/";

TEST(DataFolder, PortableOnlyWhenWritableOutsideTheSystemAndNotLaidOutAsInstalled) {
    struct Case {
        const char* what;
        ProgramPlace place;
        bool portable;
        const char* data;
        const char* help;
    };
    // Going by these cases, a place is portable only when its folder is writable, the third flag
    // is clear, and the folder lies outside /usr, /opt, /bin and /sbin once . and .. are resolved.
    // A portable copy keeps its data in its own folder. With the third flag set, the help comes
    // from share/kelmora beside the parent folder; otherwise it comes from the program's folder.
    const Case cases[] = {
        {"a package's program", {"/usr/bin", false, true}, false, kOwn, "/usr/share/kelmora/kelmora.hlp"},
        {"root starting a package's program", {"/usr/bin/", true, true}, false, kOwn, "/usr/share/kelmora/kelmora.hlp"},
        {"a program in /usr/local, help missing", {"/usr/local/bin", true, false}, false, kOwn, "/usr/local/bin/kelmora.hlp"},
        {"root's copy in /opt", {"/opt/kelmora", true, false}, false, kOwn, "/opt/kelmora/kelmora.hlp"},
        {"/bin", {"/bin", true, false}, false, kOwn, "/bin/kelmora.hlp"},
        {"/sbin", {"/sbin", true, false}, false, kOwn, "/sbin/kelmora.hlp"},
        {"scripts/install's folder", {"/home/aki/.local/share/kelmora", true, false}, true, kOwn, "/home/aki/.local/share/kelmora/kelmora.hlp"},
        {"a USB stick", {"/media/aki/USB/kelmora/", true, false}, true, "/media/aki/USB/kelmora/", "/media/aki/USB/kelmora/kelmora.hlp"},
        {"a folder the user cannot write", {"/media/cdrom/kelmora", false, false}, false, kOwn, "/media/cdrom/kelmora/kelmora.hlp"},
        {"a package unpacked for a look", {"/tmp/x/usr/bin", true, true}, false, kOwn, "/tmp/x/usr/share/kelmora/kelmora.hlp"},
        {"installed under the user's prefix", {"/home/aki/.local/bin", true, true}, false, kOwn, "/home/aki/.local/share/kelmora/kelmora.hlp"},
        {"the user's own bin with the help beside", {"/home/aki/bin", true, false}, true, "/home/aki/bin/", "/home/aki/bin/kelmora.hlp"},
        {"a name that only begins like /usr", {"/usrdata/kelmora", true, false}, true, "/usrdata/kelmora/", "/usrdata/kelmora/kelmora.hlp"},
        {"/opt named by a detour", {"/home/../opt/./kelmora", true, false}, false, kOwn, "/opt/kelmora/kelmora.hlp"},
        {"out of /usr by a detour", {"/usr/../srv//cal/", true, false}, true, "/srv/cal/", "/srv/cal/kelmora.hlp"},
    };
    for (const Case& c : cases) {
        const CalendarFolders folders = chooseCalendarFolders(c.place, kUser);
        EXPECT_EQ(folders.data, c.data) << c.what;
        EXPECT_EQ(folders.portable, c.portable) << c.what;
        EXPECT_EQ(folders.helpFile, c.help) << c.what;
        // The rescue folder stays under the user's own folder even when the data goes to a stick.
        EXPECT_EQ(folders.rescue, std::string(kOwn) + "rescue/") << c.what;
    }
}

TEST(DataFolder, OwnFolderFollowsXdgDataHomeWhenItIsAnAbsolutePath) {
    struct Case {
        UserFolders user;
        const char* data;
    };
    // The XDG data home counts only when it is an absolute path. A trailing slash is not doubled,
    // a relative value falls back to home, and an empty home leaves the fallback rooted at /.
    const Case cases[] = {
        {{"/srv/aki/data", "/home/aki"}, "/srv/aki/data/kelmora/"},
        {{"/srv/aki/data/", "/home/aki"}, "/srv/aki/data/kelmora/"},
        {{"", "/home/aki/"}, "/home/aki/.local/share/kelmora/"},
        {{"data", "/home/aki"}, "/home/aki/.local/share/kelmora/"},  // relative: not to be used
        {{"", ""}, "/.local/share/kelmora/"},
    };
    for (const Case& c : cases) {
        // A place that is never portable, so the data always lands in the own folder under test.
        const CalendarFolders folders = chooseCalendarFolders({"/usr/bin", false, true}, c.user);
        EXPECT_EQ(folders.data, c.data) << c.user.xdgDataHome << " " << c.user.home;
        EXPECT_EQ(folders.rescue, std::string(c.data) + "rescue/");
    }
}

// The facts come from the folders themselves.
TEST(DataFolder, LooksAtTheProgramsFolderOnDisk) {
    TempFolder root;
    RealFileSystem files;
    // An absolute data home inside the temporary folder keeps the test away from the real user's
    // folders.
    const UserFolders user{root.file("data"), root.dir()};
    const std::string bin = root.file("usr/bin");
    std::filesystem::create_directories(bin);

    // A fresh, writable usr/bin with nothing beside it is not laid out as installed.
    EXPECT_TRUE(locateCalendarFolders(files, bin, user).portable) << "a writable bin without an installed help";

    // Adding share/kelmora/kelmora.hlp beside it makes the same folder read as an installed
    // package.
    std::filesystem::create_directories(root.file("usr/share/kelmora"));
    root.put("usr/share/kelmora/kelmora.hlp", "<h1>help</h1>");
    CalendarFolders unpacked = locateCalendarFolders(files, bin, user);
    EXPECT_EQ(unpacked.data, root.file("data/kelmora/"));
    EXPECT_EQ(unpacked.helpFile, root.file("usr/share/kelmora/kelmora.hlp"));
}

TEST(DataFolder, AFolderTheUserCannotWriteKeepsNoData) {
    // Root can write even a read-only folder, so the refusal checked below could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder: run as another user for this case";
    TempFolder root;
    RealFileSystem files;
    const UserFolders user{root.file("data"), root.dir()};
    const std::string stick = root.file("stick");
    std::filesystem::create_directories(stick);
    EXPECT_EQ(locateCalendarFolders(files, stick, user).data, stick + "/");
    // With only owner read and execute, the stick can no longer be written, so the data moves to
    // the own folder.
    std::filesystem::permissions(stick, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(locateCalendarFolders(files, stick, user).data, root.file("data/kelmora/"));
    // Gives the owner full rights back before the temporary folder is removed.
    std::filesystem::permissions(stick, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace kelmora
