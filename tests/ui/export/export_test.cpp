// Exporting memos as an iCalendar file from the window: the month dialog,
// the save picker, and what the user is told.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest/QTest>

#include "CanvasEdit/TCanvasEdit.h"
#include "CtrlsEx/edit_ex.h"
#include "export/ui/export_range_dialog.h"
#include "jump/up_down.h"
#include "main/cp932.h"
#include "support/ui/calendar_driving.h"
#include "support/ui/window_fixture.h"

namespace kelmora {
namespace {

using uitest::clickCell;
using uitest::memoCellOfDay;
using uitest::WindowHarness;

// The month dialog: `adjust` moves its spin controls, then OK (or Cancel).
void answerRange(TForm1& w, std::function<void(Tform_export&)> adjust, bool ok = true) {
    // Replaces the window's runModal hook, so the next modal dialog the window runs is handed to
    // this lambda instead of an event loop; the cast assumes it is the month dialog, so set it
    // only before an export. `adjust` and `ok` are captured by value because the hook outlives
    // this call.
    w.runModal = [adjust, ok](QDialog& d) {
        auto& dialog = static_cast<Tform_export&>(d);
        if (adjust) adjust(dialog);
        QTest::mouseClick(ok ? dialog.btnok : dialog.btncancel, Qt::LeftButton);
    };
}

// Returns an empty string when the file cannot be opened, so a missing export shows up as a failed
// find rather than an error.
std::string fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(ExportCommand, SavesTheShownMonthAndWritesTheChosenMonths) {
    WindowHarness h(Date{2024, 12, 10});
    TForm1& w = h.open();
    // A memo typed on 27 December and committed but not saved, so the model is dirty when the
    // export starts.
    const auto [col, row] = memoCellOfDay(w, 27);
    clickCell(w, col, row);
    uitest::commitText(w.memo1, QStringLiteral("忘年会, 19:00"));
    ASSERT_TRUE(w.model.dirty);

    // Filled inside the dialog hook to record what the dialog was preset with before the
    // adjustment.
    YearMonth offeredFirst, offeredLast;
    answerRange(w, [&](Tform_export& d) {
        offeredFirst = d.first();
        offeredLast = d.last();
        // One step of the last month from 2024-12 gives 2025-01, which the proposed file name then
        // carries as "202412-202501".
        d.uplastmonth->stepBy(1);  // December to January of the next year
    });
    const QString target = QString::fromStdString(h.folder.file("書き出し.ics"));
    // The scripted save picker returns this path; what the window proposed is recorded separately
    // in proposedPaths.
    h.dialogs.savePath = target;
    w.mnuexportClick();

    EXPECT_EQ(offeredFirst, (YearMonth{2024, 12}));
    EXPECT_EQ(offeredLast, (YearMonth{2024, 12}));
    ASSERT_EQ(h.dialogs.proposedPaths.size(), 1u);
    // The proposed name joins the first and last months as yyyymm with a '-'; a one-month range
    // gives a single part, as the second export shows.
    EXPECT_EQ(QFileInfo(h.dialogs.proposedPaths[0]).fileName(), QStringLiteral("kelmora-202412-202501.ics"));
    EXPECT_FALSE(w.model.dirty) << "the shown month was not saved first";
    const std::string ics = fileText(target);
    // An all-day event: DTEND is the day after DTSTART, lines end in CRLF, and the comma in the
    // memo is escaped as "\," in the summary.
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20241227\r\nDTEND;VALUE=DATE:20241228\r\nSUMMARY:忘年会\\, 19:00\r\n"),
              std::string::npos)
        << ics;
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_EQ(h.dialogs.messages[0], "1 件の予定を " + target.toStdString() + " に書き出しました。");
    // Masks off the owner and user read/write bits; any permission left over makes the result
    // differ from the empty set.
    EXPECT_EQ(QFileInfo(target).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions()) << "the owner's only, as the month files";

    // The next export is offered in the folder the last one went to.
    answerRange(w, nullptr);
    // The dialog is accepted unchanged this time, so the range is December alone and the name has
    // one month.
    w.mnuexportClick();
    ASSERT_EQ(h.dialogs.proposedPaths.size(), 2u);
    EXPECT_EQ(QFileInfo(h.dialogs.proposedPaths[1]).absolutePath(), QFileInfo(target).absolutePath());
    EXPECT_EQ(QFileInfo(h.dialogs.proposedPaths[1]).fileName(), QStringLiteral("kelmora-202412.ics"));

