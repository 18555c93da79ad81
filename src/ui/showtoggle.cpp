/*
 * Starts the given entry box masked and ties this check box to it, so ticking it shows the text
 * and unticking masks it again.
 */
#include "ui/showtoggle.h"

#include <QLineEdit>

ShowToggle::ShowToggle(QLineEdit* box, const QString& accessibleName, QWidget* parent)
    : QCheckBox(QStringLiteral("&Show"), parent)
{
    setAccessibleName(accessibleName);
    box->setEchoMode(QLineEdit::Password);
    connect(this, &QCheckBox::toggled, box,
            [box](bool shown) { box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
}
