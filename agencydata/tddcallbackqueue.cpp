#include "agencydata/tddcallbackqueue.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cstring>

namespace {

// 32 symbols, 5 bits each: no I, O, 0 or 1, which a reader could take for
// one another.
const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

QByteArray digestOf(const std::string& token)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256);
}

QByteArray newKey()
{
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), key.size() / 4);
    return key;
}

// A code as typed: letters and digits only, in upper case; empty when it
// cannot be a code.
QByteArray normalisedCode(const QString& typed)
{
    QByteArray code;
    for (const QChar c : typed) {
        if (!c.isLetterOrNumber())
            continue;
        const char upper = c.toUpper().toLatin1();
        if (!upper || !std::strchr(kAlphabet, upper) || code.size() >= TddCallbackQueue::kCodeLength)
            return QByteArray();
        code += upper;
    }
    return code.size() == TddCallbackQueue::kCodeLength ? code : QByteArray();
}

} // namespace

TddCallbackQueue::TddCallbackQueue() : m_codeKey(newKey()) {}

TddCallbackQueue::Offer TddCallbackQueue::offer(const std::string& token, bool navigationMarked)
{
    const QByteArray digest = digestOf(token);
    if (m_seen.contains(digest))
        return Offer::CameBefore;
    // A typed code stays awaited: another token that happens to have it
    // (one in 2^40) is checked and refused, and the user's still comes.
    if (!m_awaited.isEmpty()) {
        const QByteArray code = codeOf(token);
        if (m_awaited.contains(code)) {
            chooseToken(token, digest, code);
            return Offer::Chosen;
        }
    }
    QList<Waiting>& queue = navigationMarked ? m_marked : m_unmarked;
    const int checks = navigationMarked ? m_markedChecks : m_unmarkedChecks;
    const int budget = navigationMarked ? kMaxMarkedChecks : kMaxUnmarkedChecks;
    // What waits will be checked unless the login ends first: it counts
    // against the budget already.
    if (checks + queue.size() >= budget)
        return Offer::BudgetSpent;
    if (queue.size() >= kMaxWaitingPerKind)
        return Offer::NoPlace;
    m_seen.insert(digest);
    queue.append(Waiting{token, digest});
    return Offer::Waiting;
}

// The first 40 bits of the token's digest under the login's key: another
// program learns nothing from the codes of its own tokens, and would need
// about 2^40 tokens to make one with the code the user typed.
QByteArray TddCallbackQueue::codeOf(const std::string& token) const
{
    const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray::fromStdString(token), m_codeKey,
                                                            QCryptographicHash::Sha256);
    quint64 bits = 0;
    for (int i = 0; i < 5; ++i)
        bits = (bits << 8) | quint8(mac.at(i));
    QByteArray code;
    for (int i = kCodeLength - 1; i >= 0; --i)
        code += kAlphabet[(bits >> (5 * i)) & 31];
    return code;
}

QByteArray TddCallbackQueue::hold(const std::string& token)
{
    const QByteArray code = codeOf(token);
    if (!m_held.contains(code)) {
        if (m_heldOrder.size() >= kMaxHeld)
            m_held.remove(m_heldOrder.takeFirst());
        m_held.insert(code, token);
        m_heldOrder.append(code);
    }
    return code.left(kCodeLength / 2) + '-' + code.mid(kCodeLength / 2);
}

TddCallbackQueue::Choice TddCallbackQueue::choose(const QString& typedCode)
{
    const QByteArray code = normalisedCode(typedCode);
    if (code.isEmpty())
        return Choice::NotACode;
    if (m_chosenCodes.contains(code))
        return Choice::Chosen;
    const auto found = m_held.find(code);
    if (found != m_held.end()) {
        const std::string token = found.value();
        chooseToken(token, digestOf(token), code);
        return Choice::Chosen;
    }
    if (!m_awaited.contains(code)) {
        if (m_awaited.size() >= kMaxAwaitedCodes)
            m_awaited.removeFirst();
        m_awaited.append(code);
    }
    return Choice::Awaited;
}

void TddCallbackQueue::chooseToken(const std::string& token, const QByteArray& digest, const QByteArray& code)
{
    if (m_held.remove(code))
        m_heldOrder.removeOne(code);
    m_seen.insert(digest);
    m_chosenCodes.insert(code);
    m_chosenDigests.insert(digest);
    m_chosen.append(Waiting{token, digest});
}

bool TddCallbackQueue::codeChosen(const QString& typedCode) const
{
    const QByteArray code = normalisedCode(typedCode);
    return !code.isEmpty() && m_chosenCodes.contains(code);
}

bool TddCallbackQueue::wasChosen(const std::string& token) const
{
    return m_chosenDigests.contains(digestOf(token));
}

bool TddCallbackQueue::takeNext(std::string& token)
{
    if (m_checking)
        return false;
    if (!m_chosen.isEmpty()) {
        token = m_chosen.takeFirst().token;
        m_checking = true;
        return true;
    }
    QList<Waiting>& queue = !m_marked.isEmpty() ? m_marked : m_unmarked;
    if (queue.isEmpty())
        return false;
    (&queue == &m_marked ? m_markedChecks : m_unmarkedChecks) += 1;
    token = queue.takeFirst().token;
    m_checking = true;
    return true;
}

void TddCallbackQueue::checkEnded()
{
    m_checking = false;
}

void TddCallbackQueue::clear()
{
    m_codeKey = newKey();
    m_chosen.clear();
    m_held.clear();
    m_heldOrder.clear();
    m_awaited.clear();
    m_chosenCodes.clear();
    m_chosenDigests.clear();
    m_marked.clear();
    m_unmarked.clear();
    m_seen.clear();
    m_markedChecks = 0;
    m_unmarkedChecks = 0;
    m_checking = false;
}
