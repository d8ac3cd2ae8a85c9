// Calculation of one member: material and section values, forces and
// deflection under all load rows, stresses and the OK/NG flags.
#pragma once

#include "model/job.h"

namespace rys {

// Sets InputUnitFactor and OutputUnitFactor from InputUnit and OutputUnit:
// 1.0 for conventional units, 9.80665 for SI. Every calculation command calls
// it first.
void SetUnitFactors(Job& job);

// Calculates member n (1..MaxMembers) into job.CalcResult and
// job.Judgement[n - 1]; any other n does nothing. Reads the member, its factor
// block, InputUnitFactor and the default deflection limits; changes nothing
// else. Never throws: a division by zero or an overflow leaves infinities or
// NaN in the result, and a value that is NaN is judged NG (section_check.h).
// NoCalc is not looked at: the callers skip such members.
void CalculateMember(Job& job, int n);

// δ (cm) per E·I·δ (t·m³) of a member: its effective Young's modulus and its
// moment of inertia rounded to Singles, as CalculateMember takes them.
double MemberDeflectionScale(const BeamRecord& beam);

} // namespace rys
