// What the pages show a person, on the real window: coded answers as words,
// rates to two decimals, no row the calculation keeps for itself, no spouse
// rows on a single person's pages, and the T1032's computed lines read-only.
#include <QtTest>

#include "companion/forms/federal/credits.h"
#include "companion/forms/federal/minimumtax_split.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/t1/taxdata_t1ksnew.h"
#include "e2e/usersteps.h"
#include "model/individualtaxdata.h"
#include "returnpagefixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyleOptionViewItem>

using namespace returnpage;

namespace {

// The captions of every page of the shown form that a person can see.
QStringList captionsShown(Form_Return* page)
{
    QStringList out;
    for (BaseTaxPage* p : page->allPages())
        for (QLabel* label : p->findChildren<QLabel*>())
            if (label->objectName().startsWith(QLatin1String("label_")) && label->isVisibleTo(p))
                out << label->text();
    return out;
}

QStringList sectionsShown(Form_Return* page)
{
    QStringList out;
    for (BaseTaxPage* p : page->allPages())
        for (QLabel* label : p->findChildren<QLabel*>())
            if (label->objectName().startsWith(QLatin1String("section_")) && label->isVisibleTo(p))
                out << label->text();
    return out;
}

// The words a list shows for its stored answer; "(not a list)" for a typed box.
QString answerShown(Form_Return* page, const QString& field)
{
    QWidget* editor = usersteps::editorOf(page, field);
    if (auto* list = qobject_cast<QComboBox*>(editor))
        return list->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return QStringLiteral("(not a list) ") + line->text();
    return QStringLiteral("(no editor)");
}

QString tag() { return QString(QTest::currentDataTag()).replace(' ', '-').replace('/', '-'); }

} // namespace

class TestPageWords : public QObject
{
    Q_OBJECT
private slots:
    void codedAnswersReadAsWords_data();
    void codedAnswersReadAsWords();
    void ratesShowTwoDecimals();
    void singleReturnShowsNoInternalOrSpouseRow();
    void coupleIsAskedTheSpouseRows();
    void pensionSplitShowsTheAmountUsedReadOnly();
    void scheduleFiveMirrorTakesNoEntry();
    void medicalPeriodListShowsItsWholeText_data();
    void medicalPeriodListShowsItsWholeText();
};

void TestPageWords::codedAnswersReadAsWords_data()
{
    QTest::addColumn<bool>("couple");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("words");
    QTest::newRow("T778 spouse, single") << false << int(FROM_FORM) << int(FORM_T778) << "HasSpouse"
                                         << "Has a spouse or common-law partner" << "No";
    QTest::newRow("T778 spouse, couple") << true << int(FROM_FORM) << int(FORM_T778) << "HasSpouse"
                                         << "Has a spouse or common-law partner" << "Yes";
    QTest::newRow("Result spouse self-employed") << true << int(FROM_FORM) << int(FORM_T1KS) << "SpouseSelfEmployed"
                                                 << "Spouse is self-employed" << "No";
    // A new return estimates the benefit: asked the plain way round.
    QTest::newRow("Result child benefit") << false << int(FROM_FORM) << int(FORM_T1KS) << "CCBSwitch"
                                          << "Estimate the Canada child benefit" << "Yes, estimate it";
    QTest::newRow("T4RIF box 26") << false << int(FROM_SLIP) << int(SLIP_T4RIF) << "box26SpousalRrif"
                                  << "Spousal RRIF" << "Yes";
    QTest::newRow("T1 tax-exempt income") << false << int(FROM_FORM) << int(FORM_T1) << "TaxExemptIncomeAnswer"
                                          << "Has tax-exempt income" << "No";
}

