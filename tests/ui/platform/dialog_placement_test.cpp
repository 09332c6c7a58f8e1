// The auxiliary dialogs open in the middle of the screen, whatever their owner.

#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>

#include "about/about_box.h"
#include "jump/jump_dialog.h"
#include "support/scripted_prompts.h"
#include "textinput/memo_input_dialog.h"

namespace kelmora {
namespace {

using testing::RecordingPrompts;

// Each dialog gets a small owner in the screen's top-left corner, so a dialog centred over its
// owner would land far from the middle of the screen.
TEST(Dialogs, OpenCentredOnTheScreenNotOverTheOwner) {
    QWidget owner;
    owner.setGeometry(0, 0, 120, 80);
    owner.show();
    RecordingPrompts prompts;
    Tform_jump jump(&owner);
    TForm3 memo(prompts, &owner);
    Tfrmversion about(QStringLiteral("/tmp/kelmora"), &owner);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&jump, &memo, &about}) {
        dialog->open();
        // The middle is taken from the available geometry of the dialog's own screen, and a
        // two-pixel tolerance is allowed for each axis.
        const QPoint middle = dialog->screen()->availableGeometry().center();
        EXPECT_NEAR(dialog->frameGeometry().center().x(), middle.x(), 2) << dialog->windowTitle().toStdString();
        EXPECT_NEAR(dialog->frameGeometry().center().y(), middle.y(), 2) << dialog->windowTitle().toStdString();
        // Each dialog is closed before the next one opens.
        dialog->reject();
    }
}

}  // namespace
}  // namespace kelmora
