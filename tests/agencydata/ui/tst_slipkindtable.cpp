// A slip kind the program does not ship, declared by one row of a table of
// its own: the factory reads it, its boxes reach the return's slip object,
// the Auto-fill report shows them, the options gate it and the options page
// ticks it, each from the row alone. The program's own table is checked for the rows every
// reader relies on.
#include <QtTest>

#include "agencydata/records/agencyslipkinds.h"
#include "agencydata/records/dataafr.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "agencydata/ui/afr_option.h"
#include "companion/forms/formfactory.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/slips/slips_other.h"

#include <tinyxml.h>

#include <QCheckBox>
#include <QGridLayout>

#include <memory>
#include <set>

namespace {

QString artefact(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/../artefacts";
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

// A made-up "T9" kind numbered 40 (no kind of the program's), whose boxes are
// copied into an RC210 object: box 10 by number, box 11 by its element's
// name alone, box 12 shown but not copied.
const SlipBoxRow kT9Boxes[] = {
    {"10", "Basic grant", nullptr, "box10BasicAdvance"},
    {"11", "Disability grant", "DisabilityGrantAmount", "box11DisabilityAdvance"},
    {"12", "Grant months", nullptr, nullptr},
};

constexpr int kT9 = 40;

const AgencySlipKind kTestKinds[] = {
    kAgencySlipKinds[0], // the T4, so the new kind stands beside a shipped one
    {"T9Slip", kT9, "bT9", {"T9 grant slip", 18, 3, 2}, makeDeclaredSlip, kT9Boxes},
};

// The options record of a program that ships the T9: its tick is one more
// field.
class OptionsWithT9 : public DataAFR
{
public:
    OptionsWithT9() : DataAFR(kTestKinds) {}
    CBoolField fld_bT9{this, 25, "bT9", "", "T9 grant slip"};
};

// A made-up "T8" kind numbered 41, declared with parts and still without a
// class: its issuer is reported in a headed block and copied as the payer of
// a T5007 object, its box 10 by its row, its box 11 shown nowhere but copied,
// its province code as the province's number, and its copy leaves a note.
const SlipBoxRow kT8Boxes[] = {
    {"10", "Award", nullptr, "box10WorkersCompensation"},
};
const SlipReportLine kT8Lines[] = {reportLine(&TaxSlip::m_issuerName, "Awarded by")};
const SlipCopyRow kT8Copies[] = {
    copyMember(&TaxSlip::m_issuerName, SlipCopyAs::Text, "PayerName"),
    copyBox("11", SlipCopyAs::Amount, "box11SocialAssistance"),
    copyBox("12", SlipCopyAs::ProvinceCode, "Province"),
};

void noteT8(const DeclaredTaxSlip& slip, std::list<CString>& notes)
{
    notes.push_back(CString("Check the award of " + slip.m_issuerName));
}

const DeclaredSlipParts kT8Parts = slipParts({}, kT8Lines, kT8Copies).withNotes(noteT8).titled("T8 award slip");

constexpr int kT8 = 41;

const AgencySlipKind kKindsWithParts[] = {
    {"T8Slip", kT8, nullptr, {}, makeDeclaredSlip, kT8Boxes, &kT8Parts},
};

TiXmlElement* parsed(TiXmlDocument& document, const QByteArray& xml)
{
    document.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    return document.Error() ? nullptr : document.RootElement();
}

const QByteArray kSlips = "<ns2:Slips xmlns:ns2=\"urn:agency\">"
                          "<ns2:T9Slip><ns2:SlipTaxYear>2024</ns2:SlipTaxYear>"
                          "<ns2:Amount boxNumber=\"10\">1200.50</ns2:Amount>"
                          "<ns2:DisabilityGrantAmount>350.25</ns2:DisabilityGrantAmount>"
                          "<ns2:Count boxNumber=\"12\">7</ns2:Count>"
                          "</ns2:T9Slip>"
                          "<ns2:T4Slip><ns2:Amount boxNumber=\"14\">100.00</ns2:Amount></ns2:T4Slip>"
                          "</ns2:Slips>";

} // namespace

class TestSlipKindTable : public QObject
{
    Q_OBJECT
private slots:
    void newKindIsRead()
    {
        TiXmlDocument document;
        TiXmlElement* slips = parsed(document, kSlips);
        QVERIFY(slips);
        TDDTaxDataOnePerson record;
        QCOMPARE(record.parseXMLDataForSlips(slips, kTestKinds), 2);
        const TaxSlip& t9 = *record.slips[0];
        QCOMPARE(t9.slipType(), kT9);
        QCOMPARE(t9.m_taxYear, std::string("2024"));
        QCOMPARE(t9.getNumberedBoxStrValue("10"), std::string("1200.50"));
        QCOMPARE(t9.getNumberedBoxStrValue("11"), std::string("350.25"));
        QCOMPARE(t9.getNumberedBoxStrValue("12"), std::string("7"));
        QCOMPARE(record.slips[1]->slipType(), 1);

        // The program's own table does not know the T9.
        TDDTaxDataOnePerson shipped;
        QCOMPARE(shipped.parseXMLDataForSlips(slips), 1);
        QCOMPARE(shipped.slips[0]->slipType(), 1);
    }

