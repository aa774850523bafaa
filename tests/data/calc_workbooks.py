# Makes the workbooks of the import tests in LibreOffice Calc, each saved as .xlsx and .xls, with
# their cells entered as a person types them (a number, a date, TRUE, a formula) or as text where
# a person typed text that looks like a number or a date. Run with the system's python3 while
# Calc listens:
#   soffice --headless --accept="socket,host=localhost,port=2002;urp;" &
#   /usr/bin/python3 calc_workbooks.py <output folder> [workbook name ...]
import os
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import Locale
from com.sun.star.sheet import TableFilterField
from com.sun.star.sheet.FilterOperator import EQUAL
from com.sun.star.util.NumberFormat import DATE, LOGICAL

HEADINGS = ["Company", "Asset Name", "Cost", "Bonus", "Method", "In Service", "179", "179 Amount",
            "Convention", "Life", "Vehicle", "Book Life", "Book Cost", "Business %", "Account",
            "Sold Date", "Sold Amount", "Other Deductions", "Notes"]


class Text(str):
    """A cell typed as text (as after an apostrophe): kept as the text it is."""


def desk(name, **cells):
    row = ["1", name, "1000", None, "1", "03/15/2025", "TRUE", None, "1", "7", None, "7", "1000", None,
           "1", None, None, None, None]
    for column, value in cells.items():
        row["ABCDEFGHIJKLMNOPQRS".index(column)] = value
    return row


def car(name, mark):
    return ["1", name, "90000", None, "9", "03/15/2024", "TRUE", None, "1", "5", mark, "5", "90000", "1",
            "1", None, None, None, None]


