/*
 * Tests the export of month files to iCalendar text. memoEvents turns memo days into one event per
 * memo plus one per arrow span. exportCalendar reads the month files of a range, plus one month
 * past each end so arrows crossing an edge stay whole, and writes the VCALENDAR text with UIDs.
 * universalTimeOf converts the stamp through the zone rules, and writeExportFile writes the text
 * or returns a cause. Each file test first writes month files through putMonth and shares kStamp
 * as the DTSTAMP.
 */
#include "export/calendar_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/built_month.h"
#include "export/export_file.h"
#include "export/memo_events.h"
#include "main/cp932.h"
#include "main/month_file_format.h"
#include "support/temp_folder.h"

namespace kelmora {
namespace {

using testing::built;
using testing::TempFolder;

// A day of a month file in these tests: its memo (UTF-8) and arrow byte.
struct Put {
    int day;
    std::string text;
    // Defaults to NoArrow, so a day given only a memo carries no arrow mark.
    std::uint8_t arrow = NoArrow;
};

// The memo lands in whatever column and week cellOfDay gives for the layout, so a Monday-first
// file puts a day in a different cell than a Sunday-first one. The file is saved under the name
// the tests read back, as 202502.wmd for February 2025.
void putMonth(const TempFolder& folder, int year, int month, const std::vector<Put>& days, Layout layout = SundayFirst) {
    MonthModel m = built(year, month, layout);
    for (const Put& p : days) {
        int col = 0, week = 0;
        m.cellOfDay(p.day, col, week);
        m.memos[col][week].text = cp932::literal(p.text);
        m.memos[col][week].arrow = p.arrow;
    }
    folder.put(monthFileName("", year, month), encodeMonthFile(m).value());
}

// The expected DTSTAMP 20240601T030405Z repeats these fields unchanged, so exportCalendar writes
// the stamp as it is passed in.
const LocalTime kStamp{Date{2024, 6, 1}, 3, 4, 5};

// --- memo events --------------------------------------------------------------

TEST(MemoEvents, AMemoGivesItsFirstLineAndTheWholeMemo) {
    // The second case shows the summary is the first line with non-blank text, trimmed of ASCII
    // and full-width spaces. The description keeps the leading blank line but drops the trailing
    // empty ones.
    const struct {
        const char* text;
        const char* summary;  // nullptr: no event
        const char* description;
    } cases[] = {
        {"会議\r\n資料を準備する", "会議", "会議\r\n資料を準備する"},
        {"\r\n　買い物 \r\n牛乳\r\n\r\n", "買い物", "\r\n　買い物 \r\n牛乳"},  // blank first line, blanks after
        {" 　\r\n\t", nullptr, nullptr},                                       // blanks only
    };
    for (const auto& c : cases) {
        const Date day{2024, 5, 8};
        // The range is just the memo's own day, so each case gives at most one memo event.
        const std::vector<MemoEvent> events = memoEvents({MemoDay{day, c.text, NoArrow}}, day, day);
        if (!c.summary) {
            EXPECT_TRUE(events.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << c.text;
        EXPECT_EQ(events[0], (MemoEvent{EventKind::Memo, day, day, c.summary, c.description}));
    }
    // Only the range's days give memo events.
    EXPECT_TRUE(memoEvents({MemoDay{Date{2024, 4, 30}, "x", NoArrow}}, Date{2024, 5, 1}, Date{2024, 5, 31}).empty());
}

// The arrow days of December 2024 and January 2025 in the span cases below.
struct Mark {
    Date date;
    std::uint8_t arrow;
    // Empty by default, so the through days of a span carry no memo.
    const char* text = "";
};

struct Span {
    Date first, last;
    const char* summary;
};

TEST(MemoEvents, ArrowSpans) {
    const Date dec1{2024, 12, 1}, dec31{2024, 12, 31}, jan1{2025, 1, 1}, jan31{2025, 1, 31};
    // Marks run start (1), through (2) and end (3), as the case names below show. The memo on the
    // start day names the span; the memo on Dec 31 does not.
    const std::vector<Mark> acrossNewYear = {{{2024, 12, 28}, 1, "スキー旅行\r\n長野"}, {{2024, 12, 29}, 2}, {{2024, 12, 30}, 2},
                                             {{2024, 12, 31}, 2, "大晦日"}, {{2025, 1, 1}, 2}, {{2025, 1, 2}, 2},
                                             {{2025, 1, 3}, 3}};
    // The split falls between Dec 31 and Jan 1, so each half holds one month's marks.
    const std::vector<Mark> startHalfOnly(acrossNewYear.begin(), acrossNewYear.begin() + 4);
    const std::vector<Mark> endHalfOnly(acrossNewYear.begin() + 4, acrossNewYear.end());
    // Expected for every range that touches either month, because a span is followed across the
    // month edge whichever side the range covers.
    const Span wholeTrip{{2024, 12, 28}, {2025, 1, 3}, "スキー旅行"};
    // Where the first day of a span has no memo, the summary is 矢印. A day with no mark, or with a
    // byte that is no arrow, cuts the span, and each leftover piece becomes its own span. A lone
    // end gives a one-day span, and a span wholly outside the range gives nothing.
    const struct {
        const char* name;
        std::vector<Mark> marks;
        Date from, to;
        std::vector<Span> spans;
    } cases[] = {
        {"within a month, no memo", {{{2024, 12, 5}, 1}, {{2024, 12, 6}, 2}, {{2024, 12, 7}, 3}}, dec1, dec31,
         {{{2024, 12, 5}, {2024, 12, 7}, "矢印"}}},
        {"two days", {{{2024, 12, 5}, 1, "\r\n 出張 "}, {{2024, 12, 6}, 3}}, dec1, dec31,
         {{{2024, 12, 5}, {2024, 12, 6}, "出張"}}},
        {"December into January, both months", acrossNewYear, dec1, jan31, {wholeTrip}},
        {"December into January, January alone", acrossNewYear, jan1, jan31, {wholeTrip}},
        {"December into January, December alone", acrossNewYear, dec1, dec31, {wholeTrip}},
        {"start half whose end half is missing", startHalfOnly, dec1, jan31,
         {{{2024, 12, 28}, {2024, 12, 31}, "スキー旅行"}}},
        {"end half whose start half is missing", endHalfOnly, dec1, jan31, {{jan1, {2025, 1, 3}, "矢印"}}},
        {"a day without a mark cuts the span",
         {{{2024, 12, 5}, 1}, {{2024, 12, 6}, 2}, {{2024, 12, 8}, 2}, {{2024, 12, 9}, 3}}, dec1, dec31,
         {{{2024, 12, 5}, {2024, 12, 6}, "矢印"}, {{2024, 12, 8}, {2024, 12, 9}, "矢印"}}},
        {"an end and a start on the next day",
         {{{2024, 12, 5}, 1, "a"}, {{2024, 12, 6}, 3}, {{2024, 12, 7}, 1, "b"}, {{2024, 12, 8}, 3}}, dec1, dec31,
         {{{2024, 12, 5}, {2024, 12, 6}, "a"}, {{2024, 12, 7}, {2024, 12, 8}, "b"}}},
        {"a start before the end", {{{2024, 12, 5}, 1, "a"}, {{2024, 12, 6}, 1, "b"}, {{2024, 12, 7}, 3}}, dec1,
         dec31, {{{2024, 12, 5}, {2024, 12, 5}, "a"}, {{2024, 12, 6}, {2024, 12, 7}, "b"}}},
        {"a lone end", {{{2024, 12, 10}, 3, "c"}}, dec1, dec31, {{{2024, 12, 10}, {2024, 12, 10}, "c"}}},
        {"a byte no arrow has", {{{2024, 12, 5}, 1}, {{2024, 12, 6}, 9}, {{2024, 12, 7}, 3}}, dec1, dec31,
         {{{2024, 12, 5}, {2024, 12, 5}, "矢印"}, {{2024, 12, 7}, {2024, 12, 7}, "矢印"}}},
        {"a span outside the range", {{{2024, 11, 5}, 1}, {{2024, 11, 6}, 3}}, dec1, dec31, {}},
    };
    for (const auto& c : cases) {
        std::vector<MemoDay> days;
        for (const Mark& m : c.marks) days.push_back(MemoDay{m.date, m.text, m.arrow});
        std::vector<MemoEvent> found;
        // Only arrow events are compared; memo events are checked in the test above.
        for (const MemoEvent& e : memoEvents(days, c.from, c.to))
            if (e.kind == EventKind::Arrow) found.push_back(e);
        ASSERT_EQ(found.size(), c.spans.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, c.spans[i].first) << c.name;
            EXPECT_EQ(found[i].last, c.spans[i].last) << c.name;
            EXPECT_EQ(found[i].summary, c.spans[i].summary) << c.name;
        }
    }
}

// --- the file -----------------------------------------------------------------

TEST(CalendarExport, WritesTheWholeFile) {
    TempFolder folder;
    // Day 3 holds ;, comma and backslash to check escaping, and day 15 holds a two-line memo. Days
    // 16 and 17 have no memo text, so they give no memo events.
    putMonth(folder, 2024, 5,
             {{3, "10:00 歯医者; 受付, 2F\\B"}, {15, "出張\r\n大阪", ArrowStart}, {16, "", ArrowThrough},
              {17, "", ArrowEnd}});
    const CalendarExport result =
        exportCalendar(RealFileSystem(), folder.dir(), YearMonth{2024, 5}, YearMonth{2024, 5}, kStamp);
    // DTEND is the day after the last day, so the arrow from the 15th to the 17th ends 20240518.
    // On the same day the memo event comes before the arrow event. The arrow event has a summary
    // but no DESCRIPTION.
    EXPECT_EQ(result.ics,
              "BEGIN:VCALENDAR\r\n"
              "VERSION:2.0\r\n"
              "PRODID:-//Kelmora//Kelmora//JA\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:20240503-memo@kelmora\r\n"
              "DTSTAMP:20240601T030405Z\r\n"
              "DTSTART;VALUE=DATE:20240503\r\n"
              "DTEND;VALUE=DATE:20240504\r\n"
              "SUMMARY:10:00 歯医者\\; 受付\\, 2F\\\\B\r\n"
              "DESCRIPTION:10:00 歯医者\\; 受付\\, 2F\\\\B\r\n"
              "END:VEVENT\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:20240515-memo@kelmora\r\n"
              "DTSTAMP:20240601T030405Z\r\n"
              "DTSTART;VALUE=DATE:20240515\r\n"
              "DTEND;VALUE=DATE:20240516\r\n"
              "SUMMARY:出張\r\n"
              "DESCRIPTION:出張\\n大阪\r\n"
              "END:VEVENT\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:20240515-arrow@kelmora\r\n"
              "DTSTAMP:20240601T030405Z\r\n"
              "DTSTART;VALUE=DATE:20240515\r\n"
              "DTEND;VALUE=DATE:20240518\r\n"
              "SUMMARY:出張\r\n"
              "END:VEVENT\r\n"
              "END:VCALENDAR\r\n");
    EXPECT_TRUE(result.unreadableFiles.empty());
}

// Both halves of a New Year arrow, January written with Monday-first weeks;
// an unreadable February inside the range and an unreadable March beyond it.
TEST(CalendarExport, ReadsTheMonthsOfTheRangeAndOneBeyondEachEnd) {
    TempFolder folder;
    putMonth(folder, 2024, 12, {{28, "スキー", ArrowStart}, {29, "", 2}, {30, "", 2}, {31, "", 2}});
    putMonth(folder, 2025, 1, {{1, "元日", 2}, {2, "", 2}, {3, "帰宅", ArrowEnd}, {31, "月末"}}, MondayFirst);
    putMonth(folder, 2025, 2, {{14, "x"}});
    // February is cut to its first 30 bytes, which makes it unreadable.
    folder.put("202502.wmd", folder.get("202502.wmd").substr(0, 30));
    // March holds a single byte and lies beyond the range.
    folder.put("202503.wmd", "\xF0");

    const CalendarExport result =
        exportCalendar(RealFileSystem(), folder.dir(), YearMonth{2025, 1}, YearMonth{2025, 2}, kStamp);
    std::vector<std::string> listed;
    for (const MemoEvent& e : result.events)
        listed.push_back(uidOf(e) + " " + std::to_string(e.last.month) + "/" + std::to_string(e.last.day) + " " +
                         e.summary);
    // The arrow starts Dec 28, before the range, but is kept because it reaches into January. Dec
    // 28's memo スキー is dropped because its day lies outside the range. January is read in its own
    // Monday-first layout, which puts the 31st right.
    EXPECT_EQ(listed, (std::vector<std::string>{"20241228-arrow@kelmora 1/3 スキー", "20250101-memo@kelmora 1/1 元日",
                                                "20250103-memo@kelmora 1/3 帰宅", "20250131-memo@kelmora 1/31 月末"}));
    // Only February is named. March is unreadable too but lies beyond the range, and it is not
    // reported.
    EXPECT_EQ(result.unreadableFiles, std::vector<std::string>{folder.file("202502.wmd")});

    // December alone: the arrow still ends where January's half ends.
    const CalendarExport december =
        exportCalendar(RealFileSystem(), folder.dir(), YearMonth{2024, 12}, YearMonth{2024, 12}, kStamp);
    // December's memo on the 28th, then the arrow, which ends at the Jan 3 end mark found in the
    // next month's file.
    ASSERT_EQ(december.events.size(), 2u);
    EXPECT_EQ(december.events[1].kind, EventKind::Arrow);
    EXPECT_EQ(december.events[1].last, (Date{2025, 1, 3}));
    EXPECT_TRUE(december.unreadableFiles.empty());
}

TEST(CalendarExport, UidsFollowTheDayAndKindNotTheText) {
    TempFolder folder;
    putMonth(folder, 2024, 5, {{3, "会議"}, {15, "出張", ArrowStart}, {16, "", ArrowEnd}});
    // Exports May again with the given stamp and lists the UIDs in event order.
    const auto uids = [&](const LocalTime& stamp) {
        std::vector<std::string> all;
        for (const MemoEvent& e :
             exportCalendar(RealFileSystem(), folder.dir(), YearMonth{2024, 5}, YearMonth{2024, 5}, stamp).events)
            all.push_back(uidOf(e));
        return all;
    };
    const std::vector<std::string> before = uids(kStamp);
    EXPECT_EQ(std::set<std::string>(before.begin(), before.end()).size(), before.size()) << "UIDs repeat";

    // The memos edited and the arrow made longer: the same events, updated.
    putMonth(folder, 2024, 5, {{3, "会議（場所変更）"}, {15, "出張（延長）", ArrowStart}, {16, "", 2}, {17, "", ArrowEnd}});
    // A different stamp and different texts give the same UIDs, so a UID depends only on the start
    // day and the kind.
    EXPECT_EQ(uids(LocalTime{Date{2024, 7, 1}, 9, 0, 0}), before);
}

TEST(CalendarExport, EventsEndingOnTheCalendarsLastDayGiveTheirLength) {
    TempFolder folder;
    // The day after 9999-12-31 cannot be written as a date. Events ending there use DURATION in
    // days, while the memo on the 30th still gets DTEND 99991231.
    putMonth(folder, 9999, 12, {{30, "a", ArrowStart}, {31, "b", ArrowEnd}});
    const std::string ics =
        exportCalendar(RealFileSystem(), folder.dir(), YearMonth{9999, 12}, YearMonth{9999, 12}, kStamp).ics;
    for (const char* expected : {"DTSTART;VALUE=DATE:99991230\r\nDTEND;VALUE=DATE:99991231\r\nSUMMARY:a\r\n",
                                 "DTSTART;VALUE=DATE:99991230\r\nDURATION:P2D\r\nSUMMARY:a\r\n",
                                 "DTSTART;VALUE=DATE:99991231\r\nDURATION:P1D\r\nSUMMARY:b\r\n"})
        EXPECT_NE(ics.find(expected), std::string::npos) << expected << "\n" << ics;
}

// --- the stamp and the written file --------------------------------------------

TEST(UniversalTime, LocalTimeGoesThroughTheZoneRules) {
    // TZ is saved, set and restored around the two conversions, so the expectations below run with
    // the process zone as it was before.
    const char* saved = std::getenv("TZ");
    const std::string restore = saved ? saved : "";
    // The POSIX zone JST-9 is nine hours ahead of universal time.
    setenv("TZ", "JST-9", 1);
    tzset();
    // 10:02:03 local becomes 01:02:03 on the same date, which the check below packs as 10203.
    const LocalTime morning = universalTimeOf(LocalTime{Date{2024, 5, 3}, 10, 2, 3});
    // 05:00 on Jan 1 local falls back to 20:00 on Dec 31 of the year before.
    const LocalTime newYear = universalTimeOf(LocalTime{Date{2025, 1, 1}, 5, 0, 0});
    if (saved) setenv("TZ", restore.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(morning.date, (Date{2024, 5, 3}));
    EXPECT_EQ(morning.hour * 10000 + morning.minute * 100 + morning.second, 10203);
    EXPECT_EQ(newYear.date, (Date{2024, 12, 31}));
    EXPECT_EQ(newYear.hour, 20);
}

TEST(ExportFile, WritesOrSaysWhyNot) {
    TempFolder folder;
    RealFileSystem files;
    // Success returns no cause and writes the bytes unchanged.
    EXPECT_FALSE(writeExportFile(files, folder.file("out.ics"), "BEGIN:VCALENDAR\r\n").has_value());
    EXPECT_EQ(folder.get("out.ics"), "BEGIN:VCALENDAR\r\n");
    // A folder with the target's name makes that write fail.
    std::filesystem::create_directory(folder.file("taken.ics"));
    const struct {
        std::string path;
        const char* cause;
    } failures[] = {
        {folder.file("missing/out.ics"), "保存先のフォルダがありません。"},
        {folder.file("taken.ics"), "同じ名前のフォルダがあります。"},
    };
    for (const auto& f : failures) {
        const std::optional<std::string> cause = writeExportFile(files, f.path, "x");
        ASSERT_TRUE(cause.has_value()) << f.path;
        // Causes come back as CP932 text, so they are converted before the comparison.
        EXPECT_EQ(cp932::toUtf8(*cause), f.cause);
    }
}

}  // namespace
}  // namespace kelmora
