// The OpenGL 3.3 core backend: uploads meshes and textures on first sight (again when
// their version moves, freed when a mesh dies), then draws each camera as a row of passes:
// shadow map, clear, sky, opaque batches, decals, transparent batches, particles and trails.
// Mesh batches of every pass go through DrawBatches; skinned ones read their palettes from
// a float texture uploaded once a frame.
#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

// One stage from the prelude and the shared parts it needs, then its own body.
GLuint Compile(GLenum type, std::initializer_list<const char*> parts) {
  const GLuint s = glCreateShader(type);
  // The parts are joined in list order after the prelude, so shared functions must come before the
  // body that calls them. With no length array GL expects null-terminated strings; it copies them,
  // so the vector may go once the function returns.
  std::vector<const char*> sources{gl::kPrelude};
  sources.insert(sources.end(), parts.begin(), parts.end());
  glShaderSource(s, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  // A failed stage is only logged here; its handle still goes back, and Link then fails on it and
  // returns 0.
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    Log::Errorf("Render", "shader compile failed: {}", log);
  }
  return s;
}

// Returns 0 when linking fails, which Init takes as a reason to give up.
GLuint Link(std::initializer_list<const char*> vs, std::initializer_list<const char*> fs) {
  const GLuint p = glCreateProgram();
  const GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    Log::Errorf("Render", "shader link failed: {}", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Uniform locations looked up once per program.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  // A name the program lacks gives -1, which is cached too, and GL ignores writes to location -1.
  // That lets SetWorldUniforms serve programs that use only some of its uniforms. Locations belong
  // to one linked program, so id must be set before the first lookup.
  GLint operator[](const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    return locations[name] = glGetUniformLocation(id, name);
  }
};

// GL names for one mesh. skin stays 0 until the mesh is first uploaded with skin data; version is
// the source version last uploaded, which MeshFor compares to decide on a new upload.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0, skin = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint32_t version = 0;
};

// A colour texture that materials can sample, with a depth buffer for drawing into it. It keeps no
// version: storage is made once per texture id, at the size the texture has then.
struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
};

Vec3 Rgb(const Color& c) { return Vec3(c); }

// Texture units the lit program samples.
constexpr GLint kMainTexUnit = 0, kShadowUnit = 1, kBonesUnit = 2;

// Draw runs a whole frame in a fixed order: free dead resources, upload the frame's shared
// buffers, then run the passes of each camera. Passes pick ranges out of those shared arrays, so
// only meshes and textures that are new or changed are uploaded along the way. The methods that
// call GL, the destructor included, need the window's context current.
class GlBackend final : public RenderBackend {
 public:
  explicit GlBackend(Window& window) : _window(window) {}
  ~GlBackend() override;
  bool Init();
  void Draw(const RenderFrame& frame) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  void Present() override { _window.Present(); }
  bool IsNull() const override { return false; }
  uint32_t NativeTexture(const Texture& texture) override { return TextureFor(&texture); }

 private:
  // --- Resources, made on first sight and kept until their source goes ---
  GpuMesh& MeshFor(const Mesh& m);
  void FreeMesh(GpuMesh& g);
  void FreeRetired();
  GLuint TextureFor(const Texture* t);
  GpuTarget& TargetFor(const Texture& t);
  void EnsureShadowMap(int size);
  void UploadFrame(const RenderFrame& f);

  // --- Passes, in the order a camera draws them ---
  bool ShadowPass(const RenderFrame& f, const CameraPass& c);
  void ClearPass(const CameraPass& c);
  void SkyPass(const RenderFrame& f, const CameraPass& c);
  void OpaquePass(const RenderFrame& f, const CameraPass& c, bool shadows);
  void DecalPass(const RenderFrame& f, const CameraPass& c);
  void TransparentPass(const RenderFrame& f, const CameraPass& c);
  void SpritePass(const RenderFrame& f, const CameraPass& c);

