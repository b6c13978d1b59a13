// Save-file speed: encoding and decoding a full profile (13 rifles x 6 parts), and turning
// away a 10 MB garbage file, from disk and from memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/support/Budget.h"
#include "engine/core/Log.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GameProfileBuilder.h"
#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"

namespace {

std::unique_ptr<game::GameProfile> FullProfile() {
  auto p = game::GameProfileBuilder().NewProfile().GetProfile();
  p->LevelNumber.SetValue(123);
  p->Money.SetValue(987654);
  int i = 0;
  for (auto& [w, weapon] : p->Weapons) {
    weapon.IsBought.SetValue(true);
    for (auto& [part, level] : weapon.Upgrades) level.SetValue(++i % 10);
  }
  return p;
}

std::vector<uint8_t> Garbage(size_t size) {
  std::vector<uint8_t> bytes(size);
  std::mt19937_64 rng(42);
  for (size_t i = 0; i + 8 <= size; i += 8) {
    const uint64_t x = rng();
    for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<uint8_t>(x >> (8 * k));
  }
  return bytes;
}

void BM_EncodeFullProfile(benchmark::State& state) {
  const auto profile = FullProfile();
  const game::GraphSerializer serializer;
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = serializer.Serialize(*profile);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeFullProfile)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullProfile(benchmark::State& state) {
  const game::GraphSerializer serializer;
  const auto bytes = serializer.Serialize(*FullProfile());
  for (auto _ : state) {
    auto p = serializer.Deserialize(bytes);
    if (!p) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(p.get());
  }
}
BENCHMARK(BM_DecodeFullProfile)->Unit(benchmark::kMicrosecond);

// The whole load path on a 10 MB file of random bytes, setting it aside included. Each
// run writes the file back (an unreadable file is moved away) and, with range 0, first
// removes the .bad of the run before, so the timing is not the freeing of 10 MB of disk
// blocks by the rename over it; range 1 keeps it, as a second bad file in a row would.
void BM_RejectGarbageFile(benchmark::State& state) {
  eng::Log::SetConsole(false);
  const auto garbage = Garbage(10u << 20);
  const std::string path = (std::filesystem::temp_directory_path() / "longshot_bench_save.dat").string();
  const game::GraphSerializer serializer;
  game::GameSaver saver(serializer, path);
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(garbage.data()), garbage.size());
    if (state.range(0) == 0) std::filesystem::remove(path + ".bad");
    state.ResumeTiming();
    std::unique_ptr<game::GameProfile> out;
    if (saver.Load(out)) state.SkipWithError("garbage loaded");
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".bad");
}
BENCHMARK(BM_RejectGarbageFile)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMicrosecond);

// 10 MB handed to the serializer directly, once with random bytes and once behind a
// well-formed header that claims the whole length.
void BM_RejectGarbageBytes(benchmark::State& state) {
  auto garbage = Garbage(10u << 20);
  if (state.range(0) == 1) {
    const uint32_t length = static_cast<uint32_t>(garbage.size() - game::GraphSerializer::kHeaderSize);
    garbage[0] = 'L', garbage[1] = 'S', garbage[2] = 'A', garbage[3] = 'V', garbage[4] = 1, garbage[5] = 0;
    for (int i = 0; i < 4; ++i) garbage[8 + i] = static_cast<uint8_t>(length >> (8 * i));
  }
  const game::GraphSerializer serializer;
  for (auto _ : state) {
    auto p = serializer.Deserialize(garbage);
    if (p) state.SkipWithError("garbage decoded");
    benchmark::DoNotOptimize(p.get());
  }
}
BENCHMARK(BM_RejectGarbageBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_EncodeFullProfile", 50) &&
                                       bench::SetBudget("BM_DecodeFullProfile", 50) &&
                                       bench::SetBudget("BM_RejectGarbageFile", 5000) &&
                                       bench::SetBudget("BM_RejectGarbageBytes", 5000);
}  // namespace
