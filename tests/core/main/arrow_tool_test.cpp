// The arrow tool without a window: clicks on days, the arrows it lays and
// deletes across one or two months, checked in the month files, and what
// happens when a month cannot be saved on the way.

#include "main/arrow_tool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "main/file_system.h"
#include "main/month_store.h"
#include "support/arrow_digits.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kelmora {
namespace {

using testing::arrowDigits;
using testing::arrowDigitsOnDisk;
using testing::marked;
using testing::ScriptedPrompts;
using testing::TempFolder;

// The real files, except the month files named here, which cannot be created.
class RefusingFileSystem : public RealFileSystem {
public:
    // Month file names to refuse, matched against the end of the path. The tests fill this only
    // after their setup has been saved, so the earlier saves go through.
    std::set<std::string> refused;  // e.g. "202412.wmd"
    // A path ending in any refused name fails as CannotCreate with NoPermission, and nothing is
    // written. Every other path goes to the real write.
    WriteResult replaceFile(const std::string& path, std::string_view bytes) override {
        for (const std::string& name : refused)
            if (path.ends_with(name)) return {WriteStatus::CannotCreate, {FileProblem::NoPermission}};
        return RealFileSystem::replaceFile(path, bytes);
    }
};

// The shown month and the tool, changing months as the calendar window does:
// save, build, load.
class Calendar : public ArrowMonths {
public:
    // Only the week layout is chosen here; open sets the year and month later.
    explicit Calendar(Layout layout) { month_.mondayStart = layout == MondayFirst; }

    TempFolder folder;
    RefusingFileSystem files;
    ScriptedPrompts prompts;
    // Declared after folder, files and prompts, which it is built from. Members are initialized in
    // declaration order, so moving this line above them would hand it unbuilt objects.
    MonthStore store{files, prompts, folder.dir()};
    ArrowTool tool;

    // The step runner reads and changes this one model. No second month is kept in memory, so
    // switching months replaces its contents.
    MonthModel& shown() override { return month_; }
    // The window asks Abort/Retry; the answer here is always Abort.
    bool save() { return savedToFile(store.saveMonth(month_, tool.busy(), OnSaveFailure::report())); }
    // A failed save returns false before show runs, so the shown month and its unsaved changes
    // stay in place; the last test relies on this.
    bool move(int delta) override { return save() && show(delta); }
    // Changes months even when nothing was saved; whatever the model held is replaced by the
    // loaded month.
    void moveWithoutSaving(int delta) override { show(delta); }

    // Sets the month, rebuilds the model for it and loads its file. It saves nothing, so unsaved
    // changes in the shown month are overwritten; use go when they must be kept.
    void open(int year, int month) {
        month_.year = static_cast<std::uint16_t>(year);
        month_.month = static_cast<std::uint16_t>(month);
        EXPECT_TRUE(month_.buildMonth());
        store.loadMonth(month_);
    }
    // Saves the shown month, expecting success, before opening another. The tests also call it to
    // flush the shown month to disk before reading files.
    void go(int year, int month) {
        EXPECT_TRUE(save());
        open(year, month);
    }

