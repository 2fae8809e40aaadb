// Printing a grid with a title: the print title, asked from the user each time, and the grid laid out on
// pages with its heading rows repeated on every page.
#pragma once

#include <QString>

class QPagedPaintDevice;

namespace vx
{

class StringGrid;

// Asks for the title ("Print title", "Title:", the given title offered: an edited title is not kept for
// the next question) and prints the grid: the title
// in bold Arial 14 centred above the table, the table centred and scaled to the page width, the heading
// rows on every page. Cancel prints nothing. Without a device the printer is chosen in the print
// dialog. Returns the number of pages printed.
int PrintTheGrid(const QString& title, StringGrid* grid, QPagedPaintDevice* device = nullptr);

// The pages alone, on a device already set up; no question asked.
int PrintGridPages(const QString& title, StringGrid* grid, QPagedPaintDevice& device);

} // namespace vx
