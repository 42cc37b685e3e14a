#pragma once

#include "model/featuresettings.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class CFamilyTaxData;
class Prompter;
class ReturnHost;
class QWebClient;
class QWidget;

// What a feature service (filing, agency data, print and e-signature) is
// given by the window that runs it, built once per command. The services use
// the model and the core layer only: the user, the network, the clock and
// what the open return's page does for them (ReturnHost) all reach them
// through here, so a test runs a service with a scripted prompter, a fixed
// clock, a scripted host and no window.
struct FeatureContext
{
    CFamilyTaxData* family = nullptr; // the open return; null for commands without one
    Prompter* prompter = nullptr;     // asks and tells the user; null: the installed one
    QWebClient* webClient = nullptr;  // the web services' client; null until a feature needs one
    // The instant the command's date rules and time stamps read; invalid
    // (the default): the program's clock (AppClock), as it runs.
    QDateTime fixedTime;
    // The open return's page as the features need it: its checks, its file
    // and the record of a filing. Null for commands without a return.
    ReturnHost* returnHost = nullptr;
    // Handed through, never used as a widget here, to the feature's own
    // dialogs (its ui part) and to the prompter as the parent of its boxes.
    QWidget* dialogParent = nullptr;
    unsigned char edition = 0; // the program's edition, which titles its messages
    FeatureSettings settings;  // the configuration as the command started
    // The page or window the command runs for. A feature finds on it the
    // interface it needs (its own host interface, declared in its folder) with
    // hostAs; null or lacking it, the feature has nothing to run on.
    QObject* host = nullptr;

    template <class Interface>
    Interface* hostAs() const
    {
        return dynamic_cast<Interface*>(host);
    }

    Prompter& prompterToUse() const;
    QDateTime currentTime() const;
    // Tells the user that feature is not part of this build yet.
    void tellNotAvailable(const QString& feature) const;
    // An information box titled for the edition, over parent (null: the
    // program's main window), with cause as its second paragraph.
    void tellInformation(const QString& text, QWidget* parent, const QString& cause = QString()) const;
};
