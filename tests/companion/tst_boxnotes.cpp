// What a box says under it on its page about an amount that counts for
// nothing as typed: a T5013 box the return cannot carry (box 113, a return
// of capital) while it holds an amount, and the RRSP deduction limit of the
// interview while contributions are typed and the limit is nil. The note
// comes with the page's reload after the calculation and goes when the
// amount does; a box with nothing to say has no note.
#include <QtTest>

#include <QLabel>
#include <list>
#include <memory>

#include "common/modalsteps.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/wizard/interviewdata.h"
#include "companion/ui/basetaxpage.h"
#include "companion/ui/boxnote.h"
#include "companion/ui/styledwidgets.h"

namespace {

std::unique_ptr<BaseTaxPage> firstPage(CTaxData_Form& form)
{
    std::list<BaseTaxPage*> pages;
    form.CreatePages(pages, nullptr);
    std::unique_ptr<BaseTaxPage> page(pages.front());
    for (auto it = std::next(pages.begin()); it != pages.end(); ++it)
        delete *it;
    page->resize(900, 900);
    page->show();
    return page;
}

void type(QWidget* page, const QString& box, const QString& text)
{
    auto* editor = page->findChild<DoubleLineEdit*>(QStringLiteral("fld_") + box);
    QVERIFY2(editor, qPrintable(box));
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The note under the box, as the user sees it: empty when there is none or
// it is hidden.
QString shownNote(QWidget* page, const QString& box)
{
    QCoreApplication::processEvents();
    QLabel* note = boxnote::of(page->findChild<QWidget*>(QStringLiteral("fld_") + box));
    return note && note->isVisible() ? note->text() : QString();
}

} // namespace

class TestBoxNotes : public QObject
{
    Q_OBJECT
private slots:
    void aT5013BoxNotCarriedSaysSo()
    {
        TaxData_Slip_T5013 slip;
        auto page = firstPage(slip);
        QVERIFY(shownNote(page.get(), "amount07Box113").isEmpty());
        type(page.get(), "amount07Box113", "1000");
        QCOMPARE(slip.amount07Box113.m_value, 1000.0);
        page->reload();
        const QString note = shownNote(page.get(), "amount07Box113");
        QVERIFY2(note.contains(QStringLiteral("return of capital")), qPrintable(note));
        // A box the return carries says on which line.
        type(page.get(), "amount08Box116", "5000");
        page->reload();
        const QString carried = shownNote(page.get(), "amount08Box116");
        QVERIFY2(carried.contains(QStringLiteral("Carried to line 13500")), qPrintable(carried));
        QVERIFY(page->grab().save(modalsteps::artefactPath("t5013-box-113-note.png")));
        type(page.get(), "amount07Box113", "0");
        page->reload();
        QVERIFY(shownNote(page.get(), "amount07Box113").isEmpty());
    }

    void rrspContributionsWithoutALimitSaySo()
    {
        TaxData_RRSPContrib interview;
        auto page = firstPage(interview);
        type(page.get(), "OwnPriorYearContributions", "5000");
        page->reload();
        const QString note = shownNote(page.get(), "RRSPDeductionLimit");
        QVERIFY2(note.contains(QStringLiteral("deduct nothing on line 20800")), qPrintable(note));
        QVERIFY(shownNote(page.get(), "OwnPriorYearContributions").isEmpty());
        QVERIFY(page->grab().save(modalsteps::artefactPath("rrsp-interview-nil-limit-note.png")));
        type(page.get(), "RRSPDeductionLimit", "12000");
        page->reload();
        QVERIFY(shownNote(page.get(), "RRSPDeductionLimit").isEmpty());
    }
};

QTEST_MAIN(TestBoxNotes)
#include "tst_boxnotes.moc"
