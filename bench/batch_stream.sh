#!/usr/bin/env bash
# deprimo-calc --batch as a stream: the first answer comes back while the
# input is still open, and a batch of 1 000 000 lines stays under 64 MB of
# resident memory. Exits 1 when either fails.
# CALC names the calculator (default: BUILD_DIR/bin/deprimo-calc); LINES
# changes the size of the batch.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
calc="${CALC:-${BUILD_DIR:-$root/build-bench}/bin/deprimo-calc}"
lines="${LINES:-1000000}"
budget_kb=$((64 * 1024))
status=0

# Gas bores on flange taps; flow and tag change on every line so that no line
# repeats the one before.
generate() {
  python3 - "$1" <<'EOF'
import sys
n = int(sys.argv[1])
head = ('{"language":2,"unitSystem":1,"direction":1,"fluidState":2,"flowKind":1,"pressureBasis":1,'
        '"elementType":21,"drainVentMode":2,"pipeDiam20":202.74,"pipeExpansion":1.12e-05,'
        '"elementExpansion":1.6e-05,"atmosphericPressure":101.325,"volFlowMin":5000,')
tail = ('"dpDesign":25000,"flowTemperature":15,"flowPressure":4000,"refTemperature":20,'
        '"refPressure":101.325,"refDensityGas":0.7758,"zFlow":0.92,"zRef":0.998,'
        '"isentropicExponent":1.3,"flowViscosity":0.0108,')
out = sys.stdout
block = []
for i in range(n):
    nor = 15000 + (i % 5000)
    block.append(f'{head}"volFlowNor":{nor},"volFlowMax":{nor + 3000},"volFlowFE":{nor + 5000},'
                 f'{tail}"tagText":"FE-{i % 1000000:06d}"}}\n')
    if len(block) == 4096:
        out.write(''.join(block))
        block.clear()
out.write(''.join(block))
EOF
}

echo "== first answer while the input stays open"
# The line goes in through a pipe that stays open until the answer is read.
coproc CALC_PROC { "$calc" --batch; }
start=$(date +%s%N)
generate 1 >&"${CALC_PROC[1]}"
if IFS= read -r -t 10 answer <&"${CALC_PROC[0]}"; then
  ms=$((($(date +%s%N) - start) / 1000000))
  if [[ "$answer" == '{"case":'* ]]; then
    echo "  first answer after ${ms} ms, input still open: ok"
  else
    echo "  first answer is not a result: ${answer:0:200}"
    status=1
  fi
else
  echo "  no answer within 10 s while the input was open: FAIL"
  status=1
fi
exec {CALC_PROC[1]}>&-
wait "$CALC_PROC_PID" || true

echo "== memory of a batch of $lines lines"
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
answers=$(generate "$lines" | /usr/bin/time -v -o "$report" "$calc" --batch | wc -l)
rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")
wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$report")
echo "  answers: $answers of $lines; wall $wall"
if [ "$answers" -ne "$lines" ]; then
  echo "  answers missing: FAIL"
  status=1
fi
verdict=ok
[ "$rss" -lt "$budget_kb" ] || { verdict=OVER; status=1; }
printf "  %-48s %6d kB  (budget %d kB)  %s\n" batchStreamMaxRSS "$rss" "$budget_kb" "$verdict"
exit "$status"
