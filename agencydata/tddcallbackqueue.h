#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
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
// A program that marks its requests as a browser would can spend the marked
// budget before the user's redirect comes, and nothing in the redirect tells
// it from theirs; a browser that marks nothing cannot be told from a program
// at all. So a callback that finds no place or no budget is not thrown away
// but held under a code, which its reply page shows: only the user's browser
// shows the user the code of the user's redirect, and a held callback is
// checked only when the user types its code into the program (choose).
//
// The code is a digest of the token under a key of this login, so a token
// has one code in a login however often it comes, and nothing needs to be
// kept for a code to be recognised. Held tokens are kept (kMaxHeld, the
// oldest going first) only so that a typed code finds its token at once; a
// typed code whose token is no longer kept is awaited instead, and the
// token is chosen when it comes again: the held page reloads itself. So no
// number of callbacks can push the user's login out: what a flood pushes out
// comes back with the user's page.
//
// Tokens waiting for a check are kept as digests only. Used on one thread.
class TddCallbackQueue
{
public:
    TddCallbackQueue();

    static constexpr int kMaxWaitingPerKind = 4;
    static constexpr int kMaxMarkedChecks = 16;
    static constexpr int kMaxUnmarkedChecks = 8;
    static constexpr int kMaxHeld = 1024;
    // Codes typed whose token has not come again yet; the oldest goes first.
    static constexpr int kMaxAwaitedCodes = 8;
    // Characters of a code: no two a reader could take for each other.
    static constexpr int kCodeLength = 8;

    enum class Offer {
        Waiting,      // queued for a check
        Chosen,       // its code was typed: checked next
        CameBefore,   // the same token waits, is checked or was refused
        NoPlace,      // every place of its kind is taken
        BudgetSpent,  // its kind's checks of this login are spent
    };

    // What a typed code did.
    enum class Choice {
        Chosen,    // its token is checked next (or was already chosen)
        Awaited,   // its token is not kept: chosen when it comes again
        NotACode,  // no code has this form
        LoginOver, // (the caller's) no callback is taken any more
    };

    Offer offer(const std::string& token, bool navigationMarked);
    // Holds a token refused a place or a check; its code, as it is to be
    // shown ("ABCD-EFGH"). The same token has the same code in a login.
    QByteArray hold(const std::string& token);
    // The token of this code (as typed: case, blanks and dashes do not
    // count) is checked next, now when it is held, else when it comes again.
    Choice choose(const QString& typedCode);
    // Whether a token of this typed code was chosen.
    bool codeChosen(const QString& typedCode) const;
    // Whether this token was chosen for its code.
    bool wasChosen(const std::string& token) const;
    int held() const { return m_held.size(); }
    // The next token to check: one the user chose first, then marked ones,
    // each kind in arrival order. False when none waits or a check is running.
    bool takeNext(std::string& token);
    // The check of the token taken last has ended (refused or not).
    void checkEnded();
    bool checking() const { return m_checking; }
    int waiting() const { return m_chosen.size() + m_marked.size() + m_unmarked.size(); }
    int checksStarted() const { return m_markedChecks + m_unmarkedChecks; }
    // A new login: nothing of the last one counts.
    void clear();

private:
    struct Waiting
    {
        std::string token;
        QByteArray digest;
    };

    QByteArray codeOf(const std::string& token) const;
    void chooseToken(const std::string& token, const QByteArray& digest, const QByteArray& code);

    QByteArray m_codeKey; // new for each login
    QList<Waiting> m_chosen;
    QHash<QByteArray, std::string> m_held; // tokens by code
    QList<QByteArray> m_heldOrder;         // codes, oldest first
    QList<QByteArray> m_awaited;           // codes typed, their tokens not kept
    QSet<QByteArray> m_chosenCodes;
    QSet<QByteArray> m_chosenDigests;
    QList<Waiting> m_marked;
    QList<Waiting> m_unmarked;
    QSet<QByteArray> m_seen; // digests of every token offered and kept
    int m_markedChecks = 0;
    int m_unmarkedChecks = 0;
    bool m_checking = false;
};
