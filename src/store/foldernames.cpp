/*
 * Returns at once when opendir fails, so visit is never called; otherwise the folder is closed
 * after its last entry.
 */
#include "store/foldernames.h"

#include <dirent.h>

void forEachNameIn(const QByteArray& folderPath, const std::function<void(const char* name)>& visit)
{
    DIR* names = ::opendir(folderPath.constData());
    if (!names)
        return;
    while (const dirent* entry = ::readdir(names))
        visit(entry->d_name);
    ::closedir(names);
}
