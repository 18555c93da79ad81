/*
 * Runs the modal window in which staff type the access code. Key presses in the box are caught by
 * the event filter. The box gets one asterisk per key, and the typed character goes to an
 * AccessCodeEntry, so the real code never reaches the box. Continue hands the collected text and
 * the stored code to the shared AccessLock, which unlocks itself on a match. The window then emits
 * unlocked and closes, or else puts focus back in the box for another try. Exit, Escape and every
 * showing empty both the box and the collected entry, so no earlier attempt is carried over.
 */
#include "mainwin/accesscodedialog.h"

#include "mainwin/accesslock.h"
#include "store/dataset.h"
#include "ui/windowservices.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AccessCodeDialog::AccessCodeDialog(const ScreenContext& context, AccessLock& lock, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_lock(lock)
    , m_box(new QLineEdit(this))
    , m_continue(new QPushButton(QStringLiteral("&Continue"), this))
    , m_exit(new QPushButton(QStringLiteral("E&xit"), this))
{
    setObjectName(QStringLiteral("accessCodeWindow"));
    setWindowTitle(QStringLiteral("Enter Access Code"));
    setModal(true);
    setFixedSize(260, 96);

    auto* label = new QLabel(QStringLiteral("Access Code:"), this);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(16, 16, 84, 24);
    label->setBuddy(m_box);
    m_box->setObjectName(QStringLiteral("accessCodeBox"));
    m_box->setAccessibleName(QStringLiteral("Access Code"));
    m_box->setGeometry(104, 16, 140, 24);
    m_box->setContextMenuPolicy(Qt::NoContextMenu);
    m_box->setAcceptDrops(false);
    // Every key pressed in the box goes first through eventFilter below.
    m_box->installEventFilter(this);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setGeometry(40, 56, 88, 28);
    // As the default button, Continue takes Enter.
    m_continue->setDefault(true);
    m_exit->setObjectName(QStringLiteral("exitButton"));
    m_exit->setGeometry(136, 56, 88, 28);
    connect(m_continue, &QPushButton::clicked, this, &AccessCodeDialog::proceed);
    connect(m_exit, &QPushButton::clicked, this, &AccessCodeDialog::reject);
}

void AccessCodeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    WindowServices::centreWindow(this);
    emptyBox();
    if (AccessLock::isCodeSet(m_context.data.settings().AccessCode))
        m_box->setFocus();
}

bool AccessCodeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter and Escape belong to the window's buttons; focus keys move on.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Returning false lets the box see these keys. The box does not use Enter or Escape, so
        // they reach the window's default button or its reject.
        return false;
    default:
        break;
    }
    // The box only ever shows asterisks; what was typed is kept apart.
    if (!key->text().isEmpty()) {
        // Any key with text adds an asterisk, Backspace included, though type keeps only
        // characters from the blank up.
        m_box->setText(m_box->text() + QLatin1Char('*'));
        m_entry.type(key->text().at(0));
    }
    // The key never reaches the box itself, so its text changes only through the line above.
    return true;
}

void AccessCodeDialog::proceed()
{
    // On a wrong code tryCode shows its message. Either way the box and the entry are emptied
    // next, so each try starts fresh.
    const bool right = m_lock.tryCode(m_entry.collected(), m_context.data.settings().AccessCode, m_context.feedback);
    emptyBox();
    if (right) {
        // unlocked is emitted before accept closes the window.
        emit unlocked();
        accept();
    } else {
        m_box->setFocus();
    }
}

void AccessCodeDialog::reject()
{
    // Exit and Escape both come here, so nothing typed survives a cancel.
    emptyBox();
    QDialog::reject();
}

void AccessCodeDialog::emptyBox()
{
    m_box->clear();
    m_entry.clear();
}
