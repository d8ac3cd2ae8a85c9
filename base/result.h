// The outcome of an operation that can fail: its status (Ok, or the kind of
// failure) and, when it failed, the problem: what the system or the reader
// said about it, for the message that tells the user. Every routine that can
// fail returns one, and no caller may drop it.
#pragma once

#include <string>

namespace rys {

template <typename Status>
struct [[nodiscard]] Result {
    Status status = Status::Ok;
    std::string problem;  // empty when nothing went wrong

    bool ok() const { return status == Status::Ok; }
    bool operator==(Status s) const { return status == s; }
};

} // namespace rys
