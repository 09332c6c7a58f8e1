/*
 * Exercises MonthStore, which writes and reads one file per month in a folder through a file
 * system object and asks the user through a prompts object. Each test builds months with built(),
 * drives saveMonth, saveOnIdle, loadMonth, outsideChange, reloadQuietly or acceptGone against a
 * temporary folder, and then checks the result by loading the file again into a fresh model.
 * FlakyFileSystem passes calls to the real files unless told to fail. ScriptedPrompts hands back
 * queued answers and records every box it was asked to show, so tests can check what the user
 * would have seen.
 */
#include "main/month_store.h"

#include <gtest/gtest.h>

#include "support/built_month.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>

#include "main/cp932.h"
#include "main/month_file_format.h"
#include "main/month_merge.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <fstream>
#include <functional>

namespace kelmora {
namespace {

using testing::ScriptedPrompts;
using testing::TempFolder;

using testing::built;

// Goes through cellOfDay because where a day sits in the grid depends on the month and its layout.
// Setting dirty matters: without it saveMonth returns NotDirty and writes nothing.
void writeMemo(MonthModel& m, int day, const std::string& text) {
    int col = 0, week = 0;
    m.cellOfDay(day, col, week);
    m.memos[col][week].text = text;
    m.dirty = true;
}

// Reads a day's memo back through the same day-to-cell mapping that writeMemo uses, so tests
// compare days and not grid positions.
std::string memoOf(const MonthModel& m, int day) {
    int col = 0, week = 0;
    m.cellOfDay(day, col, week);
    return m.memos[col][week].text;
}

// Canned failures for FlakyFileSystem to return. The errno values let tests compare the stored
// cause with describeFileError for the same problem.
const WriteResult kDiskFull{WriteStatus::WriteFailed, {FileProblem::DiskFull, ENOSPC}};
const WriteResult kNoPermission{WriteStatus::CannotCreate, {FileProblem::NoPermission, EACCES}};

// The real files, with replacements and renames that fail on demand.
class FlakyFileSystem : public RealFileSystem {
public:
    // Each replaceFile call takes one entry from the front. Once the queue is empty, writes reach
    // the disk again, so three entries fail exactly the next three replacements.
    std::deque<WriteResult> failures;  // returned, in order, instead of writing
    // Counts every call, failed ones included. Tests set it back to zero just before the part they
    // measure.
    int replaceCalls = 0;
    // Makes every rename report a read-only error. This is how a test stops the store from moving
    // a file aside.
    bool renameFails = false;
    // Makes every read report CannotOpen with a permission error, whatever is on disk.
    bool cannotOpen = false;

    // The counter goes up before the queue is checked, so injected failures are counted as well.
    WriteResult replaceFile(const std::string& path, std::string_view bytes) override {
        ++replaceCalls;
        if (!failures.empty()) {
            WriteResult result = failures.front();
            failures.pop_front();
            return result;
        }
        return RealFileSystem::replaceFile(path, bytes);
    }
    FileError renameFile(const std::string& from, const std::string& to) override {
        if (renameFails) return {FileProblem::ReadOnly, EROFS};
        return RealFileSystem::renameFile(from, to);
    }
    ReadResult readFile(const std::string& path, std::size_t maxBytes) const override {
        if (cannotOpen) return {ReadResult::CannotOpen, {}, {FileProblem::NoPermission, EACCES}};
        return RealFileSystem::readFile(path, maxBytes);
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Members are built in declaration order, so folder and files exist before store is constructed
// from them. writeError and readError are the CP932 headings that prompt texts must start with.
struct StoreTest : ::testing::Test {
    TempFolder folder;
    FlakyFileSystem files;
    ScriptedPrompts prompts;
    MonthStore store{files, prompts, folder.dir()};
    const std::string writeError = cp932::literal("メモデータ書き込みエラー");
    const std::string readError = cp932::literal("メモデータ読み込みエラー");

    // Ignores the load outcome. Tests use it to see what is currently on disk.
    MonthModel loaded(int year, int month, bool mondayStart = false) {
        MonthModel m = built(year, month, mondayStart);
        store.loadMonth(m);
        return m;
    }
    // A May 2024 file holding "kept" on the 10th.
    std::string existingMayFile() {
        // Saves through the store itself, so the file holds whatever the store writes. The
        // returned bytes let a test show later that the file was left untouched.
        MonthModel may = built(2024, 5);
        writeMemo(may, 10, "kept");
        EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
        return folder.get("202405.wmd");
    }
};

// Covers the outcomes of saveMonth in order: not dirty; dirty but empty (no file is created and
// the month stays dirty); a colour alone (the file is written and dirty is cleared); emptied again
// (the existing file is rewritten).
TEST_F(StoreTest, WritesOnlyWhenDirtyAndSomethingIsThere) {
    MonthModel may = built(2024, 5);
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::NotDirty);
    may.dirty = true;
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::NothingToWrite);
    EXPECT_FALSE(folder.has("202405.wmd")) << "no file for a month that never held anything";
    EXPECT_TRUE(may.dirty);

