#pragma once

namespace base {
class Assets;
}

namespace data {

class Faults;
struct ResourceProbe;

// A half month has up to this many days, and the pattern a row for each.
inline constexpr int kLongestHalfMonth = 16;

// Fills Dravik_LoginEvent from the loaded Dravik_LoginPattern: each half month from December 2026 to December
// 2036 takes as many of its rows as it has days. A LoginEvent.csv in the assets folder is read instead.
// Faults of the calendar's rows are those of the pattern's lines.
void LoadLoginCalendar(const base::Assets& assets, const ResourceProbe& resources, Faults& faults);

}  // namespace data
