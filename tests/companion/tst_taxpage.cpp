#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <list>
#include <memory>

#include "companion/ui/basetaxpage.h"
#include "companion/ui/scrolltaxform.h"
#include "companion/ui/styledwidgets.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/federal/credits.h"
#include "companion/forms/federal/statements.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "sampleforms.h"
#include "common/modalsteps.h"

namespace {

// A long form: three explicit pages, the last long enough to split again.
class SampleLongForm : public CTaxData_Form
{
public:
    SampleLongForm() : CTaxData_Form(FROM_FORM, 201)
    {
        for (int i = 0; i < 260; ++i) {
            names.push_back(QByteArray("amount") + QByteArray::number(i));
            const char* section = i % 20 == 0 ? sections.emplace_back("Part " + QByteArray::number(i / 20)).constData()
                                              : nullptr;
            auto opts = FieldOpts().section(section);
            fields.emplace_back(new CFloatField(this, 100 + i, names.back().constData(), "", "Amount", opts));
        }
    }
    CStringField name{this, 1, "name", "", "Name", fld::Page("Identification")};
    CFloatField first{this, 2, "first", "1", "First", fld::Page("Amounts")};
    std::list<QByteArray> names;
    std::list<QByteArray> sections;
    std::vector<std::unique_ptr<CFloatField>> fields;
};

// A slip with an owner's share, as a joint account's slip has.
class SampleSharedSlip : public CTaxData_Form
{
public:
    SampleSharedSlip() : CTaxData_Form(FROM_SLIP, 1) {}
    CFloatField interest{this, 1, "interest", "13", "Interest from Canadian sources"};
    CFloatField sharePercent{this, 2, "sharePercent", "", "Your share of the slip (%)", fld::Start(100).share()};
};

template <typename W>
W* child(QWidget* page, const QString& name)
{
    return page->findChild<W*>(name);
}

}  // namespace

class TestTaxPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_form = std::make_unique<SampleEmploymentForm>(); }
    void cleanup()
    {
        for (BaseTaxPage* p : m_pages)
            delete p;
        m_pages.clear();
        m_form.reset();
    }

    void pageShowsLinesLabelsAndSections();
    void editingAnAmountStoresAndSignals();
    void editorsOfEachKindStore_data();
    void editorsOfEachKindStore();
    void computedAndReadOnlyFieldsAreNotEditable();
    void choicesShowAsAList();
    void reloadShowsCalculatedValues();
    void longTextShowsFromItsStart();
    void storeLeavesUntouchedValuesExact();
    void invalidTextIsNotStored();
    void amountBoxesRefuseWhatIsNoAmountAsTyped();
    void shareBoxRefusesWhatIsNoShare_data();
    void shareBoxRefusesWhatIsNoShare();
    void shareBoxTakesEveryShare_data();
    void shareBoxTakesEveryShare();
    void northernDaysBeyondTheYearAreRefusedOnTheBox_data();
    void northernDaysBeyondTheYearAreRefusedOnTheBox();
    void northernDaysTheYearHoldsAreTaken_data();
    void northernDaysTheYearHoldsAreTaken();
    void movingPageAsksTheDistanceQuestion();
    void movingDeductionWaitingOnTheAnswerSaysSo();
    void studentLoanLinesShowWhatIsClaimedAndCarried();
    void longFormsSplitIntoPages();
    void scrollFrameHoldsThePage();

private:
    BaseTaxPage* buildOnePage()
    {
        const int n = m_form->CreatePages(m_pages, nullptr);
        if (n != 1 || m_pages.size() != 1)
            return nullptr;
        return m_pages.front();
    }

    std::unique_ptr<SampleEmploymentForm> m_form;
    std::list<BaseTaxPage*> m_pages;
};

