// What the file system layers (SQLite's VFS) of a copy of a database share: the second read that
// compares a copy with its source (DatabaseFile.cpp) and the layer of the copy's own file
// (WatchedTarget.h). Each is SQLite's default layer with a file of its own.
#pragma once

#include <sqlite3.h>

#include <string>

namespace qel {

// Makes `layer` SQLite's default layer of the moment with the name `name`, files of `fileSize`
// bytes and `open` in place of its xOpen, and registers it (not as the default); its name. For a
// layer of static storage, registered once.
const char* registerLayer(sqlite3_vfs& layer, const char* name, int fileSize,
                          int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*));

// The name SQLite's layer `layer` gives the file at `path` (its full path), as its xOpen receives
// it; `path` itself when the layer cannot tell.
std::string nameInLayer(const char* layer, const std::string& path);

} // namespace qel
