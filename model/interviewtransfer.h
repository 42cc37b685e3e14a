#pragma once

#include <optional>

class CTaxData_Form;
class IndividualTaxData;
class TaxData_T1New;

// Moves answers between a person's interview data and the forms: the answers
// of one kind into the forms, and after a calculation every form value the
// interview shows back into the interview data (the provincial part through
// the plug-in host).
class InterviewTransfer
{
public:
    explicit InterviewTransfer(IndividualTaxData& person) : m_person(person) {}
    InterviewTransfer(const InterviewTransfer&) = delete;
    InterviewTransfer& operator=(const InterviewTransfer&) = delete;

    // The answers of one kind (1 to 6) into the forms (kind 2: last year's
    // amounts; kind 6: the province's, through the host).
    void readFromWizards(int kind);
    // Last year's amounts into a form just made (Schedule 7, Schedule 11 or
    // T1212), and into that form only: the T1's copies and the forms the
    // return already holds keep their figures, which the next calculation
    // takes back into the copies and the interview (writeToWizards).
    void fillNewForm(CTaxData_Form& form);
    // The forms' values back into every interview-data object.
    void writeToWizards();

private:
    void writeDependants();
    // t1 may be null (no return: the interview data stays as it is).
    void writeMedical(TaxData_T1New* t1);
    void writeGeneral(const TaxData_T1New* t1);
    // Also takes the carry-forwards the schedules hold back into the T1.
    void writeLastYear(TaxData_T1New* t1);
    void writeRrsp();

    IndividualTaxData& m_person;
    // The RRSP deduction limit writeRrsp last put on the RRSP page, so that
    // a limit the user changes there, to 0 included, is told from a page
    // not yet filled.
    std::optional<double> m_rrspLimitShown;
};
