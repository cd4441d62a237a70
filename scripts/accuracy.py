#!/usr/bin/env python3
"""Writes docs/ACCURACY.md: deprimo-calc against independent references on the same inputs.

References: the flow-meter correlations of the Python library fluids, IAPWS-IF97 from the
iapws package, and the natural-gas compression factors printed in ISO 12213-2, Annex C.
Every DEPRIMO number comes from one `deprimo-calc --batch` run per table; nothing on the
page is typed by hand.

    accuracy.py --calc build/bin/deprimo-calc --out docs/ACCURACY.md
"""

import argparse
import json
import math
import subprocess
import sys

import fluids
import fluids.flow_meter as fm
import iapws
from iapws import IAPWS97

# deprimo-calc's internal units: mm, degC, kPa absolute, Pa, kg/h, kg/m3, cP.
LIQUID_DENSITY = 1000.0
LIQUID_VELOCITY = 2.0  # m/s; the viscosity is chosen to give the wanted Re_D


class CalcFailure(Exception):
    pass


def run_batch(calc, cases, table, refusal_ok=None):
    """One deprimo-calc process for the whole table; a line that fails stops the page."""
    text = "".join(json.dumps(c) + "\n" for c in cases)
    try:
        proc = subprocess.run([calc, "--batch", "-"], input=text, capture_output=True,
                              text=True, check=False)
    except OSError as e:
        raise CalcFailure(f"{table}: cannot run {calc}: {e}") from e
    if proc.returncode not in (0, 1):
        raise CalcFailure(f"{table}: deprimo-calc exited with status {proc.returncode}: "
                          f"{proc.stderr.strip()}")
    lines = proc.stdout.splitlines()
    if len(lines) != len(cases):
        raise CalcFailure(f"{table}: {len(cases)} cases sent, {len(lines)} answers read")
    out = []
    for case, line in zip(cases, lines):
        try:
            answer = json.loads(line)
        except json.JSONDecodeError as e:
            raise CalcFailure(f"{table}: deprimo-calc answered what is not JSON ({e}): "
                              f"{line[:200]}\n  input: {json.dumps(case)}") from e
        err = answer.get("error")
        if err is not None:
            if refusal_ok is not None and refusal_ok(err):
                out.append(None)
                continue
            raise CalcFailure(f"{table}: deprimo-calc failed (code {err['code']}): "
                              f"{err['message']}\n  input: {json.dumps(case)}")
        out.append(answer)
    return out


def rel(a, b):
    return (a - b) / b


def pct(x):
    return f"{100.0 * x:+.3g} %"


def g(x, digits=6):
    return f"{x:.{digits}g}"


class Comparison:
    """The cases of one table and the largest difference among them: relative, or in the
    quantity's own unit when `unit` is given (temperatures)."""

    def __init__(self, name, reference, unit=None):
        self.name = name
        self.reference = reference
        self.unit = unit
        self.rows = []  # (inputs text, deprimo, reference, difference, share of U)

    def add(self, where, mine, ref, unc_pct=None):
        d = mine - ref if self.unit else rel(mine, ref)
        share = abs(d) * 100.0 / unc_pct if unc_pct else None
        self.rows.append((where, mine, ref, d, share))

    def diff_text(self, d):
        return f"{d:+.3g} {self.unit}" if self.unit else pct(d)

    def worst(self):
        return max(self.rows, key=lambda r: abs(r[3]))

    def worst_share(self):
        shares = [r for r in self.rows if r[4] is not None]
        return max(shares, key=lambda r: r[4]) if shares else None

    def summary_row(self):
        where, mine, ref, d, _ = self.worst()
        share = self.worst_share()
        share_text = f"{share[4]:.2g}" if share else "–"
        return (f"| {self.name} | {self.reference} | {len(self.rows)} | {self.diff_text(d)} | "
                f"{where} | {g(mine, 7)} | {g(ref, 7)} | {share_text} |")


SUMMARY_HEAD = ("| table | reference | cases | largest difference | where | DEPRIMO | "
                "reference value | largest share of the stated uncertainty |\n"
                "|---|---|---|---|---|---|---|---|")


# ---------------------------------------------------------------- discharge coefficients

def liquid_c_case(element, D, beta, Re):
    """Direction 3 on a liquid: C is evaluated at the Re_D of the normal flow."""
    mass_flow = LIQUID_DENSITY * LIQUID_VELOCITY * math.pi / 4 * (D / 1000) ** 2 * 3600
    viscosity_cp = LIQUID_DENSITY * LIQUID_VELOCITY * D / Re  # mu[cP] = rho v D[mm] / Re
    return {"direction": 3, "fluidState": 1, "flowKind": 2, "pressureBasis": 5,
            "elementType": element, "drainVentMode": 1, "pipeDiam20": D,
            "boreDiam20": round(beta * D, 6), "pipeExpansion": 0, "elementExpansion": 0,
            "flowTemperature": 20, "massFlowNor": mass_flow, "massFlowFE": mass_flow,
            "flowDensity": LIQUID_DENSITY, "refDensityLiquid": LIQUID_DENSITY,
            "flowViscosity": viscosity_cp}


def reference_flow(D_m, Re):
    """The mass flow (kg/s) that gives fluids' own Re_D = Re for rho 1000 and mu 1e-3."""
    return Re * math.pi * D_m * 1e-3 / 4


# Uncertainty of C in %, as the standard states it for the equation.
def unc_rhg(beta, D):
    u = 0.7 - beta if beta < 0.2 else (0.5 if beta <= 0.6 else 1.667 * beta - 0.5)
    if D < 71.12:
        u += 0.9 * (0.75 - beta) * (2.8 - D / 25.4)
    return u


def unc_stolz(beta, D):
    return max(beta, 0.6)