void TestTaxPage::pageShowsLinesLabelsAndSections()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    // A form without a page break of its own is titled with the catalogue name of its type.
    QCOMPARE(page->getTitle(), QString::fromUtf8(getFormName(ENUMTYPE_FORM(200))));
    QCOMPARE(page->getFormData(), m_form.get());
    auto* line = child<QLabel>(page, "line_line10100Employment");
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("10100"));
    QVERIFY(line->alignment() & Qt::AlignRight);
    QCOMPARE(child<QLabel>(page, "label_line15000TotalIncome")->text(), QStringLiteral("Total income"));
    QStringList headings;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("section_")))
            headings << l->text();
    QCOMPARE(headings, QStringList({"Employer", "Income", "Carry-forward"}));
    auto* amount = child<DoubleLineEdit>(page, "fld_line10100Employment");
    QVERIFY(amount);
    QVERIFY(amount->alignment() & Qt::AlignRight);
    // A yes/no field is the common three-answer list.
    auto* yesNo = child<QComboBox>(page, "fld_unionMember");
    QVERIFY(yesNo);
    QCOMPARE(yesNo->count(), 3);
    QCOMPARE(yesNo->itemText(0), QStringLiteral("Not answered"));
    QCOMPARE(yesNo->itemText(1), QStringLiteral("Yes"));
    QCOMPARE(yesNo->itemText(2), QStringLiteral("No"));
    QVERIFY(child<StyledDateEdit>(page, "fld_startDate"));
    QVERIFY(child<StringLineEdit>(page, "fld_employerName"));
    // Hidden fields have no editor.
    QVERIFY(!page->findChild<QWidget*>("fld_internalState"));
    QCOMPARE(page->fieldCount(), 11);
}

void TestTaxPage::editingAnAmountStoresAndSignals()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    QSignalSpy spy(page, &BaseTaxPage::signalCalc);
    auto* amount = child<DoubleLineEdit>(page, "fld_line10100Employment");
    amount->setText("1,234.5");
    emit amount->editingFinished();
    QCOMPARE(m_form->line10100Employment.m_value, 1234.5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<CTaxData_Form*>(), static_cast<CTaxData_Form*>(m_form.get()));
    QCOMPARE(spy.at(0).at(1).value<CField*>(), static_cast<CField*>(&m_form->line10100Employment));
    QCOMPARE(amount->text(), QStringLiteral("1234.50"));
    // Leaving the editor again without a change neither stores nor signals.
    emit amount->editingFinished();
    QCOMPARE(spy.count(), 1);
}

void TestTaxPage::editorsOfEachKindStore_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("text") << "employerName";
    QTest::newRow("int") << "monthsWorked";
    QTest::newRow("check box") << "unionMember";
    QTest::newRow("date") << "startDate";
}

void TestTaxPage::editorsOfEachKindStore()
{
    QFETCH(QString, field);
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    QSignalSpy spy(page, &BaseTaxPage::signalCalc);
    QWidget* editor = page->findChild<QWidget*>("fld_" + field);
    QVERIFY(editor);
    if (auto* date = qobject_cast<StyledDateEdit*>(editor)) {
        date->setDate(QDate(2024, 5, 6));
    } else if (auto* text = qobject_cast<QLineEdit*>(editor)) {
        text->setText(field == QLatin1String("monthsWorked") ? "7" : "Acme");
        emit text->editingFinished();
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(list->findText(QStringLiteral("Yes")));
    }
    QCOMPARE(spy.count(), 1);
    const CField* f = m_form->findField(field);
    if (field == QLatin1String("employerName"))
        QCOMPARE(m_form->employerName.m_value, CString("Acme"));
    else if (field == QLatin1String("monthsWorked"))
        QCOMPARE(m_form->monthsWorked.m_value, 7);
    else if (field == QLatin1String("unionMember"))
        QCOMPARE(m_form->unionMember.m_value, 1);
    else
        QCOMPARE(m_form->startDate.m_value, QDate(2024, 5, 6));
    QCOMPARE(spy.at(0).at(1).value<CField*>(), f);
}

void TestTaxPage::computedAndReadOnlyFieldsAreNotEditable()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    auto* total = child<DoubleLineEdit>(page, "fld_line15000TotalIncome");
    QVERIFY(total->isReadOnly());
    QVERIFY(!child<DoubleLineEdit>(page, "fld_line10100Employment")->isReadOnly());
    // Even a text forced into it is not stored.
    QSignalSpy spy(page, &BaseTaxPage::signalCalc);
    total->setText("999");
    emit total->editingFinished();
    page->store();
    QCOMPARE(m_form->line15000TotalIncome.m_value, 0.0);
    QCOMPARE(spy.count(), 0);
}

