// Zip parts and their XML, read in chunks with the unpacked size counted.
#include "common/XlsxPackage.h"

#include "common/WorkbookSource.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <vector>

namespace qel {
namespace {

// Size of each read while the parser holds no unfinished markup; run() grows later reads past this
// when it holds more.
constexpr int kChunkSize = 64 * 1024;

// Expat callbacks: the user data is the XmlHandler that the XmlStream constructor registers, and
// each element name reaches the handler without its prefix.
void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    static_cast<XmlHandler*>(data)->start(localName(name), attrs);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    static_cast<XmlHandler*>(data)->end(localName(name));
}

void XMLCALL onText(void* data, const XML_Char* text, int length) {
    static_cast<XmlHandler*>(data)->text(std::string_view(text, static_cast<std::size_t>(length)));
}

} // namespace

// Cuts after the last colon, so "a:b:c" gives "c" and a name with no colon comes back whole; the
// view points into `name` and lives only as long as it does.
std::string_view localName(const char* name) {
    std::string_view n(name);
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// `attrs` is expat's null-terminated array of name/value pairs: names at even indexes, values
// right after them; the first match wins.
std::optional<std::string_view> attribute(const char** attrs, std::string_view name) {
    for (int i = 0; attrs[i]; i += 2)
        if (localName(attrs[i]) == name)
            return std::string_view(attrs[i + 1]);
    return std::nullopt;
}

// Example: base "xl/worksheets/" and target "../drawings/d1.xml" join to
// "xl/worksheets/../drawings/d1.xml", whose parts become xl, worksheets, then ".." drops
// worksheets, then drawings, d1.xml, giving "xl/drawings/d1.xml".
std::string resolveTarget(const std::string& baseFolder, std::string_view target) {
    std::string joined =
        target.starts_with('/') ? std::string(target.substr(1)) : baseFolder + std::string(target);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // `<=` makes the text after the last slash one more part; empty parts from "//" or a closing
    // slash are skipped.
    while (start <= joined.size()) {
        auto slash = joined.find('/', start);
        if (slash == std::string::npos)
            slash = joined.size();
        const std::string part = joined.substr(start, slash - start);
        if (part == "..") {
            // A ".." at the root is dropped, so no result climbs above the package root.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string folderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    // A part with no slash yields "", so targets resolved against it start at the package root.
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

void XmlHandler::fail(std::string message) {
    // Only the first message is kept; later failures cannot overwrite it.
    if (failure_.empty())
        failure_ = std::move(message);
    // XML_FALSE aborts rather than suspends, so the parse returns an error and run() reaches
    // failParse(); with no stream attached only the message is recorded.
    if (parser_)
        XML_StopParser(parser_, XML_FALSE);
}

void XmlHandler::refuse(std::string cause) {
    // refused_ is set only when no failure came first, so an earlier fail() keeps its message and
    // its report with the part's name.
    refused_ = failure_.empty();
    fail(std::move(cause));
}

void XmlHandler::pause() {
    // XML_TRUE makes the stop resumable: the parse returns XML_STATUS_SUSPENDED and run() picks up
    // there on its next call.
    XML_StopParser(parser_, XML_TRUE);
}

ZipPackage::ZipPackage(const std::string& path) : path_(path) {
    int code = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip_) {
        zip_error_t error;
        // Turns libzip's open error code into text for the message.
        zip_error_init_with_code(&error, code);
        const std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        throwWorkbookError(path, "it is not a valid .xlsx package (" + message + ").");
    }
}

ZipPackage::~ZipPackage() {
    // Closes the archive without writing anything back to it.
    zip_discard(zip_);
}

bool ZipPackage::has(const std::string& name) const {
    // has(), declaredSize() and open() all match names ignoring case, so they agree on which part
    // a name means.
    return zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::uint64_t ZipPackage::declaredSize(const std::string& name) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A part whose size is not given also reports 0 and passes open()'s check; run()'s count of
    // the bytes actually read still limits it.
    if (zip_stat(zip_, name.c_str(), ZIP_FL_NOCASE, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return 0;
    return stat.size;
}

zip_file_t* ZipPackage::open(const std::string& name) const {
    // Rejects before any unpacking; the declared size may understate, which run() guards against.
    if (declaredSize(name) > kMaxPartBytes)
        tooLarge(name);
    zip_file_t* file = zip_fopen(zip_, name.c_str(), ZIP_FL_NOCASE);
    if (!file) {
        zip_error_t* error = zip_get_error(zip_);
        const int code = zip_error_code_zip(error);
        // Encrypted, missing and otherwise unreadable parts each get their own message.
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD)
            throwWorkbookError(path_, "it is protected by a password (encrypted).");
        if (code == ZIP_ER_NOENT)
            throwWorkbookError(path_, "the part " + name + " is missing.");
        throwWorkbookError(path_,
                           "the part " + name + " cannot be read (" + zip_error_strerror(error) + ").");
    }
    return file;
}

void ZipPackage::tooLarge(const std::string& name) const {
    // kMaxPartBytes >> 20 gives 512, its size in MB.
    throwWorkbookError(path_, "the part " + name + " unpacks to more than " +
                                  std::to_string(kMaxPartBytes >> 20) + " MB, more than any workbook holds.");
}

// part_ is declared before file_, so open(part_) sees the moved-in name; open() throws before the
// body runs, leaving nothing to close.
XmlStream::XmlStream(const ZipPackage& package, std::string part, XmlHandler& handler)
    : package_(package), part_(std::move(part)), handler_(handler), file_(package.open(part_)) {
    parser_ = XML_ParserCreate("UTF-8");
    if (!parser_) {
        // The destructor does not run when a constructor throws, so the file is closed here.
        zip_fclose(file_);
        throwWorkbookError(package_.path(), "out of memory.");
    }
    // Lets the handler's fail() and pause() stop this parser.
    handler_.parser_ = parser_;
    XML_SetUserData(parser_, &handler_);
    XML_SetElementHandler(parser_, &onStart, &onEnd);
    XML_SetCharacterDataHandler(parser_, &onText);
}

XmlStream::~XmlStream() {
    // Detaches the handler so a later fail() does not touch the freed parser.
    handler_.parser_ = nullptr;
    XML_ParserFree(parser_);
    zip_fclose(file_);
}

bool XmlStream::run() {
    // Resumes the rest of the buffer parsed when paused; only once it is consumed does the loop
    // read more.
    if (suspended_) {
        suspended_ = false;
        const XML_Status status = XML_ResumeParser(parser_);
        if (status == XML_STATUS_SUSPENDED) {
            suspended_ = true;
            return true;
        }
        if (status == XML_STATUS_ERROR)
            failParse();
    }
    while (!finished_) {
        // The parser scans a piece of markup it has not finished again from its start with each
        // chunk: in chunks of one size, a piece of n bytes would cost n * n / kChunkSize. A chunk
        // as large as what it holds unfinished makes the scans of a piece add up to a few times
        // its length. A chunk after a piece begun never takes it past the limit unseen: a piece
        // it finishes is at most kMaxMarkupBytes long, one it leaves unfinished at that length
        // is longer and refused before the next chunk.
        const std::size_t held = unfinished();
        const std::size_t size =
            held == 0 ? std::size_t{kChunkSize}
                      : std::min(std::max<std::size_t>(kChunkSize, held), kMaxMarkupBytes - held);
        void* buffer = XML_GetBuffer(parser_, static_cast<int>(size));
        if (!buffer)
            throwWorkbookError(package_.path(), "out of memory.");
        const zip_int64_t got = zip_fread(file_, buffer, size);
        if (got < 0)
            throwWorkbookError(package_.path(),
                               "the part " + part_ + " cannot be read (" + zip_file_strerror(file_) + ").");
        // Counts real bytes, so a part that declares little is still stopped within one chunk past
        // kMaxPartBytes.
        unpacked_ += static_cast<std::uint64_t>(got);
        if (unpacked_ > kMaxPartBytes)
            package_.tooLarge(part_);
        // A read of 0 bytes is the end; parsing it as final lets expat report unclosed elements.
        finished_ = got == 0;
        const XML_Status status = XML_ParseBuffer(parser_, static_cast<int>(got), finished_);
        if (status == XML_STATUS_SUSPENDED) {
            suspended_ = true;
            return true;
        }
        if (status == XML_STATUS_ERROR)
            failParse();
    }
    return false;
}

std::size_t XmlStream::unfinished() const {
    // Once a parse has returned, the parser's place is the start of what it has not finished.
    const XML_Index place = XML_GetCurrentByteIndex(parser_);
    // Example: 200 KiB read with the place at 150 KiB holds 50 KiB; a negative place, as before
    // any parse, holds 0.
    if (place < 0 || static_cast<std::uint64_t>(place) > unpacked_)
        return 0;
    const std::uint64_t held = unpacked_ - static_cast<std::uint64_t>(place);
    // A piece unfinished at the limit's length goes on past it.
    if (held >= kMaxMarkupBytes)
        throwWorkbookError(package_.path(),
                           "the part " + part_ + " holds a piece of markup (a tag with its attributes, a " +
                               "comment or the like) longer than " + std::to_string(kMaxMarkupBytes >> 20) +
                               " MB, more than any workbook holds.");
    return static_cast<std::size_t>(held);
}

void XmlStream::runToEnd() {
    // Resumes after every pause until run() reports the end.
    while (run()) {
    }
}

void XmlStream::failParse() const {
    // A refusal's cause stands alone; a handler's message comes next, with the part's name;
    // otherwise expat's own error and line.
    if (handler_.refused_)
        throwWorkbookError(package_.path(), handler_.failure());
    if (!handler_.failure().empty())
        throwWorkbookError(package_.path(),
                           "the part " + part_ + " is malformed (" + handler_.failure() + ").");
    throwWorkbookError(package_.path(), "the part " + part_ + " is malformed (" +
                                            XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                                            std::to_string(XML_GetCurrentLineNumber(parser_)) + ").");
}

} // namespace qel
