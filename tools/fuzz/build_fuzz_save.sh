#!/usr/bin/env bash
# Builds the save-loader fuzzer (clang, libFuzzer, AddressSanitizer) into build-fuzz/ and
# optionally runs it: tools/fuzz/build_fuzz_save.sh [seconds]
# Kept out of the project build and CI on purpose.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out/corpus"
cp -n "$root"/tools/fuzz/corpus_save/* "$out/corpus/" 2>/dev/null || true
srcs=(
  "$root"/tools/fuzz/fuzz_save.cpp
  "$root"/game/profile/GraphSerializer.cpp
  "$root"/game/profile/ProfileTree.cpp
  "$root"/game/profile/GameProfileBuilder.cpp
  "$root"/game/profile/GameProfileManager.cpp
  "$root"/engine/core/*.cpp
  "$root"/engine/math/Math.cpp
  "$root"/engine/assets/ValueBinary.cpp
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "${srcs[@]}" -lspdlog -lfmt -o "$out/fuzz_save"
echo "built $out/fuzz_save"
if [[ $# -ge 1 ]]; then
  cd "$out"
  ./fuzz_save -max_total_time="$1" -max_len=8192 -timeout=5 -rss_limit_mb=2048 corpus
fi