void TestTaxPage::choicesShowAsAList()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    auto* combo = child<QComboBox>(page, "fld_payPeriod");
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    // -1 is no entry: nothing shown as chosen.
    QCOMPARE(combo->currentIndex(), -1);
    QSignalSpy spy(page, &BaseTaxPage::signalCalc);
    combo->setCurrentIndex(1);
    QCOMPARE(m_form->payPeriod.m_value, 1);
    QCOMPARE(spy.count(), 1);
    m_form->payPeriod.m_value = 0;
    page->reload();
    QCOMPARE(combo->currentText(), QStringLiteral("Weekly"));
    QCOMPARE(spy.count(), 1);
}

void TestTaxPage::reloadShowsCalculatedValues()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    QSignalSpy spy(page, &BaseTaxPage::signalCalc);
    m_form->line10100Employment.m_value = 100;
    m_form->line10400Other.m_value = 20.5;
    m_form->startDate.m_value = QDate(2024, 1, 31);
    m_form->Calculate01();
    page->reload();
    QCOMPARE(child<DoubleLineEdit>(page, "fld_line15000TotalIncome")->text(), QStringLiteral("120.50"));
    QCOMPARE(child<StyledDateEdit>(page, "fld_startDate")->nullableDate(), QDate(2024, 1, 31));
    // Showing values is not an edit.
    QCOMPARE(spy.count(), 0);
    m_form->startDate.m_value = QDate();
    page->syncData();
    QVERIFY(!child<StyledDateEdit>(page, "fld_startDate")->nullableDate().isValid());
}

// A text longer than its box is read from its start; the box the user is
// typing into keeps its cursor where the typing left it.
void TestTaxPage::longTextShowsFromItsStart()
{
    m_form->employerName.m_value = CString("Lakeshore Regional Transit Commission of the Greater Toronto Area");
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    auto* name = child<QLineEdit>(page, "fld_employerName");
    QVERIFY(name);
    name->setFixedWidth(80);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    name->clearFocus();
    page->reload();
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) > name->width());
    QCOMPARE(name->cursorPosition(), 0);

    QApplication::setActiveWindow(page);
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    name->end(false);
    page->reload();
    QCOMPARE(name->cursorPosition(), name->text().size());
}

void TestTaxPage::storeLeavesUntouchedValuesExact()
{
    m_form->line10400Other.m_value = 10.0049;
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    child<DoubleLineEdit>(page, "fld_line10100Employment")->setText("55");
    page->store();
    QCOMPARE(m_form->line10100Employment.m_value, 55.0);
    QCOMPARE(m_form->line10400Other.m_value, 10.0049);
}

void TestTaxPage::invalidTextIsNotStored()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    m_form->monthsWorked.m_value = 4;
    page->reload();
    auto* months = child<StringLineEdit>(page, "fld_monthsWorked");
    QSignalSpy spy(page, &BaseTaxPage::signalCalc);
    // Longer than any int: the validator lets digits through, the field refuses.
    months->setText("99999999999");
    emit months->editingFinished();
    QCOMPARE(m_form->monthsWorked.m_value, 4);
    QCOMPARE(months->text(), QStringLiteral("4"));
    QCOMPARE(spy.count(), 0);
}

void TestTaxPage::longFormsSplitIntoPages()
{
    SampleLongForm form;
    std::list<BaseTaxPage*> pages;
    const int n = form.CreatePages(pages, nullptr);
    QCOMPARE(n, int(pages.size()));
    QVERIFY(n >= 3);
    auto it = pages.begin();
    QCOMPARE((*it)->getTitle(), QStringLiteral("Identification"));
    QCOMPARE((*it)->fieldCount(), 1);
    ++it;
    QCOMPARE((*it)->getTitle(), QStringLiteral("Amounts"));
    ++it;
    QCOMPARE((*it)->getTitle(), QStringLiteral("Amounts (2)"));
    int total = 0;
    for (BaseTaxPage* p : pages) {
        total += p->fieldCount();
        QVERIFY(p->fieldCount() <= 140);
    }
    QCOMPARE(total, int(form.fieldList().size()));
    qDeleteAll(pages);
}

void TestTaxPage::scrollFrameHoldsThePage()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    m_pages.clear();  // the frame owns it now
    ScrollTaxForm frame("#E1E1E1", nullptr, page);
    QCOMPARE(frame.getCtntWgt(), static_cast<QWidget*>(page));
    frame.setBKColor("white");
    QCOMPARE(frame.viewport()->palette().color(QPalette::Window), QColor("white"));
    frame.setBKColor("not a colour");
    QCOMPARE(frame.viewport()->palette().color(QPalette::Window), QColor("white"));
}

