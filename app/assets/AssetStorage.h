// The asset form's work with stored assets: Save (AddorUpdate, with the vehicle limit check and
// the alternative books), Retrieve (Search, GetAssetData), Delete (DeleteAsset) and UnDo
// (DoCancel), and the next vehicle number. Each works on the open frmAsset and the current
// company; the statements and the transaction are the rules library's (rules/AssetStore.h).
#pragma once

#include "app/assets/AssetFormWork.h"
#include "app/shell/ErrorBox.h"

#include <QString>

#include <cstdint>

namespace qel::assets {

class FrmAsset;

// Fills in the Save, Retrieve, Delete and UnDo work of the asset form.
void addStorageWork(AssetFormWork& work);

// Saves the asset on the form through SaveAsset (rules/AssetSaving.h) and shows what it returns:
// the cost basis, the captions in red and the focus on the field at fault, the status line, a
// vehicle's lowered allowance with its note. A stored asset that is new joins the picker; a new
// vehicle asks for its use documents; the form is cleared for the next asset, and then the status
// line gives the save's result. True when the asset was stored; false when a check stopped the
// save or storing failed (nothing of it stored, the form as the user typed it).
bool AddorUpdate(FrmAsset& form);

// Retrieve: the asset the picker's Description box shows (AssetPicker::shownAsset), else the one
// whose number is typed in the Asset ID box. Loads its books, then the asset. With neither,
// nothing is loaded; a description that no entry of the picker has is added to the status line:
// ' No asset in the list is described as "<the text>". '.
void Search(FrmAsset& form);

// Loads the company's stored asset into the form and switches to edit mode. The status line keeps
// what it says (Retrieve clears it first unless it saved the edits before). An asset the company
// does not have, or a failed lookup, leaves the form cleared for a new asset, in add mode, with
// " No data found. " added to the status line, or the error box.
void GetAssetData(FrmAsset& form, std::int32_t assetId, std::int32_t companyId);

// Deletes the company's asset with everything stored for it in one transaction, removes it from
// the picker and clears the form for a new asset. A failure shows its box and keeps the form.
void DeleteAsset(FrmAsset& form, std::int32_t assetId, std::int32_t companyId);

// Drops the edits: reloads the stored asset in edit mode, otherwise clears the form; either way the
// status line is cleared first.
void DoCancel(FrmAsset& form, std::int32_t assetId);

// The next free vehicle number of the current company, as decimal text; empty after the error box.
QString GetNextVehicleNum(const FrmAsset& form);

} // namespace qel::assets