    // A colour alone is something to keep.
    may.memos[3][2].hasBackColor = 1;
    may.memos[3][2].backColor = rgb(1, 2, 3);
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_FALSE(may.dirty);
    EXPECT_EQ(loaded(2024, 5).memos[3][2].hasBackColor, 1);

    // Emptied again: the existing file is rewritten empty, not left or deleted.
    may.memos[3][2].hasBackColor = 0;
    may.dirty = true;
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    ASSERT_TRUE(folder.has("202405.wmd"));
    EXPECT_EQ(loaded(2024, 5).memos[3][2].hasBackColor, 0);
}

// Passing true as the second argument still writes the file but leaves dirty set.
TEST_F(StoreTest, TheArrowToolBetweenItsClicksKeepsTheMonthUnsaved) {
    MonthModel may = built(2024, 5);
    writeMemo(may, 3, "trip");
    EXPECT_EQ(store.saveMonth(may, true), SaveOutcome::Written);
    EXPECT_TRUE(may.dirty);
    EXPECT_EQ(memoOf(loaded(2024, 5), 3), "trip");
}

// A load replaces memo text, clears selection and sets arrowDataLoaded, but keeps the caller's
// dirty flag. A missing file gives NoFile, clears arrowDataLoaded and shows no box.
TEST_F(StoreTest, LoadReplacesTheMemoDataAndLeavesDirtyAlone) {
    existingMayFile();
    MonthModel may = built(2024, 5);
    writeMemo(may, 20, "typed before the load");
    may.memos[0][1].selected = 1;
    may.dirty = true;
    EXPECT_EQ(store.loadMonth(may), LoadOutcome::Loaded);
    EXPECT_EQ(memoOf(may, 10), "kept");
    EXPECT_EQ(memoOf(may, 20), "");
    EXPECT_EQ(may.memos[0][1].selected, 0);
    EXPECT_TRUE(may.dirty);
    EXPECT_TRUE(may.arrowDataLoaded);

    MonthModel june = built(2024, 6);
    june.arrowDataLoaded = true;
    EXPECT_EQ(store.loadMonth(june), LoadOutcome::NoFile);
    EXPECT_FALSE(june.arrowDataLoaded);
    EXPECT_TRUE(prompts.asked.empty());
}

// One queued failure followed by Retry means two replaceFile calls: the one that failed and the
// repeat that succeeds. The single box must use the error icon, offer abort and retry, and give
// the heading, the full path and the cause.
TEST_F(StoreTest, AWriteErrorAsksAbortOrRetryWithTheFileAndTheCause) {
    const std::string before = existingMayFile();
    MonthModel may = loaded(2024, 5);
    writeMemo(may, 11, "new");

    // Retry writes again from the start.
    files.failures = {kDiskFull};
    prompts.then(Answer::Retry);
    // Reset after existingMayFile and the loads, so only this save's calls are counted.
    files.replaceCalls = 0;
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_EQ(files.replaceCalls, 2);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].icon, MessageIcon::Error);
    EXPECT_EQ(prompts.asked[0].buttons, Buttons::AbortRetry);
    EXPECT_TRUE(prompts.asked[0].text.starts_with(writeError));
    EXPECT_TRUE(contains(prompts.asked[0].text, folder.file("202405.wmd"))) << "names the file";
    EXPECT_TRUE(contains(prompts.asked[0].text, cp932::literal("ディスクの空き容量が足りません"))) << "says why";
    EXPECT_EQ(memoOf(loaded(2024, 5), 11), "new");
    EXPECT_FALSE(store.lastSaveFailed());