void TestTaxPage::amountBoxesRefuseWhatIsNoAmountAsTyped()
{
    BaseTaxPage* page = buildOnePage();
    QVERIFY(page);
    QList<DoubleLineEdit*> boxes;
    for (DoubleLineEdit* box : page->findChildren<DoubleLineEdit*>())
        if (!box->isReadOnly())
            boxes << box;
    // Every box of the page, and one made on its own after them.
    DoubleLineEdit alone;
    boxes << &alone;
    QVERIFY(boxes.size() > 2);
    for (DoubleLineEdit* box : boxes) {
        box->clear();
        // Letters and a second sign are kept out key by key; digits,
        // separators and the dollar sign go in.
        QTest::keyClicks(box, "-1x2,3a4.5q6 $");
        QCOMPARE(box->text(), QStringLiteral("-12,34.56 $"));
        box->clear();
        QTest::keyClicks(box, "+-7e");
        QCOMPARE(box->text(), QStringLiteral("+7"));
    }
}

// A share is a number from 0 to 100. Anything else typed stays in the box
// with a note beside it saying why and which share stays; nothing is stored
// and nothing recalculated, whatever reloads or stores the page meanwhile,
// until the share is corrected.
void TestTaxPage::shareBoxRefusesWhatIsNoShare_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("above the whole") << "150";
    QTest::newRow("below nothing") << "-5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("just above the whole") << "100.01";
}

void TestTaxPage::shareBoxRefusesWhatIsNoShare()
{
    QFETCH(QString, typed);
    SampleSharedSlip slip;
    slip.sharePercent.m_value = 50;
    std::list<BaseTaxPage*> pages;
    QCOMPARE(slip.CreatePages(pages, nullptr), 1);
    std::unique_ptr<BaseTaxPage> page(pages.front());
    page->show();
    auto* box = child<DoubleLineEdit>(page.get(), "fld_sharePercent");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("50"));
    QSignalSpy spy(page.get(), &BaseTaxPage::signalCalc);

    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);

    const QString told =
        QStringLiteral("\"%1\" is not taken: a share is a number from 0 to 100. The share stays 50 %.").arg(typed);
    QCOMPARE(slip.sharePercent.m_value, 50.0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(box->text(), typed);
    QLabel* note = page->refusalNoteFor(&slip.sharePercent);
    QVERIFY(note);
    QCOMPARE(note->text(), told);
    QCoreApplication::processEvents();
    QVERIFY(note->isVisible());
    // In the page's layout, under the box: it covers neither the box nor
    // another row's box.
    const auto onPage = [&](const QWidget* w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
    QVERIFY(onPage(note).top() >= onPage(box).bottom());
    for (QLineEdit* other : page->findChildren<QLineEdit*>())
        if (other->isVisible())
            QVERIFY2(!onPage(note).intersects(onPage(other)), qPrintable(other->objectName()));

    // The page shown again after a recalculation, stored before a command,
    // or the box left again: the text and the note stay, nothing is stored.
    page->reload();
    page->store();
    emit box->editingFinished();
    QCOMPARE(box->text(), typed);
    QCOMPARE(page->refusalNoteFor(&slip.sharePercent), note);
    QCOMPARE(note->text(), told);
    QCOMPARE(slip.sharePercent.m_value, 50.0);
    QCOMPARE(spy.count(), 0);

    // Corrected: the share is taken and the note goes.
    box->selectAll();
    QTest::keyClicks(box, "40");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(slip.sharePercent.m_value, 40.0);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!page->refusalNoteFor(&slip.sharePercent));
    QCOMPARE(box->text(), QStringLiteral("40"));
}

// Nothing, the whole and every share between are taken; a refusal before
// goes with them, and so does one whose share was changed from elsewhere.
void TestTaxPage::shareBoxTakesEveryShare_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("nothing") << "0" << 0.0;
    QTest::newRow("the whole") << "100" << 100.0;
    QTest::newRow("a part") << "62.5" << 62.5;
    QTest::newRow("as it was") << "50" << 50.0;
}