  // --- Drawing ---
  void SetWorldUniforms(Program& p, const RenderFrame& f, const CameraPass& c);
  void SetLitUniforms(const RenderFrame& f, const CameraPass& c, bool shadows);
  // The one place mesh batches are drawn: shadow (no material), opaque and transparent.
  void DrawBatches(const RenderFrame& f, Range r, Program& p, bool withMaterial);
  void BindMaterial(const Material& m, Program& p);
  void DrawSprites(const RenderFrame& f, const CameraPass& c, Range r);

  Window& _window;
  Program _lit, _shadow, _sky, _sprite;
  // These maps are keyed by the source's id, and FreeRetired removes entries whose ids are
  // reported gone. References into them survive inserts, as unordered_map does not move its
  // elements.
  std::unordered_map<uint32_t, GpuMesh> _meshes;
  std::unordered_map<uint32_t, GpuTexture> _textures;
  std::unordered_map<uint32_t, GpuTarget> _targets;
  std::vector<uint32_t> _retired;
  GLuint _white = 0, _instanceBuffer = 0, _instanceBoneBuffer = 0, _spriteVao = 0, _spriteBuffer = 0, _emptyVao = 0;
  GLuint _shadowFbo = 0, _shadowTex = 0, _boneTex = 0;
  int _shadowSize = 0, _boneRows = 0;
  size_t _instanceCapacity = 0, _spriteCapacity = 0;
  int _width = 0, _height = 0;
  bool _passShadows = false;
  const Material* _boundMaterial = nullptr;  // within one DrawBatches run
};

// Needs the GL context still current, since the names belong to it. Retire tracking ends here
// because this backend will no longer collect the ids.
GlBackend::~GlBackend() {
  for (auto& [id, m] : _meshes) FreeMesh(m);
  for (auto& [id, t] : _textures) glDeleteTextures(1, &t.id);
  for (auto& [id, t] : _targets) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  glDeleteTextures(1, &_white);
  glDeleteTextures(1, &_shadowTex);
  glDeleteTextures(1, &_boneTex);
  glDeleteFramebuffers(1, &_shadowFbo);
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_instanceBoneBuffer);
  glDeleteBuffers(1, &_spriteBuffer);
  glDeleteVertexArrays(1, &_spriteVao);
  glDeleteVertexArrays(1, &_emptyVao);
  for (Program* p : {&_lit, &_shadow, &_sky, &_sprite}) glDeleteProgram(p->id);
  Mesh::SetRetireTracking(false);
  Texture::SetRetireTracking(false);
}

