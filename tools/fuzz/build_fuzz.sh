#!/usr/bin/env bash
# Builds one of the fuzzers (clang, libFuzzer, AddressSanitizer, UBSan) into build-fuzz/ and
# optionally runs it for some seconds. Kept out of the project build and CI on purpose.
#   tools/fuzz/build_fuzz.sh save  [seconds]   the save-file loader (header, checksum, profile)
#   tools/fuzz/build_fuzz.sh value [seconds]   the binary value decoder on its own
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
target="${1:-}"
case "$target" in
  save)
    srcs=("$root"/tools/fuzz/fuzz_save.cpp "$root"/game/profile/GraphSerializer.cpp "$root"/game/profile/ProfileTree.cpp
          "$root"/game/profile/GameProfileBuilder.cpp "$root"/game/profile/GameProfileManager.cpp)
    max_len=8192 ;;
  value)
    srcs=("$root"/tools/fuzz/fuzz_value_binary.cpp)
    max_len=4096 ;;
  *)
    echo "usage: $0 save|value [seconds]" >&2
    exit 2 ;;
esac
srcs+=("$root"/engine/core/*.cpp "$root"/engine/math/Math.cpp "$root"/engine/assets/ValueBinary.cpp)
corpus="$out/corpus_$target"
mkdir -p "$corpus"
[[ -d "$root/tools/fuzz/corpus_$target" ]] && cp -n "$root/tools/fuzz/corpus_$target"/* "$corpus/" 2>/dev/null || true
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "${srcs[@]}" -lspdlog -lfmt -o "$out/fuzz_$target"
echo "built $out/fuzz_$target"
if [[ $# -ge 2 ]]; then
  cd "$out"
  "./fuzz_$target" -max_total_time="$2" -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 "$corpus"
fi
