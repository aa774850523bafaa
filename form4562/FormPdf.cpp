// Form filling by field number on libqpdf.
#include "form4562/FormPdf.h"

#include "common/FileReplacement.h"
#include "common/ServerError.h"
#include "form4562/TextFit.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

namespace qel::form4562 {
namespace {

namespace fs = std::filesystem;
constexpr const char* kSource = "Display4562";

// Terminal fields of /AcroForm /Fields in depth-first order. A node seen twice (a malformed
// tree that loops) is walked once.
void walk(QPDFObjectHandle node, std::vector<QPDFObjectHandle>& fields, std::set<QPDFObjGen>& seen) {
    if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
        return;
    QPDFObjectHandle kids = node.getKey("/Kids");
    bool hasFieldKids = false;
    if (kids.isArray())
        for (int k = 0; k < kids.getArrayNItems(); ++k)
            if (kids.getArrayItem(k).isDictionary() && kids.getArrayItem(k).hasKey("/T"))
                hasFieldKids = true;
    if (!hasFieldKids) {
        fields.push_back(node);
        return;
    }
    for (int k = 0; k < kids.getArrayNItems(); ++k)
        walk(kids.getArrayItem(k), fields, seen);
}

std::vector<QPDFObjectHandle> fieldsOf(QPDF& pdf) {
    std::vector<QPDFObjectHandle> fields;
    std::set<QPDFObjGen> seen;
    QPDFObjectHandle top = pdf.getRoot().getKey("/AcroForm").getKey("/Fields");
    if (top.isArray())
        for (int k = 0; k < top.getArrayNItems(); ++k)
            walk(top.getArrayItem(k), fields, seen);
    return fields;
}

[[noreturn]] void writeFailed(const fs::path& path, const std::string& cause) {
    throw ServerError(75, kSource, "Could not write the form " + path.string() + ": " + cause, ErrorKind::Io);
}

// Writes the document beside `output` (beside the file a symbolic link names) and puts it in
// its place once it is complete.
void write(QPDF& pdf, const fs::path& output) {
    std::optional<FileReplacement> replacement;
    try {
        replacement.emplace(output.string());
    } catch (const FileWriteError& e) {
        writeFailed(output, e.what());
    }
    try {
        QPDFWriter writer(pdf, replacement->path().c_str());
        writer.write();
    } catch (const std::exception& e) {
        writeFailed(output, e.what());
    }
    try {
        replacement->commit();
    } catch (const FileWriteError& e) {
        writeFailed(output, e.what());
    }
}

// The widgets of a field: the field itself when it is its own widget, else its kids.
std::vector<QPDFObjectHandle> widgetsOf(QPDFObjectHandle field) {
    QPDFObjectHandle kids = field.getKey("/Kids");
    if (field.hasKey("/Rect") || !kids.isArray())
        return {field};
    std::vector<QPDFObjectHandle> widgets;
    for (int k = 0; k < kids.getArrayNItems(); ++k)
        widgets.push_back(kids.getArrayItem(k));
    return widgets;
}

// The name of a check box's on state: the state of its first widget's normal appearances other
// than /Off; empty when it has none.
std::string onStateOf(QPDFObjectHandle field) {
    QPDFObjectHandle states = widgetsOf(field).front().getKey("/AP").getKey("/N");
    if (states.isDictionary())
        for (const std::string& state : states.getKeys())
            if (state != "/Off")
                return state;
    return {};
}

// How far qpdf sets a value in from the left edge of its box, in points; as much is kept free at
// the right edge.
constexpr double kBoxInset = 1;

// A text field whose value is wider than its box at the size its default appearance names gets a
// default appearance of its own at the size that fits (TextFit): qpdf sets a value at the named
// size, and the box cuts what runs past its edge. A value that fits leaves the field as it is.
void fitToBox(QPDFObjectHandle field, const std::string& text) {
    std::istringstream words(QPDFFormFieldObjectHelper(field).getDefaultAppearance());
    std::vector<std::string> tokens;
    for (std::string token; words >> token;)
        tokens.push_back(token);
    const auto tf = std::find(tokens.begin(), tokens.end(), "Tf");
    if (tf == tokens.begin() || tf == tokens.end())
        return;
    std::string& size = *(tf - 1);
    double points = 0;
    if (std::from_chars(size.data(), size.data() + size.size(), points).ec != std::errc() || points <= 0)
        return; // no size, or an automatic one: the viewer sizes the value itself
    double room = std::numeric_limits<double>::infinity(); // of the narrowest widget
    for (QPDFObjectHandle widget : widgetsOf(field)) {
        const QPDFObjectHandle::Rectangle box = widget.getKey("/Rect").getArrayAsRectangle();
        room = std::min(room, std::abs(box.urx - box.llx) - 2 * kBoxInset);
    }
    const double fitting = fittingPoints(text, points, room);
    if (fitting == points)
        return;
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, fitting, std::chars_format::fixed, 1).ptr;
    size.assign(digits, end);
    std::string appearance;
    for (const std::string& token : tokens)
        appearance += (appearance.empty() ? "" : " ") + token;
    field.replaceKey("/DA", QPDFObjectHandle::newString(appearance));
}

// Fills one field with `text`: a text field takes it as its value (set smaller where it would not
// fit its box, fitToBox); a check box is marked when the text names its on state (the answer "No"
// marks a box whose on state is /No) and cleared for any other text, so that of a question's Yes
// and No boxes given the same answer only its own box shows a mark. (qpdf's own setting of a
// check box knows only the on state /Yes.)
void setField(QPDFObjectHandle field, const std::string& text) {
    QPDFFormFieldObjectHelper helper(field);
    if (!helper.isCheckbox()) {
        helper.setV(text, true);
        fitToBox(field, text);
        return;
    }
    const std::string on = onStateOf(field);
    const QPDFObjectHandle state = QPDFObjectHandle::newName(!on.empty() && on == "/" + text ? on : "/Off");
    field.replaceKey("/V", state);
    for (QPDFObjectHandle widget : widgetsOf(field))
        widget.replaceKey("/AS", state);
}

void load(QPDF& pdf, const std::string& path) {
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
}

} // namespace