void TestPageWords::codedAnswersReadAsWords()
{
    QFETCH(bool, couple);
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QFETCH(QString, words);
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1100, 800);
    CFamilyTaxData* family = newFamily(couple ? coupledRecord() : singleRecord());
    IndividualTaxData* person = family->getTaxpayer();
    if (kind == FROM_SLIP) {
        auto& rrif = static_cast<TaxData_Slip_T4RIF&>(*person->NewSlipData(type, 0, 0)->data);
        rrif.PayerName.m_value = CString("Fonds Boreal");
        rrif.box16Taxable.m_value = 4000;
        rrif.box26SpousalRrif.m_value = 1;
    } else {
        QVERIFY(person->GetFormData(ENUMTYPE_FORM(type), true));
    }
    family->Calculate(-1, nullptr);
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QVERIFY(usersteps::select(page, type == FORM_T1KS ? page->folderView()->resultItem()
                                                      : rowOf(page->folderView(), kind, type)));
    QWidget* editor = usersteps::editorOf(page, field);
    QVERIFY2(editor, qPrintable(field));
    QCOMPARE(answerShown(page, field), words);
    QVERIFY(captionsShown(page).contains(caption));
    usersteps::bringToFront(page, editor);
    QVERIFY(usersteps::keepPicture(f.window, "page-words", "answer-" + tag()));
}

// 18.30, not 18.3: a rate keeps both decimals; the average rate's caption
// says what it is worked on.
void TestPageWords::ratesShowTwoDecimals()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1100, 800);
    CFamilyTaxData* family = newFamily(singleRecord());
    IndividualTaxData* person = family->getTaxpayer();
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(kSlipT4, 0, 0)->data);
    t4.Province.m_value = kOntario;
    t4.box14EmploymentIncome.m_value = 50000;
    family->Calculate(-1, nullptr);
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QVERIFY(usersteps::select(page, page->folderView()->resultItem()));
    auto* summary = qobject_cast<TaxData_T1KSNew*>(person->GetFormData(FORM_T1KS, false));
    QVERIFY(summary);
    const QRegularExpression twoDecimals("^[0-9]+\\.[0-9]{2}$");
    for (const char* field : {"AverageTaxRate", "MarginalTaxRate"}) {
        const QString shown = usersteps::shownText(page, field);
        QVERIFY2(twoDecimals.match(shown).hasMatch(), qPrintable(QString("%1: %2").arg(field, shown)));
    }
    // The field itself, whatever its figure: a rate of 18.3 is shown 18.30.
    summary->AverageTaxRate.m_value = 18.3;
    QCOMPARE(summary->AverageTaxRate.shownText(), QString("18.30"));
    summary->MarginalTaxRate.m_value = 20;
    QCOMPARE(summary->MarginalTaxRate.shownText(), QString("20.00"));
    const QStringList captions = captionsShown(page);
    QVERIFY2(captions.contains("Average tax rate on total income: federal and provincial tax over line 15000 (%)"),
             qPrintable(captions.join('|')));
    QVERIFY(page->goToField("AverageTaxRate"));
    QVERIFY(usersteps::keepPicture(f.window, "page-words", "result-rates"));
}

// The T1 of a single person: none of the rows the calculation keeps for
// itself, no line the 2024 return no longer has, and no spouse rows; the
// medical expenses interview has no spouse section either.
void TestPageWords::singleReturnShowsNoInternalOrSpouseRow()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1100, 800);
    CFamilyTaxData* family = newFamily(singleRecord());
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QVERIFY(usersteps::showForm(page, FORM_T1));
    const QStringList captions = captionsShown(page);
    QVERIFY(!captions.isEmpty());
    for (const QString& internal :
         {"Overwrite status", "No income reported", "Self-employed spouse, June 15 deadline",
          "Universal child care benefit", "Spouse's universal child care benefit", "Calculation state",
          "Spouse's medical expenses", "Spouse's other eligible expenses"})
        QVERIFY2(!captions.contains(internal), qPrintable(internal));
    for (const char* field : {"OverwriteStatus", "support9915", "SelfEmployedSpouseDeadline", "line11700UCCB"})
        QVERIFY2(!usersteps::editorOf(page, field), field);
    // Still in the return and its file: only the rows are gone.
    TaxData_T1New* t1 = family->getTaxpayer()->GetT1();
    QVERIFY(t1->findField("line11700UCCB"));
    QVERIFY(t1->findField("OverwriteStatus"));
    QVERIFY(page->goToField("MedicalPeriodAnswer"));
    QVERIFY(usersteps::keepPicture(f.window, "page-words", "t1-single-medical"));

    QVERIFY(usersteps::showInterview(page, "Medical Expenses"));
    QVERIFY2(!sectionsShown(page).contains("Spouse"), qPrintable(sectionsShown(page).join('|')));
    QVERIFY(usersteps::editorOf(page, "Own1"));
    QVERIFY(!usersteps::editorOf(page, "Spouse1"));
    QVERIFY(usersteps::keepPicture(f.window, "page-words", "medical-interview-single"));
}

