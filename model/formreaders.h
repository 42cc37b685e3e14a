#pragma once

// Values the model reads from particular forms where the answer takes more
// than one field.

class CTaxData_Form;

// A T2125's net income: the person's share when the business is a
// partnership, else the form's own net income.
double t2125NetIncome(const CTaxData_Form* form);

// The net income of a self-employment statement (T2125, T2042, T1163 or
// T2121) by its type number; 0 for any other form.
double selfEmploymentStatementNet(int type, const CTaxData_Form* form);

// An active partner's self-employment income of a T5013 slip (boxes 116,
// 120, 122, 124 and 126, each as a statement's net: a loss counts as
// nothing), the person's share of it; 0 for any other form.
double partnershipSlipSelfEmployment(const CTaxData_Form* slip);
