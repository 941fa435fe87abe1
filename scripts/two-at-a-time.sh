# shellcheck shell=bash
# Runs test programs two at a time and shows each log whole, in order, at
# the end (sourced, not run; by build-arm64.sh, build-wasm.sh and
# tests/wine/core-under-wine.sh).
#
#   two_at_a_time COUNT
#
# runs `run_job N` for the jobs 0 to COUNT-1, two at once, each in a subshell
# with its output kept in a log of its own. Then, job by job: "== TITLE"
# (`job_title N`; once for jobs in a row with the same title), the log, and
# for a job that failed "FAILED: TITLE" on the error output. Returns 1 when a
# job failed. The sourcing script defines run_job and job_title.
two_at_a_time() {
  local count=$1 job running=0 status=0 title shown=
  two_at_a_time_logs=$(mktemp -d)
  trap 'rm -rf "$two_at_a_time_logs"' EXIT
  for ((job = 0; job < count; job++)); do
    if ((running == 2)); then
      wait -n || true
      running=$((running - 1))
    fi
    (set -o pipefail; run_job "$job") >"$two_at_a_time_logs/$job.log" 2>&1 ||
      touch "$two_at_a_time_logs/$job.failed" &
    running=$((running + 1))
  done
  wait
  for ((job = 0; job < count; job++)); do
    title=$(job_title "$job")
    [ "$title" = "$shown" ] || echo "== $title"
    shown=$title
    cat "$two_at_a_time_logs/$job.log"
    if [ -e "$two_at_a_time_logs/$job.failed" ]; then
      echo "FAILED: $title" >&2
      status=1
    fi
  done
  return $status
}
