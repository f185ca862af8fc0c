// The start-up yardstick of the browser page: what a raw WebGL program does
// to show a title screen like the game's first frame, and nothing of ours.
// Its page downloads the same packed res/ folder as the game's; it opens a
// WebGL context, builds one shader program, decodes the title's pictures,
// rasterises its texts with the game's font, uploads them all and draws them
// in its first animation frame.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

const char* const vertexSource = R"(
attribute vec2 position;
attribute vec2 texCoord;
varying vec2 vTexCoord;
void main() {
    gl_Position = vec4(position.x / 320.0 - 1.0, 1.0 - position.y / 568.0, 0.0, 1.0);
    vTexCoord = texCoord;
})";

const char* const fragmentSource = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(picture, vTexCoord);
})";

struct Picture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

GLuint shader(GLenum kind, const char* source) {
    GLuint made = glCreateShader(kind);
    glShaderSource(made, 1, &source, nullptr);
    glCompileShader(made);
    return made;
}

void buildProgram() {
    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, fragmentSource));
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "texCoord");
    glLinkProgram(program);
    glUseProgram(program);
}

Picture upload(int width, int height, const unsigned char* rgba) {
    Picture picture{0, width, height};
    glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return picture;
}

Picture loadPicture(const char* path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        std::fprintf(stderr, "lumidrift-bare-start: cannot read %s\n", path);
        return {};
    }
    Picture picture = upload(width, height, pixels);
    stbi_image_free(pixels);
    return picture;
}

int advance(const stbtt_fontinfo& font, char c) {
    int width = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&font, c, &width, &bearing);
    return width;
}

// One line of glyphs of the given colour on transparency, their coverage in
// alpha, with a margin of a quarter of the size for the slanted letters.
Picture renderLine(const stbtt_fontinfo& font, const char* words, float pixels,
                   const unsigned char (&colour)[3]) {
    float scale = stbtt_ScaleForPixelHeight(&font, pixels);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    int margin = static_cast<int>(pixels / 4);
    float span = 0;
    for (const char* c = words; *c != '\0'; ++c) {
        span += static_cast<float>(advance(font, *c)) * scale;
    }
    int width = static_cast<int>(span) + 2 * margin;
    int height = static_cast<int>(static_cast<float>(ascent - descent) * scale) + 2 * margin;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width * height));
    float pen = static_cast<float>(margin);
    int baseline = margin + static_cast<int>(static_cast<float>(ascent) * scale);
    for (const char* c = words; *c != '\0'; ++c) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&font, *c, scale, scale, &x0, &y0, &x1, &y1);
        int x = static_cast<int>(pen) + x0;
        int y = baseline + y0;
        if (x >= 0 && y >= 0 && x + (x1 - x0) <= width && y + (y1 - y0) <= height) {
            stbtt_MakeCodepointBitmap(&font, &coverage[static_cast<std::size_t>(y * width + x)],
                                      x1 - x0, y1 - y0, width, scale, scale, *c);
        }
        pen += static_cast<float>(advance(font, *c)) * scale;
    }
    std::vector<unsigned char> rgba(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        rgba[i * 4] = colour[0];
        rgba[i * 4 + 1] = colour[1];
        rgba[i * 4 + 2] = colour[2];
        rgba[i * 4 + 3] = coverage[i];
    }
    return upload(width, height, rgba.data());
}

std::vector<Picture> title;

// Pictures at their size, centred on the points where the title shows them.
void drawFrame() {
    const float centres[][2] = {{320, 250},  {320, 560}, {320, 800},
                                {320, 1022}, {320, 910}, {320, 1022}};
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(230 / 255.0f, 235 / 255.0f, 224 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    for (std::size_t i = 0; i < title.size(); ++i) {
        float x = centres[i][0] - static_cast<float>(title[i].width) / 2;
        float y = centres[i][1] - static_cast<float>(title[i].height) / 2;
        float right = x + static_cast<float>(title[i].width);
        float bottom = y + static_cast<float>(title[i].height);
        const float corners[] = {x,     y, 0, 0, right, y,      1, 0, x, bottom, 0, 1,
                                 right, y, 1, 0, right, bottom, 1, 1, x, bottom, 0, 1};
        glBindTexture(GL_TEXTURE_2D, title[i].texture);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
}

void firstFrame() {
    drawFrame();
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "lumidrift-bare-start: no WebGL\n");
        return 1;
    }
    buildProgram();
    for (const char* path : {"/res/logo.png", "/res/ball.png", "/res/button_bg_menu.png"}) {
        title.push_back(loadPicture(path));
    }
    std::ifstream file("/res/font/pacifico.ttf", std::ios::binary);
    static std::vector<unsigned char> fontBytes{std::istreambuf_iterator<char>(file), {}};
    stbtt_fontinfo font;
    if (fontBytes.empty() || stbtt_InitFont(&font, fontBytes.data(), 0) == 0) {
        std::fprintf(stderr, "lumidrift-bare-start: cannot open the font\n");
        return 1;
    }
    const unsigned char red[3] = {238, 102, 88};
    const unsigned char dark[3] = {51, 51, 51};
    title.insert(title.begin(), renderLine(font, "Lumidrift", 220, red));
    title.push_back(renderLine(font, "Tap to start", 80, dark));
    title.push_back(renderLine(font, "Play", 96, dark));
    emscripten_set_main_loop(firstFrame, 0, 0);
    return 0;
}
