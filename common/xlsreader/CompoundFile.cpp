// A reader of compound files (version 3 and 4): header, sector allocation table (with its
// extension sectors), directory, and streams from regular sectors or from the mini stream.
#include "common/xlsreader/CompoundFile.h"
#include "common/xlsreader/LittleEndian.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qel::xls {
namespace {

// Compared with the file's first eight bytes; the array also holds a terminating null, so the
// comparison takes exactly 8.
constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kHeaderSize = 512;
// The header lists the first 109 allocation-table sectors, as 4-byte numbers from offset 76: 76 +
// 4 × 109 = 512, so the list fills the header to its end.
constexpr std::size_t kHeaderTableEntries = 109;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Numbers above this one are markers (end of chain among them), never sectors; sector() refuses
// them.
constexpr std::uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;

// The type byte at offset 66 of a directory entry: only stream entries are looked up, and the
// first entry must be the root.
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

struct Entry {
    // A name of 32 characters at most, taken only when each character before its terminator is
    // ASCII and not zero.
    std::string name; // lower case; empty when it is not plain ASCII
    std::uint8_t type = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
};

// Parses the header and the whole allocation table on construction; each stream() call then walks
// the directory afresh.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {
        if (file.size() < kHeaderSize || file.substr(0, 8) != std::string_view(kSignature, 8))
            throw Malformed("it is not a compound file");
        // Offset 26 holds the major version, 28 the byte-order mark, 30 the sector shift and 32
        // the mini sector shift (6, for 64 bytes); only version 3 with 512-byte sectors and
        // version 4 with 4096-byte sectors pass.
        const std::uint16_t major = u16(file, 26);
        const std::uint16_t shift = u16(file, 30);
        if (u16(file, 28) != 0xFFFE || !((major == 3 && shift == 9) || (major == 4 && shift == 12)) ||
            u16(file, 32) != 6)
            throw Malformed("its header is damaged");
        version_ = major;
        sectorSize_ = std::size_t{1} << shift;
        // Sectors after the header, the last one possibly cut short.
        sectorCount_ = file.size() <= sectorSize_ ? 0 : (file.size() - 1) / sectorSize_;
        // The cutoff at offset 56 must be 4096, the value stream() uses to choose between regular
        // sectors and the mini stream.
        if (u32(file, 56) != kMiniStreamCutoff)
            throw Malformed("its header is damaged");
        readAllocationTable();
    }

    // Names are tried in their given order, and for each name the first matching stream entry
    // wins.
    std::optional<std::string> stream(std::initializer_list<std::string_view> names) {
        const std::vector<Entry> entries = directory();
        if (entries.empty() || entries.front().type != kRootEntry)
            throw Malformed("its directory has no root");
        for (std::string_view wanted : names) {
            std::string lower(wanted);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            for (const Entry& e : entries) {
                if (e.type != kStreamEntry || e.name != lower)
                    continue;
                // A stream below the cutoff lies in the mini stream, which the root entry's chain
                // holds.
                if (e.size < kMiniStreamCutoff)
                    return miniStream(entries.front(), e);
                return chainBytes(e.start, e.size, fat_);
            }
        }
        return std::nullopt;
    }

