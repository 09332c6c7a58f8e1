// Keys and clicks on the calendar: the focus cell across weeks and months,
// Page Up/Down, Escape, the selection by Ctrl+click, the jump dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "CanvasEdit/TCanvasEdit.h"
#include "jump/jump_dialog.h"
#include "jump/up_down.h"
#include "platform/qt_text.h"
#include "support/ui/calendar_driving.h"
#include "support/ui/window_fixture.h"

namespace kelmora {
namespace {

using uitest::clickCell;
using uitest::focusOf;
using uitest::memoAt;
using uitest::memoCellOfDay;
using uitest::pressKey;
using uitest::setFocusCell;
using uitest::WindowHarness;

// Opens the window and makes sure the focus frame is on; mnufocusClick toggles the setting, so it
// is called only when the frame is off, and keys that move the focus or act on it do nothing
// without the frame.
TForm1& openWithFocusFrame(WindowHarness& h) {
    TForm1& w = h.open();
    if (!w.settings.focusFrame) w.mnufocusClick();
    return w;
}

// Each case opens a fresh window on its own date, so no month file or setting carries over, sets
// the focus cell, presses one key and checks the shown month and the new focus.
TEST(Navigation, ArrowKeysMoveTheFocusAcrossWeeksAndMonths) {
    // December 2026 has five weeks (Sunday first), November 2026 five,
    // August 2026 six.
    struct Case {
        Date today;
        int col, row;
        int key;
        Qt::KeyboardModifiers mods;
        // The month expected after the key and the focus cell expected in it.
        int year, month, wantCol, wantRow;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    // Row 0 is the header, odd rows are date rows and even rows memo rows: week n has its memo row
    // at 2n, so row 2 is week 1, row 10 week 5 and row 12 week 6. Leaving the month lands on (0,
    // 2) forwards or on column 6 of the last week backwards. With Shift the year changes and the
    // month stays: from December 2026 to December 2027, not January.
    const Case cases[] = {
        {{2026, 12, 10}, 3, 4, Qt::Key_Right, none, 2026, 12, 4, 4},
        {{2026, 12, 10}, 6, 4, Qt::Key_Right, none, 2026, 12, 0, 6},    // next week
        {{2026, 12, 10}, 0, 6, Qt::Key_Left, none, 2026, 12, 6, 4},     // previous week
        {{2026, 12, 10}, 3, 4, Qt::Key_Down, none, 2026, 12, 3, 6},
        {{2026, 12, 10}, 3, 6, Qt::Key_Up, none, 2026, 12, 3, 4},
        {{2026, 12, 10}, 3, 2, Qt::Key_Up, none, 2026, 12, 3, 2},       // week 1: nothing
        {{2026, 12, 10}, 3, 10, Qt::Key_Down, none, 2026, 12, 3, 10},   // last week: nothing
        {{2026, 12, 10}, 6, 10, Qt::Key_Right, none, 2027, 1, 0, 2},    // last cell: next month
        {{2026, 12, 10}, 6, 10, Qt::Key_Right, shift, 2027, 12, 0, 2},  // Shift: next year
        {{2026, 12, 10}, 0, 2, Qt::Key_Left, none, 2026, 11, 6, 10},    // first cell: five-week month
        {{2026, 9, 10}, 0, 2, Qt::Key_Left, none, 2026, 8, 6, 12},      // into a six-week month
        {{2026, 12, 10}, 0, 2, Qt::Key_Left, shift, 2025, 12, 6, 10},   // Shift: previous year
        {{2026, 12, 10}, 3, 4, Qt::Key_Right, shift, 2026, 12, 4, 4},   // Shift alone changes nothing
        // The years end at 9999 and start at 1000: the focus stays.
        {{9999, 12, 10}, 6, 10, Qt::Key_Right, none, 9999, 12, 6, 10},
        {{1000, 1, 10}, 0, 2, Qt::Key_Left, none, 1000, 1, 0, 2},
    };
    for (const Case& c : cases) {
        WindowHarness h(c.today);
        TForm1& w = openWithFocusFrame(h);
        setFocusCell(w, c.col, c.row);
        pressKey(w, c.key, c.mods);
        const std::string label = std::to_string(c.col) + "," + std::to_string(c.row) + " key " +
                                  std::to_string(c.key) + " in " + std::to_string(c.today.year);
        EXPECT_EQ(w.model.year, c.year) << label;
        EXPECT_EQ(w.model.month, c.month) << label;
        // The model's focus and the grid's current cell are held apart, so both are checked to
        // stay in step.
        EXPECT_EQ(focusOf(w), std::make_pair(c.wantCol, c.wantRow)) << label;
        EXPECT_EQ(std::make_pair(w.dg1->col(), w.dg1->row()), std::make_pair(c.wantCol, c.wantRow)) << label;
        // Moving the focus never opens the editor; only Enter, Space or a click does.
        EXPECT_FALSE(w.editorShown()) << label;
    }
}

// Both keys reach week 2's memo row from (0, 6): Up goes straight up, and Left from column 0 wraps
// to column 6 of the week before.
TEST(Navigation, MovingUpAWeekShowsThatWeeksDateRow) {
    for (int key : {Qt::Key_Up, Qt::Key_Left}) {
        // At 420 pixels the grid cannot show all its rows, so it has a row to scroll.
        WindowHarness h(Date{2026, 12, 10}, QRect(0, 0, 1280, 420));  // the grid scrolls
        TForm1& w = openWithFocusFrame(h);
        setFocusCell(w, 0, 6);
        w.dg1->setTopRow(4);  // week 2's memo row at the top, its date row scrolled away
        ASSERT_EQ(w.dg1->topRow(), 4);
        pressKey(w, key);
        // Row 4 is week 2's memo row; the grid then scrolls one row further to row 3, so the date
        // above the memo shows as well.
        EXPECT_EQ(w.model.focusRow, 4);
        EXPECT_EQ(w.dg1->topRow(), 3) << key;
    }
}

TEST(Navigation, WithoutTheFocusFrameArrowsEnterAndSpaceDoNothing) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    if (w.settings.focusFrame) w.mnufocusClick();
    setFocusCell(w, 3, 4);
    // Neither the movement keys nor the keys that act on the focus cell do anything here.
    for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) pressKey(w, key);
    EXPECT_EQ(focusOf(w), std::make_pair(3, 4));
    EXPECT_FALSE(w.editorShown());
}

// Alt with an arrow moves the focus and the open editor together; what was typed stays in the cell
// it was typed in.
TEST(Navigation, AltArrowsCarryTheEditorAndEscapeOnlyHidesIt) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    clickCell(w, 6, 10);  // the month's last cell
    ASSERT_TRUE(w.editorShown());
    uitest::commitText(w.memo1, QStringLiteral("大晦日"));
    pressKey(w, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(focusOf(w), std::make_pair(5, 10));
    EXPECT_TRUE(w.editorShown());
    // The editor now shows the left cell's memo, which is empty.
    EXPECT_EQ(w.memo1->toPlainText(), QString());
    pressKey(w, Qt::Key_Right, Qt::AltModifier);
    // The first press goes back to (6, 10); the second crosses into January 2027 and lands on its
    // first cell with the editor still open.
    pressKey(w, Qt::Key_Right, Qt::AltModifier);  // over the month's end
    EXPECT_EQ(w.model.month, 1);
    EXPECT_EQ(focusOf(w), std::make_pair(0, 2));
    EXPECT_TRUE(w.editorShown());
    // Escape with the editor shown hides it and asks nothing.
    pressKey(w, Qt::Key_Escape);
    EXPECT_FALSE(w.editorShown());
    // The scripted dialogs record every message shown; none means no question came up.
    EXPECT_TRUE(h.dialogs.messages.empty());
    EXPECT_TRUE(w.isVisible());
}

// Page Down moves to the memo row of the month's last week and Page Up to week 1's, keeping the
// column; the last row is 10 for five weeks and 12 for six.
TEST(Navigation, PageKeysPutTheFocusOnTheFirstOrLastWeek) {
    struct Case {
        Date today;
        int lastRow;
    };
    for (Case c : {Case{{2026, 12, 10}, 10}, Case{{2026, 8, 10}, 12}}) {
        // A short screen: the grid scrolls.
        WindowHarness h(c.today, QRect(0, 0, 1280, 420));
        TForm1& w = h.open();
        setFocusCell(w, 4, 6);
        pressKey(w, Qt::Key_PageDown);
        EXPECT_EQ(focusOf(w), std::make_pair(4, c.lastRow));
        EXPECT_EQ(w.dg1->row(), c.lastRow);
        EXPECT_FALSE(w.dg1->cellRect(4, c.lastRow).isEmpty());  // scrolled into view
        // A top row past 1 shows the grid had to scroll down to reach the last week.
        EXPECT_GT(w.dg1->topRow(), 1);
        pressKey(w, Qt::Key_PageUp);
        EXPECT_EQ(focusOf(w), std::make_pair(4, 2));
        EXPECT_EQ(w.dg1->row(), 2);
        EXPECT_FALSE(w.dg1->cellRect(4, 2).isEmpty());
    }
}

// Escape first puts away the selection or a marking tool; only when there is nothing to put away
// does it ask to quit, and Ok closes the window while Cancel keeps it open.
TEST(Navigation, EscapePutsAwayAToolOrTheSelectionBeforeAskingToQuit) {
    enum Start { Nothing, Selection, HolidayTool, WeekdayTool };
    struct Case {
        Start start;
        Answer answer;
        bool asks, stillOpen;
    };
    const Case cases[] = {
        {Selection, Answer::Ok, false, true},
        {HolidayTool, Answer::Ok, false, true},
        {WeekdayTool, Answer::Ok, false, true},
        {Nothing, Answer::Cancel, true, true},
        {Nothing, Answer::Ok, true, false},
    };
    for (const Case& c : cases) {
        WindowHarness h(Date{2026, 12, 10});
        TForm1& w = h.open();
        if (c.start == Selection) clickCell(w, 2, 4, Qt::ControlModifier);
        if (c.start == HolidayTool) w.mnuholiClick();
        if (c.start == WeekdayTool) w.mnuheiClick();
        // The answer is queued before the key; a case that does not ask leaves it for the second
        // Escape below.
        h.dialogs.answers.push_back(c.answer);
        pressKey(w, Qt::Key_Escape);
        EXPECT_EQ(!h.dialogs.messages.empty(), c.asks) << c.start;
        if (c.asks) {
            EXPECT_EQ(h.dialogs.messages[0], "終了します\r\nよろしいですか？");
        }
        EXPECT_EQ(w.isVisible(), c.stillOpen) << c.start;
        // However the case starts, the selection and both marking tools are gone afterwards.
        EXPECT_FALSE(w.anySelected());
        EXPECT_FALSE(w.holidayMarking || w.weekdayMarking);
        if (c.start != Nothing) {
            // The second Escape asks.
            pressKey(w, Qt::Key_Escape);
            // Still one message in all: the first Escape asked nothing, and the second uses the
            // queued Ok and closes the window.
            EXPECT_EQ(h.dialogs.messages.size(), 1u) << c.start;
            EXPECT_FALSE(w.isVisible());
        }
    }
}

// Ctrl+click adds or removes memo cells from the selection and hides the editor without moving the
// focus; a right click changes nothing, and a plain click clears the selection.
TEST(Navigation, CtrlClickTogglesAPlainClickClearsTheRightButtonLeavesAlone) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    clickCell(w, 3, 6);
    ASSERT_TRUE(w.editorShown());
    // Column 0 of week 1 is 29 November: it is selected like any other cell.
    for (auto [col, row] : {std::pair{0, 2}, std::pair{4, 4}, std::pair{5, 8}}) clickCell(w, col, row, Qt::ControlModifier);
    EXPECT_FALSE(w.editorShown());
    EXPECT_EQ(focusOf(w), std::make_pair(3, 6));  // Ctrl+click leaves the focus
    EXPECT_TRUE(memoAt(w, 0, 2).selected && memoAt(w, 4, 4).selected && memoAt(w, 5, 8).selected);
    clickCell(w, 4, 4, Qt::ControlModifier);  // again: out of the selection
    EXPECT_FALSE(memoAt(w, 4, 4).selected);
    clickCell(w, 4, 3, Qt::ControlModifier);  // a date row selects nothing
    // Neither the memo below that date row (row 4) nor the one above it (row 2) was selected.
    EXPECT_FALSE(memoAt(w, 4, 4).selected);
    EXPECT_FALSE(memoAt(w, 4, 2).selected);
    clickCell(w, 6, 10, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(focusOf(w), std::make_pair(3, 6));
    EXPECT_TRUE(memoAt(w, 0, 2).selected && memoAt(w, 5, 8).selected);
    // A plain click clears the whole selection and writes in the cell.
    clickCell(w, 1, 10);
    EXPECT_FALSE(w.anySelected());
    EXPECT_EQ(focusOf(w), std::make_pair(1, 10));
    EXPECT_TRUE(w.editorShown());
}

// A cell cut off at the bottom (memo rows 200 high) or at the right (memo
// cells 200 wide): the grid scrolls it into view under the press, and the
// press still acts on it.
TEST(Navigation, APressOnAPartlyShownCellActsOnThatCell) {
    // Every edge is tried with every kind of press, six windows in all.
    enum Cut { Bottom, Right };
    enum Press { Plain, Ctrl, HolidayTool };
    for (Cut cut : {Bottom, Right}) {
        for (Press press : {Plain, Ctrl, HolidayTool}) {
            const std::string label = std::string(cut == Bottom ? "bottom" : "right") + " press " + std::to_string(press);
            // A short screen with memo rows 200 high, or a narrow one with memo cells 200 wide,
            // leaves a cell that the grid shows only in part.
            WindowHarness h(Date{2026, 12, 10}, QRect(0, 0, cut == Right ? 1000 : 1280, cut == Bottom ? 700 : 1000));
            h.folder.put("kelmora.ini", cut == Bottom ? "[memo]\r\nheight=200\r\n" : "[memo]\r\nwidth=200\r\n");
            TForm1& w = h.open();
            // Page Up puts the focus in week 1 and the grid at its top, so the cell cut off at the
            // bottom sits below the rows that show whole.
            if (cut == Bottom) pressKey(w, Qt::Key_PageUp);
            // The first memo cell the viewport cuts off, and a point on its shown part.
            const QSize view = w.dg1->viewport()->size();
            int col = 3, row = 4;
            if (cut == Bottom) {
                // The first row past those shown whole is the one cut off. When it is a date row,
                // the memo row under it is taken instead, and the assert below checks that row
                // still shows in part.
                row = w.dg1->topRow() + w.dg1->visibleRowCount();
                if (row % 2 == 1) ++row;
            } else {
                // The first column past those shown whole is the one cut off at the right.
                col = w.dg1->leftCol() + w.dg1->visibleColCount();
            }
            const QRect cell = w.dg1->cellRect(col, row);
            ASSERT_FALSE(cell.isEmpty()) << label;
            // The cell must run past the viewport's bottom or right edge, or the case proves
            // nothing.
            ASSERT_TRUE(cell.bottom() >= view.height() || cell.right() >= view.width()) << label;
            if (press == HolidayTool) w.mnuholiClick();
            // Five pixels in from its top left corner the press falls on the shown part of the
            // cell.
            QTest::mouseClick(w.dg1->viewport(), Qt::LeftButton, press == Ctrl ? Qt::ControlModifier : Qt::NoModifier,
                              cell.topLeft() + QPoint(5, 5));
            QApplication::processEvents();

            // The rectangle is read again after the press: the cell now lies whole inside the
            // viewport.
            const QRect shown = w.dg1->cellRect(col, row);
            EXPECT_TRUE(shown.bottom() < view.height() && shown.right() < view.width()) << label;
            const int week = MonthModel::weekOfRow(row);
            // Each press must act on the cell pressed, not on whatever cell the scroll brought
            // under the pointer.
            switch (press) {
                case Plain:
                    ASSERT_TRUE(w.editorShown()) << label;
                    EXPECT_EQ(focusOf(w), std::make_pair(col, row)) << label;
                    uitest::commitText(w.memo1, QStringLiteral("予定"));
                    EXPECT_EQ(toQString(memoAt(w, col, row).text), QStringLiteral("予定")) << label;
                    break;
                case Ctrl: EXPECT_TRUE(memoAt(w, col, row).selected) << label; break;
                // Marks are indexed by column and week, not by grid row.
                case HolidayTool: EXPECT_EQ(w.model.marks[col][week].holidayMark, 1) << label; break;
            }
        }
    }
}

// Enter and Space act on the focus cell as a left click with the same modifiers would.
TEST(Navigation, EnterActsAsAClickOnTheFocusCell) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = openWithFocusFrame(h);
    setFocusCell(w, 2, 4);
    pressKey(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(memoAt(w, 2, 4).selected);
    EXPECT_FALSE(w.editorShown());
    w.mnuholiClick();
    setFocusCell(w, 3, 4);  // Wednesday 9 December
    pressKey(w, Qt::Key_Return);
    // cells and marks are indexed by column and week: [3][2] is Wednesday of week 2, the 9th,
    // which gains both the holiday flag and its mark.
    EXPECT_EQ(w.model.cells[3][2].holiday, 1);
    EXPECT_EQ(w.model.marks[3][2].holidayMark, 1);
    w.FormClick();
    // Space acts as a plain click: it opens the editor and leaves no cell selected.
    pressKey(w, Qt::Key_Space);
    EXPECT_TRUE(w.editorShown());
    EXPECT_FALSE(w.anySelected());
}

TEST(Navigation, KeypadPlusAndMinusChangeTheMonthOnlyWhileTheEditorIsHidden) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    // Keypad plus moves to the next month; with Shift the keypad minus below moves back a whole
    // year, from 202701 to 202601.
    pressKey(w, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w.model.year * 100 + w.model.month, 202701);
    pressKey(w, Qt::Key_Minus, Qt::KeypadModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.model.year * 100 + w.model.month, 202601);
    clickCell(w, 3, 4);
    // With the editor shown, the keypad plus is typed into the memo and the month stays January.
    QTest::keyClicks(w.memo1, QStringLiteral("+"), Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_EQ(w.model.month, 1);
    EXPECT_EQ(w.memo1->toPlainText(), QStringLiteral("+"));
}

TEST(Navigation, JumpChangesTheMonthOnlyOnOk) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    clickCell(w, 3, 4);
    uitest::commitText(w.memo1, QStringLiteral("x"));
    struct Step {
        bool ok;
        int year, month;
    };
    int presetYear = 0;
    for (Step s : {Step{false, 2026, 12}, Step{true, 2030, 3}}) {
        // runModal is replaced so the dialog is driven here: it records the year the dialog opens
        // with, sets March 2030 and presses OK (BitBtn2) or cancel. After the cancel the month is
        // still December 2026, so the preset year is 2026 both times.
        w.runModal = [&](QDialog& d) {
            auto& jump = static_cast<Tform_jump&>(d);
            d.open();
            presetYear = jump.upyear->Position();
            jump.upyear->setPosition(2030);
            jump.upmonth->setPosition(3);
            QTest::mouseClick(s.ok ? jump.BitBtn2 : jump.cancel, Qt::LeftButton);
        };
        w.mnujumpClick();
        EXPECT_EQ(presetYear, 2026);
        EXPECT_EQ(w.model.year, s.year);
        EXPECT_EQ(w.model.month, s.month);
        EXPECT_FALSE(w.editorShown());
    }
    EXPECT_TRUE(std::filesystem::exists(h.folder.file("202612.wmd")));  // saved before the dialog
    // Years outside the dialog's range are clamped into it.
    w.runModal = [&](QDialog& d) { presetYear = static_cast<Tform_jump&>(d).upyear->Position(); };
    // Each Shift and keypad plus adds a year: 2030 + 75 = 2105.
    for (int i = 0; i < 75; ++i) pressKey(w, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
    ASSERT_EQ(w.model.year, 2105);
    w.mnujumpClick();
    EXPECT_EQ(presetYear, Tform_jump::kLastYear);
}

}  // namespace
}  // namespace kelmora