def unc_isa(beta, D):
    return 0.8 if beta <= 0.6 else 2 * beta - 0.4


ORIFICE_RE = [5e3, 1e4, 2e4, 5e4, 1e5, 3e5, 1e6, 3e6, 1e7, 3e7, 1e8]
ORIFICE_D = [50, 60, 71, 71.12, 100, 150, 300, 600, 1000]


def rhg_grid(taps):
    for beta in [0.1, 0.2, 0.3, 0.4, 0.5, 0.56, 0.6, 0.65, 0.7, 0.75]:
        for D in ORIFICE_D:
            if beta * D < 12.5:
                continue
            for Re in ORIFICE_RE:
                low = 5000 if beta <= 0.56 else 16000 * beta ** 2
                if taps == "flange":
                    low = max(5000, 170 * beta ** 2 * D)
                if Re >= low:
                    yield D, beta, Re


def stolz_grid(taps):
    betas = [0.23, 0.3, 0.4, 0.45, 0.5, 0.6, 0.7, 0.75, 0.8] if taps == "corner" else \
        [0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75]
    for beta in betas:
        for D in [50, 58, 59, 100, 150, 300, 600, 1000]:
            if beta * D < 12.5:
                continue
            for Re in ORIFICE_RE:
                if taps == "corner":
                    low = 5000 if beta <= 0.45 else 10000
                else:
                    low = 1260 * beta ** 2 * D
                if Re >= low:
                    yield D, beta, Re


def nozzle_grid(betas, Ds, re_range, min_bore=0.0):
    for beta in betas:
        for D in Ds:
            if beta * D < min_bore:
                continue
            lo, hi = re_range(beta)
            for Re in sorted({lo, 2 * lo, 5 * lo, 1e5, 2e5, 5e5, 1e6, 2e6, 5e6, 1e7, hi}):
                if lo <= Re <= hi:
                    yield D, beta, Re


def coefficient_tables(calc):
    """Each entry: (Comparison, element code, grid, reference C(D_m, d_m, m, Re), U(beta, D))."""
    def rhg(taps):
        return lambda D, d, m, Re: fm.C_Reader_Harris_Gallagher(D, d, 1000.0, 1e-3, m, taps=taps)

    def miller(taps):
        return lambda D, d, m, Re: fm.C_Miller_1996(D, d, 1000.0, 1e-3, m,
                                                     subtype=fm.MILLER_ORIFICE, taps=taps)

    isa = lambda D, d, m, Re: fm.C_ISA_1932_nozzle(D, d, 1000.0, 1e-3, m)
    lrn = lambda D, d, m, Re: fm.C_long_radius_nozzle(D, d, 1000.0, 1e-3, m)
    vn = lambda D, d, m, Re: fm.C_venturi_nozzle(D, d)

    def const(value):
        return lambda D, d, m, Re: value

    families = [
        ("Orifice ISO 5167 (1998), corner taps", 22, list(rhg_grid("corner")), rhg("corner"),
         "C_Reader_Harris_Gallagher(taps='corner')", unc_rhg),
        ("Orifice ISO 5167 (1998), flange taps", 21, list(rhg_grid("flange")), rhg("flange"),
         "C_Reader_Harris_Gallagher(taps='flange')", unc_rhg),
        ("Orifice ISO 5167 (1998), D and D/2 taps", 23, list(rhg_grid("D")), rhg("D"),
         "C_Reader_Harris_Gallagher(taps='D')", unc_rhg),
        ("Orifice ISO 5167 (1991), corner taps", 2, list(stolz_grid("corner")), miller("corner"),
         "C_Miller_1996(orifice, corner)", unc_stolz),
        ("Orifice ISO 5167 (1991), flange taps", 1, list(stolz_grid("flange")), miller("flange"),
         "C_Miller_1996(orifice, flange)", unc_stolz),
        ("Orifice ISO 5167 (1991), D and D/2 taps", 3, list(stolz_grid("D")),
         miller(fm.ORIFICE_D_AND_D_2_TAPS), "C_Miller_1996(orifice, D and D/2)", unc_stolz),
        ("ISA 1932 nozzle", 14,
         list(nozzle_grid([0.3, 0.35, 0.44, 0.5, 0.6, 0.7, 0.75, 0.8], [50, 100, 250, 500],
                          lambda b: (7e4 if b < 0.44 else 2e4, 1e7))),
         isa, "C_ISA_1932_nozzle", unc_isa),
        ("Long-radius nozzle", 15,
         list(nozzle_grid([0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8], [50, 100, 250, 630],
                          lambda b: (1e4, 1e7))),
         lrn, "C_long_radius_nozzle", lambda b, D: 2.0),
        ("Venturi nozzle", 16,
         list(nozzle_grid([0.316, 0.4, 0.5, 0.6, 0.7, 0.775], [65, 100, 250, 500],
                          lambda b: (1.5e5, 2e6), min_bore=50)),
         vn, "C_venturi_nozzle", lambda b, D: 1.2 + 1.5 * b ** 4),
        ("Classical Venturi, as-cast convergent", 17,
         list(nozzle_grid([0.3, 0.4, 0.5, 0.6, 0.7, 0.75], [100, 300, 800],
                          lambda b: (2e5, 2e6))),
         const(fm.AS_CAST_VENTURI_TUBE_C), "AS_CAST_VENTURI_TUBE_C", lambda b, D: 0.7),
        ("Classical Venturi, machined convergent", 18,
         list(nozzle_grid([0.4, 0.5, 0.6, 0.7, 0.75], [50, 100, 250],
                          lambda b: (2e5, 1e6))),
         const(fm.MACHINED_CONVERGENT_VENTURI_TUBE_C), "MACHINED_CONVERGENT_VENTURI_TUBE_C",
         lambda b, D: 1.0),
        ("Classical Venturi, rough-welded convergent", 19,
         list(nozzle_grid([0.4, 0.5, 0.6, 0.7], [200, 500, 1200], lambda b: (2e5, 2e6))),
         const(fm.ROUGH_WELDED_CONVERGENT_VENTURI_TUBE_C),
         "ROUGH_WELDED_CONVERGENT_VENTURI_TUBE_C", lambda b, D: 1.5),
    ]
    # Where the reference's transcription departs from the printed standard, a second row
    # shows the comparison with that one constant put right.
    amended = {
        # The D and D/2 line subtracts 0.01584 where ISO 5167 (1991) has 0.0337·L₂′·β³.
        3: ("with β³ restored in its L₂′ term",
            lambda c, beta: c + 0.01584 - 0.01584 * beta ** 3),
        # 0.198 where ISO 5167 prints 0.9858 − 0.196·β⁴·⁵.
        16: ("with 0.196 for its β⁴·⁵ constant", lambda c, beta: c + 0.002 * beta ** 4.5),
    }
    tables = []
    for name, element, grid, ref, ref_name, unc in families:
        cases = [liquid_c_case(element, D, beta, Re) for D, beta, Re in grid]
        answers = run_batch(calc, cases, name)
        cmp = Comparison(name, f"`{ref_name}`")
        cmp.element = element
        fixed = None
        if element in amended:
            fixed = Comparison(name, f"`{ref_name}` {amended[element][0]}")
            fixed.element = element
        for answer in answers:
            c = answer["case"]
            D, beta, Re = c["pipeDiamFlow"], c["beta"], c["reynoldsEval"]
            D_m = D / 1000
            ref_c = ref(D_m, beta * D_m, reference_flow(D_m, Re), Re)
            where = f"β {beta:.4g}, D {D:g} mm, Re_D {Re:.3g}"
            mine = answer["results"]["dischargeCoefficient"]
            cmp.add(where, mine, ref_c, unc(beta, D))
            if fixed:
                fixed.add(where, mine, amended[element][1](ref_c, beta), unc(beta, D))
        tables.append(cmp)
        if fixed:
            tables.append(fixed)
    return tables


