#!/usr/bin/env bash
# The bash completion of kvalon-cli: what it offers after each kind of
# command line, and that every unit name kvalon-cli lists is among the
# names it offers for that screen.
# Usage: completion.sh path/to/completion path/to/kvalon-cli
set -uo pipefail
export LC_ALL=C.UTF-8
# shellcheck source=/dev/null
source "$1"
cli=$2
failed=0 passed=0

# Completes the words (the last one is the word being completed) and gives
# the offered words, one per line.
offered() {
  COMP_WORDS=(kvalon-cli "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _kvalon_cli
  printf '%s\n' "${COMPREPLY[@]}"
}

# expect "WORDS..." "OFFERED (blank-separated; a _ stands for a blank)"
expect() {
  local -a words
  read -r -a words <<< "$1"
  [[ $1 == *" " ]] && words+=("")
  local got want
  got=$(offered "${words[@]//_/ }" | tr ' ' _ | tr '\n' ' ' | sed 's/ $//')
  want=$2
  if [[ $got == "$want" ]]; then
    passed=$((passed + 1))
  else
    echo "FAIL: kvalon-cli $1<TAB>: offered '$got', expected '$want'" >&2
    failed=$((failed + 1))
  fi
}

expect " " "convert show eval calc units"
expect "--se" "--settings"
expect "--settings save.ft sh" "show"
expect "convert pres" "pressure"
expect "convert П" "Площадь Плотность"
expect "convert pressure 2 мм" "мм.рт.ст. ммВС мм_рт._ст. мм_вод._ст."
expect "convert pressure 2 KP" "kPa"
expect "convert pressure 2 bar mm" "mmHg mmH2O"
expect "convert pressure 2 bar мм" "мм.рт.ст. ммВС мм_рт._ст. мм_вод._ст."
expect "convert 2 deg" "degC degF degRa degRe deg degree"
expect "convert 2 гр" "градус_Цельсия градус_Фаренгейта градус_Кельвина градус_Ранкина градус_Реомюра градус град_(гон) град"
expect "convert 2 \"гра" "градус_Цельсия градус_Фаренгейта градус_Кельвина градус_Ранкина градус_Реомюра градус град_(гон) град"
expect "convert 2 kW M" "MW"
expect "convert 2 kW М" "МВт"
expect "convert 1 lbf" "lbf lbf*ft lbf*in lbf·ft lbf·in"
expect "convert Объёмный_расход 1 g" "gpm gal/min"
expect "units kinematic-v" "kinematic-viscosity"
expect "convert 2 градус\\_Цельсия deg" "degC degF degRa degRe"
expect "convert area 1 кв" "квадратный_миллиметр квадратный_сантиметр квадратный_метр квадратный_километр"
expect "convert area 1 ha к" "квадратный_миллиметр квадратный_сантиметр квадратный_метр квадратный_километр км2 км²"
expect "convert pressure 2 bar mmHg " ""
expect "convert pressure 2 гП" "гПа"
expect "convert 2 кгс/с" "кгс/см2 кгс/см²"
expect "convert 2 кДж/" "кДж/час кДж/ч"
expect "show Т" "Температура"
expect "units p" "pressure power"
expect "show power " ""
expect "calc 1 C" "CE"
expect "eval " ""
expect "convert 2 --js" "--json"
expect "convert 2 --fa" "--factors=exact --factors=table"
expect "--factors " "exact table"
expect "--factors table convert " "pressure temperature area power length mass volume volume-flow \
mass-flow speed force torque energy density dynamic-viscosity kinematic-viscosity angle Давление \
Температура Площадь Мощность Длина Масса Объём Объёмный_расход Массовый_расход Скорость Сила \
Момент_силы Энергия,_работа,_теплота Плотность Динамическая_вязкость Кинематическая_вязкость Угол"
expect "--factors=table show p" "pressure power"
expect "--la" "--lang=ru --lang=en"
expect "--lang " "ru en"
expect "--lang r" "ru"
expect "--lang en sh" "show"
expect "--lang=ru convert pressure 2 bar mm" "mmHg mmH2O"
expect "units --lang ru p" "pressure power"

# Every name `kvalon-cli units` lists (SCREEN<TAB>INDEX<TAB>NAME<TAB>OTHER
# NAMES lines, the other names comma-separated) is offered for its screen.
while IFS=$'\t' read -r screen index name others; do
  [[ $index =~ ^[0-9]+$ ]] || continue
  offers=$(offered convert "$screen" 1 "")
  names=("$name")
  IFS=',' read -r -a more <<< "${others:-}"
  for other in "${more[@]}"; do names+=("${other# }"); done
  for name in "${names[@]}"; do
    if grep -qxF -- "$name" <<< "$offers"; then
      passed=$((passed + 1))
    else
      echo "FAIL: $screen unit '$name' is not offered" >&2
      failed=$((failed + 1))
    fi
  done
done < <("$cli" units)

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
