// UiSystem: the UI of the running engine. Keeps the live canvases, turns pointers into UI
// events during the Input phase and builds the frame's 2D draw lists during the Ui phase
// (headless too: only the upload to the GPU needs a window).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class Canvas;
class Graphic;
class GameObject;

class UiSystem final : public EngineSubsystem {
 public:
  struct Element {
    Graphic* Target;
    Rect ScreenRect;      // screen pixels
    Rect Clip;      // screen pixels; the whole screen when not masked
    float Alpha;
    bool Blocks;    // takes pointer hits
  };
  struct DrawStats {
    int Vertices = 0, Indices = 0, Commands = 0, Lists = 0;
  };

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  static UiSystem& Get() { return Engine::Get().GetSubsystem<UiSystem>(); }

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

  // Every drawable element in draw order (later ones are on top).
  void CollectElements(std::vector<Element>& out) const;
  // The topmost object under a screen point that blocks pointers, or null. Allocates
  // nothing once its buffers have grown to the UI's size.
  GameObject* Raycast(Vec2 screen) const;

  // Pointer events from one pointer's state this frame (the Input phase calls this for
  // every pointer of the input system; tests may call it directly).
  void ProcessPointer(int id, Vec2 position, bool down, bool pressed, bool released);
  void ProcessPointers();

  // Builds this frame's draw lists; the Ui phase does this.
  void BuildDrawData();
  DrawStats Stats() const { return _stats; }
  // The rasteriser's draw data of the last build (for the GL backend).
  const void* NativeDrawData() const;
  // The font file the atlas was built from; empty when it was missing and the built-in
  // font stands in.
  const std::string& FontFile() const { return _fontFile; }
  // The font atlas, for upload: RGBA pixels.
  void FontAtlas(const uint8_t*& pixels, int& width, int& height) const;
  void SetFontTextureId(uintptr_t id);
  // How images of 3D textures find their GPU names; by default the renderer's. Tests put
  // their own.
  void SetTextureResolver(UiTextureResolver resolve) { _resolve = std::move(resolve); }

 private:
  struct PointerState {
    Handle<GameObject> Hovered, Pressed, Dragging;
    Vec2 PressPosition{0.f}, LastPosition{0.f};
    bool Down = false, DragStarted = false;
  };
  void Hover(PointerState& s, const PointerEventData& e, GameObject* hoverNow);
  void Press(PointerState& s, PointerEventData& e, GameObject* hit);
  void Drag(PointerState& s, const PointerEventData& e);
  void Release(PointerState& s, const PointerEventData& e, GameObject* hit, bool isMouse);
  // The live canvases in draw order, into out.
  void SortCanvases(std::vector<Canvas*>& out) const;
  // Where a canvas lands on screen this frame (root rectangle in pixels, pixels per unit).
  bool Place(const Canvas& c, Rect& root, float& scale) const;

  Engine& _engine;
  std::vector<Canvas*> _canvases;
  std::map<int, PointerState> _pointers;
  DrawStats _stats;
  std::string _fontFile;
  // Reused every frame, so hit tests and draws do not allocate.
  mutable std::vector<Element> _hitScratch;
  mutable std::vector<Canvas*> _canvasScratch;
  std::vector<Element> _drawScratch;
  std::vector<Canvas*> _drawCanvases;
  void DrawOnGpu();

  std::vector<HookId> _hooks;
  void* _context = nullptr;
  std::unique_ptr<class UiGlRenderer> _gl;
  bool _triedGl = false;
  UiTextureResolver _resolve;
};

}  // namespace eng
