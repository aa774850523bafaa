// bookkeeping_days: plays seeded random bookkeeping days and checks the books' invariants after
// every step.
//
//   bookkeeping_days [--seeds N] [--first S | --days S1,S2,...] [--steps K] [--list] [--verbose]
//                    [--keep FILE] [--plant FAULT|all [--part I/N]]
//
// Each seed is one day on a fresh copy of the shipped database; the same seed plays the same day.
// The days are the N seeds from S, or the seeds --days lists.
// Prints one line per violation, "VIOLATION seed S step K: <invariant>: <what>" (a violation that
// stays over the following steps once, at the step that made it), and last
// "bookkeeping days: N days, M steps, K checks, V violations"; exits 0 only without a violation.
// With --verbose each step's line is printed too; --keep copies the last day's database to FILE.
//
// --plant tests the harness itself: it plants a fault (--list names them; "all" takes each in
// turn) between what the program stored or showed and the checks, and plays days from the first
// seed until the invariant that must see the fault reports it, at most --seeds days. Prints one
// line per fault, whether it was reported and where; exits 0 only when every fault was reported.
// With --part I/N, "all" takes the I-th fault of every N (I from 1): N runs side by side share
// the faults between them.
#include "tests/days/Days.h"
#include "tests/days/checks/Checks.h"

