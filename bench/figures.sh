#!/usr/bin/env bash
# Usage: bench/figures.sh <outdir> [release build dir]
# Runs the figure programs one after the other (see README.md), a JSON file
# each in <outdir>; bench/figures.py <outdir>... prints each figure over its
# baseline, a column a run.
set -u
out=$1; b=${2:-$(cd "$(dirname "$0")/.." && pwd)/build-rel}
mkdir -p "$out"
common="--benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 --benchmark_display_aggregates_only=true --benchmark_out_format=json"
run() { # name prog reps filter
  local n=$1 p=$2 r=$3 f=$4
  sync; sleep 3
  echo "$(date +%T) $n" >&2
  QT_QPA_PLATFORM=offscreen "$b/bench/$p" $common --benchmark_repetitions=$r --benchmark_filter="$f" \
    --benchmark_out="$out/$n.json" > "$out/$n.txt" 2>&1
}
run todos todos/bench_todos 30 '.'
run engine dbengine/bench_dbengine 20 '.'
run volume db/bench_db 20 'BM_(VolumeInsert|LimitInsert)(/|$)'
run browser browser/bench_browser 20 'BM_(EngineFirstScreen|GridFirstScreen|GridFirstPaint|GridPaintFloor|QtTableViewFloor|EngineSeqNoRead|GridScrollFill|EngineScan|GridSelectAllWalk|GridTagAllWalk|EngineSeekKey|GridTypeAhead)(/|$)'
run contacts contacts/bench_contacts 20 '.'
run calendar calendar/bench_calendar 20 'BM_(DeleteSeries10y|EngineDeleteRange)$'
run startup startup/bench_startup 5 '.'
echo "$(date +%T) done" >&2
