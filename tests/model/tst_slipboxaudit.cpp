// The audit of every slip box: each amount box of each slip the program
// offers has a row, and 1,000 typed in that box alone (on a return that
// holds the slip with nothing else typed; more where an exemption comes off
// first) moves the row's field or raises the row's note, under the box and
// in Validate; a box the agency reports through another box of the slip
// (a T4's taxable benefits, in box 14) names that box and shows no note. A
// box with no row fails, naming what the amount moved, so the row can be
// written from the agency's text for the slip.
#include <QtTest>
#include <map>
#include <memory>

#include "companion/forms/cfield.h"
#include "companion/forms/fields.h"
#include "companion/forms/slips/slipboxaudit.h"
#include "modelfixture.h"

using namespace modelfixture;

namespace {

constexpr int kLastSlipType = 40;
constexpr double kTyped = 1000.0;

using Snapshot = std::map<QString, double>;

// Every amount of every form of the person, as "form.field".
Snapshot snapshot(IndividualTaxData& person)
{
    Snapshot out;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person.m_formList) {
        if (!item->data)
            continue;
        for (const CField* f : item->data->fieldList())
            if (f->kind() == FieldKind::Float)
                out[QString::number(int(item->type)) + QLatin1Char('.') + f->name()] =
                    static_cast<const CFloatField*>(f)->m_value;
    }
    return out;
}

QStringList moved(const Snapshot& before, const Snapshot& after)
{
    QStringList out;
    for (const auto& [key, value] : after) {
        const auto was = before.find(key);
        const double old = was == before.end() ? 0.0 : was->second;
        if (qAbs(value - old) > 0.004)
            out << key + QStringLiteral("=") + QString::number(value, 'f', 2);
    }
    return out;
}

struct Return
{
    std::unique_ptr<CFamilyTaxData> family = std::make_unique<CFamilyTaxData>();
    IndividualTaxData* person = nullptr;
    CTaxData_Form* slip = nullptr;

    Return(ENUMTYPE_SLIP type, const char* box, double amount)
    {
        const NewReturnBasicData data = newReturn(5, false, kOntario);
        family->NewData(&data);
        person = family->getTaxpayer();
        STRUCT_SLIPDATA_ITEM_2004* item = person->NewSlipData(type, 0, 0);
        slip = item ? item->data : nullptr;
        if (!slip)
            return;
        if (CField* province = slip->findField("Province"); province && province->kind() == FieldKind::Int)
            static_cast<CIntField*>(province)->m_value = kOntario;
        if (box)
            static_cast<CFloatField*>(slip->findField(box))->m_value = amount;
        family->Calculate(0, nullptr);
    }
};

// The amount boxes of a slip: money the user types (not a share, a rate or
// a count, nor a figure the slip works out itself).
std::vector<const CField*> amountBoxes(const CTaxData_Form& slip)
{
    std::vector<const CField*> out;
    for (const CField* f : slip.fieldList())
        if (f->isMoney() && !f->isComputed() && !f->isReadOnly())
            out.push_back(f);
    return out;
}

} // namespace

class TestSlipBoxAudit : public QObject
{
    Q_OBJECT

private slots:
    // Every row names a box of its slip, once.
    void everyRowNamesABoxOnce()
    {
        std::set<std::pair<int, QString>> seen;
        for (const slipboxaudit::Row& row : slipboxaudit::rows()) {
            const QString where = QStringLiteral("%1.%2").arg(row.slip).arg(QLatin1String(row.box));
            QVERIFY2(seen.insert({row.slip, QLatin1String(row.box)}).second, qPrintable(where + " twice"));
            QVERIFY2(int(row.target != nullptr) + int(row.note != nullptr) + int(row.with != nullptr) == 1,
                     qPrintable(where + ": a target, a note or the box it goes with"));
            Return r(row.slip, nullptr, 0);
            QVERIFY2(r.slip, qPrintable(where));
            const CField* f = r.slip->findField(row.box);
            QVERIFY2(f && f->isMoney(), qPrintable(where + ": no such amount"));
            if (row.with) {
                const CField* other = r.slip->findField(row.with);
                QVERIFY2(other && other->isMoney() && other != f, qPrintable(where + ": no box to go with"));
                QVERIFY2(!slipboxaudit::rowFor(row.slip, QLatin1String(row.with))->with,
                         qPrintable(where + ": goes with a box that goes with another"));
            }
        }
    }

    void everyBoxMovesItsLineOrRaisesItsNote()
    {
        QStringList failures;
        int checked = 0;
        for (int type = 1; type <= kLastSlipType; ++type) {
            const Return empty(ENUMTYPE_SLIP(type), nullptr, 0);
            if (!empty.slip)
                continue;
            const Snapshot before = snapshot(*empty.person);
            for (const CField* box : amountBoxes(*empty.slip)) {
                const QByteArray name = box->name().toLatin1();
                const slipboxaudit::Row* row = slipboxaudit::rowFor(ENUMTYPE_SLIP(type), box->name());
                Return typed(ENUMTYPE_SLIP(type), name.constData(), row ? row->probe : kTyped);
                const QStringList movedNow = moved(before, snapshot(*typed.person));
                const QString where = QStringLiteral("slip %1 box %2 (%3)")
                                          .arg(type)
                                          .arg(box->lineNumber(), box->name());
                ++checked;
                if (!row) {
                    failures << where + QStringLiteral(": no row; moves ") + movedNow.join(QLatin1Char(' '));
                    continue;
                }
                const CField* typedBox = typed.slip->findField(name.constData());
                if (row->with) {
                    // Reported through the other box: no note of its own.
                    if (!slipboxaudit::noteFor(*typed.slip, *typedBox).isEmpty())
                        failures << where + QStringLiteral(": a note on a box that goes with another");
                    continue;
                }
                if (row->note) {
                    const QString note = slipboxaudit::noteFor(*typed.slip, *typedBox);
                    const QStringList listed = slipboxaudit::notesOf(*typed.slip);
                    if (note.isEmpty() || !listed.join(QLatin1Char('\n')).contains(note))
                        failures << where + QStringLiteral(": its note is not raised");
                    if (!slipboxaudit::noteFor(*empty.slip, *box).isEmpty())
                        failures << where + QStringLiteral(": a note on an empty box");
                    continue;
                }
                const QString target = (row->form ? QString::number(row->form) : QStringLiteral("1")) +
                                       QLatin1Char('.') + QLatin1String(row->target);
                bool reached = false;
                for (const QString& m : movedNow)
                    reached = reached || m.startsWith(target + QLatin1Char('='));
                if (!reached)
                    failures << where + QStringLiteral(": ") + target + QStringLiteral(" does not move; moves ") +
                                    movedNow.join(QLatin1Char(' '));
            }
        }
        QVERIFY(checked > 200);
        for (const QString& f : failures)
            qWarning().noquote() << f;
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 boxes fail (listed above)").arg(failures.size())));
    }
};

QTEST_GUILESS_MAIN(TestSlipBoxAudit)
#include "tst_slipboxaudit.moc"
