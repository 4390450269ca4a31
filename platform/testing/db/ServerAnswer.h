// Follows the server's answer to one call of the client protocol, packet by
// packet, and says when its last result has come. A batch of several
// statements is answered statement by statement while the server still runs
// the rest ("start transaction" is answered before the commit has run): the
// answer ends with an OK, or the end of a result's rows, that does not say
// more results follow, or with an error. PostgreSQL's answer to a call ends
// with its message that the server is ready for the next one.
#pragma once
#include <QByteArray>

namespace vornal::testing {

class ServerAnswer {
public:
    // The answer of MariaDB's protocol, or of PostgreSQL's when `postgres`.
    explicit ServerAnswer(bool postgres = false) : postgres_(postgres) {}
    // Takes the next bytes of the answer; true once its last result has come.
    bool Feed(const char* data, long size);

private:
    enum class State { Result, Columns, FirstRow, Rows };
    bool Packet(const QByteArray& payload);
    bool PostgresMessages();

    QByteArray pending_;
    State state_ = State::Result;
    unsigned long long columns_ = 0;
    bool ended_ = false;
    bool postgres_ = false;
};

}  // namespace vornal::testing
