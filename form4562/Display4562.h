// Display4562: the filled Form 4562 (Depreciation and Amortization) of one company and one fiscal
// year, as a PDF in the user documents folder.
//
// A fiscal year is filled on the form of the year its tax year begins (the edition: the IRS
// asks for "the form for the tax year beginning in" that year), with that year's section 179
// limits; its amounts are those of the fiscal year. For a December year end the edition is the
// fiscal year itself; a June company's fiscal 2025 (July 2024 to June 2025) is filled on the 2024
// form.
//
// A run gathers the company's amounts for the year from the data server, stores the section 179
// carryover of the next year, fills the year's template field by field and saves the result.
// It shows nothing: the caller opens the file (through the callback given to the constructor)
// and shows the errors below.
#pragma once

#include "server/data/Database.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qel {

class Display4562 : public ServerObject {
public:
    // The error numbers a caller tells apart (ServerError::number()). Their descriptions are the
    // text to show:
    //  - kErrTemplateMissing (0x8004000D): "The 4562.Pdf file for year <edition> is missing. Get
    //    your update from <web site>." Shown with an error icon, title "4562 Form Error".
    //  - kErrYearTooEarly (13011): "Form 4562 is only available for years greater then 2008."
    //  - kErrFiftyYearAssets (13010): "There are 50 year assets. Print 50 Year Report and include
    //    with return." The form has been saved and handed to the callback before it is raised.
    static constexpr std::int32_t kErrTemplateMissing = static_cast<std::int32_t>(0x8004000DU);
    static constexpr std::int32_t kErrYearTooEarly = 13011;
    static constexpr std::int32_t kErrFiftyYearAssets = 13010;

    // Called with the path of a filled form once it is saved, to open it in the desktop's PDF
    // viewer (the program passes its UiServices' openDocument). May be empty.
    using OpenDocument = std::function<void(const std::string& path)>;

    explicit Display4562(OpenDocument openDocument = {});

    // Fills the Form 4562 of company lngCompanyId for fiscal year intYear. In this order:
    //  1. The company's fiscal year-end month gives the edition (Edition); a company without
    //     one is refused (ServerError kind InvalidArgument) before anything is read or written.
    //  2. The edition's marker "4562_YY.fdf" (YY the edition's last two digits) must stand in
    //     the user documents folder: else kErrTemplateMissing, naming the edition, before any
    //     amount is read and so before anything is written (an edition the program does not ship
    //     has no marker). A documents folder that does not exist raises 76 (path not found)
    //     instead.
    //  3. The amounts of Parts V, VI and I of the fiscal year are read and worked out, lines 1
    //     and 3 from the edition's section 179 limits.
    //  4. When line 13 is above 0 it is stored as the section 179 carryover of intYear + 1
    //     (the yearly Form 4562 data; a row is added when the year has none). This happens for
    //     every edition, also one that step 6 refuses.
    //  5. The amounts of Parts II to IV are read and worked out, on the rows of the edition.
    //  6. An edition of 2008 or before raises kErrYearTooEarly; nothing is written but step 4.
    //  7. The edition's template "4562_YY.pdf" is filled (kErrTemplateMissing when it is missing
    //     or cannot be read as a PDF) and saved
    //     as "4562_YY_<lngCompanyId>.pdf" in the same folder, YY the last two digits of the
    //     fiscal year, replacing an earlier one only once the new one is complete; the callback
    //     gets its path.
    //  8. When the year has 50-year property (MACRS or ADS), kErrFiftyYearAssets.
    // Returns the path of the saved form. Every failure is a ServerError: the data server's own
    // errors pass through unchanged (number kPassedThrough), 94 for a Null where the form needs
    // a value, 6 for an amount outside the 32-bit range, 75 when the form cannot be written.
    std::string Do4562Form(std::int16_t intYear, std::int32_t lngCompanyId);

    // The edition of the form, and the year of the section 179 limits, of company lngCompanyId's
    // fiscal year intYear: the calendar year in which that fiscal year begins. Throws ServerError
    // (kind InvalidArgument) naming the company when it has no fiscal year-end month of 1 to 12.
    static std::int16_t Edition(std::int16_t intYear, std::int32_t lngCompanyId);

    // The section 179 carryover to intYear + 1 that Do4562Form would store now (line 13, 0 when
    // none): the amounts of step 2 worked out, nothing written. Fails as step 2 does.
    static std::int32_t Section179CarryOver(std::int16_t intYear, std::int32_t lngCompanyId);

    // The marker and the template of an edition, and the filled form of a company's fiscal
    // year, in the user documents folder.
    static std::string MarkerPath(std::int16_t intYear);
    static std::string TemplatePath(std::int16_t intYear);
    static std::string OutputPath(std::int16_t intYear, std::int32_t lngCompanyId);

private:
    void CheckFor4562File(std::int16_t intYear) const;
    static void Save179CarryOver(std::int32_t lngAmount, std::int16_t intYear, std::int32_t lngCompanyId);

    OpenDocument openDocument_;
};

} // namespace qel
