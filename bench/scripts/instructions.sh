#!/bin/bash
# Instructions per frame (callgrind) of the engine's two CPU-bound frames: one advance() of
# 10,000 moving sprites and one drawFrame() of the draw pass on the counting renderer. Unlike
# wall time these counts repeat on a busy machine, so they show what a change saves.
#   bench/scripts/instructions.sh build
set -e
build=${1:-build}
here=$(dirname "$0")
out=$(mktemp -d)
valgrind --tool=callgrind --callgrind-out-file="$out/frame.out" "--toggle-collect=bw::Stage::advance(double)" \
  "$build/bench/engine/core/core_bench" --benchmark_filter=BM_FrameOfMovingSprites --benchmark_min_time=0.2 >/dev/null 2>&1
echo "BM_FrameOfMovingSprites/10000, per advance(): $(python3 "$here/callgrind_per_call.py" "$out/frame.out" 'Stage::advance(double)')"
valgrind --tool=callgrind --callgrind-out-file="$out/walk.out" "--toggle-collect=bw::DrawPass::drawFrame()" \
  "$build/bench/engine/render/draw_pass_bench" --benchmark_filter=drawPassWalk --benchmark_min_time=0.2 >/dev/null 2>&1
echo "drawPassWalk, per drawFrame(): $(python3 "$here/callgrind_per_call.py" "$out/walk.out" 'DrawPass::drawFrame()')"
rm -rf "$out"
