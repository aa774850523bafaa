// The rich-text side of printing: a RichDocument written into a Qt text document, and a text
// document printed in pages with fixed margins from the edges of the sheet.
#pragma once

#include "app/printing/ProgramPrinter.h"
#include "app/printing/rules/RichDocument.h"

class QPrinter;
class QTextCursor;
class QTextDocument;

namespace qel::printing {

// Inserts the document's paragraphs at the cursor, each as one block with its indent and its
// runs in the fixed face; the first fills the cursor's (empty) block.
void insertRichDocument(QTextCursor& cursor, const RichDocument& doc);

// The width of the printer's sheet in portrait, in the units of a text document on the screen,
// so that a text view lays its lines out as they will print.
double sheetWidthInDocumentUnits(const QPrinter& printer);

// Prints the whole document in portrait pages within the `wanted` margins, or the printer's own
// where they are wider (printedMargins); an empty document prints one empty page. A print to a
// file goes through PrintedFile. Throws ServerError (kPrinterError) when the printer cannot start
// or end the job, or the file cannot be written.
void printDocument(const QTextDocument& doc, QPrinter& printer, const SheetMargins& wanted);

} // namespace qel::printing
