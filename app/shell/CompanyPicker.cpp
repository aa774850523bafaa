// The company picker's list and type-ahead.
#include "app/shell/CompanyPicker.h"

#include "common/ServerError.h"
#include "common/Variant.h"

namespace qel {

void CompanyPicker::load(Recordset companies) {
    const std::size_t name = companies.indexOf("Company Name");
    const std::size_t id = companies.indexOf("ID");
    if (name == Recordset::npos || id == Recordset::npos)
        throw ServerError::invalidArgument("CompanyPicker",
                                           "The company list lacks the field Company Name or ID.");
    // The list shows the names alone, its first field; a list whose names come later is laid out
    // again names first, its ids kept beside them.
    if (name != 0) {
        Recordset ordered({companies.field(name), companies.field(id)});
        for (std::size_t row = 0; row < companies.RecordCount(); ++row)
            ordered.addRow({companies.value(row, name), companies.value(row, id)});
        companies = std::move(ordered);
    }
    nameColumn_ = 0;
    idColumn_ = name == 0 ? static_cast<int>(id) : 1;
    model_.setShownColumns(1);
    model_.setRecordset(std::move(companies));
}

QString CompanyPicker::name(int row) const {
    return model_.text(row, nameColumn_);
}

int CompanyPicker::findPrefix(const QString& typed) const {
    const QString prefix = typed.trimmed();
    for (int row = 0; row < rowCount(); ++row)
        if (name(row).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    return -1;
}

int CompanyPicker::typeAhead(const QString& text) {
    if (text.isEmpty())
        return -1;
    foundIndex_ = findPrefix(text);
    return foundIndex_;
}

std::int32_t CompanyPicker::companyId(int row) const {
    return model_.value(row, idColumn_).toInt32();
}

QString CompanyPicker::companyIdCaption(int row) const {
    return QStringLiteral("Company Id ") + QString::number(companyId(row));
}

} // namespace qel
