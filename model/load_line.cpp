#include "model/load_line.h"

#include <vector>

#include "base/number_splitter.h"
#include "base/numbers.h"

namespace rys {

namespace {

// The decimal value a Single of a list line stands for.
double DecimalOf(float v) { return ParseNumber(GeneralText(v)); }

} // namespace

LoadRow DecodeLoadLine(std::string_view line) {
    std::vector<float> n = SplitNumbers(line, 7);
    n.resize(7, 0.0f);
    LoadRow row;
    row.type = RoundToInteger(n[0]);
    row.value = n[1] / 1000.0f;
    switch (row.type) {
    case LoadPoint:
        row.len = {n[2], 0, 0, 0};
        row.height = n[3];
        break;
    case LoadTrapezoid:
        row.len = {n[3], n[4], n[5], n[6]};
        row.height = n[2];
        break;
    default:
        row.len = {n[3], n[4], 0, 0};
        row.height = n[2];
        break;
    }
    return row;
}

LoadRow LoadRowOf(const BeamRecord& beam, int i) {
    LoadRow row;
    row.type = beam.LoadType[i];
    row.value = beam.LoadValue[i];
    row.height = beam.LoadHeight[i];
    row.len = beam.LoadLen[i];
    return row;
}

double LoadEndOf(const LoadRow& row) {
    switch (row.type) {
    case LoadPoint: return DecimalOf(row.len[0]);
    case LoadRisingTriangle:
    case LoadFallingTriangle:
    case LoadUniform:
    case LoadSymTriangle: return DecimalOf(row.len[0]) + DecimalOf(row.len[1]);
    case LoadTrapezoid:
        return DecimalOf(row.len[0]) + DecimalOf(row.len[1]) + DecimalOf(row.len[2]) + DecimalOf(row.len[3]);
    default: return 0;
    }
}

} // namespace rys
