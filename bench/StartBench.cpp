// The start of the data server (Main: the checks of the INI's database, then the connection the
// program works on) over the generated company of the report benchmarks (ReportCompany.h), for
// 1,000, 10,000 and 100,000 assets, beside its floor in the same run: a connection that opens the
// same file and runs SQLite's quick check, the least that reads the file once. The start should
// take no more than 1.5 times it.
//
// Each start and each floor is timed three times, the file warm in the system's cache; the best
// of each counts, so that the load of a shared machine does not decide the ratio. Counters: the
// floor in milliseconds and the start as a multiple of it ("x floor").
#include "bench/BenchFloor.h"
#include "bench/BenchRun.h"
#include "bench/ReportCompany.h"
#include "server/data/Database.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using qel::bench::secondsSince;

// A connection of SQLite's own that opens the file and runs its quick check. Seconds.
double quickCheckFloor(const std::string& path) {
    double best = 1e9;
    for (int i = 0; i < qel::bench::floorTimings(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        std::string result;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        best = std::min(best, secondsSince(start));
        if (result != "ok")
            throw std::runtime_error("the quick check of " + path + " says " + result);
    }
    return best;
}

void BM_Start(benchmark::State& state) {
    qel::bench::useCompany(state.range(0));
    const std::string path = qel::gConn()->path();
    double best = 1e9;
    for (auto _ : state) {
        for (int i = 0; i < qel::bench::floorTimings(); ++i) {
            qel::restartDataServerThread();
            const auto start = std::chrono::steady_clock::now();
            qel::startDataServerThread();
            best = std::min(best, secondsSince(start));
            if (!qel::gConn()) {
                state.SkipWithError(("no connection at start: " + qel::dataServerStartFailure()).c_str());
                return;
            }
        }
    }
    // The floor reads the file the program has open, as another process would.
    const double floor = quickCheckFloor(path);
    state.counters["floor ms"] = floor * 1000;
    state.counters["x floor"] = best / floor;
}
} // namespace

BENCHMARK(BM_Start)
    ->Apply([](auto* b) {
        qel::bench::sizes(b, {1'000, 10'000, 100'000}, {.iterations = 1});
    }) -> Unit(benchmark::kMillisecond);

QEL_BENCH_MAIN()
