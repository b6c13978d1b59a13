// UiNavigator: the one screen state of the UI, the shared zoom fraction, and showing or
// hiding elements by identifier. Lives with the main scene for the whole run.
#pragma once

#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "game/ui/EUiState.h"

namespace game {

class IUiElem {
 public:
  virtual ~IUiElem() = default;
  virtual EUiElem Id() const = 0;
  virtual void ShowHide(bool show) = 0;
};

class IUiNavigator {
 public:
  virtual ~IUiNavigator() = default;
  // The current state at once on subscribe, then every change; an equal value notifies nobody.
  virtual const eng::IReadOnlyReactiveProperty<EUiState>& State() const = 0;
  // The scope's zoom fraction 0..1, written by the zoom.
  virtual eng::ReactiveProperty<float>& FOV_t() = 0;
  // Subscribers run inside the call; one that sets the state again nests its delivery.
  virtual void SetState(EUiState state) = 0;
  // Every element with that identifier, in registration order.
  virtual void ShowHide(EUiElem elem, bool show) = 0;
};

class UiNavigator final : public IUiNavigator {
 public:
  UiNavigator() = default;
  explicit UiNavigator(std::vector<IUiElem*> elems) : _elems(std::move(elems)) {}

  const eng::IReadOnlyReactiveProperty<EUiState>& State() const override { return _state; }
  eng::ReactiveProperty<float>& FOV_t() override { return _fovT; }
  void SetState(EUiState state) override { _state.SetValue(state); }
  void ShowHide(EUiElem elem, bool show) override;
  void SetElems(std::vector<IUiElem*> elems) { _elems = std::move(elems); }

 private:
  std::vector<IUiElem*> _elems;
  eng::ReactiveProperty<EUiState> _state{EUiState::Map};
  eng::ReactiveProperty<float> _fovT{0.f};
};

}  // namespace game
