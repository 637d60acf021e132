#pragma once

#include <boost/core/demangle.hpp>

#include "frame/Fwd.h"

// A component that others reach through its static `instance`. The instance is cleared when its object dies,
// so that one process can start the game many times. A second one removes its own object.
template <class T>
class Hub : public Component {
public:
    static inline T* instance = nullptr;

    ~Hub() override {
        if (isInstance_) instance = nullptr;
    }

    void Awake() override {
        if (instance) return node().Destroy();
        instance = static_cast<T*>(this);
        isInstance_ = true;
    }

private:
    bool isInstance_ = false;
};

// A hub that survives scene changes.
template <class T>
class Singleton : public Hub<T> {
public:
    // Makes the service if there is none yet.
    static T& Instance() {
        if (!Hub<T>::instance) {
            Engine::Current().SceneRoot().AddChild(boost::core::demangle(typeid(T).name())).template Add<T>();
        }
        return *Hub<T>::instance;
    }

    void Awake() override {
        Hub<T>::Awake();
        if (this->IsAlive()) Engine::Current().KeepAcrossScenes(this->node());
    }
};
