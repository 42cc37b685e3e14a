// What a user waits for in the window, on a real X server (scripts/bench
// runs it under Xvfb; without a display it falls back to the offscreen
// platform and says so): opening a saved coupled Ontario return to its
// painted T1 page, switching between the T1 and Schedule 7 to the painted
// page, and an edit of a T4 slip to the repainted page, tree and status
// bar. The return is written by the program itself, its provincial forms
// included. "--count N --what open|switch-sch7-first|switch-t1|switch-sch7|edit" runs only that step
// N times under instrumentation, for callgrind (scripts/bench).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "app/tabwndapp.h"
#include "benchstats.h"
#include "openreturnsteps.h"

namespace {

constexpr int kOpenRuns = 21;
constexpr int kSwitchRuns = 21; // to each form
constexpr int kEditRuns = 41;
constexpr int kSlipT4 = 1;

bool fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bool onDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariable("QT_QPA_PLATFORM") != "offscreen";
    if (!onDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString run = home.path() + "/Documents/vodarevivo/2024/run";
    QDir().mkpath(run);
    QFile config(run + "/gr_path.ini");
    if (config.open(QIODevice::WriteOnly))
        config.write("MODEDEBUG=1\nAllow2nd=1\n");
    config.close();

    TabWndApp* app = TabWndApp::initMainApp(argc, argv);
    if (app->initApp() != 0) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    const QString path = home.path() + "/Documents/vodarevivo/2024/coupled.r24";
    if (openreturnsteps::saveCoupledReturn(path) != 0) {
        std::fprintf(stderr, "the coupled return could not be saved\n");
        return 1;
    }
    MainWindow* window = MainWindow::getInstance(nullptr);
    app->setMainWidget(window);
    window->show();
    QElapsedTimer exposing;
    exposing.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && exposing.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    openreturnsteps::PaintWatch watch;
    const auto openOnce = [&] {
        BaseTaxPage* page = openreturnsteps::openToPaintedPage(window, watch, path);
        const bool ok = page && page->getFormData() && page->getFormData()->m_type == FORM_T1;
        openreturnsteps::closeShownReturn(window);
        return ok || fail("the open return showed no painted T1 page");
    };
    // The first open of a run loads the plug-in and the fonts; it is not timed.
    if (!openOnce())
        return 1;

    const char* what = benchstats::countWhat(argc, argv);
    const int count = benchstats::countRuns(argc, argv);
    if (count && std::strcmp(what, "open") == 0) {
        benchstats::instrumented(count, openOnce);
        return 0;
    }

    std::printf("Opening, switching and editing in the window (%s), coupled Ontario return, %d slips each\n",
                onDisplay ? "X server" : "offscreen, no display", benchreturns::kSlipsEach);
    bool ok = true;
    benchstats::Figure open{"Open the coupled return to the painted T1", 25.0, {}};
    if (!count) {
        for (int i = 0; i < kOpenRuns && ok; ++i)
            open.samplesMs.push_back(benchstats::elapsedMs([&] { ok = openOnce(); }));
        if (!ok)
            return 1;
        benchstats::print(open);
    }

    // A form's first showing in an open return builds its page; a return
    // to a form shown before shows the page kept from then. Schedule 7,
    // first shown after the return opened on the T1, either timed into
    // elapsedMs or counted under callgrind:
    const auto firstSwitch = [&](double* elapsedMs) {
        if (!openreturnsteps::openToPaintedPage(window, watch, path))
            return fail("the open return showed no painted page");
        Form_Return* shownReturn = openreturnsteps::shownReturn(window);
        if (!shownReturn)
            return fail("no return page");
        BaseTaxPage* shown = nullptr;
        const auto switchOnce = [&] { shown = openreturnsteps::switchToForm(shownReturn, watch, FORM_SCH7); };
        if (elapsedMs)
            *elapsedMs = benchstats::elapsedMs(switchOnce);
        else
            benchstats::instrumented(1, switchOnce);
        openreturnsteps::closeShownReturn(window);
        return (shown && shown->getFormData() && shown->getFormData()->m_type == FORM_SCH7) ||
               fail("the first switch showed no painted Schedule 7");
    };
    if (count && std::strcmp(what, "switch-sch7-first") == 0) {
        for (int i = 0; i < count && ok; ++i)
            ok = firstSwitch(nullptr);
        return ok ? 0 : 1;
    }
    if (!count) {
        benchstats::Figure first{"Switch to Schedule 7, first shown", 10.0, {}};
        for (int i = 0; i < kOpenRuns && ok; ++i) {
            double elapsed = 0;
            ok = firstSwitch(&elapsed);
            first.samplesMs.push_back(elapsed);
        }
        if (!ok)
            return 1;
        benchstats::print(first);
    }

    openreturnsteps::openToPaintedPage(window, watch, path);
    Form_Return* page = openreturnsteps::shownReturn(window);
    if (!page) {
        fail("no return page");
        return 1;
    }

    // A switch to each form is a figure of its own: the T1's page is far
    // larger than Schedule 7's, and one median over the switches both ways
    // would fall between the two and be neither.
    const auto switchTo = [&](ENUMTYPE_FORM type) {
        BaseTaxPage* shown = openreturnsteps::switchToForm(page, watch, type);
        const bool done = shown && shown->getFormData() && shown->getFormData()->m_type == type;
        return done || fail("the switch showed no painted page of the form");
    };
    struct Direction
    {
        const char* what; // for callgrind
        ENUMTYPE_FORM to;
        ENUMTYPE_FORM from;
        const char* figure;
    };
    const Direction directions[] = {
        {"switch-t1", FORM_T1, FORM_SCH7, "Switch to the T1, painted"},
        {"switch-sch7", FORM_SCH7, FORM_T1, "Switch to Schedule 7, painted"},
    };
    for (const Direction& d : directions) {
        if (count && std::strcmp(what, d.what) == 0) {
            // Only the switches to the form are counted; the way back is
            // not. The open return shows the T1; each form is shown once
            // first, as in the timed switches, where all but the first
            // switch to Schedule 7 go back to a form shown before.
            ok = switchTo(FORM_SCH7);
            if (ok && d.from != FORM_SCH7)
                ok = switchTo(d.from);
            for (int i = 0; i < count && ok; ++i) {
                benchstats::instrumented(1, [&] { ok = switchTo(d.to); });
                ok = ok && switchTo(d.from);
            }
            return ok ? 0 : 1;
        }
    }
    if (!count) {
        benchstats::Figure switching[] = {{directions[0].figure, 10.0, {}}, {directions[1].figure, 10.0, {}}};
        // Alternately, each switch leaving the other form, from the T1 the
        // open return shows.
        for (int i = 1; i <= 2 * kSwitchRuns && ok; ++i) {
            const Direction& d = directions[i % 2];
            switching[i % 2].samplesMs.push_back(benchstats::elapsedMs([&] { ok = switchTo(d.to); }));
        }
        if (!ok)
            return 1;
        for (benchstats::Figure& figure : switching)
            benchstats::print(figure);
    }

    BaseTaxPage* slip = openreturnsteps::switchToSlip(page, watch, kSlipT4);
    if (!slip) {
        fail("no T4 slip page");
        return 1;
    }
    int edits = 0;
    const auto editOnce = [&] {
        const QString amount = QString::number(30000 + (++edits));
        return openreturnsteps::editToRepaintedPage(slip, watch, "box14EmploymentIncome", amount) != nullptr ||
               fail("the edit repainted no page");
    };
    if (count && std::strcmp(what, "edit") == 0) {
        benchstats::instrumented(count, editOnce);
        return 0;
    }
    if (!count) {
        benchstats::Figure edit{"Edit to the repainted page, tree and status", 4.0, {}};
        for (int i = 0; i < kEditRuns && ok; ++i)
            edit.samplesMs.push_back(benchstats::elapsedMs([&] { ok = editOnce(); }));
        if (!ok)
            return 1;
        benchstats::print(edit);
    }
    // The edited return is left unsaved: closing it would ask about it.
    delete window;
    delete app;
    return 0;
}