bool GlBackend::Init() {
  // Makes GLEW load entry points even when the driver does not list them as extensions, which core
  // contexts need.
  glewExperimental = GL_TRUE;
  const GLenum err = glewInit();
  // GLEW may report a harmless error on core contexts; what matters is the entry points.
  if (err != GLEW_OK && !glCreateShader) {
    Log::Errorf("Render", "cannot load OpenGL: {}", reinterpret_cast<const char*>(glewGetErrorString(err)));
    return false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  _lit.id = Link({gl::kSkinFunctions, gl::kLitVertex}, {gl::kSkyFunctions, gl::kLitFragment});
  _shadow.id = Link({gl::kSkinFunctions, gl::kShadowVertex}, {gl::kShadowFragment});
  _sky.id = Link({gl::kSkyVertex}, {gl::kSkyFunctions, gl::kSkyFragment});
  _sprite.id = Link({gl::kSpriteVertex}, {gl::kSkyFunctions, gl::kSpriteFragment});
  if (!_lit.id || !_shadow.id || !_sky.id || !_sprite.id) return false;
  Mesh::SetRetireTracking(true);
  Texture::SetRetireTracking(true);

  // One opaque white texel, which TextureFor returns for a missing texture so that such draws
  // still sample a valid one. Nearest filtering matters: the default minifying filter expects
  // mipmaps, and without them the texture would be incomplete.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &_boneTex);

  glGenBuffers(1, &_instanceBuffer);
  glGenBuffers(1, &_instanceBoneBuffer);
  glGenVertexArrays(1, &_emptyVao);
  glGenVertexArrays(1, &_spriteVao);
  glGenBuffers(1, &_spriteBuffer);
  // The vertex array records the buffer bound at each glVertexAttribPointer call, so the buffer
  // has to be bound first. UploadFrame later refills the same buffer name, which leaves these
  // pointers valid.
  glBindVertexArray(_spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, Uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, Tint)));
  glBindVertexArray(0);
  Log::Infof("Render", "OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// ------------------------------------------------------------------------------------
// Resources

GpuMesh& GlBackend::MeshFor(const Mesh& m) {
  // try_emplace makes an empty entry on first sight. An entry with an unchanged version returns at
  // once, so DrawBatches can call this for every batch; a changed version refills the same GL
  // names.
  auto [it, made] = _meshes.try_emplace(m.Id());
  GpuMesh& g = it->second;
  if (!made && g.version == m.Version()) return g;
  if (made) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // The index buffer binding is part of the vertex array, so the array must be bound before it.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Vertices.size() * sizeof(MeshVertex)), m.Vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Indices.size() * sizeof(uint32_t)), m.Indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, Uv)));
  if (m.IsSkinned()) {
    if (!g.skin) glGenBuffers(1, &g.skin);
    glBindBuffer(GL_ARRAY_BUFFER, g.skin);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Skin.size() * sizeof(VertexSkin)), m.Skin.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(7);
    glVertexAttribIPointer(7, 4, GL_UNSIGNED_SHORT, sizeof(VertexSkin), reinterpret_cast<void*>(offsetof(VertexSkin, Joints)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(VertexSkin), reinterpret_cast<void*>(offsetof(VertexSkin, Weights)));
  } else {
    // Turned off explicitly because this mesh may have been skinned at its last upload, and its
    // vertex array would still read the old skin buffer.
    glDisableVertexAttribArray(7);
    glDisableVertexAttribArray(8);
  }
  // Per-instance streams (model matrix, palette start); pointed at a batch's run when drawn.
  for (int i = 0; i < 4; ++i) {
    // Slots 3 to 6, as a Mat4 attribute takes one slot a column. Divisor 1 advances them once an
    // instance rather than once a vertex.
    glEnableVertexAttribArray(3 + i);
    glVertexAttribDivisor(3 + i, 1);
  }
  glEnableVertexAttribArray(9);
  glVertexAttribDivisor(9, 1);
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(m.Indices.size());
  g.version = m.Version();
  return g;
}

void GlBackend::FreeMesh(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  if (g.skin) glDeleteBuffers(1, &g.skin);
  g = {};
}

// Runs before the rest of Draw looks up any resource. An id with no entry has nothing on the GPU
// and is skipped. Texture ids are looked for in both maps, as render targets live in _targets.
void GlBackend::FreeRetired() {
  Mesh::TakeRetiredIds(_retired);
  for (const uint32_t id : _retired)
    if (auto it = _meshes.find(id); it != _meshes.end()) {
      FreeMesh(it->second);
      _meshes.erase(it);
    }
  Texture::TakeRetiredIds(_retired);
  for (const uint32_t id : _retired) {
    if (auto it = _textures.find(id); it != _textures.end()) {
      glDeleteTextures(1, &it->second.id);
      _textures.erase(it);
    }
    if (auto it = _targets.find(id); it != _targets.end()) {
      glDeleteFramebuffers(1, &it->second.fbo);
      glDeleteTextures(1, &it->second.color);
      glDeleteRenderbuffers(1, &it->second.depth);
      _targets.erase(it);
    }
  }
}

// Makes the target on first use, whether a camera draws into it or a material samples it. Creation
// ends with the default framebuffer bound, so ClearPass has this lookup done before its own bind.
GpuTarget& GlBackend::TargetFor(const Texture& t) {
  auto [it, made] = _targets.try_emplace(t.Id());
  GpuTarget& g = it->second;
  if (!made) return g;
  glGenTextures(1, &g.color);
  glBindTexture(GL_TEXTURE_2D, g.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.Width(), t.Height());
  glGenFramebuffers(1, &g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Render", "render texture framebuffer incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return g;
}

// An upload binds to whichever texture unit is active, so BindMaterial and DrawSprites select the
// main unit before calling; otherwise it could replace the shadow map or the palettes on their
// units.
GLuint GlBackend::TextureFor(const Texture* t) {
  if (!t) return _white;
  if (t->IsRenderTarget()) return TargetFor(*t).color;
  GpuTexture& g = _textures[t->Id()];
  if (g.id && g.version == t->Version()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
  // Repeat and Filter are read only during an upload, so changing them shows once the texture's
  // version moves.
  const GLint wrap = t->Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (t->Filter) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Ground seen at a grazing angle smears into stripes without anisotropic filtering.
    if (GLEW_EXT_texture_filter_anisotropic) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.f);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  g.version = t->Version();
  return g.id;
}

void GlBackend::EnsureShadowMap(int size) {
  if (_shadowSize == size) return;
  if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
  if (!_shadowTex) glGenTextures(1, &_shadowTex);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
  // A depth-only framebuffer has no colour attachment, so colour drawing and reading are both
  // switched off; GL 3.3 would otherwise call it incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Render", "shadow map framebuffer incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _shadowSize = size;
}

// Whole-frame uploads: instance streams, palettes and sprite vertices, orphaning last frame's.
void GlBackend::UploadFrame(const RenderFrame& f) {
  // Growing to twice the need keeps the size steady over small rises: 300 instances against a
  // capacity of 256 make it 600. InstanceBones shares this capacity, so it must not hold more
  // entries than that.
  if (f.Instances.size() > _instanceCapacity) _instanceCapacity = f.Instances.size() * 2;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Null data at full capacity gives the buffer fresh storage, so the driver need not wait for
  // draws still reading last frame's contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Mat4)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.Instances.size() * sizeof(Mat4)), f.Instances.data());
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBoneBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(uint32_t)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.InstanceBones.size() * sizeof(uint32_t)), f.InstanceBones.data());
  glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
  if (f.SpriteVertices.size() > _spriteCapacity) _spriteCapacity = f.SpriteVertices.size() * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_spriteCapacity * sizeof(SpriteVertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.SpriteVertices.size() * sizeof(SpriteVertex)), f.SpriteVertices.data());

  // Palettes: four RGBA32F texels a matrix, whole rows, the last one partly filled.
  constexpr int kWidth = gl::kBoneTextureWidth;
  const size_t texels = f.Bones.size() * 4;
  // Rounds up to whole rows, and to at least one so the texture has storage even without bones. If
  // the width were 1024, 300 matrices would be 1200 texels: two rows, with fullRows 1 and rest
  // 176.
  const int rows = std::max(1, static_cast<int>((texels + kWidth - 1) / kWidth));
  glActiveTexture(GL_TEXTURE0 + kBonesUnit);
  glBindTexture(GL_TEXTURE_2D, _boneTex);
  if (rows > _boneRows) {
    // The old contents may go, because the whole palette is written again below.
    _boneRows = std::max(rows, _boneRows * 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, _boneRows, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  const auto* data = reinterpret_cast<const float*>(f.Bones.data());
  const int fullRows = static_cast<int>(texels / kWidth), rest = static_cast<int>(texels % kWidth);
  if (fullRows > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, fullRows, GL_RGBA, GL_FLOAT, data);
  if (rest > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest, 1, GL_RGBA, GL_FLOAT, data + static_cast<size_t>(fullRows) * kWidth * 4);
  glActiveTexture(GL_TEXTURE0);
}

// ------------------------------------------------------------------------------------
// Drawing

void GlBackend::SetWorldUniforms(Program& p, const RenderFrame& f, const CameraPass& c) {
  // glUniform calls act on the program in use, so the caller must have made p current.
  const RenderSettings& s = f.Settings;
  glUniform3fv(p["uSkyZenith"], 1, glm::value_ptr(Rgb(s.SkyZenith)));
  glUniform3fv(p["uSkyHorizon"], 1, glm::value_ptr(Rgb(s.SkyHorizon)));
  glUniform3fv(p["uGroundHaze"], 1, glm::value_ptr(Rgb(s.GroundHaze)));
  // With no sun the direction is straight down, still a unit vector, and the colour is black.
  const Vec3 sunDir = f.Sun.Present ? f.Sun.Direction : Vec3(0.f, -1.f, 0.f);
  const Vec3 sunColour = f.Sun.Present ? Rgb(f.Sun.LightColor) : Vec3(0.f);
  glUniform3fv(p["uSunDir"], 1, glm::value_ptr(sunDir));
  glUniform3fv(p["uSunColor"], 1, glm::value_ptr(sunColour));
  glUniform1f(p["uSunGlow"], s.SunGlow);
  glUniform3fv(p["uCameraPos"], 1, glm::value_ptr(c.Position));
  glUniform1f(p["uFogDensity"], s.FogDensity);
  glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, glm::value_ptr(c.ViewProjection));
}

