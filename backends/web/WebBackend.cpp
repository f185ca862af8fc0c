#include "backends/web/WebBackend.h"

#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>

#include "backends/web/GlRenderer.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebInput.h"

namespace lumi {

namespace {

// The canvas's CSS box in device pixels: the backing store that draws it sharp.
Size sharpSize(const std::string& canvas, double pixelRatio) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(canvas.c_str(), &cssWidth, &cssHeight);
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
    return {static_cast<float>(width), static_cast<float>(height)};
}

Size fitCanvas(const std::string& canvas, double pixelRatio) {
    Size size = sharpSize(canvas, pixelRatio);
    emscripten_set_canvas_element_size(canvas.c_str(), static_cast<int>(size.width),
                                       static_cast<int>(size.height));
    return size;
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE openContext(const std::string& canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        throw std::runtime_error("this browser gives the page no WebGL");
    }
    return context;
}

class WebBackend : public Backend {
  public:
    explicit WebBackend(const std::string& canvas)
        : canvas_(canvas),
          pixelRatio_(emscripten_get_device_pixel_ratio()),
          frame_(fitCanvas(canvas, pixelRatio_)),
          context_(openContext(canvas)),
          renderer_(static_cast<int>(frame_.width), static_cast<int>(frame_.height)),
          input_(canvas, pixelRatio_) {}
    ~WebBackend() override { emscripten_webgl_destroy_context(context_); }

    Size frameSize() const override { return frame_; }
    Renderer& renderer() override { return renderer_; }
    AudioDevice& audio() override { return audio_; }
    void pollInput(std::vector<InputEvent>& events) override { input_.drainInto(events); }
    // The browser calls each frame on its own schedule. Between two frames
    // the canvas follows its box and the pixel ratio: a resized window, a
    // turned phone, a zoom.
    void waitForNextFrame(double) override { followCanvas(); }
    // The page has no threads: a share's picture is compressed whole in its
    // frame.
    CaptureTiming captureTiming() const override { return CaptureTiming::InFrame; }

  private:
    void followCanvas() {
        double ratio = emscripten_get_device_pixel_ratio();
        if (ratio == pixelRatio_ && sharpSize(canvas_, ratio) == frame_) {
            return;
        }
        // Setting the size clears the canvas, so it is set only when it changed.
        pixelRatio_ = ratio;
        frame_ = fitCanvas(canvas_, ratio);
        renderer_.setFrameSize(static_cast<int>(frame_.width), static_cast<int>(frame_.height));
        input_.setCssToFrame(ratio);
    }

    std::string canvas_;
    double pixelRatio_;
    Size frame_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    GlRenderer renderer_;
    WebAudio audio_;
    WebInput input_;
};

}  // namespace

std::unique_ptr<Backend> createWebBackend(const std::string& canvas) {
    return std::make_unique<WebBackend>(canvas);
}

}  // namespace lumi
