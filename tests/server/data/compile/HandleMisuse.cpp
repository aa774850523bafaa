// The ways of keeping a cached statement past its handle, each of which must not compile; ctest
// builds this file once as it stands (the uses that are allowed) and once per misuse, defined by
// its macro, and expects the compiler to refuse that misuse (tests/server/data/CMakeLists.txt).
#include "server/data/Connection.h"

#include <utility>

namespace qel {

void allowedUses(Connection& conn) {
    CachedStatement h = conn.cached("SELECT 1");
    Statement& lent = *h;
    lent.step();
    h->reset();
    conn.cached("SELECT ?").bind(1, 1).run();
    auto&& kept = conn.cached("SELECT ?").bind(1, 2);
    kept.step();
    const auto& keptConst = conn.cached("SELECT ?").bindAll({Variant(3)});
    (void)keptConst;
}

void misuse(Connection& conn) {
    (void)conn;
#if defined(QEL_TAKES_THE_STATEMENT)
    CachedStatement h = conn.cached("SELECT 1");
    Statement taken = std::move(*h);
#elif defined(QEL_LENDS_FROM_A_TEMPORARY)
    Statement& s = *conn.cached("SELECT 1");
    s.step();
#elif defined(QEL_LENDS_A_BOUND_TEMPORARY)
    Statement& s = conn.cached("SELECT ?").bind(1, 1);
    s.step();
#elif defined(QEL_POINTS_INTO_A_TEMPORARY)
    Statement* s = conn.cached("SELECT 1").operator->();
    s->step();
#endif
}

} // namespace qel