std::int32_t fillForm(const std::string& templatePath, const std::string& outputPath, std::int32_t first,
                      const std::function<const std::string&(std::int32_t index)>& text,
                      const std::function<void()>& templateError) {
    QPDF pdf;
    std::vector<QPDFObjectHandle> fields;
    try {
        load(pdf, templatePath);
        fields = fieldsOf(pdf);
    } catch (const std::exception&) {
        templateError();
        throw;
    }
    const auto count = static_cast<std::int32_t>(fields.size());
    try {
        for (std::int32_t index = first; index <= count; ++index)
            setField(fields[index - 1], text(index));
        QPDFAcroFormDocumentHelper(pdf).generateAppearancesIfNeeded();
    } catch (const ServerError&) {
        throw;
    } catch (const std::exception& e) {
        writeFailed(outputPath, e.what());
    }
    write(pdf, outputPath);
    return count;
}

std::vector<std::string> formFieldValues(const std::string& path) {
    QPDF pdf;
    load(pdf, path);
    std::vector<std::string> values;
    for (QPDFObjectHandle& field : fieldsOf(pdf)) {
        QPDFObjectHandle value = field.getKey("/V");
        values.push_back(value.isName() ? value.getName().substr(1)
                                        : QPDFFormFieldObjectHelper(field).getValueAsString());
    }
    return values;
}

std::vector<std::string> formAppearanceStates(const std::string& path) {
    QPDF pdf;
    load(pdf, path);
    std::vector<std::string> states;
    for (QPDFObjectHandle& field : fieldsOf(pdf)) {
        QPDFObjectHandle state = widgetsOf(field).front().getKey("/AS");
        states.push_back(state.isName() ? state.getName().substr(1) : "");
    }
    return states;
}

std::vector<std::string> formFieldNames(const std::string& path) {
    QPDF pdf;
    load(pdf, path);
    std::vector<std::string> names;
    for (QPDFObjectHandle& field : fieldsOf(pdf))
        names.push_back(QPDFFormFieldObjectHelper(field).getFullyQualifiedName());
    return names;
}

} // namespace qel::form4562