def note(length, words):
    """A note of `length` characters, `words` over and over."""
    return Text((words * (length // len(words) + 1))[:length])


def hide_rows(*rows):
    """Hides the sheet rows `rows` (numbered from 1), as Format, Rows, Hide does."""
    def setup(ctx, doc, sheet):
        for r in rows:
            sheet.getRows().getByIndex(r - 1).IsVisible = False
    return setup


def filter_notes(shown):
    """An autofilter over the list that shows the rows whose notes (S) are `shown`."""
    def setup(ctx, doc, sheet):
        used = sheet.createCursor()
        used.gotoEndOfUsedArea(False)
        area = sheet.getCellRangeByPosition(0, 0, 18, used.getRangeAddress().EndRow)
        # The filter of column S on the list, as Data, More Filters, Standard Filter sets it.
        descriptor = area.createFilterDescriptor(True)
        descriptor.ContainsHeader = True
        field = TableFilterField()
        field.Field = 18
        field.Operator = EQUAL
        field.IsNumeric = False
        field.StringValue = shown
        descriptor.setFilterFields((field,))
        area.filter(descriptor)
    return setup


WORKBOOKS = {
    # Last year's two assets on the first sheet; this year's one, whose notes take two lines, on the
    # second, which is active when the workbook is saved.
    "second-sheet-active": ([
        ("2024", [desk("Desk of 2024", C="1500", F="02/01/2024"), desk("Chair of 2024", C="400", F="05/01/2024")]),
        ("2025", [desk("Shelf of 2025", C="2500", S=Text("bought new\nkeys in the safe"))]),
    ], "2025"),
    # Two listed cars of 90,000 placed in service in 2024, one marked TRUE, one Y.
    "vehicles-marked-true-and-y": ([
        ("Cars", [car("Car marked TRUE", "TRUE"), car("Car marked Y", Text("Y"))]),
    ], "Cars"),
    # Assets in rows 2 and 3, nothing in row 4, assets in rows 5 and 6.
    "rows-below-an-empty-row": ([
        ("Assets", [desk("Desk in row 2"), desk("Desk in row 3"), [None] * 19, desk("Desk in row 5"),
                    desk("Desk in row 6")]),
    ], "Assets"),
    # Amounts and dates typed in ways the import does not read, one to a row, and empty cells.
    "typed-amounts-and-dates": ([
        ("Typed", [
            desk("Cost with grouping", C=Text("12,000.00")),
            desk("Cost with a dollar sign", C=Text("$12,000")),
            desk("Cost that is an error", C="=1/0"),
            desk("Negative cost", C="-12000"),
            desk("Empty cost", C=None),
            desk("Two-digit year", F=Text("3/15/24")),
            desk("Day first", F=Text("15.03.2024")),
            desk("Month and year", F=Text("March 2024")),
            desk("Date and time", F=Text("3/15/2024 10:30")),
            desk("Empty date", F=None),
        ]),
    ], "Typed"),
    # Five desks, rows 3 and 5 hidden.
    "hidden-rows": ([
        ("Assets", [desk("Desk in row %d" % r) for r in range(2, 7)]),
    ], "Assets", hide_rows(3, 5)),
    # Six desks under an autofilter that shows rows 2, 4 and 7 (notes "shown").
    "filtered-rows": ([
        ("Assets", [desk("Desk in row %d" % r, S=Text("shown" if r in (2, 4, 7) else "hidden"))
                    for r in range(2, 8)]),
    ], "Assets", filter_notes("shown")),
    # Notes longer than the import keeps: two of 14,000 characters, one of 17,000, and one of
    # 14,000 whose characters are outside Latin-1.
    "long-notes": ([
        ("Notes", [desk("Desk with 14000 a", S=note(14000, "Desk bought new. ")),
                   desk("Desk with 14000 b", S=note(14000, "Kept in the hall. "))]),
    ], "Notes"),
    "long-note": ([
        ("Notes", [desk("Desk with 17000", S=note(17000, "Desk bought new. "))]),
    ], "Notes"),
    "long-note-outside-latin1": ([
        ("Notes", [desk("Desk with 14000 Cyrillic", S=note(14000, "Стол куплен новым — €. "))]),
    ], "Notes"),
    # A cost pasted between no-break spaces, business use typed as percent text, and below the
    # list a row whose column A holds only a blank.
    "spaces-and-percent-text": ([
        ("Typed", [
            desk("Cost between no-break spaces", C=Text("\u00a01234.50\u00a0")),
            desk("Business use 80 %", N=Text("80 %")),
            desk("Business use 80%", N=Text("80%")),
            [Text(" ")] + [None] * 18,
        ]),
    ], "Typed"),
}


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def main(out, only=()):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(60):
        try:
            ctx = resolver.resolve("uno:socket,host=localhost,port=2002;urp;StarOffice.ComponentContext")
            break
        except Exception:
            time.sleep(1)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    for name, (sheets, active, *setup) in WORKBOOKS.items():
        if only and name not in only:
            continue
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
        all_sheets = doc.getSheets()
        formats = doc.getNumberFormats()
        locale = Locale("en", "US", "")
        while all_sheets.getCount() < len(sheets):
            all_sheets.insertNewByName("new%d" % all_sheets.getCount(), all_sheets.getCount())
        for index, (title, rows) in enumerate(sheets):
            sheet = all_sheets.getByIndex(index)
            sheet.setName(title)
            for r, row in enumerate([HEADINGS] + rows):
                for c, value in enumerate(row):
                    if value is None:
                        continue
                    cell = sheet.getCellByPosition(c, r)
                    if isinstance(value, Text) or r == 0:
                        cell.setString(value)
                        continue
                    cell.setFormula(value)
                    # Typed into a cell, a date or TRUE also gives it its format.
                    if value in ("TRUE", "FALSE"):
                        cell.NumberFormat = formats.getStandardFormat(LOGICAL, locale)
                    elif value.count("/") == 2:
                        cell.NumberFormat = formats.getStandardFormat(DATE, locale)
        for step in setup:
            step(ctx, doc, all_sheets.getByName(active))
        doc.getCurrentController().setActiveSheet(all_sheets.getByName(active))
        for ext, filt in (("xlsx", "Calc MS Excel 2007 XML"), ("xls", "MS Excel 97")):
            url = uno.systemPathToFileUrl(os.path.abspath(os.path.join(out, name + "." + ext)))
            doc.storeToURL(url, (prop("FilterName", filt),))
        doc.close(True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
