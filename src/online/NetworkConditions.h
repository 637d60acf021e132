#pragma once

namespace online {

// Simulated trouble, for the driver and the tests.
struct NetworkConditions {
    bool outage = false;
    double latencySeconds = 0;
};

}  // namespace online
