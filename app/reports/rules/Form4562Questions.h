// The road to Form 4562 after its year is given: the questions asked when something the form
// needs is missing, the refresh of the 2010 to 2012 template files, and the form itself.
//
// The checks, the template files and the form are the steps of Form4562Steps: the program's
// (Form4562Work.h) are registered with the report windows; tests put their own in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qel::reports {

class Form4562Steps {
public:
    virtual ~Form4562Steps() = default;
    // The edition of the form that the company's fiscal year is filled on, the year whose
    // section 179 limits it shows (Display4562::Edition). Throws when the company has no fiscal
    // year-end month.
    virtual std::int16_t FormEdition(std::int16_t year, std::int32_t companyId) = 0;
    // A program that shows PDF files is at hand.
    virtual bool PdfViewerAvailable() = 0;
    // The company's miscellaneous Form 4562 data of the fiscal year, the section 179 limits of
    // the edition and the vehicle limits of a calendar year are stored.
    virtual bool Misc4562OK(std::int16_t year, std::int32_t companyId) = 0;
    virtual bool Limit179OK(std::int16_t year) = 0;
    virtual bool LimitAutoOK(std::int16_t year) = 0;
    // The company's vehicle data of the year are complete enough for the form.
    virtual bool VehicleUseOk(std::int16_t year) = 0;
    // The section 179 amount the form carries over to year + 1 as the data stand (its line 13).
    virtual std::int32_t Section179CarryOver(std::int16_t year, std::int32_t companyId) = 0;
    // Puts the template files of edition 2010, 2011 or 2012 back into the user documents folder
    // when they are missing there.
    virtual void MoveYearPdfFiles(int year) = 0;
    // Produces the form and opens it. Throws ServerError: 13011 (year 2008 or before, no form),
    // 13010 (produced; there are 50-year assets), 0x8004000D (the year's template is missing).
    virtual void Do4562Form(std::int16_t year, std::int32_t companyId) = 0;
};

// The steps in use; nullptr before the report windows register theirs.
Form4562Steps* form4562Steps();
void setForm4562Steps(Form4562Steps* steps);

// The questions (Yes and No, no icon, the application's title, No the default: going on without
// what is missing is the user's choice).
inline const std::string kReaderMissing =
    "A PDF viewer is required to Display Form 4562.  None is known to the desktop. "
    "Do you want to continue?";
// The year's miscellaneous data missing: the question says what the form then does. Without the
// business income line 11 stays empty, so no section 179 deduction is taken for the year and
// `carriedOver` (its line 13, all of the year's section 179 when there is no earlier
// carryover) goes to the next year: "... Without it line 11 stays empty, so no section 179
// deduction is taken for 2025 and 2,400 is carried over to 2026. Continue?".
std::string MiscMissingQuestion(std::int16_t year, std::int32_t carriedOver);
inline const std::string kLimit179Missing = "179 Limits are missing. (Use Menu\\Maintenance\\179 Limits, to "
                                            "enter the data.) Do you want to continue?";
inline const std::string kLimitAutoMissing =
    "Auto Limits are missing. (Use Menu\\Maintenance\\Auto Maximun Limits, "
    "to enter the data.) Do you want to continue?";
inline const std::string kVehicleIncomplete = "Vehicle data is incomplete. Do you want to continue?";

// Answers a question; true for Yes.
using AskYesNo = std::function<bool(const std::string& question)>;

// Runs the road for the fiscal year typed as `answer` (its value `year`): first the edition of
// the form (a failure leaves as it is thrown, before anything is asked); each check that fails
// asks its question (the vehicle limits' once, when those of any calendar year the fiscal year
// spans, from the edition's to `year`, are missing), and a No ends the road with nothing more
// done; then, when the answer is exactly the year typed, the templates of an edition of 2010,
// 2011 or 2012 are refreshed; then the form. Returns false when the user stopped it. The form's
// failures leave as it throws them.
bool runForm4562(Form4562Steps& steps, std::string_view answer, std::int16_t year, std::int32_t companyId,
                 const AskYesNo& ask);

} // namespace qel::reports