# ---------------------------------------------------------------- expansibility

P1_KPA = 1000.0
TAU_PAIRS = [(0.99, 0.95), (0.9, 0.85), (0.8, 0.75)]  # p2/p1 of the normal and full-scale Δp
KAPPAS = [1.2, 1.3, 1.4, 1.66]


def gas_eps_case(element, D, beta, kappa, tau_nor, tau_fe):
    return {"direction": 2, "fluidState": 2, "flowKind": 2, "pressureBasis": 1,
            "elementType": element, "drainVentMode": 1, "pipeDiam20": D,
            "boreDiam20": round(beta * D, 6), "pipeExpansion": 0, "elementExpansion": 0,
            "flowTemperature": 20, "flowPressure": P1_KPA,
            "dpDesign": (1 - tau_nor) * P1_KPA * 1000, "dpFE": (1 - tau_fe) * P1_KPA * 1000,
            "refDensityGas": 1.293, "zFlow": 1, "zRef": 1, "isentropicExponent": kappa,
            "flowViscosity": 0.018}


def expansibility_tables(calc):
    o98 = lambda D, d, p1, p2, k: fm.orifice_expansibility(D, d, p1, p2, k)
    o91 = lambda D, d, p1, p2, k: fm.orifice_expansibility_1989(D, d, p1, p2, k)
    iso = lambda D, d, p1, p2, k: fm.nozzle_expansibility(D, d, p1, p2, k)
    # Stated uncertainty of ε in %, from x = Δp/p1.
    u_o98 = lambda beta, x, k: 3.5 * x / k
    u_o91 = lambda beta, x, k: 4.0 * x / k
    u_iso = lambda beta, x, k: (4 + 100 * beta ** 8) * x
    families = [
        ("Orifice ISO 5167 (1998) expansibility", [21, 22, 23], [0.1, 0.3, 0.5, 0.6, 0.75],
         o98, "orifice_expansibility", u_o98),
        ("Orifices ISO 5167 (1991), AGA 3 and Buckingham, expansibility", [1, 2, 3, 4, 5, 7, 25],
         [0.2, 0.3, 0.5, 0.6, 0.75],
         o91, "orifice_expansibility_1989", u_o91),
        ("Nozzles and Venturi tubes, isentropic expansibility", [14, 15, 16, 17, 18, 19],
         [0.3, 0.4, 0.5, 0.6, 0.7, 0.75], iso, "nozzle_expansibility", u_iso),
    ]
    tables = []
    for name, elements, betas, ref, ref_name, unc in families:
        cases = [gas_eps_case(e, 200.0, b, k, tn, tf)
                 for e in elements for b in betas for k in KAPPAS for tn, tf in TAU_PAIRS]
        answers = run_batch(calc, cases, name)
        cmp = Comparison(name, f"`{ref_name}`")
        for answer in answers:
            c, r = answer["case"], answer["results"]
            D_m = c["pipeDiamFlow"] / 1000
            beta, k, p1 = c["beta"], c["isentropicExponent"], c["flowPressure"]
            for dp, eps in ((c["dpDesign"], r["epsNor"]), (c["dpFE"], r["epsFE"])):
                p2 = p1 - dp / 1000
                ref_eps = ref(D_m, beta * D_m, p1, p2, k)
                where = (f"element {c['elementType']}, β {beta:.4g}, κ {k:.3g}, "
                         f"p2/p1 {p2 / p1:.3g}")
                cmp.add(where, eps, ref_eps, unc(beta, dp / 1000 / p1, k))
        tables.append(cmp)
    return tables


# ---------------------------------------------------------------- full-scale level

