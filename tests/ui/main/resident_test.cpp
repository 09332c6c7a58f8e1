// The calendar as a resident program: one running copy, minimise and restore
// with the tray menu, the blink and the midnight watch.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include "CanvasEdit/TCanvasEdit.h"
#include "platform/colours.h"
#include "platform/owner_draw_grid.h"
#include "support/ui/window_fixture.h"

namespace kelmora {
namespace {

using uitest::WindowHarness;

// Each test takes a name no other run or test shares, so a copy left over from elsewhere cannot
// answer for this one; Id128 gives the uuid as 32 hex digits without braces or dashes.
QString freshName() { return QStringLiteral("KelmoraTest-") + QUuid::createUuid().toString(QUuid::Id128); }

// A second copy asks the event loop that runs next to end at once (main()'s).
// Running one here sees it, and takes the request back for the tests after.
bool nextEventLoopEndsAtOnce() {
    // Without a pending end request exec() would block for good; the guard ends the loop after 2 s
    // with code 1, so only a request already waiting makes this return true. The timer is local,
    // so it cannot fire into a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(2000);
    return QCoreApplication::exec() == 0;
}

TEST(Resident, ASecondCopyIsRefusedAndTheFirstComesForward) {
    WindowHarness h(Date{2026, 12, 10});
    const QString name = freshName();
    // The window and the probe are given the same name, so they compete for one running copy.
    WindowEnvironment env{h.folder.dir(), &h.clock, &h.dialogs, &h.files, QRect(0, 0, 1280, 1000), name};
    TForm1 first(env);
    first.show();
    // Minimised first, so the test can see the second copy's knock bring the window forward.
    first.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(first.isMinimized());

    QProcess second;
    second.start(QStringLiteral(KELMORA_INSTANCE_PROBE), {name, QStringLiteral("check")});
    ASSERT_TRUE(second.waitForStarted(3000));
    // Serve the second copy's knock while it waits for its end.
    for (int i = 0; i < 300 && second.state() != QProcess::NotRunning; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        second.waitForFinished(10);
    }
    // In "check" mode the probe exits with 1 when it finds the name already held.
    EXPECT_EQ(second.exitCode(), 1);  // a duplicate, ended
    // Restoring can take a few event rounds: up to 20 tries of 10 ms each.
    for (int i = 0; i < 20 && first.isMinimized(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(first.isMinimized());
    EXPECT_TRUE(first.isVisible());
}

TEST(Resident, TheWindowOfASecondCopyOnlySaysSo) {
    const QString name = freshName();
    QProcess holder;
    holder.start(QStringLiteral(KELMORA_INSTANCE_PROBE), {name, QStringLiteral("hold")});
    // The holder prints "holding" once it owns the name; waiting for it means the window built
    // next is sure to find the name taken.
    ASSERT_TRUE(holder.waitForReadyRead(3000));
    ASSERT_TRUE(holder.readAll().contains("holding"));

    WindowHarness h(Date{2026, 12, 10});
    WindowEnvironment env{h.folder.dir(), &h.clock, &h.dialogs, &h.files, QRect(0, 0, 1280, 1000), name};
    // The constructor alone finds the duplicate and reports it through the dialogs stub, as one
    // message.
    TForm1 second(env);
    EXPECT_TRUE(second.isDuplicate());
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_EQ(h.dialogs.messages[0], "既に起動しています");
    second.close();
    // close() runs no loop of its own, so the refusal stays pending until the next loop starts.
    EXPECT_TRUE(nextEventLoopEndsAtOnce());
    EXPECT_FALSE(std::filesystem::exists(h.folder.file("kelmora.ini")));  // it touched nothing
    holder.kill();
    holder.waitForFinished(3000);
}

TEST(Resident, MinimiseAndRestoreSwapTheTrayMenuItemsAndResetTheTools) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    EXPECT_FALSE(w.mnu_restore->isEnabled());
    EXPECT_TRUE(w.mnu_minimize->isEnabled());
    // The editor is opened and the holiday tool armed so that minimising has something to reset.
    w.model.focusCol = 2;
    w.openEditor();
    w.holidayMarking = true;
    w.mnu_minimizeClick();
    QApplication::processEvents();
    EXPECT_TRUE(w.mnu_restore->isEnabled());
    EXPECT_FALSE(w.mnu_minimize->isEnabled());
    EXPECT_FALSE(w.holidayMarking);
    EXPECT_FALSE(w.editorShown());
    w.mnu_restoreClick();
    QApplication::processEvents();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(w.mnu_restore->isEnabled());
    EXPECT_TRUE(w.mnu_minimize->isEnabled());
}

TEST(Resident, TrayMenuItems) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    QStringList captions;
    for (QAction* a : w.TrayMenu->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("元のサイズに戻す"), QStringLiteral("最小化"), QStringLiteral("-"),
                                     QStringLiteral("終了")}));
}

