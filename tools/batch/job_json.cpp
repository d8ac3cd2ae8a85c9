#include "job_json.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <vector>

#include "base/codepage.h"

namespace rys::batch {

Json SingleJson(float v) {
    if (!std::isfinite(v)) return nullptr;
    // The shortest decimal that reads back as this Single, held as the Double
    // nearest to it, so that the JSON text shows that decimal.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    double d = static_cast<double>(v);
    if (ec == std::errc()) {
        double parsed = 0;
        auto [p, ec2] = std::from_chars(buf, end, parsed);
        (void)p;
        if (ec2 == std::errc() && static_cast<float>(parsed) == v) d = parsed;
    }
    return d;
}

Json DoubleJson(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

namespace {

// A stored Single or Double is any value of its type: a finite one is a JSON
// number, one that is not finite a text naming it, "Infinity", "-Infinity",
// "NaN" (the type's quiet NaN) or "NaN(0x7FC00001)" (any other NaN, by its
// bits), so that every value of a job file survives dump and create.
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;

template <typename T>
std::string NotFiniteText(T v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    const BitsOf<T> bits = std::bit_cast<BitsOf<T>>(v);
    if (bits == std::bit_cast<BitsOf<T>>(std::numeric_limits<T>::quiet_NaN())) return "NaN";
    char hex[32];
    std::snprintf(hex, sizeof hex, "NaN(0x%0*llX)", static_cast<int>(2 * sizeof(T)),
                  static_cast<unsigned long long>(bits));
    return hex;
}

template <typename T>
bool FromNotFiniteText(const std::string& text, T& out) {
    if (text == "Infinity" || text == "-Infinity") {
        out = text[0] == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (text == "NaN") {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    const size_t digits = 2 * sizeof(T);
    if (text.size() != 7 + digits || text.compare(0, 6, "NaN(0x") != 0 || text.back() != ')') return false;
    BitsOf<T> bits = 0;
    const char* first = text.data() + 6;
    auto [end, ec] = std::from_chars(first, first + digits, bits, 16);
    if (ec != std::errc() || end != first + digits) return false;
    const T v = std::bit_cast<T>(bits);
    if (!std::isnan(v)) return false;
    out = v;
    return true;
}

Json StoredJson(float v) { return std::isfinite(v) ? SingleJson(v) : Json(NotFiniteText(v)); }
Json StoredJson(double v) { return std::isfinite(v) ? DoubleJson(v) : Json(NotFiniteText(v)); }

// Both directions walk the fields in their record order through these
// visitors, so the names are written down once. Every field takes any value
// its type holds, as the job file does; only the two counts have the ranges
// outside which the reader finds a file damaged.
template <typename V, typename H>
void VisitHeader(V& v, H& h) {
    v.Text("FileVersion", h.FileVersion);
    v.Text("ProductTag", h.ProductTag);
}

template <typename V, typename I>
void VisitInfo(V& v, I& info) {
    v.Count("MemberCount", info.MemberCount, MaxMembers);
    v.Whole("UnitMode", info.UnitMode);
    v.Text("ReportTitle", info.ReportTitle);
    v.Whole("PageNumbering", info.PageNumbering);
    v.Whole("StartPage", info.StartPage);
}

// The fields before the load rows.
template <typename V, typename B>
void VisitBeam(V& v, B& b) {
    v.Text("Name", b.Name);
    v.Number("Width", b.Width);
    v.Number("Depth", b.Depth);
    v.Number("Span", b.Span);
    v.Number("Fbo", b.Fbo);
    v.Number("Fso", b.Fso);
    v.Number("Eo", b.Eo);
    v.Number("DeflLimitLong", b.DeflLimitLong);
    v.Number("DeflLimitShort", b.DeflLimitShort);
    v.Whole("SpanRatioLong", b.SpanRatioLong);
    v.Whole("SpanRatioShort", b.SpanRatioShort);
    v.Number("EffEoLong", b.EffEoLong);
    v.Number("EffEoShort", b.EffEoShort);
    v.Number("EffZ", b.EffZ);
    v.Number("EffA", b.EffA);
    v.Number("Cf", b.Cf);
    v.Number("Cb", b.Cb);
    v.Whole("NoCalc", b.NoCalc);
    v.Whole("ShortTerm", b.ShortTerm);
    v.Whole("SectionShape", b.SectionShape);
    v.Whole("OwnDeflLimits", b.OwnDeflLimits);
    v.Number("Io", b.Io);
    v.Number("Zo", b.Zo);
    v.Number("Ao", b.Ao);
    v.Number("ShapeFactor", b.ShapeFactor);
    v.Whole("Support", b.Support);
    v.Whole("CalcPosMode", b.CalcPosMode);
    v.Number("CalcPos", b.CalcPos);
    v.Whole("SpeciesClass", b.SpeciesClass);
    v.Text("SpeciesName", b.SpeciesName);
    v.Count("LoadCount", b.LoadCount, MaxLoadRows);
}

template <typename V, typename F>
void VisitFactors(V& v, F& f) {
    v.Number("DurationFactor", f.DurationFactor);
    v.Number("Fsys", f.Fsys);
}

struct Writer {
    Json& j;
    void Text(const char* key, const std::string& s) { j[key] = s; }
    template <typename T>
    void Number(const char* key, T v) {
        j[key] = StoredJson(v);
    }
    template <typename I>
    void Whole(const char* key, I v) {
        j[key] = static_cast<int64_t>(v);
    }
    template <typename I>
    void Count(const char* key, I v, int) {
        j[key] = static_cast<int64_t>(v);
    }
};

template <typename T>
bool AllZeroBits(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    const T zero{};
    return std::memcmp(&v, &zero, sizeof(T)) == 0;
}

// Whether every field a visitor names is empty or all zero bits (so a -0.0
// counts as a value).
struct BlankCheck {
    bool blank = true;
    void Text(const char*, const std::string& s) { blank = blank && s.empty(); }
    template <typename T>
    void Number(const char*, T v) {
        blank = blank && AllZeroBits(v);
    }
    template <typename I>
    void Whole(const char*, I v) {
        blank = blank && v == 0;
    }
    template <typename I>
    void Count(const char*, I v, int) {
        blank = blank && v == 0;
    }
};

template <typename Visit, typename R>
Json ObjectOf(Visit visit, R& record) {
    Json j = Json::object();
    Writer w{j};
    visit(w, record);
    return j;
}

bool BlankLoadRow(const BeamRecord& b, size_t i) {
    return AllZeroBits(b.LoadType[i]) && AllZeroBits(b.LoadValue[i]) && AllZeroBits(b.LoadLen[i]) &&
           AllZeroBits(b.LoadHeight[i]);
}

bool BlankSlot(const BeamRecord& b, const BeamFactors& f) {
    BlankCheck check;
    VisitBeam(check, b);
    for (size_t i = 0; i < b.LoadType.size(); ++i) check.blank = check.blank && BlankLoadRow(b, i);
    return check.blank && AllZeroBits(f);
}

// The four lists of load rows first .. end − 1 into `j`.
void PutLoadRows(Json& j, const BeamRecord& b, size_t first, size_t end) {
    Json types = Json::array(), values = Json::array(), lens = Json::array(), heights = Json::array();
    for (size_t i = first; i < end; ++i) {
        types.push_back(b.LoadType[i]);
        values.push_back(StoredJson(b.LoadValue[i]));
        Json row = Json::array();
        for (float v : b.LoadLen[i]) row.push_back(StoredJson(v));
        lens.push_back(row);
        heights.push_back(StoredJson(b.LoadHeight[i]));
    }
    j["LoadType"] = types;
    j["LoadValue"] = values;
    j["LoadLen"] = lens;
    j["LoadHeight"] = heights;
}

// A member slot: its fields, its LoadCount load rows and, under
// "UnusedLoads", the rows past LoadCount up to the last one that holds
// anything (a row deleted from the member keeps its values).
Json BeamJson(const BeamRecord& b) {
    Json j = ObjectOf([](Writer& w, const BeamRecord& r) { VisitBeam(w, r); }, b);
    const size_t rows = static_cast<size_t>(std::clamp<int>(b.LoadCount, 0, MaxLoadRows));
    PutLoadRows(j, b, 0, rows);
    size_t end = b.LoadType.size();
    while (end > rows && BlankLoadRow(b, end - 1)) --end;
    if (end > rows) {
        Json unused = Json::object();
        PutLoadRows(unused, b, rows, end);
        j["UnusedLoads"] = unused;
    }
    return j;
}

// A factor block: its two factors and, under "Reserved", its unused values
// up to the last one that is not all zero bits.
Json FactorsJson(const BeamFactors& f) {
    Json j = ObjectOf([](Writer& w, const BeamFactors& r) { VisitFactors(w, r); }, f);
    size_t end = f.Reserved.size();
    while (end > 0 && AllZeroBits(f.Reserved[end - 1])) --end;
    if (end > 0) {
        Json reserved = Json::array();
        for (size_t i = 0; i < end; ++i) reserved.push_back(StoredJson(f.Reserved[i]));
        j["Reserved"] = reserved;
    }
    return j;
}

// Reads the fields of one JSON object, stopping at the first problem. A
// list element is read as the field "key[i]" through the *Value routines.
class Reader {
public:
    Reader(const Json& j, std::string path, std::string& problem) : j_(j), path_(std::move(path)), problem_(problem) {
        if (problem_.empty() && !j_.is_object()) problem_ = Where() + "must be an object";
    }

    void Text(const char* key, std::string& s) {
        if (const Json* v = Get(key)) TextValue(key, *v, s);
    }
    template <typename T>
    void Number(const char* key, T& out) {
        if (const Json* v = Get(key)) NumberValue(key, *v, out);
    }
    template <typename I>
    void Whole(const char* key, I& out) {
        if (const Json* v = Get(key)) WholeValue(key, *v, out);
    }
    template <typename I>
    void Count(const char* key, I& out, int max) {
        if (const Json* v = Get(key)) WholeValue(key, *v, out, 0, max);
    }

    void TextValue(const std::string& key, const Json& v, std::string& s) {
        if (!v.is_string()) return Problem(key, "must be a text");
        const std::string& text = v.get_ref<const std::string&>();
        // The text must come back from code page 932 as it went in: a character
        // the code page lacks ("?") or stores as a look-alike (¥ as \, − as －)
        // would silently change the job.
        if (!FirstCharacterCp932CannotStore(text).empty())
            return Problem(key, "holds a character that code page 932 cannot store as it is");
        const std::string bytes = Utf8ToCp932(text);
        if (bytes.size() > 0xFFFF) return Problem(key, "is longer than 65535 bytes");
        s = text;
    }

    void NumberValue(const std::string& key, const Json& v, float& out) {
        double d = 0;
        if (v.is_string()) return NotFiniteValue(key, v, out);
        if (!Finite(key, v, d)) return;
        const float f = static_cast<float>(d);
        if (!std::isfinite(f)) return Problem(key, "is out of the range of a Single");
        out = f;
    }

    void NumberValue(const std::string& key, const Json& v, double& out) {
        double d = 0;
        if (v.is_string()) return NotFiniteValue(key, v, out);
        if (Finite(key, v, d)) out = d;
    }

    // Any value of the field's type.
    template <typename I>
    void WholeValue(const std::string& key, const Json& v, I& out) {
        WholeValue(key, v, out, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
    }

    template <typename I>
    void WholeValue(const std::string& key, const Json& v, I& out, int64_t lo, int64_t hi) {
        if (!v.is_number_integer()) return Problem(key, "must be a whole number");
        int64_t value = 0;
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return OutOfRange(key, lo, hi);
            value = static_cast<int64_t>(u);
        } else {
            value = v.get<int64_t>();
        }
        if (value < lo || value > hi) return OutOfRange(key, lo, hi);
        out = static_cast<I>(value);
    }

    // The member named `key`, or null when there is none (or after a problem).
    const Json* Optional(const char* key) {
        if (!problem_.empty() || !j_.is_object()) return nullptr;
        known_.emplace_back(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }

    // The member named `key`, or null after recording a problem.
    const Json* Get(const char* key) {
        const Json* v = Optional(key);
        if (!v && problem_.empty() && j_.is_object()) Problem(key, "is missing");
        return v;
    }

    // Refuses fields that no visitor asked for.
    void RefuseUnknown() {
        if (!problem_.empty() || !j_.is_object()) return;
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (std::find(known_.begin(), known_.end(), it.key()) == known_.end()) {
                problem_ = Where() + "unknown field \"" + it.key() + "\"";
                return;
            }
    }

    // A list of exactly `count` elements under `key`, or null after a problem.
    const Json* List(const char* key, size_t count) {
        const Json* v = AsList(key, Get(key));
        if (v && v->size() != count) {
            Problem(key, "must hold " + std::to_string(count) + " entries, not " + std::to_string(v->size()));
            return nullptr;
        }
        return v;
    }

    // The optional list under `key` of at most `max` elements, or null when
    // there is none (or after a problem).
    const Json* OptionalList(const char* key, size_t max) {
        const Json* v = AsList(key, Optional(key));
        if (v && v->size() > max) {
            Problem(key, "holds " + std::to_string(v->size()) + " entries, at most " + std::to_string(max) +
                             " fit");
            return nullptr;
        }
        return v;
    }

    void Problem(const std::string& key, const std::string& what) {
        if (problem_.empty()) problem_ = Where() + key + " " + what;
    }

    bool Ok() const { return problem_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string Where() const { return path_.empty() ? "" : path_ + ": "; }

    // `v` when it is a list (or null), else null after a problem.
    const Json* AsList(const char* key, const Json* v) {
        if (v && !v->is_array()) {
            Problem(key, "must be a list");
            return nullptr;
        }
        return v;
    }

    bool Finite(const std::string& key, const Json& v, double& d) {
        if (!v.is_number()) {
            Problem(key, v.is_null() ? "must be a finite number, not null (" + NotFiniteForms() + ")"
                                     : "must be a number (" + NotFiniteForms() + ")");
            return false;
        }
        d = v.get<double>();
        if (!std::isfinite(d)) {
            Problem(key, "must be a finite number (" + NotFiniteForms() + ")");
            return false;
        }
        return true;
    }

    template <typename T>
    void NotFiniteValue(const std::string& key, const Json& v, T& out) {
        if (!FromNotFiniteText(v.get_ref<const std::string&>(), out))
            Problem(key, "must be a number (" + NotFiniteForms() + ")");
    }

    static std::string NotFiniteForms() {
        return "a value that is not finite is written \"Infinity\", \"-Infinity\", \"NaN\" or \"NaN(0x...)\" "
               "with its bits";
    }

    void OutOfRange(const std::string& key, int64_t lo, int64_t hi) {
        Problem(key, "is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    }

    const Json& j_;
    std::string path_;
    std::string& problem_;
    std::vector<std::string> known_;
};

std::string Indexed(const std::string& key, size_t i) { return key + "[" + std::to_string(i) + "]"; }

// Reads the four lists of `count` load rows from `r` into rows first ..
// first + count − 1; the entries are named from `first` on.
void ReadLoadRows(Reader& r, BeamRecord& b, size_t first, size_t count) {
    if (const Json* types = r.List("LoadType", count))
        for (size_t i = 0; i < count; ++i)
            r.WholeValue(Indexed("LoadType", first + i), (*types)[i], b.LoadType[first + i]);
    if (const Json* values = r.List("LoadValue", count))
        for (size_t i = 0; i < count; ++i)
            r.NumberValue(Indexed("LoadValue", first + i), (*values)[i], b.LoadValue[first + i]);
    if (const Json* lens = r.List("LoadLen", count)) {
        for (size_t i = 0; i < count && r.Ok(); ++i) {
            const Json& row = (*lens)[i];
            const std::string name = Indexed("LoadLen", first + i);
            if (!row.is_array() || row.size() != 4) {
                r.Problem(name, "must be a list of 4 lengths");
                break;
            }
            for (size_t k = 0; k < 4; ++k) r.NumberValue(Indexed(name, k), row[k], b.LoadLen[first + i][k]);
        }
    }
    if (const Json* heights = r.List("LoadHeight", count))
        for (size_t i = 0; i < count; ++i)
            r.NumberValue(Indexed("LoadHeight", first + i), (*heights)[i], b.LoadHeight[first + i]);
}

// One member slot as BeamJson writes it.
void ReadBeam(const Json& j, const std::string& path, std::string& problem, BeamRecord& b) {
    Reader r(j, path, problem);
    VisitBeam(r, b);
    if (r.Ok()) ReadLoadRows(r, b, 0, static_cast<size_t>(b.LoadCount));
    if (const Json* unused = r.Optional("UnusedLoads")) {
        Reader u(*unused, path + ": UnusedLoads", problem);
        const size_t room = static_cast<size_t>(MaxLoadRows - b.LoadCount);
        if (const Json* types = u.OptionalList("LoadType", room)) ReadLoadRows(u, b, b.LoadCount, types->size());
        else u.Problem("LoadType", "is missing");
        u.RefuseUnknown();
    }
    r.RefuseUnknown();
}

// One factor block as FactorsJson writes it.
void ReadFactors(const Json& j, const std::string& path, std::string& problem, BeamFactors& f) {
    Reader r(j, path, problem);
    VisitFactors(r, f);
    if (const Json* reserved = r.OptionalList("Reserved", f.Reserved.size()))
        for (size_t i = 0; i < reserved->size(); ++i) r.NumberValue(Indexed("Reserved", i), (*reserved)[i], f.Reserved[i]);
    r.RefuseUnknown();
}

} // namespace

Json JobToJson(const Job& job) {
    Json out = Json::object();
    out["FileHeader"] = ObjectOf([](Writer& w, const FileHeader& h) { VisitHeader(w, h); }, job.Header);
    out["JobInfo"] = ObjectOf([](Writer& w, const JobInfo& i) { VisitInfo(w, i); }, job.Info);
    const size_t count = static_cast<size_t>(std::clamp<int>(job.Info.MemberCount, 0, MaxMembers));
    Json beams = Json::array(), factors = Json::array();
    for (size_t n = 0; n < count; ++n) {
        beams.push_back(BeamJson(job.Beams[n]));
        factors.push_back(FactorsJson(job.Factors[n]));
    }
    out["Beams"] = beams;
    out["Factors"] = factors;

    // The slots past MemberCount up to the last one that holds anything: a
    // deleted member leaves its record behind, and the file keeps it.
    size_t end = job.Beams.size();
    while (end > count && BlankSlot(job.Beams[end - 1], job.Factors[end - 1])) --end;
    if (end > count) {
        Json unusedBeams = Json::array(), unusedFactors = Json::array();
        for (size_t n = count; n < end; ++n) {
            unusedBeams.push_back(BeamJson(job.Beams[n]));
            unusedFactors.push_back(FactorsJson(job.Factors[n]));
        }
        out["UnusedBeams"] = unusedBeams;
        out["UnusedFactors"] = unusedFactors;
    }
    return out;
}

std::string JobFromJson(const Json& json, Job& job) {
    std::string problem;
    Reader top(json, "", problem);
    if (!top.Ok()) return "the file must hold one JSON object";

    // FileHeader is optional: the writer sets this program's version and tag.
    if (const Json* header = top.Optional("FileHeader")) {
        FileHeader ignored;
        Reader h(*header, "FileHeader", problem);
        VisitHeader(h, ignored);
        h.RefuseUnknown();
    }

    const Json* beams = top.Get("Beams");
    if (beams && !beams->is_array()) top.Problem("Beams", "must be a list");
    if (beams && beams->is_array() && beams->size() > static_cast<size_t>(MaxMembers))
        top.Problem("Beams", "holds " + std::to_string(beams->size()) + " members, at most " +
                                 std::to_string(MaxMembers) + " are allowed");
    if (const Json* info = top.Get("JobInfo")) {
        Reader r(*info, "JobInfo", problem);
        VisitInfo(r, job.Info);
        r.RefuseUnknown();
        if (r.Ok() && beams && static_cast<size_t>(job.Info.MemberCount) != beams->size())
            r.Problem("MemberCount", std::to_string(job.Info.MemberCount) + " differs from the " +
                                         std::to_string(beams->size()) + " members of Beams");
    }
    if (!problem.empty()) return problem;

    const size_t count = beams->size();
    for (size_t n = 0; n < count && problem.empty(); ++n) ReadBeam((*beams)[n], Indexed("Beams", n), problem, job.Beams[n]);
    if (const Json* factors = top.List("Factors", count))
        for (size_t n = 0; n < count && problem.empty(); ++n)
            ReadFactors((*factors)[n], Indexed("Factors", n), problem, job.Factors[n]);

    // The slots past MemberCount, each with its factor block.
    const size_t room = static_cast<size_t>(MaxMembers) - count;
    const Json* unusedBeams = top.OptionalList("UnusedBeams", room);
    const Json* unusedFactors = top.Optional("UnusedFactors");
    if (unusedBeams || unusedFactors) {
        if (!unusedBeams) top.Problem("UnusedBeams", "is missing beside UnusedFactors");
        else if ((unusedFactors = top.List("UnusedFactors", unusedBeams->size()))) {
            for (size_t n = 0; n < unusedBeams->size() && problem.empty(); ++n) {
                ReadBeam((*unusedBeams)[n], Indexed("UnusedBeams", n), problem, job.Beams[count + n]);
                ReadFactors((*unusedFactors)[n], Indexed("UnusedFactors", n), problem, job.Factors[count + n]);
            }
        }
    }
    top.RefuseUnknown();
    return problem;
}

} // namespace rys::batch
