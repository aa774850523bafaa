#include "app/printing/rules/AssetDetailPrinting.h"

#include "app/printing/rules/PageFit.h"
#include "app/printing/rules/PrintText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qel::printing {
namespace {

// The grid: label and value places of the three columns, in twips.
constexpr int kLabel1 = 400;
constexpr int kValue1 = 2000;
constexpr int kLabel2 = 4300;
constexpr int kValue2 = 6100;
constexpr int kLabel3 = 7800;
constexpr int kValue3 = 10000;

constexpr int kFirstLineY = 700;
constexpr int kCompanyX = 600;
constexpr int kDateX = 10000;
constexpr int kRuleX = 150;
constexpr std::size_t kRuleLength = 112;
constexpr std::size_t kClassLength = 35;
constexpr double kTitlePoints = 12;
constexpr double kBodyPoints = 9;
const std::string kTitle = "Asset Detail";

// The title's X: centred with the portrait constants of the list headings.
int titleX(const std::string& title) {
    return static_cast<int>((12200 - 145 * static_cast<long>(characterCount(title))) / 2);
}

enum class CellKind { Label, Text, Amount };

struct Cell {
    int x;
    std::string text;
    CellKind kind;
};

struct BodyLine {
    std::vector<Cell> cells;
    bool emptyLineAfter = true;
};

} // namespace

std::string conventionAbbreviation(std::int16_t convention) {
    switch (convention) {
    case 1:
        return "HY";
    case 2:
        return "MQ";
    case 3:
        return "MM";
    case 4:
        return " ";
    default:
        return {};
    }
}

