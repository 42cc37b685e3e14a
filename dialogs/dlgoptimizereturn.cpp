#include "dialogs/dlgoptimizereturn.h"

#include "companion/core/numbertext.h"
#include "companion/rules/money.h"
#include "dialogs/busycursor.h"
#include "companion/ui/dialogframe.h"
#include "model/cfamilytaxdata.h"
#include "model/coupledsplit.h"
#include "model/dialogrecords.h"
#include "model/medicalclaim.h"
#include "companion/forms/t1/taxdata_t1new.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString amountText(double amount)
{
    return QString::fromStdString(taxrules::formatAmount(amount, 2));
}

QString personName(IndividualTaxData* person)
{
    CString name;
    if (person)
        person->getFedStringClaimed(17, name);
    return name;
}

// Read as the status bar reads: thousands separated.
QString personStatus(IndividualTaxData* person)
{
    return person ? person->GetReturnStatusString(IndividualTaxData::kStatusOnScreen).toQString() : QString();
}

QLabel* resultLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* out = dialogframe::label(parent, name, text);
    dialogframe::setPointSize(out, 10);
    return out;
}

double familyBalance(const CFamilyTaxData& family)
{
    double taxpayer = 0.0, spouse = 0.0, total = 0.0;
    family.GetFamilyReturnStatus(taxpayer, spouse, total);
    return total;
}

// One result block: the family's line, then each person's name and line.
struct ResultRows
{
    QLabel* family;
    QLabel* name1;
    QLabel* result1;
    QLabel* name2;
    QLabel* result2;
};

