// Procedural textures made at start: tileable value-noise images for the ground,
// concrete and camouflage, and the soft round sprite particles use. Same seed, same image.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace eng {

std::shared_ptr<Texture> MakeGroundTexture(int size = 256, uint32_t seed = 1);
std::shared_ptr<Texture> MakeConcreteTexture(int size = 256, uint32_t seed = 2);
std::shared_ptr<Texture> MakeCamouflageTexture(int size = 256, uint32_t seed = 3);
std::shared_ptr<Texture> MakeSoftDotTexture(int size = 64);

// Tileable fractal value noise in [0, 1]; `period` cells across the tile at the lowest octave.
float TileableNoise(float u, float v, int period, int octaves, uint32_t seed);

}  // namespace eng
