#!/usr/bin/env bash
# Builds the binary value decoder fuzzer into build-fuzz/ and optionally runs it:
# tools/fuzz/build_fuzz_value.sh [seconds]. Kept out of the project build and CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out/corpus_value"
srcs=(
  "$root"/tools/fuzz/fuzz_value_binary.cpp
  "$root"/engine/core/*.cpp
  "$root"/engine/math/Math.cpp
  "$root"/engine/assets/ValueBinary.cpp
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "${srcs[@]}" -lspdlog -lfmt -o "$out/fuzz_value"
echo "built $out/fuzz_value"
if [[ $# -ge 1 ]]; then
  cd "$out"
  ./fuzz_value -max_total_time="$1" -max_len=4096 -timeout=5 -rss_limit_mb=2048 corpus_value
fi
