#include "agencydata/tddcallbackqueue.h"

#include <QCryptographicHash>

namespace {

QByteArray digestOf(const std::string& token)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256);
}

} // namespace

TddCallbackQueue::Offer TddCallbackQueue::offer(const std::string& token, bool navigationMarked)
{
    const QByteArray digest = digestOf(token);
    if (m_seen.contains(digest))
        return Offer::CameBefore;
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

bool TddCallbackQueue::takeNext(std::string& token)
{
    if (m_checking)
        return false;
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
    m_marked.clear();
    m_unmarked.clear();
    m_seen.clear();
    m_markedChecks = 0;
    m_unmarkedChecks = 0;
    m_checking = false;
}