    // Shows the day's month and clicks the day's memo cell; a click that
    // completes the arrow lays it.
    ArrowClick clickDay(const Date& date) {
        // A day outside the shown month first saves the shown month and opens the day's month. For
        // example, choosing 28 December and then 3 January saves December while the tool is still
        // busy.
        if (date.year != month_.year || date.month != month_.month) go(date.year, date.month);
        int col = 0, week = 0;
        // Fills col and week with the day's cell; the click then goes to that week's memo row.
        month_.cellOfDay(date.day, col, week);
        return clickCell(col, MonthModel::memoRow(week));
    }
    ArrowClick clickCell(int col, int row) {
        const ArrowClick click = tool.click(month_, col, row);
        if (click.outcome == ArrowClick::LastChosen) {
            // tooLong is kept for the checks, and the steps are run whether or not the span was
            // refused.
            const ArrowPlan plan = tool.createArrow(month_);
            tooLong = plan.tooLong;
            // Runs the steps against this calendar, which may page to the other month through move
            // and save on the way; the outcome is kept for the checks.
            result = runArrowSteps(plan.steps, *this);
            // Returns the tool to idle, so the next click starts a new arrow.
            tool.reset();
        }
        return click;
    }
    // Arms the tool and clicks both days. On failure the ASSERTs end only this helper, so callers
    // carry on and fail in their own checks.
    void lay(const Date& first, const Date& last) {
        tool.arm();
        clickDay(first);
        ASSERT_EQ(clickDay(last).outcome, ArrowClick::LastChosen);
        ASSERT_TRUE(result.complete);
    }
    // Deletion needs no arming: the steps come from the clicked cell alone, and they run like a
    // laying's, paging months if the arrow crosses one.
    void deleteFrom(const Date& date) {
        if (date.year != month_.year || date.month != month_.month) go(date.year, date.month);
        int col = 0, week = 0;
        month_.cellOfDay(date.day, col, week);
        result = runArrowSteps(arrowDeletionSteps(month_, col, MonthModel::memoRow(week)), *this);
    }

    // Reads the month's file, not the model, so the shown month must be saved first for its
    // changes to appear.
    std::string marksOnDisk(int year, int month) {
        return arrowDigitsOnDisk(folder.dir(), year, month, month_.mondayStart);
    }

