#include "filing/filingcommands.h"

#include "filing/filinghost.h"

namespace {

// The EFILE forms of this version are not offered; their rows stay disabled
// and run nothing past the window's prelude.
void nothing(FeatureContext&) {}

} // namespace

FeatureCommands filingCommands()
{
    using namespace MenuRules;
    return {
        {"actionUn_set_Return_for_ReFile", "menuvoDarevivo", "Un-set Return for ReFile", "", withReturn, always, true,
         false,
         [](FeatureContext& context) {
             if (FilingHost* host = context.hostAs<FilingHost>())
                 host->UnsetReFile();
         }},
        {"actionSubmit_E_Auth_former_T1013", "menuFiling_Print", "EFile E-Auth (former T1013)", "", never, always,
         true, false, nothing},
        {"actionSubmit_PAD_Pre_authorized_Debit", "menuFiling_Print", "EFile PAD (Pre-authorized Debit)", "", never,
         always, true, false, nothing},
    };
}
