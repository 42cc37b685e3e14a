#pragma once

// The preparer's settings the golden document tests fix, as the
// configuration would give them: the software codes and revision dates the
// electronic return and the barcode carry, the preparer's firm and EFILE
// number. Both the filing documents and the prints are made under them, so
// the barcode records the one keeps are the ones the other decodes.

#include "model/preparerinfo.h"

namespace goldenpreparer {

constexpr const char* kEfileNumber = "K1234";
constexpr const char* kEfilePassword = "Pw7-secret";

inline void install()
{
    PreparerInfo info = preparerInfo();
    info.BusinessName = CString("Numbers & Co.");
    info.BusinessEFileNum = CString(kEfileNumber);
    info.DireradSoftwareCode = CString("097");
    info.DireradSoftwareDate = CString("2024-12-13");
    info.EfileSoftwareCode = CString("E42");
    info.EfileSoftwareDate = CString("2024-12-14");
    setPreparerInfo(info);
}

} // namespace goldenpreparer
