/*
 * Tests the two name checks behind the calendar's folder scan, then the folder listings built on
 * them. monthOfMemoFile gives a YearMonth only for a name of six ASCII digits, a four-digit year
 * of at least 1000, a month from 1 to 12 and the exact lowercase ".wmd" extension.
 * isConflictCopyName accepts a name only if its first six characters form a valid month and it
 * carries a sync tool's conflict marker. In a real folder, conflictCopiesIn returns only such
 * copies, and listMemoFiles does not count them.
 */
#include "main/month_files.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_folder.h"

namespace kelmora {
namespace {

using testing::TempFolder;

// One rule for every feature: the names the calendar writes, and nothing
// that merely looks like them.
TEST(MemoFileNames, OnlyTheNamesTheCalendarWrites) {
    // "100001" is the lowest accepted name, year 1000 and month 1, while "099912" is refused
    // because its year has only three digits. The extension must be lowercase here, even though a
    // conflict copy may be written in capitals.
    const std::map<std::string, std::optional<YearMonth>> cases{
        {"202405.wmd", YearMonth{2024, 5}}, {"100001.wmd", YearMonth{1000, 1}}, {"999912.wmd", YearMonth{9999, 12}},
        {"202413.wmd", std::nullopt},       {"202400.wmd", std::nullopt},       {"099912.wmd", std::nullopt},
        {"2024051.wmd", std::nullopt},      {"20245.wmd", std::nullopt},        {"202405.WMD", std::nullopt},
        {"201904.Wmd", std::nullopt},       {"2024-5.wmd", std::nullopt},       {"202405.wmd.tmp", std::nullopt},
        {"202405.wmd.unreadable", std::nullopt}, {"201912 コピー.wmd", std::nullopt}, {"２０１９１２.wmd", std::nullopt},
        {"201912.wmdx", std::nullopt},      {".wmd", std::nullopt},             {"201912-20240510-101500.wmd", std::nullopt},
    };
    // Each failure prints the name it failed on, since the map gives every case the same
    // assertion.
    for (const auto& [name, want] : cases) EXPECT_EQ(monthOfMemoFile(name), want) << name;
}

TEST(ConflictCopies, TheSyncToolsNamesForAMonthChangedTwiceAtOnce) {
    const std::map<std::string, bool> cases{
        {"202612 (Kazu's conflicted copy 2026-12-01).wmd", true},
        {"202612 (conflicted copy 2026-12-01 101500).wmd", true},
        {"202612.sync-conflict-20261201-101500-ABCDEFG.wmd", true},
        {"202612-CONFLICT.WMD", true},
        {"202612.wmd", false},                      // the month file itself
        {"notes (conflicted copy).wmd", false},     // no month
        {"202613 (conflicted copy).wmd", false},    // no month either
        {"202612 (conflicted copy).txt", false},
        {"202612 copy.wmd", false},
    };
    // "202613" fails because month 13 is invalid, so a conflict marker counts only after a valid
    // month.
    for (const auto& [name, want] : cases) EXPECT_EQ(isConflictCopyName(name), want) << name;

    // The folder holds one month file, two conflict copies of different months and an unrelated
    // settings file.
    TempFolder folder;
    for (const char* name : {"202612.wmd", "202612.sync-conflict-20261201-101500-ABCDEFG.wmd",
                             "202611 (conflicted copy 2026-11-02).wmd", "kelmora.ini"})
        folder.put(name, "x");
    RealFileSystem files;
    // The expected list is in name order, so the November copy comes first even though it was put
    // second.
    EXPECT_EQ(conflictCopiesIn(files, folder.dir()),
              (std::vector<std::string>{"202611 (conflicted copy 2026-11-02).wmd",
                                        "202612.sync-conflict-20261201-101500-ABCDEFG.wmd"}));
    EXPECT_EQ(listMemoFiles(files, folder.dir()).size(), 1u) << "a conflict copy is no month file";
}

}  // namespace
}  // namespace kelmora
