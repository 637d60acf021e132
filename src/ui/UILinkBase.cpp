/*
 * Turns the name lists that a panel declares into arrays of pointers, so that an enumerator
 * doubles as the index of its widget. SetContent makes one pass per widget kind; a pass splits the
 * names, gathers the active nodes from the panel down and fills one slot per name.
 */
#include "ui/UILinkBase.h"

#include <boost/algorithm/string.hpp>

#include "base/Log.h"

namespace {

// A template's or a scene's panel is bound while its parents may still be hidden, so only the flags from
// the panel down count.
void CollectActive(Node& node, std::vector<Node*>& found) {
    found.push_back(&node);
    for (Node* child : node.Children()) {
        if (child->IsActive()) CollectActive(*child, found);
    }
}

template <class T>
T* ElementOf(Node& node) {
    if constexpr (std::is_same_v<T, Node>) {
        return &node;
    } else {
        return node.Get<T>();
    }
}

template <class T>
void Bind(Node& panel, UILinkBase::MemberNames members, std::vector<T*>& slots, std::string_view binder,
          std::string_view matchNote = {}) {
    if (!members) return;
    std::vector<std::string> names;
    // Comma and space merge into one separator, so "A, B" gives two names. Splitting an empty text
    // would yield one empty name, hence the check.
    if (!members->empty()) boost::split(names, *members, boost::is_any_of(", "), boost::token_compress_on);
    std::vector<Node*> candidates;
    CollectActive(panel, candidates);

    slots.clear();
    for (const std::string& name : names) {
        // The slot starts as null and stays so when nothing matches, which keeps later enumerators
        // aligned. Among duplicates the last match wins.
        T*& slot = slots.emplace_back();
        for (Node* candidate : candidates) {
            T* element = candidate->name == name ? ElementOf<T>(*candidate) : nullptr;
            if (!element) continue;
            if (slot) base::Log("{} Error : {}", binder, name);
            slot = element;
            if (!matchNote.empty()) base::Log("{} = {}", matchNote, name);
        }
        if (!slot) base::Log("Find not {} Error : {}", binder, name);
    }
}

}  // namespace

void UILinkBase::SetContent() {
    Bind(node(), GetEnumTransform(), transformUIs, "SetTransform");
    Bind(node(), GetEnumText(), textUIs, "SetLabel");
    Bind(node(), GetEnumImage(), imageUIs, "SetImage");
    Bind(node(), GetEnumGameObject(), gameObjectUIs, "SetTransform", "GameObjectName");
    Bind(node(), GetEnumButton(), buttonUIs, "SetImage");
}
