/*
 * Swaps the printer's output file for a FileReplacement's temporary path on construction, commits
 * it in finish, and restores the chosen name on destruction; a refusal at either step becomes a
 * ServerError through fail.
 */
#include "app/printing/PrintedFile.h"

#include "app/printing/rules/PrintSurface.h"
#include "common/ServerError.h"

#include <QPrinter>

namespace qel::printing {

PrintedFile::PrintedFile(QPrinter& printer) : printer_(printer), chosen_(printer.outputFileName()) {
    if (chosen_.isEmpty())
        return;
    try {
        replacement_.emplace(chosen_.toStdString());
    } catch (const FileWriteError& e) {
        fail(e.what());
    }
    // Reached only with replacement_ engaged, since fail never returns; a throwing constructor
    // leaves the printer's file name untouched.
    printer_.setOutputFileName(QString::fromStdString(replacement_->path().string()));
}

PrintedFile::~PrintedFile() {
    if (!chosen_.isEmpty())
        printer_.setOutputFileName(chosen_);
}

void PrintedFile::finish() {
    if (!replacement_)
        return;
    try {
        replacement_->commit();
    } catch (const FileWriteError& e) {
        fail(e.what());
    }
}

void PrintedFile::fail(const std::string& cause) const {
    throw ServerError(kPrinterError, "Printer",
                      "Printer error: the file '" + chosen_.toStdString() + "' cannot be written: " + cause +
                          ".",
                      ErrorKind::Io);
}

} // namespace qel::printing
