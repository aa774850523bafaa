// The user documents folder and the program's "Files" folder.
#include "app/reports/UserDocuments.h"

#include "app/shell/ErrorBox.h"
#include "common/DocumentsFolder.h"
#include "common/FileReplacement.h"
#include "common/ServerError.h"
#include "form4562/Display4562.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace qel::reports {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSource = "ProcessData";
// The file errors the boxes show: "Path/File access error" and "Path not found".
constexpr std::int32_t kErrFileAccess = 75;
constexpr std::int32_t kErrPathNotFound = 76;

fs::path documentsFolder() {
    return fs::path(userDocumentsFolder());
}

// Whether the path is a folder; false when nothing is there. A path that cannot be looked at
// (no permission on a folder above it) fails.
bool folderExists(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return false;
    if (error)
        throw ServerError(kErrFileAccess, kSource,
                          "Path/File access error: " + path.string() + ": " + error.message(), ErrorKind::Io);
    return fs::is_directory(status);
}

// A file operation's failure as the boxes tell it: "Path/File access error" with the operation,
// the path and the cause.
[[noreturn]] void accessError(const char* operation, const fs::path& path, const std::error_code& error) {
    throw ServerError(kErrFileAccess, kSource,
                      std::string("Path/File access error: ") + operation + " " + path.string() + ": " +
                          error.message(),
                      ErrorKind::Io);
}

// Puts a copy of `source` at `target` as a whole new version of it (FileReplacement: a
// temporary file beside it, forced to disk and renamed into place), so that the target is never
// a part-written file.
void copyInPlace(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        accessError("cannot create", target.parent_path(), error);
    try {
        FileReplacement replacement(target.string());
        fs::copy_file(source, replacement.path(), fs::copy_options::overwrite_existing);
        replacement.commit();
    } catch (const fs::filesystem_error& e) {
        accessError("cannot copy into", target, e.code());
    } catch (const FileWriteError& e) {
        throw ServerError(kErrFileAccess, kSource,
                          "Path/File access error: cannot copy into " + target.string() + ": " + e.what(),
                          ErrorKind::Io);
    }
}

// Makes the documents folder with its parents and copies the "Files" folder into it, replacing
// files of the same name, each as a whole new version (copyInPlace).
void fillDocumentsFolder() {
    const fs::path folder = documentsFolder();
    const fs::path files = programFilesFolder()();
    std::error_code error;
    const fs::file_status filesStatus = fs::status(files, error);
    if (error && filesStatus.type() != fs::file_type::not_found)
        accessError("cannot read", files, error);
    if (!fs::is_directory(filesStatus))
        throw ServerError(kErrPathNotFound, kSource, "Path not found: " + files.string(), ErrorKind::Io);
    fs::create_directories(folder, error);
    if (error)
        accessError("cannot create", folder, error);
    for (fs::recursive_directory_iterator it(files, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = folder / it->path().lexically_relative(files);
        if (it->is_directory(error))
            fs::create_directories(target, error);
        else if (!error)
            copyInPlace(it->path(), target);
        if (error)
            accessError("cannot copy into", target, error);
    }
    if (error)
        accessError("cannot read", files, error);
}

// The SHA-256 of a file's bytes in lower-case hex; empty when it cannot be read.
std::string sha256Of(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in))
        return {};
    return hash.result().toHex().toStdString();
}

// What stands at a year's file in the documents folder, set against the program's copy.
enum class Copy {
    Missing, // nothing: the program's copy goes there
    Current, // the program's copy
    Earlier, // a copy an earlier build shipped, byte for byte
    Own,     // a copy changed by hand, or one that cannot be read: it stays
};

Copy copyAt(const fs::path& target, const fs::path& source, std::span<const ShippedVersion> earlier) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (status.type() == fs::file_type::not_found)
        return Copy::Missing;
    if (error || !fs::is_regular_file(status))
        return Copy::Own;
    const std::string hash = sha256Of(target);
    if (hash.empty())
        return Copy::Own;
    if (hash == sha256Of(source))
        return Copy::Current;
    const std::string name = target.filename().string();
    const bool shipped = std::any_of(earlier.begin(), earlier.end(), [&](const ShippedVersion& v) {
        return v.file == name && v.sha256 == hash;
    });
    return shipped ? Copy::Earlier : Copy::Own;
}

} // namespace

std::function<fs::path()>& programFilesFolder() {
    static std::function<fs::path()> folder = [] {
        return fs::path(QCoreApplication::applicationDirPath().toStdString()) / "Files";
    };
    return folder;
}

bool RetrieveFilesCopied() {
    bool exists = false;
    runWithErrorBox(
        QStringLiteral("Error in RetrieveFilesCopied "), [&] { exists = folderExists(documentsFolder()); },
        kBlank);
    return exists;
}

bool MovePdfFiles() {
    return runWithErrorBox(QStringLiteral("Error in MovePdfFiles "), fillDocumentsFolder, kBlank);
}

void MoveYearPdfFiles(int year) {
    const fs::path marker = Display4562::MarkerPath(static_cast<std::int16_t>(year));
    bool missing = false;
    runWithErrorBox(
        QStringLiteral("Error in Move%1PdfFiles ").arg(year),
        [&] {
            if (!folderExists(marker.parent_path()))
                throw ServerError(kErrPathNotFound, kSource,
                                  "Path not found: " + marker.parent_path().string(), ErrorKind::Io);
            std::error_code error;
            missing = !fs::exists(marker, error) && !error;
            if (!missing && !std::ifstream(marker))
                throw ServerError(kErrFileAccess, kSource, "Path/File access error: " + marker.string(),
                                  ErrorKind::Io);
        },
        kBlank);
    if (missing)
        fillDocumentsFolder();
}

void RefreshYearFiles(int year, std::span<const ShippedVersion> earlier) {
    const auto y = static_cast<std::int16_t>(year);
    struct YearFile {
        fs::path target, source;
        Copy copy;
    };
    std::vector<YearFile> pair;
    for (const fs::path& target :
         {fs::path(Display4562::TemplatePath(y)), fs::path(Display4562::MarkerPath(y))}) {
        const fs::path source = programFilesFolder()() / target.filename();
        std::error_code error;
        if (!fs::is_regular_file(source, error))
            continue;
        pair.push_back({target, source, copyAt(target, source, earlier)});
    }
    const bool ownCopy =
        std::any_of(pair.begin(), pair.end(), [](const YearFile& f) { return f.copy == Copy::Own; });
    for (const YearFile& f : pair)
        if (f.copy == Copy::Missing || (f.copy == Copy::Earlier && !ownCopy))
            copyInPlace(f.source, f.target);
}

} // namespace qel::reports
