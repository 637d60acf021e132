#pragma once

#include <cstdlib>

#include "base/Format.h"

namespace tests {

// A count that the environment can raise for a long run; docs/testing.md lists the variables.
inline int RunLength(const char* variable, int usual) {
    const char* const wanted = std::getenv(variable);
    return base::ParseInt(wanted ? wanted : "").value_or(usual);
}

}  // namespace tests
