/*
 * Positions the children once, then stops the layout from running.
 */
#include "frame/Library.h"

#include "engine/ui/Layout.h"

void Library::SetVerticalRectTransform(Node& Tr) {
    Layout& layout = *Tr.Get<Layout>();
    layout.Rebuild();
    layout.SetEnabled(false);
}
