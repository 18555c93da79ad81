#pragma once

#include <QByteArray>

#include <functional>

// Calls visit with the name of every entry of a folder, as the bytes the file system holds: one pass,
// no pattern to compile and no name decoded. Nothing when the folder cannot be read.
void forEachNameIn(const QByteArray& folderPath, const std::function<void(const char* name)>& visit);
