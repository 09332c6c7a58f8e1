/*
 * Tests the clean-up of old month files. expiryCutOff finds the first day of the month that lies
 * monthsBack months before today's month. listMemoFiles picks out the month files.
 * deleteExpiredMemoFiles asks one Yes/No warning and then tries to delete each listed file dated
 * before the cut-off. The fixture wraps the real file system in a temporary folder, fixes the
 * listing order and can make one deletion fail, while the scripted prompts supply the answers and
 * record each question.
 */
#include "main/expired_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "main/cp932.h"
#include "main/month_files.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kelmora {
namespace {

using testing::ScriptedPrompts;
using testing::TempFolder;

// The real folder, listed in a fixed order (a directory lists in its own
// order), with deletions that can be made to fail.
class OrderedFileSystem : public RealFileSystem {
public:
    // Names listed here come first, in this order. Any other name ranks after all of them, at
    // order.size(), and those sort by name.
    std::vector<std::string> order;
    // Matched with a leading slash, so only a whole file name fails to delete; the removal then
    // reports failure and the file stays.
    std::string undeletable;

    std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix) const override {
        std::vector<std::string> names = RealFileSystem::listFiles(dir, suffix);
        auto rank = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
        std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
            // Ties fall back to name order, so every listing is repeatable.
            return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
        });
        return names;
    }
    bool removeFile(const std::string& path) override {
        return path.ends_with("/" + undeletable) ? false : RealFileSystem::removeFile(path);
    }
};

struct CleanupTest : ::testing::Test {
    TempFolder folder;
    OrderedFileSystem files;
    ScriptedPrompts prompts;

    void create(std::initializer_list<const char*> names) {
        // Each file gets a one-byte body; only the names matter.
        for (const char* name : names) folder.put(name, "x");
    }
    CleanupOutcome cleanUp(Date today, int monthsBack) {
        // Today is fixed, so the cut-off does not depend on the real date.
        FixedClock clock(today);
        return deleteExpiredMemoFiles(files, prompts, clock, folder.dir(), monthsBack);
    }
    std::vector<std::string> namesIn(const std::string& dir) {
        std::vector<std::string> names;
        for (const MonthFile& file : listMemoFiles(files, dir)) names.push_back(file.name);
        // Sorted by name, so the checks do not depend on the listing order.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string question(const char* yearMonth) {
        // The question is compared as CP932 bytes, and it names the cut-off month.
        return cp932::literal(yearMonth) +
               cp932::literal("より前のメモデータファイルを全て削除します。\r\nよろしいですか？");
    }
};

TEST(ExpiryCutOff, StepsBackWholeMonthsFromTheFirst) {
    struct Case {
        Date today;
        int monthsBack;
        Date cutOff;
    } cases[] = {
        {{2024, 5, 10}, 1, {2024, 4, 1}},  {{2024, 1, 31}, 0, {2024, 1, 1}},  {{2024, 1, 15}, 1, {2023, 12, 1}},
        {{2024, 3, 1}, 11, {2023, 4, 1}},  {{2024, 5, 31}, 5, {2023, 12, 1}}, {{2024, 12, 31}, 11, {2024, 1, 1}},
    };
    // For example, 31 May 2024 with 5 months back gives December 2023, so the cut-off is 1
    // December 2023; the day of today never matters.
    for (const Case& c : cases)
        EXPECT_EQ(expiryCutOff(c.today, c.monthsBack), c.cutOff) << c.today.year << "/" << c.today.month << " N " << c.monthsBack;
}

TEST_F(CleanupTest, ListsOnlyTheMonthFilesTheCalendarWrites) {
    create({"202404.wmd", "202405.WMD", "201904.Wmd", "202404.wmd.unreadable", "202404.wmd.tmp", "kelmora.ini",
            "notes.txt", "202404 (PC's conflicted copy 2024-05-01).wmd"});
    // A folder that carries a month file's name is not listed either.
    std::filesystem::create_directory(folder.file("202301.wmd"));
    // The folder is passed without its trailing slash, and only the exact lowercase six-digit name
    // is listed.
    EXPECT_EQ(namesIn(folder.dir().substr(0, folder.dir().size() - 1)), (std::vector<std::string>{"202404.wmd"}));
}