FS_METERS = [  # element, fluids' meter type and taps, betas
    (22, "ISO 5167 orifice", "corner", [0.3, 0.5, 0.7]),
    (21, "ISO 5167 orifice", "flange", [0.3, 0.5, 0.7]),
    (23, "ISO 5167 orifice", "D", [0.3, 0.5, 0.7]),
    (14, "ISA 1932 nozzle", None, [0.4, 0.6, 0.75]),
    (15, "long radius nozzle", None, [0.3, 0.5, 0.75]),
]
FS_D = 100.0  # mm
FS_P1 = 1000.0  # kPa at the upstream tap
FS_KAPPA = 1.3
FS_DENSITY = 10.0  # kg/m3
FS_VISCOSITY = 0.015  # cP
FS_DP = [(20000.0, 50000.0), (40000.0, 160000.0)]  # normal, full scale (Pa)


def fs_case(element, beta, direction):
    return {"direction": direction, "fluidState": 2, "flowKind": 2, "pressureBasis": 1,
            "elementType": element, "drainVentMode": 1, "pipeDiam20": FS_D,
            "boreDiam20": round(beta * FS_D, 6), "pipeExpansion": 0, "elementExpansion": 0,
            "flowTemperature": 20, "flowPressure": FS_P1, "zFlow": 1, "zRef": 1,
            # The gas density equation gives FS_DENSITY at FS_P1 and 20 °C.
            "refDensityGas": FS_DENSITY * 1.293 * 293.15 / (3.483381 * 1.293 * FS_P1),
            "isentropicExponent": FS_KAPPA, "flowViscosity": FS_VISCOSITY}


def full_scale_tables(calc):
    flow_cases = []
    for element, _, _, betas in FS_METERS:
        for beta in betas:
            for nor, fe in FS_DP:
                flow_cases.append(dict(fs_case(element, beta, 2), dpDesign=nor, dpFE=fe))
    flow_answers = run_batch(calc, flow_cases, "full-scale flow")
    # Direction 3 on the flows that direction 2 gave, rounded: the same range of Δp.
    dp_cases = [dict(fs_case(a["case"]["elementType"], b["boreDiam20"] / FS_D, 3),
                     massFlowNor=float(f"{a['case']['massFlowNor']:.4g}"),
                     massFlowFE=float(f"{a['case']['massFlowFE']:.4g}"))
                for a, b in zip(flow_answers, flow_cases)]
    meters = {e: (t, taps) for e, t, taps, _ in FS_METERS}
    flow = Comparison("Full-scale flow, direction 2", "`differential_pressure_meter_solver` (m)")
    square_flow = Comparison("Full-scale flow scaled from the normal one by √(Δp ratio)",
                             "`differential_pressure_meter_solver` (m)")
    for answer in flow_answers:
        c = answer["case"]
        meter, taps = meters[c["elementType"]]
        D = c["pipeDiamFlow"] / 1000
        p1 = c["flowPressure"] * 1000
        ref = fm.differential_pressure_meter_solver(
            D, c["flowDensity"], c["flowViscosity"] / 1000, k=c["isentropicExponent"],
            D2=c["beta"] * D, P1=p1, P2=p1 - c["dpFE"], meter_type=meter, taps=taps) * 3600
        where = f"element {c['elementType']}, β {c['beta']:.4g}, Δp {c['dpDesign']:g}/{c['dpFE']:g} Pa"
        flow.add(where, c["massFlowFE"], ref)
        square_flow.add(where, c["massFlowNor"] * math.sqrt(c["dpFE"] / c["dpDesign"]), ref)
    dp = Comparison("Full-scale Δp, direction 3", "`differential_pressure_meter_solver` (P2)")
    square_dp = Comparison("Full-scale Δp scaled from the normal one by the flow ratio squared",
                           "`differential_pressure_meter_solver` (P2)")
    for answer in run_batch(calc, dp_cases, "full-scale differential pressure"):
        c = answer["case"]
        meter, taps = meters[c["elementType"]]
        D = c["pipeDiamFlow"] / 1000
        p1 = c["flowPressure"] * 1000
        p2 = fm.differential_pressure_meter_solver(
            D, c["flowDensity"], c["flowViscosity"] / 1000, k=c["isentropicExponent"],
            D2=c["beta"] * D, P1=p1, m=c["massFlowFE"] / 3600, meter_type=meter, taps=taps)
        ref = p1 - p2
        where = (f"element {c['elementType']}, β {c['beta']:.4g}, "
                 f"flow {c['massFlowNor']:g}/{c['massFlowFE']:g} kg/h")
        dp.add(where, c["dpFE"], ref)
        square_dp.add(where, c["dpNor"] * (c["massFlowFE"] / c["massFlowNor"]) ** 2, ref)
    return [flow, dp, square_flow, square_dp]


# ---------------------------------------------------------------- steam

def steam_refusal(err):
    # The steam screens refuse water, the invalid region and too high a temperature.
    return err["code"] == 2 and err["message"].split(":")[0] in ("flowPressure", "flowTemperature")


def kappa_if97(state):
    # Isentropic exponent (ρ/p)(∂p/∂ρ)_s = w²ρ/p, the κ of the flow equations.
    return state.w ** 2 * state.rho / (state.P * 1e6)


# (name, case member, IF97 value) of what the steam choices fill in.
STEAM_QUANTITIES = (
    ("density", "flowDensity", lambda s: s.rho),
    ("viscosity", "flowViscosity", lambda s: s.mu * 1000),
    ("κ", "isentropicExponent", kappa_if97),
)
IF97 = "IAPWS-IF97"

SUPERHEATED_P = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 3000, 5000, 7500, 10000,
                 15000, 20000, 25000, 30000, 40000, 50000, 70000, 100000]
SUPERHEATED_T = list(range(25, 801, 25))