// Sets what stays the same for one camera's lit draws. Uniform values stay with their program, so
// TransparentPass can still use them after other programs have run. What varies by batch is left
// to DrawBatches and BindMaterial.
void GlBackend::SetLitUniforms(const RenderFrame& f, const CameraPass& c, bool shadows) {
  glUseProgram(_lit.id);
  SetWorldUniforms(_lit, f, c);
  const RenderSettings& s = f.Settings;
  glUniformMatrix4fv(_lit["uShadowViewProj"], 1, GL_FALSE, glm::value_ptr(c.ShadowViewProjection));
  glUniform3fv(_lit["uAmbientSky"], 1, glm::value_ptr(Rgb(s.AmbientSky)));
  glUniform3fv(_lit["uAmbientGround"], 1, glm::value_ptr(Rgb(s.AmbientGround)));
  glUniform1i(_lit["uThermalView"], s.ThermalView ? 1 : 0);
  glUniform1f(_lit["uShadowStrength"], shadows ? f.Sun.ShadowStrength : 0.f);
  // The size of one shadow map texel in texture coordinates: 2048 gives about 0.00049.
  glUniform1f(_lit["uShadowTexel"], _shadowSize > 0 ? 1.f / static_cast<float>(_shadowSize) : 0.f);
  glUniform1f(_lit["uSoftness"], f.Sun.ShadowSoftness);
  glUniform1i(_lit["uMainTex"], kMainTexUnit);
  glUniform1i(_lit["uShadowMap"], kShadowUnit);
  glUniform1i(_lit["uBones"], kBonesUnit);
  // Bound even when this camera has no shadows, so the sampler has a depth texture. The shadow
  // unit stays active afterwards; BindMaterial selects its own.
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
}

