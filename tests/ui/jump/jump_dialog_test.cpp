// The jump dialog: the year and month it offers, how they step, what confirms.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "CtrlsEx/edit_ex.h"
#include "jump/jump_dialog.h"
#include "jump/up_down.h"

namespace kelmora {
namespace {

// The year is clamped to 1970-2100 and the month to 1-12 on setPosition; the year field groups
// thousands ("2,024") while the month field shows a plain number.
TEST(JumpDialog, PresetsAreClampedAndShownGrouped) {
    const struct {
        int year, month;
        int shownYear, shownMonth;
        const char* yearText;
    } cases[] = {{1969, 0, 1970, 1, "1,970"},
                 {2101, 13, 2100, 12, "2,100"},
                 {2024, 5, 2024, 5, "2,024"},
                 {-5, -1, 1970, 1, "1,970"}};
    for (const auto& c : cases) {
        Tform_jump dialog;
        dialog.upyear->setPosition(c.year);
        dialog.upmonth->setPosition(c.month);
        EXPECT_EQ(dialog.upyear->Position(), c.shownYear) << c.year;
        EXPECT_EQ(dialog.upmonth->Position(), c.shownMonth) << c.month;
        // The qualified call reads QLineEdit's own text(), bypassing any text() that EditEx
        // declares over it.
        EXPECT_EQ(dialog.EditEx1->QLineEdit::text().toStdString(), c.yearText);
        EXPECT_EQ(dialog.EditEx2->QLineEdit::text(), QString::number(c.shownMonth));
    }
}

TEST(JumpDialog, MonthWrapsWithoutTouchingTheYearAndTheYearStops) {
    Tform_jump dialog;
    dialog.upyear->setPosition(2100);
    dialog.upmonth->setPosition(12);
    dialog.show();
    // The month wraps 12 to 1 and back without moving the year; the year at 2100 stays on Up and
    // moves only on Down.
    QTest::keyClick(dialog.EditEx2, Qt::Key_Up);
    EXPECT_EQ(dialog.upmonth->Position(), 1);
    EXPECT_EQ(dialog.EditEx2->QLineEdit::text(), QStringLiteral("1"));
    QTest::keyClick(dialog.EditEx2, Qt::Key_Down);
    EXPECT_EQ(dialog.upmonth->Position(), 12);
    QTest::keyClick(dialog.EditEx1, Qt::Key_Up);
    EXPECT_EQ(dialog.upyear->Position(), 2100);  // no wrap for the year
    QTest::keyClick(dialog.EditEx1, Qt::Key_Down);
    EXPECT_EQ(dialog.upyear->Position(), 2099);

    // Numbers cannot be typed.
    QTest::keyClicks(dialog.EditEx1, QStringLiteral("1"));
    // The year field is read-only, so the typed digit changes neither its text nor the position.
    EXPECT_EQ(dialog.EditEx1->QLineEdit::text(), QStringLiteral("2,099"));
    EXPECT_EQ(dialog.upyear->Position(), 2099);
}

TEST(JumpDialog, OnlyOkConfirms) {
    enum Close { CancelButton, EscapeKey, EnterAtOnce, CloseBox, OkButton };
    for (Close how : {CancelButton, EscapeKey, EnterAtOnce, CloseBox, OkButton}) {
        Tform_jump dialog;
        // Set beforehand to show that open() clears it.
        dialog.jumpConfirmed = true;  // left from an earlier showing
        dialog.upyear->setPosition(2024);
        dialog.open();
        EXPECT_FALSE(dialog.jumpConfirmed);
        // Focus starts on Cancel, and Enter pressed at once is expected not to confirm, although
        // BitBtn2 is the default button.
        EXPECT_EQ(dialog.focusWidget(), dialog.cancel);
        switch (how) {
            case CancelButton: QTest::mouseClick(dialog.cancel, Qt::LeftButton); break;
            case EscapeKey: QTest::keyClick(&dialog, Qt::Key_Escape); break;
            case EnterAtOnce: QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); break;
            case CloseBox: dialog.close(); break;
            case OkButton:
                // The OK case also changes the year before confirming.
                dialog.upyear->stepBy(1);
                QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
                break;
        }
        EXPECT_FALSE(dialog.isVisible()) << how;
        EXPECT_EQ(dialog.jumpConfirmed, how == OkButton) << how;
    }
}

TEST(JumpDialog, GeometryAndCaption) {
    Tform_jump dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("年月指定ジャンプ"));
    // Sizes and positions are fixed pixel values.
    EXPECT_EQ(dialog.size(), QSize(256, 124));
    EXPECT_EQ(dialog.EditEx1->geometry(), QRect(80, 10, 73, 27));
    EXPECT_EQ(dialog.EditEx2->geometry(), QRect(96, 42, 57, 27));
    EXPECT_TRUE(dialog.EditEx1->isReadOnly());
    EXPECT_TRUE(dialog.BitBtn2->isDefault());
}


}  // namespace
}  // namespace kelmora
