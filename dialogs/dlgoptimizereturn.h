#pragma once

#include <QDialog>

class CFamilyTaxData;
class DataShareAmtDlg;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// "Optimize Tax Return": the return as it stands, the optimiser's result on
// a scratch copy of a coupled return and what it saves, and a slider and a
// box to try other pension splits (a slider for donations) on that copy.
// Nothing here touches the open return: after "Set T1032 and Close"
// (accepted) the caller writes chosenPension() into it.
class DlgOptimizeReturn : public QDialog
{
    Q_OBJECT
public:
    // scratch: the copy the optimiser left calculated; record: the amounts
    // the user identified; asItStands: the open return, only read (none:
    // its result is not shown). None is owned; all outlive the dialog.
    DlgOptimizeReturn(CFamilyTaxData* scratch, DataShareAmtDlg* record, QWidget* parent,
                      const CFamilyTaxData* asItStands = nullptr);

    double bestPension() const { return m_dBestPension; }
    // The split to apply: the one the user moved the slider to or typed,
    // else the optimiser's.
    double chosenPension() const { return m_bPensionChosen ? m_dCurPension : m_dBestPension; }
    double currentPension() const { return m_dCurPension; }
    // Who claims the couple's medical expenses in the best result (as
    // setMedicalClaimant numbers it), and whether the optimiser weighed it
    // (the couple has medical expenses).
    int bestMedicalClaimant() const { return m_iBestMedicalClaimant; }
    bool medicalWeighed() const { return m_bMedicalWeighed; }
    double currentDonation() const { return m_dCurDonation; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_btnOptimize_clicked();
    void on_btnClose_clicked();
    void on_btnReCalc();
    void onSliderPensionChanged(int position);
    void onSliderDonationChanged(int position);
    void onPensionTyped();

private:
    void buildLayout();
    // Positions, edits and the current result from the scratch copy.
    void updateResult();
    // The scratch copy at the current positions.
    void ReCalculate();
    // A position as its slider can hold it: whole dollars within 0 and max.
    static double wholeDollars(double position, double max);
    // Why the best result moves no pension, or nothing at all; empty when
    // it moves some.
    QString nothingMovedReason() const;
    // The positions the optimiser found, as the sliders hold them.
    void backToBest();
    // The pension position, from the slider or the box; recalculated.
    void choosePension(double split, bool typed);
    // Takes the split typed in the box, or refuses it with the reason beside
    // the box; false when it was refused.
    bool takeTypedPension();
    // "Saving: ..." of a family balance against the return as it stands.
    QString savingText(double balance) const;

    CFamilyTaxData* m_pFamilyData;
    DataShareAmtDlg* m_pShareData;
    double m_dMaxPension = 0.0;
    double m_dMaxDonation = 0.0;
    double m_dCurPension = 0.0;
    double m_dCurDonation = 0.0;
    double m_dBestPension = 0.0;
    double m_dBestDonation = 0.0;
    bool m_bShown = false;
    int m_iBestMedicalClaimant = 0;
    bool m_bMedicalWeighed = false;
    bool m_bPensionChosen = false;
    // The chosen split was typed in the box (not slid): Re-Calculate keeps
    // it rather than going back to the best split.
    bool m_bPensionTyped = false;
    const CFamilyTaxData* m_pAsItStands = nullptr;
    double m_dBalanceAsItStands = 0.0;

    QLabel* m_lblName1 = nullptr;
    QLabel* m_lblName2 = nullptr;
    QLabel* m_lblMaxDonation = nullptr;
    QLabel* m_lblMaxPension = nullptr;
    QSlider* m_sldDonation = nullptr;
    QSlider* m_sldPensionSplit = nullptr;
    QLineEdit* m_edtDonation1 = nullptr;
    QLineEdit* m_edtDonation2 = nullptr;
    QLineEdit* m_edtPension = nullptr;
    QLabel* m_lblFamilyResult = nullptr;
    QLabel* m_lblFullName1 = nullptr;
    QLabel* m_lblResult1 = nullptr;
    QLabel* m_lblFullName2 = nullptr;
    QLabel* m_lblResult2 = nullptr;
    QLabel* m_lblBestResultTitle = nullptr;
    QLabel* m_lblNothingMoved = nullptr;
    QLabel* m_lblFamilyBest = nullptr;
    QLabel* m_lblBestFullName1 = nullptr;
    QLabel* m_lblBestResult1 = nullptr;
    QLabel* m_lblBestFullName2 = nullptr;
    QLabel* m_lblBestResult2 = nullptr;
    QLabel* m_lblPensionRefused = nullptr;
    QLabel* m_lblChosenTitle = nullptr;
    QLabel* m_lblFamilyChosen = nullptr;
    QLabel* m_lblChosenFullName1 = nullptr;
    QLabel* m_lblChosenResult1 = nullptr;
    QLabel* m_lblChosenFullName2 = nullptr;
    QLabel* m_lblChosenResult2 = nullptr;
    QLabel* m_lblChosenSaving = nullptr;
    QLabel* m_lblBestSaving = nullptr;
    QLabel* m_lblBestMedical = nullptr;
};
