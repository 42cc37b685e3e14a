#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

#include <string>

// The callbacks of one login that wait for the data service to say whether
// their token is its own. Any local program can send the callback port a
// well-formed callback with a token of its own making, as often as it likes,
// and only the data service can tell such a token from the one the user's
// login gave; so the listener stays open while a token is checked, and this
// queue decides which token is checked next and how many are checked at all:
//
// - one token is checked at a time;
// - a token is checked once in a login: a token that came before (waiting,
//   being checked or refused) is refused at once;
// - a callback the browser marked as a top-level navigation (the agency's
//   redirect is one; a program that is not a browser does not mark its
//   requests) is checked before any unmarked one, so a flood of unmarked
//   callbacks never delays the user's redirect by more than the check that
//   runs when it comes;
// - each kind has few places to wait and a budget of checks for the login;
//   a callback that finds its places taken or its budget spent is refused.
//   So a login sends the data service at most kMaxMarkedChecks +
//   kMaxUnmarkedChecks tokens, whatever arrives.
//
// Tokens are kept as digests only. Used on one thread.
class TddCallbackQueue
{
public:
    static constexpr int kMaxWaitingPerKind = 4;
    static constexpr int kMaxMarkedChecks = 16;
    static constexpr int kMaxUnmarkedChecks = 8;

    enum class Offer {
        Waiting,      // queued for a check
        CameBefore,   // the same token waits, is checked or was refused
        NoPlace,      // every place of its kind is taken
        BudgetSpent,  // its kind's checks of this login are spent
    };

    Offer offer(const std::string& token, bool navigationMarked);
    // The next token to check: marked ones first, each kind in arrival
    // order. False when none waits or a check is running.
    bool takeNext(std::string& token);
    // The check of the token taken last has ended (refused or not).
    void checkEnded();
    bool checking() const { return m_checking; }
    int waiting() const { return m_marked.size() + m_unmarked.size(); }
    int checksStarted() const { return m_markedChecks + m_unmarkedChecks; }
    // A new login: nothing of the last one counts.
    void clear();

private:
    struct Waiting
    {
        std::string token;
        QByteArray digest;
    };

    QList<Waiting> m_marked;
    QList<Waiting> m_unmarked;
    QSet<QByteArray> m_seen; // digests of every token offered and kept
    int m_markedChecks = 0;
    int m_unmarkedChecks = 0;
    bool m_checking = false;
};