// A couple's T1 asks the self-employed spouse's deadline, in words, and has
// the spouse's medical expenses; the interview has its spouse section.
void TestPageWords::coupleIsAskedTheSpouseRows()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1100, 800);
    CFamilyTaxData* family = newFamily(coupledRecord());
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QVERIFY(usersteps::showForm(page, FORM_T1));
    const QStringList captions = captionsShown(page);
    QVERIFY(captions.contains("Self-employed spouse, June 15 deadline"));
    QVERIFY(captions.contains("Spouse's medical expenses"));
    QVERIFY(!captions.contains("Overwrite status"));
    QCOMPARE(answerShown(page, "SelfEmployedSpouseDeadline"), QString("No"));
    QVERIFY(usersteps::showInterview(page, "Medical Expenses"));
    QVERIFY(sectionsShown(page).contains("Spouse"));
    QVERIFY(usersteps::editorOf(page, "Spouse1"));
}

// The pensioner's T1032: line 68020 is the split used (at most the maximum)
// and every line the calculation fills is shaded and takes no typing.
void TestPageWords::pensionSplitShowsTheAmountUsedReadOnly()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1100, 800);
    NewReturnBasicData record = coupledRecord();
    record.dob = QDate(1955, 3, 1);
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* pensioner = family->getTaxpayer();
    // A registered pension plan's life annuity (T4A box 16) is eligible at
    // any age: the whole 30,000 may be split, half of it at most.
    auto& t4a = static_cast<TaxData_Slip_T4A&>(*pensioner->NewSlipData(SLIP_T4A, 0, 0)->data);
    t4a.PayerName.m_value = CString("Caisse de retraite");
    t4a.box16Pension.m_value = 30000;
    auto* t1032 = qobject_cast<TaxData_T1032_New*>(pensioner->GetFormData(FORM_T1032, true));
    QVERIFY(t1032);
    t1032->ElectorIndicator.m_value = 0;
    // More than half of the pension: the return splits the maximum, 15,000.
    t1032->line10321SplitAmount.m_value = 20000;
    family->Calculate(-1, nullptr);
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QCOMPARE(t1032->EligiblePension.m_value, 30000.0);
    QVERIFY(usersteps::showForm(page, FORM_T1032));
    const QStringList captions = captionsShown(page);
    QVERIFY2(captions.contains("Split-pension amount used (the election, at most the maximum split)"),
             qPrintable(captions.join('|')));
    QCOMPARE(usersteps::shownText(page, "line10321SplitAmount"), QString("20000.00"));
    QCOMPARE(usersteps::shownText(page, "line68020"), QString("15000.00"));
    for (const char* field : {"line68020", "line68050", "TransferredTax", "line68025", "JointAmount1", "JointAmount2",
                              "EligiblePension", "line68040", "OwnTax"}) {
        auto* line = qobject_cast<QLineEdit*>(usersteps::editorOf(page, field));
        QVERIFY2(line, field);
        QVERIFY2(line->isReadOnly(), field);
        QCOMPARE(line->palette().color(QPalette::Base), line->palette().color(QPalette::Window));
    }
    // What the couple elects is typed.
    auto* election = qobject_cast<QLineEdit*>(usersteps::editorOf(page, "line10321SplitAmount"));
    QVERIFY(election && !election->isReadOnly());
    QVERIFY(page->goToField("line68020"));
    QVERIFY(usersteps::keepPicture(f.window, "page-words", "t1032-pensioner"));
}

