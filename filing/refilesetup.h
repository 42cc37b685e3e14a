#pragma once

#include "model/featurecontext.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The file that the ReFILE set-up writes the amended return to, beside the
// return file at source: its file name with the ".r24" suffix (in any case;
// a name without it keeps its whole self) followed by "_RF", the time now as
// "yyMMddHHmm" and ".r24". The folder part of source is kept as it is, so a
// folder whose name holds ".r24" stays the same folder. When taken says a
// name is in use, the seconds are added, then a counter; an empty text when
// every name is taken. Never source itself.
QString reFileCopyPath(const QString& source, const QDateTime& now, const std::function<bool(const QString&)>& taken);

// What the set-up asks the user, answered by the filing subsystem's ui part
// with its terms dialog and by a test with a scripted answer.
class ReFileQuestions
{
public:
    virtual ~ReFileQuestions() = default;
    // The "ReFile Restrictions" terms over parent: true only when the user
    // agreed.
    virtual bool agreeToRestrictions(QWidget* parent) = 0;
};

// ReFILE of a filed return that must be amended: the set-up turns the open
// return into an amended return kept in a new file, so that the file of the
// filed return stays as it was; the reset takes the ReFILE mark off again.
// The return's file and the move to the new one are the context's
// ReturnHost's; without a host the set-up finds no file.
class ReFileSetup
{
public:
    explicit ReFileSetup(FeatureContext context);

    // Asks the terms, then sets the return up on a copy of its file.
    void prepare(ReFileQuestions& questions);
    // Whether the return may be refiled; when not, the first reason is shown.
    bool isEligible();
    // Clears the current person's ReFILE mark in the open return only.
    void unset();

private:
    void tell(const QString& text, QWidget* parent);

    FeatureContext m_context;
};
