#pragma once

namespace data {

class Faults;

// Checks what the game takes for granted about the loaded tables beyond their single cells: the keys and
// positions that it looks up, and the references between rows.
void CheckRules(Faults& faults);

}  // namespace data
