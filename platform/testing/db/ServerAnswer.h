// Follows the server's answer to one call of the client protocol, packet by
// packet, and says when its last result has come. A batch of several
// statements is answered statement by statement while the server still runs
// the rest ("start transaction" is answered before the commit has run): the
// answer ends with an OK, or the end of a result's rows, that does not say
// more results follow, or with an error.
#pragma once
#include <QByteArray>

namespace vornal::testing {

class ServerAnswer {
public:
    // Takes the next bytes of the answer; true once its last result has come.
    bool Feed(const char* data, long size);

private:
    enum class State { Result, Columns, FirstRow, Rows };
    bool Packet(const QByteArray& payload);

    QByteArray pending_;
    State state_ = State::Result;
    unsigned long long columns_ = 0;
    bool ended_ = false;
};

}  // namespace vornal::testing
