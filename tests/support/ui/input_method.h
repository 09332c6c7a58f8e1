#pragma once
// Text as an input method commits it: how Japanese reaches an edit control.

#include <QString>
#include <QWidget>

namespace kelmora::uitest {

// Sends the commit to the widget and lets it handle what follows.
void commitText(QWidget* widget, const QString& text);

}  // namespace kelmora::uitest
