#pragma once

#include <QDate>
#include <QString>

#include "companion/rules/northerndays.h"

// The checks made where a user types a value, with the words the user reads.
// Each returns an empty text for an acceptable value. Pages and the new-return
// wizard share them, so one mistake gets one message wherever it is made.
namespace entrycheck {

// No amount a person enters on a return comes near this; a larger one is a
// slip of the keyboard.
constexpr double kAmountBound = 100000000.0;

// whose: "taxpayer's", "spouse's", or empty.
QString birthDateProblem(const QDate& birth, const QString& whose);
QString deathDateProblem(const QDate& birth, const QDate& death);
// mayBeNegative: false for a slip box that holds no loss.
QString amountProblem(double value, bool mayBeNegative);
QString notAnAmountProblem(const QString& text);
// A share (in percent) is a number from 0 to 100: a text that is no number,
// or a number outside that, is not taken. The words say so and that the
// share stays what it was (`kept`, as the box showed it). Empty for a share.
QString shareProblem(const QString& text, const QString& kept);
// A count of days in form T2222's zones: never below 0, and what the text
// would make of the four counts (`excess`, with the text in its box) never
// beyond the year. The words name the zone that would hold too many and say
// the box stays as it was (`kept`, as the box showed it). Empty when the
// year holds the days.
QString northernDaysProblem(const QString& text, double typed, const taxrules::NorthernDays& withText,
                            const QString& kept);
// The same for counts an older file holds, for its validation record: what
// the zones hold beyond the year, and that the deduction counts the year's
// days only. Empty when the year holds them.
QString northernDaysHeldProblem(const taxrules::NorthernDays& days);
// An empty S.I.N. is accepted (entered later).
QString sinProblem(const QString& sin, const QString& whose);
// A S.I.N. that passes the checks but is not one the agency issues to a
// person (it begins with 0): what the return cannot do with it, said when it
// is typed; the number is kept. Empty for any other number.
QString sinNotIssuedNote(const QString& sin, const QString& whose);
// Both numbers are taken in their nine digits.
QString sameSinProblem(const QString& own, const QString& spouse);

} // namespace entrycheck
