// What the file system layers of a copy share.
#include "server/data/FileLayer.h"

#include <cstring>

namespace qel {

// Copies every field of SQLite's current default layer into `layer`, so the new layer keeps all of
// the default's methods but xOpen, then sets its own name, file size and open; pNext is cleared
// and set again by registration, and the 0 leaves the default as it was.
const char* registerLayer(sqlite3_vfs& layer, const char* name, int fileSize,
                          int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*)) {
    layer = *sqlite3_vfs_find(nullptr);
    layer.zName = name;
    layer.szOsFile = fileSize;
    layer.xOpen = open;
    layer.pNext = nullptr;
    sqlite3_vfs_register(&layer, 0);
    return layer.zName;
}

std::string nameInLayer(const char* layer, const std::string& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(layer);
    if (!vfs)
        return path;
    std::string out(static_cast<std::size_t>(vfs->mxPathname) + 1, '\0');
    if (vfs->xFullPathname(vfs, path.c_str(), vfs->mxPathname + 1, out.data()) != SQLITE_OK)
        return path;
    out.resize(std::strlen(out.c_str()));
    return out;
}

} // namespace qel
