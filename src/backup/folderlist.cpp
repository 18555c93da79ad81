/*
 * Rebuilds the whole list from two paths, a root and a shown folder, on every change; each item
 * keeps its full path as user data, and opening a folder moves the shown folder to the highlighted
 * path and rebuilds.
 */
#include "backup/folderlist.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

FolderList::FolderList(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { openHighlighted(); });
}

void FolderList::addFolder(const QString& path, const QString& name, int depth, bool open)
{
    auto* item = new QListWidgetItem(style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon),
                                     QString(2 * depth, u' ') + name, this);
    item->setData(Qt::UserRole, path);
    // The shown folder's own item becomes current, so a reload leaves it highlighted.
    if (path == m_shown)
        setCurrentItem(item);
}

void FolderList::open(const QString& root, const QString& folder)
{
    m_root = QDir(root).absolutePath();
    m_shown = QDir(folder).absolutePath();
    reload();
}

void FolderList::reload()
{
    clear();
    // The open folders from the root down to the shown one, then the folders inside it.
    QStringList chain;
    // Walks up parent by parent to the root or "/": root "/" and shown "/home/club" give "/home"
    // at depth 1 and "/home/club" at 2, with its subfolders at 3, two spaces per level.
    for (QString path = m_shown; path != m_root && path != QLatin1String("/"); path = QFileInfo(path).path())
        chain.prepend(path);
    addFolder(m_root, m_root, 0, true);
    int depth = 1;
    for (const QString& path : std::as_const(chain))
        addFolder(path, QDir(path).dirName(), depth++, true);
    const QStringList inside =
        QDir(m_shown).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : inside)
        addFolder(QDir(m_shown).filePath(name), name, depth, false);
}

QString FolderList::highlightedFolder() const
{
    const QListWidgetItem* item = currentItem();
    // With no current item the shown folder is taken, so openHighlighted does nothing.
    return item ? item->data(Qt::UserRole).toString() : m_shown;
}

bool FolderList::openHighlighted()
{
    const QString highlighted = highlightedFolder();
    if (highlighted == m_shown)
        return false;
    m_shown = highlighted;
    reload();
    return true;
}

void FolderList::focusOutEvent(QFocusEvent* event)
{
    openHighlighted();
    QListWidget::focusOutEvent(event);
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    // Enter is accepted here, so it opens a folder and does not reach the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openHighlighted();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
