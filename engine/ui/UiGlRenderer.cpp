/*
 * Draws finished Dear ImGui draw lists with OpenGL, using one shader program, one vertex and one
 * index buffer, and a set of textures it owns. The constructor builds the GL objects; Draw then
 * refills the buffers for each list and issues one draw call per visible command. Texture ids
 * travel through the draw lists as integers that Impl::Resolve turns into GL names, uploading a
 * sprite's pixels when it meets one without a name. Construction, drawing and destruction need the
 * same GL objects to be reachable, so a context must be current for each.
 */
#include "engine/ui/UiGlRenderer.h"

#include <GL/glew.h>
#include <imgui.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

namespace eng {
namespace {

// GLSL 3.30 core, written so it also reads as GLSL ES 3.00 with the version line changed.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
})";

// GLSL ES has no default float precision in fragment shaders, so the precision line is needed
// there; desktop GLSL accepts it without effect.
constexpr const char* kFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vUv); })";

// Returns the shader even when compiling fails: the error is logged here, and the failed link that
// follows keeps Ok() false.
GLuint Compile(GLenum type, const char* src) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("UiGl", std::string("shader: ") + log);
  }
  return s;
}

GLuint Upload(const uint8_t* rgba, int w, int h) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this line
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering at an edge from blending in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return tex;
}

}  // namespace

// An id has three forms: 0 is plain white, an odd value is a Sprite address with its low bit set,
// and an even value is a GL name shifted left by one. Name 5 travels as 10.
struct UiGlRenderer::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0, white = 0;
  GLint projLoc = -1, texLoc = -1;
  std::vector<GLuint> textures;
  bool ok = false;

  GLuint Resolve(uintptr_t id) {
    if (id == 0) return white;
    if (id & 1u) {
      // A sprite drawn before its upload: upload now and remember the name on it.
      const auto* sprite = reinterpret_cast<const Sprite*>(id & ~static_cast<uintptr_t>(1));
      // A sprite with no pixels draws as a plain rectangle in the vertex colour.
      if (sprite->Width <= 0 || sprite->Height <= 0 || sprite->Pixels().empty()) return white;
      const GLuint tex = Upload(sprite->Pixels().data(), sprite->Width, sprite->Height);
      textures.push_back(tex);
      // Shifting keeps the low bit clear, so this id can't be taken for a tagged sprite address.
      sprite->TextureId = static_cast<uintptr_t>(tex) << 1;
      return tex;
    }
    return static_cast<GLuint>(id >> 1);
  }
};

UiGlRenderer::UiGlRenderer() : _impl(std::make_unique<Impl>()) {
  Impl& g = *_impl;
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  g.program = glCreateProgram();
  glAttachShader(g.program, vs);
  glAttachShader(g.program, fs);
  glLinkProgram(g.program);
  // The shaders are still attached, so GL only marks them here and frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(g.program, GL_LINK_STATUS, &linked);
  g.projLoc = glGetUniformLocation(g.program, "uProj");
  g.texLoc = glGetUniformLocation(g.program, "uTex");
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ebo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // The vertex array records this index buffer binding, so it must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // Each attribute remembers the buffer bound now. Draw refills that same buffer, so the layout is
  // set up just once.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  const uint8_t whitePx[4] = {255, 255, 255, 255};
  // Sampling white multiplies the vertex colour by one, so untextured shapes can share the shader.
  g.white = Upload(whitePx, 1, 1);
  g.ok = linked != 0;
  if (!g.ok) Log::Error("UiGl", "could not link the UI shader; the UI will not show");
}

UiGlRenderer::~UiGlRenderer() {
  Impl& g = *_impl;
  for (GLuint t : g.textures) glDeleteTextures(1, &t);
  glDeleteTextures(1, &g.white);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ebo);
  glDeleteVertexArrays(1, &g.vao);
  glDeleteProgram(g.program);
}

bool UiGlRenderer::Ok() const { return _impl->ok; }

uintptr_t UiGlRenderer::UploadFontAtlas(const uint8_t* rgba, int width, int height) {
  const GLuint tex = Upload(rgba, width, height);
  _impl->textures.push_back(tex);
  return static_cast<uintptr_t>(tex) << 1;
}

void UiGlRenderer::Draw(const void* native, int width, int height) {
  const auto* data = static_cast<const ImDrawData*>(native);
  Impl& g = *_impl;
  if (!g.ok || !data || data->CmdListsCount == 0 || width <= 0 || height <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors
  // would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(g.program);
  // Draw-list space is pixels with the origin top-left.
  const float l = data->DisplayPos.x, r = l + data->DisplaySize.x, t = data->DisplayPos.y, b = t + data->DisplaySize.y;
  // Column-major, with y flipped. For a 1280x720 display at the origin, (0, 0) maps to (-1, 1) and
  // (1280, 720) to (1, -1).
  const float proj[16] = {2.f / (r - l), 0, 0, 0, 0, 2.f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
  glUniformMatrix4fv(g.projLoc, 1, GL_FALSE, proj);
  glUniform1i(g.texLoc, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.vao);
  // Clip rectangles are in display units and the scissor in framebuffer pixels; a 1280 wide
  // display in a 2560 wide framebuffer gives sx = 2.
  const float sx = width / data->DisplaySize.x, sy = height / data->DisplaySize.y;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert), list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx), list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;
      const float x0 = (cmd.ClipRect.x - l) * sx, y0 = (cmd.ClipRect.y - t) * sy;
      const float x1 = (cmd.ClipRect.z - l) * sx, y1 = (cmd.ClipRect.w - t) * sy;
      // An empty clip shows nothing, and a negative size would be a GL error.
      if (x1 <= x0 || y1 <= y0) continue;
      // The scissor origin is bottom-left, so the clip's lower edge becomes its y: with height
      // 720, a clip from 100 to 300 starts at 420 and is 200 tall.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, g.Resolve(reinterpret_cast<uintptr_t>(cmd.GetTexID())));
      // The index offset is passed in bytes, while VtxOffset is added to each index, letting
      // 16-bit indices reach vertices past 65535.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glBindVertexArray(0);
  // Left on, the last command's scissor would also limit later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace eng
