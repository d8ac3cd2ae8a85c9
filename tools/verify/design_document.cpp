/*
 * Turns the finished design checks of a DocumentInput into two Markdown sections: a summary with
 * one table row per member, and a detailed table per member. Both functions walk the same
 * in.design list and only count, compare and format; the expected and program values arrive ready
 * in the records. The summary links a member to its detailed table, so both take the anchor text
 * from Anchor(). An empty list makes both functions return before a heading is written.
 */
#include "tools/verify/design_document.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/verify/number_text.h"

namespace rys::verify {
namespace {

// A cell of a Markdown table: the printed text with its line breaks and bars kept visible.
std::string Cell(const std::string& text) {
    std::string s;
    for (char c : text) {
        // A raw line break would end the table row and a raw bar would open a new column, so a|b
        // comes out as a\|b inside the backticks.
        if (c == '\n') s += "<br>";
        else if (c == '|') s += "\\|";
        else s += c;
    }
    // Leading and trailing blanks are part of the printed text: show them.
    return "`" + s + "`";
}

const char* Unit(int u) { return u == UnitSI ? "SI" : "conventional"; }
const char* ShapeText(int s) {
    return s == ShapeRectangle ? "rectangle" : s == ShapeRoundLog ? "round log" : "typed-in properties";
}
std::string SectionText(const BeamRecord& b) {
    // int() cuts the sizes to whole millimetres: 120.0 and 240.0 print as 120 × 240 mm.
    if (b.SectionShape == ShapeRectangle) return std::to_string(int(b.Width)) + " × " + std::to_string(int(b.Depth)) + " mm";
    if (b.SectionShape == ShapeRoundLog) return "φ " + std::to_string(int(b.Depth)) + " mm";
    return "I = " + Value(b.Io) + " cm⁴, Z = " + Value(b.Zo) + " cm³, A = " + Value(b.Ao) + " cm²";
}
// Class numbers start at 1, so class 7 reads names[6], 3a類. A number outside 1 to 8 gives a
// question mark instead of reading past the array.
const char* ClassText(int c) {
    static const char* names[] = {"1類", "2類", "3類", "4類", "ﾕｰｻﾞｰ1", "ﾕｰｻﾞｰ2", "3a類", "3b類"};
    return c >= 1 && c <= 8 ? names[c - 1] : "?";
}
// Keeps the order of the array and takes anything but 0 as NG: {0, 0, 1, 0} becomes --N-.
std::string Flags(const std::array<int, 4>& ng) {
    std::string s;
    for (int f : ng) s += f ? "N" : "-";
    return s;
}
// R-bend-under becomes design-r-bend-under. Case and punctuation are lost, so ids must differ in
// more than those. The cast to unsigned char is needed because std::isalnum and std::tolower are
// undefined for the negative values that bytes of non-ASCII text can have.
std::string Anchor(const std::string& id) {
    std::string a = "design-";
    for (char c : id) a += (std::isalnum((unsigned char)c) ? char(std::tolower((unsigned char)c)) : '-');
    return a;
}

} // namespace

void DesignSummary(std::ostream& d, const DocumentInput& in) {
    if (in.design.empty()) return;
    size_t agree = 0;
    double largest = 0;
    for (const DesignCheck& c : in.design) {
        agree += c.AllAgree();
        largest = std::max(largest, c.LargestDifference());
    }
    // Only the tolerance, the counts and the largest difference are computed. The list of what the
    // members cover and the factors 0.999 and 1.001 are plain text, so a change to DesignMembers()
    // has to be carried over by hand.
    d << "## The design check\n\n"
         "The statics above give M, Q and E·I·δ. The calculation sheet prints more: the section properties, "
         "Young's modulus and its effective value, the allowable stresses from the base strengths and every "
         "factor, σ and τ, δ in cm, the span ratio, the limits it judges against and the OK/NG verdicts, beside the inputs it prints back (the section's size, "
         "the span, the moment position, Cf, Cb, Fsys, the duration factor and the effective ratios). For "
         "each member below these are computed here from their formulas alone (`tools/verify/design_check.h`: "
         "the base strengths of the class in N/mm² from the timber table, the section formulas, the default "
         "limits of a new default data file, the closed forms of the statics; nothing of the program's section "
         "check is called) and compared with the program's `CalcResult` and judgement, and with the text the "
         "calculation report prints, taken from the report's composition (the display list the preview, the "
         "printer and the PDF draw).\n\n"
         "- **Program**: the member entered into a job as the program takes it: Fbo, Fso and Eo from its class "
         "(the default data, or the allowable stress editor's values of the class), `SetUnitFactors` and "
         "`CalculateMember`.\n"
         "- **Own difference**: |program − expected| / |expected|; every value must stay within "
      << Difference(kDesignTolerance)
      << " (Singles carry seven digits, and each step of the calculation rounds).\n"
         "- **Report prints**: the cell of the calculation table. The number the report must print is the "
         "expected value in the report's units (× 9.80665 for SI output, × 100 × 1000 for a moment in kg·cm …), "
         "with the report's own rounding (σ and τ rounded up by adding 0.005, δ by 0.0005, L/δ rounded down by "
         "0.05); it agrees when the printed number is within half of its last digit. The verdict agrees when "
         "the report prints ≦ … OK or ＞ … NG as the expected flag says.\n"
         "- **Flags** bending, shear, deflection, span ratio: \"-\" OK, \"N\" NG.\n\n"
         "The members cover every section shape, every combination of input and output units, long and short "
         "term, each species class and a user class with its own allowable stresses, the member's own and the "
         "default limits on both supports, upward loads, and each judgement loaded to just under (0.999) and "
         "just over (1.001) its limit.\n\n"
      << agree << " of " << in.design.size() << " members agree in every printed number, verdict and flag; the "
      << "largest own difference of a value is " << Difference(largest) << ".\n\n"
         "| Member | Shape | Section | Support | Span | In / out | Term, k | Class | Limits | Expected flags | "
         "Program flags | Largest own difference | Report agrees |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const DesignCheck& c : in.design) {
        const DesignMember& m = c.member;
        const BeamRecord& b = m.beam;
        // The cells must keep the order of the thirteen headings above. A classFbo above 0 marks a
        // class with its own allowable stresses, since 0 stands for none.
        d << "| [" << m.id << "](#" << Anchor(m.id) << ") | " << ShapeText(b.SectionShape) << " | " << SectionText(b)
          << " | " << (b.Support == SupportCantilever ? "cantilever" : "simple") << " | " << Value(b.Span) << " m | "
          << Unit(m.inputUnit) << " / " << Unit(m.outputUnit) << " | " << (b.ShortTerm ? "short" : "long") << ", "
          << Format("%.2f", m.factors.DurationFactor) << " | " << ClassText(b.SpeciesClass)
          << (m.classFbo > 0 ? " (user values)" : "") << " | "
          << (c.expected.ownLimits ? "own" : "default") << " " << Value(c.expected.limit) << " cm, L/" << c.expected.N
          << " | " << Flags(c.expected.ng) << " | " << Flags(c.programNg) << " | "
          << Difference(c.LargestDifference()) << " | " << (c.AllAgree() ? "yes" : "**NO**") << " |\n";
    }
    d << "\n";
}

