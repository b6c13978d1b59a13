#!/usr/bin/env bash
# Builds one of the fuzzers (clang, libFuzzer, AddressSanitizer, UBSan) into build-fuzz/ and
# optionally runs it for some seconds. Kept out of the project build and CI on purpose.
#   tools/fuzz/build_fuzz.sh save  [seconds]   the save-file loader (header, checksum, profile)
#   tools/fuzz/build_fuzz.sh value [seconds]   the binary value decoder on its own
#   tools/fuzz/build_fuzz.sh content [seconds] the scene and prefab loader (JSON text in)
# RSS_MB sets the memory limit of a run (default 2048).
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
  content)
    srcs=("$root"/tools/fuzz/fuzz_content.cpp "$root"/engine/assets/ComponentRegistry.cpp "$root"/engine/assets/ObjectFileLoader.cpp
          "$root"/engine/assets/PrefabLibrary.cpp "$root"/engine/assets/ValueJson.cpp)
    max_len=32768 ;;
  *)
    echo "usage: $0 save|value|content [seconds]" >&2
    exit 2 ;;
esac
srcs+=("$root"/engine/core/*.cpp "$root"/engine/math/Math.cpp "$root"/engine/assets/ValueBinary.cpp)
corpus="$out/corpus_$target"
mkdir -p "$corpus"
[[ -d "$root/tools/fuzz/corpus_$target" ]] && cp -n "$root/tools/fuzz/corpus_$target"/* "$corpus/" 2>/dev/null || true
# The content loader starts from the shipped scenes and the loader tests' files.
if [[ "$target" == content ]]; then
  for f in "$root"/content/scenes/*.json "$root"/tests/engine/assets/data/scenes/*.json; do cp -n "$f" "$corpus/" 2>/dev/null || true; done
  for f in "$root"/tests/engine/assets/data/prefabs/*.json; do [[ -e "$corpus/P_$(basename "$f")" ]] || { printf P; cat "$f"; } > "$corpus/P_$(basename "$f")"; done
fi
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "${srcs[@]}" -lspdlog -lfmt -o "$out/fuzz_$target"
echo "built $out/fuzz_$target"
if [[ $# -ge 2 ]]; then
  cd "$out"
  "./fuzz_$target" -max_total_time="$2" -max_len="$max_len" -timeout=5 -rss_limit_mb="${RSS_MB:-2048}" -print_final_stats=1 "$corpus"
fi
