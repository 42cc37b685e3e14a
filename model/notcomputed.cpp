#include "model/notcomputed.h"

#include <QRegularExpression>
#include <list>

#include "companion/forms/catalogue.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/rules/money.h"
#include "model/individualtaxdata.h"

namespace {

constexpr int kQuebec = 11;

// How the provincial plug-in names what its tax leaves out ("<Province> tax
// (line 42800) does not include the provincial <credit>, for which ...").
const QRegularExpression& leftOutPattern()
{
    static const QRegularExpression leftOut(QStringLiteral("does not include the provincial (.+), for which"));
    return leftOut;
}

std::list<CString> provincialMessages(IndividualTaxData& person, TaxData_T1New& t1)
{
    std::list<CString> messages;
    person.m_provMgr.Validate(messages, &t1, person.GetFormData(3, false), person.GetFormData(6, false),
                              person.GetFormData(9, false), person.GetFormData(11, false),
                              person.GetFormData(31, false), person.GetFormData(29, false));
    return messages;
}

// The provincial credits the province's tax (line 42800) or its refundable
// credits (line 47900, "<Province>'s line 47900 does not include ...")
// leave out, as its checks name them ("... does not include the provincial
// <credit>, for which ...").
QStringList provincialLeftOut(IndividualTaxData& person, TaxData_T1New& t1)
{
    QStringList out;
    for (const CString& message : provincialMessages(person, t1)) {
        const QRegularExpressionMatch m = leftOutPattern().match(message);
        if (!m.hasMatch())
            continue;
        const bool refundable = QString(message).contains(QLatin1String("line 47900 does not include"));
        out << (refundable ? QStringLiteral("line 47900: the provincial ") : QStringLiteral("line 42800: the provincial "))
                   + m.captured(1);
    }
    return out;
}

// A newcomer or an emigrant whose Canadian income of the part of the year
// not resident is 90 % or more of the net world income of that part claims
// the prorated credits in full (canada.ca, "Federal non-refundable tax
// credits for newcomers and emigrants"). The return holds no net world
// income to tell, so the credits stay prorated by the days in Canada and
// the rule is named. Once the return holds that income, this is where the
// rule is decided.
QString ninetyPercentRuleNote(const TaxData_T1New& t1)
{
    if (!t1.residentPartOfYear())
        return QString();
    return QStringLiteral("line 30000: the full non-refundable credits where the Canadian income of the part of the "
                          "year you were not a resident is 90 % or more of your net world income for that part "
                          "(the credits are prorated by the days in Canada)");
}

} // namespace

QStringList notComputedByThisProgram(IndividualTaxData& person)
{
    QStringList out;
    TaxData_T1New* t1 = person.GetT1();
    if (!t1)
        return out;
    const int province = t1->getMainTaxProvince();
    if (province == kQuebec)
        out << QStringLiteral("Quebec tax: the Quebec return is filed separately with the province");
    if (taxrules::isPresentAmount(t1->line32400TuitionFromChild.m_value)
        && !taxrules::isPresentAmount(t1->ChildTuitionCurrentYear.m_value))
        out << QStringLiteral("line 32400: the limit of a parent's tuition amount without the student's amount "
                              "(the amount is taken as typed)");
    const QString ninetyPercent = ninetyPercentRuleNote(*t1);
    if (!ninetyPercent.isEmpty())
        out << ninetyPercent;
    out << provincialLeftOut(person, *t1);
    out.removeDuplicates();
    return out;
}

QHash<QString, QString> notComputedByLine(const QStringList& items)
{
    static const QRegularExpression namedLine(QStringLiteral("^line (\\d{5}): "));
    QHash<QString, QString> byLine;
    for (const QString& item : items) {
        const QRegularExpressionMatch m = namedLine.match(item);
        if (!m.hasMatch())
            continue;
        QString& note = byLine[m.captured(1)];
        note = note.isEmpty() ? item : note + QStringLiteral("; ") + item;
    }
    return byLine;
}

bool isNotComputedNote(const QString& message)
{
    return leftOutPattern().match(message).hasMatch();
}

void takeNotComputedNotes(std::list<CString>& messages, std::list<CString>& notes)
{
    for (auto it = messages.begin(); it != messages.end();) {
        if (isNotComputedNote(*it)) {
            notes.push_back(*it);
            it = messages.erase(it);
        } else {
            ++it;
        }
    }
}

std::list<CString> notComputedNotes(IndividualTaxData& person)
{
    std::list<CString> notes;
    TaxData_T1New* t1 = person.GetT1();
    if (!t1)
        return notes;
    std::list<CString> messages = provincialMessages(person, *t1);
    takeNotComputedNotes(messages, notes);
    return notes;
}
