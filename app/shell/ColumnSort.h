// How a list window lets the user sort its list by a column, the same in every list (the report
// windows, the maintenance window): by mouse and by keyboard.
//
// - A click on a column title sorts by that column; the next click on the same title reverses
//   the order, however quickly it follows (the header reads a quick second click as a double
//   click, which counts as a click here).
// - The list's menu (the Menu key or Shift+F10 while the list has the focus, or a right click on
//   the list or on its titles) offers "Sort by <title>" for every column shown, in the order
//   shown; choosing one does what a click on that title does, so choosing it again reverses the
//   order.
//
// The window decides what a sort is: `sortBy` receives the column's model index.
#pragma once

#include <functional>

class QTableView;

namespace qel {

void sortByColumnTitles(QTableView& list, std::function<void(int column)> sortBy);

} // namespace qel
