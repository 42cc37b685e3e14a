#pragma once

#include "filing/refilesetup.h"

class QWidget;

// The terms of a ReFILE ("ReFile Restrictions"); true only when the user
// ticked the agree box and pressed OK.
bool agreeToReFileRestrictions(QWidget* parent);

// The ReFILE set-up's questions as the real terms dialog.
class ReFileRestrictionsDialog : public ReFileQuestions
{
public:
    bool agreeToRestrictions(QWidget* parent) override { return agreeToReFileRestrictions(parent); }
};