    // Abort gives up this save, never the text: the month stays dirty, and
    // the next save writes what was typed.
    const std::string written = folder.get("202405.wmd");
    writeMemo(may, 12, "kept after abort");
    files.failures = {kNoPermission};
    prompts.then(Answer::Abort);
    // After Abort the save returns Failed and the file keeps its earlier bytes. lastFailure keeps
    // the path and cause until a later save succeeds. The queue is empty by then, so that later
    // save writes normally.
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Failed);
    EXPECT_EQ(folder.get("202405.wmd"), written);
    EXPECT_TRUE(may.dirty);
    EXPECT_TRUE(store.lastSaveFailed());
    EXPECT_EQ(store.lastFailure().path, folder.file("202405.wmd"));
    EXPECT_EQ(store.lastFailure().cause, describeFileError({FileProblem::NoPermission, EACCES}));
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_EQ(memoOf(loaded(2024, 5), 12), "kept after abort");
    // Shows that the retried save really did change the file.
    EXPECT_NE(written, before);
}

// askAbortRetryIgnore adds a third button and puts the given text into the box. Ignore returns
// WentOnWithout, writes nothing and keeps the month dirty.
TEST_F(StoreTest, ClosingMayGoOnWithoutTheFileAndTheMonthStaysDirty) {
    MonthModel may = built(2024, 5);
    writeMemo(may, 1, "typed");
    files.failures = {kDiskFull};
    prompts.then(Answer::Ignore);
    const std::string ignoreMeans = cp932::literal("退避コピーに残して終了します。");
    EXPECT_EQ(store.saveMonth(may, false, OnSaveFailure::askAbortRetryIgnore(ignoreMeans)), SaveOutcome::WentOnWithout);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].buttons, Buttons::AbortRetryIgnore);
    EXPECT_TRUE(contains(prompts.asked[0].text, ignoreMeans));
    EXPECT_TRUE(may.dirty);
    EXPECT_FALSE(folder.has("202405.wmd"));
}

// saveOnIdle never shows a box. After a failure it holds off while the month is unchanged. An
// explicit saveMonth with report() tries again, and so does the idle save once a memo changes.
TEST_F(StoreTest, TheSaveOnIdleAsksNothingAndHoldsAnUnchangedFailure) {
    MonthModel may = built(2024, 5);
    writeMemo(may, 1, "first");
    // One entry each for the three attempts that reach replaceFile: the first idle save, the
    // explicit save and the idle save after "second". The fourth attempt writes to the disk.
    files.failures = {kNoPermission, kNoPermission, kNoPermission};
    EXPECT_EQ(store.saveOnIdle(may, false), SaveOutcome::Failed);
    EXPECT_TRUE(prompts.asked.empty()) << "the window shows it in its bar";
    EXPECT_TRUE(may.dirty);
    EXPECT_TRUE(store.lastSaveFailed());

    // Idle moments pass without trying the same save again...
    files.replaceCalls = 0;
    EXPECT_EQ(store.saveOnIdle(may, false), SaveOutcome::HeldAfterFailure);
    EXPECT_EQ(store.saveOnIdle(may, false), SaveOutcome::HeldAfterFailure);
    EXPECT_EQ(files.replaceCalls, 0);
    // ...a retry tries, and so does the idle save once the month changed.
    EXPECT_EQ(store.saveMonth(may, false, OnSaveFailure::report()), SaveOutcome::Failed);
    writeMemo(may, 2, "second");
    EXPECT_EQ(store.saveOnIdle(may, false), SaveOutcome::Failed);
    // Two calls: the explicit save and the idle save after the change. Neither HeldAfterFailure
    // touched the file.
    EXPECT_EQ(files.replaceCalls, 2);
    EXPECT_TRUE(prompts.asked.empty());
    // Once the file can be written again, everything lands.
    writeMemo(may, 3, "third");
    EXPECT_EQ(store.saveOnIdle(may, false), SaveOutcome::Written);
    EXPECT_FALSE(store.lastSaveFailed());
    MonthModel back = loaded(2024, 5);
    EXPECT_EQ(memoOf(back, 1) + memoOf(back, 2) + memoOf(back, 3), "firstsecondthird");
}

