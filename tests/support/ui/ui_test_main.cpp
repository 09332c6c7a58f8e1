// One QApplication for the window tests, on the offscreen platform. The tests
// share it, so each must leave it as it found it: after every test a check
// fails the test that left something behind, then puts it right so that the
// tests after it do not fail in its stead.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "SysCtrls/application_object.h"
#include "platform/fonts.h"

namespace {

// False when the application has been told to end: every event loop then
// returns at once, and every wait in the tests after it gives up.
bool eventLoopRuns() {
    QEventLoop loop;
    QTimer tick;
    bool ran = false;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        ran = true;
        loop.quit();
    });
    tick.start(0);
    loop.exec();
    return ran;
}

// QCoreApplication::exec() starts by taking back an earlier request to end.
void takeBackTheEnd() {
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, qApp, &QCoreApplication::quit);
    tick.start(0);
    QCoreApplication::exec();
}

class LeftBehind : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        // What the test posted belongs to it, deletions of its windows too.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!eventLoopRuns()) {
            ADD_FAILURE() << "the test left the application told to end";
            takeBackTheEnd();
        }
        if (QApplication::overrideCursor()) {
            ADD_FAILURE() << "the test left an override cursor";
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            ADD_FAILURE() << "the test left a window open: " << widget->metaObject()->className() << " \""
                          << widget->windowTitle().toStdString() << "\"";
            widget->hide();
        }
        kelmora::ApplicationObject& app = kelmora::ApplicationObject::instance();
        if (app.mainForm()) {
            ADD_FAILURE() << "the test left a main form registered";
            app.setMainForm(nullptr);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelmora::installFontSubstitutes();
    // As in the program, the application object is there before any window,
    // whichever test runs first.
    kelmora::ApplicationObject::instance();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftBehind);
    return RUN_ALL_TESTS();
}
