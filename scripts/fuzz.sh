#!/usr/bin/env bash
# Builds the fuzzers with clang (coverage + AddressSanitizer + UBSan) and runs each on
# its seed corpus, keeping what it finds in build-san/corpus-*.
#   scripts/fuzz.sh [seconds per target, default 60] [workers, default 1]
# e.g. scripts/fuzz.sh 3600 8 runs every target for an hour on eight processes.
# A summary of runs and coverage per target ends the output.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
workers="${2:-1}"
build="${ARENA_FUZZ_BUILD_DIR:-$here/build-san}"
"$here/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DARENA_BUILD_FUZZ=ON -DARENA_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# target:corpus folder under fuzz/corpus
pairs=(QuestRecordFuzz:quest SettingsFileFuzz:settings SettingsKeyFuzz:settingskey
       StoreReadersFuzz:storereaders AnimJsonFuzz:anim TuningFileFuzz:tuning
       ScenarioLineFuzz:scenario HostTextFuzz:hosttext HostMessageFuzz:hostmessage
       RewardGrantFuzz:reward SvgHeaderFuzz:svg)
# JSON readers get inputs deep and large enough to find what depth hides (a value
# nested 100,000 deep is 200 KB), and the brackets to build them with.
json_targets=" QuestRecordFuzz SettingsFileFuzz SettingsKeyFuzz StoreReadersFuzz AnimJsonFuzz TuningFileFuzz "
targets=()
for pair in "${pairs[@]}"; do targets+=("${pair%%:*}"); done
cmake --build "$build" -j"${ARENA_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
parallel=()
[ "$workers" -gt 1 ] && parallel=(-fork="$workers")
summary=()
for pair in "${pairs[@]}"; do
  target="${pair%%:*}" corpus="$here/fuzz/corpus/${pair##*:}"
  work="$build/corpus-${pair##*:}"
  log="$build/fuzz-$target.log"
  mkdir -p "$work"
  limits=(-max_len=4096)
  [[ "$json_targets" == *" $target "* ]] && limits=(-max_len=262144 -dict="$here/fuzz/json.dict")
  echo "== $target for ${seconds}s on $workers worker(s)"
  "$build/$target" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 -artifact_prefix="$build/" \
    "${parallel[@]}" "$work" "$corpus" >"$log" 2>&1 || { tail -60 "$log"; echo "fuzz: $target failed (log $log)"; exit 1; }
  runs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1 || true)
  [ -z "$runs" ] && runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  summary+=("$(printf '%-18s runs %-10s %s corpus %s' "$target" "${runs:-?}" "${cov:-?}" "$(ls "$work" | wc -l)")")
done
printf '%s\n' "== fuzz summary" "${summary[@]}"
