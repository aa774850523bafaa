// OpenReads: the statements of the program's shared connection that hold a read open (stepped,
// neither finished nor reset), and a transaction left open. Between two commands there must be
// neither: an open read keeps the connection on its old view of the file, so what another
// connection commits (an import, another instance) stays unseen, and the write-ahead log cannot
// be folded back; an open transaction holds the file's write lock and would take the next
// command's writes into work that is never committed.
#pragma once

#include "server/data/Database.h"

#include <string>

namespace qel::test {

// The open statements of the shared connection, one a line, and "an open transaction" when one
// is; empty when there are none or when the thread has no connection.
inline std::string openReads() {
    const std::shared_ptr<Connection> conn = gConn();
    if (!conn)
        return {};
    std::string out;
    for (const std::string& sql : conn->activeStatements())
        out += sql + "\n";
    if (conn->inTransaction())
        out += "an open transaction\n";
    return out;
}

} // namespace qel::test
