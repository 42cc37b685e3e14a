// The province's interview page on the real window, as a user meets it: a
// Yukon employee (T4 of 75,000, 20,000 deducted) types rent of 1,200 for 12
// months and 500 of contributions to Yukon parties on "Provincial
// Information"; the YT428 shows the credit (by hand, from the 2024 Worksheet
// YT428: 400 x 75 % + 100 x 50 % = 350); the return is saved, closed and
// opened again: the page, the credit and the refund are as they were.
// Pictures in build/artefacts/provincial-answers.
#include <QtTest>

#include <QTemporaryDir>

#include "common/provincialanswersreturn.h"
#include "companion/forms/catalogue.h"
#include "usersteps.h"

using namespace returnpage;

namespace {

const QString kPictures = QStringLiteral("provincial-answers");

double yukonPoliticalCredit(Form_Return* page)
{
    for (const STRUCT_FORMDATA_ITEM_2004* item : page->familyData()->getTaxpayer()->m_formList)
        if (item->data && QString::fromUtf8(getFormCode(item->type)).startsWith(QLatin1String("YT428")))
            if (auto* credit = dynamic_cast<CFloatField*>(item->data->findField(QLatin1String("politicalCredit"))))
                return credit->m_value;
    return -1.0;
}

} // namespace

class TestProvincialAnswersReopened : public QObject
{
    Q_OBJECT
private slots:
    void typedSavedAndReopened();
};

void TestProvincialAnswersReopened::typedSavedAndReopened()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1200, 860);
    auto* family = new CFamilyTaxData(MULTIPROVS_MODE_RESIDENCE);
    QVERIFY(provincialanswers::makeReturn(*family, PROV_YT, 0.0));
    const double refundWithout = family->getTaxpayer()->GetT1()->line48400Refund.m_value;
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QVERIFY(usersteps::showInterview(page, QStringLiteral("Provincial Information")));
    QVERIFY(usersteps::typeInto(page, QStringLiteral("rentPaid"), QStringLiteral("1200")));
    QVERIFY(usersteps::typeInto(page, QStringLiteral("rentMonths"), QStringLiteral("12")));
    QVERIFY(usersteps::typeInto(page, QStringLiteral("politicalContributions"), QStringLiteral("500")));
    QCOMPARE(yukonPoliticalCredit(page), 350.0);
    QCOMPARE(page->familyData()->getTaxpayer()->GetT1()->line48400Refund.m_value, refundWithout + 350.0);
    QVERIFY(usersteps::keepPicture(f.window, kPictures, "1-typed"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tess_Kwan.r24"));
    f.prompter->queueFile(path);
    f.action("actionSave_Return_As")->trigger();
    QVERIFY2(QFileInfo::exists(path), qPrintable(f.promptTexts().join(" | ")));
    f.action("actionClose_Return")->trigger();
    QApplication::processEvents();

    f.window->openReturnFile(path);
    page = dynamic_cast<Form_Return*>(f.window->currentReturnPage());
    QVERIFY2(page, qPrintable(f.promptTexts().join(" | ")));
    QVERIFY(usersteps::showInterview(page, QStringLiteral("Provincial Information")));
    QCOMPARE(usersteps::shownText(page, QStringLiteral("rentPaid")), QStringLiteral("1200.00"));
    QCOMPARE(usersteps::shownText(page, QStringLiteral("rentMonths")), QStringLiteral("12"));
    QCOMPARE(usersteps::shownText(page, QStringLiteral("politicalContributions")), QStringLiteral("500.00"));
    QCOMPARE(yukonPoliticalCredit(page), 350.0);
    QCOMPARE(page->familyData()->getTaxpayer()->GetT1()->line48400Refund.m_value, refundWithout + 350.0);
    QVERIFY(usersteps::keepPicture(f.window, kPictures, "2-reopened"));
}

QTEST_APPLESS_MAIN(TestProvincialAnswersReopened)
#include "tst_provincialanswersreopened.moc"
