#!/bin/sh
# Makes the workbooks saved by Gnumeric's ssconvert (1.12) as Excel 97, Excel 95 and both in one
# file: a list whose rows leave their last cells empty, which Gnumeric still gives the sheet's
# last column in each row's ROW record. Run in the folder the workbooks are to go to:
#   sh gnumeric_workbooks.sh
set -e
list=$(mktemp --suffix=.csv)
trap 'rm -f "$list"' EXIT
cat > "$list" <<'CSV'
Company,Asset Name,Cost,Bonus,Method,In Service,179,179 Amount,Convention,Life,Vehicle,Book Life,Book Cost,Business %,Account,Sold Date,Sold Amount,Other Deductions,Notes
1,Gnumeric desk with notes,1000,,1,03/15/2025,TRUE,,1,7,,7,1000,,1,,,,bought new
1,Gnumeric desk without notes,1200,,1,03/15/2025,TRUE,,1,7,,7,1200,,1,,,,
1,Gnumeric chair,300,,1,04/15/2025,TRUE,,1,7,,7,300,,,,,,
CSV
export LC_ALL=C.UTF-8
ssconvert -T Gnumeric_Excel:excel_biff8 "$list" gnumeric-rows-ending-early-97.xls
ssconvert -T Gnumeric_Excel:excel_biff7 "$list" gnumeric-rows-ending-early-95.xls
ssconvert -T Gnumeric_Excel:excel_dsf "$list" gnumeric-rows-ending-early-95-and-97.xls
