#!/bin/bash
# The frames' figures and their goals, from one run on a built tree (plain build):
#   bench/run_figures.sh [build]
# Each screen's busiest frame at 1920 x 1080 (median, 95th percentile and slowest frame, pixels
# filled) and the 2,000-sprite stress scene, each against its fill floor, with 3 rasteriser
# threads and with the machine's default; the jigsaw's completion, the 10,000-sprite frame, the
# idle title's CPU and the launch to the first frame in the window under Xvfb, peak memory over
# the demo's chain, and the demo's speed with and without screenshots, the first frame of every
# screen after a change, and ours against SDL_Renderer; then the frames against the floor and a
# table of everything against its goal. Figures are
# min / median over 5 repetitions; the load is printed before and after, as the machine is shared.
build=$(realpath "${1:-build}")
here=$(dirname "$(realpath "$0")")
figures="$here/scripts/counter_figures.py"
saved=$(mktemp -d)
trap 'rm -rf "$saved"' EXIT
echo "load before: $(uptime)"

# Each screen's busiest frame and the stress scene against the fill floor (bench/engine/render/
# fill_floor.h), with LP_NUM_THREADS=$1 ("default": unset, the software GL's own choice); with
# "sdl" as $2, the stress scene through SDL_Renderer too.
frames_at_threads() {
  local threads=$1 renderers=ourRenderer run=(env)
  [ "$2" = sdl ] && renderers='(our|sdl)Renderer'
  [ "$threads" = default ] && run+=(-u LP_NUM_THREADS) || run+=(LP_NUM_THREADS="$threads")
  echo; echo "## Each screen's busiest frame, 1920 x 1080, rasteriser threads: $threads"
  "${run[@]}" python3 "$figures" --label \
    --counters=frame_median_ms,frame_p95_ms,frame_max_ms,to_floor,floor_ms,blended_pixels,unblended_pixels \
    --save="$saved/screens-$threads.json" "$build/bench/game/game_bench" --benchmark_filter='ScreenFrameGles'
  echo; echo "## The stress scene (2,000 sprites from 20 pictures, grouped, 1920 x 1080), rasteriser threads: $threads${2:+, and SDL_Renderer beside ours}"
  "${run[@]}" python3 "$figures" \
    --counters=frame_median_ms,to_floor,floor_ms,floor_frame_ms,floor_blended_ns,floor_unblended_ns,pixels_filled \
    --save="$saved/stress-$threads.json" "$build/bench/engine/render/draw_pass_bench" \
    --benchmark_filter="$renderers/grouped:1"
}
frames_at_threads 3
frames_at_threads default sdl
echo "default rasteriser threads: the software GL's own (one a processor: $(nproc))" | tee "$saved/threads.txt"

echo; echo "## The jigsaw's completion (burst and fade), car 1, 90 frames from the last snap"
python3 "$figures" --counters=frame_median_ms,frame_p95_ms,frame_max_ms,pixels_per_frame --save="$saved/completion.json" \
  "$build/bench/engine/render/jigsaw_screen_bench" --benchmark_filter='^completion'

echo; echo "## One frame of 10,000 animated sprites' logic"
python3 "$figures" --save="$saved/sprites.json" \
  "$build/bench/engine/core/core_bench" --benchmark_filter='BM_FrameOfMovingSprites/10000'

echo; echo "## The first frame of every screen after a change, 1920 x 1080, ms, rasteriser threads: 3"
LP_NUM_THREADS=3 python3 "$here/scripts/first_frames.py" "$build" --save="$saved/first_frames.json"

echo; echo "## The window under Xvfb (the idle title with 3 rasteriser threads, shown and minimised)"
LP_NUM_THREADS=3 "$here/scripts/idle_title_cpu.sh" "$build" 10 | tee "$saved/idle.txt"
"$here/scripts/launch_cold.sh" "$build" 5 | tee "$saved/launch.txt"

echo; echo "## Memory over the demo's chain (car 1, 1365 x 768, shots taken)"
"$here/scripts/demo_memory.sh" "$build" | tee "$saved/memory.txt"

echo; echo "## The demo headless"
"$here/scripts/demo_speed.sh" "$build" 3 | tee "$saved/speed.txt"

echo; echo "load after: $(uptime)"
echo; echo "## The figures against their goals"
python3 "$here/scripts/figures_summary.py" "$saved"