TEST(Resident, TheTodayMarkMovesAtMidnightWhenNothingIsInHand) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    Qt::KeyboardModifiers held = Qt::NoModifier;
    // Replacing the modifier query with a lambda that reads `held` lets the test press Ctrl
    // without a real keyboard.
    w.keyboardModifiers = [&] { return held; };
    EXPECT_EQ(w.Timer2->interval(), 10000);
    // At 23:58:50 the ticks stay 10 s apart; from 23:59:00 they tighten to 1 s, so midnight is
    // noticed within a second.
    h.clock.set(LocalTime{{2026, 12, 10}, 23, 58, 50});
    w.Timer2Timer();
    EXPECT_EQ(w.Timer2->interval(), 10000);
    h.clock.set(LocalTime{{2026, 12, 10}, 23, 59, 0});
    w.Timer2Timer();
    EXPECT_EQ(w.Timer2->interval(), 1000);
    EXPECT_EQ(w.model.todayDay, 10);

    // After midnight the take-over waits while something is in hand.
    h.clock.set(LocalTime{{2026, 12, 11}, 0, 0, 1});
    struct Hold {
        const char* what;
        std::function<void()> take, release;
    };
    const Hold holds[] = {
        {"editor", [&] { w.openEditor(); }, [&] { w.hideEditor(); }},
        {"holiday tool", [&] { w.holidayMarking = true; }, [&] { w.holidayMarking = false; }},
        {"weekday tool", [&] { w.weekdayMarking = true; }, [&] { w.weekdayMarking = false; }},
        {"arrow tool", [&] { w.arrowTool.state = ArrowWaitingForFirst; }, [&] { w.arrowTool.state = ArrowIdle; }},
        {"Ctrl", [&] { held = Qt::ControlModifier; }, [&] { held = Qt::NoModifier; }},
    };
    // Each hold is taken alone and released before the next, so one left on cannot hide whether
    // another blocks the take-over.
    for (const Hold& hold : holds) {
        hold.take();
        w.Timer2Timer();
        EXPECT_EQ(w.model.todayDay, 10) << hold.what;
        EXPECT_EQ(w.Timer2->interval(), 1000) << hold.what;
        hold.release();
    }
    // With nothing held, the 00:00:01 tick moves today to the 11th and puts the ticks back to 10
    // s.
    w.Timer2Timer();
    EXPECT_EQ(w.model.todayDay, 11);
    EXPECT_EQ(w.Timer2->interval(), 10000);
    EXPECT_EQ(w.model.month, 12);  // the shown month stays
}

TEST(Resident, NewYearsEveMovesTodayIntoTheNextYear) {
    WindowHarness h(Date{2026, 12, 31});
    TForm1& w = h.open();
    // No modifiers are reported, so the real keyboard cannot hold back the take-over.
    w.keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    h.clock.set(LocalTime{{2027, 1, 1}, 0, 0, 5});
    w.Timer2Timer();
    EXPECT_EQ(w.model.todayYear, 2027);
    EXPECT_EQ(w.model.todayMonth, 1);
    EXPECT_EQ(w.model.todayDay, 1);
    // The jump to this month follows the new today into January 2027.
    w.mnuthismonClick();
    EXPECT_EQ(w.model.year, 2027);
    EXPECT_EQ(w.model.month, 1);
}

TEST(Resident, TheArrowStartCellBlinks) {
    WindowHarness h(Date{2026, 12, 10});
    TForm1& w = h.open();
    w.hideEditor();
    // A point 50 by 30 pixels inside cell (3, 4), the cell the test clicks as 9 December.
    const QPoint inside = w.dg1->cellRect(3, 4).topLeft() + QPoint(50, 30);
    // The colour is read from a grab of the viewport, so the check sees what was actually painted.
    auto colourNow = [&] { return w.dg1->viewport()->grab().toImage().pixelColor(inside); };
    const QColor normal = colourNow();
    QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
    QTest::mouseClick(w.dg1->viewport(), Qt::LeftButton, Qt::NoModifier, inside);  // 9 December: the first day
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 500);
    EXPECT_TRUE(w.arrowBlink);
    EXPECT_EQ(colourNow(), toQColor(w.settings.arrowColour));
    // Calling the timer slot directly flips the blink phase without waiting the 500 ms.
    w.Timer1Timer();
    EXPECT_FALSE(w.arrowBlink);
    EXPECT_EQ(colourNow(), normal);
    w.Timer1Timer();
    EXPECT_EQ(colourNow(), toQColor(w.settings.arrowColour));
    // Only in the month the start was chosen in.
    w.btnnextClick();
    w.Timer1Timer();
    EXPECT_NE(colourNow(), toQColor(w.settings.arrowColour));
}

}  // namespace
}  // namespace kelmora
