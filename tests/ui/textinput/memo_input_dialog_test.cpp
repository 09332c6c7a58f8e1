// The memo input dialog: what it gives back, what it refuses, its size and font.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "main/cp932.h"
#include "support/ui/input_method.h"
#include "support/scripted_prompts.h"
#include "textinput/memo_input_dialog.h"

namespace kelmora {
namespace {

using testing::RecordingPrompts;
using uitest::commitText;

// Each test gets an open dialog prepared for a 100-wide box, and the prompts are recorded for
// later checks.
struct MemoDialog {
    RecordingPrompts prompts;
    TForm3 dialog{prompts};
    MemoDialog() {
        dialog.prepare(100);
        dialog.open();
    }
};

TEST(MemoInputDialog, MultiLineTextComesBackWithItsLineBreaks) {
    MemoDialog m;
    commitText(m.dialog.Memoadd, QString::fromUtf8("会議"));
    // In the multi-line box, Return inserts a line break instead of pressing OK.
    QTest::keyClick(m.dialog.Memoadd, Qt::Key_Return);  // a line break, not OK
    EXPECT_TRUE(m.dialog.isVisible());
    commitText(m.dialog.Memoadd, QString::fromUtf8("10時〜"));
    QTest::mouseClick(m.dialog.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(m.dialog.isVisible());
    // The text comes back as CP932 with CRLF between lines.
    EXPECT_EQ(m.dialog.memoText(), cp932::literal("会議\r\n10時～"));
}

TEST(MemoInputDialog, CancelAndEscapeEmptyTheCloseBoxKeeps) {
    enum Close { CancelButton, EscapeKey, CloseBox };
    for (Close how : {CancelButton, EscapeKey, CloseBox}) {
        MemoDialog m;
        QTest::keyClicks(m.dialog.Memoadd, QStringLiteral("abc"));
        switch (how) {
            case CancelButton: QTest::mouseClick(m.dialog.BitBtn2, Qt::LeftButton); break;
            case EscapeKey: QTest::keyClick(m.dialog.Memoadd, Qt::Key_Escape); break;
            case CloseBox: m.dialog.close(); break;
        }
        EXPECT_FALSE(m.dialog.isVisible()) << how;
        // Cancel and Escape clear the text, but the close box keeps "abc".
        EXPECT_EQ(m.dialog.memoText(), how == CloseBox ? "abc" : "") << how;
    }
}

TEST(MemoInputDialog, RefusesCharactersAMonthFileCannotHold) {
    MemoDialog m;
    m.dialog.Memoadd->setPlainText(QString::fromUtf8("旅行😀"));
    QTest::mouseClick(m.dialog.BitBtn1, Qt::LeftButton);
    // The emoji has no CP932 form, so OK is refused, the message names U+1F600 and the dialog
    // stays open.
    EXPECT_TRUE(m.dialog.isVisible());
    ASSERT_EQ(m.prompts.texts.size(), 1u);
    EXPECT_NE(m.prompts.texts[0].find("U+1F600"), std::string::npos) << m.prompts.texts[0];
    m.dialog.Memoadd->setPlainText(QString::fromUtf8("旅行"));
    QTest::mouseClick(m.dialog.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(m.dialog.isVisible());
    EXPECT_EQ(m.dialog.memoText(), cp932::literal("旅行"));
}

TEST(MemoInputDialog, PreparedWidthAndTheMemoFont) {
    RecordingPrompts prompts;
    TForm3 dialog(prompts);
    dialog.Memoadd->setPlainText(QStringLiteral("old"));
    dialog.prepare(100);
    // prepare clears any earlier text, sets the box width and centres it: x = (kClientWidth - 100)
    // / 2.
    EXPECT_EQ(dialog.Memoadd->toPlainText(), QString());
    EXPECT_EQ(dialog.Memoadd->width(), 100);
    EXPECT_EQ(dialog.Memoadd->x(), (TForm3::kClientWidth - 100) / 2);
    dialog.prepare(200);  // wider than the dialog: it grows to show the whole box
    EXPECT_GE(dialog.width(), 202);
    EXPECT_GE(dialog.Memoadd->x(), 0);

    QFont memoFont(QString::fromUtf8("ＭＳ Ｐ明朝"));
    memoFont.setPixelSize(21);
    memoFont.setItalic(true);
    // The font is set by pixel size and italic, and it must arrive unchanged on the box when the
    // dialog opens.
    dialog.setMemoFont(memoFont);
    dialog.open();
    EXPECT_EQ(dialog.Memoadd->font().family(), memoFont.family());
    EXPECT_EQ(dialog.Memoadd->font().pixelSize(), 21);
    EXPECT_TRUE(dialog.Memoadd->font().italic());
    dialog.reject();
}

}  // namespace
}  // namespace kelmora