void DesignTables(std::ostream& d, const DocumentInput& in) {
    if (in.design.empty()) return;
    d << "## Design check tables\n\n"
         "One table per member: the expected value in the internal unit, the program's, their own difference, "
         "the line of the report's cell the number is printed on, the number the report must print and the "
         "number it prints.\n\n";
    for (const DesignCheck& c : in.design) {
        const DesignMember& m = c.member;
        const BeamRecord& b = m.beam;
        // The blank line after the anchor tag ends the HTML block, so that the heading below it is
        // read as Markdown.
        d << "<a id=\"" << Anchor(m.id) << "\"></a>\n\n### " << m.id << "\n\n" << m.note << ". Loads as stored (÷ 1000 of "
          << "the typed value, " << (m.inputUnit == UnitSI ? "kN, kN/m²" : "t, t/m²") << "):";
        for (int i = 0; i < b.LoadCount; ++i) {
            const size_t k = size_t(i);
            d << (i ? ";" : "") << " type " << b.LoadType[k] << ", " << Value(b.LoadValue[k]) << " at " << Value(b.LoadLen[k][0])
              << " m";
            // A point load (type 1) is described by its position alone; the other types also need
            // their lengths and the load height.
            if (b.LoadType[k] != 1) {
                d << ", lengths " << Value(b.LoadLen[k][1]) << " / " << Value(b.LoadLen[k][2]) << " / "
                  << Value(b.LoadLen[k][3]) << " m, height " << Value(b.LoadHeight[k]) << " m";
            }
        }
        d << ". Cf = " << Value(b.Cf) << ", Cb = " << Value(b.Cb) << ", Fsys = " << Value(m.factors.Fsys)
          << ", effective ratios E " << b.EffEoLong << " / " << b.EffEoShort << " %, Z " << b.EffZ << " %, A "
          << b.EffA << " %";
        // Mid-span is worked out from the span and not read from CalcPos, so a span of 3.64 m
        // gives x = 1.82 m whatever CalcPos holds. A cantilever has no such position to print.
        if (b.Support == SupportSimple) {
            d << ", moment and deflection at x = " << Value(b.CalcPosMode == CalcPosGiven ? b.CalcPos : b.Span / 2) << " m";
        }
        // The last ratio is turned over because L/δ must not fall below N, while the others must
        // not rise above a limit. That way a value above 1 means NG in all four.
        d << ". Utilisation |σ|/fb, |τ|/fs, |δ|/limit, N/|L/δ|:";
        for (double r : c.expected.Ratios()) d << " " << Format("%.4f", r);
        d << ".\n\n| Quantity | Unit | Expected | Program | Own difference | Report prints | Must print | Prints | "
             "Agrees |\n|---|---|---|---|---|---|---|---|---|\n";
        for (const DesignRow& r : c.rows) {
            // Decimals of the printed number, from the value of its last digit: 0.01 gives 2, 0.1
            // gives 1, and 10 would give -1, which is raised to 0. lround absorbs the small error
            // of the logarithm. unitOfShown must be above 0.
            const int decimals = std::max(0, int(std::lround(-std::log10(r.unitOfShown))));
            // The number the report must print gets two more decimals than the printed one, for
            // example four against two, so that a reader can follow the rounding.
            d << "| " << r.quantity << " | " << r.unit << " | " << Value(r.expected) << " | "
              << (r.hasProgram ? Value(r.program) : "-") << " | " << (r.hasProgram ? Difference(r.OwnDifference()) : "-")
              << " | " << Cell(r.printed) << " | " << Format(("%." + std::to_string(decimals + 2) + "f").c_str(), r.shown)
              << " | " << Format(("%." + std::to_string(decimals) + "f").c_str(), r.printedNumber) << " | "
              << (r.printedAgrees ? "yes" : "**NO**") << " |\n";
        }
        static const char* judgements[] = {"bending", "shear", "deflection", "span ratio"};
        // Row numbers in the report's table, counted from 1, so c.printed needs at least 27
        // entries. Deflection and span ratio share row 27 and show the same cell.
        static const int rowsOf[] = {25, 26, 27, 27};
        for (size_t k = 0; k < 4; ++k) {
            d << "| verdict " << judgements[k] << " | | " << (c.expected.ng[k] ? "NG" : "OK") << " | "
              << (c.programNg[k] ? "NG" : "OK") << " | - | " << Cell(c.printed[size_t(rowsOf[k] - 1)]) << " | | | "
              << (c.verdictPrinted[k] && c.programNg[k] == c.expected.ng[k] ? "yes" : "**NO**") << " |\n";
        }
        d << "\n";
    }
}

} // namespace rys::verify
