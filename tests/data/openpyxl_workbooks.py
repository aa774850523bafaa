# Makes the workbooks of the import tests that a program writes without a spreadsheet program:
# openpyxl saves a formula as its text alone, with no result, as such programs do. Run with the
# system's python3 (Debian's python3-openpyxl):
#   /usr/bin/python3 openpyxl_workbooks.py <output folder>
import datetime
import os
import sys
import zipfile

import openpyxl

HEADINGS = ["Company", "Asset Name", "Cost", "Bonus", "Method", "In Service", "179", "179 Amount",
            "Convention", "Life", "Vehicle", "Book Life", "Book Cost", "Business %", "Account",
            "Sold Date", "Sold Amount", "Other Deductions", "Notes"]


def desk(name, **cells):
    row = [1, name, 1000, None, 1, datetime.date(2025, 3, 15), True, None, 1, 7, None, 7, 1000, None, 1,
           None, None, None, None]
    for column, value in cells.items():
        row["ABCDEFGHIJKLMNOPQRS".index(column)] = value
    return row


WORKBOOKS = {
    # A cost, a business use, a sale date and a sale amount given as formulas, saved without
    # their results.
    "formulas-without-results": [
        desk("Desk costing a formula", C="=6000*2"),
        desk("Desk sold by formulas", N="=60/100", P="=DATE(2025,6,30)", Q="=4000+500"),
    ],
    # Dates the processing cannot take: a sale before the in-service date (a typo of the year),
    # an in-service date in January 1900 (the month of the "no date" 1900-01-01) and sales in
    # 1900; the first desk's dates are sound.
    "dates-that-cannot-stand": [
        desk("Desk of sound dates"),
        desk("Desk sold before in service", F=datetime.date(2024, 3, 15), P=datetime.date(2023, 6, 30),
             Q=4000),
        desk("Desk in service in January 1900", F=datetime.date(1900, 1, 15)),
        desk("Desk sold in May 1900", F=datetime.date(2024, 3, 15), P=datetime.date(1900, 5, 10), Q=100),
        desk("Desk sold in January 1900", P=datetime.date(1900, 1, 20), Q=100),
    ],
    # Sale amounts without a sale date, none or 1/1/1900 (serial 1, the "no date"), and amounts
    # of fractions of a cent in D, H and R.
    "sales-without-dates-and-cent-fractions": [
        desk("Desk sold on no date", P=datetime.date(1900, 1, 1), Q=500),
        desk("Desk sold without a date", Q=500),
        desk("Desk of cent fractions", D=300.125, H=100.005, R=0.015),
    ],
    # Notes of 40,000 characters and of 3 MB, longer than a spreadsheet's cell takes (LONG_NOTES).
    "note-of-40000-characters": [desk("Desk with 40000", S="LONG NOTE")],
    "note-of-3-mb": [desk("Desk with 3 MB", S="LONG NOTE")],
}

# openpyxl cuts a text to the 32,767 characters a spreadsheet's cell holds; the notes of these
# workbooks are put in place of "LONG NOTE" in the sheet part it wrote, as exceljs and scripts
# write them.
LONG_NOTES = {
    "note-of-40000-characters": ("Desk bought new. " * 2400)[:40000],
    "note-of-3-mb": ("Kept in the hall. " * 180000)[:3 << 20],
}


def put_long_note(path, note):
    with zipfile.ZipFile(path) as z:
        parts = [(info, z.read(info.filename)) for info in z.infolist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in parts:
            if info.filename == "xl/worksheets/sheet1.xml":
                data = data.replace(b">LONG NOTE<", b">" + note.encode() + b"<")
            z.writestr(info, data, zipfile.ZIP_DEFLATED)


def main(out):
    for name, rows in WORKBOOKS.items():
        book = openpyxl.Workbook()
        sheet = book.active
        sheet.title = "Assets"
        for row in [HEADINGS] + rows:
            sheet.append(row)
        for cell in sheet["F"][1:] + sheet["P"][1:]:
            cell.number_format = "m/d/yyyy"
        book.save(os.path.join(out, name + ".xlsx"))
        if name in LONG_NOTES:
            put_long_note(os.path.join(out, name + ".xlsx"), LONG_NOTES[name])


if __name__ == "__main__":
    main(sys.argv[1])
