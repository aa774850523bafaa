#include "tests/app/program/ReadOnlyFilesTest.h"

#include "app/printing/PrinterSurface.h"
#include "app/reports/UserDocuments.h"
#include "common/IniFile.h"
#include "common/Workbook.h"
#include "form4562/FormPdf.h"
#include "server/data/DatabaseFile.h"
#include "server/reporting/ExportWorkbook.h"
#include "tests/testsupport/EnvironmentValue.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/PdfText.h"
#include "tests/testsupport/QtTestMain.h"

#include <QCryptographicHash>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>

namespace qel::test {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const std::string kOld = "an older version";

QString octal(fs::perms bits) {
    return QString::number(static_cast<int>(bits), 8);
}

std::string sha256(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// A writer of the program, of a file that a user may have made read-only.
struct Writer {
    const char* name;
    // The file it writes, in the test's folder.
    std::function<fs::path(const fs::path& folder)> target;
    // Writes the new version (after arranging its sources in the folder, which are read-only too).
    std::function<void(const fs::path& folder, const fs::path& target)> write;
    // Whether the target holds the new version.
    std::function<bool(const fs::path& target)> written;
    // The bits of the new version where no file stood: nothing for the usual bits of a new file.
    std::optional<fs::perms> newBits;
};

fs::path readOnlyCopy(const fs::path& source, const fs::path& copy) {
    fs::create_directories(copy.parent_path());
    fs::copy_file(source, copy);
    fs::permissions(copy, kReadOnly);
    return copy;
}

// The program's Files folder made of read-only copies of some files of the build's, for the life
// of the object.
class InstalledFiles {
public:
    InstalledFiles(const fs::path& folder, std::initializer_list<const char*> names)
        : installed_(reports::programFilesFolder()) {
        for (const char* name : names)
            readOnlyCopy(fs::path(QEL_FILES_DIR) / name, folder / name);
        reports::programFilesFolder() = [folder] { return folder; };
    }
    ~InstalledFiles() { reports::programFilesFolder() = installed_; }
    InstalledFiles(const InstalledFiles&) = delete;
    InstalledFiles& operator=(const InstalledFiles&) = delete;

private:
    std::function<fs::path()> installed_;
};

const Writer kWriters[] = {
    {"the settings file", [](const fs::path& d) { return d / "QELFA1.ini"; },
     [](const fs::path&, const fs::path& target) {
         const EnvironmentValue ini("QEL_INI", target.c_str());
         writeIniValue("Data", "DB_Path", "/new/VOSSMERE.MDB");
     },
     [](const fs::path& target) {
         const EnvironmentValue ini("QEL_INI", target.c_str());
         return readIniValue("Data", "DB_Path") == "/new/VOSSMERE.MDB";
     },
     std::nullopt},
    {"an export workbook", [](const fs::path& d) { return d / "listing.xlsx"; },
     [](const fs::path&, const fs::path& target) {
         report::ExportWorkbook book(target.string(), "Replaced", report::ExistingWorkbook::Replace);
         book.addTitles({"Asset"});
         book.commit();
     },
     [](const fs::path& target) { return Workbook(target.string()).sheetName() == "Replaced"; },
     std::nullopt},
    // The copy takes the bits of its source, here read-only.
    {"a database copy", [](const fs::path& d) { return d / "backup.MDB"; },
     [](const fs::path& d, const fs::path& target) {
         copyDatabaseFile(readOnlyCopy(QEL_SHIPPED_DATABASE, d / "source" / "VOSSMERE.MDB").string(),
                          target.string());
     },
     [](const fs::path& target) { return isSystemDatabase(target.string()); }, kReadOnly},
    // The program's Files folder may be read-only: its copies in the documents folder are not.
    {"a Form 4562 template copy", [](const fs::path& d) { return d / "documents" / "4562_24.pdf"; },
     [](const fs::path& d, const fs::path&) {
         const InstalledFiles files(d / "Files", {"4562_24.pdf", "4562_24.fdf"});
         const EnvironmentValue documents("QEL_DOCUMENTS", (d / "documents").c_str());
         const std::string hash = sha256(kOld);
         const reports::ShippedVersion earlier[] = {{"4562_24.pdf", hash}};
         reports::RefreshYearFiles(2024, earlier);
     },
     [](const fs::path& target) {
         return bytesOf(target) == bytesOf(fs::path(QEL_FILES_DIR) / "4562_24.pdf");
     },
     std::nullopt},
    // Without its marker, a year of 2010 to 2012 fills the documents folder again.
    {"a documents folder filled again", [](const fs::path& d) { return d / "documents" / "4562_10.pdf"; },
     [](const fs::path& d, const fs::path&) {
         const InstalledFiles files(d / "Files", {"4562_10.pdf", "4562_10.fdf"});
         const EnvironmentValue documents("QEL_DOCUMENTS", (d / "documents").c_str());
         reports::MoveYearPdfFiles(2010);
     },
     [](const fs::path& target) {
         return bytesOf(target) == bytesOf(fs::path(QEL_FILES_DIR) / "4562_10.pdf") &&
                fs::exists(target.parent_path() / "4562_10.fdf");
     },
     std::nullopt},
    {"a filled Form 4562", [](const fs::path& d) { return d / "4562_24_1.pdf"; },
     [](const fs::path& d, const fs::path& target) {
         const fs::path form =
             readOnlyCopy(fs::path(QEL_FILES_DIR) / "4562_24.pdf", d / "template" / "4562_24.pdf");
         static const std::string name = "Fixture Works";
         form4562::fillForm(
             form.string(), target.string(), 1, [](std::int32_t) -> const std::string& { return name; },
             [] {});
     },
     [](const fs::path& target) {
         return form4562::formFieldValues(target.string()).at(0) == "Fixture Works";
     },
     std::nullopt},
    {"a printout to a file", [](const fs::path& d) { return d / "printout.pdf"; },
     [](const fs::path&, const fs::path& target) {
         printing::ProgramPrinter printer;
         printer.printer.setOutputFormat(QPrinter::PdfFormat);
         printer.printer.setOutputFileName(QString::fromStdString(target.string()));
         printing::PrinterSurface surface(printer);
         surface.print("the new printout", true);
         surface.endDoc();
     },
     [](const fs::path& target) {
         return pdfText(target.string()).find("the new printout") != std::string::npos;
     },
     std::nullopt},
};

} // namespace

void ReadOnlyFilesTest::eachWriterReplacesAFileAndKeepsItsBits_data() {
    QTest::addColumn<int>("writer");
    QTest::addColumn<bool>("existing"); // a read-only file stands at the target, else nothing
    for (int i = 0; i < static_cast<int>(std::size(kWriters)); ++i) {
        QTest::addRow("%s over a read-only file", kWriters[i].name) << i << true;
        QTest::addRow("%s as a new file", kWriters[i].name) << i << false;
    }
}

// The new version is written whole beside the target, its owner's to write whatever bits it is
// to have, and takes the bits when it is put in place: those of the file it replaces, or for a
// new file the writer's own, never those of a read-only source it was copied from.
void ReadOnlyFilesTest::eachWriterReplacesAFileAndKeepsItsBits() {
    QFETCH(int, writer);
    QFETCH(bool, existing);
    const Writer& w = kWriters[writer];
    TempFolder folder;
    const fs::path target = w.target(folder.path());
    fs::create_directories(target.parent_path());
    // The bits of a file made as any new file is, under the umask in force.
    { std::ofstream(folder.path() / "usual") << ""; }
    const fs::perms usual = fs::status(folder.path() / "usual").permissions();
    if (existing) {
        std::ofstream(target) << kOld;
        fs::permissions(target, kReadOnly);
    }

    w.write(folder.path(), target);

    QVERIFY(w.written(target));
    QCOMPARE(octal(fs::status(target).permissions()),
             octal(existing ? kReadOnly : w.newBits.value_or(usual)));
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        QVERIFY2(entry.path().filename().string().find(".part-") == std::string::npos, entry.path().c_str());
}

void ReadOnlyFilesTest::noWriterReplacesTheDatabaseInUse_data() {
    QTest::addColumn<int>("writer");
    for (int i = 0; i < static_cast<int>(std::size(kWriters)); ++i)
        QTest::addRow("%s onto a link to the database", kWriters[i].name) << i;
}

// A writer given a symbolic link to the database the program has open (a workbook named
// "listing.xlsx" that is a link to it) is refused, and the database and its log stay byte for
// byte as they were, still a database the program reads.
void ReadOnlyFilesTest::noWriterReplacesTheDatabaseInUse() {
    QFETCH(int, writer);
    const Writer& w = kWriters[writer];
    FreshDatabase fresh;
    const fs::path folder = fresh.folder() / "written";
    const fs::path target = w.target(folder);
    fs::create_directories(target.parent_path());
    fs::create_symlink(fresh.path(), target);
    const std::string database = bytesOf(fresh.path());
    const std::string log = bytesOf(fresh.path() + "-wal");

    QString refusal;
    try {
        w.write(folder, target);
    } catch (const ServerError& e) {
        refusal = QString::fromStdString(e.description());
    } catch (const std::exception& e) {
        refusal = QString::fromStdString(e.what());
    }

    QVERIFY2(bytesOf(fresh.path()) == database, "the database changed");
    QVERIFY2(bytesOf(fresh.path() + "-wal") == log, "the database's log changed");
    QVERIFY(fs::is_symlink(target));
    QCOMPARE(fresh.value("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Sample Company'").toInt64(),
             std::int64_t(1));
    for (const auto& entry : fs::directory_iterator(fresh.folder()))
        QVERIFY2(entry.path().filename().string().find(".part-") == std::string::npos, entry.path().c_str());
    // Where the writer reports its failure itself, it names the database.
    if (!refusal.isEmpty())
        QVERIFY2(refusal.contains(QStringLiteral("the database in use ('") +
                                  QString::fromStdString(fs::canonical(fresh.path()).string()) + "')"),
                 qPrintable(refusal));
}

QEL_QTEST_REGISTER(ReadOnlyFilesTest);

} // namespace qel::test
