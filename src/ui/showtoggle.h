#pragma once

#include <QCheckBox>

class QLineEdit;

// The "Show" check box beside a secret entry box: the box masks what is typed until it is ticked.
class ShowToggle : public QCheckBox
{
public:
    // Masks box; accessibleName names the toggle for what it shows.
    ShowToggle(QLineEdit* box, const QString& accessibleName, QWidget* parent);
};
