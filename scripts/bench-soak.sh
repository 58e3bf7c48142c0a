#!/usr/bin/env bash
# Runs lumaris-bench --platform x11 many times on Xvfb (MIT-SHM on, depths 24 and 30 in turn), with
# core files on, and counts the runs by how they ended. A run that dies by a signal keeps its core
# and its standard error in the work folder, and gdb's backtrace of the core is printed; a run that
# ends with another status than 0 keeps its standard error.
# Usage: scripts/bench-soak.sh BENCH RUNS [WORK_DIR] [-- BENCH_OPTIONS...]
#   BENCH     the lumaris-bench executable (of any build, the sanitizer build's too)
#   RUNS      runs per depth
#   WORK_DIR  where cores and the logs of failed runs are kept (default: a new temporary folder)
# Not a test: a long run to bring out a rare failure. Exits 1 when any run died by a signal.
set -uo pipefail
bench=$(readlink -f "$1")
runs=$2
work=${3:-$(mktemp -d -t lumaris-soak.XXXXXX)}
shift $(($# < 3 ? $# : 3))
[ "${1:-}" = "--" ] && shift
options=("$@")

mkdir -p "$work"
ulimit -c unlimited
# Cores of this script's runs land in the work folder as core.PID, when the system lets a process
# choose (a core_pattern that is a plain name, relative to the current folder).
cd "$work" || exit 2

# A display number no other X server holds, in either of the two places a client may reach it
# (the socket file, or the abstract socket of /proc/net/unix): -displayfd looks only at the lock
# files, which a server in another mount namespace does not share, and a client then reaches the
# other server, or none once it is gone.
free_display() {
  local n
  for ((n = 400 + RANDOM % 400; ; n = n + 1)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
    echo "$n"
    return
  done
}

declare -A ended
signalled=0
for depth in 24 30; do
  number=$(free_display)
  rm -f "$work/display" && mkfifo "$work/display"
  Xvfb ":$number" -displayfd 3 -screen 0 1024x768x"$depth" -nolisten tcp 3>"$work/display" \
    >"$work/xvfb-$depth.log" 2>&1 &
  xvfb=$!
  read -r -t 10 number <"$work/display" || { echo "Xvfb at depth $depth did not start" >&2; exit 2; }
  if grep -q "server already running" "$work/xvfb-$depth.log"; then
    echo "another X server holds :$number" >&2
    kill "$xvfb"
    exit 2
  fi
  for ((run = 1; run <= runs; ++run)); do
    log="$work/run-$depth-$run.err"
    DISPLAY=:$number "$bench" --platform x11 "${options[@]}" >/dev/null 2>"$log" &
    pid=$!
    wait "$pid"
    status=$?
    key="depth $depth status $status"
    ended[$key]=$((${ended[$key]:-0} + 1))
    if ((status > 128)); then
      signalled=$((signalled + 1))
      echo "run $run at depth $depth: signal $((status - 128)), standard error in $log" >&2
      sed 's/^/  | /' "$log" >&2
      for core in core core."$pid"; do
        [ -f "$core" ] || continue
        mv "$core" "core-$depth-$run"
        gdb -batch -ex "thread apply all bt 30" "$bench" "core-$depth-$run" >"bt-$depth-$run.txt" 2>&1
        echo "  backtrace: $work/bt-$depth-$run.txt" >&2
      done
    elif ((status != 0)); then
      echo "run $run at depth $depth: status $status, standard error in $log" >&2
    else
      rm -f "$log"
    fi
  done
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
done
for key in "${!ended[@]}"; do echo "$key: ${ended[$key]} run(s)"; done | sort
echo "runs that died by a signal: $signalled"
[ "$signalled" -eq 0 ]
