// Makes the small workbooks saved by SheetJS (the npm package xlsx, 0.18.5) as Excel 95 (BIFF5)
// and Excel 97 (BIFF8): two assets of company 1, their notes "bought new" and "caf\u00e9" (which
// SheetJS writes "caf_" in Excel 95, as it writes every character outside ASCII there). Run
// with node where the package is installed:
//   node sheetjs_workbooks.js sheetjs-biff5.xls sheetjs-biff8.xls
const XLSX = require('xlsx');
const rows = [
 ["Company","Asset Name","Cost","Bonus","Method","In Service","179","179 Amount","Convention","Life","Vehicle","Book Life","Book Cost","Business %","Account","Sold Date","Sold Amount","Other Deductions","Notes"],
 [1,"SheetJS desk",1000,null,1,new Date(Date.UTC(2025,2,15)),true,null,1,7,null,7,1000,null,1,null,null,null,"bought new"],
 [1,"SheetJS chair",300,null,1,new Date(Date.UTC(2025,3,15)),true,null,1,7,null,7,300,null,1,null,null,null,"caf\u00e9"],
];
const ws = XLSX.utils.aoa_to_sheet(rows, {cellDates: true});
const wb = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(wb, ws, "Assets");
XLSX.writeFile(wb, process.argv[2], {bookType: "biff5"});
XLSX.writeFile(wb, process.argv[3], {bookType: "biff8"});
