// IThermalController: the level's thermal view (heat-tinted soldiers and blood).
// NoThermalController: the view is never on, until thermal view is built.
#pragma once

namespace game {

class IThermalController {
 public:
  virtual ~IThermalController() = default;
  virtual bool IsOn() const = 0;
  virtual void SetThermal(bool on) = 0;
};

class NoThermalController final : public IThermalController {
 public:
  bool IsOn() const override { return false; }
  void SetThermal(bool) override {}
};

}  // namespace game
