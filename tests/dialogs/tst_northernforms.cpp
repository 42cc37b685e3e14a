// The T2222 (northern residents deductions) is a common form of a territory:
// the New Return wizard's forms page offers it to a resident of Yukon, the
// Northwest Territories or Nunavut, and "Add a Tax Form" has a quick button
// for it when the person's provinces include a territory. Elsewhere neither
// offers it (the list still does, through its filter).
#include <QtTest>

#include "common/modalsteps.h"
#include "common/scriptedprompter.h"
#include "companion/forms/taxtypes.h"
#include "companion/ui/ct1combobox.h"
#include "companion/ui/styledwidgets.h"
#include "dialogs/addtaxformdlg.h"
#include "dialogs/datanewreturnbasic.h"
#include "dialogs/newreturnbasic_formoption.h"
#include "dialogs/newreturnbasic_tab1.h"
#include "dialogs/newreturnwizard.h"

#include <QPushButton>
#include <QRadioButton>
#include <list>
#include <memory>

Q_DECLARE_METATYPE(std::list<unsigned int>)

namespace {

template <class W>
W* child(QWidget* parent, const QString& name)
{
    auto* w = parent->findChild<W*>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

void press(NewReturnWizard& wizard, QWizard::WizardButton which)
{
    QTest::mouseClick(wizard.button(which), Qt::LeftButton);
}

void chooseProvince(NewReturnWizard& wizard, int province)
{
    auto* combo = child<CT1ComboBox>(wizard.taxpayerPage(), "fld_TaxPronv");
    const int index = combo->findData(province);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
}

// A single taxpayer of the province, up to the forms page.
std::unique_ptr<NewReturnWizard> toFormsPage(DataNewReturnBasic& rec, int province)
{
    rec.presetBirthDates();
    auto wizard = std::make_unique<NewReturnWizard>(&rec, nullptr);
    wizard->show();
    QWidget* page = wizard->taxpayerPage();
    QTest::keyClicks(child<StringLineEdit>(page, "fld_FirstName"), "Ann");
    QTest::keyClicks(child<StringLineEdit>(page, "fld_LastName"), "Smith");
    chooseProvince(*wizard, province);
    QTest::keyClick(child<QRadioButton>(page, "fld_MaritalStatus_5"), Qt::Key_Space);
    child<StyledDateEdit>(page, "fld_dob")->setDate(QDate(1975, 5, 6));
    press(*wizard, QWizard::NextButton);
    return wizard;
}

} // namespace

class TestNorthernForms : public QObject
{
    Q_OBJECT
private slots:
    void wizardOffersTheT2222InATerritory_data();
    void wizardOffersTheT2222InATerritory();
    void tickLeftBehindIsCleared();
    void addTaxFormHasAT2222Button_data();
    void addTaxFormHasAT2222Button();
};

void TestNorthernForms::wizardOffersTheT2222InATerritory_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("offered");
    QTest::newRow("Yukon") << int(PROV_YT) << true;
    QTest::newRow("Northwest Territories") << int(PROV_NT) << true;
    QTest::newRow("Nunavut") << int(PROV_NU) << true;
    QTest::newRow("Ontario") << int(PROV_ON) << false;
    QTest::newRow("Alberta") << int(PROV_AB) << false;
}

void TestNorthernForms::wizardOffersTheT2222InATerritory()
{
    QFETCH(int, province);
    QFETCH(bool, offered);
    ScriptedPrompter prompter;
    DataNewReturnBasic rec;
    auto wizard = toFormsPage(rec, province);
    QCOMPARE(wizard->currentId(), int(NewReturnWizard::PageForms));
    auto* box = child<StyledCheckBox>(wizard->formsPage(), "fld_bT2222");
    QCOMPARE(box->isVisible(), offered);
    QCOMPARE(box->text(), QString("T2222 Northern Residents Deductions"));
    if (offered) {
        if (province == PROV_YT)
            QVERIFY(wizard->grab().save(modalsteps::artefactPath("new-return-forms-yukon-t2222.png")));
        QTest::keyClick(box, Qt::Key_Space);
    }
    press(*wizard, QWizard::FinishButton);
    QCOMPARE(wizard->result(), 1);
    QCOMPARE(rec.bT2222.m_value, offered ? 1 : 0);
    QVERIFY(prompter.records().isEmpty());
}

// Ticked for Yukon, then the province changed to Ontario: the box is no
// longer offered, and its tick does not stay behind unseen.
void TestNorthernForms::tickLeftBehindIsCleared()
{
    ScriptedPrompter prompter;
    DataNewReturnBasic rec;
    auto wizard = toFormsPage(rec, PROV_YT);
    auto* box = child<StyledCheckBox>(wizard->formsPage(), "fld_bT2222");
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(rec.bT2222.m_value, 1);
    press(*wizard, QWizard::BackButton);
    QCOMPARE(wizard->currentId(), int(NewReturnWizard::PageTaxpayer));
    chooseProvince(*wizard, PROV_ON);
    press(*wizard, QWizard::NextButton);
    QCOMPARE(wizard->currentId(), int(NewReturnWizard::PageForms));
    QVERIFY(!box->isVisible());
    QVERIFY(!box->isChecked());
    press(*wizard, QWizard::FinishButton);
    QCOMPARE(rec.bT2222.m_value, 0);
}

void TestNorthernForms::addTaxFormHasAT2222Button_data()
{
    QTest::addColumn<std::list<unsigned int>>("provinces");
    QTest::addColumn<bool>("offered");
    QTest::newRow("Yukon") << std::list<unsigned int>{PROV_YT} << true;
    QTest::newRow("Nunavut") << std::list<unsigned int>{PROV_NU} << true;
    QTest::newRow("Northwest Territories and Alberta") << std::list<unsigned int>{PROV_AB, PROV_NT} << true;
    QTest::newRow("Ontario") << std::list<unsigned int>{PROV_ON} << false;
}

void TestNorthernForms::addTaxFormHasAT2222Button()
{
    QFETCH(std::list<unsigned int>, provinces);
    QFETCH(bool, offered);
    AddTaxFormDlg::s_strFilter.clear();
    AddTaxFormDlg dialog(EDITION_DIRERAD, provinces, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The nine buttons stay as they are.
    for (const AddTaxFormDlg::QuickForm& quick : AddTaxFormDlg::kQuickForms)
        QVERIFY(dialog.findChild<QPushButton*>(QString::fromLatin1(quick.objectName))->isVisible());
    auto* button = dialog.findChild<QPushButton*>("btnAddT2222");
    QCOMPARE(button != nullptr, offered);
    if (!offered)
        return;
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QString("Add Northern T2222"));
    if (provinces.size() == 1 && provinces.front() == PROV_YT)
        QVERIFY(dialog.grab().save(modalsteps::artefactPath("add-tax-form-yukon-t2222.png")));
    // Added at once, even while the filter hides it from the list.
    AddTaxFormDlg::s_strFilter = QStringLiteral("T778");
    dialog.refreshFormList();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getSelectedForm(), int(FORM_T2222));
    AddTaxFormDlg::s_strFilter.clear();
}

QTEST_MAIN(TestNorthernForms)
#include "tst_northernforms.moc"
