#!/usr/bin/env bash
# Bore solves of orifices with flange taps (1998 coefficient), side by side in
# one run: deprimo-calc --batch as a whole process (JSON Lines in, --columns
# out) against the Python library fluids' differential_pressure_meter_solver
# on the same cases. Prints the time per case of each and the ratio; exits 1
# when the calculator is not at least 4 times faster per case.
# CALC names the calculator (default: BUILD_DIR/bin/deprimo-calc); CASES
# changes the number of cases.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
calc="${CALC:-${BUILD_DIR:-$root/build-bench}/bin/deprimo-calc}"
cases="${CASES:-100000}"
# fluids comes from the Debian package, so the system's interpreter runs it.
python=/usr/bin/python3

if ! "$python" -c 'import fluids' 2>/dev/null; then
  echo "installing python3-fluids"
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -q python3-fluids >/dev/null
  else sudo apt-get install -y -q python3-fluids >/dev/null; fi
fi

"$python" - "$calc" "$cases" <<'EOF'
import json, math, os, random, statistics, subprocess, sys, tempfile, time
import fluids

calc, n = sys.argv[1], int(sys.argv[2])
rng = random.Random(20240611)

# Liquid cases: the normal flow is the full-scale flow, so that both size the
# bore with the coefficient at one Reynolds number; the upstream pressure of
# fluids is high enough that its expansibility is 1 to a few parts per million.
cases = []
for i in range(n):
    D = rng.uniform(50, 500)            # mm
    beta = rng.uniform(0.25, 0.7)
    rho = rng.uniform(600, 1200)        # kg/m3
    mu = rng.uniform(0.3, 5)            # cP
    dp = rng.uniform(5000, 50000)       # Pa
    d = beta * D / 1000
    m = 0.605 / math.sqrt(1 - beta**4) * math.pi / 4 * d * d * math.sqrt(2 * dp * rho) * 3600  # kg/h
    m = float(f"{m:.6g}")
    cases.append((float(f"{D:.5g}"), float(f"{rho:.5g}"), float(f"{mu:.4g}"), float(f"{dp:.5g}"), m))

columns = "boreDiam20,dischargeCoefficient"
with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "cases.jsonl")
    with open(path, "w") as f:
        for D, rho, mu, dp, m in cases:
            f.write(json.dumps({"direction": 1, "fluidState": 1, "flowKind": 2, "elementType": 21,
                                "drainVentMode": 1, "pipeDiam20": D, "massFlowNor": m, "massFlowFE": m,
                                "dpDesign": dp, "flowDensity": rho, "flowViscosity": mu,
                                "flowTemperature": 20, "refTemperature": 20}, separators=(",", ":")) + "\n")
    out = os.path.join(tmp, "answers.jsonl")
    runs = []
    for _ in range(3):
        with open(path) as fin, open(out, "w") as fout:
            t0 = time.perf_counter()
            status = subprocess.run([calc, "--batch", "--columns", columns], stdin=fin, stdout=fout).returncode
            runs.append(time.perf_counter() - t0)
        if status != 0:
            sys.exit(f"deprimo-calc exited with status {status}")
    with open(out) as f:
        bores = [json.loads(line)["case"]["boreDiam20"] for line in f]

t0 = time.perf_counter()
fluid_bores = []
P1 = 1e9
for D, rho, mu, dp, m in cases:
    d2 = fluids.differential_pressure_meter_solver(D=D / 1000, rho=rho, mu=mu / 1000, k=1.4, P1=P1, P2=P1 - dp,
                                                   m=m / 3600, meter_type="ISO 5167 orifice", taps="flange")
    fluid_bores.append(d2 * 1000)
fluids_time = time.perf_counter() - t0

calc_case = statistics.median(runs) / n * 1e6
fluids_case = fluids_time / n * 1e6
ratio = fluids_case / calc_case
# Below Re_D 3700 fluids adds low-Reynolds terms of its own to the equation
# (outside the standard's range, which starts at 5000); compare where both
# use the standard's equation alone.
def reynolds(D, mu, m):
    return 4 * (m / 3600) / (math.pi * D / 1000 * mu / 1000)
worst = max(abs(a - b) / b for a, b, (D, rho, mu, dp, m) in zip(bores, fluid_bores, cases) if reynolds(D, mu, m) >= 5000)
print(f"== {n} bore solves, orifice with flange taps, liquid")
print(f"  deprimo-calc --batch --columns {columns}: {calc_case:8.2f} us per case (median of 3 whole runs)")
print(f"  fluids differential_pressure_meter_solver: {fluids_case:8.2f} us per case")
print(f"  ratio {ratio:.1f} (at least 4)  {'ok' if ratio >= 4 else 'UNDER'}")
print(f"  largest relative difference of the bores, Re_D from 5000: {worst:.2e}")
sys.exit(0 if ratio >= 4 else 1)
EOF
