#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiGlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Widgets.h"

namespace eng {
namespace {

// Under the content folder, so every machine draws the same glyphs.
constexpr const char* kFontFile = "/fonts/DejaVuSans.ttf";
constexpr float kAtlasFontSize = 48.f;

struct Walk {
  const Rect screen;
  std::vector<UiSystem::Element>& out;

  // parentRect is the parent's laid-out rectangle before any element's scale; k and off
  // carry the scales of the ancestors (p -> p * k + off), as RectTransform::CanvasRect does.
  void Visit(const GameObject& o, const Rect& parentRect, float scale, GroupState group, Rect clip, bool clipped, Vec2 k = {1, 1},
             Vec2 off = {0, 0}) {
    if (!o.IsActiveInHierarchy()) return;
    Rect layout = parentRect;
    if (const auto* rt = FindOn<RectTransform>(o); rt && !FindOn<Canvas>(o)) {
      const Rect local = rt->Compute({parentRect.X / scale, parentRect.Y / scale, parentRect.Width / scale, parentRect.Height / scale});
      layout = {local.X * scale, local.Y * scale, local.Width * scale, local.Height * scale};
      const Vec3 s = o.GetTransform()->GetLocalScale();
      if (s.x != 1.f || s.y != 1.f) {
        const Vec2 pivot = layout.Min() + layout.Size() * rt->Pivot;
        off = off + k * (pivot - pivot * Vec2(s.x, s.y));
        k = k * Vec2(s.x, s.y);
      }
    }
    const Vec2 min = layout.Min() * k + off;
    const Rect rect{min.x, min.y, layout.Width * k.x, layout.Height * k.y};
    if (const auto* g = FindOn<CanvasGroup>(o); g && g->IsEnabled()) {
      if (g->IgnoreParentGroups) group = GroupState{};
      group.Alpha *= g->Alpha;
      group.Interactable = group.Interactable && g->Interactable;
      group.BlocksRaycasts = group.BlocksRaycasts && g->BlocksRaycasts;
    }
    if (const auto* m = FindOn<Mask>(o); m && m->IsEnabled()) {
      const float x0 = std::max(clip.X, rect.X), y0 = std::max(clip.Y, rect.Y);
      const float x1 = std::min(clip.X + clip.Width, rect.X + rect.Width), y1 = std::min(clip.Y + clip.Height, rect.Y + rect.Height);
      clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
      clipped = true;
    }
    for (size_t i = 0; i < o.ComponentCount(); ++i)
      if (auto* g = ComponentCast<Graphic>(o.GetComponentAt(i)); g && g->IsEnabled())
        out.push_back({g, rect, clip, group.Alpha, group.BlocksRaycasts && g->RaycastTarget});
    for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.GetChild(i), layout, scale, group, clip, clipped, k, off);
  }
};

// The nearest component of type T on the object or its parents.
template <class T>
T* Handler(GameObject* o) {
  for (; o; o = o->GetParent())
    for (size_t i = 0; i < o->ComponentCount(); ++i)
      if (auto* c = o->GetComponentAt(i); c->IsActiveAndEnabled())
        if (auto* t = ComponentCast<T>(c)) return t;
  return nullptr;
}

template <class T>
GameObject* HandlerObject(GameObject* o) {
  T* t = Handler<T>(o);
  return t ? dynamic_cast<Component*>(t)->GetGameObject() : nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : _engine(engine) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* ctx = ImGui::CreateContext();
  _context = ctx;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  const std::string font = Application::ContentPath() + kFontFile;
  std::error_code ec;  // an unreadable folder is a missing font, not a throw
  if (std::filesystem::exists(font, ec)) {
    io.Fonts->AddFontFromFileTTF(font.c_str(), kAtlasFontSize);
    _fontFile = font;
  } else {
    Log::Warning("Ui", "no font at " + font + "; drawing with the built-in bitmap font");
    io.Fonts->AddFontDefault();
  }
  unsigned char* px;
  int w, h;
  io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  io.Fonts->SetTexID(nullptr);  // no GPU texture yet: plain white until the atlas is uploaded
  (void)previous;
  _hooks.push_back(engine.AddHook(FramePhase::Input, [this] { ProcessPointers(); }, 0));
  _hooks.push_back(engine.AddHook(FramePhase::Ui, [this] {
    BuildDrawData();
    DrawOnGpu();
  }, 0));
}

void UiSystem::DrawOnGpu() {
  RenderSystem* render = _engine.FindSubsystem<RenderSystem>();
  if (!render || !render->HasGpu()) return;
  if (!_gl && !_triedGl) {
    _triedGl = true;
    _gl = std::make_unique<UiGlRenderer>();
    const uint8_t* px;
    int w, h;
    FontAtlas(px, w, h);
    SetFontTextureId(_gl->UploadFontAtlas(px, w, h));
  }
  if (_gl) _gl->Draw(NativeDrawData(), Screen::Width(), Screen::Height());
}

UiSystem::~UiSystem() {
  for (HookId h : _hooks) _engine.RemoveHook(h);
  _gl.reset();
  ImGui::DestroyContext(static_cast<ImGuiContext*>(_context));
}

void UiSystem::AddCanvas(Canvas* c) {
  if (std::find(_canvases.begin(), _canvases.end(), c) == _canvases.end()) _canvases.push_back(c);
}
void UiSystem::RemoveCanvas(Canvas* c) { _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), c), _canvases.end()); }