// A memo one byte over kMaxMemoBytes cannot be encoded, and this is reported through the same
// abort/retry box as a disk error. Retry meets the same memo and asks again, which gives two
// boxes, and the file keeps its earlier bytes.
TEST_F(StoreTest, AMemoTooLongForItsLengthIsAWriteErrorAndTheFileStays) {
    const std::string before = existingMayFile();
    MonthModel may = loaded(2024, 5);
    writeMemo(may, 4, std::string(kMaxMemoBytes + 1, 'x'));
    prompts.then(Answer::Retry);
    prompts.then(Answer::Abort);
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Failed);
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_TRUE(prompts.asked[1].text.starts_with(writeError));
    EXPECT_EQ(folder.get("202405.wmd"), before);
    EXPECT_TRUE(may.dirty);
}

// The program dies after the new file is on the disk, before it is renamed.
struct CrashBeforeRename : RealFileSystem {
    struct Died {};
    // Throwing rather than returning leaves saveMonth at the commit step, so nothing after it in
    // the save runs.
    int commitReplacement(const std::string&, const std::string&) override { throw Died{}; }
};

// After the simulated death, the file on disk and what loads from it are still the earlier
// version.
TEST_F(StoreTest, DyingBetweenWriteAndRenameLeavesTheOldFile) {
    const std::string before = existingMayFile();
    CrashBeforeRename dying;
    MonthStore doomed(dying, prompts, folder.dir());
    MonthModel may = loaded(2024, 5);
    writeMemo(may, 10, "half written");
    EXPECT_THROW(doomed.saveMonth(may, false), CrashBeforeRename::Died);

    EXPECT_EQ(folder.get("202405.wmd"), before);
    EXPECT_EQ(memoOf(loaded(2024, 5), 10), "kept");
}

// The saved mark turns a built holiday into a working day. Cutting the last 3 bytes makes the file
// end early. A retry only succeeds if the file is read again from its first byte.
TEST_F(StoreTest, AReadErrorAsksAndRetryReadsAgainFromTheStart) {
    // May 2024: a working-day mark on Sunday the 5th (Children's Day), then the file ends early.
    MonthModel may = built(2024, 5);
    writeMemo(may, 10, "kept");
    int col = 0, week = 0;
    may.cellOfDay(5, col, week);
    // Makes sure the 5th is a holiday as built, so that a holiday of 0 after the load can only
    // come from the mark in the file.
    ASSERT_EQ(may.cells[col][week].holiday, 1);
    may.marks[col][week].weekdayMark = 1;
    ASSERT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    const std::string whole = folder.get("202405.wmd");
    folder.put("202405.wmd", whole.substr(0, whole.size() - 3));

    prompts.then(Answer::Retry);
    // Runs before the scripted answer is returned, so the file is whole again by the time Retry
    // reads it.
    prompts.beforeAnswer = [&] {
        if (prompts.asked.size() == 1) folder.put("202405.wmd", whole);
    };
    MonthModel retried = built(2024, 5);
    EXPECT_EQ(store.loadMonth(retried), LoadOutcome::Loaded);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].icon, MessageIcon::Error);
    EXPECT_EQ(prompts.asked[0].buttons, Buttons::AbortRetry);
    // The box names the file and why it cannot be read.
    EXPECT_TRUE(prompts.asked[0].text.starts_with(readError));
    EXPECT_NE(prompts.asked[0].text.find(folder.file("202405.wmd")), std::string::npos);
    EXPECT_NE(prompts.asked[0].text.find(cp932::literal("途中で終わっています")), std::string::npos);
    EXPECT_EQ(memoOf(retried, 10), "kept");
    EXPECT_EQ(retried.cells[col][week].holiday, 0);

    // Abort: an empty month, its holidays as built (no half-applied marks).
    prompts.beforeAnswer = nullptr;
    folder.put("202405.wmd", whole.substr(0, whole.size() - 3));
    prompts.then(Answer::Abort);
    MonthModel abandoned = built(2024, 5);
    abandoned.arrowDataLoaded = true;
    EXPECT_EQ(store.loadMonth(abandoned), LoadOutcome::ReadErrorAbandoned);
    EXPECT_EQ(memoOf(abandoned, 10), "");
    EXPECT_EQ(abandoned.marks[col][week].weekdayMark, 0);
    const MonthModel fresh = built(2024, 5);
    // Rows of cells are numbered from 1 to kWeeks, and every cell's holiday must equal a freshly
    // built month's.
    for (int c = 0; c < kColumns; ++c)
        for (int w = 1; w <= kWeeks; ++w) EXPECT_EQ(abandoned.cells[c][w].holiday, fresh.cells[c][w].holiday);
    EXPECT_FALSE(abandoned.arrowDataLoaded);
}

