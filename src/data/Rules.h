#pragma once

namespace data {

class Faults;
struct ResourceProbe;

// Checks what the game takes for granted about the loaded tables beyond their single cells: the keys and
// positions that it looks up, the references between rows, and the models that it makes of two cells.
void CheckRules(const ResourceProbe& resources, Faults& faults);

}  // namespace data
