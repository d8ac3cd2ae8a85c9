// The fonts of the report on this platform: the MS faces the report names are
// drawn with the families installed for them (InstalledFontFamily), and text is measured with the metrics of the
// device the report is composed for.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include "report/report_document.h"

class QPaintDevice;

namespace rys::report {

// Before the application object is made: on Windows the windows platform is
// asked to draw and measure text with FreeType (as on Linux) over the report
// fonts the installation ships, so that a report is laid out alike on both
// platforms; a platform set by the user (QT_QPA_PLATFORM) is kept. Nothing
// elsewhere.
void UseFreeTypeFontEngine();

// Adds the report fonts an installation ships (the IPA font files in the
// folder "fonts" of `installFolder`, as on Windows) to the application's
// fonts; where there is no such folder the system's fonts serve (Linux).
// Needs a QGuiApplication. Returns the number of font files added.
int PrepareReportFonts(const QString& installFolder);

// The font for drawing in a coordinate system of twips: its pixel size is
// the point size in twips. Hinting is off so that widths scale linearly
// between devices.
QFont ReportFontInTwips(const FontSpec& fontSpec);

// Measures with QFontMetricsF on a paint device; results in twips. The
// device must outlive the measurer, and a QGuiApplication must exist.
// Widths are kept per font and text: a report measures the same labels,
// units and numbers over and over, and shaping a text costs far more than
// looking it up.
class QtTextMeasurer : public TextMeasurer {
public:
    explicit QtTextMeasurer(QPaintDevice* device);
    double TextWidth(const FontSpec& font, std::string_view utf8) const override;
    double LineHeight(const FontSpec& font) const override;
    double Ascent(const FontSpec& font) const override;

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct MeasuredFont {
        QFontMetricsF metrics;
        std::unordered_map<std::string, double, TextHash, std::equal_to<>> widths;  // twips
    };
    MeasuredFont& measured(const FontSpec& font) const;

    QPaintDevice* device_;
    double toTwipsX_, toTwipsY_;
    mutable std::map<std::tuple<std::string, double, bool>, MeasuredFont> fonts_;
};

// A measurer on a 1200 dpi device, the resolution the report is composed
// for (the PDF and printers); it owns its device.
std::shared_ptr<const TextMeasurer> HighResolutionMeasurer();

} // namespace rys::report
