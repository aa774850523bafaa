// Entering assets into the sample company both ways a user can: typed into the asset window
// (Maintenance, Assets) and imported with File, Import Assets. Shared by the whole-program tests
// that compare the two.
#pragma once

#include "app/assets/FrmAsset.h"
#include "common/DocumentsFolder.h"
#include "tests/app/program/ProgramFixture.h"
#include "tests/testsupport/FileLines.h"
#include "tests/testsupport/ImportSheets.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel::test {

// The sample company: calendar fiscal year, book periods posted through 202511.
inline constexpr std::int32_t kSample = 1;
inline constexpr std::int16_t kSampleYear = 2025;

inline std::unique_ptr<ProgramFixture> sampleProgram() {
    auto f =
        std::make_unique<ProgramFixture>(std::filesystem::path(QEL_SAMPLE_DATABASE), kSample,
                                         QStringLiteral("Sample Company"), kSampleYear, QDate(2025, 12, 15));
    if (!QTest::qWaitForWindowActive(&f->window))
        throw std::logic_error("the main window never became active");
    return f;
}

inline QString status(const ProgramFixture& f) {
    return f.window.statusLabel()->text();
}

// Maintenance, Assets: the asset window it opens.
inline assets::FrmAsset& assetWindow(ProgramFixture& f) {
    f.choose("mnuAssetMaint");
    for (QMdiSubWindow* frame : f.window.childWindows().list())
        if (auto* form = dynamic_cast<assets::FrmAsset*>(frame->widget()))
            return *form;
    throw std::logic_error("Maintenance, Assets opened no asset window");
}

// File, Import Assets with a workbook of these rows; the lines of the import log it leaves (none
// when it leaves none), and the log removed.
inline std::vector<std::string>
importThroughTheMenu(ProgramFixture& f, const std::vector<std::vector<Variant>>& rows, const char* name) {
    const auto path = f.fresh.folder() / name;
    writeXlsx(path, importSheet(rows));
    f.ui.answerFile(QString::fromStdString(path.string()));
    f.choose("mnuImportAssets");
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(userDocumentsFolder()))
        if (entry.path().filename().string().starts_with("ImportLog-")) {
            lines = fileLines(entry.path().string());
            std::filesystem::remove(entry.path());
        }
    return lines;
}

// The numbers of the assets of that name, in the order they were stored.
inline std::vector<std::int64_t> assetsNamed(const ProgramFixture& f, const char* name) {
    const Recordset rs = f.fresh.conn().query(
        "SELECT Asset_num FROM tblAssets WHERE Asset_name = ? ORDER BY Asset_num", {Variant(name)});
    std::vector<std::int64_t> out;
    for (const RecordsetRow row : rs.rows())
        out.push_back(row.at(0).toInt64());
    return out;
}

} // namespace qel::test
