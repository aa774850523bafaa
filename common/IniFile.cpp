// Reading and writing QELFA1.ini.
#include "common/IniFile.h"

#include "common/FileReplacement.h"
#include "common/ServerError.h"
#include "common/Text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <strings.h>
#include <vector>

namespace qel {
namespace {

// Trimming through trimWhiteSpace lets the section and key tests below ignore blanks around names
// and values, so " DB_Path = x " reads as key "DB_Path" with value "x".
std::string trim(std::string_view s) {
    return std::string(trimWhiteSpace(s));
}

// Names compare without regard to case, so a "[data]" line matches the section "Data".
bool sameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The section name of a "[Name]" line, or nothing.
bool sectionOf(const std::string& line, std::string& name) {
    // The blanks inside the brackets are trimmed too, so "[ Data ]" gives "Data"; "[]" passes the
    // size test and gives an empty name.
    const std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return false;
    name = trim(t.substr(1, t.size() - 2));
    return true;
}

// The key of a "key=value" line, or nothing.
bool keyOf(const std::string& line, std::string& key, std::string& value) {
    // Only the first '=' splits the line, so "DB_Path=a=b" gives the value "a=b"; a line with no
    // '=' is neither key nor section and is passed over.
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    // A file that cannot be opened yields no lines, so a missing file reads as an empty one.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // A '\r' left by a CR-LF line end is dropped, so keys and values never carry it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::string iniFilePath() {
    // A set but empty QEL_INI counts as unset, and so do empty XDG_CONFIG_HOME and HOME.
    if (const char* p = std::getenv("QEL_INI"); p && *p)
        return p;
    std::filesystem::path dir;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        dir = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        dir = std::filesystem::path(h) / ".config";
    else
        dir = ".";
    return (dir / "QELFA1.ini").string();
}

std::string readIniValue(const std::string& section, const std::string& key) {
    std::string current;
    bool inSection = false;
    for (const auto& line : readLines(iniFilePath())) {
        // Each header decides afresh whether the lines under it are searched, so a key above any
        // header or in another section is never returned; the first match wins.
        if (sectionOf(line, current)) {
            inSection = sameName(current, section);
            continue;
        }
        std::string k, v;
        if (inSection && keyOf(line, k, v) && sameName(k, key))
            return v;
    }
    return {};
}

void writeIniValue(const std::string& section, const std::string& key, const std::string& value) {
    // All three texts are checked before anything on disk is touched, so a refused value leaves
    // the file and its folder as they were.
    for (const std::string* text : {&section, &key, &value})
        if (withoutControlCharacters(*text).dropped > 0)
            throw ServerError::invalidArgument(
                "IniFile", "The settings file cannot keep " + key + " '" + value + "' of [" + section +
                               "]: it holds a control character (a tab, a line break or the like).");
    const std::string path = iniFilePath();
    const auto cannotWrite = [&](const std::string& cause) {
        return ServerError(kErrDatabase, "IniFile",
                           "Cannot write the settings file " + path + ": " + cause + ".", ErrorKind::Io);
    };
    // Found, and a file that cannot take the new version refused, before the old one is read.
    std::error_code ec;
    const std::filesystem::path target(path);
    // The error code keeps create_directories from throwing.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    // An optional lets the constructor's FileWriteError be turned into a ServerError inside the
    // try while the replacement still lives on after it.
    std::optional<FileReplacement> replacement;
    try {
        replacement.emplace(path);
    } catch (const FileWriteError& e) {
        throw cannotWrite(e.what());
    }
    // The old lines come from the file the replacement found, so when the path is a symbolic link
    // it is the linked file's content that is kept.
    std::vector<std::string> lines = readLines(replacement->target().file.string());
    const std::string entry = key + "=" + value;

    std::string current;
    bool inSection = false, sectionSeen = false, written = false;
    // sectionEnd is the index just after the header or the section's last non-blank line: with
    // "[Data]", "A=1", "", "[X]" it is 2, so a new key goes in before the blank line.
    std::size_t sectionEnd = 0;
    for (std::size_t i = 0; i < lines.size() && !written; ++i) {
        if (sectionOf(lines[i], current)) {
            // Any header after the matching section ends the scan, so a later repeat of the same
            // section is not searched.
            if (inSection) {
                break;
            }
            inSection = sameName(current, section);
            if (inSection) {
                sectionSeen = true;
                sectionEnd = i + 1;
            }
            continue;
        }
        std::string k, v;
        if (inSection) {
            // Only the first line with the key is replaced; written then stops the loop.
            if (keyOf(lines[i], k, v) && sameName(k, key)) {
                lines[i] = entry;
                written = true;
            } else if (!trim(lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (!written) {
        if (sectionSeen) {
            lines.insert(lines.begin() + static_cast<long>(sectionEnd), entry);
        } else {
            // With no matching section, the section and its key are appended at the end of the
            // file.
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }

    // Every line, the last included, ends with '\n', so lines read with CR-LF ends are written
    // back with '\n' alone.
    std::string text;
    for (const auto& line : lines)
        text += line + '\n';
    try {
        replacement->write(text);
        // The content goes in whole before commit renames it into place; a failure in either step
        // leaves the old file and comes out as a ServerError of kind Io.
        replacement->commit();
    } catch (const FileWriteError& e) {
        throw cannotWrite(e.what());
    }
}

} // namespace qel
