#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# BUILD_FOLDER and runs each over its seeds (fuzz/corpus/NAME) and saved crashes
# (fuzz/regressions/NAME) for a bounded time or number of inputs. New inputs go to a
# temporary folder, never into the source tree; a crash is kept under BUILD_FOLDER/crashes.
# Exits 77 (ctest's "skipped") when clang or its fuzzer runtime is missing.
#
#   fuzz/run_fuzz.sh [--seconds N | --runs N] [--target NAME] BUILD_FOLDER
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

seconds=3
runs=""
only=""
while [ $# -gt 1 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --target) only="$2"; shift 2 ;;
    *) echo "run_fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: run_fuzz.sh [--seconds N | --runs N] [--target NAME] BUILD_FOLDER" >&2; exit 2; }
build="$1"

# Each target and the longest input worth trying for it.
targets=(record_round_trip:214 load_index:8560 number_parse:64 entry_keys:1024 key_decoding:9)

clang="$(command -v clang++ || true)"
if [ -z "$clang" ]; then
  echo "fuzz targets skipped: clang++ is not installed"
  exit 77
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  > "$probe/probe.cpp"
if ! "$clang" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
     >"$probe/log" 2>&1; then
  echo "fuzz targets skipped: $clang has no libFuzzer runtime (Debian: libclang-rt-14-dev)"
  exit 77
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DGOLF_FUZZ=ON -DGOLF_SANITIZE=ON -DGOLF_TESTS=OFF \
    >"$probe/configure.log" 2>&1 || { cat "$probe/configure.log"; exit 1; }
fi
cmake --build "$build" --target golf_fuzz -j 2 >"$probe/build.log" 2>&1 ||
  { tail -50 "$probe/build.log"; exit 1; }

mkdir -p "$build/crashes"
status=0
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  max_len="${entry##*:}"
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  mkdir -p "$probe/new-$name"
  corpora=("$probe/new-$name" "$root/fuzz/corpus/$name")
  [ -d "$root/fuzz/regressions/$name" ] && corpora+=("$root/fuzz/regressions/$name")
  limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs="$runs")
  start=$(date +%s%N)
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "$build/fuzz/fuzz_$name" "${limit[@]}" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" "${corpora[@]}" \
       >"$probe/$name.log" 2>&1; then
    tenths=$(( ($(date +%s%N) - start) / 100000000 ))
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$probe/$name.log")
    echo "fuzz_$name: ${inputs:-?} inputs in $((tenths / 10)).$((tenths % 10)) s, no failure"
  else
    status=1
    echo "fuzz_$name FAILED; the input is kept in $build/crashes/ (copy it to fuzz/regressions/$name/):"
    grep -v '^#' "$probe/$name.log" | tail -40
  fi
done
exit $status
