/*
 * Delivers committed input-method text to a widget at once, then drains pending events so the
 * widget's follow-up handling has run before the call returns.
 */
#include "support/ui/input_method.h"

#include <QApplication>
#include <QInputMethodEvent>

namespace kelmora::uitest {

void commitText(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
}

}  // namespace kelmora::uitest