void TestTaxPage::shareBoxTakesEveryShare()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    SampleSharedSlip slip;
    slip.sharePercent.m_value = 50;
    std::list<BaseTaxPage*> pages;
    QCOMPARE(slip.CreatePages(pages, nullptr), 1);
    std::unique_ptr<BaseTaxPage> page(pages.front());
    auto* box = child<DoubleLineEdit>(page.get(), "fld_sharePercent");
    box->setText("150");
    emit box->editingFinished();
    QVERIFY(page->refusalNoteFor(&slip.sharePercent));

    box->setText(typed);
    emit box->editingFinished();
    QCOMPARE(slip.sharePercent.m_value, stored);
    QVERIFY(!page->refusalNoteFor(&slip.sharePercent));
    QCOMPARE(box->text(), QString(typed));

    // Refused again, then the share changes elsewhere (the other spouse's
    // copy): the box shows the share as it now is.
    box->setText("abc");
    emit box->editingFinished();
    QVERIFY(page->refusalNoteFor(&slip.sharePercent));
    slip.sharePercent.m_value = 30;
    page->reload();
    QCOMPARE(box->text(), QStringLiteral("30"));
    QVERIFY(!page->refusalNoteFor(&slip.sharePercent));
}

namespace {

// Form T2222's four day counts, as a row gives them: northern zone, shared
// dwelling there, intermediate zone, shared dwelling there.
using DayCounts = QVector<double>;

void setDays(CTaxData_T2222& form, const DayCounts& days)
{
    form.DaysZoneA.m_value = days.value(0);
    form.DaysZoneAShared.m_value = days.value(1);
    form.DaysZoneB.m_value = days.value(2);
    form.DaysZoneBShared.m_value = days.value(3);
}

DayCounts daysOf(const CTaxData_T2222& form)
{
    return {form.DaysZoneA.m_value, form.DaysZoneAShared.m_value, form.DaysZoneB.m_value,
            form.DaysZoneBShared.m_value};
}

} // namespace

// A day is lived in one place: 2024 (a leap year) has 366 of them for each
// zone and for both zones together. A count that would make more is not
// taken; it stays in its box with the reason under it, as a refused share
// does, and nothing is stored or recalculated.
void TestTaxPage::northernDaysBeyondTheYearAreRefusedOnTheBox_data()
{
    QTest::addColumn<DayCounts>("before");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("400 days in the northern zone") << DayCounts{0, 0, 0, 0} << "DaysZoneA" << "400"
        << "\"400\" is not taken: the days in the northern zone come to 400, and 2024 has 366 days. The box stays 0.";
    QTest::newRow("shared days on top of the northern zone's")
        << DayCounts{300, 0, 0, 0} << "DaysZoneAShared" << "67"
        << "\"67\" is not taken: the days in the northern zone come to 367, and 2024 has 366 days. The box stays 0.";
    QTest::newRow("367 days in the intermediate zone") << DayCounts{0, 0, 0, 0} << "DaysZoneBShared" << "367"
        << "\"367\" is not taken: the days in the intermediate zone come to 367, and 2024 has 366 days. The box "
           "stays 0.";
    // The return: 400 northern days refused, 200 kept; then a whole
    // year in the intermediate zone on top.
    QTest::newRow("both zones together") << DayCounts{200, 0, 0, 0} << "DaysZoneB" << "366"
        << "\"366\" is not taken: the days in the two zones together come to 566, and 2024 has 366 days. The "
           "box stays 0.";
    QTest::newRow("lowered in one box, raised past the year in another")
        << DayCounts{100, 100, 100, 0} << "DaysZoneA" << "200"
        << "\"200\" is not taken: the days in the two zones together come to 400, and 2024 has 366 days. The "
           "box stays 100.";
    QTest::newRow("below nothing") << DayCounts{10, 0, 0, 0} << "DaysZoneA" << "-1"
        << "\"-1\" is not taken: a number of days is not below 0. The box stays 10.";
}