def steam_tables(calc):
    cases = [{"fluidState": 3, "densityMode": 9, "flowPressure": p, "flowTemperature": t}
             for p in SUPERHEATED_P for t in SUPERHEATED_T]
    answers = run_batch(calc, cases, "superheated steam", steam_refusal)
    inside = {q: Comparison(f"Superheated (mode 9), vapour in IF97 (region 2): {q}", IF97)
              for q, _, _ in STEAM_QUANTITIES}
    outside = {q: Comparison(f"Superheated (mode 9), accepted where IF97 is not region 2: {q}",
                             IF97)
               for q, _, _ in STEAM_QUANTITIES}
    refused_vapour = []
    refused = 0
    for case, answer in zip(cases, answers):
        p, t = case["flowPressure"], case["flowTemperature"]
        ref = IAPWS97(P=p / 1000, T=t + 273.15)
        if answer is None:
            refused += 1
            if ref.region == 2:
                refused_vapour.append((p, t))
            continue
        target = inside if ref.region == 2 else outside
        where = f"{g(p)} kPa, {g(t)} °C" + ("" if ref.region == 2 else f" (region {ref.region})")
        for q, member, value in STEAM_QUANTITIES:
            target[q].add(where, answer["case"][member], value(ref))
    return inside, outside, refused_vapour, refused, len(cases)


# The saturated choices warn above 30 bar and 300 °C and still compute.
SAT_P = [1, 2, 5, 10, 20, 50, 101.325, 200, 500, 1000, 2000, 3000, 5000, 10000, 15000, 20000,
         22000]
SAT_P_WARNING = 3000
# IF97's saturation line ends at 373.946 °C.
SAT_T = [1, 5, 10, 20, 50, 100, 150, 200, 250, 300, 330, 350, 360, 370, 373.9]
SAT_T_WARNING = 300


def saturated_tables(calc):
    by_p = run_batch(calc, [{"fluidState": 3, "densityMode": 10, "flowPressure": p}
                            for p in SAT_P], "saturated steam by pressure")
    # Mode 11 at the temperature mode 10 found gives back the pressure it was asked for,
    # up to the tolerance of the saturation-temperature iteration.
    back = run_batch(calc, [{"fluidState": 3, "densityMode": 11,
                             "flowTemperature": a["case"]["saturationTemperature"]}
                            for a in by_p], "saturated steam, round trip")
    by_t = run_batch(calc, [{"fluidState": 3, "densityMode": 11, "flowTemperature": t}
                            for t in SAT_T], "saturated steam by temperature")

    def group(label):
        d = {"sat": None}
        for q, _, _ in STEAM_QUANTITIES:
            d[q] = Comparison(f"{label}: {q}", IF97)
        return d

    p_groups = {False: group(f"Saturated by pressure (mode 10), up to {SAT_P_WARNING} kPa"),
                True: group(f"Saturated by pressure (mode 10), above {SAT_P_WARNING} kPa "
                            "(with the screen's warning)")}
    for grp in p_groups.values():
        name = grp["density"].name.replace(": density", ": saturation temperature")
        grp["sat"] = Comparison(name, IF97, unit="K")
    t_groups = {False: group(f"Saturated by temperature (mode 11), up to {SAT_T_WARNING} °C"),
                True: group(f"Saturated by temperature (mode 11), above {SAT_T_WARNING} °C "
                            "(with the screen's warning)")}
    for grp in t_groups.values():
        name = grp["density"].name.replace(": density", ": saturation pressure")
        grp["sat"] = Comparison(name, IF97)
    p_rows, t_rows = [], []
    for p, answer, again in zip(SAT_P, by_p, back):
        c = answer["case"]
        ref = IAPWS97(P=p / 1000, x=1)
        grp = p_groups[p > SAT_P_WARNING]
        where = f"{g(p)} kPa"
        t_sat = c["saturationTemperature"]
        grp["sat"].add(where, t_sat + 273.15, ref.T)
        row = [g(p), f"{t_sat:.4f}", f"{ref.T - 273.15:.4f}", f"{t_sat + 273.15 - ref.T:+.3f}",
               g(again["case"]["flowPressure"], 5)]
        for q, member, value in STEAM_QUANTITIES:
            grp[q].add(where, c[member], value(ref))
            row.append(pct(rel(c[member], value(ref))))
        p_rows.append(row)
    for t, answer in zip(SAT_T, by_t):
        c = answer["case"]
        ref = IAPWS97(T=t + 273.15, x=1)
        grp = t_groups[t > SAT_T_WARNING]
        where = f"{g(t)} °C"
        grp["sat"].add(where, c["flowPressure"], ref.P * 1000)
        row = [g(t), g(c["flowPressure"], 6), g(ref.P * 1000, 6),
               pct(rel(c["flowPressure"], ref.P * 1000))]
        for q, member, value in STEAM_QUANTITIES:
            grp[q].add(where, c[member], value(ref))
            row.append(pct(rel(c[member], value(ref))))
        t_rows.append(row)
    return p_groups, t_groups, p_rows, t_rows


# ---------------------------------------------------------------- natural gas

