// Nothing a user can type is lost by a save and a read. In every
// jurisdiction, for a person filing apart and for both persons of a coupled
// return, a return holds every form the model can make there (federal ones
// and the province's), every slip, a note and the six interview pages;
// every editable field of them all is given a value of its own, the pages
// last and each followed by the calculation its edit starts (as the Express
// Wizard does, so a page's answer may stand in a form as its transferred
// twin). The return is saved to a file, read back and calculated as opening
// it does; each editable field must hold the value it held before the save.
// A field that does not fails the test by its object and its name.
#include <QtTest>

#include <map>
#include <memory>

#include "common/scriptedprompter.h"
#include "companion/core/passwordseal.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/fields.h"
#include "modelfixture.h"
#include "provincialformskit.h"

namespace {

// The return summary's open password is kept as a seal (a slow hash, never
// the password in clear): it is found again when the seal is of the
// password typed.
const QString kSealedPassword = QStringLiteral("form Summary #1: Password");

bool keptAsTyped(const QString& key, const QString& typed, const QString& read)
{
    return key.endsWith(kSealedPassword) ? PasswordSeal::matches(read, typed) : read == typed;
}

bool editable(const CField& field)
{
    return !field.isReadOnly() && !field.isHidden();
}

// Gives each editable field a value distinct from its start value and,
// where its kind leaves room, from every other field's: `n` counts the
// fields of the whole return.
class DistinctValues
{
public:
    explicit DistinctValues(int seed) : m_n(seed * 100000) {}

    void fill(CTaxData_Form& object)
    {
        for (CField* field : object.fieldList())
            if (editable(*field))
                give(*field, ++m_n);
    }

private:
    static void give(CField& field, int n)
    {
        switch (field.kind()) {
        case FieldKind::Float: {
            auto& f = static_cast<CFloatField&>(field);
            switch (field.amountKind()) {
            case AmountKind::Share:
                f.m_value = 1 + n % 99;
                break;
            case AmountKind::Rate:
                f.m_value = 0.001 * (1 + n % 500);
                break;
            case AmountKind::Count:
                f.m_value = 1 + n % 300;
                break;
            default:
                f.m_value = 1000 + n % 100000 + (n % 100) / 100.0;
                break;
            }
            break;
        }
        case FieldKind::Bool: {
            auto& f = static_cast<CBoolField&>(field);
            f.m_value = f.m_value ? 0 : 1;
            break;
        }
        case FieldKind::Int: {
            auto& f = static_cast<CIntField&>(field);
            const QList<QPair<int, QString>> choices = field.choices();
            if (choices.isEmpty()) {
                f.m_value = 1 + n % 12;
                break;
            }
            int pick = choices.at(n % choices.size()).first;
            if (pick == f.m_value)
                pick = choices.at((n + 1) % choices.size()).first;
            f.m_value = pick;
            break;
        }
        case FieldKind::String: {
            auto& f = static_cast<CStringField&>(field);
            QString text = QStringLiteral("v%1").arg(n);
            if (f.maxLength() > 0)
                text = text.right(f.maxLength());
            f.m_value = CString(text);
            break;
        }
        case FieldKind::Date:
            static_cast<CDateField&>(field).m_value = QDate(1990, 1, 1).addDays(n % 9000);
            break;
        }
    }

    int m_n;
};

// Every editable field of the person's items, by object and field name:
// forms and slips as "<code> #<ordinal among that type>", notes by ordinal,
// interview pages by name.
using Snapshot = std::map<QString, QString>;

void takeFields(Snapshot& shot, const QString& object, const CTaxData_Form& data, const Snapshot* only)
{
    for (const CField* field : data.fieldList()) {
        const QString key = object + QStringLiteral(": ") + field->name();
        if (only ? only->count(key) != 0 : editable(*field))
            shot[key] = field->text();
    }
}

// `only`: take these keys (editable or not now), else every editable field.
Snapshot snapshot(const IndividualTaxData& person, const Snapshot* only = nullptr)
{
    Snapshot shot;
    std::map<int, int> ordinals;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person.m_formList)
        if (item->data)
            takeFields(shot, QStringLiteral("form %1 #%2").arg(QString::fromUtf8(getFormCode(item->type)))
                                 .arg(++ordinals[item->type]),
                       *item->data, only);
    ordinals.clear();
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        if (item->data)
            takeFields(shot, QStringLiteral("slip %1 #%2").arg(QString::fromUtf8(getSlipInfo(item->type)->code))
                                 .arg(++ordinals[item->type]),
                       *item->data, only);
    int note = 0;
    for (const STRUCT_NOTEDATA_ITEM_2004* item : person.m_noteList)
        if (item->data)
            takeFields(shot, QStringLiteral("note #%1").arg(++note), *item->data, only);
    for (const STRUCT_WIZDATA_ITEM_2004* item : person.m_wizList)
        if (item->data)
            takeFields(shot, QStringLiteral("interview %1").arg(QString::fromUtf8(getTaxWizardName(item->type))),
                       *item->data, only);
    return shot;
}

// Every form the model makes in the jurisdiction: the federal ones and the
// province's own, none retired.
void addEveryForm(IndividualTaxData& person, int province)
{
    for (ENUMTYPE_FORM type = 1; type <= FORMTYPE_LAST; ++type) {
        const STRUCT_FORM_INFO* info = getFormInfo(type);
        if (!info || info->expired || IsFormExpired(type, province))
            continue;
        const int formProvince = getFormProv(type);
        if (formProvince != 0 && formProvince != province)
            continue;
        person.GetFormData(type, true);
    }
}

