// The file system layer of a copy's target.
#include "server/data/WatchedTarget.h"

#include "server/data/FileLayer.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <mutex>

namespace qel {
namespace {

std::mutex registryMutex;
std::map<std::string, TargetWork*>& registry() {
    static std::map<std::string, TargetWork*> named;
    return named;
}

struct File {
    sqlite3_file base;
    sqlite3_file* real; // opened by the default layer, in memory of that layer's size
    TargetWork* work;   // null for a file no WatchedTarget names
};

File& of(sqlite3_file* f) {
    return *reinterpret_cast<File*>(f);
}

sqlite3_file* real(sqlite3_file* f) {
    return of(f).real;
}

const sqlite3_io_methods& realMethods(sqlite3_file* f) {
    return *real(f)->pMethods;
}

// Counts a call of the layer as under way on the target while it lives; a flush's beginning and
// end are told.
class Work {
public:
    Work(sqlite3_file* f, bool flush) : work_(of(f).work), flush_(flush) {
        if (!work_)
            return;
        if (!flush_) {
            ++work_->busy;
            return;
        }
        ++work_->flushing;
        tell();
    }
    ~Work() {
        if (!work_)
            return;
        if (!flush_) {
            --work_->busy;
            return;
        }
        --work_->flushing;
        tell();
    }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

private:
    void tell() const {
        if (work_->flushChanged)
            work_->flushChanged();
    }

    TargetWork* work_;
    bool flush_;
};

int close(sqlite3_file* f) {
    int rc = SQLITE_OK;
    {
        const Work flush(f, true);
        rc = realMethods(f).xClose(real(f));
    }
    sqlite3_free(real(f));
    of(f).real = nullptr;
    return rc;
}

sqlite3_io_methods& methods() {
    static sqlite3_io_methods m = [] {
        sqlite3_io_methods io{};
        io.iVersion = 3;
        io.xClose = close;
        io.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            const Work busy(f, false);
            return realMethods(f).xRead(real(f), buffer, amount, offset);
        };
        io.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
            const Work busy(f, false);
            return realMethods(f).xWrite(real(f), buffer, amount, offset);
        };
        io.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            const Work busy(f, false);
            return realMethods(f).xTruncate(real(f), size);
        };
        io.xSync = [](sqlite3_file* f, int flags) {
            const Work flush(f, true);
            return realMethods(f).xSync(real(f), flags);
        };
        io.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            const Work busy(f, false);
            return realMethods(f).xFileSize(real(f), size);
        };
        io.xLock = [](sqlite3_file* f, int lock) {
            const Work busy(f, false);
            return realMethods(f).xLock(real(f), lock);
        };
        io.xUnlock = [](sqlite3_file* f, int lock) {
            const Work busy(f, false);
            return realMethods(f).xUnlock(real(f), lock);
        };
        io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            const Work busy(f, false);
            return realMethods(f).xCheckReservedLock(real(f), out);
        };
        io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return realMethods(f).xFileControl(real(f), op, arg);
        };
        io.xSectorSize = [](sqlite3_file* f) { return realMethods(f).xSectorSize(real(f)); };
        io.xDeviceCharacteristics = [](sqlite3_file* f) {
            return realMethods(f).xDeviceCharacteristics(real(f));
        };
        // A copy's target has no shared memory (no write-ahead log) and is read without mapping
        // it; these answer as a layer without them would, unless the real file has them.
        io.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            if (realMethods(f).iVersion < 2)
                return SQLITE_IOERR_SHMMAP;
            return realMethods(f).xShmMap(real(f), page, size, extend, p);
        };
        io.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            if (realMethods(f).iVersion < 2)
                return SQLITE_IOERR_SHMLOCK;
            return realMethods(f).xShmLock(real(f), offset, n, flags);
        };
        io.xShmBarrier = [](sqlite3_file* f) {
            if (realMethods(f).iVersion >= 2)
                realMethods(f).xShmBarrier(real(f));
        };
        io.xShmUnmap = [](sqlite3_file* f, int remove) {
            if (realMethods(f).iVersion < 2)
                return SQLITE_OK;
            return realMethods(f).xShmUnmap(real(f), remove);
        };
        io.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** p) {
            if (realMethods(f).iVersion < 3) {
                *p = nullptr;
                return SQLITE_OK;
            }
            const Work busy(f, false);
            return realMethods(f).xFetch(real(f), offset, amount, p);
        };
        io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
            if (realMethods(f).iVersion < 3)
                return SQLITE_OK;
            return realMethods(f).xUnfetch(real(f), offset, p);
        };
        return io;
    }();
    return m;
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File& file = of(f);
    file.base.pMethods = nullptr;
    sqlite3_vfs* const under = sqlite3_vfs_find(nullptr);
    file.real = static_cast<sqlite3_file*>(sqlite3_malloc(under->szOsFile));
    if (!file.real)
        return SQLITE_NOMEM;
    std::memset(file.real, 0, static_cast<std::size_t>(under->szOsFile));
    file.work = nullptr;
    if (name) {
        const std::lock_guard lock(registryMutex);
        const auto found = registry().find(name);
        if (found != registry().end())
            file.work = found->second;
    }
    int rc = SQLITE_OK;
    {
        const Work busy(f, false);
        rc = under->xOpen(under, name, file.real, flags, outFlags);
    }
    if (rc != SQLITE_OK) {
        // A layer that set its methods wants its file closed all the same.
        if (file.real->pMethods)
            file.real->pMethods->xClose(file.real);
        sqlite3_free(file.real);
        file.real = nullptr;
        return rc;
    }
    file.base.pMethods = &methods();
    return SQLITE_OK;
}

} // namespace

const char* watchedTargetLayer() {
    static sqlite3_vfs layer;
    static const char* const name =
        registerLayer(layer, "qel-watched-target", static_cast<int>(sizeof(File)), open);
    return name;
}

WatchedTarget::WatchedTarget(const std::string& path, TargetWork& work)
    : name_(nameInLayer(watchedTargetLayer(), path)) {
    const std::lock_guard lock(registryMutex);
    registry()[name_] = &work;
}

WatchedTarget::~WatchedTarget() {
    const std::lock_guard lock(registryMutex);
    registry().erase(name_);
}

} // namespace qel