# ISO 12213-2, Annex C: test gases (mole fractions) and the compression factors the standard
# prints for them. DEPRIMO's component order: N2, CO2, H2S, H2O, He, CH4, C2H6, C3H8, nC4, iC4,
# nC5, iC5, nC6, nC7, nC8, nC9, nC10, O2, CO, H2.
ISO_GASES = {
    1: {"N2": 0.003, "CO2": 0.006, "CH4": 0.965, "C2H6": 0.018, "C3H8": 0.0045, "iC4": 0.001,
        "nC4": 0.001, "iC5": 0.0005, "nC5": 0.0003, "nC6": 0.0007},
    2: {"N2": 0.031, "CO2": 0.005, "CH4": 0.907, "C2H6": 0.045, "C3H8": 0.0084, "iC4": 0.001,
        "nC4": 0.0015, "iC5": 0.0003, "nC5": 0.0004, "nC6": 0.0004},
    3: {"N2": 0.010, "CO2": 0.015, "CH4": 0.859, "C2H6": 0.085, "C3H8": 0.023, "iC4": 0.0035,
        "nC4": 0.0035, "iC5": 0.0005, "nC5": 0.0005},
    5: {"N2": 0.057, "CO2": 0.076, "CH4": 0.812, "C2H6": 0.043, "C3H8": 0.009, "iC4": 0.0015,
        "nC4": 0.0015},
    6: {"N2": 0.117, "CO2": 0.011, "CH4": 0.826, "C2H6": 0.035, "C3H8": 0.0075, "iC4": 0.0012,
        "nC4": 0.0012, "iC5": 0.0004, "nC5": 0.0004, "nC6": 0.0002, "nC7": 0.0001},
}
# (p MPa, T K) -> Z for gases 1, 2, 3, 5, 6.
ISO_Z = {
    (6, 270): (0.84053, 0.83348, 0.79380, 0.82609, 0.85380),
    (6, 280): (0.86199, 0.85596, 0.82206, 0.84969, 0.87370),
    (6, 290): (0.88006, 0.87484, 0.84544, 0.86944, 0.89052),
    (6, 310): (0.90867, 0.90446, 0.88183, 0.90052, 0.91723),
    (6, 330): (0.93011, 0.92696, 0.90868, 0.92368, 0.93730),
    (12, 270): (0.72133, 0.71044, 0.64145, 0.69540, 0.75074),
    (12, 280): (0.76025, 0.75066, 0.68971, 0.73780, 0.78586),
    (12, 290): (0.79317, 0.78475, 0.73123, 0.77369, 0.81569),
    (12, 310): (0.84515, 0.83863, 0.79698, 0.83022, 0.86311),
    (12, 330): (0.88383, 0.87870, 0.84553, 0.87211, 0.89862),
}
COMPONENTS = ["N2", "CO2", "H2S", "H2O", "He", "CH4", "C2H6", "C3H8", "nC4", "iC4", "nC5",
              "iC5", "nC6", "nC7", "nC8", "nC9", "nC10", "O2", "CO", "H2"]


def natural_gas_table(calc):
    gases = sorted(ISO_GASES)
    cases, keys = [], []
    for (p, T), zs in ISO_Z.items():
        for gas, z in zip(gases, zs):
            comp = [round(100 * ISO_GASES[gas].get(name, 0.0), 6) for name in COMPONENTS]
            cases.append({"fluidState": 2, "densityMode": 60, "flowKind": 2,
                          "flowPressure": p * 1000, "flowTemperature": round(T - 273.15, 2),
                          "naturalGasComposition": comp})
            keys.append((gas, p, T, z))
    answers = run_batch(calc, cases, "natural gas Z")
    cmp = Comparison("Natural gas Z (mode 60), test gases 1, 2, 3, 5, 6",
                     "ISO 12213-2, Annex C")
    cells = {}
    for (gas, p, T, z), answer in zip(keys, answers):
        mine = answer["case"]["zFlow"]
        # The standard states 0.1 % for its own equation on pipeline-quality gas.
        cmp.add(f"gas {gas}, {p} MPa, {T} K", mine, z, 0.1)
        cells[(gas, p, T)] = rel(mine, z)
    return cmp, cells, gases


# ---------------------------------------------------------------- the page

def largest_by(comparisons, key_of):
    """For each value of one input: the largest |difference| of each comparison."""
    keys = sorted({key_of(r[0]) for r in comparisons[0].rows}, key=float)
    lines = []
    for k in keys:
        cells = []
        for cmp in comparisons:
            rows = [r for r in cmp.rows if key_of(r[0]) == k]
            worst = max(rows, key=lambda r: abs(r[3]))
            cells.append(f"{cmp.diff_text(worst[3])} ({worst[0]})")
        n = sum(1 for r in comparisons[0].rows if key_of(r[0]) == k)
        lines.append(f"| {k} | {n} | " + " | ".join(cells) + " |")
    return lines


def first_word(where):
    return where.split()[0]


def beta_of(where):
    return where.split(",")[0].split()[-1]