private:
    // The bytes of a regular sector (the last one of the file may be cut short).
    std::string_view sector(std::uint32_t s) const {
        // Sector s begins at (s + 1) × sectorSize_: the header takes the first sector-sized slot,
        // 4096 bytes in version 4 although it holds only 512.
        if (s > kLastRegularSector || s >= sectorCount_)
            throw Malformed("a sector number points outside the file");
        const std::size_t offset = (static_cast<std::size_t>(s) + 1) * sectorSize_;
        return file_.substr(offset, std::min(sectorSize_, file_.size() - offset));
    }

    // Table and directory sectors are parsed across their whole length, so a short one is refused
    // rather than read in part.
    std::string_view fullSector(std::uint32_t s) const {
        const std::string_view bytes = sector(s);
        if (bytes.size() != sectorSize_)
            throw Malformed("a table sector is cut short");
        return bytes;
    }

    void appendEntries(std::vector<std::uint32_t>& table, std::string_view bytes) const {
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
            table.push_back(u32(bytes, at));
    }

    void readAllocationTable() {
        const std::uint32_t fatSectors = u32(file_, 44);
        if (fatSectors == 0 || fatSectors > sectorCount_)
            throw Malformed("its allocation table has an impossible size");
        std::vector<std::uint32_t> sectors;
        for (std::size_t i = 0; i < kHeaderTableEntries && sectors.size() < fatSectors; ++i)
            sectors.push_back(u32(file_, 76 + 4 * i));
        // Further table sectors are listed in a chain of extension sectors, each ending in the
        // number of the next.
        std::uint32_t next = u32(file_, 68);
        // Each extension sector holds 127 table-sector numbers (512 / 4 − 1), its last 4 bytes
        // giving the next extension sector.
        const std::size_t perSector = sectorSize_ / 4 - 1;
        for (std::size_t hops = 0; sectors.size() < fatSectors; ++hops) {
            // In a sound file each hop lands on a different sector, so more hops than there are
            // sectors can only mean the list loops; fullSector also refuses an end-of-chain marker
            // reached too soon.
            if (hops >= sectorCount_)
                throw Malformed("the list of its allocation table loops");
            const std::string_view bytes = fullSector(next);
            for (std::size_t i = 0; i < perSector && sectors.size() < fatSectors; ++i)
                sectors.push_back(u32(bytes, 4 * i));
            next = u32(bytes, 4 * perSector);
        }
        // Each table sector gives sectorSize_ / 4 entries, 128 for a 512-byte sector.
        fat_.reserve(sectors.size() * (sectorSize_ / 4));
        for (std::uint32_t s : sectors)
            appendEntries(fat_, fullSector(s));
    }

    // The sectors of a chain, from `start` until its end, or until `wanted` sectors are found.
    std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                     std::size_t wanted) const {
        std::vector<std::uint32_t> out;
        // Marks visited sectors so a loop ends the walk with an error instead of running forever;
        // stopping at `wanted` leaves a chain longer than its stream unwalked.
        std::vector<bool> seen(table.size());
        for (std::uint32_t s = start; s != kEndOfChain && out.size() < wanted;) {
            if (s >= table.size())
                throw Malformed("a chain of sectors is broken");
            if (seen[s])
                throw Malformed("a chain of sectors loops");
            seen[s] = true;
            out.push_back(s);
            s = table[s];
        }
        return out;
    }

    std::string chainBytes(std::uint32_t start, std::uint64_t size,
                           const std::vector<std::uint32_t>& table) const {
        // Refused before the reserve below, so a forged size cannot ask for more memory than the
        // file's own size.
        if (size > file_.size())
            throw Malformed("a stream is larger than the file");
        // Sectors needed, rounded up: a 1000-byte stream in 512-byte sectors needs 2.
        const std::size_t wanted = (static_cast<std::size_t>(size) + sectorSize_ - 1) / sectorSize_;
        std::string out;
        out.reserve(static_cast<std::size_t>(size));
        for (std::uint32_t s : chain(start, table, wanted)) {
            // A sector the file cuts short is refused wherever it stands in the chain: read on,
            // the bytes after it would stand where its own belong.
            const std::string_view bytes = sector(s);
            // Only the remainder is taken from the last sector: 1000 − 512 = 488 bytes.
            const std::size_t needed =
                std::min<std::size_t>(sectorSize_, static_cast<std::size_t>(size) - out.size());
            if (bytes.size() < needed)
                throw Malformed(
                    "sector " + std::to_string(s) + " lies partly past the end of the file (it holds " +
                    std::to_string(bytes.size()) + " of its " + std::to_string(sectorSize_) + " bytes)");
            out.append(bytes.substr(0, needed));
        }
        // The chain ended before the stream's size was reached.
        if (out.size() < size)
            throw Malformed("a stream is shorter than its size");
        return out;
    }

    std::vector<Entry> directory() const {
        std::vector<Entry> entries;
        // The directory chain starts at the sector named at offset 48; a chain without a loop
        // cannot be longer than the table, which bounds the walk.
        for (std::uint32_t s : chain(u32(file_, 48), fat_, fat_.size())) {
            const std::string_view bytes = fullSector(s);
            for (std::size_t at = 0; at + kEntrySize <= bytes.size(); at += kEntrySize) {
                const std::string_view raw = bytes.substr(at, kEntrySize);
                Entry e;
                e.type = static_cast<std::uint8_t>(raw[66]);
                const std::uint16_t nameBytes = u16(raw, 64);
                // The length counts bytes of UTF-16 including the terminator: "Workbook" has 18,
                // so the loop reads 8 characters.
                if (nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0) {
                    for (std::size_t i = 0; i + 1 < nameBytes / 2u; ++i) {
                        const std::uint16_t c = u16(raw, 2 * i);
                        if (c == 0 || c > 0x7F) {
                            e.name.clear();
                            break;
                        }
                        e.name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                    }
                }
                e.start = u32(raw, 116);
                // Version 3 files may leave garbage in the high half of the size.
                e.size = u32(raw, 120) | (version_ == 4 ? std::uint64_t{u32(raw, 124)} << 32 : 0);
                entries.push_back(std::move(e));
            }
        }
        return entries;
    }

    std::string miniStream(const Entry& root, const Entry& e) const {
        // The mini stream is the root entry's own chain in regular sectors, read whole on each
        // call.
        const std::string container = chainBytes(root.start, root.size, fat_);
        std::vector<std::uint32_t> miniFat;
        // Offset 64 holds the mini table's sector count and offset 60 its first sector; the count
        // caps the chain walked.
        const std::uint32_t miniFatSectors = u32(file_, 64);
        if (miniFatSectors > sectorCount_)
            throw Malformed("its mini allocation table has an impossible size");
        for (std::uint32_t s : chain(u32(file_, 60), fat_, miniFatSectors))
            appendEntries(miniFat, fullSector(s));
        // Mini sectors needed, rounded up: a 1000-byte stream needs 16 of 64 bytes.
        const std::size_t wanted = (static_cast<std::size_t>(e.size) + kMiniSectorSize - 1) / kMiniSectorSize;
        std::string out;
        for (std::uint32_t m : chain(e.start, miniFat, wanted)) {
            // Mini sector m lies at m × 64 within the mini stream.
            const std::size_t offset = static_cast<std::size_t>(m) * kMiniSectorSize;
            if (offset >= container.size())
                throw Malformed("a mini sector lies outside the mini stream");
            // The root entry's size ends the mini stream: a mini sector it cuts short is refused.
            const std::size_t needed =
                std::min<std::size_t>(kMiniSectorSize, static_cast<std::size_t>(e.size) - out.size());
            if (container.size() - offset < needed)
                throw Malformed("mini sector " + std::to_string(m) +
                                " lies partly past the end of the mini stream (its root entry's size of " +
                                std::to_string(container.size()) + " bytes)");
            out.append(container, offset, needed);
        }
        if (out.size() < e.size)
            throw Malformed("a stream is shorter than its size");
        return out;
    }

    // Viewed, not owned: the caller's bytes must outlive the Reader.
    std::string_view file_;
    int version_ = 3;
    std::size_t sectorSize_ = 512;
    std::size_t sectorCount_ = 0;
    std::vector<std::uint32_t> fat_;
};

} // namespace

// A fresh Reader on each call, so the header and allocation table are parsed again before the
// lookup.
std::optional<std::string> compoundStream(std::string_view file,
                                          std::initializer_list<std::string_view> names) {
    return Reader(file).stream(names);
}

} // namespace qel::xls
