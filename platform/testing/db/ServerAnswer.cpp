#include "ServerAnswer.h"

namespace vornal::testing {

namespace {

constexpr unsigned kMoreResults = 0x0008;  // the status flag: another result follows

unsigned char Byte(const QByteArray& bytes, int at)
{
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

// A length-encoded whole number at `at`, which moves past it.
unsigned long long LengthEncoded(const QByteArray& bytes, int& at)
{
    const unsigned char first = Byte(bytes, at++);
    int width = 0;
    if (first < 0xfb)
        return first;
    if (first == 0xfc)
        width = 2;
    else if (first == 0xfd)
        width = 3;
    else if (first == 0xfe)
        width = 8;
    unsigned long long value = 0;
    for (int i = 0; i < width; ++i)
        value |= static_cast<unsigned long long>(Byte(bytes, at++)) << (8 * i);
    return value;
}

// The status of an OK packet (its header byte 0x00 or 0xfe).
unsigned OkStatus(const QByteArray& payload)
{
    int at = 1;
    LengthEncoded(payload, at);  // rows changed
    LengthEncoded(payload, at);  // the last key given
    return Byte(payload, at) | (Byte(payload, at + 1) << 8);
}

// An end of rows of the older kind: 0xfe, warnings and status, five bytes.
bool IsEndOfRows(const QByteArray& payload)
{
    return Byte(payload, 0) == 0xfe && payload.size() == 5;
}

}  // namespace

bool ServerAnswer::Feed(const char* data, long size)
{
    pending_.append(data, size);
    if (postgres_)
        return ended_ = PostgresMessages();
    while (!ended_ && pending_.size() >= 4) {
        const int length = Byte(pending_, 0) | (Byte(pending_, 1) << 8) | (Byte(pending_, 2) << 16);
        if (pending_.size() < 4 + length)
            break;
        const QByteArray payload = pending_.mid(4, length);
        pending_.remove(0, 4 + length);
        ended_ = Packet(payload);
    }
    return ended_;
}

// PostgreSQL's messages: a type byte, then the length of the rest with the
// length itself (four bytes, high byte first). The answer to a call ends with
// ReadyForQuery ('Z'), after its results or its error.
bool ServerAnswer::PostgresMessages()
{
    while (pending_.size() >= 5) {
        const long length = (long(Byte(pending_, 1)) << 24) | (Byte(pending_, 2) << 16) | (Byte(pending_, 3) << 8)
                            | Byte(pending_, 4);
        if (pending_.size() < 1 + length)
            return false;
        const bool ready = Byte(pending_, 0) == 'Z';
        pending_.remove(0, 1 + length);
        if (ready)
            return true;
    }
    return false;
}

// Whether this packet ends the answer.
bool ServerAnswer::Packet(const QByteArray& payload)
{
    const unsigned char first = Byte(payload, 0);
    if (first == 0xff)
        return true;  // an error ends the batch
    switch (state_) {
    case State::Result:
        if (first == 0x00)
            return (OkStatus(payload) & kMoreResults) == 0;
        if (first == 0xfb)
            return true;  // a request for a local file: not a call a save sends
        {
            int at = 0;
            columns_ = LengthEncoded(payload, at);
        }
        state_ = columns_ > 0 ? State::Columns : State::Result;
        return false;
    case State::Columns:
        if (--columns_ == 0)
            state_ = State::FirstRow;
        return false;
    case State::FirstRow:
        state_ = State::Rows;
        if (IsEndOfRows(payload))
            return false;  // the columns' own end marker, rows follow
        [[fallthrough]];
    case State::Rows:
        // A row never begins with 0xfe unless a value is longer than one packet.
        if (first != 0xfe || payload.size() >= 0xffffff)
            return false;
        {
            const unsigned status = IsEndOfRows(payload) ? Byte(payload, 3) | (Byte(payload, 4) << 8) : OkStatus(payload);
            state_ = State::Result;
            return (status & kMoreResults) == 0;
        }
    }
    return false;
}

}  // namespace vornal::testing