void addEverySlip(IndividualTaxData& person)
{
    for (ENUMTYPE_SLIP type = 1; type <= SLIPTYPE_LAST; ++type)
        if (getSlipInfo(type))
            person.NewSlipData(type, 0, 0);
}

// Every object of the person filled, the pages last, each page followed by
// the calculation its edit starts with the person shown.
void fillPerson(CFamilyTaxData& family, int side, DistinctValues& values)
{
    family.setCurIndv(side);
    IndividualTaxData& person = *family.getCurIndvTaxData();
    for (const STRUCT_FORMDATA_ITEM_2004* item : person.m_formList)
        if (item->data)
            values.fill(*item->data);
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        if (item->data)
            values.fill(*item->data);
    for (const STRUCT_NOTEDATA_ITEM_2004* item : person.m_noteList)
        if (item->data)
            values.fill(*item->data);
    family.Calculate(-1, nullptr);
    // Each page as its own edit, in the tree's order.
    for (ENUMTYPE_TAXWIZARD kind = TAXWIZARD_GENERAL; kind <= TAXWIZARD_LAST; ++kind) {
        if (CTaxData_Form* page = person.GetWizData(kind, false)) {
            values.fill(*page);
            family.Calculate(FROM_TAXWIZARD, page);
        }
    }
}

void addEverything(IndividualTaxData& person, int province)
{
    addEveryForm(person, province);
    addEverySlip(person);
    person.NewNoteData(person.GetNextUniqueID());
    for (ENUMTYPE_TAXWIZARD kind = TAXWIZARD_GENERAL; kind <= TAXWIZARD_LAST; ++kind)
        person.GetWizData(kind, true);
}

Snapshot familySnapshot(const CFamilyTaxData& family, bool coupled, const Snapshot* only = nullptr)
{
    Snapshot shot;
    const IndividualTaxData* persons[] = {family.getTaxpayer(), family.getSpouse()};
    for (int side = 0; side < (coupled ? 2 : 1); ++side)
        for (const auto& [key, value] : snapshot(*persons[side]))
            shot[(side ? QStringLiteral("spouse ") : QStringLiteral("taxpayer ")) + key] = value;
    if (!only)
        return shot;
    // Taken by key, editable or not now.
    Snapshot kept;
    for (int side = 0; side < (coupled ? 2 : 1); ++side) {
        const QString prefix = side ? QStringLiteral("spouse ") : QStringLiteral("taxpayer ");
        Snapshot asked;
        for (const auto& [key, value] : *only)
            if (key.startsWith(prefix))
                asked[key.mid(prefix.size())] = value;
        for (const auto& [key, value] : snapshot(*persons[side], &asked))
            kept[prefix + key] = value;
    }
    return kept;
}

} // namespace

class TestWholeReturnRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void everyTypedValueComesBack_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<bool>("coupled");
        for (int province = 1; province < PROVINCE_COUNT; ++province) {
            QTest::addRow("%s", getProvCode(province)) << province << false;
            QTest::addRow("%s coupled", getProvCode(province)) << province << true;
        }
    }
    void everyTypedValueComesBack()
    {
        QFETCH(int, province);
        QFETCH(bool, coupled);
        CFamilyTaxData family;
        const NewReturnBasicData record =
            modelfixture::newReturn(provincialformskit::kMarried, coupled, province, province);
        family.NewData(&record);
        addEverything(*family.getTaxpayer(), province);
        if (coupled)
            addEverything(*family.getSpouse(), province);
        DistinctValues values(province);
        fillPerson(family, CFamilyTaxData::kTaxpayer, values);
        if (coupled)
            fillPerson(family, CFamilyTaxData::kSpouse, values);
        const Snapshot saved = familySnapshot(family, coupled);
        // Not a check of nothing: the forms, the slips, the note and each page are in it.
        QStringList objects = {QStringLiteral("form T1 #1"), QStringLiteral("slip T4 #1"), QStringLiteral("note #1")};
        for (ENUMTYPE_TAXWIZARD kind = TAXWIZARD_GENERAL; kind <= TAXWIZARD_LAST; ++kind)
            objects << QStringLiteral("interview %1").arg(QString::fromUtf8(getTaxWizardName(kind)));
        for (const QString& side : coupled ? QStringList{"taxpayer ", "spouse "} : QStringList{"taxpayer "})
            for (const QString& object : objects) {
                const auto at = saved.lower_bound(side + object);
                QVERIFY2(at != saved.end() && at->first.startsWith(side + object), qPrintable(side + object));
            }

        // The summary's open password is one of the fields typed: the read asks for it.
        ScriptedPrompter prompter;
        prompter.queueText(QString(family.getTaxpayer()->m_readPassword));
        int code = -99;
        std::unique_ptr<CFamilyTaxData> read(modelfixture::savedAndReadBack(family, code));
        QCOMPARE(code, 0);
        QVERIFY(read);
        read->Calculate(-1, nullptr); // as opening a return does
        const Snapshot back = familySnapshot(*read, coupled, &saved);
        QVERIFY2(saved.count(QStringLiteral("taxpayer ") + kSealedPassword) != 0, qPrintable(kSealedPassword));
        QStringList lost;
        for (const auto& [key, value] : saved) {
            const auto found = back.find(key);
            if (found == back.end())
                lost << key + QStringLiteral(": ") + value + QStringLiteral(" -> (object missing)");
            else if (!keptAsTyped(key, value, found->second))
                lost << key + QStringLiteral(": ") + value + QStringLiteral(" -> ") + found->second;
        }
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 fields not kept:\n").arg(lost.size()).arg(saved.size())
                                            + lost.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestWholeReturnRoundTrip)
#include "tst_wholereturnroundtrip.moc"
