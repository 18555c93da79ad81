#pragma once

#include <QListWidget>

// The folder list of the backup screen. It shows the folder that is open (the shown folder) with
// the folders above it up to its drive's root, and the folders inside it. Moving through the list
// only highlights a folder; a double click, Enter or leaving the list opens the highlighted one.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // Opens a folder on a drive: it becomes the shown and highlighted folder.
    void open(const QString& root, const QString& folder);
    // Reads the shown folder's contents again (after a folder was added).
    void reload();
    QString shownFolder() const { return m_shown; }
    QString root() const { return m_root; }
    QString highlightedFolder() const;
    // Opens the highlighted folder when it is not the shown one; true when it did.
    bool openHighlighted();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addFolder(const QString& path, const QString& name, int depth, bool open);

    QString m_root;
    QString m_shown;
};
