// Random editing through the real widgets: from a fixed seed, the editing
// steps of soak_steps.h with every question answered at random, and the
// checks of the member list, the load list, the records and the flags after
// every step. RYS_SOAK_STEPS sets the number of steps (10000 by default),
// RYS_SOAK_SEED the seed.
#include <cstdio>

#include "soak_steps.h"

using namespace rys;

class EditingSoakTest : public FormTest {
    Q_OBJECT
private slots:
    void randomEditingKeepsListRecordsAndFlagsInStep();
};

void EditingSoakTest::randomEditingKeepsListRecordsAndFlagsInStep() {
    const int steps = EnvInt("RYS_SOAK_STEPS", 10000);
    const int seed = EnvInt("RYS_SOAK_SEED", 20260610);
    std::mt19937 random(static_cast<unsigned>(seed));

    FormUnderTest& f = NewForm();
    RandomAnswerer answerer(random);
    EditingSteps editing(f, random);
    for (int step = 0; step < steps; ++step) {
        const Snapshot before(*f.job);
        answerer.texts.clear();
        const EditStep kind = editing.Next();
        const bool showsMember = editing.Run(kind);
        QCoreApplication::processEvents();
        const QString problem = editing.CheckAll(before, kind, showsMember, answerer.texts);
        QVERIFY2(problem.isEmpty(), qPrintable(QString("step %1 (%2): %3").arg(step).arg(int(kind)).arg(problem)));
    }

    // The figures of the run (on stderr: the platform's warnings may fill
    // the test log's quota).
    std::fprintf(stderr,
                 "soak: %d steps (seed %d): %d..%d members, %d at the end, %d questions and messages answered, %d load "
                 "lists compared with their member, %d records compared, %d undone and %d redone (%d compared with "
                 "their state); steps by kind %s\n",
                 steps, seed, editing.fewest, editing.most, int(f.job->Info.MemberCount), answerer.answered,
                 editing.shownChecks, editing.storeChecks, editing.undone, editing.redone, editing.historyChecks,
                 qPrintable(editing.Figures()));
}

QUIMRYS_WINDOW_TEST_MAIN(EditingSoakTest)

#include "editing_soak_test.moc"
