// A landlord's T776 on the real window: a capital cost allowance claim
// larger than the rent left after the expenses deducts only that rent, and
// the box says how much and why, with a picture of it. Rents 20,000,
// property taxes 4,000 and utilities 6,000 leave 10,000; 12,000 typed in
// line 9936 deducts 10,000.00 (capital cost allowance cannot create or
// increase a rental loss: the T776's Area A), so line 12600 is 0.00.
#include <QtTest>

#include "companion/forms/federal/statements.h"
#include "companion/ui/boxnote.h"
#include "usersteps.h"

#include <QLabel>
#include <QScrollArea>

using namespace usersteps;

namespace {

constexpr int kFormT776 = FORM_T776;

// The note shown under the field's box, null when none shows.
QLabel* noteUnder(Form_Return* page, const QString& field)
{
    QWidget* box = editorOf(page, field);
    QLabel* note = box ? boxnote::of(box) : nullptr;
    return note && !note->isHidden() ? note : nullptr;
}

} // namespace

class TestRentalCcaPage : public QObject
{
    Q_OBJECT
private slots:
    void ccaAboveTheRentIsSaidUnderTheBox()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        f.window->resize(1100, 800);
        CFamilyTaxData* family = newFamily(singleRecord());
        IndividualTaxData* person = family->getTaxpayer();
        auto& rental = static_cast<TaxData_T776New&>(*person->NewFormDataItem(kFormT776, 0, true, 0, true)->data);
        rental.line8141GrossRents.m_value = 20000;
        rental.line9180PropertyTaxes.m_value = 4000;
        rental.line9220Utilities.m_value = 6000;
        family->Calculate(-1, nullptr);
        Form_Return* page = present(f, family);
        QVERIFY(page);
        QVERIFY(showForm(page, kFormT776));
        QVERIFY(typeInto(page, "line9936CCA", "12000"));
        QCOMPARE(rental.line9936CCA.m_value, 12000.0);
        QCOMPARE(rental.CCADeducted.m_value, 10000.0);
        QCOMPARE(person->GetT1()->line12600NetRental.m_value, 0.0);
        QLabel* note = noteUnder(page, "line9936CCA");
        QVERIFY2(note, "no note under the CCA box");
        QVERIFY2(note->text().startsWith("Capital cost allowance deducted: 10,000.00 of the 12,000.00 claimed."),
                 qPrintable(note->text()));
        QWidget* box = editorOf(page, "line9936CCA");
        bringToFront(page, box);
        // Scrolled as a person scrolls to the box, its note in sight.
        for (QWidget* up = box->parentWidget(); up; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(note, 20, 40);
                scroll->ensureWidgetVisible(box, 20, 40);
                break;
            }
        QVERIFY(keepPicture(f.window, "rentalccapage", "t776-cca-above-rent"));
        // A claim the rent takes whole says nothing.
        QVERIFY(typeInto(page, "line9936CCA", "8000"));
        QCOMPARE(rental.CCADeducted.m_value, 8000.0);
        QVERIFY(!noteUnder(page, "line9936CCA"));
    }
};

QTEST_APPLESS_MAIN(TestRentalCcaPage)
#include "tst_rentalccapage.moc"
