// Every drop-down box and every field shows its whole text, in every window:
// each entry of every box, the value every field shows, and for a field with
// a typing limit a number as long as the limit, measured with the font's
// metrics against the room the style leaves the text (a cut box showed
// ".60 (短期雪)" for "1.60 (短期雪)"). ctest runs it in the platform's style,
// in Qt's Windows style (wider frames, as the Windows controls have) and at
// 150 % scaling (QT_SCALE_FACTOR=1.5).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt/typed_text.h"
#include "form_driver.h"
#include "scripted_chooser.h"
#include "ui/preview/prt_paper.h"

using namespace rys;

namespace {

// The room QLineEdit gives its text: its contents less the style's frame and
// the text margins, less two pixels a side; the caret takes one pixel more.
QSize TextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return {contents.width() - margins.left() - margins.right() - 2 * 2 - 1,
            contents.height() - margins.top() - margins.bottom()};
}

// The room a drop-down list (not editable) gives the text of its entry: the
// style's edit field less a pixel a side.
QSize TextRoom(const QComboBox* box, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = text;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    return {field.width() - 2, field.height()};
}

// The texts of every shown box and field of `window` that do not fit, each
// said once: "Combo4 "1.60 (短期雪)" 79 × 12 in 74 × 17".
class CutTexts {
public:
    void Check(QWidget* window) {
        QCoreApplication::processEvents();
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (!box->isVisibleTo(window)) continue;
            QStringList texts;
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
            if (box->isEditable()) texts << box->currentText();
            for (const QString& text : texts) {
                if (box->isEditable())
                    Fits(box->objectName(), text, box->lineEdit()->fontMetrics(), TextRoom(box->lineEdit()));
                else
                    Fits(box->objectName(), text, box->fontMetrics(), TextRoom(box, text));
            }
        }
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            if (!field->isVisibleTo(window) || qobject_cast<QComboBox*>(field->parentWidget())) continue;
            Fits(field->objectName(), field->text(), field->fontMetrics(), TextRoom(field));
            if (TypingLimit(field) > 0)
                Fits(field->objectName(), QString(TypingLimit(field), QLatin1Char('0')), field->fontMetrics(),
                     TextRoom(field));
        }
    }

    // Every page of every tab strip of `window` in turn, checked.
    void CheckEveryTab(QWidget* window) {
        Check(window);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Check(window);
            }
            tabs->setCurrentIndex(shown);
        }
    }

    QStringList cuts;

private:
    void Fits(const QString& name, const QString& text, const QFontMetrics& metrics, QSize room) {
        const QSize needs(metrics.horizontalAdvance(text), metrics.height());
        if (text.isEmpty() || (needs.width() <= room.width() && needs.height() <= room.height())) return;
        const QString cut = QStringLiteral("%1 \"%2\" %3 × %4 in %5 × %6")
                                .arg(name, text)
                                .arg(needs.width())
                                .arg(needs.height())
                                .arg(room.width())
                                .arg(room.height());
        if (!cuts.contains(cut)) cuts << cut;
    }
};

QAction* Action(QWidget& window, const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromUtf8(name));
    if (!action) qFatal("no action %s", name);
    return action;
}

} // namespace

class TextWidthsTest : public FormTest {
    Q_OBJECT
private slots:
    void everyBoxAndFieldShowsItsWholeText();
};

void TextWidthsTest::everyBoxAndFieldShowsItsWholeText() {
    FormUnderTest& f = NewForm();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sections_and_options.Rys"));
    QVERIFY(QFile::copy(QDir(QStringLiteral(QUIMRYS_EXAMPLES_DIR)).filePath(QStringLiteral("sections_and_options.Rys")),
                        path));
    ScriptedChooser chooser;
    chooser.answers = {path};
    Action(*f.form, "MenuFile_Read")->trigger();
    QCOMPARE(QString::fromStdString(f.job->JobPath), path);
    CutTexts cut;

    // The main window: every member as stored (the example's members have
    // each section shape), every tab and every load type's panel.
    auto* members = f.operator()<QListWidget>("List1");
    QVERIFY(members->count() > 0);
    for (int row = 0; row < members->count(); ++row) {
        ClickLine(members, row);
        cut.CheckEveryTab(f.form.get());
        for (int t = 0; t < 6; ++t) {
            Click(f.operator()<QRadioButton>(QStringLiteral("Option2_%1").arg(t).toUtf8()));
            cut.Check(f.form.get());
        }
    }

    // The dialogs of the main window, each as its command opens it.
    const struct {
        const char* command;
        bool button;
    } dialogs[] = {
        {"MenuOption_Print", false}, {"MenuOption_Def", false},     {"MenuOption_JushuList", false},
        {"MenuOption_LoadCases", false}, {"MenuJob_Sizing", false}, {"Command3", true},
    };
    for (const auto& d : dialogs) {
        ClickLine(members, 0);
        auto opened = OnNextModal([&](QWidget* dialog) {
            cut.CheckEveryTab(dialog);
            dialog->close();
        });
        if (d.button)
            Click(f.operator()<QPushButton>(d.command));
        else
            Action(*f.form, d.command)->trigger();
        QVERIFY2(!opened->isEmpty(), d.command);
    }

    // The preview (the main window waits while it is shown).
    bool previewChecked = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<PrtPaper*>(w);
            if (!preview || !preview->isVisible()) continue;
            poll.stop();
            cut.Check(preview);
            previewChecked = true;
            preview->close();
        }
    });
    poll.start();
    f.operator()<QCheckBox>("Check2_1")->setChecked(true);  // closed without its question
    Click(f.operator()<QPushButton>("Command1_1"));
    QVERIFY(previewChecked);

    for (const QString& c : cut.cuts) qInfo("cut: %s", qPrintable(c));
    QVERIFY2(cut.cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts are cut").arg(cut.cuts.size())));
}

QUIMRYS_WINDOW_TEST_MAIN(TextWidthsTest)

#include "text_widths_test.moc"
