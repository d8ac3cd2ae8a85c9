// The words for a failed file operation: the status described, followed by
// the system's reason (an errno value) in the words the user reads.
#pragma once

#include <string>

namespace rys {

// The system's reason for error number `error`; an error without words of
// its own is given by its number.
std::string SystemReason(int error);

// `what`, followed by the system's reason in brackets when `error` is not 0.
std::string ProblemText(const char* what, int error);

} // namespace rys