void GlBackend::BindMaterial(const Material& m, Program& p) {
  glUniform4fv(p["uColor"], 1, glm::value_ptr(m.GetColor("_Color")));
  glUniform1f(p["uAlpha"], m.GetFloat("_Alpha"));
  glUniform1f(p["uStrength"], m.GetFloat("_Strength"));
  glUniform1f(p["uThermal"], m.GetFloat("_Thermal"));
  glUniform1i(p["uKind"], static_cast<int>(m.Kind()));
  const Vec2 scale = m.GetTextureScale("_MainTex"), offset = m.GetTextureOffset("_MainTex");
  glUniform4f(p["uTexST"], scale.x, scale.y, offset.x, offset.y);
  glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
  glBindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture("_MainTex").get()));
}

void GlBackend::DrawBatches(const RenderFrame& f, Range r, Program& p, bool withMaterial) {
  // Forgotten at the start of every run, because the previous run may have used another program
  // and DrawSprites may have bound another texture to the main unit.
  _boundMaterial = nullptr;
  int skinned = -1, receive = -1;  // last values set: batches of one material or kind run on
  for (uint32_t i = r.First; i < r.First + r.Count; ++i) {
    const MeshBatch& b = f.Batches[i];
    GpuMesh& g = MeshFor(*b.MeshPtr);
    // Bound after MeshFor, which leaves no vertex array bound when it uploads.
    glBindVertexArray(g.vao);
    // GL 3.3 has no base instance: point the per-instance streams at this batch's run.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Byte offset of the batch's first matrix: FirstInstance 10 gives 640, so the four columns
    // start at 640, 656, 672 and 688. The palette stream then starts at 40.
    const size_t base = static_cast<size_t>(b.FirstInstance) * sizeof(Mat4);
    for (int k = 0; k < 4; ++k)
      glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(base + k * sizeof(Vec4)));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBoneBuffer);
    glVertexAttribIPointer(9, 1, GL_UNSIGNED_INT, sizeof(uint32_t), reinterpret_cast<void*>(static_cast<size_t>(b.FirstInstance) * sizeof(uint32_t)));
    // The batch's flag alone is not enough: a mesh without skin data has attributes 7 and 8 off,
    // so it is drawn unskinned.
    const int wantSkinned = b.Skinned && b.MeshPtr->IsSkinned() ? 1 : 0;
    // Starting from -1, the first batch always sets the uniform; the assignment inside the call
    // records the value.
    if (wantSkinned != skinned) glUniform1i(p["uSkinned"], skinned = wantSkinned);
    if (withMaterial) {
      if (b.MaterialPtr != _boundMaterial) BindMaterial(*(_boundMaterial = b.MaterialPtr), p);
      const int wantReceive = b.ReceiveShadows && _passShadows ? 1 : 0;
      if (wantReceive != receive) glUniform1i(p["uShadows"], receive = wantReceive);
    }
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.InstanceCount));
  }
}

