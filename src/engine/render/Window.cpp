/*
 * Opens an SDL window and draws the painter's quads in it as triangles. Show fits the canvas into
 * the output, gathers neighbouring quads in vertices_ while they share a texture and a clip, and
 * has Flush draw each batch; Upload brings a texture's changed rows to the renderer first. Drawing
 * counts in output pixels, while the conversions between world and window count in window units,
 * which differ on a high-density display.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "base/Assets.h"

namespace engine {
namespace {

// The largest area of the canvas's shape in the middle of a surface.
SDL_Rect Letterbox(int width, int height) {
    // At least one pixel wide, even when the surface has no area.
    const int fitted = std::max(1, std::min(width, static_cast<int>(height * kCanvasWidth / kCanvasHeight)));
    const int fittedHeight = Painter::ScreenHeight(fitted);
    return {(width - fitted) / 2, (height - fittedHeight) / 2, fitted, fittedHeight};
}

SDL_Rect ToSdl(const Rect& rect) {
    const glm::ivec2 corner(rect.min);
    const glm::ivec2 size(rect.Size());
    return {corner.x, corner.y, size.x, size.y};
}

SDL_Color ToSdl(Color color) {
    // Clamped first, because a float outside the range of a byte must not be cast to one. The half
    // rounds: 0.5 becomes 128.
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Without a display SDL falls back to a driver that shows nothing, unless that one was asked for.
bool HasDisplay() {
    // There is a driver name only once the video subsystem is up, so the constructor asks after a
    // successful start.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

}  // namespace

Window::Window(const std::string& title, int width, const FontFiles& fonts)
    : painter_(std::make_unique<Painter>(fonts)) {
    painter_->showsNearbySizes = true;
    // SDL reads this hint when a texture is made, so it has to be set before the first Upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasDisplay()) {
        throw base::FatalError(base::Refusal::NoWindow, {}, "cannot open a window: there is no display");
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               Painter::ScreenHeight(width), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
    if (!renderer_)
        throw base::FatalError(base::Refusal::NoWindow, {},
                               std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, width / 3, Painter::ScreenHeight(width / 3));
    // Quads without a texture blend by this mode; textures carry their own, set in Upload.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Window::~Window() {
    // The painter's textures are freed through SDL_DestroyTexture, which needs the renderer to be
    // still there.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Show(Node& root) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect viewport = Letterbox(width, height);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing ignores the viewport, so the bars beside the canvas turn black too.
    SDL_RenderClear(renderer_);

    SDL_Texture* texture = nullptr;
    Rect clip;
    for (const Quad& quad : painter_->Paint(root, viewport.w)) {
        SDL_Texture* next = Upload(quad.texture);
        // What has been gathered belongs to the old texture and clip, so it is drawn before either
        // changes. Quads are never reordered to make larger batches, since later ones must cover
        // earlier ones.
        if (next != texture || quad.clip != clip) Flush(std::exchange(texture, next));
        if (std::exchange(clip, quad.clip) != quad.clip) {
            const SDL_Rect area = ToSdl(clip);
            SDL_RenderSetClipRect(renderer_, &area);
        }
        // Texture coordinates run from 0 to 1, hence the division by the bitmap's size. That size
        // is still needed after Upload has let the pixels go.
        const Vec2 size =
            quad.texture ? Vec2{quad.texture->bitmap.width, quad.texture->bitmap.height} : Vec2{1};
        const std::array<Vec2, 4> corners = quad.SourceCorners();
        const SDL_Color color = ToSdl(quad.color);
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            const Vec2 point = quad.toScreen * corners[i];
            vertices_.push_back({{point.x, point.y}, color, {corners[i].x / size.x, corners[i].y / size.y}});
        }
    }
    Flush(texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
}

void Window::Flush(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

SDL_Texture* Window::Upload(Texture* texture) {
    if (!texture) return nullptr;
    const Bitmap& bitmap = texture->bitmap;
    if (!texture->uploaded) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              bitmap.width, bitmap.height);
        if (!made) throw base::FatalError(std::string("cannot make a texture: ") + SDL_GetError());
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        texture->uploaded = std::shared_ptr<SDL_Texture>(made, SDL_DestroyTexture);
        // A new texture holds nothing yet, so all its rows count as stale.
        texture->staleTop = 0;
        texture->staleBottom = bitmap.height;
    }
    auto* uploaded = static_cast<SDL_Texture*>(texture->uploaded.get());
    if (texture->staleBottom > texture->staleTop) {
        // The bottom row is exclusive: a top of 10 and a bottom of 14 send rows 10 to 13.
        const SDL_Rect rows{0, texture->staleTop, bitmap.width, texture->staleBottom - texture->staleTop};
        SDL_UpdateTexture(uploaded, &rows, &bitmap.At(0, rows.y), bitmap.width * sizeof(Rgba));
        texture->staleTop = texture->staleBottom = 0;
        // From here on the picture lives only in the SDL texture, so the rows of a final one must
        // not become stale again.
        if (texture->isFinal) texture->bitmap.pixels = {};
    }
    return uploaded;
}

bool Window::IsMinimised() const {
    return SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

// The world's origin lies in the middle of the window, and the negative scale turns y from up to
// down. Using the same Letterbox as Show keeps pointer positions in line with what is drawn.
Affine Window::WorldToWindow() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const float unit = Letterbox(width, height).w / kWorldWidth;
    return Affine::Of(Vec2{width, height} * 0.5f, 0, {unit, -unit});
}

Vec2 Window::ToWorld(int x, int y) const {
    return WorldToWindow().Inverse() * Vec2{x, y};
}

SDL_Rect Window::FromWorld(const Rect& rect) const {
    return ToSdl(WorldToWindow() * rect);
}

}  // namespace engine