TEST_F(CleanupTest, TenthOfMayWithTwoMonthsKeepsAprilAndLater) {
    create({"202312.wmd", "202402.wmd", "202403.wmd", "202404.wmd", "202405.wmd", "202406.wmd", "203001.wmd",
            "202403.wmd.unreadable"});
    files.undeletable = "202402.wmd";  // passed over silently
    prompts.then(Answer::Yes);
    // 10 May with one month back cuts off at 1 April. 202312, 202402 and 202403 are expired, and
    // 202402 survives only because its removal fails.
    EXPECT_EQ(cleanUp({2024, 5, 10}, 1), CleanupOutcome::Deleted);

    ASSERT_EQ(prompts.asked.size(), 1u) << "one question per close";
    EXPECT_EQ(prompts.asked[0].icon, MessageIcon::Warning);
    EXPECT_EQ(prompts.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompts.asked[0].text, question("2024年4月"));
    EXPECT_FALSE(folder.has("202312.wmd"));
    EXPECT_FALSE(folder.has("202403.wmd"));
    // A name with a suffix after .wmd is not a month file, so it stays even though it starts with
    // 202403.
    for (const char* kept : {"202402.wmd", "202404.wmd", "202405.wmd", "202406.wmd", "203001.wmd",
                             "202403.wmd.unreadable"})
        EXPECT_TRUE(folder.has(kept)) << kept;
}

TEST_F(CleanupTest, NextMonthSettingInJanuaryDeletesThePreviousYear) {
    create({"202401.wmd", "202406.wmd", "202412.wmd", "202501.wmd", "202502.wmd"});
    prompts.then(Answer::Yes);
    // Zero months back in January cuts off at 1 January 2025, so every 2024 file goes.
    EXPECT_EQ(cleanUp({2025, 1, 20}, 0), CleanupOutcome::Deleted);
    EXPECT_EQ(prompts.asked.at(0).text, question("2025年1月"));
    EXPECT_EQ(namesIn(folder.dir()), (std::vector<std::string>{"202501.wmd", "202502.wmd"}));
}

TEST_F(CleanupTest, AsksOnlyWhenAFileIsExpiredAndNoDeletesNothing) {
    create({"202405.wmd", "202406.wmd"});
    // The cut-off is 1 May 2024; no file is older, so no question is asked.
    EXPECT_EQ(cleanUp({2024, 5, 10}, 0), CleanupOutcome::NothingExpired);
    EXPECT_TRUE(prompts.asked.empty());

    create({"202401.wmd", "202402.wmd"});
    prompts.then(Answer::No);
    // Answering No deletes nothing, and all four files remain.
    EXPECT_EQ(cleanUp({2024, 5, 10}, 0), CleanupOutcome::Refused);
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(namesIn(folder.dir()).size(), 4u);
}

TEST_F(CleanupTest, OtherNamesAreLeftAloneAndDoNotStopTheCleanup) {
    // Names the calendar never writes, nor reads: in other letters, a sync
    // tool's conflict copies, a user's copy.
    const char* others[] = {"201912 コピー.wmd", "notes.wmd", "201912(1).wmd", "201903.WMD", "201904.Wmd",
                            "201911 (PC's conflicted copy 2024-01-02).wmd",
                            "201911.sync-conflict-20240102-101500-ABCDEFG.wmd"};
    create({"201911.wmd", "202401.wmd", "202402.wmd"});
    for (const char* other : others) create({other});
    // Odd names are listed before and between the month files, so a clean-up that stopped at the
    // first odd name would leave files behind.
    files.order = {"201912 コピー.wmd", "notes.wmd", "201911.wmd", "201912(1).wmd", "202401.wmd", "202402.wmd"};
    prompts.then(Answer::Yes);
    EXPECT_EQ(cleanUp({2024, 5, 10}, 1), CleanupOutcome::Deleted);
    // Exactly one question is asked: the odd names raise no error message.
    ASSERT_EQ(prompts.asked.size(), 1u) << "the question only, no error";
    for (const char* gone : {"201911.wmd", "202401.wmd", "202402.wmd"}) EXPECT_FALSE(folder.has(gone)) << gone;
    for (const char* other : others) EXPECT_TRUE(folder.has(other)) << other;
}

}  // namespace
}  // namespace kelmora
