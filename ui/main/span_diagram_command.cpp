// "断面力図(&D)": the window of the moment, shear and deflection along the
// span of the member being edited, made when first asked for and kept; it
// follows the input area (the member as a store would leave it).
#include "model/class_values.h"
#include "model/rys_cal.h"
#include "model/store_input.h"
#include "ui/diagram/span_diagram_window.h"
#include "ui/main/main_form.h"

namespace rys {

void MainForm::ShowSpanDiagram() {
    if (!spanDiagram_) {
        spanDiagram_ = new SpanDiagramWindow(
            [this]() -> std::optional<SpanDiagramMember> {
                const int n = job_.CurrentMember;
                if (n < 1 || n > MaxMembers) return std::nullopt;
                // The input area stored into a copy of the member: the job stays as it is.
                Job scratch;
                scratch.CurrentMember = 1;
                scratch.CurrentClass = job_.CurrentClass;
                scratch.Beam(1) = job_.Beam(n);
                scratch.Factor(1) = job_.Factor(n);
                scratch.ClassFbo = job_.ClassFbo, scratch.ClassFso = job_.ClassFso, scratch.ClassEo = job_.ClassEo;
                scratch.Defaults = job_.Defaults;
                if (n > job_.Info.MemberCount) ApplyClassValues(scratch);
                if (n > job_.Info.MemberCount || job_.InputDirty == 1) rys::StoreInputArea(scratch, ReadInputArea());
                scratch.InputUnit = job_.InputUnit;
                scratch.OutputUnit = job_.OutputUnit;
                SetUnitFactors(scratch);
                return SpanDiagramMember{scratch.Beam(1), scratch.InputUnitFactor, scratch.OutputUnit == UnitSI,
                                         scratch.OutputUnitFactor};
            },
            this);
    }
    spanDiagram_->show();
    spanDiagram_->raise();
    spanDiagram_->activateWindow();
}

} // namespace rys