def write_page(out, calc, coeffs, eps, full_scale, steam, sat, gas):
    version = subprocess.run([calc, "--version"], capture_output=True, text=True).stdout.strip()
    inside, outside, refused_vapour, refused, grid_size = steam
    p_groups, t_groups, p_rows, t_rows = sat
    gas_cmp, gas_cells, gases = gas
    by_code = {}
    for c in coeffs:
        by_code.setdefault(c.element, []).append(c)
    L = []
    w = L.append
    w("# Accuracy of DEPRIMO against independent references")
    w("")
    w(f"Written by `scripts/accuracy.sh` with `{version}`, fluids {fluids.__version__} and "
      f"iapws {iapws.__version__}. Every DEPRIMO number here was computed by "
      "`deprimo-calc --batch`, one run per table; every reference number by the library or "
      "the published table named beside it, on the same inputs. To re-run: "
      "`scripts/accuracy.sh [BUILD_DIR]` (it installs python3-fluids and python3-iapws when "
      "missing and builds deprimo-calc when there is none).")
    w("")
    w("Difference = (DEPRIMO − reference) / reference, in % (temperatures: DEPRIMO − "
      "reference, in K). The last column divides |difference| by the uncertainty the standard "
      "states for that quantity at that point: below 1, DEPRIMO and the reference agree "
      "within the standard's own tolerance.")
    w("")
    w("## Discharge coefficients")
    w("")
    w("Direction 3 on a liquid with the bore given: C is evaluated at the pipe Reynolds number of "
      "the normal flow, and the reference at DEPRIMO's own β, D and Re_D (`beta`, "
      "`pipeDiamFlow`, `reynoldsEval` of the answer). The sweeps stay inside each standard's "
      "limits of β, D, d and Re_D (orifices up to Re_D 10⁸, nozzles up to 10⁷, Venturi tubes "
      "in their stated band).")
    w("")
    w(SUMMARY_HEAD)
    for cmp in coeffs:
        w(cmp.summary_row())
    w("")
    rhg = [by_code[code][0] for code in (22, 21, 23)]
    w("The three 1998 orifices by β (largest difference and where):")
    w("")
    w("| β | cases | corner taps | flange taps | D and D/2 taps |")
    w("|---|---|---|---|---|")
    for line in largest_by(rhg, beta_of):
        w(line)
    w("")
    w("Notes:")
    w("")
    w("- Where both sides use the same equation, what remains is rounding: DEPRIMO keeps β and "
      "Re_D in single precision, as its case record does.")
    w("- The 1991 orifices (Stolz equation) are compared with fluids' `C_Miller_1996`, whose "
      "concentric-orifice lines are that equation. Its D and D/2 line subtracts 0.01584 where "
      "ISO 5167 (1991) subtracts 0.0337·L₂′·β³ = 0.01584·β³, so the first D and D/2 row "
      "measures the reference's missing β³; the second row puts it back.")
    w("- fluids' `C_venturi_nozzle` takes 0.198 as the constant of β⁴·⁵ where ISO 5167 prints "
      "C = 0.9858 − 0.196·β⁴·⁵, DEPRIMO's form; the second Venturi-nozzle row uses 0.196.")
    w("- Classical Venturi tubes have one C inside the standard's band of Re_D. DEPRIMO's "
      "interpolated values below that band have no counterpart in fluids and are not compared.")
    w("- Not compared, for want of a counterpart in fluids: the AGA 3 (1991) flange-tap orifice "
      "(code 7), the Buckingham and AGA 3 (1985) K-equations (codes 4, 5, 6, 8, 25), and the "
      "special orifices (small bore, quadrant edge, conical entrance, eccentric, segmental), "
      "which fluids takes from other sources or editions.")
    w("")
    w("## Expansibility")
    w("")
    w(f"Direction 2 on a gas with the pressure at the upstream tap, p1 = {P1_KPA:g} kPa, "
      "D 200 mm, κ " + ", ".join(f"{k:g}" for k in KAPPAS) + ", and differential pressures "
      "giving p2/p1 = " + ", ".join(f"{t:g}" for pair in TAU_PAIRS for t in pair) + ": ε of "
      "the normal and of the full-scale level of every element of the family.")
    w("")
    w(SUMMARY_HEAD)
    for cmp in eps:
        w(cmp.summary_row())
    w("")
    w("The downstream-tap basis (ε referred to the density at the downstream tap) is DEPRIMO's "
      "own convention and has no counterpart in fluids; the pipe-tap, segmental and "
      "conical-entrance families are not compared either.")
    w("")
    w("## Full-scale level")
    w("")
    w(f"Gas at p1 = {FS_P1:g} kPa (upstream tap), ρ {FS_DENSITY:g} kg/m³, μ {FS_VISCOSITY:g} cP, "
      f"κ {FS_KAPPA:g}, D {FS_D:g} mm; direction 2 with normal/full-scale Δp of "
      + ", ".join(f"{a:g}/{b:g} Pa" for a, b in FS_DP) + ", direction 3 with the flows direction 2 "
      "gave, to 4 digits. The reference solves the full-scale "
      "level alone, with the C and ε of that level: fluids' `differential_pressure_meter_solver` "
      "for the flow from P1 and P2 = P1 − Δp, and for P2 from the flow. The last two rows show "
      "what the square law from the normal level (C and ε of the normal level carried over) gives "
      "against the same reference.")
    w("")
    w(SUMMARY_HEAD)
    for cmp in full_scale:
        w(cmp.summary_row())
    w("")
    w("Both directions solve the full-scale level as they solve the normal one, to the flow "
      "tolerance 1e-6 and the Δp tolerance 1e-5. What remains against fluids is the flow "
      "equation's constant: DEPRIMO's 1.1107 stands for π/(2√2) = 1.1107207, 1.9e-5 lower, so "
      "its flows are that much lower and its differential pressures about twice that much higher, within the 1e-5 tolerance of the Δp iteration.")
    w("")
    w("## Steam")
    w("")
    w("DEPRIMO's steam choices use the 1967 IFC formulation (IFC-67); the reference is its "
      "successor IAPWS-IF97 with the IAPWS 2008 viscosity, as the iapws package gives them. "
      "The reference isentropic exponent is w²·ρ/p (w the speed of sound), the κ of the flow "
      "equations.")
    w("")
    w(f"Superheated steam (`densityMode` 9): {len(SUPERHEATED_P)} pressures from "
      f"{g(SUPERHEATED_P[0])} to {g(SUPERHEATED_P[-1])} kPa by {len(SUPERHEATED_T)} temperatures "
      f"from {SUPERHEATED_T[0]} to {SUPERHEATED_T[-1]} °C, {grid_size} points; DEPRIMO refuses "
      f"{refused} of them (water, or the invalid region) and computes "
      f"{len(inside['density'].rows)} that IF97 places in its vapour region 2 and "
      f"{len(outside['density'].rows)} that IF97 places elsewhere. Saturated steam: "
      f"{len(SAT_P)} pressures (`densityMode` 10) and {len(SAT_T)} temperatures "
      "(`densityMode` 11).")
    w("")
    w(SUMMARY_HEAD)
    for group in (inside, outside):
        for q, _, _ in STEAM_QUANTITIES:
            if group[q].rows:
                w(group[q].summary_row())
    for groups in (p_groups, t_groups):
        for warned in (False, True):
            grp = groups[warned]
            w(grp["sat"].summary_row())
            for q, _, _ in STEAM_QUANTITIES:
                w(grp[q].summary_row())
    w("")
    if refused_vapour:
        w(f"{len(refused_vapour)} of the refused points are vapour in IF97; all lie within "
          f"{max(t + 273.15 - IAPWS97(P=p / 1000, x=1).T for p, t in refused_vapour):.3g} K of "
          "its saturation temperature or at the region boundary above 350 °C.")
        w("")
    w("Superheated steam in IF97 region 2, by pressure (largest difference over the "
      "temperatures of the grid, and where):")
    w("")
    w("| p (kPa) | points | density | viscosity | κ |")
    w("|---|---|---|---|---|")
    for line in largest_by([inside[q] for q, _, _ in STEAM_QUANTITIES], first_word):
        w(line)
    w("")
    w("Saturated steam by pressure (mode 10); the fifth column is mode 11 run at the "
      "saturation temperature mode 10 returned:")
    w("")
    w("| p (kPa) | T_sat DEPRIMO (°C) | T_sat IF97 (°C) | difference (K) | "
      "p of mode 11 at that T_sat (kPa) | density | viscosity | κ |")
    w("|---|---|---|---|---|---|---|---|")
    for row in p_rows:
        w("| " + " | ".join(row) + " |")
    w("")
    w("Saturated steam by temperature (mode 11):")
    w("")
    w("| t (°C) | p_sat DEPRIMO (kPa) | p_sat IF97 (kPa) | difference | density | viscosity | κ |")
    w("|---|---|---|---|---|---|---|")
    for row in t_rows:
        w("| " + " | ".join(row) + " |")
    w("")
    w("Why the steam figures differ:")
    w("")
    w("- Density: IFC-67's subregion 2 and IF97's region 2 are fits of different ages to "
      "different data; they agree best at low pressure and part toward high pressure and near "
      "the critical point, as the table by pressure shows.")
    w("- Viscosity: the vapour viscosity is a short correlation in t and ρ, not an IAPWS "
      "viscosity formulation, and it is furthest off at high density. It enters only the "
      "Reynolds number, to which C is weakly sensitive.")
    w("- κ: an empirical fit in reduced temperature and pressure from the older tables; at high "
      "pressure the real isentropic exponent w²ρ/p rises well above it.")
    w("- Saturation pressure: IFC-67 states temperatures on the IPTS-68 scale, IF97 on ITS-90 "
      "(100 °C of the older scale is the normal boiling point); the saturation line was refitted "
      "as well; and the saturated choices take 0.9999 of the IFC-67 saturation pressure, to "
      "stay on the vapour side of the line.")
    w("- Saturation temperature: the iteration of mode 10 stops when the saturation pressure "
      "is within 0.001 bar of the one asked, an absolute tolerance; below about 10 kPa that is "
      "a large share of the pressure, as the round-trip column shows, and the temperature is "
      "off by tenths of a kelvin there.")
    w("- Above 30 bar (mode 10) and 300 °C (mode 11) the screens warn and still compute; toward "
      "the critical point the 1967 vapour equation departs strongly from IF97.")
    w("- From 350 °C on the steam choice refuses states beyond the 1967 boundary (L-function) "
      "between the vapour and the near-critical subregions, where its vapour equation does not "
      "hold; IF97's own boundary between its regions 2 and 3 is drawn a little differently, so "
      "a point close to both lines can be taken by DEPRIMO and placed in region 3 by IF97.")
    w("- Compressed water (the liquid branch of IFC-67, with its viscosity pressure term) is "
      "used by the fluid-data screens only; the calculator has no member for it, so it is not "
      "compared.")
    w("")
    w("## Natural gas Z")
    w("")
    w("`densityMode` 60 with the test gases of ISO 12213-2, Annex C, at the pressures and "
      "temperatures of its table; the reference is the compression factor printed there, "
      "computed by the standard with the AGA8-92DC equation (stated uncertainty 0.1 % for "
      "pipeline-quality gas in this range). DEPRIMO's equation is the older AGA 8 form, of "
      "Benedict–Webb–Rubin type in molar density, with its own component parameters. Gas 4 "
      "(9.5 % hydrogen, 1 % carbon monoxide) is beyond DEPRIMO's composition limits (1 % "
      "hydrogen) and is left out. The last column below relates the difference to that 0.1 %, "
      "the uncertainty of the reference's equation.")
    w("")
    w(SUMMARY_HEAD)
    w(gas_cmp.summary_row())
    w("")
    w("| p (MPa) | T (K) | " + " | ".join(f"gas {n}" for n in gases) + " |")
    w("|---|---|" + "---|" * len(gases))
    for (p, T) in ISO_Z:
        w(f"| {p} | {T} | " + " | ".join(pct(gas_cells[(n, p, T)]) for n in gases) + " |")
    w("")
    w("Compositions (mole %): " + "; ".join(
        f"gas {n}: " + ", ".join(f"{k} {100 * v:g}" for k, v in ISO_GASES[n].items())
        for n in gases) + ".")
    w("")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(L))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--calc", required=True, help="path of deprimo-calc")
    ap.add_argument("--out", required=True, help="page to write")
    args = ap.parse_args()
    try:
        coeffs = coefficient_tables(args.calc)
        eps = expansibility_tables(args.calc)
        full_scale = full_scale_tables(args.calc)
        steam = steam_tables(args.calc)
        sat = saturated_tables(args.calc)
        gas = natural_gas_table(args.calc)
    except CalcFailure as e:
        print(f"accuracy: {e}", file=sys.stderr)
        return 1
    write_page(args.out, args.calc, coeffs, eps, full_scale, steam, sat, gas)
    print(f"accuracy: wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
