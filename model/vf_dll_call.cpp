// Girder library: one load row on a simple beam, through the piece evaluator
// that the calculation and the lines along the span share (load_pieces.h,
// span_forms.h): every result is the exact elastic solution at x.
#include "model/vf_dll_call.h"

#include "model/load_pieces.h"
#include "model/span_forms.h"

namespace rys {

void VF_CMQGIR(int32_t& status, float& span, float& start, float& loaded, float& shape1,
               float& shape2, float& value, float& height1, float& /*height2*/,
               int32_t& loadType, float& /*reserved*/, float& calcPos, float& resultant,
               float& firstMoment, float& moment, float& reactionL, float& reactionR,
               float& eiDeflection, float& shearAtPos) {
    const double L = span, x = calcPos;
    SpanSums sums;
    if (!ForEachPieceOfGirderRow(loadType, start, loaded, shape1, shape2, value, height1,
                                 [&](const LoadPiece& p) QUIMRYS_LAMBDA_INLINE { AddPieceAt(p, L, x, sums); })) {
        status = 1;
        resultant = firstMoment = moment = reactionL = reactionR = eiDeflection = shearAtPos = 0.0f;
        return;
    }

    const double invL = 1.0 / L;
    const double rl = span::SimpleReactionLTimesL(sums, L) * invL;
    const double s1 = span::SimpleReactionRTimesL(sums, L);
    status = 0;
    resultant = static_cast<float>(sums.left[0] + sums.right[0]);
    firstMoment = static_cast<float>(s1);
    moment = static_cast<float>(span::SimpleMomentTimesL(sums, L, x) * invL);
    reactionL = static_cast<float>(rl);
    reactionR = static_cast<float>(s1 * invL);
    eiDeflection = static_cast<float>(span::SimpleEIDeflectionTimes6L(sums, L, x) * invL / 6.0);
    shearAtPos = static_cast<float>(rl - (sums.left[0] - sums.atX));
}

} // namespace rys
