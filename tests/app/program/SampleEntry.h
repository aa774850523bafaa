// Entering assets into the sample company both ways a user can: typed into the asset window
// (Maintenance, Assets) field by field, and imported with File, Import Assets from a workbook row
// that says the same. Shared by the whole-program tests that compare the two.
#pragma once

#include "app/assets/FrmAsset.h"
#include "common/Convert.h"
#include "common/DocumentsFolder.h"
#include "server/support/AssetCodes.h"
#include "tests/app/assets/UserTyping.h"
#include "tests/app/program/ProgramFixture.h"
#include "tests/testsupport/FileLines.h"
#include "tests/testsupport/ImportSheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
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
// The account every asset entered here is booked to.
inline const char* const kSampleAccount = "Furniture and equipment";
inline constexpr std::int32_t kSampleAccountId = 1;

inline std::unique_ptr<ProgramFixture> sampleProgram() {
    auto f =
        std::make_unique<ProgramFixture>(std::filesystem::path(QEL_SAMPLE_DATABASE), kSample,
                                         QStringLiteral("Sample Company"), kSampleYear, QDate(2025, 12, 15));
    if (!QTest::qWaitForWindowActive(&f->window))
        throw std::logic_error("the main window never became active");
    return f;
}

// The writes the program has made on the shared connection since it opened.
inline std::int64_t writes(const ProgramFixture& f) {
    return f.fresh.value("SELECT total_changes()").toInt64();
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

// An asset as a user types it into the asset window; the import row says the same.
struct Entry {
    const char* name;
    const char* method;          // the method list's entry
    const char* className = "";  // the class list's entry; "" for none, the life then typed
    const char* life = "";       // years (the class's when a class is chosen)
    const char* percent = "100"; // business percent
    const char* convention = ""; // the convention chosen; "" leaves none and the sheet says None
    const char* amount179 = "";
    bool box = false;           // the 179 box ticked by hand where the field rules left it off
    const char* bonus = "";     // the bonus box ticked: "30", "50" or "100"; "" for none
    const char* allowance = ""; // the allowance the box gives (column D), dollars
    const char* salvage = "";
    const char* cost = "12000";
    const char* bookCost = ""; // "" the cost
    const char* bookLife = "7";
    const char* inService = "03/2025";
    const char* sold = ""; // mm/yyyy
    const char* soldAmt = "";
    const char* notes = "";
    bool vehicle = false; // the class is a vehicle class; column K "yes"
    bool noBook = false;  // "Exclude" ticked: no book cost, book life or account (L, M, O empty)
    bool columnG = false; // what the workbook's column G says (the import stores the rule's flag)
    // The stored fields a comparison of the two finds different, beside the Null bonus box every
    // imported asset has (TypedAndImportedAssetTest).
    std::vector<const char*> differs = {};
};

// Types the asset into the window field by field in tab order, each rule running as the field
// is left. With copyToBooks, Copy fills the company's alternative books from the Federal column
// before the financial book's figures are typed (Copy fills those too).
inline void typeAsset(assets::FrmAsset& form, const Entry& e, bool copyToBooks = false) {
    type(form.txtDescription, e.name);
    type(form.txtInService, e.inService);
    if (*e.sold) {
        type(form.mskSold, e.sold);
        type(form.txtDispositionAmt, e.soldAmt);
    }
    if (*e.notes)
        type(form.txtNotes, e.notes);
    type(form.txtCost, e.cost);
    choose(form.cboMethod, e.method);
    if (*e.className)
        choose(form.cboClass, e.className);
    else
        moveTo(form.cboClass);
    if (!*e.className)
        type(form.cboLife, e.life);
    type(form.txtBusinessPercent, e.percent);
    if (*e.convention)
        choose(form.cboConvention, e.convention);
    else
        moveTo(form.cboConvention);
    if ((e.box || *e.amount179) && !form.chk179->isChecked())
        form.chk179->click();
    if (*e.amount179)
        type(form.txt179Amt, e.amount179);
    if (*e.bonus) {
        const std::string box = e.bonus;
        QCheckBox* const check = box == "30"   ? form.chkBonus
                                 : box == "50" ? form.chk50Bonus
                                               : form.chk100Bonus;
        if (!check->isChecked())
            check->click();
    }
    if (*e.salvage)
        type(form.txtOtherDeductions, e.salvage);
    if (copyToBooks)
        form.cmdCopy->click();
    if (e.noBook) {
        if (!form.chkExclude->isChecked())
            form.chkExclude->click();
    } else {
        type(form.txtBookCost, *e.bookCost ? e.bookCost : e.cost);
        type(form.txtBookLife, e.bookLife);
        choose(form.cboAccounts, kSampleAccount);
    }
}

// Types the asset (typeAsset) and clicks Save.
inline void typeAndSave(assets::FrmAsset& form, const Entry& e, bool copyToBooks = false) {
    typeAsset(form, e, copyToBooks);
    form.cmdSave->click();
}

// A day of a month typed as mm/yyyy: a workbook holds whole dates where the window takes months.
inline Date dayOf(const char* month, int day) {
    const QDate first = QDate::fromString(QString::fromLatin1(month), QStringLiteral("MM/yyyy"));
    return Date(first.year(), first.month(), day);
}

// The row of the import sheet that says what typeAndSave types: the method by its id, the
// convention by its id (None where the window leaves none), the business percent as a fraction,
// the dates on a day within their months.
inline std::vector<Variant> sheetRow(const ProgramFixture& f, const Entry& e) {
    const auto numberOrBlank = [](const char* text) {
        return *text ? Variant(leadingNumber(text)) : Variant();
    };
    std::vector<Variant> row = importRow(kSample);
    row[B] = e.name;
    row[C] = leadingNumber(e.cost);
    row[D] = numberOrBlank(e.allowance);
    row[E] = f.fresh.value(std::string("SELECT ID FROM tblDeprMethods WHERE Method = '") + e.method + "'");
    row[F] = dayOf(e.inService, 15);
    row[G] = e.columnG;
    row[H] = numberOrBlank(e.amount179);
    row[I] = *e.convention ? ConventionIdOf(e.convention) : std::int16_t(kNoConvention);
    row[J] = leadingNumber(e.life);
    row[K] = e.vehicle ? Variant("yes") : Variant();
    row[L] = e.noBook ? Variant() : numberOrBlank(e.bookLife);
    row[M] = e.noBook ? Variant() : Variant(leadingNumber(*e.bookCost ? e.bookCost : e.cost));
    row[N] = leadingNumber(e.percent) / 100;
    row[O] = e.noBook ? Variant() : Variant(kSampleAccountId);
    row[P] = *e.sold ? Variant(dayOf(e.sold, 20)) : Variant();
    row[Q] = numberOrBlank(e.soldAmt);
    row[R] = numberOrBlank(e.salvage);
    row[S] = e.notes;
    return row;
}

} // namespace qel::test
