#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class Node;

// A piece of behaviour on a node. Overrides of the lifecycle steps must be public, so that Node::Add can
// see which of them a class has.
class Component : public Object {
public:
    // Right when the component is added, shown or not.
    virtual void Awake() {}
    // Whenever its node comes to be shown or stops being shown, parents included.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, in the first frame in which its node is shown, before that frame's updates. Components start
    // in the order in which they were added.
    virtual void Start() {}
    // Every frame while its node is shown; the late step follows all updates, routines and tweens.
    virtual void Update() {}
    virtual void LateUpdate() {}
    // When the game closes.
    virtual void OnQuit() {}
    // On a component of a Clone, once the whole copy stands: take over what the template does not set.
    virtual void OnCopied(const Component& /*original*/) {}

    Node& node() const { return *node_; }

    // The routine runs until it ends, is stopped or this component dies; hiding the node does not stop it.
    Routine StartRoutine(const Routine& routine);
    void StopAllRoutines();

private:
    friend class Engine;
    friend class Node;

    Node* node_ = nullptr;
    Component& (*addAnother_)(Node&) = nullptr;
    bool started_ = false;
};

}  // namespace engine
