#pragma once

#include <GLES2/gl2.h>

namespace lumi {

// The one shader pair every triangle is drawn with: frame pixels in, the
// texture's texel times the vertex colour out. Untextured triangles use a
// white texel.
class GlProgram {
  public:
    GlProgram();
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use(int frameWidth, int frameHeight) const;

    static constexpr GLuint positionSlot = 0;
    static constexpr GLuint colorSlot = 1;
    static constexpr GLuint texCoordSlot = 2;

  private:
    GLuint program_ = 0;
    GLint frameSizeUniform_ = -1;
};

}  // namespace lumi
