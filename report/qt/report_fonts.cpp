/*
 * Chooses the Qt fonts reports are drawn and measured with, and converts Qt's metrics to twips.
 * Drawing and measuring both start from BaseFont, so they agree on family, weight, hinting and
 * kerning and differ only in how the size is set. QtTextMeasurer fills its mutable maps from const
 * calls, so a measurer must be used by one thread at a time.
 */
#include "report/qt/report_fonts.h"

#include <cmath>
#include <tuple>

#include <QDir>
#include <QFontDatabase>
#include <QPaintDevice>

#include "report/qt/installed_fonts.h"

namespace rys::report {

void UseFreeTypeFontEngine() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

int PrepareReportFonts(const QString& installFolder) {
    const QDir fonts(QDir(installFolder).filePath(QStringLiteral("fonts")));
    int added = 0;
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0) ++added;
    return added;
}

namespace {

QFont BaseFont(const FontSpec& fontSpec) {
    QFont font(InstalledFontFamily(fontSpec.face));
    font.setBold(fontSpec.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace

QFont ReportFontInTwips(const FontSpec& fontSpec) {
    QFont font = BaseFont(fontSpec);
    // setPixelSize takes a whole number above zero, so the size is rounded and kept at 1 or more:
    // 10.5 points become 210.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSpec.size * TwipsPerPoint))));
    return font;
}

QtTextMeasurer::QtTextMeasurer(QPaintDevice* device)
    : device_(device),
      toTwipsX_(static_cast<double>(TwipsPerInch) / device->logicalDpiX()),
      toTwipsY_(static_cast<double>(TwipsPerInch) / device->logicalDpiY()) {}

QtTextMeasurer::MeasuredFont& QtTextMeasurer::measured(const FontSpec& font) const {
    auto key = std::make_tuple(font.face, font.size, font.bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont qfont = BaseFont(font);
        // The point size is resolved at the resolution of device_, so the metrics come in that
        // device's units: at 1200 dpi 10 points are about 167 units, and the factor 1.2 makes them
        // 200 twips.
        qfont.setPointSizeF(font.size);
        it = fonts_.emplace(std::move(key), MeasuredFont{QFontMetricsF(qfont, device_), {}}).first;
    }
    return it->second;
}

double QtTextMeasurer::TextWidth(const FontSpec& font, std::string_view utf8) const {
    MeasuredFont& f = measured(font);
    // The transparent hash lets the view be looked up as it is; a std::string is made only for a
    // text not met before.
    auto it = f.widths.find(utf8);
    if (it == f.widths.end()) {
        const double width =
            f.metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) * toTwipsX_;
        it = f.widths.emplace(std::string(utf8), width).first;
    }
    return it->second;
}

double QtTextMeasurer::LineHeight(const FontSpec& font) const { return measured(font).metrics.height() * toTwipsY_; }

double QtTextMeasurer::Ascent(const FontSpec& font) const { return measured(font).metrics.ascent() * toTwipsY_; }

namespace {

class OwningMeasurer : public QtTextMeasurer {
public:
    // The base takes the raw pointer before the image moves into image_; the QImage itself stays
    // put on the heap, so device_ remains valid.
    explicit OwningMeasurer(std::unique_ptr<QImage> image) : QtTextMeasurer(image.get()), image_(std::move(image)) {}

private:
    std::unique_ptr<QImage> image_;
};

} // namespace

std::shared_ptr<const TextMeasurer> HighResolutionMeasurer() {
    auto image = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
    // Qt takes dots per metre: 1200 / 0.0254 rounds to 47244.
    const int dotsPerMeter = static_cast<int>(std::lround(1200 / 0.0254));
    image->setDotsPerMeterX(dotsPerMeter);
    image->setDotsPerMeterY(dotsPerMeter);
    return std::make_shared<OwningMeasurer>(std::move(image));
}

} // namespace rys::report