void printAssetDetail(PrintSurface& surface, const AssetDetailPage& a, const std::string& companyName,
                      const Date& today, const MessageSink& messages) {
    FailureTrap trap(
        [](const CaughtFailure& failure) {
            return "Error in PrintAssetDetail " + failure.description + " " + std::to_string(failure.number);
        },
        messages);
    auto step = [&](auto&& body) { return trap.step(body); };
    using enum CellKind;

    // The page is laid out for portrait, whatever the printout before it left.
    step([&] { surface.setOrientation(Orientation::Portrait); });
    const PageArea area = surface.printableArea();
    auto printAt = [&](const Placed& placed, bool endLine) {
        step([&] { surface.setX(static_cast<int>(std::floor(placed.x))); });
        step([&] { surface.print(placed.text, endLine); });
    };
    auto printRule = [&] {
        step([&] { surface.setX(kRuleX); });
        step(
            [&] { surface.print(fitWidth(surface, repeated('_', kRuleLength), area.width - kRuleX), true); });
    };

    const bool notes = !a.notes.empty();
    const bool sold = a.sold != kNoDisposalMonth;
    std::vector<BodyLine> body;
    body.push_back({{{kLabel1, "Description:", Label},
                     {kValue1, a.description, Text},
                     {kLabel3, "Asset ID:", Label},
                     {kValue3, a.assetId, Text}}});
    body.push_back({{{kLabel1, "Tax Method:", Label},
                     {kValue1, a.method, Text},
                     {kLabel2, "Life: ", Label},
                     {kValue2, a.life, Text},
                     {kLabel3, "Amortize Code:", Label},
                     {kValue3, a.amortizeCode, Text}}});
    body.push_back({{{kLabel1, "Cost:", Label},
                     {kValue1, typedAmount(a.cost), Amount},
                     {kLabel2, "Actual method:", Label},
                     {kValue2, a.methodCaption, Text},
                     {kLabel3, "Business %:", Label},
                     {kValue3, a.businessPercent, Text}}});
    body.push_back({{{kLabel1, "179 Deduction:", Label},
                     {kValue1, typedAmount(a.section179), Amount},
                     {kLabel2, "Salvage/Other:", Label},
                     {kValue2, typedAmount(a.otherDeductions), Amount},
                     {kLabel3, "30/50% Deduction:", Label},
                     {kValue3, typedAmount(a.allowance), Amount}}});
    body.push_back({{{kLabel1, "Cost Basis:", Label},
                     {kValue1, typedAmount(a.costBasis), Amount},
                     {kLabel2, "Convention:", Label},
                     {kValue2, conventionAbbreviation(a.convention), Text},
                     {kLabel3, "In Service Date:", Label},
                     {kValue3, a.inService, Text}}});
    body.push_back({{{kLabel1, "Class:", Label},
                     {kValue1, firstCharacters(a.classText, kClassLength), Text},
                     {kLabel3, "Vehicle #", Label},
                     {kValue3, a.vehicleNum, Text}}});
    if (notes)
        body.push_back({{{kLabel1, "Notes:", Label}, {kValue1, a.notes, Text}}});
    body.push_back({{{kLabel1, "Tag Nbr:", Label}, {kValue1, a.tagNbr, Text}}});
    body.push_back({{{kLabel1, "Serial Nbr:", Label}, {kValue1, a.serialNbr, Text}}});
    body.push_back({{{kLabel1, "Location:", Label}, {kValue1, a.location, Text}}});
    if (notes)
        body.push_back({{{kLabel1, "Long Descr:", Label}, {kValue1, "", Text}}, false});
    const BodyLine disposal{{{kLabel1, "Date:", Label},
                             {kValue1, a.sold, Text},
                             {kLabel2, "Amount:", Label},
                             {kValue2, typedAmount(a.dispositionAmt), Amount},
                             {kLabel3, "Gain/Loss:", Label},
                             {kValue3, typedAmount(a.gainLoss), Amount}}};

    // A body line: each label bold, each value regular; a label is cut where its value starts,
    // a value a column gap before the next label; an amount is never cut but moves left, up to a
    // column gap after its label, to end there (or at the page's edge); the last value, unless
    // an amount, wraps onto lines of its own below, as many as the page leaves after the
    // `linesAfter` lines still to come; then an empty line unless told otherwise.
    auto line = [&](const BodyLine& l, std::size_t linesAfter) {
        const double gap = columnGap(surface);
        double labelEnd = 0;
        for (std::size_t i = 0; i < l.cells.size(); ++i) {
            const Cell& c = l.cells[i];
            const bool last = i + 1 == l.cells.size();
            const double end = last                           ? area.width
                               : l.cells[i + 1].kind == Label ? l.cells[i + 1].x - gap
                                                              : l.cells[i + 1].x;
            if (c.kind == Label) {
                step([&] { surface.setBold(true); });
                const Placed label = fitLeft(surface, c.text, c.x, end, area.width);
                labelEnd = label.x + surface.textWidth(label.text);
                printAt(label, last);
                step([&] { surface.setBold(false); });
            } else if (c.kind == Amount) {
                printAt(fitRight(surface, c.text, c.x, end, labelEnd + gap), last);
            } else if (!last) {
                printAt(fitLeft(surface, c.text, c.x, end, area.width), false);
            } else {
                const double reserved =
                    surface.currentY() + surface.lineHeight() * static_cast<double>(linesAfter);
                const auto fitting = static_cast<std::size_t>(
                    std::max(1.0, std::floor((area.height - reserved) / surface.lineHeight())));
                for (const std::string& piece : wrapWithin(surface, c.text, end - c.x, fitting))
                    printAt({static_cast<double>(c.x), piece}, true);
            }
        }
        if (l.emptyLineAfter)
            step([&] { surface.endLine(); });
    };

    // The heading. The first line keeps the size and weight the printer holds.
    step([&] { surface.setFontName(kPrintFace); });
    step([&] { surface.setY(kFirstLineY); });
    {
        // The date first: the company name ends a column gap before it.
        const Placed date = keepOnPage(surface, monthDayYear(today), kDateX, area.width);
        printAt(fitLeft(surface, companyName, kCompanyX, date.x - columnGap(surface), area.width), false);
        printAt(date, true);
    }
    step([&] { surface.setBold(true); });
    step([&] { surface.endLine(); });
    printRule();
    step([&] { surface.endLine(); });
    step([&] { surface.setFontSize(kTitlePoints); });
    printAt(keepOnPage(surface, kTitle, titleX(kTitle), area.width), true);
    printRule();
    step([&] { surface.setFontSize(kBodyPoints); });
    step([&] { surface.setBold(false); });
    step([&] { surface.endLine(); });

    // The lines a body line takes when its last value wraps as far as it needs.
    auto linesOf = [&](const BodyLine& l) -> std::size_t {
        const Cell& last = l.cells.back();
        const std::size_t text = last.kind != Text ? 1
                                                   : wrapWithin(surface, last.text, area.width - last.x,
                                                                std::numeric_limits<std::size_t>::max())
                                                         .size();
        return text + (l.emptyLineAfter ? 1 : 0);
    };
    // The lines still to come after each body line's text: its own empty line, the lines after
    // it, and the disposal block's heading and line.
    std::size_t after = sold ? 1 + linesOf(disposal) : 0;
    std::vector<std::size_t> linesAfter(body.size());
    for (std::size_t i = body.size(); i-- > 0;) {
        linesAfter[i] = after + (body[i].emptyLineAfter ? 1 : 0);
        after += linesOf(body[i]);
    }
    for (std::size_t i = 0; i < body.size(); ++i)
        line(body[i], linesAfter[i]);

    if (sold) {
        step([&] { surface.setBold(true); });
        printAt({kLabel1, "   Disposition Data:"}, true);
        step([&] { surface.setBold(false); });
        line(disposal, 1);
    }
    step([&] { surface.endDoc(); });
}

} // namespace qel::printing
