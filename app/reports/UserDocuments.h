// The user documents folder as the program keeps it (common/DocumentsFolder.h says where it is):
// made and filled from the program's "Files" folder, which the build puts beside the program
// with the yearly Form 4562 templates and their markers, and the refresh of one tax year's
// template and marker before Form 4562.
//
// Each operation shows its own failures in a box: its lead text, the cause, one blank and the
// error number.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace qel::reports {

// The program's "Files" folder: "Files" beside the program. Tests put another one here.
std::function<std::filesystem::path()>& programFilesFolder();

// True when the user documents folder exists; false when it does not, or after the box "Error in
// RetrieveFilesCopied ".
bool RetrieveFilesCopied();

// Creates the user documents folder with any missing parents and copies every file and folder
// of the program's "Files" folder into it, replacing files of the same name; a folder that
// exists already is filled the same way. Each file is written beside its target and renamed into
// place, keeping the permission bits of the file it replaces (a new one has the usual bits of a
// new file, not those of the program's copy, which may be read-only). True when done; false
// after the box "Error in MovePdfFiles " (a copy that fails partway leaves what was copied).
bool MovePdfFiles();

// Before Form 4562 for the years 2010, 2011 and 2012: when the year's marker "4562_YY.fdf" is
// missing from the user documents folder, fills the folder again as MovePdfFiles does; a failure
// of that copy is thrown to the caller (ServerError 75). Any other failure to read the marker
// shows "Error in Move<year>PdfFiles " and nothing is copied.
void MoveYearPdfFiles(int year);

// A version of a file of the program's "Files" folder that an earlier build of the program made:
// the file's name and the SHA-256 of its bytes, 64 lower-case hex digits.
struct ShippedVersion {
    std::string_view file;
    std::string_view sha256;
};

// The versions of the Form 4562 templates and markers that earlier builds shipped and that have
// changed since (ShippedVersions.cpp).
std::span<const ShippedVersion> earlierShippedVersions();

// Before Form 4562 for any year: brings the year's template "4562_YY.pdf" and marker "4562_YY.fdf"
// in the user documents folder to the program's "Files" folder as one pair. A file that is
// missing there is copied in. When neither file of the pair was changed by hand (each is missing,
// the program's own, or byte for byte one of the `earlier` versions of its name), each one that
// differs from the program's is replaced by it, the template first; when either was changed by
// hand, neither is replaced. So a folder filled by an earlier release gets the years added
// since and the templates mended since, and a template the user made his own keeps its marker.
// Each file is written to a temporary file beside it and renamed into place, with the permission
// bits of the file it replaces (as MovePdfFiles): a file in the folder is always whole, an
// earlier one or the new one. A copy that fails is thrown (ServerError 75); a year the program
// has no template for, and a file that cannot be read, are left to the form, which says what is
// missing.
void RefreshYearFiles(int year, std::span<const ShippedVersion> earlier = earlierShippedVersions());

} // namespace qel::reports