    void newKindIsCopied()
    {
        TiXmlDocument document;
        TDDTaxDataOnePerson record;
        QCOMPARE(record.parseXMLDataForSlips(parsed(document, kSlips), kTestKinds), 2);
        TaxData_Slip_RC210 target;
        target.box10BasicAdvance.m_value = 9.0;
        target.box11DisabilityAdvance.m_value = 9.0;
        QCOMPARE(record.slips[0]->copyToSlipData(&target), 0);
        QCOMPARE(target.box10BasicAdvance.m_value, 1200.50);
        QCOMPARE(target.box11DisabilityAdvance.m_value, 350.25);

        // A slip object without the row's fields is left alone.
        TaxData_Slip_RC62 other;
        other.box10Benefit.m_value = 9.0;
        QCOMPARE(record.slips[0]->copyToSlipData(&other), -1);
        QCOMPARE(other.box10Benefit.m_value, 9.0);
    }

    // An absent box is copied as 0, as every kind copies it.
    void absentBoxIsCopiedAsZero()
    {
        TiXmlDocument document;
        TDDTaxDataOnePerson record;
        QCOMPARE(record.parseXMLDataForSlips(parsed(document, "<Slips><T9Slip>"
                                                              "<Amount boxNumber=\"10\">5.00</Amount>"
                                                              "</T9Slip></Slips>"),
                                             kTestKinds),
                 1);
        TaxData_Slip_RC210 target;
        target.box11DisabilityAdvance.m_value = 9.0;
        QCOMPARE(record.slips[0]->copyToSlipData(&target), 0);
        QCOMPARE(target.box10BasicAdvance.m_value, 5.0);
        QCOMPARE(target.box11DisabilityAdvance.m_value, 0.0);
    }

    void newKindIsReported()
    {
        TiXmlDocument document;
        TDDTaxDataOnePerson record;
        QCOMPARE(record.parseXMLDataForSlips(parsed(document, kSlips), kTestKinds), 2);
        CString html;
        record.toHtml(html, "046454286", "2025-02-20 10:00");
        const QString report = html;
        QVERIFY2(report.contains("Tax Year: 2024<br>\n"
                                 "Box 10 - Basic grant: 1200.50<br>\n"
                                 "Box 11 - Disability grant: 350.25<br>\n"
                                 "Box 12 - Grant months: 7<br>\n"),
                 qPrintable(report));
    }

    // Its parts, read from its row alone: read, reported under its own
    // title, copied into the fields they name, and a note left.
    void newKindWithParts()
    {
        TiXmlDocument document;
        TDDTaxDataOnePerson record;
        QCOMPARE(record.parseXMLDataForSlips(parsed(document, "<Slips><t8slip>"
                                                              "<IssuerName>Arts &amp; Crafts Council</IssuerName>"
                                                              "<Amount boxNumber=\"10\">900.00</Amount>"
                                                              "<Amount boxNumber=\"11\"> 45.50 </Amount>"
                                                              "<Code boxNumber=\"12\">ON</Code>"
                                                              "</t8slip></Slips>"),
                                             kKindsWithParts),
                 1);
        const TaxSlip& t8 = *record.slips[0];
        QCOMPARE(t8.slipType(), kT8);
        QCOMPARE(t8.m_issuerName, std::string("Arts & Crafts Council"));

        CString html;
        record.toHtml(html, "046454286", "2025-02-20 10:00");
        QVERIFY2(QString(html).contains("<b><font color='red'>1 - T8 award slip</font></b><br>"
                                        "<h3>Awarded by: Arts &amp; Crafts Council<br>\n</h3>"
                                        "Box 10 - Award: 900.00<br>\n"),
                 qPrintable(QString(html)));

        CSlipData_T5007 target;
        QCOMPARE(record.slips[0]->copyToSlipData(&target), 0);
        QCOMPARE(QString(target.PayerName.m_value), QString("Arts & Crafts Council"));
        QCOMPARE(target.box10WorkersCompensation.m_value, 900.0);
        QCOMPARE(target.box11SocialAssistance.m_value, 45.5);
        QCOMPARE(target.Province.m_value, int(PROV_ON));

        std::list<CString> notes;
        record.slips[0]->appendCopyNotes(notes);
        QCOMPARE(notes.size(), std::size_t(1));
        QCOMPARE(QString(notes.front()), QString("Check the award of Arts & Crafts Council"));

        // An RC210 object lacks the payer and the province: left alone.
        TaxData_Slip_RC210 other;
        other.box10BasicAdvance.m_value = 9.0;
        QCOMPARE(record.slips[0]->copyToSlipData(&other), -1);
        QCOMPARE(other.box10BasicAdvance.m_value, 9.0);
    }

