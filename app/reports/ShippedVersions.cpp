// The Form 4562 templates and markers that earlier builds of the program shipped in its "Files"
// folder and that a later build changed: the file's name and the SHA-256 of the bytes it had.
// A copy in the user documents folder that is byte for byte one of these is the program's own,
// not one changed by hand, and so RefreshYearFiles replaces it by the current one.
//
// tools/formgen makes the templates deterministically, so a build of a given source always ships
// the same bytes. A change that alters a template or a marker adds here, for each file it alters,
// the SHA-256 of the version it replaces (`sha256sum` of the file in the Files folder of a build
// before the change); entries are never removed.
#include "app/reports/UserDocuments.h"

#include <array>

namespace qel::reports {
namespace {

constexpr std::array kEarlier = {
    // Each Yes/No answer printed as text beside its boxes.
    ShippedVersion{"4562_25.pdf", "2e72ef82e4ebd6b747c219c81962a2cd57bc1f4b7d568eb11265292a1f9b0649"},
    // Line 18's election printed as text beside the form's box.
    ShippedVersion{"4562_25.pdf", "689958768bbe271f99cbbd075b0e019ffe3dc65b6ff670cd4de38bbd44ed9de0"},
};

} // namespace

std::span<const ShippedVersion> earlierShippedVersions() {
    return kEarlier;
}

} // namespace qel::reports
