// The printed part of the drawn Form 4562 templates: title, Parts, line numbers, short
// captions and column headings, at the places the real form has them.
#include "form4562/FormYears.h"
#include "tools/formgen/Layouts.h"

#include <array>
#include <string>

namespace qel::formgen {
namespace {

// Page appends the captions of one page to a vector the caller owns, tagging each with its page
// number. The vector must outlive the Page. In captionsOf, p1, p2 and p3 share `out`, so it holds
// page 1's captions first, then page 2's, then page 3's, each in call order.
class Page {
public:
    Page(std::vector<Caption>& out, int page) : out_(out), page_(page) {}

    void text(double x, double y, double size, const std::string& text, bool bold = false) {
        // The brace list fills Caption in the order page, x, y, size, bold, text, so it has to
        // follow the order of Caption's members.
        out_.push_back({page_, x, y, size, bold, text});
    }
    // A line's number and caption on the row whose lower edge is y.
    void line(const std::string& number, double y, const std::string& caption) {
        // A number longer than two characters ("19a", "20a", "24a") starts at 36 instead of 40, so
        // it ends about where "1" or "12" does. Number and caption sit 3 points above the row's
        // lower edge, at 7 points, with only the number bold.
        text(number.size() > 2 ? 36 : 40, y + 3, 7, number, true);
        text(54, y + 3, 7, caption);
    }
    // A Part's title bar ("Part I" in white on black is drawn by the page writer for texts that
    // start with "Part ").
    void part(const std::string& number, double y, const std::string& title) {
        // Unlike line(), a title bar is placed at y itself with no 3-point lift, and both the
        // label and the title are bold at 8.5 points.
        text(38, y, 8.5, "Part " + number, true);
        text(84, y, 8.5, title, true);
    }

private:
    std::vector<Caption>& out_;
    int page_;
};

} // namespace

std::vector<Caption> captionsOf(int taxYear) {
    const std::string year = std::to_string(taxYear);
    const std::string prior = std::to_string(taxYear - 1);
    const std::string next = std::to_string(taxYear + 1);
    std::vector<Caption> out;

    Page p1(out, 1);
    p1.text(36, 742, 6.5, "Form");
    p1.text(54, 735, 20, "4562", true);
    p1.text(232, 745, 13, "Depreciation and Amortization", true);
    p1.text(236, 733, 9, "(Including Information on Listed Property)", true);
    p1.text(272, 723, 7.5, "Attach to your tax return.");
    p1.text(508, 735, 18, year, true);
    p1.text(36, 700, 6.5, "Name(s) shown on return");
    p1.text(255, 700, 6.5, "Business or activity to which this form relates");
    p1.text(484, 700, 6.5, "Identifying number", true);
    p1.part("I", 673, "Election To Expense Certain Property Under Section 179");
    p1.line("1", 648, "Maximum amount (see instructions)");
    p1.line("2", 636, "Total cost of section 179 property placed in service");
    p1.line("3", 624, "Threshold cost of section 179 property before reduction in limitation");
    p1.line("4", 612, "Reduction in limitation. Subtract line 3 from line 2. If zero or less, enter -0-");
    p1.line("5", 588,
            "Dollar limitation for tax year. Subtract line 4 from line 1. If zero or less, enter -0-");
    p1.line("6", 576, "");
    p1.text(110, 579, 6.5, "(a) Description of property");
    p1.text(290, 579, 6.5, "(b) Cost (business use only)");
    p1.text(410, 579, 6.5, "(c) Elected cost");
    p1.line("7", 540, "Listed property. Enter the amount from line 29");
    p1.line("8", 528, "Total elected cost of section 179 property. Add amounts in column (c), lines 6 and 7");
    p1.line("9", 516, "Tentative deduction. Enter the smaller of line 5 or line 8");
    p1.line("10", 504, "Carryover of disallowed deduction from line 13 of your " + prior + " Form 4562");
    p1.line("11", 492, "Business income limitation. Enter the smaller of business income or line 5");
    p1.line("12", 480,
            "Section 179 expense deduction. Add lines 9 and 10, but don't enter more than line 11");
    p1.line("13", 468, "Carryover of disallowed deduction to " + next + ". Add lines 9 and 10, less line 12");
    p1.part("II", 445, "Special Depreciation Allowance and Other Depreciation");
    p1.line("14", 420,
            "Special depreciation allowance for qualified property placed in service during the year");
    p1.line("15", 408, "Property subject to section 168(f)(1) election");
    p1.line("16", 396, "Other depreciation (including ACRS)");
    p1.part("III", 385, "MACRS Depreciation");
    p1.text(290, 373, 7.5, "Section A", true);
    p1.line("17", 360, "MACRS deductions for assets placed in service in tax years beginning before " + year);
    p1.line("18", 340, "Electing to group assets placed in service into general asset accounts, check here");
    p1.text(120, 326, 7.5,
            "Section B - Assets Placed in Service During " + year +
                " Tax Year Using the General Depreciation System",
            true);
    // All Section B column heads share this baseline, except (d), which is split 3.5 points above
    // and below it.
    const double heads = 306;
    p1.text(38, heads, 6, "(a) Classification of property");
    p1.text(139, heads, 6, "(b) Month and year");
    p1.text(196, heads, 6, "(c) Basis for depreciation");
    // Two lines, as the form sets it: on one the caption would run into (e)'s.
    p1.text(283, heads + 3.5, 6, "(d) Recovery");
    p1.text(283, heads - 3.5, 6, "period");
    p1.text(336, heads, 6, "(e) Convention");
    p1.text(420, heads, 6, "(f) Method");
    p1.text(490, heads, 6, "(g) Depreciation deduction");
    const char* rows[] = {"3-year property",  "5-year property",  "7-year property", "10-year property",
                          "15-year property", "20-year property", "25-year property"};
    // Row 0 is named "19a" and the rest take a single letter from 'a' + r, so r = 3 gives "d".
    // Rows step down 12 points from 288, ending at 216 for 19g, the same rows as k19Rows in
    // Layouts.
    for (int r = 0; r < 7; ++r)
        p1.line(r == 0 ? "19a" : std::string(1, static_cast<char>('a' + r)), 288 - 12 * r, rows[r]);
    p1.line("h", 204, "Residential rental");
    p1.line("i", 180, "Nonresidential real");
    p1.text(110, 147, 7.5,
            "Section C - Assets Placed in Service During " + year +
                " Tax Year Using the Alternative Depreciation System",
            true);
    p1.line("20a", 132, "Class life");
    p1.line("b", 120, "12-year");
    // From kThirtyYearRowFrom on, 20c is 30-year property at 108 and 40-year moves down to 20d at
    // 96, matching kDrawn2018Rows.c20. Earlier years keep 40-year as 20c at 108.
    if (taxYear >= form4562::kThirtyYearRowFrom) {
        p1.line("c", 108, "30-year");
        p1.line("d", 96, "40-year");
    } else {
        p1.line("c", 108, "40-year");
    }
    p1.text(36, 73, 6.5, "For Paperwork Reduction Act Notice, see separate instructions.", true);
    p1.text(500, 73, 6.5, "Form 4562 (" + year + ")");

    Page p2(out, 2);
    p2.text(36, 747, 6.5, "Form 4562 (" + year + ")");
    p2.text(555, 747, 6.5, "Page 2");
    p2.part("IV", 733, "Summary");
    p2.line("21", 720, "Listed property. Enter amount from line 28");
    p2.line(
        "22", 696,
        "Total. Add amounts from line 12, lines 14 through 17, lines 19 and 20 in column (g), and line 21");
    p2.line("23", 660, "Assets placed in service this year: basis attributable to section 263A costs");
    p2.part("V", 613, "Listed Property");
    p2.text(150, 566, 7.5, "Section A - Depreciation and Other Information", true);
    p2.line("24a", 552, "Do you have evidence to support the business/investment use claimed?");
    p2.line("b", 540, "If \"Yes,\" is the evidence written?");
    const double listed = 500;
    // Column heads of up to three lines, as the form sets them, so that none runs into the next.
    const struct {
        double x;
        std::array<const char*, 3> lines;
    } listedHeads[] = {{38, {"(a) Type of property", "(list vehicles first)", ""}},
                       {110, {"(b) Date", "placed in", "service"}},
                       {152, {"(c) Business/", "investment", "use %"}},
                       {196, {"(d) Cost or", "other basis", ""}},
                       {269, {"(e) Basis for", "depreciation (business/", "investment use only)"}},
                       {340, {"(f) Recovery", "period", ""}},
                       {385, {"(g) Method/", "Convention", ""}},
                       {434, {"(h) Depreciation", "deduction", ""}},
                       {506, {"(i) Elected section", "179 cost", ""}}};
    // An empty string has '\0' as its first character and is skipped. Line k of a head goes at
    // listed + 7 - 7k, so three-line heads print at 507, 500 and 493, and two-line heads at 507
    // and 500.
    for (const auto& h : listedHeads)
        for (int k = 0; k < 3; ++k)
            if (*h.lines[k])
                p2.text(h.x, listed + 7 - 7 * k, 6, h.lines[k]);
    p2.line("25", 468, "Special depreciation allowance for listed property used more than 50%");
    p2.line("26", 456, "Property used more than 50% in a qualified business use:");
    p2.line("27", 408, "Property used 50% or less in a qualified business use:");
    // The method of line 27 is straight line: column (g) prints it and a dash before the
    // convention the form fills in ("S/L – HY"; 0x96 is the en dash of the WinAnsi encoding).
    for (double row : {396.0, 384.0, 372.0})
        p2.text(386, row + 3, 7, "S/L \x96");
    p2.line("28", 360, "Add amounts in column (h), lines 25 through 27. Enter here and on line 21");
    p2.line("29", 348, "Add amounts in column (i), line 26. Enter here and on line 7");
    p2.text(200, 330, 7.5, "Section B - Information on Use of Vehicles", true);
    // The heads run from "(a) Vehicle 1" to "(f) Vehicle 6". Each starts 10 points inside a
    // vehicle column, whose left edge in Layouts is 230 with the same 57.67-point width, so k = 5
    // starts at 528.35.
    for (int k = 0; k < 6; ++k)
        p2.text(240 + 57.67 * k, 292, 6.5,
                std::string{'(', static_cast<char>('a' + k), ')'}
                    .append(" Vehicle ")
                    .append(std::to_string(k + 1)));
    p2.line("30", 276, "Business/investment miles driven");
    p2.line("31", 264, "Commuting miles driven");
    p2.line("32", 240, "Other personal (noncommuting) miles");
    p2.line("33", 216, "Total miles driven. Add lines 30 to 32");
    p2.line("34", 192, "Available for personal use off duty?");
    p2.line("35", 174, "Used mainly by a 5% owner or related?");
    p2.line("36", 156, "Another vehicle for personal use?");

    Page p3(out, 3);
    p3.text(36, 747, 6.5, "Form 4562 (" + year + ")");
    p3.text(555, 747, 6.5, "Page 3");
    p3.part("V", 733, "Listed Property (continued)");
    p3.text(80, 690, 7.5,
            "Section C - Questions for Employers Who Provide Vehicles for Use by Their Employees", true);
    p3.line("37", 648,
            "Written policy statement that prohibits all personal use of vehicles, including commuting?");
    p3.line("38", 630, "Written policy statement that prohibits personal use of vehicles, except commuting?");
    p3.line("39", 612, "Do you treat all use of vehicles by employees as personal use?");
    p3.line("40", 594, "More than five vehicles: information obtained from employees and retained?");
    p3.line("41", 576, "Requirements concerning qualified automobile demonstration use met?");
    p3.part("VI", 553, "Amortization");
    p3.line("42", 526, "Amortization of costs that begins during your " + year + " tax year:");
    const double amortization = 508;
    p3.text(38, amortization, 6, "(a) Description of costs");
    p3.text(182, amortization, 6, "(b) Date begins");
    p3.text(254, amortization, 6, "(c) Amortizable amount");
    p3.text(355, amortization, 6, "(d) Code section");
    p3.text(427, amortization, 6, "(e) Period or %");
    p3.text(484, amortization, 6, "(f) Amortization for this year");
    p3.line("43", 468, "Amortization of costs that began before your " + year + " tax year");
    p3.line("44", 456, "Total. Add amounts in column (f)");
    // The result is only text; the page writer draws the Part bars and places every caption by its
    // page, position and size.
    return out;
}

} // namespace qel::formgen
