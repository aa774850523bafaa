// Reading a whole workbook that may be refused.
#pragma once

#include "common/ServerError.h"
#include "common/Workbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qel::test {

// Reads every row of the workbook at `path`; the error's description, or "" when it was read.
// A refusal is an I/O error that names the file: "The workbook '<path>' cannot be read: ...".
inline std::string workbookReadError(const std::filesystem::path& path) {
    try {
        Workbook book(path.string());
        while (book.nextRow()) {
        }
        return "";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Io) << e.description();
        EXPECT_NE(e.description().find("The workbook '" + path.string() + "' cannot be read: "),
                  std::string::npos)
            << e.description();
        return e.description();
    }
}

} // namespace qel::test
