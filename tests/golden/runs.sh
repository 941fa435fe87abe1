#!/usr/bin/env bash
# Prints, for a broad table of kvalon-cli runs, each command line, its exit
# status, its stdout and its stderr, then the bytes (as hex) of the settings
# files two scripted sessions leave. The output is compared with baseline.txt:
# a change that alters a shown digit, a message or a saved byte shows up as a
# difference. Usage: runs.sh path/to/kvalon-cli
# With KVALON_RUNS_FACTORS=table (or exact), every convert and show runs
# with --factors=table (or exact); the command lines are printed as given.
# With KVALON_RUNS_JOBS=N, up to N runs that touch no settings file go at
# once (for a slow program, such as kvalon-cli.exe under Wine); a run with
# --settings waits for all before it and runs alone; the output is the same.
set -uo pipefail
cli=$(readlink -f "$1")
jobs=${KVALON_RUNS_JOBS:-1}
factors=${KVALON_RUNS_FACTORS:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/runs"
cd "$work"
export LC_ALL=C.UTF-8

started=0  # runs started
printed=0  # runs printed
running=0  # runs under way in the background
declare -a commands

execute() {  # run number $1: the program with the rest as its arguments
  local id=$1
  shift
  "$cli" "$@" >"$work/runs/$id.out" 2>"$work/runs/$id.err"
  echo $? >"$work/runs/$id.status"
}

# Waits for the runs under way, then prints every run not yet printed, in
# the order they were started. (Few processes per run: under Wine the runs
# are quick enough for forks to count.)
flush() {
  wait
  running=0
  local status
  while [ "$printed" -lt "$started" ]; do
    printed=$((printed + 1))
    printf '%s\n' "${commands[$printed]}"
    read -r status <"$work/runs/$printed.status"
    printf 'status %d\n' "$status"
    awk -v out="$work/runs/$printed.out" '{ print (FILENAME == out ? "  out: " : "  err: ") $0 }' \
      "$work/runs/$printed.out" "$work/runs/$printed.err"
  done
}

run() {
  local arg alone=0
  for arg in "$@"; do [[ $arg == --settings* ]] && alone=1; done
  [ "$jobs" -le 1 ] || [ "$alone" = 1 ] && flush
  started=$((started + 1))
  local line
  printf -v line ' [%s]' "$@"
  commands[$started]="\$ kvalon-cli$line"
  if [ -n "$factors" ] && { [ "$1" = convert ] || [ "$1" = show ]; }; then
    set -- "$@" "--factors=$factors"
  fi
  if [ "$jobs" -le 1 ] || [ "$alone" = 1 ]; then
    execute "$started" "$@"
    flush
    return
  fi
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  execute "$started" "$@" &
  running=$((running + 1))
}

hexdump_file() {  # the bytes of $1, sixteen per line, or "missing"
  flush
  printf -- '--- %s\n' "$2"
  if [ -e "$1" ]; then od -An -tx1 -v "$1"; else echo missing; fi
}

run --version
run units
for screen in pressure temperature area power; do run units "$screen"; done

# Every unit of every screen, several values.
declare -A count=([pressure]=12 [temperature]=5 [area]=6 [power]=12)
for screen in pressure temperature area power; do
  for ((unit = 0; unit < ${count[$screen]}; unit++)); do
    for value in 2 -40 0.3 1e-5 123456789.123 0 36.6 999999999999999 .5; do
      run convert "$screen" "$value" "$unit"
    done
  done
done
run convert pressure 2 бар --json
run convert temperature -40 "градус Фаренгейта" --json
run convert area 1 "квадратный километр" --json
run convert power 1 Гкал/час --json
run convert Давление 1 атм
run convert Температура 100 "градус Реомюра"
run convert Площадь 5 гектар
run convert Мощность 3 кВт
# Values the field refuses or holds only in part; unknown screens and units.
for value in abc 1,5 - . 1e 2e3x "" " 2"; do run convert pressure "$value" 0; done
run convert pressure 2 furlong
run convert pressure 2 12
run convert nowhere 2 0
run convert pressure 2

# The formula language.
for formula in "1+2*3" "(5 / 9) * (%1 - 32)" "9 / 5 * %1 + 32" "%1 - %2" "2^10" "1/0" "sqrt(2)" \
               "sin(%1)" "1 +" "(1" "abc(1)" "%3" "0.1+0.2" "10 % 3" "-%1" "1e308*10"; do
  run eval "$formula" 98.6 4
done
run eval "sin(%1)" 90 --degrees
run eval "cos(%1)" 60 --degrees
run eval "%1" -2.5

# The calculator.
run calc 1 2 + 3 = --trace
run calc 1 / 3 = --trace
run calc 1 / 0 = --trace
run calc 2 . 5 "*" 4 = CE 7 - 9 = --trace
run calc 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 "*" 9 = --trace
run calc 0 . 1 + 0 . 2 =
run calc 5 - = = =
run calc 7 / 2 = "*" 2 = --trace
run calc 1 / 0 = 5 + 1 = --trace

# show on a prepared settings file, and the file afterwards.
printf '[savedate]\r\nDATA=2.5\r\n[savt]\r\nDATA=6\r\n[foreign]\r\nkey=kept\r\n[savedate1]\r\nDATA=36.6\r\n[savt1]\r\nDATA=1\r\n[savedate3]\r\nDATA=1e-5\r\n[savt3]\r\nDATA=4\r\n[savedate4]\r\nDATA=abc\r\n[savt4]\r\nDATA=7\r\n' >prepared.ft
for screen in pressure temperature area power; do
  run show "$screen" --settings prepared.ft
  run show "$screen" --settings prepared.ft --json
done
hexdump_file prepared.ft "prepared file after show"

# A scripted session: conversions on every screen into one new file.
run convert pressure 2.5 3 --settings session.ft
run convert temperature -40 1 --settings session.ft
run convert area 1e-5 2 --settings session.ft
run convert power 1000 5 --settings session.ft
run convert pressure 7 кПа --settings session.ft
run convert pressure abc 0 --settings session.ft
run show pressure --settings session.ft
hexdump_file session.ft "session file"

# The further quantities: their units, each unit at two values, a value by
# name and as JSON, and a session on their tab into a new file.
further=(length mass volume volume-flow mass-flow speed force torque energy density
         dynamic-viscosity kinematic-viscosity angle)
for screen in "${further[@]}"; do
  run units "$screen"
  units=$("$cli" units "$screen" | wc -l)
  for ((unit = 0; unit < units; unit++)); do
    for value in 2.5 -0.001; do run convert "$screen" "$value" "$unit"; done
  done
done
run convert 1 mi km
run convert 1 nmi m
run convert 1 lb kg
run convert 1 gal l
run convert 1 bbl m3
run convert 100 gpm m3/h
run convert 1 kgf N
run convert 1 lbf*ft N*m
run convert 1 kWh kcal
run convert 1 tce Gcal
run convert 1 g/cm3 lb/ft3
run convert 1 cP Pa*s
run convert 1 cSt mm2/s
run convert 1 turn deg
run convert 180 deg rad
run convert 1 m³ л
run convert Объём 1 "галлон США" --json
run convert angle 90 градус --json
run convert 1 t
run convert 1 ton
run convert length 2 kg
run convert 2 M
run convert other 2 0
run show length --settings further.ft
run convert length 3 km --settings further.ft
run convert mass 7 t --settings further.ft
run convert length 4 mm --settings further.ft
run show length --settings further.ft --json
run show mass --settings further.ft
hexdump_file further.ft "further quantities' file"
flush
