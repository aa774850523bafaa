// bookkeeping_days: plays seeded random bookkeeping days and checks the books' invariants after
// every step.
//
//   bookkeeping_days [--seeds N] [--first S] [--steps K] [--list] [--verbose] [--keep FILE]
//
// Each seed is one day on a fresh copy of the shipped database; the same seed plays the same day.
// Prints one line per violation, "VIOLATION seed S step K: <invariant>: <what>" (a violation that
// stays over the following steps once, at the step that made it), and last
// "bookkeeping days: N days, M steps, K checks, V violations"; exits 0 only without a violation.
// With --verbose each step's line is printed too; --keep copies the last day's database to FILE.
#include "tests/days/Days.h"

#include "common/ServerError.h"
#include "server/data/Database.h"
#include "tests/testsupport/FreshDatabase.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

namespace {

struct Options {
    std::uint64_t seeds = 1;
    std::uint64_t first = 1;
    int steps = 40;
    bool list = false;
    bool verbose = false;
    std::string keep; // where the last day's database is copied to
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--list") {
            o.list = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--seeds" && hasValue) {
            o.seeds = std::stoull(argv[++i]);
        } else if (arg == "--first" && hasValue) {
            o.first = std::stoull(argv[++i]);
        } else if (arg == "--keep" && hasValue) {
            o.keep = argv[++i];
        } else if (arg == "--steps" && hasValue) {
            o.steps = std::stoi(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace qel::days;
    Options o;
    try {
        if (!parse(argc, argv, o)) {
            std::cerr << "usage: bookkeeping_days [--seeds N] [--first S] [--steps K] [--list] [--verbose] "
                         "[--keep FILE]\n";
            return 2;
        }
    } catch (const std::exception&) {
        std::cerr << "bookkeeping_days: --seeds, --first and --steps take whole numbers\n";
        return 2;
    }
    if (o.list) {
        for (const auto& [name, what] : invariantNames())
            std::cout << name << ": " << what << "\n";
        return 0;
    }
    std::uint64_t days = 0;
    std::uint64_t steps = 0;
    int checks = 0;
    std::uint64_t violations = 0;
    for (std::uint64_t seed = o.first; seed < o.first + o.seeds; ++seed) {
        qel::test::FreshDatabase fresh;
        World w;
        w.seed = seed;
        w.random.seed(seed);
        w.today = qel::Date(w.workingYear, 12, 15);
        int step = 0;
        // A violation that stays is told once, at the step that made it.
        std::set<std::string> told;
        auto report = [&](const std::vector<Violation>& found, const std::string& did) {
            for (const Violation& v : found) {
                if (!told.insert(v.invariant + ": " + v.what).second)
                    continue;
                ++violations;
                std::cout << "VIOLATION seed " << seed << " step " << step << ": " << v.invariant << ": "
                          << v.what << "  [after: " << did << "]\n";
            }
        };
        try {
            setUpCompany(w);
            report(checkInvariants(w, checks), "the company set up");
            for (step = 1; step <= o.steps; ++step) {
                const std::string did = playStep(w);
                if (o.verbose)
                    std::cout << "seed " << seed << " step " << step << ": " << did << "\n";
                report(checkInvariants(w, checks), did);
                ++steps;
            }
        } catch (const qel::ServerError& e) {
            ++violations;
            std::cout << "VIOLATION seed " << seed << " step " << step << ": day: " << e.description()
                      << "\n";
        } catch (const std::exception& e) {
            ++violations;
            std::cout << "VIOLATION seed " << seed << " step " << step << ": day: " << e.what() << "\n";
        }
        ++days;
        if (!o.keep.empty()) {
            // The day's database as it ended, whole in one file, to look into.
            qel::requireConnection().query("PRAGMA wal_checkpoint(TRUNCATE)");
            std::filesystem::copy_file(fresh.path(), o.keep,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::cout.flush();
    }
    std::cout << "bookkeeping days: " << days << " days, " << steps << " steps, " << checks << " checks, "
              << violations << " violations\n";
    return violations == 0 ? 0 : 1;
}
