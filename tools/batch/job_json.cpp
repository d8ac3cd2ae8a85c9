#include "job_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

#include "base/codepage.h"
#include "base/text_lines.h"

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

constexpr size_t NameMaxChars = 20;
constexpr size_t TitleMaxChars = 30;

// Both directions walk the fields in their record order through these
// visitors, so the names are written down once.
template <typename V, typename H>
void VisitHeader(V& v, H& h) {
    v.Text("FileVersion", h.FileVersion, 0);
    v.Text("ProductTag", h.ProductTag, 0);
}

template <typename V, typename I>
void VisitInfo(V& v, I& info) {
    v.Whole("MemberCount", info.MemberCount, 0, MaxMembers);
    v.Whole("UnitMode", info.UnitMode, 0, 3);
    v.Text("ReportTitle", info.ReportTitle, TitleMaxChars);
    v.Whole("PageNumbering", info.PageNumbering, 1, 2);
    v.Whole("StartPage", info.StartPage, INT16_MIN, INT16_MAX);
}

// The fields before the load arrays.
template <typename V, typename B>
void VisitBeam(V& v, B& b) {
    v.Text("Name", b.Name, NameMaxChars);
    v.Number("Width", b.Width);
    v.Number("Depth", b.Depth);
    v.Number("Span", b.Span);
    v.Number("Fbo", b.Fbo);
    v.Number("Fso", b.Fso);
    v.Number("Eo", b.Eo);
    v.Number("DeflLimitLong", b.DeflLimitLong);
    v.Number("DeflLimitShort", b.DeflLimitShort);
    v.Whole("SpanRatioLong", b.SpanRatioLong, INT32_MIN, INT32_MAX);
    v.Whole("SpanRatioShort", b.SpanRatioShort, INT32_MIN, INT32_MAX);
    v.Number("EffEoLong", b.EffEoLong);
    v.Number("EffEoShort", b.EffEoShort);
    v.Number("EffZ", b.EffZ);
    v.Number("EffA", b.EffA);
    v.Number("Cf", b.Cf);
    v.Number("Cb", b.Cb);
    v.Whole("NoCalc", b.NoCalc, 0, 1);
    v.Whole("ShortTerm", b.ShortTerm, 0, 1);
    v.Whole("SectionShape", b.SectionShape, 0, 2);
    v.Whole("OwnDeflLimits", b.OwnDeflLimits, 0, 1);
    v.Number("Io", b.Io);
    v.Number("Zo", b.Zo);
    v.Number("Ao", b.Ao);
    v.Number("ShapeFactor", b.ShapeFactor);
    v.Whole("Support", b.Support, 0, 1);
    v.Whole("CalcPosMode", b.CalcPosMode, 0, 1);
    v.Number("CalcPos", b.CalcPos);
    v.Whole("SpeciesClass", b.SpeciesClass, 1, SpeciesClassCount);
    v.Text("SpeciesName", b.SpeciesName, 0);
    v.Whole("LoadCount", b.LoadCount, 0, MaxLoadRows);
}

template <typename V, typename F>
void VisitFactors(V& v, F& f) {
    v.Number("DurationFactor", f.DurationFactor);
    v.Number("Fsys", f.Fsys);
}

struct Writer {
    Json& j;
    void Text(const char* key, const std::string& s, size_t) { j[key] = s; }
    void Number(const char* key, float v) { j[key] = SingleJson(v); }
    void Number(const char* key, double v) { j[key] = DoubleJson(v); }
    template <typename I>
    void Whole(const char* key, I v, int64_t, int64_t) {
        j[key] = static_cast<int64_t>(v);
    }
};

template <typename Visit, typename R>
Json ObjectOf(Visit visit, R& record) {
    Json j = Json::object();
    Writer w{j};
    visit(w, record);
    return j;
}

// Reads the fields of one JSON object, stopping at the first problem. A
// list element is read as the field "key[i]" through the *Value routines.
class Reader {
public:
    Reader(const Json& j, std::string path, std::string& problem) : j_(j), path_(std::move(path)), problem_(problem) {
        if (problem_.empty() && !j_.is_object()) problem_ = Where() + "must be an object";
    }

    void Text(const char* key, std::string& s, size_t maxChars) {
        if (const Json* v = Get(key)) TextValue(key, *v, s, maxChars);
    }
    template <typename T>
    void Number(const char* key, T& out) {
        if (const Json* v = Get(key)) NumberValue(key, *v, out);
    }
    template <typename I>
    void Whole(const char* key, I& out, int64_t lo, int64_t hi) {
        if (const Json* v = Get(key)) WholeValue(key, *v, out, lo, hi);
    }

    void TextValue(const std::string& key, const Json& v, std::string& s, size_t maxChars) {
        if (!v.is_string()) return Problem(key, "must be a text");
        const std::string& text = v.get_ref<const std::string&>();
        // The text must come back from code page 932 as it went in: a character
        // the code page lacks ("?") or stores as a look-alike (¥ as \, − as －)
        // would silently change the job.
        const std::string bytes = Utf8ToCp932(text);
        if (Cp932ToUtf8(bytes) != text)
            return Problem(key, "holds a character that code page 932 cannot store as it is");
        if (bytes.size() > 0xFFFF) return Problem(key, "is longer than 65535 bytes");
        if (maxChars > 0 && CharacterCount(text) > maxChars)
            return Problem(key, "is longer than " + std::to_string(maxChars) + " characters");
        s = text;
    }

