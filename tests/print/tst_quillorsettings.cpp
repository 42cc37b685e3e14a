// The e-signature client's settings made from a settings snapshot: the
// account and host land in their own fields, the filing report switch
// follows either way, and the title is the one the window gives.
#include "model/featuresettings.h"
#include "print/esign/quillorsettings.h"

#include <QtTest>

namespace {

// Every text differs from every other, so a field copied from the wrong
// member shows; the neighbours that the client does not take differ too.
FeatureSettings distinctSnapshot(bool filingReport)
{
    FeatureSettings s;
    s.esign.server = QStringLiteral("esign.host:7443");
    s.esign.email = QStringLiteral("preparer@example.test");
    s.esign.password = QStringLiteral("account-secret");
    s.esign.filingReport = filingReport;
    s.esign.customizedClientLetter = !filingReport;
    s.filing.efilePassword = QStringLiteral("efile-secret");
    s.filing.makerWebHost = QStringLiteral("maker.host");
    return s;
}

using Field = QString (*)(const QuillorSettings&);

} // namespace

Q_DECLARE_METATYPE(Field)

class TestQuillorSettings : public QObject
{
    Q_OBJECT
private slots:
    void everyFieldFromItsMember_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server") << Field([](const QuillorSettings& q) { return q.server; }) << "esign.host:7443";
        QTest::newRow("e-mail") << Field([](const QuillorSettings& q) { return q.email; }) << "preparer@example.test";
        QTest::newRow("password") << Field([](const QuillorSettings& q) { return q.password; }) << "account-secret";
        QTest::newRow("title") << Field([](const QuillorSettings& q) { return q.appTitle; }) << "Title - Testing";
    }
    void everyFieldFromItsMember()
    {
        QFETCH(Field, field);
        QFETCH(QString, expected);
        QCOMPARE(field(quillorSettingsFrom(distinctSnapshot(true), QStringLiteral("Title - Testing"))), expected);
    }

    void filingReportFollowsTheSnapshot_data()
    {
        QTest::addColumn<bool>("filingReport");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void filingReportFollowsTheSnapshot()
    {
        QFETCH(bool, filingReport);
        QCOMPARE(quillorSettingsFrom(distinctSnapshot(filingReport), QString()).filingReport, filingReport);
    }
};

QTEST_GUILESS_MAIN(TestQuillorSettings)
#include "tst_quillorsettings.moc"
