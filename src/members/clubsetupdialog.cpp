#include "members/clubsetupdialog.h"

#include "store/dataset.h"
#include "ui/resizelayout.h"
#include "ui/screencontext.h"
#include "ui/windowservices.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ClubSetupDialog::ClubSetupDialog(const ScreenContext& context, QWidget* parent)
    : QDialog(parent)
    , m_setup(context.data, context.feedback)
{
    setObjectName(QStringLiteral("ClubSetup"));
    setWindowTitle(QStringLiteral("Club Setup"));
    resize(440, 172);

    auto* nameLabel = new QLabel(QStringLiteral("&Club Name"), this);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setGeometry(16, 18, 130, 20);
    m_name = new QLineEdit(m_setup.clubName(), this);
    m_name->setObjectName(QStringLiteral("ClubNameBox"));
    m_name->setAccessibleName(QStringLiteral("Club Name"));
    m_name->setMaxLength(ClubSetup::ClubNameLength);
    m_name->setGeometry(150, 16, 274, 24);
    nameLabel->setBuddy(m_name);

    auto* folderLabel = new QLabel(QStringLiteral("Shared &Data Folder"), this);
    folderLabel->setTextFormat(Qt::PlainText);
    folderLabel->setGeometry(16, 52, 130, 20);
    m_folder = new QLineEdit(m_setup.folder(), this);
    m_folder->setObjectName(QStringLiteral("FolderBox"));
    m_folder->setAccessibleName(QStringLiteral("Shared Data Folder"));
    m_folder->setGeometry(150, 50, 190, 24);
    folderLabel->setBuddy(m_folder);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    browse->setAutoDefault(false);
    browse->setGeometry(346, 50, 78, 24);
    connect(browse, &QPushButton::clicked, this, &ClubSetupDialog::chooseFolder);

    auto* note = new QLabel(QStringLiteral("Leave the folder empty to keep the club's data files in the program's "
                                           "folder. Workstations that share the files name the same folder."),
                            this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setGeometry(16, 80, 408, 40);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    m_ok->setGeometry(110, 130, 100, 28);
    connect(m_ok, &QPushButton::clicked, this, &ClubSetupDialog::store);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(230, 130, 100, 28);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A club needs a name; without one there is nothing to store.
    const auto nameGiven = [this] { m_ok->setEnabled(!m_name->text().trimmed().isEmpty()); };
    connect(m_name, &QLineEdit::textChanged, this, nameGiven);
    nameGiven();
    WindowServices::centreWindow(this);
}

ClubSetupDialog::~ClubSetupDialog()
{
    ResizeLayout::instance().forget(this);
}

ClubSetup::Outcome ClubSetupDialog::run(const ScreenContext& context, QWidget* parent)
{
    ClubSetupDialog dialog(context, parent);
    dialog.exec();
    return dialog.outcome();
}

ClubSetup::Outcome ClubSetupDialog::runIfNeeded(const ScreenContext& context, QWidget* parent)
{
    if (!ClubSetup::isNeeded(context.data.settings()))
        return {};
    return run(context, parent);
}

void ClubSetupDialog::chooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Shared Data Folder"), m_folder->text().trimmed());
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

void ClubSetupDialog::store()
{
    if (m_name->text().trimmed().isEmpty())
        return;
    m_outcome = m_setup.apply(m_name->text(), m_folder->text());
    if (m_outcome.saved)
        accept();
}

void ClubSetupDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ResizeLayout::instance().resizeLayout(this);
}
