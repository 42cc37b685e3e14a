#include <QtTest>

#include "companion/forms/taxtypes.h"
#include "companion/ui/ct1combobox.h"
#include "common/modalsteps.h"
#include "dialogs/addtaxformdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The quick-add buttons of "Add a Tax Form" allow only what its list allows.
class TestAddTaxFormDlg : public QObject
{
    Q_OBJECT
private slots:
    void quickButtonsFollowTheList_data();
    void quickButtonsFollowTheList();
    void filterTypedAgainReplacesTheLastOne();
};

void TestAddTaxFormDlg::quickButtonsFollowTheList_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<bool>("offered");
    QTest::newRow("the DIRERAD edition offers them") << int(EDITION_DIRERAD) << true;
    // An edition bit no form carries: the list is empty and so is every button.
    QTest::newRow("an edition without forms") << 4 << false;
}

void TestAddTaxFormDlg::quickButtonsFollowTheList()
{
    QFETCH(int, edition);
    QFETCH(bool, offered);
    AddTaxFormDlg::s_strFilter.clear();
    std::list<unsigned int> provinces{9};
    AddTaxFormDlg dialog(static_cast<unsigned char>(edition), provinces, nullptr);
    auto* list = dialog.findChild<CT1ComboBox*>("cmbTaxForms");
    QCOMPARE(list->count() > 0, offered);
    for (const AddTaxFormDlg::QuickForm& quick : AddTaxFormDlg::kQuickForms) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(quick.objectName));
        QVERIFY(button);
        QCOMPARE(button->isEnabled(), offered);
        QCOMPARE(button->isEnabled(), list->findData(quick.type) >= 0);
    }
    // A disabled button adds nothing.
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnAddSch5"), Qt::LeftButton);
    QCOMPARE(dialog.getSelectedForm(), offered ? 6 : 0);
}

namespace {

// Typed as a person types, the dialog shown and active.
void typeFilter(AddTaxFormDlg& dialog, const QString& text)
{
    QApplication::setActiveWindow(&dialog);
    QTest::keyClicks(dialog.findChild<QLineEdit*>("edtFilter"), text);
    QApplication::processEvents();
}

} // namespace

// The filter is kept from one opening to the next, offered selected: the
// same name typed again replaces it (not "T778T778"), and a filter that
// leaves the list empty leaves OK unpressable and says why.
void TestAddTaxFormDlg::filterTypedAgainReplacesTheLastOne()
{
    AddTaxFormDlg::s_strFilter.clear();
    std::list<unsigned int> provinces{9};
    {
        AddTaxFormDlg first(EDITION_DIRERAD, provinces, nullptr);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        typeFilter(first, QStringLiteral("T778"));
        first.accept();
    }
    QCOMPARE(AddTaxFormDlg::s_strFilter, QString("T778"));

    AddTaxFormDlg again(EDITION_DIRERAD, provinces, nullptr);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    auto* filter = again.findChild<QLineEdit*>("edtFilter");
    auto* list = again.findChild<CT1ComboBox*>("cmbTaxForms");
    auto* ok = again.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);
    auto* noMatch = again.findChild<QLabel*>("lblNoMatch");
    QVERIFY(noMatch);
    QCOMPARE(filter->text(), QString("T778"));
    QCOMPARE(filter->selectedText(), QString("T778"));
    QVERIFY(filter->hasFocus());
    QVERIFY(again.grab().save(modalsteps::artefactPath("add-tax-form-filter-kept-selected.png")));
    typeFilter(again, QStringLiteral("T778"));
    QCOMPARE(filter->text(), QString("T778"));
    QVERIFY(list->count() > 0);
    QVERIFY2(list->currentText().contains(QLatin1String("T778")), qPrintable(list->currentText()));
    QVERIFY(ok->isEnabled());
    QVERIFY(noMatch->isHidden());

    // Nothing matches: nothing can be added, and the dialog says so.
    typeFilter(again, QStringLiteral("T778"));
    QCOMPARE(filter->text(), QString("T778T778"));
    QCOMPARE(list->count(), 0);
    QVERIFY(!ok->isEnabled());
    QVERIFY(noMatch->isVisible());
    QCOMPARE(noMatch->text(), QString("No tax form matches \"T778T778\": change the filter, or press Clear to list "
                                      "every form that may be added."));
    QVERIFY(again.grab().save(modalsteps::artefactPath("add-tax-form-no-match.png")));
    QTest::keyClick(filter, Qt::Key_Return);
    QVERIFY(again.isVisible());
    QCOMPARE(again.result(), int(QDialog::Rejected));

    // Clear lists every form again, and OK may be pressed.
    QTest::mouseClick(again.findChild<QPushButton*>("btnClear"), Qt::LeftButton);
    QVERIFY(list->count() > 0);
    QVERIFY(ok->isEnabled());
    QVERIFY(noMatch->isHidden());
    AddTaxFormDlg::s_strFilter.clear();
}

QTEST_MAIN(TestAddTaxFormDlg)
#include "tst_addtaxformdlg.moc"
