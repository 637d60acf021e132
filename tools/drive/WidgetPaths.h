#pragma once

#include "engine/scene/Node.h"

namespace drive {

struct ShownWidget {
    engine::Node* node;
    std::string path;
};

// Every shown, named node of the canvas, in drawing order. Rows that are only scrolled away count as shown.
std::vector<ShownWidget> ShownWidgets();

// The shown widgets that a path names. Leading names may be left out; if that finds nothing, so may names in
// the middle. "Row" matches each of "Row#1", "Row#2", ..., and "Row#1" also matches an only "Row".
std::vector<ShownWidget> MatchPath(std::string_view path);

// Its own text, a button's caption or a field's content; nothing for any other widget.
std::optional<std::string> OwnText(engine::Node& node);
// All the texts shown on it and below it, one to a line.
std::string AllText(engine::Node& node);

// True if a press at its centre, after scrolling it into view, would reach a widget that is switched on.
bool IsClickable(engine::Node& node);
void ScrollIntoView(engine::Node& node);
// True if nothing covers its centre as things stand.
bool IsUncovered(engine::Node& node);
// What is drawn over its centre and hides it, after scrolling it into view; null if nothing does.
const engine::Node* CoverOf(engine::Node& node);

}  // namespace drive
