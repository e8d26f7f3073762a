#!/usr/bin/env bash
# One windowed bot run under Xvfb with Mesa's software renderer, ended after a given time with
# SIGTERM so the game prints its own report (--report); the resident and proportional set sizes
# are sampled every minute beside it. Not part of ./test.
#
#   bench/windowed_run.sh [--size 540x960] [--seconds 120] [--threads N] [--bin build/release/bin/lanewild]
#                         [--assets DIR] [--out DIR]
# --assets gives the game another assets folder, to compare a build of another version.
# LP_NUM_THREADS is left to Mesa unless --threads is given.
set -euo pipefail
size=540x960 seconds=120 threads="" bin="" out="" assets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --assets) assets=(--assets "$2"); shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${bin:-$here/build/release/bin/lanewild}
out=${out:-$(mktemp -d /tmp/lanewild-windowed-XXXXXX)}
mkdir -p "$out/data"
w=${size%x*} h=${size#*x}
# A screen larger than the window, so the window keeps its size.
screen="$((w + 200))x$((h + 200))x24"
env_threads=()
[ -n "$threads" ] && env_threads=(LP_NUM_THREADS="$threads")

env "${env_threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 $screen" \
  "$bin" --window "$size" --autoplay --report --data-dir "$out/data" --seed 7 "${assets[@]}" \
  > "$out/report.txt" 2> "$out/log.txt" &
runner=$!
# The game itself, below xvfb-run's shell.
pid=""
for _ in $(seq 1 100); do
  # The game itself, not xvfb-run's shell (which carries the same arguments).
  for p in $(pgrep -f -- "--data-dir $out/data" || true); do
    if [ "$(readlink -f "/proc/$p/exe" 2> /dev/null)" = "$(readlink -f "$bin")" ]; then pid=$p; fi
  done
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "the game did not start" >&2; exit 1; }
echo "minute resident_MB proportional_MB" > "$out/memory.txt"
start=$(date +%s)
next=60
while kill -0 "$pid" 2> /dev/null; do
  now=$(($(date +%s) - start))
  if [ "$now" -ge "$seconds" ]; then break; fi
  if [ "$now" -ge "$next" ]; then
    awk -v m=$((now / 60)) '/^Rss:/ {r=$2} /^Pss:/ {p=$2} END {printf "%d %.1f %.1f\n", m, r/1024, p/1024}' \
      "/proc/$pid/smaps_rollup" >> "$out/memory.txt" || true
    next=$((next + 60))
  fi
  sleep 1
done
# Processor time the game's threads used, the main thread apart from the rasterizer's: on a shared
# machine it moves less than the wall-clock frame times do.
tick=$(getconf CLK_TCK)
: > "$out/cpu.txt"
for t in /proc/"$pid"/task/*; do
  [ -r "$t/stat" ] || continue
  # comm may hold blanks: the fields after the closing parenthesis start with the state.
  rest=$(sed 's/^.*) //' "$t/stat" 2> /dev/null) || continue
  comm=$(tr " " _ < "$t/comm" 2> /dev/null) || continue
  echo "$(basename "$t") $comm $rest" >> "$out/cpu.txt"
done
kill -TERM "$pid" 2> /dev/null || true
wait "$runner" || true
echo "== $size for ${seconds}s${threads:+, $threads rasterizer threads} ($out)"
sed -n '/^run report/,$p' "$out/report.txt"
frames=$(awk '/^  frames:/ {print $2}' "$out/report.txt")
# Fields: thread id, name, then stat from the state on: utime and stime are stat fields 14 and 15.
awk -v pid="$pid" -v tick="$tick" -v frames="${frames:-0}" '
  { s = ($14 + $15) / tick; if ($1 == pid) main += s; else if ($2 ~ /^llvmpipe/) raster += s; else other += s }
  END { printf "processor seconds: main thread %.1f, rasterizer %.1f, other threads %.1f\n", main, raster, other
        if (frames > 0) printf "processor ms a frame: main thread %.2f, rasterizer %.2f\n", 1000 * main / frames, 1000 * raster / frames }' \
  "$out/cpu.txt"
cat "$out/memory.txt"