#include "common/ServerError.h"
#include "server/data/Database.h"
#include "tests/testsupport/FreshDatabase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Options {
    std::uint64_t seeds = 1;
    std::uint64_t first = 1;
    int steps = 40;
    bool list = false;
    bool verbose = false;
    std::string keep;                // where the last day's database is copied to
    std::string plant;               // the fault to plant, or "all"
    std::size_t part = 1;            // with "all", the faults of this part (from 1) ...
    std::size_t parts = 1;           // ... of so many
    std::vector<std::uint64_t> days; // the seeds to play, when listed

    std::vector<std::uint64_t> seedsToPlay() const {
        if (!days.empty())
            return days;
        std::vector<std::uint64_t> out;
        for (std::uint64_t seed = first; seed < first + seeds; ++seed)
            out.push_back(seed);
        return out;
    }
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
        } else if (arg == "--days" && hasValue) {
            std::string list = argv[++i];
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                o.days.push_back(std::stoull(list.substr(at, comma - at)));
                at = comma + 1;
            }
        } else if (arg == "--plant" && hasValue) {
            o.plant = argv[++i];
        } else if (arg == "--part" && hasValue) {
            const std::string part = argv[++i];
            const std::size_t slash = part.find('/');
            if (slash == std::string::npos)
                return false;
            o.part = std::stoul(part.substr(0, slash));
            o.parts = std::stoul(part.substr(slash + 1));
            if (o.parts == 0 || o.part == 0 || o.part > o.parts)
                return false;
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

// One day on a fresh copy of the shipped database: the company set up, then the steps, the
// invariants checked after each. `heard` is told each step's line and its violations and
// returns false to end the day there.
using Heard = std::function<bool(int step, const std::string& did, const std::vector<qel::days::Violation>&)>;

struct DayEnd {
    int steps = 0;
    std::string failure; // what ended the day early, when something the program did threw
};

DayEnd playDay(std::uint64_t seed, const Options& o, const std::string& plant, int& checks,
               const Heard& heard, const std::string& keep) {
    using namespace qel::days;
    qel::test::FreshDatabase fresh;
    World w;
    seedWorld(w, seed);
    w.plant = plant;
    w.today = qel::Date(w.workingYear, 12, 15);
    DayEnd end;
    int step = 0;
    try {
        setUpCompany(w);
        if (heard(0, "the company set up", checkInvariants(w, checks))) {
            for (step = 1; step <= o.steps; ++step) {
                const OtherCompanies others = otherCompaniesRows(w);
                const std::string did = playStep(w);
                plantStoredFault(w);
                compareOtherCompanies(w, others, "step " + std::to_string(step) + " (" + did + ")");
                ++end.steps;
                if (!heard(step, did, checkInvariants(w, checks)))
                    break;
            }
        }
    } catch (const qel::ServerError& e) {
        end.failure = "step " + std::to_string(step) + ": " + e.description();
    } catch (const std::exception& e) {
        end.failure = "step " + std::to_string(step) + ": " + e.what();
    }
    if (!keep.empty()) {
        // The day's database as it ended, whole in one file, to look into.
        qel::requireConnection().query("PRAGMA wal_checkpoint(TRUNCATE)");
        std::filesystem::copy_file(fresh.path(), keep, std::filesystem::copy_options::overwrite_existing);
    }
    return end;
}

// Plants each fault in turn and plays days until the invariant that must see it reports what the
// same day without the fault does not (a fault of the program the day shows anyway is no sign).
int plantFaults(const Options& o) {
    using namespace qel::days;
    int checks = 0;
    const auto key = [](int step, const Violation& v) {
        return std::to_string(step) + " " + v.invariant + ": " + v.what;
    };
    // A planted fault's days so far: where it was reported, or the reports of its invariant at the
    // step its last day stopped, not yet held against the same day without the fault.
    struct Trial {
        const PlantedFault* fault = nullptr;
        std::uint64_t days = 0;
        std::string reported;
        int pending = -1;
        std::vector<std::pair<std::string, std::string>> candidates; // key, what is told
        DayEnd end;
    };
    std::vector<Trial> trials;
    const std::vector<PlantedFault>& faults = plantedFaults();
    for (std::size_t index = 0; index < faults.size(); ++index)
        if (o.plant == "all" ? index % o.parts == o.part - 1 : o.plant == faults[index].name) {
            trials.emplace_back();
            trials.back().fault = &faults[index];
        }
    if (trials.empty()) {
        std::cerr << "bookkeeping_days: no fault \"" << o.plant << "\" (--list names them)\n";
        return 2;
    }

    // Each seed's day without a fault is played once for all the faults, and only as far as
    // their days need it: most faults are reported within the first steps of their first day.
    struct Unplanted {
        int through = -1;           // the last step played
        bool whole = false;         // played to its end
        std::set<std::string> seen; // its violations, key(step, violation)
        bool knows(int step) const { return whole || step <= through; }
    };
    const auto playUnplanted = [&](std::uint64_t seed, int lastStep) {
        Unplanted u;
        playDay(seed, o, {}, checks,
                [&](int step, const std::string&, const std::vector<Violation>& found) {
                    for (const Violation& v : found)
                        u.seen.insert(key(step, v));
                    u.through = step;
                    return lastStep < 0 || step < lastStep;
                },
                {});
        u.whole = lastStep < 0 || u.through < lastStep;
        return u;
    };
    // The planted day stops where the fault's invariant reports what the day without the fault
    // does not, or where it reports anything at a step that day has not been played to.
    const auto playPlanted = [&](Trial& t, std::uint64_t seed, const Unplanted& u) {
        t.pending = -1;
        t.candidates.clear();
        t.end = playDay(seed, o, t.fault->name, checks,
                        [&](int step, const std::string&, const std::vector<Violation>& found) {
                            for (const Violation& v : found) {
                                if (v.invariant != t.fault->invariant)
                                    continue;
                                std::string what = "seed " + std::to_string(seed) + " step " +
                                                   std::to_string(step) + ": " + v.what;
                                if (!u.knows(step)) {
                                    t.pending = step;
                                    t.candidates.emplace_back(key(step, v), std::move(what));
                                } else if (!u.seen.contains(key(step, v))) {
                                    t.reported = std::move(what);
                                    return false;
                                }
                            }
                            return t.pending < 0;
                        },
                        {});
    };

    for (const std::uint64_t seed : o.seedsToPlay()) {
        Unplanted unplanted;
        int needed = -1;
        for (Trial& t : trials)
            if (t.reported.empty()) {
                ++t.days;
                playPlanted(t, seed, unplanted);
                needed = std::max(needed, t.pending);
            }
        if (needed >= 0)
            unplanted = playUnplanted(seed, needed);
        bool again = false;
        for (Trial& t : trials) {
            if (t.pending < 0 || !t.reported.empty())
                continue;
            for (const auto& [candidate, what] : t.candidates)
                if (!unplanted.seen.contains(candidate)) {
                    t.reported = what;
                    break;
                }
            again = again || t.reported.empty();
        }
        if (again) {
            // The day without the fault reports the same there: it is played whole, and each such
            // planted day again, held against it step by step.
            unplanted = playUnplanted(seed, -1);
            for (Trial& t : trials)
                if (t.pending >= 0 && t.reported.empty())
                    playPlanted(t, seed, unplanted);
        }
        for (const Trial& t : trials)
            if (t.reported.empty() && !t.end.failure.empty())
                std::cout << "planted " << t.fault->name << ": seed " << seed << " ended at " << t.end.failure
                          << "\n";
        if (std::ranges::all_of(trials, [](const Trial& t) { return !t.reported.empty(); }))
            break;
    }

    int missed = 0;
    for (const Trial& t : trials) {
        if (t.reported.empty())
            ++missed;
        std::cout << "planted " << t.fault->name << " (" << t.fault->what
                  << "): " << (t.reported.empty() ? "NOT reported by " : "reported by ") << t.fault->invariant
                  << " in " << t.days << (t.days == 1 ? " day" : " days")
                  << (t.reported.empty() ? "" : ", " + t.reported) << "\n";
    }
    std::cout.flush();
    return missed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace qel::days;
    Options o;
    try {
        if (!parse(argc, argv, o)) {
            std::cerr << "usage: bookkeeping_days [--seeds N] [--first S] [--steps K] [--list] [--verbose] "
                         "[--keep FILE] [--plant FAULT|all [--part I/N]] [--days S1,S2,...]\n";
            return 2;
        }
    } catch (const std::exception&) {
        std::cerr << "bookkeeping_days: --seeds, --first, --days, --steps and --part take whole numbers\n";
        return 2;
    }
    if (o.list) {
        for (const auto& [name, what] : invariantNames())
            std::cout << name << ": " << what << "\n";
        std::cout << "\nfaults --plant plants:\n";
        for (const PlantedFault& fault : plantedFaults())
            std::cout << fault.name << " (seen by " << fault.invariant << "): " << fault.what << "\n";
        return 0;
    }
    if (!o.plant.empty())
        return plantFaults(o);
    std::uint64_t days = 0;
    std::uint64_t steps = 0;
    int checks = 0;
    std::uint64_t violations = 0;
    const std::vector<std::uint64_t> seeds = o.seedsToPlay();
    for (const std::uint64_t seed : seeds) {
        // A violation that stays is told once, at the step that made it.
        std::set<std::string> told;
        const bool last = seed == seeds.back();
        const DayEnd end = playDay(
            seed, o, {}, checks,
            [&](int step, const std::string& did, const std::vector<Violation>& found) {
                if (o.verbose && step > 0)
                    std::cout << "seed " << seed << " step " << step << ": " << did << "\n";
                for (const Violation& v : found) {
                    if (!told.insert(v.invariant + ": " + v.what).second)
                        continue;
                    ++violations;
                    std::cout << "VIOLATION seed " << seed << " step " << step << ": " << v.invariant << ": "
                              << v.what << "  [after: " << did << "]\n";
                }
                return true;
            },
            last ? o.keep : std::string());
        if (!end.failure.empty()) {
            ++violations;
            std::cout << "VIOLATION seed " << seed << " " << end.failure << "\n";
        }
        steps += static_cast<std::uint64_t>(end.steps);
        ++days;
        std::cout.flush();
    }
    std::cout << "bookkeeping days: " << days << " days, " << steps << " steps, " << checks << " checks, "
              << violations << " violations\n";
    return violations == 0 ? 0 : 1;
}
