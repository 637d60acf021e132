#pragma once

namespace data {

class Faults;
struct ResourceProbe;

// Checks what the game takes for granted about the loaded tables beyond their single cells: the keys and
// positions that it looks up, the references between rows, and the models that it makes of two cells.
void CheckRules(const ResourceProbe& resources, Faults& faults);

// The rules against edits that load and then go wrong in play: links in a circle, goals that nothing counts,
// bosses drawn into normal stages, amounts that are shown but not paid, suffixes out of order. The tables
// that could not be read are left out.
void CheckPlayRules(Faults& faults);

}  // namespace data