    // Set by the last laying; deleteFrom also overwrites result.
    bool tooLong = false;
    ArrowStepsResult result;

private:
    // Moves exactly one month per call, going back for any delta not above zero, and always
    // reports success; move has already caught any failed save.
    bool show(int delta) {
        const YearMonth shown{month_.year, month_.month};
        const YearMonth next = delta > 0 ? shown.next() : shown.previous();
        open(next.year, next.month);
        return true;
    }
    MonthModel month_;
};

// What one month's file is expected to hold afterwards.
struct MonthMarks {
    int year, month;
    std::string digits;
};

TEST(ArrowTool, LaysSpansWithinAMonthAndIntoTheNext) {
    struct Case {
        const char* name;
        Layout layout;
        std::vector<std::pair<Date, Date>> laidBefore;
        Date first, last;
        bool refused;  // more than one month apart
        std::vector<MonthMarks> want;
        // The month left on screen is the month of the day clicked last. For example, it is
        // December when 3 January is clicked before 28 December.
        int shownYear, shownMonth;
    };
    const Case cases[] = {
        {"December into January", SundayFirst, {}, {2024, 12, 28}, {2025, 1, 3}, false,
         {{2024, 12, marked(31, 28, "1222")}, {2025, 1, marked(31, 1, "223")}}, 2025, 1},
        {"the last day clicked first", SundayFirst, {}, {2025, 1, 3}, {2024, 12, 28}, false,
         {{2024, 12, marked(31, 28, "1222")}, {2025, 1, marked(31, 1, "223")}}, 2024, 12},
        {"December into January, weeks from Monday", MondayFirst, {}, {2024, 12, 28}, {2025, 1, 3}, false,
         {{2024, 12, marked(31, 28, "1222")}, {2025, 1, marked(31, 1, "223")}}, 2025, 1},
        {"within a month, the last day first", SundayFirst, {}, {2024, 5, 20}, {2024, 5, 10}, false,
         {{2024, 5, marked(31, 10, "12222222223")}}, 2024, 5},
        {"two days side by side", SundayFirst, {}, {2024, 5, 4}, {2024, 5, 5}, false,
         {{2024, 5, marked(31, 4, "13")}}, 2024, 5},
        {"over days that carry arrows of their own", SundayFirst, {{{2024, 5, 12}, {2024, 5, 14}}},
         {2024, 5, 10}, {2024, 5, 20}, false, {{2024, 5, marked(31, 10, "12222222223")}}, 2024, 5},
        {"ending on the 1st", SundayFirst, {}, {2025, 1, 30}, {2025, 2, 1}, false,
         {{2025, 1, marked(31, 30, "12")}, {2025, 2, marked(28, 1, "3")}}, 2025, 2},
        {"starting on the last day", SundayFirst, {}, {2025, 1, 31}, {2025, 2, 2}, false,
         {{2025, 1, marked(31, 31, "1")}, {2025, 2, marked(28, 1, "23")}}, 2025, 2},
        {"January to March is refused", SundayFirst, {}, {2025, 1, 10}, {2025, 3, 5}, true,
         {{2025, 1, marked(31)}, {2025, 2, marked(28)}, {2025, 3, marked(31)}}, 2025, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calendar calendar(c.layout);
        // Starts in the first day's month, so the first click needs no month change.
        calendar.open(c.first.year, c.first.month);
        // In the over-days case, the expected digits hold only the new 10–20 May arrow, so the
        // arrow on 12–14 May does not survive under it.
        for (const auto& [first, last] : c.laidBefore) calendar.lay(first, last);
        calendar.tool.arm();
        EXPECT_EQ(calendar.clickDay(c.first).outcome, ArrowClick::FirstChosen);
        EXPECT_EQ(calendar.tool.state, ArrowWaitingForLast);
        EXPECT_EQ(calendar.clickDay(c.last).outcome, ArrowClick::LastChosen);
        // A span over more than one month is refused, yet its steps still report complete, and
        // none of its months gets marks.
        EXPECT_EQ(calendar.tooLong, c.refused);
        EXPECT_TRUE(calendar.result.complete);
        EXPECT_EQ(calendar.shown().year, c.shownYear);
        EXPECT_EQ(calendar.shown().month, c.shownMonth);
        calendar.go(c.shownYear, c.shownMonth);  // what the shown month still held in memory
        // Each listed month is read from its file, so both halves of a two-month arrow are checked
        // as saved.
        for (const MonthMarks& m : c.want)
            EXPECT_EQ(calendar.marksOnDisk(m.year, m.month), m.digits) << m.year << "-" << m.month;
    }
}

TEST(ArrowTool, RefusesCellsWithoutADateOrWithAnArrowAndWaitsOnTheSameDay) {
    Calendar calendar(SundayFirst);
    calendar.open(2024, 12);  // 1 December 2024 is a Sunday: 5 weeks, 29 December - 4 January in week 5
    // This arrow on 10–12 December stays throughout, and each case checks afterwards that the
    // shown month still holds only it.
    calendar.lay({2024, 12, 10}, {2024, 12, 12});
    const std::string laid = marked(31, 10, "123");
    struct Click {
        int col, row;
        ArrowClick::Outcome outcome;
        bool alreadyArrow, noDate;
        ArrowToolPhase after;
        bool focusHere;  // the first day clicked takes the focus, refused or not
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
    };
    const Case cases[] = {
        {"first day beside the month", {{5, 10, ArrowClick::Refused, false, true, ArrowIdle, true}}},
        {"first day in the empty sixth week", {{0, 12, ArrowClick::Refused, false, true, ArrowIdle, true}}},
        {"first day on an arrow", {{3, 4, ArrowClick::Refused, true, false, ArrowIdle, true}}},
        {"last day beside the month",
         {{0, 4, ArrowClick::FirstChosen, false, false, ArrowWaitingForLast, true},
          {4, 10, ArrowClick::Refused, false, true, ArrowIdle, false}}},
        {"last day on an arrow",
         {{0, 4, ArrowClick::FirstChosen, false, false, ArrowWaitingForLast, true},
          {4, 4, ArrowClick::Refused, true, false, ArrowIdle, false}}},
        {"the same day twice",
         {{0, 4, ArrowClick::FirstChosen, false, false, ArrowWaitingForLast, true},
          {0, 4, ArrowClick::SameDay, false, false, ArrowWaitingForLast, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same calendar is reused, so each case arms the tool afresh.
        calendar.tool.arm();
        for (const Click& click : c.clicks) {
            // Uses clickCell rather than clickDay, so that cells holding no date of the month can
            // be clicked.
            const ArrowClick got = calendar.clickCell(click.col, click.row);
            EXPECT_EQ(got.outcome, click.outcome);
            EXPECT_EQ(got.refusal.alreadyArrow, click.alreadyArrow);
            EXPECT_EQ(got.refusal.noDate, click.noDate);
            EXPECT_EQ(got.focusHere, click.focusHere);
            EXPECT_EQ(calendar.tool.state, click.after);
        }
        // Leaves the tool idle even when a case ends while waiting for a last day.
        calendar.tool.reset();
        // Refused and same-day clicks change no marks in the shown month.
        EXPECT_EQ(arrowDigits(calendar.shown()), laid);
    }
    // After the same day twice the tool still takes another last day.
    calendar.tool.arm();
    calendar.clickDay({2024, 12, 2});
    calendar.clickDay({2024, 12, 2});
    EXPECT_EQ(calendar.clickDay({2024, 12, 4}).outcome, ArrowClick::LastChosen);
    // The new arrow on 2–4 December sits beside the one on 10–12 December in the shown month's
    // marks.
    EXPECT_EQ(arrowDigits(calendar.shown()), marked(31, 2, "12300000123"));
}

TEST(ArrowTool, DeletesTheWholeArrowFromAnyOfItsDays) {
    struct Case {
        const char* name;
        Layout layout;
        Date first, last;  // the arrow
        Date from;         // where it is deleted
    };
    const Case cases[] = {
        {"first day, runs on into January", SundayFirst, {2024, 12, 28}, {2025, 1, 3}, {2024, 12, 28}},
        {"a middle day in December", SundayFirst, {2024, 12, 28}, {2025, 1, 3}, {2024, 12, 30}},
        {"a middle day in January", SundayFirst, {2024, 12, 28}, {2025, 1, 3}, {2025, 1, 2}},
        {"last day, came from December", SundayFirst, {2024, 12, 28}, {2025, 1, 3}, {2025, 1, 3}},
        // 31 August 2024 is a Saturday, 1 September a Sunday in column 0.
        {"month ends in column 6: a middle day before it", SundayFirst, {2024, 8, 29}, {2024, 9, 3}, {2024, 8, 30}},
        {"month starts in column 0: a middle day after it", SundayFirst, {2024, 8, 29}, {2024, 9, 3}, {2024, 9, 2}},
        {"month starts in column 0: the last day", SundayFirst, {2024, 8, 29}, {2024, 9, 3}, {2024, 9, 3}},
        {"month starts in column 0: the 1st", MondayFirst, {2023, 12, 30}, {2024, 1, 2}, {2024, 1, 1}},
        // February 2026 fills four weeks: its fifth week row is empty.
        {"after a four-week February", SundayFirst, {2026, 2, 27}, {2026, 3, 2}, {2026, 3, 2}},
        {"within a month, a middle day", SundayFirst, {2024, 5, 6}, {2024, 5, 16}, {2024, 5, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calendar calendar(c.layout);
        calendar.open(c.first.year, c.first.month);
        // Arrows of their own around it stay.
        calendar.lay({c.first.year, c.first.month, 1}, {c.first.year, c.first.month, 3});
        // The last month's own arrow sits on the 20th–22nd, so in a one-month case both neighbours
        // share that month.
        calendar.lay({c.last.year, c.last.month, 20}, {c.last.year, c.last.month, 22});
        calendar.lay(c.first, c.last);
        // deleteFrom first goes to the day's month and saves the shown one, so the arrow's other
        // half is on disk before the steps start.
        calendar.deleteFrom(c.from);
        EXPECT_TRUE(calendar.result.complete);
        // The steps end back in the month the deletion started from.
        EXPECT_EQ(calendar.shown().year, c.from.year);
        EXPECT_EQ(calendar.shown().month, c.from.month);
        // Saves what the steps left in the shown month, so both files can be read.
        calendar.go(c.from.year, c.from.month);
        // The expected files hold only the neighbour arrows: the 1st–3rd in the first month and
        // the 20th–22nd in the last.
        std::string firstMonth = marked(daysInMonth(c.first.year, c.first.month), 1, "123");
        std::string lastMonth = marked(daysInMonth(c.last.year, c.last.month), 20, "123");
        if (c.first.month == c.last.month) {
            // When one month holds both neighbours, the 20th–22nd marks are written into the same
            // string at index 19, counting the 1st as index 0, and both checks compare against
            // that string.
            firstMonth.replace(19, 3, "123");
            lastMonth = firstMonth;
        }
        EXPECT_EQ(calendar.marksOnDisk(c.first.year, c.first.month), firstMonth);
        EXPECT_EQ(calendar.marksOnDisk(c.last.year, c.last.month), lastMonth);
    }
}

TEST(ArrowTool, AMonthThatCannotBeSavedStopsTheStepsAndNothingShownIsLost) {
    struct Case {
        const char* name;
        std::string refused;
        bool deleting;
        std::string december, january;  // on disk afterwards
        std::string januaryShown;        // marks of the month shown afterwards
    };
    const Case cases[] = {
        // Laid from January: its half is saved, December's is given up.
        {"laying, December cannot be saved", "202412.wmd", false, marked(31), marked(31, 1, "223"),
         marked(31, 1, "223")},
        // January's own save fails: its half stays shown and unsaved.
        {"laying, January cannot be saved", "202501.wmd", false, marked(31), marked(31), marked(31, 1, "223")},
        {"deleting, December cannot be saved", "202412.wmd", true, marked(31, 28, "1222"), marked(31),
         marked(31)},
        {"deleting, January cannot be saved", "202501.wmd", true, marked(31, 28, "1222"), marked(31, 1, "223"),
         marked(31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calendar calendar(SundayFirst);
        // Each case starts in December with the 28 December – 3 January arrow either fully laid or
        // only begun, with 28 December chosen.
        calendar.open(2024, 12);
        if (c.deleting) {
            calendar.lay({2024, 12, 28}, {2025, 1, 3});
        } else {
            calendar.tool.arm();
            calendar.clickDay({2024, 12, 28});
        }
        // Moves to January with a save that succeeds; from here on the steps start from January.
        calendar.go(2025, 1);
        // Something typed in January that was not saved yet.
        calendar.shown().memos[0][3].text = "typed";
        // Marks January as changed, so a lost save would show up as the typed memo vanishing.
        calendar.shown().dirty = true;
        // Refusal starts only now, after the setup saves have gone through.
        calendar.files.refused = {c.refused};
        if (c.deleting) calendar.deleteFrom({2025, 1, 2});
        else calendar.clickDay({2025, 1, 3});
        // In all four cases the steps stop before finishing, and January stays on screen, dirty
        // and holding the typed memo; only its marks differ.
        EXPECT_FALSE(calendar.result.complete);
        EXPECT_EQ(calendar.result.missedMonth, -1);
        EXPECT_EQ(calendar.shown().month, 1);
        EXPECT_TRUE(calendar.shown().dirty);
        EXPECT_EQ(calendar.shown().memos[0][3].text, "typed");
        EXPECT_EQ(arrowDigits(calendar.shown()), c.januaryShown);
        // The disk is read without saving January first, so the files show only what the steps
        // themselves saved.
        EXPECT_EQ(calendar.marksOnDisk(2024, 12), c.december);
        EXPECT_EQ(calendar.marksOnDisk(2025, 1), c.january);
    }
}

}  // namespace
}  // namespace kelmora