// A file that cannot be opened gives CannotOpen and an empty month, with no box.
TEST_F(StoreTest, AFileThatCannotBeOpenedIsReportedWithAnEmptyMonth) {
    existingMayFile();
    files.cannotOpen = true;
    MonthModel may = built(2024, 5);
    EXPECT_EQ(store.loadMonth(may), LoadOutcome::CannotOpen);
    EXPECT_EQ(memoOf(may, 10), "");
    EXPECT_TRUE(prompts.asked.empty());
}

// The file is cut to its first 30 bytes so the load fails, and Abort leaves an empty month. The
// first save moves the bad file to ".unreadable". On the second pass that name is taken, so the
// bad file goes to ".unreadable2".
TEST_F(StoreTest, AFileThatFailedToLoadIsMovedAsideBeforeItIsOverwritten) {
    const std::string original = existingMayFile().substr(0, 30);
    for (const char* aside : {"202405.wmd.unreadable", "202405.wmd.unreadable2"}) {
        SCOPED_TRACE(aside);
        // Cleared on each pass, so the count of one box refers only to this pass's read error.
        prompts.asked.clear();
        folder.put("202405.wmd", original);
        prompts.then(Answer::Abort);
        MonthModel may = loaded(2024, 5);
        writeMemo(may, 20, "typed after the failure");
        EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);

        EXPECT_EQ(folder.get(aside), original);
        ASSERT_EQ(prompts.asked.size(), 1u) << "the read error only: the move is told without a box";
        const std::optional<std::string> notice = store.takeNotice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(contains(*notice, aside)) << "the notice names the new file";
        EXPECT_FALSE(store.takeNotice()) << "told once";
        EXPECT_EQ(memoOf(loaded(2024, 5), 20), "typed after the failure");

        // Once moved, later saves write normally.
        writeMemo(may, 21, "more");
        EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
        EXPECT_FALSE(store.takeNotice());
    }
}

// Two Abort answers are queued: the first for the read error during the load, the second for the
// write error raised when the move aside fails. The save stops instead of writing over the file it
// could not move.
TEST_F(StoreTest, AnUnreadableFileThatCannotBeMovedIsNotOverwritten) {
    const std::string original = existingMayFile().substr(0, 30);
    folder.put("202405.wmd", original);
    prompts.then(Answer::Abort);
    MonthModel may = loaded(2024, 5);
    writeMemo(may, 20, "typed");
    files.renameFails = true;
    prompts.then(Answer::Abort);
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Failed);
    EXPECT_TRUE(prompts.asked.back().text.starts_with(writeError));
    EXPECT_TRUE(contains(store.lastFailure().cause, describeFileError({FileProblem::ReadOnly, EROFS})));
    EXPECT_EQ(folder.get("202405.wmd"), original);
    EXPECT_TRUE(may.dirty);
}

// Whatever lies where the month file should be, the load ends at once with an
// empty month, and the first save moves it aside instead of writing into it.
TEST_F(StoreTest, WhatIsNoMonthFileIsNotReadAndMovedAsideBeforeTheFirstSave) {
    // Each case puts something at the month's path that is not a readable month file. A pipe has
    // no writer to open against. The link leads to a device without end. A folder cannot be read
    // as a file. The last case is one byte longer than kMaxMonthFileBytes.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a file larger than any month", [](const std::string& path) {
             // Writes 4 bytes, then resize_file stretches the file past the size limit without
             // writing the rest.
             std::ofstream(path, std::ios::binary) << std::string(4, '\0');
             std::filesystem::resize_file(path, kMaxMonthFileBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder and store for each case, so a ".unreadable" left by one case cannot
        // change the name the next case gets.
        TempFolder place;
        MonthStore local(files, prompts, place.dir());
        const std::string path = place.file("202405.wmd");
        c.make(path);
        MonthModel may = built(2024, 5);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(local.loadMonth(may), LoadOutcome::CannotOpen);
        // The one-second bound fails a load that waits on the pipe or keeps reading through the
        // link.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_FALSE(local.lastLoadProblem().empty());
        EXPECT_TRUE(prompts.asked.empty());

        writeMemo(may, 8, "typed");
        EXPECT_EQ(local.saveMonth(may, false), SaveOutcome::Written);
        // symlink_status checks the moved entry itself without following it, which matters for the
        // link case.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".unreadable")));
        EXPECT_TRUE(local.takeNotice());
        MonthModel back = built(2024, 5);
        EXPECT_EQ(local.loadMonth(back), LoadOutcome::Loaded);
        EXPECT_EQ(memoOf(back, 8), "typed");
    }
}