// Schedule 5's first amount only follows the return's copy of it: it says so
// and takes no typing.
void TestPageWords::scheduleFiveMirrorTakesNoEntry()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1100, 800);
    CFamilyTaxData* family = newFamily(coupledRecord());
    QVERIFY(family->getTaxpayer()->GetFormData(FORM_SCH5, true));
    family->Calculate(-1, nullptr);
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QVERIFY(usersteps::showForm(page, FORM_SCH5));
    QVERIFY(captionsShown(page).contains("Amount kept on the return for this schedule (not used in the calculation)"));
    auto* line = qobject_cast<QLineEdit*>(usersteps::editorOf(page, "FirstAmount"));
    QVERIFY(line);
    QVERIFY(line->isReadOnly());
    QCOMPARE(line->focusPolicy(), Qt::NoFocus);
    QVERIFY(page->goToField("FirstAmount"));
    QVERIFY(usersteps::keepPicture(f.window, "page-words", "schedule5"));
}

void TestPageWords::medicalPeriodListShowsItsWholeText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("interview");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("T1, wide window") << 1100 << false << 12;
    QTest::newRow("T1, narrow window") << 700 << false << 12;
    QTest::newRow("interview, narrow window") << 700 << true << 12;
    QTest::newRow("T1, largest font") << 1100 << false << 20;
    QTest::newRow("interview, largest font") << 1100 << true << 20;
    QTest::newRow("T1, smallest font") << 1100 << false << 6;
}

// The period's list, closed and open, shows each answer whole, whatever
// the window's width.
void TestPageWords::medicalPeriodListShowsItsWholeText()
{
    QFETCH(int, width);
    QFETCH(bool, interview);
    QFETCH(int, fontSize);
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(width, 700);
    Form_Return* page = present(f, newFamily(singleRecord()));
    QVERIFY(page);
    // The page is shown once before the font changes, as a person does.
    QVERIFY(usersteps::showForm(page, FORM_T1));
    QVERIFY(page->goToField("MedicalPeriodAnswer"));
    if (fontSize != page->fontSize())
        page->changeFontSize(fontSize);
    QApplication::processEvents();
    const QString field = interview ? "OwnPeriodAnswer" : "MedicalPeriodAnswer";
    if (interview)
        QVERIFY(usersteps::showInterview(page, "Medical Expenses"));
    else
        QVERIFY(usersteps::showForm(page, FORM_T1));
    auto* list = qobject_cast<QComboBox*>(usersteps::editorOf(page, field));
    QVERIFY(list);
    usersteps::bringToFront(page, list);
    QVERIFY(page->goToField(field));
    QApplication::processEvents();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(list->itemText(i)));
    QVERIFY2(list->width() >= widest, qPrintable(QString("%1 < %2").arg(list->width()).arg(widest)));
    list->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = list->view();
    // Open, each answer is drawn as its list draws it (in this style a menu
    // item, with room for a check mark beside the text).
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    for (int i = 0; i < list->count(); ++i) {
        const QFontMetrics shown(option.font);
        option.rect = QRect(0, 0, shown.horizontalAdvance(list->itemText(i)), shown.height());
        const int needed = view->itemDelegate()->sizeHint(option, list->model()->index(i, 0)).width();
        QVERIFY2(view->viewport()->width() >= needed,
                 qPrintable(QString("%1: open list %2 < %3").arg(list->itemText(i)).arg(view->viewport()->width()).arg(needed)));
    }
    QVERIFY(usersteps::keepPicture(f.window, "page-words", "medical-period-" + tag()));
    QVERIFY(usersteps::keepPicture(view->window(), "page-words", "medical-period-open-" + tag()));
    list->hidePopup();
}

QTEST_APPLESS_MAIN(TestPageWords)
#include "tst_pagewords.moc"
