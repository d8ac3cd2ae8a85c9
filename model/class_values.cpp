/*
 * Resolves the material values of a class and copies them into the current member's record, so a
 * later change to an override does not reach that record by itself.
 */
#include "model/class_values.h"

namespace rys {

ClassMaterial ClassMaterialValues(const Job& job, int classIndex) {
    if (classIndex < 0 || classIndex >= SpeciesClassCount) return {};
    // Each value is chosen separately: with only ClassFbo set, Fso and Eo still come from the
    // defaults.
    auto pick = [classIndex](float override, const std::array<float, SpeciesClassCount>& defaults) {
        return override > 0 ? override : defaults[classIndex];
    };
    return {pick(job.ClassFbo[classIndex], job.Defaults.DefFbo), pick(job.ClassFso[classIndex], job.Defaults.DefFso),
            pick(job.ClassEo[classIndex], job.Defaults.DefEo)};
}

void ApplyClassValues(Job& job) {
    // Members count from 1, classes here from 0.
    if (job.CurrentMember < 1 || job.CurrentMember > MaxMembers) return;
    if (job.CurrentClass < 0 || job.CurrentClass >= SpeciesClassCount) return;
    const ClassMaterial m = ClassMaterialValues(job, job.CurrentClass);
    BeamRecord& b = job.Beam(job.CurrentMember);
    b.Fbo = m.Fbo;
    b.Fso = m.Fso;
    b.Eo = m.Eo;
}

} // namespace rys