// Another writer's version of the month, put in place as sync tools do: a
// new file renamed over the old one.
void replaceFromOutside(const TempFolder& folder, const std::string& name, const MonthModel& month) {
    // The encoded month is written under a sibling name and then renamed over the month's file.
    // The file under the month's name is therefore replaced by a new file, never written in place.
    folder.put(name + ".incoming", *encodeMonthFile(month));
    std::filesystem::rename(folder.file(name + ".incoming"), folder.file(name));
}

// A dirty month whose content matches the file counts as saved with no replaceFile call. This
// holds for the arrow-tool idle saves too, which keep dirty set. A real change costs exactly one
// write.
TEST_F(StoreTest, ASaveWithNothingNewWritesNothing) {
    existingMayFile();
    MonthModel may = loaded(2024, 5);
    files.replaceCalls = 0;
    may.dirty = true;  // the editor was opened and closed: nothing typed
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_FALSE(may.dirty);
    // The arrow tool keeps the month counted as unsaved: still no write.
    for (int i = 0; i < 3; ++i) {
        may.dirty = true;
        EXPECT_EQ(store.saveOnIdle(may, true), SaveOutcome::Written);
        EXPECT_TRUE(may.dirty);
    }
    EXPECT_EQ(files.replaceCalls, 0);
    writeMemo(may, 11, "new");
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_EQ(files.replaceCalls, 1);
}

// The month changed here and there: the save merges day by day.
TEST_F(StoreTest, AFileReplacedFromOutsideIsMergedIntoTheNextSave) {
    existingMayFile();  // "kept" on the 10th
    MonthModel may = loaded(2024, 5);
    EXPECT_EQ(store.outsideChange(may), OutsideChange::None);

    MonthModel elsewhere = loaded(2024, 5);
    writeMemo(elsewhere, 3, "from the other PC");
    writeMemo(elsewhere, 10, "kept, changed there");
    replaceFromOutside(folder, "202405.wmd", elsewhere);
    EXPECT_EQ(store.outsideChange(may), OutsideChange::Changed);

    writeMemo(may, 10, "kept, changed here");
    writeMemo(may, 20, "typed here");
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    const MonthModel file = loaded(2024, 5);
    EXPECT_EQ(memoOf(file, 3), "from the other PC");
    EXPECT_EQ(memoOf(file, 20), "typed here");
    EXPECT_EQ(memoOf(file, 10), "kept, changed there\r\n" + memoJoinLine() + "\r\nkept, changed here");
    EXPECT_EQ(memoOf(may, 3), "from the other PC") << "the month shown holds what was saved";
    const std::optional<MergeNotice> merge = store.takeMerge();
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->month, 5);
    ASSERT_EQ(merge->report.joined.size(), 1u);
    EXPECT_EQ(merge->report.joined[0].day, 10);
    EXPECT_FALSE(store.takeMerge());

    // Their version is what the month grew from now: the next save joins nothing twice.
    writeMemo(may, 21, "more");
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_FALSE(store.takeMerge());
    EXPECT_EQ(memoOf(loaded(2024, 5), 10), memoOf(file, 10));
}

// Two stores on one folder stand for two copies of the program.
TEST_F(StoreTest, TwoWritersOnOneFolderKeepEachOthersDays) {
    existingMayFile();
    MonthStore other(files, prompts, folder.dir());
    MonthModel here = loaded(2024, 5);
    MonthModel there = built(2024, 5);
    other.loadMonth(there);
    for (int round = 0; round < 3; ++round) {
        writeMemo(here, 1 + round, "here " + std::to_string(round));
        EXPECT_EQ(store.saveMonth(here, false), SaveOutcome::Written);
        writeMemo(there, 11 + round, "there " + std::to_string(round));
        EXPECT_EQ(other.saveMonth(there, false), SaveOutcome::Written);
    }
    const MonthModel file = loaded(2024, 5);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(memoOf(file, 1 + round), "here " + std::to_string(round));
        EXPECT_EQ(memoOf(file, 11 + round), "there " + std::to_string(round));
    }
    EXPECT_EQ(memoOf(file, 10), "kept");
}

