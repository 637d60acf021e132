/*
 * Copies the loaded unit suffixes into the formatter's own list.
 */
#include "ui/TextSystem.h"

void TextSystem::SetNumString() {
    const data::Units loaded = data::LoadedUnits();
    unit.assign(loaded.begin(), loaded.end());
}
