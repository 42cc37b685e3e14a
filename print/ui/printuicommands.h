#pragma once

#include "model/featurecommand.h"
#include "print/printreturnroad.h"

// The print and e-signature commands of the Filing/Print menu, whose roads
// ask the user something: "Generate Print (.pdf) Files" and the two
// e-signature requests. Each row hands the command to the return page's
// member of that name (PrintHost), which runs the road below on its own
// context with the windows of this folder.
FeatureCommands printUiCommands();

// The roads with the real windows answering: the whole print of the open
// return; one job (a PrintReturnRoad::createPdf); the form of that type
// printed alone for an e-signature request.
void printReturn(const FeatureContext& context, PrintServices& services);
std::optional<QString> printReturnPdf(const FeatureContext& context, PrintServices& services, int mode, int category,
                                      int formType, int formId, int flags);
void printFormForSignature(const FeatureContext& context, PrintServices& services, int formType);