// reloadQuietly takes the outside memos but keeps this model's selection, and outsideChange then
// reports None. A second rename of the same bytes also reports None, and a dirty save afterwards
// writes nothing and asks nothing.
TEST_F(StoreTest, TheOutsideVersionIsLoadedQuietlyAndATouchIsNoChange) {
    existingMayFile();
    MonthModel may = loaded(2024, 5);
    may.memos[2][3].selected = 1;
    MonthModel elsewhere = loaded(2024, 5);
    writeMemo(elsewhere, 4, "theirs");
    replaceFromOutside(folder, "202405.wmd", elsewhere);
    ASSERT_EQ(store.outsideChange(may), OutsideChange::Changed);
    EXPECT_TRUE(store.reloadQuietly(may));
    EXPECT_EQ(memoOf(may, 4), "theirs");
    EXPECT_EQ(may.memos[2][3].selected, 1) << "the selection is the user's";
    EXPECT_EQ(store.outsideChange(may), OutsideChange::None);

    // The same bytes written again (a sync tool's second pass): nothing new.
    replaceFromOutside(folder, "202405.wmd", elsewhere);
    files.replaceCalls = 0;
    EXPECT_EQ(store.outsideChange(may), OutsideChange::None);
    may.dirty = true;
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_EQ(files.replaceCalls, 0);
    EXPECT_TRUE(prompts.asked.empty());
}

// A deleted file reports Gone until acceptGone. The next save writes the whole shown month, so
// "kept" survives. A half file from outside reports Unreadable. reloadQuietly refuses it and keeps
// the shown memos, and the save moves the half file to ".unreadable" with a notice and no box.
TEST_F(StoreTest, AFileDeletedOrSpoiledOutsideLosesNothingShown) {
    existingMayFile();
    MonthModel may = loaded(2024, 5);
    std::filesystem::remove(folder.file("202405.wmd"));
    EXPECT_EQ(store.outsideChange(may), OutsideChange::Gone);
    store.acceptGone(may);
    EXPECT_EQ(store.outsideChange(may), OutsideChange::None);
    writeMemo(may, 12, "still here");
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_EQ(memoOf(loaded(2024, 5), 10), "kept");

    // Half a file from outside: kept aside, not merged, not overwritten.
    MonthModel shown = loaded(2024, 5);
    const std::string whole = folder.get("202405.wmd");
    folder.put("202405.wmd.incoming", whole.substr(0, 20));
    std::filesystem::rename(folder.file("202405.wmd.incoming"), folder.file("202405.wmd"));
    EXPECT_EQ(store.outsideChange(shown), OutsideChange::Unreadable);
    EXPECT_FALSE(store.reloadQuietly(shown));
    EXPECT_EQ(memoOf(shown, 12), "still here");
    writeMemo(shown, 13, "typed");
    EXPECT_EQ(store.saveMonth(shown, false), SaveOutcome::Written);
    EXPECT_EQ(folder.get("202405.wmd.unreadable"), whole.substr(0, 20));
    EXPECT_TRUE(store.takeNotice());
    EXPECT_EQ(memoOf(loaded(2024, 5), 13), "typed");
    EXPECT_TRUE(prompts.asked.empty());
}

// Each side's day-10 memo is kMaxMemoBytes/2 + 10 bytes plus a short suffix, so the two together
// already pass kMaxMemoBytes by more than 20 before the join line is added. Because they cannot be
// joined, our text is written and their whole file is kept as ".unmerged", with a notice naming
// it.
TEST_F(StoreTest, TheirWholeVersionStaysBesideTheFileWhenTwoMemosCannotBeJoined) {
    existingMayFile();
    MonthModel may = loaded(2024, 5);
    MonthModel elsewhere = loaded(2024, 5);
    const std::string half(kMaxMemoBytes / 2 + 10, 'a');
    writeMemo(elsewhere, 10, half + "theirs");
    replaceFromOutside(folder, "202405.wmd", elsewhere);
    const std::string theirs = folder.get("202405.wmd");
    writeMemo(may, 10, half + "mine");
    EXPECT_EQ(store.saveMonth(may, false), SaveOutcome::Written);
    EXPECT_EQ(folder.get("202405.wmd.unmerged"), theirs);
    EXPECT_EQ(memoOf(loaded(2024, 5), 10), half + "mine");
    const std::optional<std::string> notice = store.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(contains(*notice, "202405.wmd.unmerged"));
}

}  // namespace
}  // namespace kelmora