    // A row that names a field of another kind than its copy writes (a text
    // into an amount) is refused whole: nothing of the slip is written.
    void fieldOfAnotherKindRefusesTheCopy()
    {
        static const SlipCopyRow copies[] = {
            copyBox("10", SlipCopyAs::Amount, "box10WorkersCompensation"),
            copyMember(&TaxSlip::m_issuerName, SlipCopyAs::Text, "box11SocialAssistance"),
        };
        static const DeclaredSlipParts parts = slipParts({}, {}, copies);
        static const AgencySlipKind kinds[] = {{"T7Slip", 42, nullptr, {}, makeDeclaredSlip, {}, &parts}};
        TiXmlDocument document;
        TDDTaxDataOnePerson record;
        QCOMPARE(record.parseXMLDataForSlips(parsed(document, "<Slips><T7Slip><IssuerName>Board</IssuerName>"
                                                              "<Amount boxNumber=\"10\">5.00</Amount>"
                                                              "</T7Slip></Slips>"),
                                             kinds),
                 1);
        CSlipData_T5007 target;
        target.box10WorkersCompensation.m_value = 9.0;
        QCOMPARE(record.slips[0]->copyToSlipData(&target), -1);
        QCOMPARE(target.box10WorkersCompensation.m_value, 9.0);
        QCOMPARE(target.box11SocialAssistance.m_value, 0.0);
    }

    void newKindIsGated()
    {
        OptionsWithT9 options;
        options.fld_iFillOption.m_value = DataAFR::kTickedElements;
        QCOMPARE(options.tickFor(kT9), &options.fld_bT9);
        QVERIFY(!options.allowApplySlip(kT9));
        options.fld_bT9.m_value = 1;
        QVERIFY(options.allowApplySlip(kT9));
        // The program's own table has no kind 40.
        DataAFR shipped;
        shipped.fld_iFillOption.m_value = DataAFR::kTickedElements;
        QVERIFY(!shipped.tickFor(kT9));
        QVERIFY(!shipped.allowApplySlip(kT9));
    }

    void newKindHasItsTick()
    {
        OptionsWithT9 options;
        AFR_Option page(&options, nullptr);
        page.bindOnce();
        auto* tick = page.findChild<QCheckBox*>("fld_bT9");
        QVERIFY(tick);
        QCOMPARE(tick->text(), QStringLiteral("T9 grant slip"));
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        auto* grid = page.findChild<QGridLayout*>();
        QVERIFY(grid);
        grid->getItemPosition(grid->indexOf(tick), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(std::make_tuple(row, column, columnSpan), std::make_tuple(18, 3, 2));
        // The kinds of the table and the groups of amounts: no other kind.
        QVERIFY(page.findChild<QCheckBox*>("fld_bT4"));
        QVERIFY(!page.findChild<QCheckBox*>("fld_bT4A"));
        QVERIFY(page.findChild<QCheckBox*>("fld_bHBPLLP"));
        QVERIFY(page.grab().save(artefact("autofill-options-declared-kind.png")));

        // The tick gates the kind, and only under "ticked ones".
        options.fld_iFillOption.m_value = DataAFR::kTickedElements;
        QVERIFY(!options.allowApplySlip(kT9));
        tick->setChecked(true);
        QVERIFY(options.fld_bT9.m_value != 0);
        QCOMPARE(options.tickFor(kT9), &options.fld_bT9);
        QVERIFY(options.allowApplySlip(kT9));
        // The program's own table has no kind 40.
        DataAFR shipped;
        shipped.fld_iFillOption.m_value = DataAFR::kTickedElements;
        QVERIFY(!shipped.tickFor(kT9));
        QVERIFY(!shipped.allowApplySlip(kT9));
    }

    // Every reader finds its rows: elements and types unique, and each
    // tick a field of the options record.
    void shippedTableIsWhole()
    {
        DataAFR options;
        std::set<QByteArray> elements;
        std::set<int> types;
        int ticks = 0;
        for (const AgencySlipKind& kind : agencySlipKinds()) {
            QVERIFY2(elements.insert(QByteArray(kind.element).toLower()).second, kind.element);
            QVERIFY2(types.insert(kind.kind).second, kind.element);
            QVERIFY2(kind.make, kind.element);
            QCOMPARE(kind.make(kind)->slipType(), kind.kind);
            if (kind.optionField) {
                ++ticks;
                QVERIFY2(dynamic_cast<CBoolField*>(options.findField(kind.optionField)), kind.optionField);
            }
        }
        QVERIFY(ticks > 0);
        for (const AmountGroupOption& group : kAmountGroupOptions)
            QVERIFY2(dynamic_cast<CBoolField*>(options.findField(group.optionField)), group.optionField);
    }

    // A box a row copies names an amount field of the return's slip object
    // of the kind's type, so its copy is never refused for a misspelt name.
    void copiedBoxesHaveTheirFields()
    {
        int checked = 0;
        for (const AgencySlipKind& kind : agencySlipKinds()) {
            for (const SlipBoxRow& box : kind.boxes) {
                if (!box.targetField)
                    continue;
                std::unique_ptr<CTaxData_Form> slip(CFormFactory::AllocSlipData(ENUMTYPE_SLIP(kind.kind)));
                QVERIFY2(slip, kind.element);
                QVERIFY2(dynamic_cast<CFloatField*>(slip->findField(box.targetField)), box.targetField);
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(TestSlipKindTable)
#include "tst_slipkindtable.moc"