QGridLayout* resultGrid(QWidget* parent, const char* familyCaption, const ResultRows& rows)
{
    auto* grid = new QGridLayout;
    grid->addWidget(resultLabel(parent, familyCaption, QObject::tr("Family Result:")), 0, 0);
    grid->addWidget(rows.family, 0, 1);
    grid->addWidget(rows.name1, 1, 0);
    grid->addWidget(rows.result1, 1, 1);
    grid->addWidget(rows.name2, 2, 0);
    grid->addWidget(rows.result2, 2, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

DlgOptimizeReturn::DlgOptimizeReturn(CFamilyTaxData* scratch, DataShareAmtDlg* record, QWidget* parent,
                                     const CFamilyTaxData* asItStands)
    : QDialog(parent)
    , m_pFamilyData(scratch)
    , m_pShareData(record)
    , m_pAsItStands(asItStands)
{
    if (m_pShareData) {
        // The split moves the pensioner's pension: its limit is the
        // pensioner's own, the larger of the two when no form names one.
        m_dMaxPension = m_pFamilyData ? pensionSplitMaximum(*m_pFamilyData) : 0.0;
        if (!taxrules::isPositiveAmount(m_dMaxPension))
            m_dMaxPension = std::max(m_pShareData->fld_Pension_1.m_value, m_pShareData->fld_Pension_2.m_value);
        m_dMaxDonation = m_pShareData->fld_Donation_1.m_value + m_pShareData->fld_Donation_2.m_value +
                         m_pShareData->fld_Donation_3.m_value;
    }
    if (m_pFamilyData) {
        // The split the optimiser chose, read without adding a form to the
        // copy.
        m_dBestPension = m_dCurPension = electedPensionSplit(*m_pFamilyData);
        // Who claims the medical expenses, as the optimiser left the copy.
        const TaxData_T1New* t1 = m_pFamilyData->getTaxpayer() ? m_pFamilyData->getTaxpayer()->GetT1() : nullptr;
        const TaxData_T1New* t2 = m_pFamilyData->getSpouse() ? m_pFamilyData->getSpouse()->GetT1() : nullptr;
        if (t1 && t2) {
            m_iBestMedicalClaimant = medicalClaimant(*t1, *t2);
            m_bMedicalWeighed = taxrules::isPositiveAmount(
                t1->medicalEnteredHere() + t2->medicalEnteredHere() + t1->MedicalFromSpouse.m_value +
                t2->MedicalFromSpouse.m_value + t1->line33199MedicalOtherDependants.m_value +
                t2->line33199MedicalOtherDependants.m_value);
        }
        // The donations start from each spouse's own and half the pool.
        if (m_pShareData)
            m_dBestDonation = m_dCurDonation =
                m_pShareData->fld_Donation_1.m_value + 0.5 * m_pShareData->fld_Donation_3.m_value;
    }
    buildLayout();
    setWindowTitle(tr("Optimize Tax Return"));
}

void DlgOptimizeReturn::buildLayout()
{
    using namespace dialogframe;
    setObjectName(QStringLiteral("DlgOptimizeReturn"));
    resize(847, 640);
    setPointSize(this, 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, layout->contentsMargins().top(), 18, layout->contentsMargins().bottom());
    layout->addWidget(sunkenLine(this, "line"));

    auto* amounts = new QGridLayout;
    amounts->addWidget(label(this, "label_6", QString()), 0, 0);
    amounts->addWidget(label(this, "label_7", tr("Shareable")), 0, 1);
    m_lblName1 = label(this, "lblName1", QStringLiteral("Name1"));
    m_lblName2 = label(this, "lblName2", QStringLiteral("Name2"));
    amounts->addWidget(m_lblName1, 0, 3);
    amounts->addWidget(m_lblName2, 0, 4);
    amounts->addWidget(sunkenLine(this, "line_4"), 1, 0, 1, 5);
    amounts->addWidget(label(this, "label_8", tr("Donation:")), 2, 0);
    m_lblMaxDonation = label(this, "lblMaxDonation", QStringLiteral("TextLabel"));
    m_lblMaxDonation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amounts->addWidget(m_lblMaxDonation, 2, 1);
    m_sldDonation = new QSlider(Qt::Horizontal, this);
    m_sldDonation->setObjectName(QStringLiteral("sldDonation"));
    amounts->addWidget(m_sldDonation, 2, 2);
    m_edtDonation1 = new QLineEdit(this);
    m_edtDonation1->setObjectName(QStringLiteral("edtDonation1"));
    m_edtDonation2 = new QLineEdit(this);
    m_edtDonation2->setObjectName(QStringLiteral("edtDonation2"));
    amounts->addWidget(m_edtDonation1, 2, 3);
    amounts->addWidget(m_edtDonation2, 2, 4);
    amounts->addWidget(label(this, "label_4", tr("Pension:")), 3, 0);
    m_lblMaxPension = label(this, "lblMaxPension", QStringLiteral("TextLabel"));
    m_lblMaxPension->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amounts->addWidget(m_lblMaxPension, 3, 1);
    m_sldPensionSplit = new QSlider(Qt::Horizontal, this);
    m_sldPensionSplit->setObjectName(QStringLiteral("sldPensionSplit"));
    amounts->addWidget(m_sldPensionSplit, 3, 2);
    m_edtPension = new QLineEdit(this);
    m_edtPension->setObjectName(QStringLiteral("edtPension"));
    m_edtPension->setToolTip(tr("Type a split and press Enter or Tab: it moves the split as the slider does"));
    amounts->addWidget(m_edtPension, 3, 3);
    m_lblPensionRefused = label(this, "lblPensionRefused", QString());
    m_lblPensionRefused->setWordWrap(true);
    m_lblPensionRefused->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_lblPensionRefused->hide();
    amounts->addWidget(m_lblPensionRefused, 4, 0, 1, 5);
    amounts->setColumnStretch(2, 1);
    layout->addLayout(amounts);
    layout->addWidget(sunkenLine(this, "line_3"));
    layout->addStretch();

    // The return as it stands: what the couple would file without a change.
    QLabel* currentTitle = label(this, "label_3", tr("Current Result: the return as it stands"));
    layout->addWidget(currentTitle);
    m_lblFamilyResult = resultLabel(this, "lblFamilyResult", QStringLiteral("$668"));
    m_lblFullName1 = resultLabel(this, "lblFullName1", QStringLiteral("Name1"));
    m_lblResult1 = resultLabel(this, "lblResult1", QStringLiteral(" $1,234"));
    m_lblFullName2 = resultLabel(this, "lblFullName2", QStringLiteral("Name2"));
    m_lblResult2 = resultLabel(this, "lblResult2", QStringLiteral("TextLabel"));
    auto* current = resultGrid(this, "label_2",
                               {m_lblFamilyResult, m_lblFullName1, m_lblResult1, m_lblFullName2, m_lblResult2});
    layout->addLayout(current);
    if (!m_pAsItStands) {
        currentTitle->hide();
        for (QLabel* hidden : {m_lblFamilyResult, m_lblFullName1, m_lblResult1, m_lblFullName2, m_lblResult2})
            hidden->hide();
        if (QLayoutItem* caption = current->itemAtPosition(0, 0))
            caption->widget()->hide();
    }
    layout->addStretch();

    // The split the slider or the box holds: what "Set T1032 and Close"
    // applies.
    m_lblChosenTitle = label(this, "lblChosenTitle", tr("Result at the chosen split"));
    layout->addWidget(m_lblChosenTitle);
    m_lblFamilyChosen = resultLabel(this, "lblFamilyChosen", QStringLiteral("TextLabel"));
    m_lblChosenFullName1 = resultLabel(this, "lblChosenFullName1", QStringLiteral("Name1"));
    m_lblChosenResult1 = resultLabel(this, "lblChosenResult1", QStringLiteral("TextLabel"));
    m_lblChosenFullName2 = resultLabel(this, "lblChosenFullName2", QStringLiteral("Name2"));
    m_lblChosenResult2 = resultLabel(this, "lblChosenResult2", QStringLiteral("TextLabel"));
    layout->addLayout(resultGrid(this, "label_9", {m_lblFamilyChosen, m_lblChosenFullName1, m_lblChosenResult1,
                                                   m_lblChosenFullName2, m_lblChosenResult2}));
    m_lblChosenSaving = resultLabel(this, "lblChosenSaving", QString());
    layout->addWidget(m_lblChosenSaving);
    layout->addStretch();

    m_lblBestResultTitle = label(this, "lblBestResultTitle", tr("Best Result"));
    layout->addWidget(m_lblBestResultTitle);
    m_lblNothingMoved = resultLabel(this, "lblNothingMoved", QString());
    m_lblNothingMoved->setWordWrap(true);
    m_lblNothingMoved->hide();
    layout->addWidget(m_lblNothingMoved);
    m_lblFamilyBest = resultLabel(this, "lblFamilyBest", QStringLiteral("TextLabel"));
    m_lblBestFullName1 = resultLabel(this, "lblBestFullName1", QStringLiteral("Name1"));
    m_lblBestResult1 = resultLabel(this, "lblBestResult1", QStringLiteral("TextLabel"));
    m_lblBestFullName2 = resultLabel(this, "lblBestFullName2", QStringLiteral("Name2"));
    m_lblBestResult2 = resultLabel(this, "lblBestResult2", QStringLiteral("TextLabel"));
    layout->addLayout(resultGrid(this, "label_5", {m_lblFamilyBest, m_lblBestFullName1, m_lblBestResult1,
                                                   m_lblBestFullName2, m_lblBestResult2}));
    m_lblBestSaving = resultLabel(this, "lblBestSaving", QString());
    layout->addWidget(m_lblBestSaving);
    // Who claims the couple's medical expenses in the best result; "Set
    // T1032 and Close" writes that choice too.
    m_lblBestMedical = resultLabel(this, "lblBestMedical", QString());
    m_lblBestMedical->setWordWrap(true);
    m_lblBestMedical->setVisible(m_bMedicalWeighed);
    layout->addWidget(m_lblBestMedical);
    for (QLabel* saving : {m_lblChosenSaving, m_lblBestSaving}) {
        QFont bold = saving->font();
        bold.setBold(true);
        saving->setFont(bold);
        saving->setVisible(m_pAsItStands != nullptr);
    }
    layout->addWidget(sunkenLine(this, "line_2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* reCalc = new QPushButton(tr("Re-Calculate"), this);
    reCalc->setObjectName(QStringLiteral("btnReCalc"));
    reCalc->setToolTip(tr("Recalculates at the pension split typed in the box; with none typed, goes back to the "
                          "best split found"));
    auto* optimize = new QPushButton(tr("Set T1032 and Close"), this);
    optimize->setObjectName(QStringLiteral("btnOptimize"));
    // What is applied is the split chosen with the slider or the box, or the
    // best one found when none was chosen.
    optimize->setToolTip(m_bMedicalWeighed
                             ? tr("Writes the chosen pension split (the best one found unless another was chosen) "
                                  "into both T1032 forms, adding them when missing, and who claims the medical "
                                  "expenses in the best result")
                             : tr("Writes the chosen pension split (the best one found unless another was chosen) "
                                  "into both T1032 forms, adding them when missing"));
    auto* close = new QPushButton(tr("No Change and Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Enter in the pension box takes the amount typed; it presses no button.
    for (QPushButton* button : {reCalc, optimize, close})
        button->setAutoDefault(false);
    buttons->addWidget(reCalc);
    buttons->addWidget(optimize);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // A dragged slider recalculates once, where it is let go.
    m_sldPensionSplit->setTracking(false);
    m_sldDonation->setTracking(false);
    connect(m_sldPensionSplit, &QSlider::valueChanged, this, &DlgOptimizeReturn::onSliderPensionChanged);
    connect(m_sldDonation, &QSlider::valueChanged, this, &DlgOptimizeReturn::onSliderDonationChanged);
    connect(m_edtPension, &QLineEdit::editingFinished, this, &DlgOptimizeReturn::onPensionTyped);
    connect(reCalc, &QPushButton::clicked, this, &DlgOptimizeReturn::on_btnReCalc);
    connect(optimize, &QPushButton::clicked, this, &DlgOptimizeReturn::on_btnOptimize_clicked);
    connect(close, &QPushButton::clicked, this, &DlgOptimizeReturn::on_btnClose_clicked);
}

void DlgOptimizeReturn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_pFamilyData)
        return;
    IndividualTaxData* taxpayer = m_pFamilyData->getTaxpayer();
    IndividualTaxData* spouse = m_pFamilyData->getSpouse();
    const QString name1 = personName(taxpayer);
    const QString name2 = personName(spouse);
    for (QLabel* label : {m_lblName1, m_lblFullName1, m_lblChosenFullName1, m_lblBestFullName1})
        label->setText(name1);
    for (QLabel* label : {m_lblName2, m_lblFullName2, m_lblChosenFullName2, m_lblBestFullName2})
        label->setText(name2);
    if (m_pAsItStands) {
        m_lblResult1->setText(personStatus(m_pAsItStands->getTaxpayer()));
        m_lblResult2->setText(personStatus(m_pAsItStands->getSpouse()));
        m_lblFamilyResult->setText(m_pAsItStands->GetFamilyReturnStatusString());
        m_dBalanceAsItStands = familyBalance(*m_pAsItStands);
    }
    m_lblMaxPension->setText(amountText(m_dMaxPension));
    m_lblMaxDonation->setText(amountText(m_dMaxDonation));
    {
        const QSignalBlocker pension(m_sldPensionSplit);
        const QSignalBlocker donation(m_sldDonation);
        m_sldPensionSplit->setRange(0, int(std::max(0.0, m_dMaxPension)));
        m_sldDonation->setRange(0, int(std::max(0.0, m_dMaxDonation)));
    }
    if (m_bShown)
        return;
    m_bShown = true;
    // The best result is the copy as the optimiser left it, read before
    // anything moves it.
    m_lblBestResultTitle->setText(tr("Best Result: pension split = [%1]").arg(amountText(m_dBestPension)));
    const QString reason = nothingMovedReason();
    m_lblNothingMoved->setText(reason);
    m_lblNothingMoved->setVisible(!reason.isEmpty());
    m_lblBestResult1->setText(personStatus(taxpayer));
    m_lblBestResult2->setText(personStatus(spouse));
    m_lblFamilyBest->setText(m_pFamilyData->GetFamilyReturnStatusString());
    m_lblBestSaving->setText(savingText(familyBalance(*m_pFamilyData)));
    if (m_iBestMedicalClaimant == 0)
        m_lblBestMedical->setText(tr("Medical expenses: each spouse claims those entered on their own return."));
    else
        m_lblBestMedical->setText(tr("Medical expenses: %1 claims those entered on both returns.")
                                      .arg(m_iBestMedicalClaimant == 1 ? name1 : name2));
    // The chosen split starts at the best one, as the sliders hold it.
    backToBest();
}

QString DlgOptimizeReturn::nothingMovedReason() const
{
    QStringList reasons;
    if (!taxrules::isPositiveAmount(m_dMaxPension))
        reasons << tr("No pension is split: neither spouse has eligible pension income that may be split (T4A box "
                      "16 from a pension plan at any age; T4RIF and annuity amounts at 65 or older, or after a "
                      "spouse's death, as answered on the slip).");
    else if (!taxrules::isPositiveAmount(m_dBestPension))
        reasons << tr("No pension is split: moving pension to the spouse does not lower the family's balance.");
    const bool sharedAmounts =
        m_pShareData && (taxrules::isPositiveAmount(m_pShareData->fld_BankInterest_1.m_value +
                                                    m_pShareData->fld_BankInterest_2.m_value +
                                                    m_pShareData->fld_BankInterest_3.m_value) ||
                         taxrules::isPositiveAmount(m_pShareData->fld_CapGain_1.m_value +
                                                    m_pShareData->fld_CapGain_2.m_value +
                                                    m_pShareData->fld_CapGain_3.m_value) ||
                         taxrules::isPositiveAmount(m_dMaxDonation));
    if (!reasons.isEmpty() && !sharedAmounts)
        reasons << tr("No interest, capital gain or donation was identified as shareable, so nothing else moves.");
    return reasons.join(QLatin1Char(' '));
}

QString DlgOptimizeReturn::savingText(double balance) const
{
    const double saving = taxrules::roundCents(m_dBalanceAsItStands - balance);
    return tr("Saving against the return as it stands: %1")
        .arg(QString::fromStdString(taxrules::formatAmountGrouped(saving)));
}

double DlgOptimizeReturn::wholeDollars(double position, double max)
{
    return std::clamp(std::trunc(position), 0.0, std::max(0.0, std::trunc(max)));
}

void DlgOptimizeReturn::updateResult()
{
    {
        const QSignalBlocker pension(m_sldPensionSplit);
        const QSignalBlocker donation(m_sldDonation);
        m_sldPensionSplit->setValue(int(m_dCurPension));
        m_sldDonation->setValue(int(m_dCurDonation));
    }
    m_edtPension->setText(amountText(m_dCurPension));
    m_edtDonation1->setText(amountText(m_dCurDonation));
    m_edtDonation2->setText(amountText(m_dMaxDonation - m_dCurDonation));
    if (!m_pFamilyData)
        return;
    m_lblChosenTitle->setText(tr("Result at the chosen split: pension split = [%1]").arg(amountText(m_dCurPension)));
    m_lblChosenResult1->setText(personStatus(m_pFamilyData->getTaxpayer()));
    m_lblChosenResult2->setText(personStatus(m_pFamilyData->getSpouse()));
    m_lblFamilyChosen->setText(m_pFamilyData->GetFamilyReturnStatusString());
    m_lblChosenSaving->setText(savingText(familyBalance(*m_pFamilyData)));
}

void DlgOptimizeReturn::ReCalculate()
{
    if (m_pFamilyData && m_pShareData)
        recalculateAtSplit(*m_pFamilyData, *m_pShareData, m_dCurDonation, m_dCurPension);
}

void DlgOptimizeReturn::on_btnOptimize_clicked()
{
    // What is written is what the box shows: a typed split not yet taken is
    // taken first, and one that is refused keeps the dialog open with the
    // refusal beside the box, rather than writing the split held before.
    if (m_edtPension->text().trimmed() != amountText(m_dCurPension)) {
        onPensionTyped();
        if (m_edtPension->text().trimmed() != amountText(m_dCurPension)) {
            m_lblPensionRefused->setText(m_lblPensionRefused->text() + QLatin1Char(' ')
                                         + tr("Nothing was written: correct the pension split, or press "
                                              "Re-Calculate for the best one, then \"Set T1032 and Close\"."));
            m_lblPensionRefused->show();
            m_edtPension->setFocus();
            m_edtPension->selectAll();
            return;
        }
    }
    accept();
}

void DlgOptimizeReturn::on_btnClose_clicked()
{
    reject();
}

void DlgOptimizeReturn::on_btnReCalc()
{
    // A split typed in the box is the user's: Re-Calculate works it out
    // (taking it first when Enter or Tab has not), and refuses it with the
    // reason beside the box; only without one does it go back to the best.
    if (m_edtPension->text().trimmed() != amountText(m_dCurPension)) {
        takeTypedPension();
        return;
    }
    if (m_bPensionTyped) {
        choosePension(m_dCurPension, true);
        return;
    }
    backToBest();
}

void DlgOptimizeReturn::backToBest()
{
    BusyCursor busy;
    m_bPensionChosen = false;
    m_bPensionTyped = false;
    m_lblPensionRefused->hide();
    m_dCurPension = wholeDollars(m_dBestPension, m_dMaxPension);
    m_dCurDonation = wholeDollars(m_dBestDonation, m_dMaxDonation);
    ReCalculate();
    updateResult();
}

void DlgOptimizeReturn::choosePension(double split, bool typed)
{
    BusyCursor busy;
    m_bPensionChosen = true;
    m_bPensionTyped = typed;
    m_lblPensionRefused->hide();
    m_dCurPension = taxrules::roundCents(split);
    ReCalculate();
    updateResult();
}

void DlgOptimizeReturn::onSliderPensionChanged(int position)
{
    choosePension(position, false);
}

void DlgOptimizeReturn::onPensionTyped()
{
    // The box shows the position as it was last set: nothing was typed.
    if (m_edtPension->text().trimmed() == amountText(m_dCurPension))
        return;
    takeTypedPension();
}

bool DlgOptimizeReturn::takeTypedPension()
{
    const QString typed = m_edtPension->text().trimmed();
    double split = 0.0;
    QString refusal;
    if (!parseAmountText(typed, &split) && !parseAmountText(typed, &split, QLocale::c()))
        refusal = tr("\"%1\" is not an amount: type the pension split in dollars and cents.").arg(typed);
    else if (split < 0.0)
        refusal = tr("The pension split cannot be negative.");
    else if (taxrules::isPositiveAmount(split - m_dMaxPension))
        refusal = tr("%1 is more than the %2 that may be split (half of the pensioner's eligible pension income); "
                     "type at most %2.")
                      .arg(QString::fromStdString(taxrules::formatAmountGrouped(split)),
                           QString::fromStdString(taxrules::formatAmountGrouped(m_dMaxPension)));
    if (!refusal.isEmpty()) {
        // The text stays for the user to mend; the split stays where it was.
        m_lblPensionRefused->setText(refusal);
        m_lblPensionRefused->show();
        return false;
    }
    choosePension(split, true);
    return true;
}

void DlgOptimizeReturn::onSliderDonationChanged(int position)
{
    BusyCursor busy;
    m_dCurDonation = position;
    ReCalculate();
    updateResult();
}