void GlBackend::DrawSprites(const RenderFrame& f, const CameraPass& c, Range r) {
  if (r.Count == 0) return;
  glUseProgram(_sprite.id);
  SetWorldUniforms(_sprite, f, c);
  glUniform1i(_sprite["uMainTex"], kMainTexUnit);
  glBindVertexArray(_spriteVao);
  glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
  for (uint32_t i = r.First; i < r.First + r.Count; ++i) {
    const SpriteBatch& b = f.Sprites[i];
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.TexturePtr));
    glUniform1i(_sprite["uAdditive"], b.Additive ? 1 : 0);
    // The blend function is set for each batch, so the passes that call this only have to enable
    // blending. Additive sprites brighten what is behind them and never cover it.
    if (b.Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.FirstVertex), static_cast<GLsizei>(b.VertexCount));
  }
}

// ------------------------------------------------------------------------------------
// Passes. Each sets every piece of state it relies on, so they can be reordered or skipped.

// --- Shadow map --- (returns whether this camera's surfaces sample it)
bool GlBackend::ShadowPass(const RenderFrame& f, const CameraPass& c) {
  // False leaves the map untouched. Draw passes the result on, so the shadow strength becomes 0
  // and no batch of this camera receives shadows.
  if (!c.Shadows || !f.Sun.Present) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask and the scissor box, so both are set before it; otherwise depths
  // from an earlier camera could remain.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);  // back faces into the map: no acne on lit faces
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  glUseProgram(_shadow.id);
  glUniformMatrix4fv(_shadow["uViewProj"], 1, GL_FALSE, glm::value_ptr(c.ShadowViewProjection));
  glUniform1i(_shadow["uBones"], kBonesUnit);
  DrawBatches(f, c.ShadowBatches, _shadow, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

// --- Target, viewport and clear ---
void GlBackend::ClearPass(const CameraPass& c) {
  glBindFramebuffer(GL_FRAMEBUFFER, c.Target ? TargetFor(*c.Target).fbo : 0);
  const Rect& r = c.PixelRect;
  const GLint x = static_cast<GLint>(r.X), y = static_cast<GLint>(r.Y);
  const GLsizei w = static_cast<GLsizei>(r.Width), h = static_cast<GLsizei>(r.Height);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor box; without it one camera's clear would
  // wipe the pictures beside it.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (c.Clear == CameraClear::SolidColor) {
    glClearColor(c.Background.r, c.Background.g, c.Background.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Sky and DepthOnly both keep the colours here: SkyPass then paints over them, while an
    // overlay leaves the picture below visible.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

// --- Sky: one triangle behind everything ---
void GlBackend::SkyPass(const RenderFrame& f, const CameraPass& c) {
  if (c.Clear != CameraClear::Sky) return;
  // Drawn before the meshes with no depth test or write, so the cleared depth stays and whatever
  // comes later can cover the sky.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(_sky.id);
  SetWorldUniforms(_sky, f, c);
  glUniformMatrix4fv(_sky["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(glm::inverse(c.ViewProjection)));
  // A core context refuses to draw without a vertex array, even when no attributes are read, so an
  // empty one is bound.
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// --- Opaque ---
void GlBackend::OpaquePass(const RenderFrame& f, const CameraPass& c, bool shadows) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Runs even with no opaque batches, since TransparentPass relies on these uniforms.
  SetLitUniforms(f, c, shadows);
  DrawBatches(f, c.OpaqueBatches, _lit, true);
}

// --- Decals: on top of surfaces, never writing depth ---
void GlBackend::DecalPass(const RenderFrame& f, const CameraPass& c) {
  if (c.Decals.Count == 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The negative offset pulls the marks towards the viewer, so they win the depth test against the
  // surface they lie on.
  glPolygonOffset(-1.f, -2.f);
  DrawSprites(f, c, c.Decals);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// --- Transparent meshes, far to near ---
void GlBackend::TransparentPass(const RenderFrame& f, const CameraPass& c) {
  if (c.TransparentBatches.Count == 0) return;
  glEnable(GL_DEPTH_TEST);
  // Without depth writes a near surface cannot reject another drawn after it. The look then rests
  // on the order of the batches, which DrawBatches keeps by walking the range in sequence.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The opaque pass left the lit program's camera uniforms set; make sure it is current.
  glUseProgram(_lit.id);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  DrawBatches(f, c.TransparentBatches, _lit, true);
}

// --- Particles and trails, blended over everything ---
void GlBackend::SpritePass(const RenderFrame& f, const CameraPass& c) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  DrawSprites(f, c, c.Particles);
  DrawSprites(f, c, c.Trails);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlBackend::Draw(const RenderFrame& f) {
  _width = f.ScreenWidth;
  _height = f.ScreenHeight;
  FreeRetired();
  UploadFrame(f);
  // Made before any pass so the shadow sampler always has a depth texture bound.
  EnsureShadowMap(std::max(f.Settings.ShadowMapSize, 16));
  // The default framebuffer is bound here, as EnsureShadowMap and the end of Draw both leave it
  // so. Clearing the whole screen keeps an old frame from showing outside the cameras' rectangles.
  glViewport(0, 0, f.ScreenWidth, f.ScreenHeight);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Front faces wind clockwise in our left-handed world.
  glFrontFace(GL_CW);

  // Cameras run in the order the frame lists them. ClearPass must follow ShadowPass because it
  // replaces the shadow map's framebuffer and viewport with the camera's own, and the sky goes
  // before the meshes that cover it.
  for (const CameraPass& c : f.Cameras) {
    _passShadows = ShadowPass(f, c);
    ClearPass(c);
    SkyPass(f, c);
    OpaquePass(f, c, _passShadows);
    DecalPass(f, c);
    TransparentPass(f, c);
    SpritePass(f, c);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, f.ScreenWidth, f.ScreenHeight);
}

bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Before the first Draw both are 0 and the call fails. Afterwards it reads the framebuffer that
  // Draw left bound, so it belongs before Present: a swap leaves the back buffer's contents
  // undefined.
  width = _width;
  height = _height;
  if (width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom row first; images want the top row first.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> row(stride);
  // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, and the middle row
  // stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + y * stride;
    uint8_t* b = rgba.data() + (height - 1 - y) * stride;
    std::copy(a, a + stride, row.data());
    std::copy(b, b + stride, a);
    std::copy(row.data(), row.data() + stride, b);
  }
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

// Returns null when there is no context or Init fails, so the caller must check. On success the
// caller owns the backend, which keeps a reference to the window: the window and its context must
// outlive it.
std::unique_ptr<RenderBackend> MakeGlBackend(Window& window) {
  if (!window.HasGlContext()) return nullptr;
  auto backend = std::make_unique<GlBackend>(window);
  if (!backend->Init()) return nullptr;
  return backend;
}

}  // namespace eng
