// The T2202 names its educational institution: the name is the slip's issuer
// (the field the print takes as the issuer, and the tree's caption), the
// program's name is not. A slip written before the slip had the fields reads
// with its boxes whole, the institution empty, and keeps the caption the tree
// showed for it then.
#include <QtTest>

#include <memory>

#include "companion/forms/fields.h"
#include "companion/forms/formfactory.h"
#include "companion/forms/mydatastream.h"
#include "companion/forms/slips/slips_other.h"

namespace {

constexpr unsigned kFileVersion = 66098;
constexpr qint32 kSentinel = 0x5EA1ED;

// The T2202 as return files held it before it named its institution: the
// same ids and kinds, without the institution's fields.
class OlderT2202 : public CTaxData_Form
{
public:
    OlderT2202() : CTaxData_Form(FROM_SLIP, SLIP_T2202) {}
    CStringField box10School{this, 10, "box10School", "10", "Name of program or course", fld::Caption()};
    CStringField box11SchoolType{this, 11, "box11SchoolType", "11", "Student number"};
    CStringField box12FlyingClub{this, 12, "box12FlyingClub", "12", "Flying school or club"};
    CStringField box13Program{this, 13, "box13Program", "13", "School type"};
    CStringField box14Student{this, 14, "box14Student", "14", "Student's name"};
    CStringField box15Address{this, 15, "box15Address", "15", "Student's address"};
    CStringField session1From{this, 119, "session1From", "19", "Session 1: from (YYYY/MM)"};
    CStringField session1To{this, 120, "session1To", "20", "Session 1: to (YYYY/MM)"};
    CFloatField session1PartTime{this, 121, "session1PartTime", "21", "Number of months part-time"};
    CFloatField session1FullTime{this, 122, "session1FullTime", "22", "Number of months full-time"};
    CFloatField session1Fees{this, 123, "session1Fees", "23", "Eligible tuition fees"};
};

QByteArray stored(CTaxData_Form& form)
{
    QByteArray bytes;
    MyDataStream out(&bytes, QIODevice::WriteOnly);
    if (form.Serialize(kFileVersion, CString(""), out) != 0)
        return QByteArray();
    out << kSentinel;
    return bytes;
}

// Reads bytes into a new T2202; null when the read failed or did not end
// where the object ends.
std::unique_ptr<TaxData_Slip_T2202> readT2202(QByteArray bytes)
{
    std::unique_ptr<CTaxData_Form> made(CFormFactory::create(FROM_SLIP, SLIP_T2202));
    auto* slip = dynamic_cast<TaxData_Slip_T2202*>(made.get());
    if (!slip)
        return nullptr;
    MyDataStream in(&bytes, QIODevice::ReadOnly);
    if (slip->Serialize(kFileVersion, CString(""), in) != 0)
        return nullptr;
    qint32 sentinel = 0;
    in >> sentinel;
    if (sentinel != kSentinel)
        return nullptr;
    made.release();
    return std::unique_ptr<TaxData_Slip_T2202>(slip);
}

const CField* issuerField(const CTaxData_Form& form)
{
    const CField* found = nullptr;
    for (const CField* f : form.fieldList())
        if (f->hasFlag(FieldCaption)) {
            if (found)
                return nullptr; // two fields would both be printed as the issuer
            found = f;
        }
    return found;
}

} // namespace

class TestT2202Institution : public QObject
{
    Q_OBJECT

private slots:
    void theInstitutionIsTheIssuer()
    {
        TaxData_Slip_T2202 slip;
        const CField* issuer = issuerField(slip);
        QVERIFY2(issuer, "one field names the slip's issuer");
        QCOMPARE(issuer->name(), QStringLiteral("InstitutionName"));
        QVERIFY(slip.findField("InstitutionAddress"));
        QVERIFY(!slip.box10School.hasFlag(FieldCaption));
    }

    void captionIsTheInstitutionElseTheProgram_data()
    {
        QTest::addColumn<QString>("institution");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("caption");
        QTest::newRow("both") << "Carleton University" << "BSc Biology" << "Carleton University";
        QTest::newRow("institution only") << " Carleton University " << "" << "Carleton University";
        QTest::newRow("program only (an older slip)") << "" << "BSc Biology" << "BSc Biology";
        QTest::newRow("blank institution") << "   " << "BSc Biology" << "BSc Biology";
        QTest::newRow("neither") << "" << "" << "";
    }

    void captionIsTheInstitutionElseTheProgram()
    {
        QFETCH(QString, institution);
        QFETCH(QString, program);
        QFETCH(QString, caption);
        TaxData_Slip_T2202 slip;
        slip.InstitutionName.m_value = CString(institution);
        slip.box10School.m_value = CString(program);
        CString shown;
        slip.GetCaption(shown);
        QCOMPARE(QString(shown), caption);
    }

    void institutionIsKeptInTheFile()
    {
        TaxData_Slip_T2202 slip;
        slip.InstitutionName.m_value = CString("Université Laval");
        slip.InstitutionAddress.m_value = CString("2325, rue de l'Université, Québec QC G1V 0A6");
        slip.box10School.m_value = CString("BSc Biology");
        slip.eligibleFees(1).m_value = 3000.0;
        const auto read = readT2202(stored(slip));
        QVERIFY(read);
        QCOMPARE(QString(read->InstitutionName.m_value), QStringLiteral("Université Laval"));
        QCOMPARE(QString(read->InstitutionAddress.m_value), QStringLiteral("2325, rue de l'Université, Québec QC G1V 0A6"));
        QCOMPARE(QString(read->box10School.m_value), QStringLiteral("BSc Biology"));
        QCOMPARE(read->eligibleFees(1).m_value, 3000.0);
    }

    void anOlderSlipReads()
    {
        OlderT2202 older;
        older.box10School.m_value = CString("BSc Biology");
        older.box14Student.m_value = CString("Ann Lee");
        older.session1From.m_value = CString("2024/01");
        older.session1FullTime.m_value = 4;
        older.session1Fees.m_value = 3000.0;
        const QByteArray bytes = stored(older);
        QVERIFY(!bytes.isEmpty());

        // Read over a slip that held an institution: the older record has
        // none, so none is left.
        std::unique_ptr<CTaxData_Form> made(CFormFactory::create(FROM_SLIP, SLIP_T2202));
        auto* slip = dynamic_cast<TaxData_Slip_T2202*>(made.get());
        QVERIFY(slip);
        slip->InstitutionName.m_value = CString("Left from before");
        QByteArray copy = bytes;
        MyDataStream in(&copy, QIODevice::ReadOnly);
        QCOMPARE(slip->Serialize(kFileVersion, CString(""), in), 0);
        qint32 sentinel = 0;
        in >> sentinel;
        QCOMPARE(sentinel, kSentinel);

        QCOMPARE(QString(slip->InstitutionName.m_value), QString());
        QCOMPARE(QString(slip->InstitutionAddress.m_value), QString());
        QCOMPARE(QString(slip->box10School.m_value), QStringLiteral("BSc Biology"));
        QCOMPARE(QString(slip->box14Student.m_value), QStringLiteral("Ann Lee"));
        QCOMPARE(QString(slip->session1From.m_value), QStringLiteral("2024/01"));
        QCOMPARE(slip->fullTimeMonths(1).m_value, 4.0);
        QCOMPARE(slip->eligibleFees(1).m_value, 3000.0);
        CString caption;
        slip->GetCaption(caption);
        QCOMPARE(QString(caption), QStringLiteral("BSc Biology"));
    }
};

QTEST_MAIN(TestT2202Institution)
#include "tst_t2202institution.moc"