void UiSystem::SortCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : _canvases)
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // World-space canvases (health bars over units) sit under the screen-space UI, far ones
  // first; equal ones keep their order. An insertion sort: a handful of canvases, and
  // std::stable_sort would allocate a buffer on every hit test.
  const auto below = [](const Canvas* a, const Canvas* b) {
    if (a->Mode != b->Mode) return a->Mode == CanvasMode::WorldSpace;
    return a->SortingOrder < b->SortingOrder;
  };
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && below(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

bool UiSystem::Place(const Canvas& c, Rect& root, float& scale) const {
  const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (c.Mode == CanvasMode::ScreenSpace) {
    root = screen;
    scale = c.ScaleFactor();
    return true;
  }
  // A world-space canvas faces the camera at its object's position, sized by distance.
  const Camera* cam = Camera::Main();
  if (!cam) return false;
  const Vec3 p = cam->WorldToScreenPoint(c.GetTransform()->GetPosition());
  if (p.z <= cam->GetNearClip()) return false;
  const float tanHalf = std::tan(0.5f * cam->GetFieldOfView() * kDeg2Rad);
  scale = c.WorldUnitsPerCanvasUnit * screen.Height / (2.f * tanHalf * p.z);
  const auto* rt = c.GetComponent<RectTransform>();
  const Vec2 size = (rt ? rt->SizeDelta : Vec2(100.f)) * scale;
  root = {p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y};
  return root.X < screen.Width && root.Y < screen.Height && root.X + root.Width > 0 && root.Y + root.Height > 0;
}

void UiSystem::CollectElements(std::vector<Element>& out) const {
  const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  Walk walk{screen, out};
  SortCanvases(_canvasScratch);
  for (Canvas* c : _canvasScratch) {
    Rect root;
    float scale;
    if (Place(*c, root, scale)) walk.Visit(*c->GetGameObject(), root, scale, GroupState{}, screen, false);
  }
}

GameObject* UiSystem::Raycast(Vec2 p) const {
  // Every pointer of every frame comes through here: the element list is kept and refilled.
  _hitScratch.clear();
  CollectElements(_hitScratch);
  for (auto it = _hitScratch.rbegin(); it != _hitScratch.rend(); ++it)
    if (it->Blocks && it->ScreenRect.Contains(p) && it->Clip.Contains(p)) return it->Target->GetGameObject();
  return nullptr;
}

void UiSystem::ProcessPointers() {
  if (!Engine::Exists()) return;
  const InputSystem& in = InputSystem::Get();
  for (const Pointer& p : in.Pointers()) ProcessPointer(p.Id, p.Position, p.Down, p.Pressed, p.Released);
  // A finger that is gone leaves whatever it hovered.
  const auto present = [&in](int id) {
    for (const Pointer& p : in.Pointers())
      if (p.Id == id) return true;
    return false;
  };
  for (auto it = _pointers.begin(); it != _pointers.end();) {
    if (!present(it->first) && !it->second.Down) {
      if (GameObject* h = it->second.Hovered.Get())
        if (auto* x = Handler<IPointerExitHandler>(h)) x->OnPointerExit({it->first, it->second.LastPosition, {}, {}, nullptr});
      it = _pointers.erase(it);
    } else {
      ++it;
    }
  }
}

// One pointer's frame: hover changes, then a press, a drag step and a release, in that
// order, each sent to the nearest handler on the object or its parents.
void UiSystem::ProcessPointer(int id, Vec2 position, bool down, bool pressed, bool released) {
  PointerState& s = _pointers[id];
  PointerEventData e;
  e.PointerId = id;
  e.Position = position;
  e.Delta = s.Down && !pressed ? position - s.LastPosition : Vec2(0.f);
  GameObject* hit = Raycast(position);
  const bool isMouse = id == 0;
  // Fingers hover only while they touch; the mouse always does.
  Hover(s, e, (isMouse || down || pressed || released) ? hit : nullptr);
  if (pressed) Press(s, e, hit);
  e.PressPosition = s.PressPosition;
  e.Pressed = s.Pressed.Get();
  if (s.Down && !pressed && e.Delta != Vec2(0.f)) Drag(s, e);
  if (released && s.Down) Release(s, e, hit, isMouse);
  s.LastPosition = position;
}

// Exit and enter go only to handlers that change: moving between two children of one
// hover handler tells it nothing.
void UiSystem::Hover(PointerState& s, const PointerEventData& e, GameObject* hoverNow) {
  GameObject* hoveredBefore = s.Hovered.Get();
  if (hoveredBefore == hoverNow) return;
  if (hoveredBefore && HandlerObject<IPointerExitHandler>(hoveredBefore) != HandlerObject<IPointerExitHandler>(hoverNow))
    if (auto* x = Handler<IPointerExitHandler>(hoveredBefore)) x->OnPointerExit(e);
  if (hoverNow && HandlerObject<IPointerEnterHandler>(hoveredBefore) != HandlerObject<IPointerEnterHandler>(hoverNow))
    if (auto* x = Handler<IPointerEnterHandler>(hoverNow)) x->OnPointerEnter(e);
  s.Hovered = hoverNow;
}

// The press belongs to the object that takes it (a down handler, else a click handler)
// until the release, wherever the pointer goes meanwhile.
void UiSystem::Press(PointerState& s, PointerEventData& e, GameObject* hit) {
  s.Down = true;
  s.PressPosition = e.Position;
  s.DragStarted = false;
  GameObject* target = HandlerObject<IPointerDownHandler>(hit);
  if (!target) target = HandlerObject<IPointerClickHandler>(hit);
  s.Pressed = target;
  s.Dragging = HandlerObject<IDragHandler>(hit);
  e.PressPosition = e.Position;
  e.Pressed = target;
  if (auto* d = Handler<IPointerDownHandler>(hit)) d->OnPointerDown(e);
}

// Any movement while down drags: no threshold, so a slider follows the first pixel.
void UiSystem::Drag(PointerState& s, const PointerEventData& e) {
  GameObject* d = s.Dragging.Get();
  if (!d) return;
  if (!s.DragStarted) {
    s.DragStarted = true;
    if (auto* b = Handler<IBeginDragHandler>(d)) b->OnBeginDrag(e);
  }
  if (auto* h = Handler<IDragHandler>(d)) h->OnDrag(e);
}

void UiSystem::Release(PointerState& s, const PointerEventData& e, GameObject* hit, bool isMouse) {
  s.Down = false;
  if (GameObject* p = s.Pressed.Get()) {
    if (auto* u = Handler<IPointerUpHandler>(p)) u->OnPointerUp(e);
    // A click lands when the release is over the object that took the press.
    if (HandlerObject<IPointerClickHandler>(hit) == HandlerObject<IPointerClickHandler>(p))
      if (auto* c = Handler<IPointerClickHandler>(p)) c->OnPointerClick(e);
  }
  if (s.DragStarted)
    if (GameObject* d = s.Dragging.Get())
      if (auto* end = Handler<IEndDragHandler>(d)) end->OnEndDrag(e);
  s.Pressed = nullptr;
  s.Dragging = nullptr;
  s.DragStarted = false;
  // A lifted finger hovers nothing.
  if (!isMouse) {
    if (GameObject* h = s.Hovered.Get())
      if (auto* x = Handler<IPointerExitHandler>(h)) x->OnPointerExit(e);
    s.Hovered = nullptr;
  }
}

void UiSystem::BuildDrawData() {
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(_context));
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  io.DeltaTime = 1.f / 60.f;
  ImGui::NewFrame();
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  UiDrawList out(dl, static_cast<float>(Screen::Height()));
  if (!_resolve)
    _resolve = [this](const Texture& t) -> uint32_t {
      RenderSystem* render = _engine.FindSubsystem<RenderSystem>();
      return render ? render->NativeTexture(t) : 0u;
    };
  out.SetTextureResolver(&_resolve);
  std::vector<Element>& elements = _drawScratch;
  const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  SortCanvases(_drawCanvases);
  for (Canvas* c : _drawCanvases) {
    elements.clear();
    Rect root;
    float scale;
    if (!Place(*c, root, scale)) continue;
    Walk{screen, elements}.Visit(*c->GetGameObject(), root, scale, GroupState{}, screen, false);
    out.SetScale(scale);
    for (const Element& e : elements) {
      const bool clipped = e.Clip.Width < screen.Width || e.Clip.Height < screen.Height || e.Clip.X > 0 || e.Clip.Y > 0;
      if (clipped) out.PushClip(e.Clip);
      e.Target->Draw(out, e.ScreenRect, e.Alpha);
      if (clipped) out.PopClip();
    }
  }
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  _stats = {};
  if (data) {
    _stats.Vertices = data->TotalVtxCount;
    _stats.Indices = data->TotalIdxCount;
    _stats.Lists = data->CmdListsCount;
    for (int i = 0; i < data->CmdListsCount; ++i) _stats.Commands += data->CmdLists[i]->CmdBuffer.Size;
  }
}

const void* UiSystem::NativeDrawData() const { return ImGui::GetDrawData(); }

void UiSystem::FontAtlas(const uint8_t*& pixels, int& width, int& height) const {
  unsigned char* px;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&px, &width, &height);
  pixels = px;
}

void UiSystem::SetFontTextureId(uintptr_t id) { ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(id)); }

}  // namespace eng
