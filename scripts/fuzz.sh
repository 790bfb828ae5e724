#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while on a scratch copy of its
# committed seed corpus (fuzz/<area>/corpus feeds build-fuzz/bin/fuzz_<area>_*).
#   scripts/fuzz.sh [seconds per target]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers -j "${JOBS:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Inputs that crash are kept here, to be replayed with: build-fuzz/bin/fuzz_<area>_... FILE
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
status=0
for corpus in fuzz/*/corpus; do
  area=$(basename "$(dirname "$corpus")")
  for target in build-fuzz/bin/fuzz_"${area}"_*; do
    [[ -x "$target" ]] || continue
    name=$(basename "$target")
    mkdir -p "$work/$name"
    cp -r "$corpus"/. "$work/$name"/
    echo "== $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 \
         -artifact_prefix="$artifacts/$name-" "$work/$name" 2>"$work/$name.log"; then
      echo "!! $name found a fault:"; tail -40 "$work/$name.log"; status=1
    else
      grep -E "stat::number_of_executed_units|stat::new_units_added" "$work/$name.log" | sed 's/^/   /'
    fi
  done
done
exit $status
