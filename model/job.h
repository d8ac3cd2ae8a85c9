// The program-wide state of one run: the job tables, the result record of the
// member calculated last, the default data, the species names and the working
// state of the editor. Routines take it by reference; there are no globals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "materials/default_data.h"
#include "materials/species_table.h"
#include "model/rys_type.h"

namespace rys {

enum SnowAreaKind : int8_t { SnowAreaOrdinary = 0, SnowAreaHeavy = 1 };  // 一般, 多雪区域
inline constexpr float DefaultLongTermSnowFactor = 0.7f;

struct Job {
    // Stored in the job file.
    FileHeader Header;
    JobInfo Info;
    std::array<BeamRecord, MaxMembers> Beams;    // member n lives at Beams[n - 1]
    std::array<BeamFactors, MaxMembers> Factors; // same index as Beams

    // Per species class (index class − 1): overrides of fbo, fso and Eo; 0 = none.
    std::array<float, SpeciesClassCount> ClassFbo{};
    std::array<float, SpeciesClassCount> ClassFso{};
    std::array<float, SpeciesClassCount> ClassEo{};

    // Per member: bending, shear, deflection, span-ratio NG and any NG (1 = NG).
    std::array<std::array<int16_t, 5>, MaxMembers> Judgement{};

    CalcResultRecord CalcResult;

    // Not in the job file: the snow area of the load combinations and the
    // factor of the snow load in the long-term snow combination, kept in the
    // side file with the rows' load cases.
    int SnowArea = SnowAreaOrdinary;
    float LongTermSnowFactor = DefaultLongTermSnowFactor;

    DefaultData Defaults;
    SpeciesNameTable SpeciesNames;

    // Working state, not stored in the job file.
    int CurrentMember = 1;   // 1-based
    int CurrentClass = 0;    // class − 1
    int InputUnit = UnitSI;
    int OutputUnit = UnitSI;
    float InputUnitFactor = 1.0f;
    float OutputUnitFactor = 1.0f;
    int InputDirty = 0;
    int JobDirty = 0;
    int Filling = 0;
    std::string JobPath = NewJobPath;  // UTF-8
    std::string DataDir;               // UTF-8
    int CurrentLoadType = 1;
    int DialogCancelled = 0;

    BeamRecord& Beam(int n) { return Beams[n - 1]; }
    const BeamRecord& Beam(int n) const { return Beams[n - 1]; }
    BeamFactors& Factor(int n) { return Factors[n - 1]; }
    const BeamFactors& Factor(int n) const { return Factors[n - 1]; }
};

} // namespace rys