void TestTaxPage::northernDaysBeyondTheYearAreRefusedOnTheBox()
{
    QFETCH(DayCounts, before);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, told);
    CTaxData_T2222 form;
    setDays(form, before);
    std::list<BaseTaxPage*> pages;
    QCOMPARE(form.CreatePages(pages, nullptr), 1);
    std::unique_ptr<BaseTaxPage> page(pages.front());
    page->resize(900, 640);
    page->show();
    auto* editor = child<DoubleLineEdit>(page.get(), "fld_" + box);
    QVERIFY(editor);
    const CField* field = form.findField(box);
    QSignalSpy spy(page.get(), &BaseTaxPage::signalCalc);

    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);

    QCOMPARE(daysOf(form), before);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(editor->text(), typed);
    QLabel* note = page->refusalNoteFor(field);
    QVERIFY(note);
    QCOMPARE(note->text(), told);
    QCoreApplication::processEvents();
    QVERIFY(note->isVisible());
    // A sentence or two under a box of a day count: as wide as the label
    // and the box together, so that it reads in a few lines.
    QCoreApplication::processEvents();
    QVERIFY2(note->width() > 2 * editor->width(), qPrintable(QString::number(note->width())));

    // Reloaded after a recalculation: the text and the note stay.
    page->reload();
    QCOMPARE(editor->text(), typed);
    QCOMPARE(page->refusalNoteFor(field), note);
    QCOMPARE(daysOf(form), before);

    // What the user sees, with the return.
    if (QString(QTest::currentDataTag()) == QLatin1String("400 days in the northern zone"))
        QVERIFY(page->grab().save(modalsteps::artefactPath("t2222-400-days-refused.png")));
}

// Up to the year's days in each zone and together are taken as typed.
void TestTaxPage::northernDaysTheYearHoldsAreTaken_data()
{
    QTest::addColumn<DayCounts>("before");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<DayCounts>("after");
    QTest::newRow("the whole year in the northern zone") << DayCounts{0, 0, 0, 0} << "DaysZoneA" << "366"
                                                        << DayCounts{366, 0, 0, 0};
    QTest::newRow("the rest of the year in the intermediate zone") << DayCounts{200, 0, 0, 0} << "DaysZoneB"
                                                                  << "166" << DayCounts{200, 0, 166, 0};
    QTest::newRow("a count lowered") << DayCounts{366, 0, 0, 0} << "DaysZoneA" << "100" << DayCounts{100, 0, 0, 0};
    QTest::newRow("a count cleared") << DayCounts{366, 0, 0, 0} << "DaysZoneA" << "" << DayCounts{0, 0, 0, 0};
}

void TestTaxPage::northernDaysTheYearHoldsAreTaken()
{
    QFETCH(DayCounts, before);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(DayCounts, after);
    CTaxData_T2222 form;
    setDays(form, before);
    std::list<BaseTaxPage*> pages;
    QCOMPARE(form.CreatePages(pages, nullptr), 1);
    std::unique_ptr<BaseTaxPage> page(pages.front());
    auto* editor = child<DoubleLineEdit>(page.get(), "fld_" + box);
    QVERIFY(editor);
    QSignalSpy spy(page.get(), &BaseTaxPage::signalCalc);
    editor->setText(typed);
    emit editor->editingFinished();
    QCOMPARE(daysOf(form), after);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!page->refusalNoteFor(form.findField(box)));
}

// The T1-M page asks whether the new home is at least 40 km closer to the
// new work or school; a new form has it unanswered, and the answer is kept.
void TestTaxPage::movingPageAsksTheDistanceQuestion()
{
    TaxData_T1MNew form;
    std::list<BaseTaxPage*> pages;
    QCOMPARE(form.CreatePages(pages, nullptr), 1);
    std::unique_ptr<BaseTaxPage> page(pages.front());
    page->resize(900, 700);
    page->show();
    auto* question = child<QComboBox>(page.get(), "fld_QualifyingDistance");
    QVERIFY(question);
    QStringList answers;
    for (int i = 0; i < question->count(); ++i)
        answers << question->itemText(i);
    QCOMPARE(answers, (QStringList{"Not answered", "Yes", "No"}));
    QCOMPARE(question->currentText(), QStringLiteral("Not answered"));
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* l) {
        return l->text().startsWith("Is the new home at least 40 km closer to the new work or school");
    }));
    // What the form works out is not typed over (a typed value would go at
    // the next calculation).
    QVERIFY(child<DoubleLineEdit>(page.get(), "fld_Available")->isReadOnly());
    QVERIFY(child<DoubleLineEdit>(page.get(), "fld_Claimed")->isReadOnly());
    QVERIFY(!child<DoubleLineEdit>(page.get(), "fld_TravelExpenses")->isReadOnly());
    QVERIFY(page->grab().save(modalsteps::artefactPath("t1m-distance-question.png")));

    QSignalSpy spy(page.get(), &BaseTaxPage::signalCalc);
    question->setCurrentIndex(question->findText("No"));
    QCOMPARE(form.QualifyingDistance.m_value, choices::kNo);
    QCOMPARE(spy.count(), 1);
}