    void NumberValue(const std::string& key, const Json& v, float& out) {
        double d = 0;
        if (!Finite(key, v, d)) return;
        const float f = static_cast<float>(d);
        if (!std::isfinite(f)) return Problem(key, "is out of the range of a Single");
        out = f;
    }

    void NumberValue(const std::string& key, const Json& v, double& out) {
        double d = 0;
        if (Finite(key, v, d)) out = d;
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

    // The member named `key`, or null after recording a problem.
    const Json* Get(const char* key) {
        if (!problem_.empty() || !j_.is_object()) return nullptr;
        known_.emplace_back(key);
        auto it = j_.find(key);
        if (it == j_.end()) {
            Problem(key, "is missing");
            return nullptr;
        }
        return &*it;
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
        const Json* v = Get(key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Problem(key, "must be a list");
            return nullptr;
        }
        if (v->size() != count) {
            Problem(key, "must hold " + std::to_string(count) + " entries, not " + std::to_string(v->size()));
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

    bool Finite(const std::string& key, const Json& v, double& d) {
        if (!v.is_number()) {
            Problem(key, v.is_null() ? "must be a finite number, not null" : "must be a number");
            return false;
        }
        d = v.get<double>();
        if (!std::isfinite(d)) {
            Problem(key, "must be a finite number");
            return false;
        }
        return true;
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

void ReadLoads(Reader& r, BeamRecord& b) {
    const size_t rows = static_cast<size_t>(b.LoadCount);
    if (const Json* types = r.List("LoadType", rows))
        for (size_t i = 0; i < rows; ++i) r.WholeValue(Indexed("LoadType", i), (*types)[i], b.LoadType[i], 1, 6);
    if (const Json* values = r.List("LoadValue", rows))
        for (size_t i = 0; i < rows; ++i) r.NumberValue(Indexed("LoadValue", i), (*values)[i], b.LoadValue[i]);
    if (const Json* lens = r.List("LoadLen", rows)) {
        for (size_t i = 0; i < rows && r.Ok(); ++i) {
            const Json& row = (*lens)[i];
            if (!row.is_array() || row.size() != 4) {
                r.Problem(Indexed("LoadLen", i), "must be a list of 4 lengths");
                break;
            }
            for (size_t k = 0; k < 4; ++k) r.NumberValue(Indexed(Indexed("LoadLen", i), k), row[k], b.LoadLen[i][k]);
        }
    }
    if (const Json* heights = r.List("LoadHeight", rows))
        for (size_t i = 0; i < rows; ++i) r.NumberValue(Indexed("LoadHeight", i), (*heights)[i], b.LoadHeight[i]);
}

} // namespace

Json JobToJson(const Job& job) {
    Json out = Json::object();
    out["FileHeader"] = ObjectOf([](Writer& w, const FileHeader& h) { VisitHeader(w, h); }, job.Header);
    out["JobInfo"] = ObjectOf([](Writer& w, const JobInfo& i) { VisitInfo(w, i); }, job.Info);
    const int count = std::clamp<int>(job.Info.MemberCount, 0, MaxMembers);
    Json beams = Json::array();
    Json factors = Json::array();
    for (int n = 1; n <= count; ++n) {
        const BeamRecord& b = job.Beam(n);
        Json j = ObjectOf([](Writer& w, const BeamRecord& r) { VisitBeam(w, r); }, b);
        const int rows = std::clamp<int>(b.LoadCount, 0, MaxLoadRows);
        Json types = Json::array(), values = Json::array(), lens = Json::array(), heights = Json::array();
        for (int i = 0; i < rows; ++i) {
            types.push_back(b.LoadType[i]);
            values.push_back(SingleJson(b.LoadValue[i]));
            Json row = Json::array();
            for (float v : b.LoadLen[i]) row.push_back(SingleJson(v));
            lens.push_back(row);
            heights.push_back(SingleJson(b.LoadHeight[i]));
        }
        j["LoadType"] = types;
        j["LoadValue"] = values;
        j["LoadLen"] = lens;
        j["LoadHeight"] = heights;
        beams.push_back(j);
        factors.push_back(ObjectOf([](Writer& w, const BeamFactors& f) { VisitFactors(w, f); }, job.Factor(n)));
    }
    out["Beams"] = beams;
    out["Factors"] = factors;
    return out;
}

std::string JobFromJson(const Json& json, Job& job) {
    std::string problem;
    Reader top(json, "", problem);
    if (!top.Ok()) return "the file must hold one JSON object";

    // FileHeader is optional: the writer sets this program's version and tag.
    if (json.contains("FileHeader")) {
        FileHeader ignored;
        Reader h(*top.Get("FileHeader"), "FileHeader", problem);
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
    for (size_t n = 0; n < count && problem.empty(); ++n) {
        Reader r((*beams)[n], Indexed("Beams", n), problem);
        BeamRecord& b = job.Beams[n];
        VisitBeam(r, b);
        if (r.Ok()) ReadLoads(r, b);
        r.RefuseUnknown();
    }
    if (const Json* factors = top.List("Factors", count)) {
        for (size_t n = 0; n < count && problem.empty(); ++n) {
            Reader r((*factors)[n], Indexed("Factors", n), problem);
            VisitFactors(r, job.Factors[n]);
            r.RefuseUnknown();
        }
    }
    top.RefuseUnknown();
    return problem;
}

} // namespace rys::batch
