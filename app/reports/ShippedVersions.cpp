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
    // Line 18 the form's box; no fields for 30 and 50-year property.
    ShippedVersion{"4562_25.pdf", "b49a1af5fe5d606556217890f130e01561d30b38d9491209f5d23034eb8ede11"},
    // The drawn templates of 2009 to 2024 as every earlier build made them: line 27's column (g)
    // without its printed "S/L –", no 30-year row from 2018.
    ShippedVersion{"4562_09.pdf", "f112e4c93578a7844770e84b2afb6c7a91f8c0c41aa1fe599a1f5ba9f8e584ab"},
    ShippedVersion{"4562_10.pdf", "8f3b936b5532317018f390f56e9f392a339ec84f9ea73279e0e6de962ddedffc"},
    ShippedVersion{"4562_11.pdf", "fbb7f52c3209e88095be3da03d9c8c2d81bb804ccbb9022a331ce8a13aadafce"},
    ShippedVersion{"4562_12.pdf", "9f7509ffd4c76bd81bd3ad33cf7404f7475d8c19f2ed6cb35194dc74304f12a8"},
    ShippedVersion{"4562_13.pdf", "084e391d0d5c128c0b51cc8ce5c231a47f9ab500e84c5e456bdd12ae9f7ec437"},
    ShippedVersion{"4562_14.pdf", "f4ad7eb7f4c80d6be767c72035caafd23716a5e4c7f25c6772534541aea5ecf0"},
    ShippedVersion{"4562_15.pdf", "369cdf1abca017319edfc9824012d30a5185483bf13b9a1c49e3b50aa5bd9a81"},
    ShippedVersion{"4562_16.pdf", "d91453d2024d53d84fe90f846751c99dad45bdf825961366016b6e74c7147043"},
    ShippedVersion{"4562_17.pdf", "53473bff023a2c59c39f1a0c116afe5485aa93c423f4ac9d4f41eef1eb129eaf"},
    ShippedVersion{"4562_18.pdf", "8d7f534fed5d4c63efb72929bebe39364208dc69227fe826f8b71e748c58c5ba"},
    ShippedVersion{"4562_19.pdf", "e5cffec6234a127e3b7581e792eabd489d62cd3a471f63f9bf00c97f08be6fa3"},
    ShippedVersion{"4562_20.pdf", "be27fa977dd252ba9c50514de69ca94a4d8291910f60a610c7a91131000ea324"},
    ShippedVersion{"4562_21.pdf", "662c9bc152eae3bcaa172e1ae3577e4369573c2c98787108b09ac917c8949a34"},
    ShippedVersion{"4562_22.pdf", "6be370022aecf6a85b2d3f36ffbc8f00b6cc5b753af6c70d8e292304c758b5fa"},
    ShippedVersion{"4562_23.pdf", "067ebadbdced233ee29ac90cb201ea9ea234d630b26efb75c105e88b3338270e"},
    ShippedVersion{"4562_24.pdf", "19d3aef40a63901de8345cd8029f71816ca87e9900c26c6cf546aac921472603"},
};

} // namespace

std::span<const ShippedVersion> earlierShippedVersions() {
    return kEarlier;
}

} // namespace qel::reports
