#include "data/Faults.h"

#include <fmt/core.h>

#include "base/Assets.h"

namespace data {

void Faults::Add(std::string_view file, int line, std::string_view column, std::string reason) {
    std::string place(file);
    if (line > 0) place += fmt::format(":{}", line);
    if (!column.empty()) place += fmt::format(": {}", column);
    if (line > 0 && !cells_.insert(place).second) return;
    faults_.push_back({std::move(place), std::move(reason)});
}

void Faults::ThrowIfAny() const {
    if (faults_.empty()) return;
    std::string message =
        fmt::format("The design data has {} fault{}:", faults_.size(), faults_.size() == 1 ? "" : "s");
    for (const Fault& fault : faults_) message += fmt::format("\n{}: {}", fault.place, fault.reason);
    throw base::FatalError(base::Refusal::DesignData, {}, message);
}

}  // namespace data
