#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": Clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# them all at once, each for a bounded time; fails when any of them finds a crash, a hang, a leak or a broken
# property of its reader.
#
#   bash fuzz/run.sh                    every target for 20 s (what CI runs)
#   bash fuzz/run.sh 3600 template      one target (or several) for an hour
#
# Each target starts from a corpus of its own (build/fuzz/corpus/<target>, kept between runs, so longer runs build
# on shorter ones), the seeds drawn from data/ and fuzz/seeds/<target>/ (inputs the tests use), and
# fuzz/regressions/<target>/ (the reproducers of faults found before, which run first). An input that fails is
# written to build/fuzz/artifacts/; once the fault is mended, keep the input in fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-20}"
[ $# -gt 0 ] && shift
all=(config_table language_file room_map save_record template animator_controller skeleton date_time create_string
     settings_file web_time)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

mkdir -p build
# a compile cache where the machine has one: the second run on a machine builds only what changed
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" > build/fuzz-configure.log 2>&1 || { cat build/fuzz-configure.log; exit 1; }
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

out=build/fuzz
rm -rf "$out/seeds" "$out/logs"
mkdir -p "$out/seeds" "$out/logs" "$out/artifacts"

# seeds drawn from the shipped data: a table names its file on its first line, room maps are many, the English
# language file is also one long text to format
seed_from_data() {
    local target=$1 dir="$out/seeds/$1"
    mkdir -p "$dir"
    case "$target" in
        config_table)
            for file in data/DataCSV/*.txt; do
                { basename "$file" .txt; cat "$file"; } > "$dir/$(basename "$file")"
            done ;;
        language_file) cp data/Language/*.txt "$dir/" ;;
        create_string) cp data/Language/English.txt "$dir/" ;;
        room_map)
            for file in data/DataMap/Chapter*/*.json; do
                cp "$file" "$dir/$(basename "$(dirname "$file")")-$(basename "$file")"
            done ;;
        template)
            for file in data/Templates/*/*.json; do
                cp "$file" "$dir/$(basename "$(dirname "$file")")-$(basename "$file")"
            done ;;
    esac
}

pids=()
for target in "${targets[@]}"; do
    seed_from_data "$target"
    mkdir -p "$out/corpus/$target"
    dirs=("$out/corpus/$target" "$out/seeds/$target")
    for extra in "fuzz/seeds/$target" "fuzz/regressions/$target"; do
        [ -d "$extra" ] && dirs+=("$extra")
    done
    "$out/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$target-" "${dirs[@]}" > "$out/logs/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$target.log" | grep -o '[0-9]*$' || true)
        echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, no fault"
    else
        failed=1
        echo "fuzz $target: FAULT (log: $out/logs/$target.log, input: $out/artifacts/$target-*)"
        tail -n 40 "$out/logs/$target.log"
    fi
done
exit "$failed"
