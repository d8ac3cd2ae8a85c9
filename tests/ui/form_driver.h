// Driving the main window as a user does: an installation folder with the
// program's pictures, the window shown and active (the fields' behaviour
// needs real focus changes), typing into fields, leaving them, clicking
// buttons and list lines.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/qt/install_folder.h"
#include "app/qt/window_look.h"
#include "model/job.h"
#include "ui/main/main_form.h"
#include "modal_helper.h"
#include "window_helpers.h"

// Answers any modal box that nobody else answers within half a second and
// notes it: a test that expects no box checks that none was noted, and a box
// it did not expect cannot hang the run.
class StrayModalGuard {
public:
    StrayModalGuard() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w != last_) {
                last_ = w;
                ticks_ = 0;
                return;
            }
            if (++ticks_ < 10) return;
            QAbstractButton* target = nullptr;
            const SeenBox box = Inspect(w, QString(), &target);
            stray << box.title + ": " + box.text;
            w->close();
            last_ = nullptr;
        });
        timer_.start();
    }
    QStringList stray;

private:
    QTimer timer_;
    QPointer<QWidget> last_;
    int ticks_ = 0;
};

// A main window on a fresh job, in an installation folder of its own, shown
// and active.
struct FormUnderTest {
    StrayModalGuard guard;
    QTemporaryDir dir;
    std::unique_ptr<rys::Job> job = std::make_unique<rys::Job>();
    std::unique_ptr<rys::MainForm> form;

    explicit FormUnderTest(int screenWidth = 1280) {
        QDir source(QStringLiteral(QUIMRYS_INSTALL_DIR));
        for (const QString& name : source.entryList({"*.JPG"}, QDir::Files))
            QFile::copy(source.filePath(name), QDir(dir.path()).filePath(name));
        Start(screenWidth);
    }

    // The program started again in the same installation folder, on a fresh
    // job: what the user finds after ending it (the window is gone already,
    // or is dropped without its close question) and starting it anew.
    void Restart(int screenWidth = 1280) {
        form.reset();
        job = std::make_unique<rys::Job>();
        Start(screenWidth);
    }

    template <typename T = QWidget>
    T* operator()(const char* name) const { return Child<T>(*form, name); }

private:
    void Start(int screenWidth) {
        form = std::make_unique<rys::MainForm>(*job, rys::MainFormOptions{dir.path(), screenWidth});
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get())) qFatal("the main window does not become active");
    }
};

// The edit a field's text lives in.
inline QLineEdit* EditIn(QWidget* field) {
    if (auto* box = qobject_cast<QComboBox*>(field)) return box->lineEdit();
    return qobject_cast<QLineEdit*>(field);
}

// A box that just closed gives the activation back to the window a moment
// later; the next click and key go to the active window.
inline void EnsureActive(QWidget* w) {
    QCoreApplication::processEvents();
    if (w->window()->isActiveWindow()) return;
    QApplication::setActiveWindow(w->window());
    if (!QTest::qWaitForWindowActive(w->window(), 2000)) qFatal("the window does not become active again");
}

// Types text into the focused widget: ASCII as key presses, any other
// characters as the input method commits them.
inline void TypeText(QWidget* widget, const QString& text) {
    QString composed;
    auto commit = [&] {
        if (composed.isEmpty()) return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QCoreApplication::sendEvent(widget, &event);
        composed.clear();
    };
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            commit();
            QTest::keyClick(widget, c.toLatin1());
        } else {
            composed += c;
        }
    }
    commit();
}

// Clicks into a field (it takes the focus as a click gives it) and types
// `text` over what it held.
inline void TypeInto(QWidget* field, const QString& text) {
    EnsureActive(field);
    QLineEdit* edit = EditIn(field);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        TypeText(field, text);
}

// Leaves the focused field with Tab.
inline void Tab() {
    QCoreApplication::processEvents();
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Types into a field and leaves it.
inline void Enter(QWidget* field, const QString& text) {
    TypeInto(field, text);
    Tab();
}

// Picks entry `index` of a drop-down box with the arrow keys, as the
// keyboard does: each step is a choice the box reports.
inline void Pick(QComboBox* box, int index) {
    EnsureActive(box);
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int i = 0; i < box->count() && box->currentIndex() > 0; ++i) QTest::keyClick(box, Qt::Key_Up);
    if (box->currentIndex() < 0) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    QCoreApplication::processEvents();
}

// Clicks a button where it takes clicks: an option or check box only on its
// indicator and label, which may end well before its right edge.
inline void Click(QAbstractButton* button) {
    EnsureActive(button);
    QPoint at(button->width() / 2, button->height() / 2);
    const bool radio = button->inherits("QRadioButton"), check = button->inherits("QCheckBox");
    if (radio || check) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        at = button->style()
                 ->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button)
                 .center();
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// Clicks a line of a list; the window handles the selection once the click is
// over.
inline void ClickLine(QListWidget* list, int row) {
    EnsureActive(list);
    QListWidgetItem* item = list->item(row);
    if (!item) qFatal("no line %d", row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCoreApplication::processEvents();
}

inline QStringList Lines(const QListWidget* list) {
    QStringList l;
    for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
    return l;
}

inline QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// Shows the tab pages of the main window that hold `field`.
inline void ShowTabOf(FormUnderTest& f, QWidget* field) {
    for (const char* name : {"TabStrip1", "TabStrip2"}) {
        auto* tabs = f.operator()<QTabWidget>(name);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(field)) tabs->setCurrentIndex(i);
    }
}


// The base of a window test class: each test function opens its window with
// NewForm(); after it the window is closed and no box may have gone
// unanswered.
class FormTest : public QObject {
    Q_OBJECT
protected:
    FormUnderTest& NewForm() {
        form_ = std::make_unique<FormUnderTest>();
        return *form_;
    }

private slots:
    void cleanup() {
        if (form_) {
            const QStringList stray = form_->guard.stray;
            form_.reset();
            QVERIFY2(stray.isEmpty(), qPrintable(stray.join("; ")));
        }
    }

private:
    std::unique_ptr<FormUnderTest> form_;
};

// Runs a window test with its settings and per-user data in a folder of its
// own; `prepare` runs once the application is made.
template <typename TestClass>
int RunWindowTest(int argc, char** argv, const std::function<void()>& prepare = {}) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QApplication app(argc, argv);
    if (prepare) prepare();
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

// What the program sets up before its first window: the names its settings
// are kept under.
inline void SetUpAsTheProgram() {
    QCoreApplication::setOrganizationName(QString::fromUtf8(rys::SettingsOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(rys::SettingsApplication));
}

#define QUIMRYS_WINDOW_TEST_MAIN(TestClass) \
    int main(int argc, char** argv) { return RunWindowTest<TestClass>(argc, argv); }
