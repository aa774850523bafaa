// The asset window's search band from the keyboard, on the sample company: Retrieve pressed by its
// access key loads the asset its Description box shows, completed from what was typed, or the
// one whose number is typed in the Asset ID box; a text that names no asset loads nothing and the
// status line says so. After "Save Changes?" answered Yes for a new asset, the window shows the
// asset retrieved, with its number, and a Save updates that asset alone.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class AssetSearchBoxTest : public QObject {
    Q_OBJECT
private slots:
    void retrieveLoadsTheAssetTheSearchBandShows_data();
    void retrieveLoadsTheAssetTheSearchBandShows();
    void retrieveAfterANewAssetShowsExactlyTheRetrievedAsset_data();
    void retrieveAfterANewAssetShowsExactlyTheRetrievedAsset();
};

} // namespace qel::test
