#include "app/exchange/rules/ImportLog.h"

#include "common/RegularFile.h"
#include "common/ServerError.h"
#include "common/Text.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qel::exchange {
namespace {

[[noreturn]] void failed(const std::string& path, const std::string& what) {
    throw ServerError(kErrInvalidArgument, "ImportLog", "The import log '" + path + "' " + what,
                      ErrorKind::Io);
}

} // namespace

std::string importLogName(const Moment& when) {
    return "ImportLog-" + std::to_string(when.date.month()) + "-" + std::to_string(when.date.day()) + "-" +
           std::to_string(when.date.year()) + "-" + std::to_string(when.hour) + "-" +
           std::to_string(when.minute) + "-" + std::to_string(when.second) + ".txt";
}

std::string generalDateTime(const Moment& when) {
    const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d:%02d %s", hour12, when.minute, when.second,
                  when.hour < 12 ? "AM" : "PM");
    return std::to_string(when.date.month()) + "/" + std::to_string(when.date.day()) + "/" +
           std::to_string(when.date.year()) + " " + time;
}

std::string firstLogLine(const Moment& when, const std::string& sheetName, const std::string& workbookPath) {
    // A sheet's name cannot hold a control character in a spreadsheet program; one in a damaged
    // file would break the line.
    return generalDateTime(when) + ", sheet \"" + withoutControlCharacters(sheetName).text + "\" of " +
           withoutControlCharacters(std::filesystem::path(workbookPath).filename().string()).text;
}

ImportLog::ImportLog(const std::string& folder, const Moment& when)
    : path_((std::filesystem::path(folder) / importLogName(when)).string()) {
    // The logs' folder is made when it is missing (a failure shows as the file's).
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Written where a symbolic link at its name leads; what no file can be written to (a named
    // pipe, which would hold the check until something reads it) is refused unopened.
    WriteTarget target;
    try {
        target = writeTarget(path_);
    } catch (const FileWriteError& e) {
        failed(path_, std::string("cannot be created: ") + e.what() + ".");
    }
    out_.open(target.file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_)
        failed(path_, "cannot be created.");
}

void ImportLog::writeLine(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
    if (!out_)
        failed(path_, "cannot be written.");
}

void ImportLog::close() {
    if (out_.is_open())
        out_.close();
}

void ImportLog::remove() {
    close();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace qel::exchange