    // That folder gone: the next one is offered in a folder that exists.
    {
        // The folder is deleted at the closing brace, leaving the last export's folder gone before
        // the fourth export proposes a path.
        uitest::TempFolder elsewhere;
        h.dialogs.savePath = QString::fromStdString(elsewhere.file("x.ics"));
        answerRange(w, nullptr);
        w.mnuexportClick();
    }
    answerRange(w, nullptr);
    w.mnuexportClick();
    // Four exports so far, each of which opened the save picker once.
    ASSERT_EQ(h.dialogs.proposedPaths.size(), 4u);
    const QFileInfo offered(h.dialogs.proposedPaths[3]);
    EXPECT_TRUE(offered.isAbsolute());
    EXPECT_TRUE(QFileInfo(offered.absolutePath()).isDir()) << offered.filePath().toStdString();
}

TEST(ExportCommand, CancelsNothingToExportAndWriteErrors) {
    const struct {
        const char* name;
        bool rangeOk;
        bool withMemo;
        const char* savePath;  // relative to the program folder; "" cancels the picker
        bool picked;           // the save picker was opened
        const char* message;   // what the user is told, after the file's path for an error
    } cases[] = {
        {"range dialog cancelled", false, true, "out.ics", false, nullptr},
        {"save picker cancelled", true, true, "", true, nullptr},
        {"no memo in the months", true, false, "out.ics", false,
         "2024年12月から2024年12月までに、書き出すメモも矢印もありません。"},
        {"folder missing", true, true, "missing/out.ics", true, " に書き出せませんでした。\r\n保存先のフォルダがありません。"},
    };
    for (const auto& c : cases) {
        WindowHarness h(Date{2024, 12, 10});
        TForm1& w = h.open();
        if (c.withMemo) {
            const auto [col, row] = memoCellOfDay(w, 3);
            clickCell(w, col, row);
            uitest::commitText(w.memo1, QStringLiteral("歯医者"));
        }
        answerRange(w, nullptr, c.rangeOk);
        // An empty entry leaves savePath unassigned, which the table's comment takes as cancelling
        // the picker.
        const QString path = *c.savePath ? QString::fromStdString(h.folder.file(c.savePath)) : QString();
        if (!path.isEmpty()) h.dialogs.savePath = path;
        w.mnuexportClick();
        // The picker is reached only once the range is accepted and there is something to write.
        EXPECT_EQ(h.dialogs.proposedPaths.size(), c.picked ? 1u : 0u) << c.name;
        if (!c.message) {
            EXPECT_TRUE(h.dialogs.messages.empty()) << c.name;
        } else {
            ASSERT_EQ(h.dialogs.messages.size(), 1u) << c.name;
            // For a write error the message starts with the chosen path in native separators; with
            // nothing to export the table's text stands alone.
            const std::string expected = (c.picked ? QDir::toNativeSeparators(path).toStdString() : "") + c.message;
            EXPECT_EQ(h.dialogs.messages[0], expected) << c.name;
        }
        // In no case is out.ics made in the program folder: cancelled before writing, nothing to
        // write, or aimed at missing/.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(h.folder.file("out.ics")))) << c.name;
    }
}

TEST(ExportRangeDialog, MonthsCarryIntoTheYearAndNeverCross) {
    const struct {
        const char* name;
        YearMonth first, last;
        std::function<void(Tform_export&)> spin;
        YearMonth wantFirst, wantLast;
    } cases[] = {
        {"last month past December", {2024, 12}, {2024, 12}, [](Tform_export& d) { d.uplastmonth->stepBy(1); },
         {2024, 12}, {2025, 1}},
        {"first month before January", {2024, 1}, {2024, 3}, [](Tform_export& d) { d.upfirstmonth->stepBy(-1); },
         {2023, 12}, {2024, 3}},
        {"first year past the last", {2024, 5}, {2024, 8}, [](Tform_export& d) { d.upfirstyear->stepBy(1); },
         {2025, 5}, {2025, 5}},
        {"last month before the first", {2024, 5}, {2024, 5}, [](Tform_export& d) { d.uplastmonth->stepBy(-1); },
         {2024, 4}, {2024, 4}},
        {"the calendar's last month", {9999, 12}, {9999, 12}, [](Tform_export& d) { d.uplastmonth->stepBy(1); },
         {9999, 12}, {9999, 12}},
        {"a preset out of order", {2024, 5}, {2023, 1}, nullptr, {2024, 5}, {2024, 5}},
    };
    // When one end is moved past the other, the other end follows it: first 2025-05 beyond last
    // 2024-08 pulls last up to 2025-05; last 2024-04 before first 2024-05 pulls first down;
    // 9999-12 does not step further, and a preset with last before first gives last equal to
    // first.
    for (const auto& c : cases) {
        Tform_export dialog;
        dialog.setMonths(c.first, c.last);
        if (c.spin) c.spin(dialog);
        EXPECT_EQ(dialog.first(), c.wantFirst) << c.name;
        EXPECT_EQ(dialog.last(), c.wantLast) << c.name;
    }
    // The arrow keys spin the focused field.
    Tform_export dialog;
    dialog.setMonths({2024, 5}, {2024, 5});
    dialog.show();
    // Both ends start at 2024-05, so moving the first year up drags the last along to 2025-05.
    QTest::keyClick(dialog.firstYearField, Qt::Key_Up);
    EXPECT_EQ(dialog.first(), (YearMonth{2025, 5}));
    EXPECT_EQ(dialog.last(), (YearMonth{2025, 5}));
}

}  // namespace
}  // namespace kelmora
