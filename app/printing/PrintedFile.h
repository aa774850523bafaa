// PrintedFile: the file a print job writes when the user prints to a file. The job goes to a
// temporary file beside the chosen one (beside the file a symbolic link names; FileReplacement)
// and takes the chosen file's place only when it has ended, so a job that fails or is abandoned
// leaves the chosen file as it was, and a folder, a named pipe or a device is refused before the
// job starts (a named pipe would hold the program until something read it).
#pragma once

#include "common/FileReplacement.h"

#include <QString>

#include <optional>

class QPrinter;

namespace qel::printing {

class PrintedFile {
public:
    // When `printer` prints to a file, points it at the temporary file; otherwise does nothing.
    // Throws ServerError (kPrinterError, kind Io) "Printer error: the file '<file>' cannot be
    // written: <cause>." when FileReplacement refuses the file.
    explicit PrintedFile(QPrinter& printer);
    // Points the printer at the chosen file again; without finish(), the temporary file is
    // removed. The printer's job must have ended.
    ~PrintedFile();
    PrintedFile(const PrintedFile&) = delete;
    PrintedFile& operator=(const PrintedFile&) = delete;

    // Puts the printed file in the chosen file's place; the job must have ended. Throws
    // ServerError as the constructor; the chosen file then stays as it was.
    void finish();

private:
    [[noreturn]] void fail(const std::string& cause) const;

    QPrinter& printer_;
    QString chosen_; // the printer's output file as the user chose it; empty: no file
    std::optional<FileReplacement> replacement_;
};

} // namespace qel::printing
