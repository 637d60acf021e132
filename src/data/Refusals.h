#pragma once

#include <string>
#include <string_view>

#include "data/Faults.h"
#include "data/Table.h"

// How a rule between rows names the cell that breaks it. A table that could not be read is named already,
// and a rule about its rows would only add noise.
namespace data {

template <class R>
bool Readable() {
    return Table<R>::source.isReadable;
}

template <class R>
int LineOf(const R& row) {
    return Table<R>::source.lines[row.Index];
}

template <class R>
void Refuse(Faults& faults, const R& row, std::string_view column, std::string reason) {
    const Source& source = Table<R>::source;
    if (source.isReadable) faults.Add(source.file, source.lines[row.Index], column, std::move(reason));
}

}  // namespace data
