// The material values a member takes from its species class: the job's
// per-class overrides, else the default data of the class.
#pragma once

#include "model/job.h"

namespace rys {

// Material values of a member of class index 0..7 (class − 1): for each of
// Fbo, Fso and Eo the job's per-class override when it is greater than 0,
// otherwise the default data value of the class. All zero for any other index.
struct ClassMaterial {
    float Fbo = 0;
    float Fso = 0;
    float Eo = 0;
};
ClassMaterial ClassMaterialValues(const Job& job, int classIndex);

// Gives Beam(CurrentMember) the material values of class CurrentClass. Does
// nothing when CurrentMember is not 1..MaxMembers or CurrentClass not 0..7.
void ApplyClassValues(Job& job);

} // namespace rys
