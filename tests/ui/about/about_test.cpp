// The about box and the help window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest/QTest>
#include <vector>

#include "PdCtrls/focus_label.h"
#include "about/about_box.h"
#include "about/help_window.h"
#include "support/scripted_prompts.h"

namespace kelmora {
namespace {

using testing::RecordingPrompts;

// QObject subclass so it can be registered as a QDesktopServices URL handler; the handler is
// called by slot name, so `open` must stay a slot taking a const QUrl&.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL passed to the handler, in order; the link test expects exactly one entry after a
    // single click.
    std::vector<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// A throwaway object stands in for the browser, so the test can see exactly which URL the link
// asks to open and can tell the label's colour before and after the visit.
TEST(AboutBox, LinkOpensTheHomePageAndTurnsPurple) {
    UrlCatcher catcher;
    // Routes every https URL that QDesktopServices is asked to open to the catcher instead of a
    // real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    Tfrmversion about(QStringLiteral("/home/aki/.local/share/kelmora/"));
    about.show();
    // The project's version, as the package carries it.
    EXPECT_EQ(about.Label2->text(), QString::fromUtf8("version　") + QStringLiteral(KELMORA_PROJECT_VERSION));
    // Label5 is checked in its fixed place and in pure blue before the click; the same label is
    // expected purple (0x80, 0x00, 0x80) afterwards.
    EXPECT_EQ(about.Label5->pos(), QPoint(64, 152));
    EXPECT_EQ(about.Label5->FontColor(), QColor(0, 0, 255));
    // Aims at the centre of the label's text rectangle, so the press lands on the link text itself
    // rather than on empty label area.
    QTest::mouseClick(about.Label5, Qt::LeftButton, {}, about.Label5->textRect().center());
    // Unset before the checks, so an early return from ASSERT_EQ cannot leave the https scheme
    // routed to a catcher that is about to be destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://kelmora.jp/")));
    EXPECT_EQ(about.Label5->FontColor(), QColor(0x80, 0x00, 0x80));

    // Button1 is expected to hide the box.
    QTest::mouseClick(about.Button1, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

// The whole folder when it fits, its two ends when it does not; the whole
// name is in the tip and can be selected.
TEST(AboutBox, NamesTheDataFolder) {
    // 15 + 60 + 9 characters, long enough that the folder is not expected to fit the panel, so the
    // label must elide it while keeping both its start and its end.
    const QString deep = QStringLiteral("/media/aki/USB/") + QString(60, QLatin1Char('x')) + QStringLiteral("/kelmora/");
    for (const QString& folder : {QStringLiteral("/home/aki/.local/share/kelmora/"), deep}) {
        Tfrmversion about(folder);
        about.show();
        const QString shown = about.Label7->text();
        EXPECT_EQ(about.Label7->toolTip(), folder);
        // For both folders: the label stays inside Panel1's contents, sits below the link, and the
        // panel ends above Button1.
        EXPECT_LE(about.Label7->geometry().right(), about.Panel1->contentsRect().right());
        EXPECT_GT(about.Label7->y(), about.Label5->geometry().bottom());
        EXPECT_LT(about.Panel1->geometry().bottom(), about.Button1->y());
        if (folder == deep) {
            // Start, end and U+2026 together show the elision is in the middle; an ellipsis at
            // either end would fail one of the first two checks.
            EXPECT_TRUE(shown.startsWith(QStringLiteral("/media/aki/")) && shown.endsWith(QStringLiteral("/kelmora/")) &&
                        shown.contains(QChar(0x2026)))
                << shown.toStdString();
        } else {
            EXPECT_EQ(shown, folder);
        }
        EXPECT_TRUE(about.Label7->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
}

// The page names the folder in use, as text (a "<" in it stays a "<").
TEST(HelpWindow, OpensTheFileAndNamesTheDataFolder) {
    QTemporaryDir dir;
    QFile help(dir.filePath(QStringLiteral("kelmora.hlp")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    // The page holds the placeholder comment `<!--data-folder-->`, which the help window is
    // expected to replace with the data folder, and a same-page link to the "keys" anchor used
    // below.
    help.write(QString::fromUtf8("<h1>メモの書き方</h1><a href=\"#keys\">キー操作</a><p>本文</p>"
                                 "<p>データ: <b><!--data-folder--></b></p>"
                                 "<h2><a name=\"keys\"></a>キー操作</h2>")
                   .toUtf8());
    help.close();
    RecordingPrompts prompts;
    QWidget owner;
    // If the folder were inserted as markup, "<my>" would be parsed as a tag and dropped from
    // toPlainText, and the check on the data line would fail.
    const QString data = QStringLiteral("/home/aki/<my>/kelmora/");
    QWidget* window = showHelpContents(&owner, help.fileName(), data, prompts);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_TRUE(window->isVisible());
    // Not modal: showHelpContents returns with the window open and the owner still usable.
    EXPECT_FALSE(window->isModal());
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("メモの書き方")));
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("データ: ") + data)) << browser->toPlainText().toStdString();
    // The body text still being there afterwards shows the browser moved within the same document
    // rather than replacing it.
    browser->setSource(QUrl(QStringLiteral("#keys")));  // a contents link stays in the page
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("本文")));
    // A second call with the same owner is expected to return the same window pointer, not a new
    // window.
    EXPECT_EQ(showHelpContents(&owner, help.fileName(), data, prompts), window);  // reused
}

// Beside the calendar where the work area has room, centred on it where it
// has none; never over the calendar's menu bar at the screen's corner.
TEST(HelpWindow, OpensBesideTheCalendarAndClosesWithEscapeOrItsButton) {
    QTemporaryDir dir;
    QFile help(dir.filePath(QStringLiteral("kelmora.hlp")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<h1>help</h1>");
    help.close();
    // Every case is built from the primary screen's available area, so the cases hold on any
    // screen size.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    enum Side { Right, Left, Centred };
    struct Case {
        QRect calendar;
        Side side;
    };
    // First case: calendar at the left edge, room on its right; second: calendar ending 20 px
    // inside the right edge, room only on its left; third: calendar filling the area but for 10 px
    // margins, room on neither side.
    const Case cases[] = {
        {QRect(area.left() + 20, area.top() + 40, 150, 100), Right},
        {QRect(area.right() - 170, area.top() + 40, 150, 100), Left},
        {QRect(area.left() + 10, area.top() + 10, area.width() - 20, area.height() - 20), Centred},
    };
    enum Close { EscapeKey, CloseButton };
    for (const Case& c : cases) {
        for (Close how : {EscapeKey, CloseButton}) {
            RecordingPrompts prompts;
            QWidget calendar;
            calendar.setGeometry(c.calendar);
            calendar.show();
            // QPointer so that, once the window deletes itself, the pointer reads null for the
            // check after closing.
            QPointer<QWidget> window = showHelpContents(&calendar, help.fileName(), dir.path(), prompts);
            ASSERT_NE(window, nullptr);
            // Waits until the window is shown and active before its geometry is read and keys are
            // sent to it.
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            const QRect at = window->frameGeometry(), owner = calendar.frameGeometry();
            EXPECT_TRUE(area.contains(at)) << c.side;
            switch (c.side) {
                // QRect::right() is left + width - 1, so right() + 1 is the first column past the
                // calendar: the help touches it, with the tops aligned.
                case Right: EXPECT_EQ(at.topLeft(), QPoint(owner.right() + 1, owner.top())); break;
                case Left: EXPECT_EQ(at.topRight(), QPoint(owner.left() - 1, owner.top())); break;
                // Up to 2 px apart in total, to allow for integer rounding of the two centres.
                case Centred: EXPECT_LE((at.center() - owner.center()).manhattanLength(), 2) << c.side; break;
            }
            if (how == EscapeKey) {
                QTest::keyClick(window->findChild<QTextBrowser*>(), Qt::Key_Escape);
            } else {
                auto* button = window->findChild<QPushButton*>(QStringLiteral("helpClose"));
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(), QString::fromUtf8("閉じる"));
                QTest::mouseClick(button, Qt::LeftButton);
            }
            // Closing is expected to schedule a deferred delete; flushing those events lets the
            // QPointer be checked at once.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window.isNull()) << c.side << " closed by " << how;
        }
    }
}

TEST(HelpWindow, MissingFileIsReported) {
    QTemporaryDir dir;
    RecordingPrompts prompts;
    const QString missing = dir.filePath(QStringLiteral("share/kelmora/kelmora.hlp"));
    // The path points into subfolders the temporary folder does not have; null comes back, with no
    // owner needed, and exactly one prompt.
    EXPECT_EQ(showHelpContents(nullptr, missing, dir.path(), prompts), nullptr);
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_NE(prompts.texts[0].find(missing.toStdString()), std::string::npos) << "the message names where it looked";
}


}  // namespace
}  // namespace kelmora

#include "about_test.moc"
