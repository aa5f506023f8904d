#!/usr/bin/env bash
# Times the program's start-up to its main window on a private X display with a window manager,
# as a user would see it (bench/README.md, "Start-up"). Each run starts the program with empty
# configuration and data folders and ends it once its main window is mapped; the splash's fixed
# time is taken off. Programs are run in turns, so a busy moment of the machine falls on all of
# them alike.
#
#   bench/startup.sh [-n RUNS] [-d DISPLAY] [-f LOG] BUILD_DIR [LABEL=PROGRAM ...]
#
# BUILD_DIR is an optimised build with -DTARNBY_BUILD_BENCH=ON; its tarnby is timed as "tarnby",
# and a bare Qt main window as "qt-floor". Further programs (an older build of tarnby, say) are
# given as LABEL=PROGRAM. With -f, each tarnby opens LOG and is timed until the log's name shows
# in its caption, which is when the log is read and shown.
set -euo pipefail

runs=20
display=:57
log=
while getopts "n:d:f:" option; do
  case $option in
    n) runs=$OPTARG ;;
    d) display=$OPTARG ;;
    f) log=$(realpath "$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ]; then
  echo "usage: $0 [-n RUNS] [-d DISPLAY] [-f LOG] BUILD_DIR [LABEL=PROGRAM ...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift
watch=$build/bench/startup_watch
splash_ms=$(sed -n 's/^constexpr int splashMilliseconds = \([0-9]*\);/\1/p' \
  "$(dirname "$0")/../src/dialogs/AboutBox.cpp")

labels=(qt-floor tarnby)
programs=("$build/bench/startup_floor" "$build/src/app/tarnby")
for pair in "$@"; do
  labels+=("${pair%%=*}")
  programs+=("${pair#*=}")
done
for program in "$watch" "${programs[@]}"; do
  [ -x "$program" ] || { echo "$0: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if DISPLAY=$display xdpyinfo >/dev/null 2>&1; then
  echo "$0: display $display is already in use; choose another with -d" >&2
  exit 2
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
export QT_QPA_PLATFORM=xcb
# As in a desktop session: Qt otherwise notes on every start that it has no runtime folder.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each; splash ${splash_ms} ms"
# Five rounds, so each program's runs are spread over the whole measure.
rounds=5
per_round=$(( (runs + rounds - 1) / rounds ))
for round in $(seq "$rounds"); do
  for i in "${!labels[@]}"; do
    splash=$splash_ms
    [ "${labels[$i]}" = qt-floor ] && splash=0
    if [ -n "$log" ] && [ "${labels[$i]}" != qt-floor ]; then
      opening=(--title-suffix "$(basename "$log") - Tarnby" -- "${programs[$i]}" "$log")
    else
      opening=(-- "${programs[$i]}")
    fi
    "$watch" --runs "$per_round" --splash-ms "$splash" --label "${labels[$i]}" "${opening[@]}" |
      grep ' run ' | tee -a "$work/runs"
  done
done

# Median and mean per program: the start-up less the splash, the launch to the splash, the CPU.
printf '\n%-10s %5s  %-24s  %-16s  %-20s\n' program runs "start-up ms median/mean" \
  "to splash median" "CPU ms median/mean"
for label in "${labels[@]}"; do
  grep "^$label run" "$work/runs" |
    sed 's/.*splash mapped *\([0-9.-]*\) ms.*less splash *\([0-9.-]*\) ms, CPU *\([0-9.]*\) ms/\2 \1 \3/' \
    >"$work/$label"
  stats() { # column, and whether to give the mean too
    cut -d' ' -f"$1" "$work/$label" | sort -n | awk -v mean="$2" '{ v[NR] = $1; s += $1 }
      END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            if (mean) printf "%7.1f / %7.1f", m, s / NR; else printf "%7.1f", m }'
  }
  to_splash="-"
  [ "$label" = qt-floor ] || to_splash=$(stats 2 "")
  printf '%-10s %5s  %-24s  %-16s  %-20s\n' "$label" "$(wc -l <"$work/$label")" "$(stats 1 1)" \
    "$to_splash" "$(stats 3 1)"
done
