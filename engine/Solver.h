#pragma once
// The solver of the three calculation directions and the quantities they share.
// Routines read and write the case; what happened is returned, never shown.

#include <optional>

#include "engine/CalcCase.h"
#include "engine/Coefficients.h"
#include "engine/Derived.h"

namespace deprimo {

// Flow-equation constants (internal units: kg/h, mm, Pa, kg/m³).
constexpr double kFlowConstant = 0.00399852;  // kg/h with D in mm
constexpr double kFlowConstantSI = 1.1107;    // kg/s with D in m
constexpr double kCeBeta2FeasibleMin = 0.00023;
constexpr double kCeBeta2FeasibleMax = 0.835;

// Iteration caps: every loop ends, converged or not.
constexpr int kBoreMaxSteps = 100;
constexpr int kFlowMaxSteps = 200;
constexpr int kDpMaxSteps = 200;
constexpr int kDrainVentMaxPasses = 5;

enum class SolveStatus {
  Ok,
  NoRoutine,     // the element has no coefficient routine (20, or none chosen)
  NotConverged,  // an iteration reached its cap or could not step
  NonPhysical,   // the inputs lead to a result of no physical meaning (Solution::fault)
};

// What made a run NonPhysical.
enum class SolveFault {
  None,
  PipeExpansion,         // the pipe has no size at the flowing temperature
  ElementExpansion,      // the bore has no size at the flowing temperature
  DischargeCoefficient,  // C not positive: the equation far outside its Reynolds range
  Expansibility,         // ε not positive, or a differential pressure reaching the upstream absolute pressure
};

// Per-calculation outputs of one evaluation that are not case fields.
struct ElementState {
  double C = 0;
  double epsNor = 1;
  double epsFE = 1;
  ExpansibilityFamily family = ExpansibilityFamily::None;  // of the element's ε
  TapDistance tapUp;
  TapDistance tapDown;
};

// Runs the coefficient routine of elementType at beta and reynoldsEval and
// stores its outputs; false when the element has no routine.
bool evaluateElement(CalcCase& c, ElementState& s);

// D (and in directions 2 and 3 d and beta) at flowing temperature.
void applyThermalExpansion(CalcCase& c);

// Flowing density of a gas (also the water-vapour density of a humid gas).
void computeGasDensity(CalcCase& c);
// Mass flow of a gas volume flow (reference or actual kind) at flowing conditions.
double gasVolumeToMass(const CalcCase& c, double qv);
double gasMassToVolume(const CalcCase& c, double qm);
// Converts each given gas volume-flow level into its mass flow.
void convertGasVolumeFlows(CalcCase& c);
// Liquid volume flows to mass flows with refDensityLiquid.
void convertLiquidVolumeFlows(CalcCase& c);

// Dynamic viscosity (cP) to use: the entered value, or cSt × density / 1000.
double dynamicViscosity(const CalcCase& c);
// Re_D of a mass flow in kg/h.
double reynoldsOfMassFlow(const CalcCase& c, double qmKgPerHour);
// Mean pipe velocity (m/s) of a mass flow in kg/h.
double meanVelocity(const CalcCase& c, double qmKgPerHour);

enum class Feasibility { Feasible, TooSmall, TooLarge };

struct Preliminary {
  std::optional<double> velocityMin, velocityNor, velocityMax, velocityFE;  // m/s; empty: no such level
  Feasibility feasibility = Feasibility::Feasible;
};

// Direction 1 preliminary quantities: for gas the density and mass flows
// first, then velocities, the four Reynolds numbers and ceBeta2.
Preliminary computePreliminary(CalcCase& c);
Feasibility ceBeta2Feasibility(float ceBeta2);

// Secant step on beta: the root of the line through (b0, f0) and (b1, f1).
// Empty when f1 equals f0.
std::optional<double> secantStep(double b0, double f0, double b1, double f1);

struct Solution {
  SolveStatus status = SolveStatus::Ok;
  int iterations = 0;
  double C = 0;  // discharge coefficient of the normal level
  // Empty where the screen shows " N/A": a liquid, or a level without flow.
  std::optional<double> epsMin, epsNor, epsMax, epsFE;
  // C deviation of a level from the normal C, in % as displayed (direction 1).
  std::optional<double> deviationMin, deviationMax, deviationFE;
  TapDistance tapUp, tapDown;
  int drainVentPasses = 0;  // bore solves made until the hole stopped changing (direction 1)
  DerivedResults derived;
  SolveFault fault = SolveFault::None;  // with NonPhysical
  Level faultLevel = LevelNor;          // the level whose ε is at fault
};

// The solvers of each direction; when one does not finish, the case holds
// whatever it had reached.
Solution solveBore(CalcCase& c);
Solution solveFlow(CalcCase& c);
Solution solveDifferentialPressure(CalcCase& c);

// Runs the solver of c.direction; a run that does not finish, or finishes with
// a result of no physical meaning, leaves the case unchanged.
Solution solve(CalcCase& c);

}  // namespace deprimo
