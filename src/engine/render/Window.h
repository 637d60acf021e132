#pragma once

#include <SDL_render.h>

#include "engine/render/Painter.h"

namespace engine {

// The game's window: shows a frame letterboxed, and tells where a window point lies in the world.
class Window final {
public:
    // Throws a base::FatalError when there is no display.
    Window(const std::string& title, int width, const FontFiles& fonts);
    ~Window();

    Painter& GetPainter() { return *painter_; }
    void Show(Node& root);
    bool IsMinimised() const;
    Vec2 ToWorld(int x, int y) const;
    SDL_Rect FromWorld(const Rect& rect) const;

private:
    Affine WorldToWindow() const;
    SDL_Texture* Upload(Texture* texture);
    void Flush(SDL_Texture* texture);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
