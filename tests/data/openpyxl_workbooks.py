# Makes the workbooks of the import tests that a program writes without a spreadsheet program:
# openpyxl saves a formula as its text alone, with no result, as such programs do. Run with the
# system's python3 (Debian's python3-openpyxl):
#   /usr/bin/python3 openpyxl_workbooks.py <output folder>
import datetime
import os
import sys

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
}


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


if __name__ == "__main__":
    main(sys.argv[1])