// Unanswered, the distance question leaves the deduction provisional: the
// page says so under line 21900, and the word goes once the question is
// answered. Transport 2,000 and travel 500 against 30,000 earned at the new
// place: 2,500 deducted for now; answered No, nothing.
void TestTaxPage::movingDeductionWaitingOnTheAnswerSaysSo()
{
    TaxData_T1MNew form;
    form.TransportStorage.m_value = 2000;
    form.TravelExpenses.m_value = 500;
    form.IncomeAtNewLocation.m_value = 30000;
    form.Calculate01();
    QCOMPARE(form.Claimed.m_value, 2500.0);
    std::list<BaseTaxPage*> pages;
    QCOMPARE(form.CreatePages(pages, nullptr), 1);
    std::unique_ptr<BaseTaxPage> page(pages.front());
    page->resize(900, 700);
    page->show();
    QLabel* note = page->formNoteFor(&form.Claimed);
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().startsWith("Deducted for now: this deduction waits on the answer to the 40 km question"),
             qPrintable(note->text()));
    // Under the label and the box together, not squeezed under the box.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(note->width() > child<DoubleLineEdit>(page.get(), "fld_Claimed")->width());
    QVERIFY(page->grab().save(modalsteps::artefactPath("t1m-deduction-waits-on-the-answer.png")));

    auto* question = child<QComboBox>(page.get(), "fld_QualifyingDistance");
    question->setCurrentIndex(question->findText("No"));
    form.Calculate01();
    page->reload();
    QCOMPARE(form.Claimed.m_value, 0.0);
    QVERIFY(!page->formNoteFor(&form.Claimed));
    QVERIFY(!note->isVisible());
    // Answered Yes, the deduction is final and nothing is said either.
    question->setCurrentIndex(question->findText("Yes"));
    form.Calculate01();
    page->reload();
    QCOMPARE(form.Claimed.m_value, 2500.0);
    QVERIFY(!page->formNoteFor(&form.Claimed));
}

// The T1 page: the interest typed, then line 31900 as claimed and what is
// carried forward, both worked out (read-only).
void TestTaxPage::studentLoanLinesShowWhatIsClaimedAndCarried()
{
    TaxData_T1New t1;
    t1.StudentLoanInterestPaid.m_value = 500;
    t1.line31900StudentLoanInterest.m_value = 294.97;
    t1.StudentLoanInterestCarriedForward.m_value = 205.03;
    std::list<BaseTaxPage*> pages;
    QVERIFY(t1.CreatePages(pages, nullptr) > 0);
    std::vector<std::unique_ptr<BaseTaxPage>> owned;
    BaseTaxPage* page = nullptr;
    for (BaseTaxPage* p : pages) {
        owned.emplace_back(p);
        if (child<DoubleLineEdit>(p, "fld_StudentLoanInterestPaid"))
            page = p;
    }
    QVERIFY(page);
    auto* paid = child<DoubleLineEdit>(page, "fld_StudentLoanInterestPaid");
    auto* claimed = child<DoubleLineEdit>(page, "fld_line31900StudentLoanInterest");
    auto* carried = child<DoubleLineEdit>(page, "fld_StudentLoanInterestCarriedForward");
    QVERIFY(claimed && carried);
    QVERIFY(!paid->isReadOnly());
    QVERIFY(claimed->isReadOnly());
    QVERIFY(carried->isReadOnly());
    QCOMPARE(paid->text(), QStringLiteral("500.00"));
    QCOMPARE(claimed->text(), QStringLiteral("294.97"));
    QCOMPARE(carried->text(), QStringLiteral("205.03"));
    page->resize(1000, 900);
    page->show();
    QCoreApplication::processEvents();
    QVERIFY(page->grab().save(modalsteps::artefactPath("t1-student-loan-interest.png")));
}

QTEST_MAIN(TestTaxPage)
#include "tst_taxpage.moc"
